"""python3 -m tools.art [--out DIR] [--list] [NAME...]"""

import os
import sys

from . import registry
from .. import kit_command

here = os.path.dirname(os.path.abspath(__file__))
resources = os.path.normpath(os.path.join(here, os.pardir, os.pardir, "levels", "resources"))
sys.exit(kit_command.main(sys.argv[1:], resources, lambda: list(registry.SPRITES), registry.build,
                          "sprites"))
