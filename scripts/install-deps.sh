#!/bin/sh
# Installs the Debian packages that are missing; does nothing when all are there.
#   scripts/install-deps.sh          what building and running need (scripts/packages.txt)
#   scripts/install-deps.sh --tests  also what tests, benchmarks and screenshots add
#                                    (scripts/packages-tests.txt), and the French locale they use
set -eu
here="$(dirname "$0")"
lists="$here/packages.txt"
case "${1:-}" in
  "") ;;
  --tests) lists="$lists $here/packages-tests.txt" ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

missing=""
for pkg in $(cat $lists | grep -v '^#'); do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing="$missing $pkg"
  fi
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi

# The tests read numbers as a French user's desktop writes them: generate that one locale rather
# than install every locale there is.
if [ "${1:-}" = "--tests" ] && ! locale -a 2>/dev/null | grep -qix 'fr_FR.utf-\?8'; then
  echo "Generating the locale fr_FR.UTF-8"
  $sudo sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
