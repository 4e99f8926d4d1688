#!/usr/bin/env bash
# Runs the runtime's core and physics benchmarks of two builds, alternating, so that both
# see the same machine load: tools/bench_compare.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR.
# Each build dir is a Release build with -DQUIRK_BENCH=ON (bench_core, bench_physics).
# Prints the medians of each side; compare a side's rows with each other first (the
# frame against the plain loop, quirk against raw Box2D), then across sides.
set -euo pipefail
before=${1:?before build dir}
after=${2:?after build dir}
rounds=${ROUNDS:-2}
for ((r = 1; r <= rounds; ++r)); do
  for side in before after; do
    dir=$([[ $side == before ]] && echo "$before" || echo "$after")
    echo "### round $r, $side: bench_core"
    "$dir/bench_core" --benchmark_filter='FrameDispatch|PlainVirtualLoop|FrameWithoutHooks/0|SteadyFrame' \
      --benchmark_min_time=0.5 --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
      --benchmark_color=false 2>/dev/null | grep -E "_median"
  done
done
for side in before after; do
  dir=$([[ $side == before ]] && echo "$before" || echo "$after")
  echo "### $side: bench_physics"
  "$dir/bench_physics" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_color=false 2>/dev/null | grep -E "_median"
done
