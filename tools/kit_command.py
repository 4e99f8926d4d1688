"""The command both kits share: write everything, or the named files, or list the names."""

import sys


def main(argv, root, names, build, what):
    """`names()` lists what the kit can write; `build(wanted, root)` writes the wanted ones
    (all when empty) and returns the paths, raising KeyError for an unknown name."""
    args = list(argv)
    if "--list" in args:
        print("\n".join(names()))
        return 0
    if "--out" in args:
        i = args.index("--out")
        if i + 1 >= len(args):
            print("--out needs a folder", file=sys.stderr)
            return 2
        root = args[i + 1]
        del args[i:i + 2]
    try:
        written = build(args, root)
    except KeyError as e:
        print(e.args[0], file=sys.stderr)
        return 2
    print("wrote %d %s under %s" % (len(written), what, root))
    return 0
