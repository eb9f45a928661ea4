#!/usr/bin/env bash
# The install tree alone, without root: `cmake --install` into a temporary
# prefix, then the demo from there (demo_check.sh).
#   packaging/installed_demo_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
"$(dirname "$0")/demo_check.sh" "$prefix"
