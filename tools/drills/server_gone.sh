#!/usr/bin/env bash
# The game server dies in the middle of a hand and never comes back. The
# client makes its 21 reconnect attempts (each one posted to the lobby as
# 22), then gives up: the lost-network notice, the lobby restored.
#   tools/drills/server_gone.sh BUILD_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh" "${1:-}" server_gone

port=$(free_port)
start_server server "$port" --bots 3 --seed 3
start_lobby "$port" --robots demo
find_client "robot client demo"
wait_for 30 bash -c "[ \$(grep -c 'plays of ' '$work/server.log') -ge 2 ]" || fail "no hand got going"
in_log server " hand 1:" && fail "the first hand ended before the kill"
kill_hard "$server"
killed=$(date +%s%N)

again="Quarrowe-robot-demo: connecting again after a lost connection"
# 21 attempts, one every 3 s at real speed.
wait_for 30 in_log lobby "notice: 网络已断开" || fail "no give-up notice after the attempts"
wait_for 5 in_log lobby "Quarrowe-robot-demo: asks to restore the lobby window" || fail "the lobby was not restored"
secs=$(awk -v a="$killed" -v b="$(date +%s%N)" 'BEGIN { printf "%.1f", (b - a) / 1e9 }')
sleep 1  # several attempt periods later: no more attempts
attempts=$(count_in_log lobby "$again")
[ "$attempts" -eq 21 ] || fail "$attempts reconnect attempts, expected 21"
in_log lobby "crashed" && fail "the client crashed"
alive "$client" || fail "the client ended instead of waiting in the lobby's place"
pass "21 reconnect attempts posted to the lobby, then '网络已断开,请退出大厅重新登陆游戏' and the" \
  "lobby restored after ${secs}s (TARVO_TIME_SCALE=$SCALE); the client stays, no crash"
