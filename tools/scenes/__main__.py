"""python3 -m tools.scenes [--out DIR] [--list] [NAME...]"""

import os
import sys

from . import registry
from .. import kit_command


def names():
    registry.load_families()
    return list(registry.SCENES) + ["prefabs/" + n for n in registry.PREFABS]


here = os.path.dirname(os.path.abspath(__file__))
levels = os.path.normpath(os.path.join(here, os.pardir, os.pardir, "levels"))
sys.exit(kit_command.main(sys.argv[1:], levels, names, registry.build, "files"))
