#!/bin/sh
# Generates the pictures of docs/controls.md: typical dials (tools/meter_pictures), the dot-matrix
# fonts (tools/glyph_sheet), and examples/panel, its strip chart and examples/quick-panel on a
# virtual X display (Xvfb).
#
#   scripts/controls-pictures.sh [BUILD] [FOLDER]      defaults: build/default, docs/controls
set -eu

build="${1:-build/default}"
folder="${2:-docs/controls}"
for tool in tools/meter_pictures/meter_pictures tools/glyph_sheet/glyph_sheet \
            examples/panel/panel examples/quick-panel/quick_panel; do
  [ -x "$build/$tool" ] || { echo "$build/$tool not found: build it first (make build)" >&2
                             exit 1; }
done
mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"

QT_QPA_PLATFORM=offscreen "$build/tools/meter_pictures/meter_pictures" "$folder" 2
for table in Matrix5x7 Matrix5x8 Matrix7x9 Matrix9x12 MatrixHitachi MatrixHitachi5x10; do
  QT_QPA_PLATFORM=offscreen "$build/tools/glyph_sheet/glyph_sheet" "$table" "$folder/$table.png"
done
xvfb-run -a -s "-screen 0 800x600x24" "$build/examples/panel/panel" --screenshot="$folder/panel.png"
xvfb-run -a -s "-screen 0 800x600x24" "$build/examples/panel/panel" --chart="$folder/strip_chart.png"
QML_IMPORT_PATH="$build/qml" xvfb-run -a -s "-screen 0 800x600x24" \
  "$build/examples/quick-panel/quick_panel" --screenshot="$folder/quick-panel.png"
echo "Saved the pictures in $folder"
