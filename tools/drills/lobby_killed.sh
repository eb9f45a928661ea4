#!/usr/bin/env bash
# The lobby is killed (SIGKILL, so it cannot end its clients) while two
# clients play a hand. With no lobby window left the
# clients leave the table and end, saying why; neither crashes nor lingers.
# (Robot clients, so that a hand runs without anyone pressing start.)
#   tools/drills/lobby_killed.sh BUILD_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh" "${1:-}" lobby_killed

port=$(free_port)
start_server server "$port" --bots 2 --seed 6
start_lobby "$port" --robots demo,alicia
find_client "robot client demo"; seated=$client
find_client "robot client alicia"; robot=$client
wait_for 30 bash -c "[ \$(grep -c 'plays of ' '$work/server.log') -ge 2 ]" || fail "no hand got going"
kill_hard "$lobby"
killed=$(date +%s%N)
for pid in "$seated" "$robot"; do
  wait_for 15 gone "$pid" || fail "client $pid still runs 15 s after the lobby was killed"
done
secs=$(awk -v a="$killed" -v b="$(date +%s%N)" 'BEGIN { printf "%.1f", (b - a) / 1e9 }')
said=$(count_in_log lobby "tarvo: the lobby is gone")
[ "$said" -eq 2 ] || fail "$said of 2 clients said why they ended"
wait_for 5 bash -c "[ \$(grep -c '(demo) closed\|(alicia) closed' '$work/server.log') -ge 2 ]" ||
  fail "the server did not see both connections close"
alive "$server" || fail "the server ended"
pass "both clients ended ${secs}s after the lobby was killed, each saying" \
  "'the lobby is gone'; the server saw both connections close"
