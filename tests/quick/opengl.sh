#!/bin/sh
# The QML items' pictures drawn through OpenGL: the test program under Xvfb, on Qt's xcb platform
# with the OpenGL back end of Qt Quick.
#   opengl.sh QUICK_TESTS
set -eu
. "$(dirname "$0")/../require.sh"
require xvfb-run xvfb
QSG_RHI_BACKEND=opengl QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 800x600x24" "$1"
