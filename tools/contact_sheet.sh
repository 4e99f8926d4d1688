#!/usr/bin/env bash
# Shoots every level after its opening and after its winning replay into one picture:
#   tools/contact_sheet.sh [--build DIR] [--out FILE.png] [--levels 1-42]
# (see tools/contact_sheet.py). Uses the system Python, which has Debian's Pillow.
set -euo pipefail
cd "$(dirname "$0")/.."
py=python3
if [[ -x /usr/bin/python3 ]] && /usr/bin/python3 -c "import PIL" 2>/dev/null; then py=/usr/bin/python3; fi
exec "$py" tools/contact_sheet.py "$@"
