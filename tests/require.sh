# Sourced by the tests' shell scripts; as tests/Requirements.h for the C++ tests.
# require COMMAND PACKAGE: ends the test with a failure naming the Debian package that brings
# COMMAND when it is missing (scripts/install-deps.sh --tests installs them all).
require() {
  command -v "$1" >/dev/null 2>&1 && return 0
  echo "$1 is missing: install the Debian package $2 (scripts/install-deps.sh --tests)" >&2
  exit 1
}
