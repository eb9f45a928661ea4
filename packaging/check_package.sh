#!/usr/bin/env bash
# Proves the Debian package on this machine: builds it, installs it (apt-get
# brings what it depends on), runs `tarvo-lobby --demo` from the installed
# files on a virtual X display and takes a screenshot, checks --help and the
# manual pages, then removes the package again. It installs and removes a
# package, so it needs root; it is not part of the test suite.
#
#   packaging/check_package.sh [BUILD_DIR] [SCREENSHOT.png]
#
# Prints one PASS or FAIL line at the end; exit status 0 on PASS.
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
root=$(dirname "$here")
build=$(readlink -f "${1:-$root/build}")
shot=${2:-$build/package-demo.png}

if [ "$(id -u)" -ne 0 ]; then
  echo "check_package.sh installs and removes the tarvo package: run it as root (or with sudo)." >&2
  echo "FAIL: not root"
  exit 2
fi
if dpkg-query -W -f='${Status}' tarvo 2>/dev/null | grep -q 'install ok installed'; then
  echo "FAIL: tarvo is installed already; remove it first (dpkg -r tarvo)"
  exit 1
fi

installed=0
fail() {
  echo "FAIL: $*"
  [ "$installed" = 1 ] && dpkg -r tarvo >/dev/null 2>&1
  exit 1
}
step() { echo "== $*"; }

step "building the programs and the package in $build"
cmake -S "$root" -B "$build" -G Ninja >/dev/null || fail "cmake could not configure $build"
cmake --build "$build" -j2 --target tarvo_client tarvo_server tarvo_lobby tarvo_sounds \
  tarvo_package_files >/dev/null || fail "the build failed"
rm -f "$build"/tarvo_*.deb
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack failed"
deb=$(ls "$build"/tarvo_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package was made"
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
for field in Package Version Section Maintainer Depends Recommends Installed-Size; do
  echo "  $field: $(dpkg-deb -f "$deb" "$field")"
done
[ "$(dpkg-deb -f "$deb" Package)" = tarvo ] || fail "the package is not named tarvo"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
for dep in libqt6widgets6 libqt6network6 libpulse0 fonts-arphic-uming; do
  dpkg-deb -f "$deb" Depends | grep -q "$dep" || fail "Depends lacks $dep"
done

step "installing it"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null ||
  fail "apt-get could not install $deb"
installed=1
dpkg -L tarvo | while read -r f; do [ -f "$f" ] && echo "  $f $(du -k "$f" | cut -f1) KiB"; done
for p in tarvo tarvo-server tarvo-lobby; do
  [ "$(command -v "$p")" = "/usr/bin/$p" ] || fail "$p is not on the path from /usr/bin"
done
[ -f /usr/lib/tarvo/libtarvo_web.so ] || fail "the web module is not in /usr/lib/tarvo"

step "--help and the manual pages"
tarvo-server --help | grep -q -- '--listen' || fail "tarvo-server --help does not list --listen"
QT_QPA_PLATFORM=offscreen tarvo-lobby --help 2>/dev/null | grep -q -- '--demo' ||
  fail "tarvo-lobby --help does not list --demo"
QT_QPA_PLATFORM=offscreen tarvo --help 2>/dev/null | grep -q -- '--line-from-stdin' ||
  fail "tarvo --help does not list --line-from-stdin"
for p in tarvo tarvo-server tarvo-lobby; do
  page=/usr/share/man/man6/$p.6.gz
  text=$(MANWIDTH=80 man -l "$page" 2>&1) || fail "man -l $page failed"
  echo "$text" | grep -q "^NAME" || fail "$page has no NAME section"
  echo "$text" | grep -qi "warning" && fail "$page: $(echo "$text" | grep -i warning | head -1)"
  echo "  $page: $(echo "$text" | sed -n '/^NAME/{n;p}' | sed 's/^ *//')"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate /usr/share/applications/tarvo-lobby.desktop ||
    fail "the desktop entry is not valid"
fi

step "the demo from the installed files on a virtual X display"
xvfb-run -a -s "-screen 0 1280x1024x24" "$here/demo_check.sh" /usr "$shot" ||
  fail "the installed demo did not come up"
[ -s "$shot" ] && echo "screenshot: $shot"

step "removing it"
dpkg -r tarvo >/dev/null || fail "dpkg -r tarvo failed"
installed=0
[ ! -e /usr/bin/tarvo-lobby ] || fail "/usr/bin/tarvo-lobby is still there"
echo "PASS: package $(basename "$deb") installs, runs the demo, documents itself and removes cleanly"
