#!/bin/sh
# The Debian package as a desktop gets it: made by CPack from the build tree, installed by dpkg into
# a scratch root, then every file a desktop uses checked with the desktop's own tools, and the
# installed programs run.
#   package_test.sh BUILD_DIR
set -eu
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
package="$(ls "$scratch"/out/tavrin_*.deb)"
version="$(dpkg-deb -f "$package" Version)"
[ "$version" = "$("$build/lecture_tavrin" --version | cut -d' ' -f2)" ] || fail "version $version"

# Depends lists what the binaries link (from dpkg-shlibdeps) and the fonts they read, and apt can
# satisfy it here.
depends="$(dpkg-deb -f "$package" Depends)"
for needed in libqt6widgets6 libqt6gui6 libfreetype6 libfontconfig1 fonts-wine; do
  echo "$depends" | grep -q "$needed" || fail "Depends lacks $needed: $depends"
done
apt-get install --simulate --no-download "$package" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log"; fail "apt cannot install the package"; }

root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root -i "$package" \
  >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg -i"; }
dpkg --root="$root" -L tavrin | sort >"$scratch/files"

# Every program's manual page is its help: every option of the help is in it.
for program in lecture_tavrin demo_tavrin tavrin_read; do
  grep -qx "/usr/bin/$program" "$scratch/files" || fail "no /usr/bin/$program"
  page="$root/usr/share/man/man1/$program.1.gz"
  MANWIDTH=200 man -l "$page" >"$scratch/$program.man" 2>/dev/null || fail "man $program"
  "$root/usr/bin/$program" --help | sed -n 's/^  \(--*[a-z][-a-z]*\).*/\1/p' | while read -r option
  do
    grep -q -- "$option" "$scratch/$program.man" || fail "$option not in the manual of $program"
  done
done

for program in lecture_tavrin demo_tavrin; do
  desktop-file-validate "$root/usr/share/applications/$program.desktop" ||
    fail "$program.desktop"
  grep -qx "Exec=$program" "$root/usr/share/applications/$program.desktop" || fail "Exec of $program"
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
# The controls for other programs and for Qt Designer.
grep -q '/qt6/plugins/designer/.*\.so$' "$scratch/files" || fail "no Designer plugin"
grep -q '/cmake/TavrinControls/TavrinControlsConfig.cmake$' "$scratch/files" ||
  fail "no CMake package of the controls"
echo "package $(basename "$package"): $(wc -l <"$scratch/files") paths, all checked"
