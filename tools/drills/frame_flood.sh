#!/usr/bin/env bash
# A game server gone wild: after the login and the seats, a relay in front of
# the real server sends the same frames again and again as fast as the
# connection takes them. The client must not crash, its memory must stay
# bounded, and it must either keep up or end cleanly, saying why.
#   tools/drills/frame_flood.sh BUILD_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh" "${1:-}" frame_flood

MEMORY_LIMIT_KB=$((300 * 1024))  # a client at a table uses about 50 MB
port=$(free_port)
relay_port=$(free_port)
start_server server "$port" --bots 3
"$PY" -u "$(dirname "$(readlink -f "$0")")/flood_relay.py" "$relay_port" "$port" 3 \
  >"$work/relay.log" 2>&1 &
drill_pids+=($!)
wait_for 10 in_log relay "relay listening" || fail "the flooding relay did not start"
start_lobby "$relay_port" --robots demo
find_client "robot client demo"
# The client's peak resident memory (VmHWM), read until it ends or 10 s of flood.
peak=0
hwm() { awk '/^VmHWM/ { print $2 }' "/proc/$client/status" 2>/dev/null; }
watch_memory() {
  local kb
  kb=$(hwm)
  [ "${kb:-0}" -gt "$peak" ] && peak=$kb
}
end=$(( $(date +%s) + 15 ))
until in_log relay "flooding" || [ "$(date +%s)" -ge "$end" ]; do watch_memory; sleep 0.05; done
in_log relay "flooding" || fail "the client never reached the relay"
in_log lobby "Quarrowe-robot-demo: hand dealt" || fail "no hand was dealt before the flood"
at_table=$peak
flood=$(date +%s%N)
end=$(( $(date +%s) + 10 ))
while alive "$client" && [ "$(date +%s)" -lt "$end" ]; do watch_memory; sleep 0.05; done
ms=$(( ($(date +%s%N) - flood) / 1000000 ))
in_log lobby "crashed" && fail "the client crashed under the flood"
if alive "$client"; then
  [ "$peak" -le "$MEMORY_LIMIT_KB" ] || fail "memory grew to $peak KB under the flood"
  pass "the client kept up with 10 s of flood; peak memory $peak KB ($at_table KB before)"
fi
wait_for 5 in_log lobby "robot client demo ended" || fail "the client's ending was not seen"
status=$(sed -n 's/.*robot client demo ended (exit status \([0-9]*\)).*/\1/p' "$work/lobby.log")
said=$(grep -m1 "^tarvo: .*the table ends" "$work/lobby.log") || fail "the client ended without saying why"
in_log lobby "Quarrowe-robot-demo: asks to restore the lobby window" || fail "the lobby was not given the screen back"
[ "$peak" -le "$MEMORY_LIMIT_KB" ] || fail "memory grew to $peak KB under the flood"
pass "the client ended cleanly ${ms} ms into the flood (exit status $status) with '$said';" \
  "lobby restored; peak memory $peak KB ($at_table KB before the flood); $(tail -1 "$work/relay.log")"
