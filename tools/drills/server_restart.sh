#!/usr/bin/env bash
# The game server is killed (SIGKILL) in the middle of a hand and started
# again on the same port. A restarted server has lost its tables: no seat is
# held for anyone, so it refuses every reconnect login. What the user must
# see: the client's reconnect attempt, the refusal as a message, the lobby
# restored, and the client ending cleanly (no crash, no hang).
#   tools/drills/server_restart.sh BUILD_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh" "${1:-}" server_restart

port=$(free_port)
start_server server "$port" --bots 2 --seed 3
start_lobby "$port" --robots demo,alicia
find_client "robot client demo"; demo=$client
find_client "robot client alicia"; alicia=$client
# Mid-hand: some plays made, the hand not settled.
wait_for 30 bash -c "[ \$(grep -c 'plays of ' '$work/server.log') -ge 3 ]" ||
  fail "no hand got going"
in_log server " hand 1:" && fail "the first hand ended before the kill"
kill_hard "$server"
sleep 0.3
start_server restarted "$port" --bots 2 --seed 3

for who in demo alicia; do
  wait_for 20 in_log lobby "Quarrowe-robot-$who: connecting again after a lost connection" ||
    fail "$who made no reconnect attempt"
done
wait_for 20 bash -c "[ \$(grep -c 'reconnect refused' '$work/restarted.log') -ge 2 ]" ||
  fail "the restarted server saw no reconnect login of both clients"
for pid in "$demo" "$alicia"; do wait_for 20 gone "$pid" || fail "client $pid still runs after the refusal"; done
in_log lobby "crashed" && fail "a client crashed"
[ "$(count_in_log lobby 'ended (exit status 0)')" -eq 2 ] || fail "the clients did not end with status 0"
[ "$(count_in_log lobby 'notice: 重连服务器失败')" -eq 2 ] || fail "no reconnect-refused message for both"
for who in demo alicia; do
  in_log lobby "Quarrowe-robot-$who: asks to restore the lobby window" || fail "the lobby was not restored for $who"
done
alive "$lobby" && alive "$server" || fail "the lobby or the restarted server ended"
pass "both clients tried to reconnect; the restarted server (no tables kept) refused; each said" \
  "'重连服务器失败，退出后请重新入座！', restored the lobby and ended with status 0"
