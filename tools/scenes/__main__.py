"""python3 -m tools.scenes [--out DIR] [--list] [NAME...]"""

import os
import sys

from . import registry


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, os.pardir, os.pardir, "levels"))
    args = list(argv)
    if "--list" in args:
        registry.load_families()
        print("\n".join(list(registry.SCENES) + ["prefabs/" + n for n in registry.PREFABS]))
        return 0
    if "--out" in args:
        i = args.index("--out")
        if i + 1 >= len(args):
            print("--out needs a folder", file=sys.stderr)
            return 2
        root = args[i + 1]
        del args[i:i + 2]
    try:
        written = registry.build(args, root)
    except KeyError as e:
        print(e.args[0], file=sys.stderr)
        return 2
    print("wrote %d files under %s" % (len(written), root))
    return 0


sys.exit(main(sys.argv[1:]))
