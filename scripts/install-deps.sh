#!/bin/sh
# Installs the Debian packages of scripts/packages.txt that are missing; does nothing when all are there.
set -eu
list="$(dirname "$0")/packages.txt"
missing=""
for pkg in $(grep -v '^#' "$list"); do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing="$missing $pkg"
  fi
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
