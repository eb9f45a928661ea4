#!/usr/bin/env bash
# The demo from an installed tree alone: PREFIX/bin/tarvo-lobby --demo must
# start PREFIX/bin/tarvo-server with the installed players file and
# PREFIX/bin/tarvo in a program folder of the user's own (its ../common the
# installed sounds), and the client must log in. Ending the lobby ends both.
# The shipped quick replies and rules page must be installed too.
#
#   packaging/demo_check.sh PREFIX [SCREENSHOT.png]
#
# With DISPLAY set the table opens there (a screenshot is taken if asked);
# without, offscreen. Prints one PASS or FAIL line; exit status 0 on PASS.
set -uo pipefail
prefix=$(readlink -f "$1")
shot=${2:-}
work=$(mktemp -d)
lobby=
cleanup() {
  [ -n "$lobby" ] && kill "$lobby" 2>/dev/null && wait "$lobby" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "--- lobby output:"; cat "$work/lobby.out" 2>/dev/null
  echo "FAIL: $*"
  exit 1
}

for f in bin/tarvo bin/tarvo-server bin/tarvo-lobby share/tarvo/demo_players.json \
         share/tarvo/common/pk/sys020.wav share/tarvo/common/music/majiang.wav \
         share/applications/tarvo-lobby.desktop share/icons/hicolor/256x256/apps/tarvo-lobby.png \
         share/man/man6/tarvo.6.gz share/man/man6/tarvo-server.6.gz \
         share/man/man6/tarvo-lobby.6.gz share/tarvo/quick_replies.txt share/tarvo/rules.html; do
  [ -e "$prefix/$f" ] || fail "$prefix/$f is not installed"
done
# The shipped quick replies are the client's GBK INI file with both lists.
replies=$(iconv -f GBK -t UTF-8 "$prefix/share/tarvo/quick_replies.txt") ||
  fail "the installed quick replies are not GBK"
for section in chat chat1; do
  grep -qx "\[$section\]" <<<"$replies" || fail "the installed quick replies have no [$section]"
done

# A port nobody answers on.
port=
for _ in $(seq 50); do
  p=$((20000 + RANDOM % 40000))
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then port=$p; break; fi
done
[ -n "$port" ] || fail "no free port found"
mkdir -m 700 "$work/run"
env=(XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
     TARVO_NO_DIALOGS=1)
[ -z "${DISPLAY:-}" ] && env+=(QT_QPA_PLATFORM=offscreen)
# From a neutral folder, so nothing is found by the working directory.
(cd "$work" && exec env -u TARVO_HOME "${env[@]}" "$prefix/bin/tarvo-lobby" --demo --headless \
   --port "$port" >"$work/lobby.out" 2>&1) &
lobby=$!

for _ in $(seq 60); do
  grep -q 'Quarrowe: login accepted' "$work/lobby.out" 2>/dev/null && break
  kill -0 "$lobby" 2>/dev/null || fail "the lobby ended early"
  sleep 0.5
done
grep -q 'Quarrowe: login accepted' "$work/lobby.out" || fail "the client did not log in within 30 s"

client=$(sed -n 's/.*table client started (pid \([0-9]*\)).*/\1/p' "$work/lobby.out" | head -1)
[ -n "$client" ] || fail "the lobby did not report the client's process"
[ "$(readlink -f "/proc/$client/exe")" = "$prefix/bin/tarvo" ] ||
  fail "the client is $(readlink -f "/proc/$client/exe"), not the installed one"
server=
for status in /proc/[0-9]*/status; do
  grep -qx "PPid:[[:space:]]*$lobby" "$status" 2>/dev/null || continue
  pid=$(basename "$(dirname "$status")")
  [ "$(readlink -f "/proc/$pid/exe")" = "$prefix/bin/tarvo-server" ] && server=$pid
done
[ -n "$server" ] || fail "no installed tarvo-server runs under the lobby"
tr '\0' '\n' <"/proc/$server/cmdline" | grep -qx "$prefix/share/tarvo/demo_players.json" ||
  fail "the server was not given the installed players file"
home=$(tr '\0' '\n' <"/proc/$client/environ" | sed -n 's/^TARVO_HOME=//p')
[ "$home" = "$work/data/tarvo/table" ] || fail "the client's program folder is '$home'"
[ -f "$home/../common/pk/sys020.wav" ] || fail "the client's ../common does not hold the sounds"

if [ -n "$shot" ] && [ -n "${DISPLAY:-}" ]; then
  sleep 3  # the deal and the first paint
  import -window root "$shot" || fail "no screenshot"
fi

kill "$lobby"
wait "$lobby" 2>/dev/null
lobby=
sleep 0.5
kill -0 "$client" 2>/dev/null && fail "the client outlived the lobby"
kill -0 "$server" 2>/dev/null && fail "the demo's server outlived the lobby"
sed 's/^/  | /' "$work/lobby.out"
echo "PASS: the demo from $prefix: server, client and login, ended with the lobby"
