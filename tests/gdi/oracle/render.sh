#!/bin/sh
# Draws every sheet with the GDI oracle (Wine's GDI) and writes SHEET.png next to SHEET.txt: the
# fixtures the raster's test compares against. Needs Wine and mingw-w64 (see the oracle's README);
# the tests themselves read only the committed PNGs.
#   GDI_ORACLE=/path/to/gdi-oracle ./render.sh
set -e
here=$(cd "$(dirname "$0")" && pwd)
oracle=${GDI_ORACLE:-/work/shared/tools/gdi-oracle}
python3 "$here/make_sheets.py"
args=
for script in "$here"/*.txt; do args="$args $script ${script%.txt}.png"; done
# shellcheck disable=SC2086
KEEP_WINE=1 "$oracle/gdi-oracle.sh" $args
