#!/usr/bin/env bash
# The install tree alone, without root: `cmake --install` into a temporary
# prefix, then the demo from there (demo_check.sh).
#   packaging/installed_demo_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
# The table loads its web module from beside the programs when a page is asked for.
nm -D --defined-only "$prefix/lib/tarvo/libtarvo_web.so" | grep -q ' tarvo_new_web_fetcher$' ||
  { echo "FAIL: no web module with its entry point in $prefix/lib/tarvo"; exit 1; }
"$(dirname "$0")/demo_check.sh" "$prefix"
