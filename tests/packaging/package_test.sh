#!/bin/sh
# The Debian packages as a desktop and a developer get them: made by CPack from the build tree,
# installed by dpkg into a scratch root, then every file a desktop uses checked with the desktop's
# own tools, the installed programs run, and the example panel built outside the tree against the
# installed -dev package with g++ and CMake alone; examples/quick-panel, built with Qt alone, loads
# the installed QML module and shows each of its controls, and qmllint finds nothing in it.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -eu
. "$(dirname "$0")/../require.sh"
require cpack cmake
require dpkg-shlibdeps dpkg-dev
require man man-db
require identify imagemagick
require desktop-file-validate desktop-file-utils
require appstreamcli appstream
qmllint=/usr/lib/qt6/bin/qmllint
require "$qmllint" qt6-declarative-dev-tools
build="$1"
source="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
# Fails saying WHAT when a line of FILE matches none of the (basic) regular expressions.
only() {  # FILE WHAT PATTERN...
  file="$1"
  what="$2"
  shift 2
  printf '%s\n' "$@" >"$scratch/patterns"
  ! grep -v -f "$scratch/patterns" "$file" >"$scratch/unexpected" ||
    { cat "$scratch/unexpected"; fail "$what"; }
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb() { ls "$scratch/out/$1"_*.deb 2>/dev/null || fail "no package $1"; }
programs="$(deb tavrin)"
runtime="$(deb libtavrin-controls1)"
dev="$(deb libtavrin-controls-dev)"
designer="$(deb tavrin-designer-plugin)"
quick="$(deb qml6-module-tavrin-controls)"
[ "$(ls "$scratch"/out/*.deb | wc -l)" = 5 ] || fail "packages: $(ls "$scratch"/out)"
version="$("$build/lecture_tavrin" --version | cut -d' ' -f2)"
for package in "$programs" "$runtime" "$dev" "$designer" "$quick"; do
  [ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "version of $package"
done

# Depends lists what the binaries link (from dpkg-shlibdeps), the fonts the raster reads, and the
# library's own package; the -dev package brings Qt's and nothing of the raster's.
depends_on() {  # PACKAGE NEEDED...
  package="$1"
  shift
  depends="$(dpkg-deb -f "$package" Depends)"
  for needed in "$@"; do
    echo "$depends" | grep -qF "$needed" || fail "Depends of $package lacks $needed: $depends"
  done
}
depends_on "$programs" libqt6widgets6 libqt6gui6 libfreetype6 libfontconfig1 fonts-wine \
  fonts-dejavu-core
depends_on "$runtime" libqt6widgets6 libfreetype6 libfontconfig1 fonts-wine fonts-dejavu-core
depends_on "$designer" "libtavrin-controls1 (= $version)" libqt6designer6
depends_on "$quick" libqt6quick6 libqt6qml6 qml6-module-qtquick libfreetype6 fonts-wine
[ "$(dpkg-deb -f "$dev" Depends)" = "libtavrin-controls1 (= $version), qt6-base-dev" ] ||
  fail "Depends of the -dev package: $(dpkg-deb -f "$dev" Depends)"
# Programs built against the library depend on its package (its shlibs file).
dpkg-deb -I "$runtime" shlibs | grep -q "^libtavrin-controls ${version%%.*} libtavrin-controls1 " ||
  fail "shlibs of libtavrin-controls1: $(dpkg-deb -I "$runtime" shlibs)"
apt-get install --simulate --no-download "$programs" "$runtime" "$dev" "$designer" "$quick" \
  >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt cannot install the packages"; }

root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# All five at once: dpkg refuses a file that two of them hold. Unpacked, not configured: the
# library's ldconfig call needs a system in the root.
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --unpack "$programs" \
  "$runtime" "$dev" "$designer" "$quick" >"$scratch/dpkg.log" 2>&1 ||
  { cat "$scratch/dpkg.log"; fail "dpkg --unpack"; }
dpkg --root="$root" -L tavrin | sort >"$scratch/files"

# Every program's manual page is its help: every option of the help is in it.
for program in lecture_tavrin demo_tavrin tavrin_read tavrin_panel; do
  grep -qx "/usr/bin/$program" "$scratch/files" || fail "no /usr/bin/$program"
  page="$root/usr/share/man/man1/$program.1.gz"
  MANWIDTH=200 man -l "$page" >"$scratch/$program.man" 2>/dev/null || fail "man $program"
  "$root/usr/bin/$program" --help | sed -n 's/^  \(--*[a-z][-a-z]*\).*/\1/p' | while read -r option
  do
    grep -q -- "$option" "$scratch/$program.man" || fail "$option not in the manual of $program"
  done
done

for program in lecture_tavrin demo_tavrin tavrin_panel; do
  desktop-file-validate "$root/usr/share/applications/$program.desktop" ||
    fail "$program.desktop"
  grep -qx "Exec=$program" "$root/usr/share/applications/$program.desktop" || fail "Exec of $program"
done
# The windows start on the simulated sensor from the desktop's menu too.
for program in lecture_tavrin demo_tavrin; do
  entry="$root/usr/share/applications/$program.desktop"
  grep -qx "Actions=simulate;" "$entry" && grep -qx "Name=Capteur simulé" "$entry" &&
    grep -qx "Exec=$program --simulate" "$entry" || fail "the simulated sensor's action of $program"
done
# Installed, the programs run: a picture of each window, the panel waiting for its stations.
QT_QPA_PLATFORM=offscreen "$root/usr/bin/tavrin_panel" --subscribe=mqtt://127.0.0.1:1/lab/+/angle \
  --screenshot="$scratch/tavrin_panel.png" 2>/dev/null || fail "tavrin_panel does not run"
[ "$(identify -format '%m' "$scratch/tavrin_panel.png")" = PNG ] || fail "picture of tavrin_panel"
for program in lecture_tavrin demo_tavrin; do
  # Installed, the program runs: a picture of its window on the simulated sensor.
  QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --simulate=50 \
    --screenshot="$scratch/$program.png" 2>/dev/null || fail "$program does not run"
  [ "$(identify -format '%m' "$scratch/$program.png")" = PNG ] || fail "picture of $program"
done

appstreamcli validate --no-net "$root/usr/share/metainfo/fr.tavrin.tavrin.metainfo.xml" ||
  fail "metainfo"
for size in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/tavrin.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $size"
done
grep -qx /usr/share/doc/tavrin/copyright "$scratch/files" || fail "no copyright file"
# The 24-pixel strike of the reading window's angle, where the installed programs look for it.
grep -qx /usr/share/tavrin/fonts/ms_sans_serif_24.bdf "$scratch/files" || fail "no 24-pixel strike"
echo "package $(basename "$programs"): $(wc -l <"$scratch/files") paths, all checked"

# ---- The controls' packages -------------------------------------------------------------------
for package in libtavrin-controls1 libtavrin-controls-dev tavrin-designer-plugin; do
  dpkg --root="$root" -L $package | sort >"$scratch/$package.files"
  grep -qx "/usr/share/doc/$package/copyright" "$scratch/$package.files" ||
    fail "no copyright file in $package"
done
# The runtime package holds the library under its SONAME and nothing to build with.
library="$(grep -m 1 '/libtavrin-controls\.so\.[0-9.]*$' "$scratch/libtavrin-controls1.files")" ||
  fail "no shared library in libtavrin-controls1"
soname="$(readelf -d "$root$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')"
[ "$soname" = "libtavrin-controls.so.${version%%.*}" ] || fail "SONAME $soname"
grep -qx "$(dirname "$library")/$soname" "$scratch/libtavrin-controls1.files" ||
  fail "no $soname link"
! grep -q '/include/\|\.so$\|\.a$' "$scratch/libtavrin-controls1.files" ||
  fail "development files in libtavrin-controls1"
# The -dev package: headers, the link the linker finds, the CMake package, the pkg-config file.
for file in '/include/tavrin/AnalogMeter\.h' '/include/tavrin/LCD_Lab\.h' \
    '/include/tavrin/StripChart\.h' '/include/tavrin/ControlsExport\.h' '/libtavrin-controls\.so' \
    '/cmake/TavrinControls/TavrinControlsConfig\.cmake' '/pkgconfig/tavrin-controls\.pc'; do
  grep -q "$file\$" "$scratch/libtavrin-controls-dev.files" || fail "no $file in the -dev package"
done
grep -q '/qt6/plugins/designer/.*\.so$' "$scratch/tavrin-designer-plugin.files" ||
  fail "no Designer plugin"

# The library shows only the controls: their classes' functions, data, vtables and type
# information, and the linker's own markers; nothing of the raster (gdi::, vcl::) or its helpers.
nm -D --defined-only "$root$library" | awk '{ $1 = ""; $2 = ""; print }' | c++filt |
  sed 's/^ *//' >"$scratch/exported"
only "$scratch/exported" "the library exports more than the controls" \
  '^\(typeinfo\( name\)\? for \|vtable for \|non-virtual thunk to \)\?AnalogMeter::TAnalogMeter\b' \
  '^\(typeinfo\( name\)\? for \|vtable for \|non-virtual thunk to \)\?LCD_Lab::TLCDLabel\b' \
  '^\(typeinfo\( name\)\? for \|vtable for \|non-virtual thunk to \)\?StripChart::TStripChart\b' \
  '^LCD_Lab::staticMetaObject$' '^\(__bss_start\|_edata\|_end\)$'
grep -q '^AnalogMeter::TAnalogMeter::TAnalogMeter(QWidget\*)$' "$scratch/exported" ||
  fail "the library does not export the dial"

# examples/panel, copied out of the tree, built against the installed -dev package with g++ and
# CMake alone, links the controls' library and Qt and nothing else, and runs.
cp -R "$source/examples/panel" "$scratch/panel"
env -u PKG_CONFIG_PATH cmake -S "$scratch/panel" -B "$scratch/panel-build" \
  -DCMAKE_CXX_COMPILER=g++ -DCMAKE_PREFIX_PATH="$root/usr" >"$scratch/panel.log" 2>&1 &&
  cmake --build "$scratch/panel-build" >>"$scratch/panel.log" 2>&1 ||
  { cat "$scratch/panel.log"; fail "examples/panel does not build against the -dev package"; }
panel="$scratch/panel-build/panel"
readelf -d "$panel" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >"$scratch/needed"
grep -qx "$soname" "$scratch/needed" || fail "panel does not link $soname"
only "$scratch/needed" "panel links more than Qt and the controls" "^$soname\$" \
  '^libQt6[A-Za-z]*\.so\.6$' '^\(libstdc++\.so\.6\|libm\.so\.6\|libgcc_s\.so\.1\|libc\.so\.6\)$'
ldd "$panel" | grep -qF "$soname => $root$(dirname "$library")/" ||
  fail "panel does not load the installed library: $(ldd "$panel")"
QT_QPA_PLATFORM=offscreen "$panel" --check || fail "panel --check"
echo "packages libtavrin-controls1, libtavrin-controls-dev, tavrin-designer-plugin: checked;" \
  "panel builds against them"

# ---- The QML module ---------------------------------------------------------------------------
dpkg --root="$root" -L qml6-module-tavrin-controls | sort >"$scratch/quick.files"
grep -qx /usr/share/doc/qml6-module-tavrin-controls/copyright "$scratch/quick.files" ||
  fail "no copyright file in qml6-module-tavrin-controls"
# In Debian's QML module directory, where Qt looks for it: the plugin, qmldir and its types.
qml="$(qmake6 -query QT_INSTALL_QML 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/qml)"
for file in libtavrin_quick.so qmldir tavrin_quick.qmltypes; do
  grep -qx "$qml/Tavrin/Controls/$file" "$scratch/quick.files" ||
    fail "no $qml/Tavrin/Controls/$file in qml6-module-tavrin-controls"
done
# The plugin shows Qt its plugin entry points and nothing of the controls or the raster.
nm -D --defined-only "$root$qml/Tavrin/Controls/libtavrin_quick.so" |
  awk '{ $1 = ""; $2 = ""; print }' | c++filt | sed 's/^ *//' >"$scratch/quick.exported"
only "$scratch/quick.exported" "the QML plugin exports more than its entry points" \
  '^qt_plugin_\(instance\|query_metadata_v2\)$' '^qml_register_types_Tavrin_Controls()$' \
  '^\(__bss_start\|_edata\|_end\)$'

# examples/quick-panel, copied out of the tree and built with Qt alone, finds the module in the
# installed QML directory only and shows each control; qmllint reads the installed types.
cp -R "$source/examples/quick-panel" "$scratch/quick-panel"
cmake -S "$scratch/quick-panel" -B "$scratch/quick-panel-build" -DCMAKE_CXX_COMPILER=g++ \
  >"$scratch/quick-panel.log" 2>&1 &&
  cmake --build "$scratch/quick-panel-build" >>"$scratch/quick-panel.log" 2>&1 ||
  { cat "$scratch/quick-panel.log"; fail "examples/quick-panel does not build"; }
QML_IMPORT_PATH="$root$qml" QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
  "$scratch/quick-panel-build/quick_panel" --check >"$scratch/quick-panel.out" 2>&1 ||
  { cat "$scratch/quick-panel.out"; fail "quick_panel --check"; }
for control in "dial: quick::TAnalogMeterItem, 130 x 130" "display: " "chart: "; do
  grep -q "^$control" "$scratch/quick-panel.out" ||
    fail "quick_panel shows no $control: $(cat "$scratch/quick-panel.out")"
done
"$qmllint" -I "$root$qml" "$scratch/quick-panel/Main.qml" || fail "qmllint on quick-panel"
echo "package qml6-module-tavrin-controls: checked; quick-panel shows its controls"
