#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted by the repository's .clang-format.
# Never rewrites a file: prints the files that differ (with the first lines of each
# difference) and exits 1 when there is one. To format a file: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-clang-format}
if ! command -v "$formatter" >/dev/null; then
  echo "check_format: $formatter is not installed (apt-get install clang-format)" >&2
  exit 2
fi

bad=0
while IFS= read -r -d '' file; do
  if ! diff -q <("$formatter" --style=file "$file") "$file" >/dev/null; then
    echo "check_format: $file is not formatted:"
    diff -u --label "$file" --label "$file (formatted)" "$file" <("$formatter" --style=file "$file") | head -n 12 || true
    bad=1
  fi
done < <(git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.cc')

if ((bad)); then
  echo "check_format: some files differ from .clang-format (format them with clang-format -i)" >&2
  exit 1
fi
echo "check_format: every C++ file is formatted"
