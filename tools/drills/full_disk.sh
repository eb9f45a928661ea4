#!/usr/bin/env bash
# The robot's program folder, where the record file info.lz is written after
# every hand, lies on a file system that is full: a small tmpfs filled to the
# last block, mounted in a mount namespace of the lobby's own (so nothing is
# left mounted, and no root is needed where user namespaces are allowed).
# Writes fail with ENOSPC as on a real full disk. The table must keep
# playing, and the client must say once, clearly, that the record is not kept.
#   tools/drills/full_disk.sh BUILD_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh" "${1:-}" full_disk

if [ "$(id -u)" -eq 0 ]; then ns=(unshare -m --propagation private); else ns=(unshare -Urm); fi
"${ns[@]}" true 2>/dev/null || fail "cannot make a mount namespace here (${ns[*]})"

port=$(free_port)
start_server server "$port" --bots 3 --seed 8
# unshare and sh exec the lobby: $! is the lobby itself.
"${ns[@]}" sh -c '
  mount -t tmpfs -o size=64k tmpfs "$TMPDIR" || exit 97
  dd if=/dev/zero of="$TMPDIR/fill" bs=4k 2>/dev/null
  echo "free in the program folders: $(df --output=avail -k "$TMPDIR" | tail -1 | tr -d " ") KB"
  exec "$0" "$@"' "$BUILD/lobby/tarvo_lobby" --headless --port "$port" \
  --client "$BUILD/client/tarvo" --robots demo >"$work/lobby.log" 2>&1 &
lobby=$!
drill_pids+=("$lobby")
find_client "robot client demo"
full=$(sed -n 's/^free in the program folders: \([0-9]*\) KB/\1/p' "$work/lobby.log")
[ "$full" = 0 ] || fail "the program folder is not full (${full:-?} KB free)"
home=$(tr '\0' '\n' <"/proc/$client/environ" | sed -n 's/^TARVO_HOME=//p')

wait_for 90 in_log server " hand 3:" || fail "the table did not play three hands"
alive "$client" || fail "the client ended"
in_log lobby "crashed\|ended (exit" && fail "the client ended"
timeouts=$(count_in_log server "time-out:")
[ "$timeouts" -eq 0 ] || fail "the server had to play $timeouts turns for the robot"
said=$(count_in_log lobby "score record")
[ "$said" -eq 1 ] || fail "$said messages about the record file in three hands, expected one"
message=$(grep -m1 "score record" "$work/lobby.log")
# Seen from inside the lobby's mount namespace: nothing could be written.
nsenter -t "$client" -m test -s "$home/info.lz" 2>/dev/null && fail "the record file was written"
pass "three hands played with ${full} KB free in the program folder; one message: $message"
