#!/bin/sh
# The windows through a screen reader's eyes (screen_reader_test.py), on a D-Bus session of the
# test's own, which starts the accessibility bus and its registry when the client asks for them.
#   screen_reader_test.sh DEMO_TAVRIN LECTURE_TAVRIN QUICK_PANEL QML_FOLDER [PICTURE_FOLDER]
. "$(dirname "$0")/../require.sh"
require dbus-run-session dbus
require Xvfb xvfb
require import imagemagick
require /usr/libexec/at-spi-bus-launcher at-spi2-core
# The accessibility bus puts its socket in the runtime folder (else in ~/.cache): one of the
# test's own, so that no other session's bus is found there or replaced.
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/screen_reader_test.py" "$@"
