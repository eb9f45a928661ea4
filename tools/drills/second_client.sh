#!/usr/bin/env bash
# A second table client started for a program folder that a playing client
# already uses: refused at once with a clear message, and the first client
# goes on playing untouched.
#   tools/drills/second_client.sh BUILD_DIR
source "$(dirname "$(readlink -f "$0")")/lib.sh" "${1:-}" second_client

port=$(free_port)
start_server server "$port" --bots 3 --seed 4
start_lobby "$port" --robots demo
find_client "robot client demo"; first=$client
wait_for 30 bash -c "[ \$(grep -c 'plays of demo' '$work/server.log') -ge 1 ]" || fail "the first client does not play"
folder=$(tr '\0' '\n' <"/proc/$first/environ" | sed -n 's/^TARVO_HOME=//p')
[ -n "$folder" ] || fail "no program folder for the first client"

line="alicia\$alicia-ticket\$127.0.0.1\$$port\$Room 1\$0\$\$0\$\$\$0\$\$\$"
start=$(date +%s%N)
echo "$line" | TARVO_HOME=$folder timeout 20 "$BUILD/client/tarvo" --line-from-stdin \
  >"$work/second.log" 2>&1
status=$?
ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$status" -eq 124 ] && fail "the second client did not end within 20 s"
[ "$status" -eq 3 ] || fail "the second client ended with status $status, expected 3"
message=$(grep -m1 "Tarvo已经运行" "$work/second.log") || fail "no clear message from the second client"
in_log server "taken by alicia" && fail "the second client reached the server"

plays=$(count_in_log server "plays of demo")
wait_for 30 bash -c "[ \$(grep -c 'plays of demo' '$work/server.log') -gt $plays ]" ||
  fail "the first client stopped playing"
alive "$first" || fail "the first client ended"
in_log lobby "crashed\|ended (exit" && fail "the first client ended"
pass "the second start ended after ${ms} ms with status 3 and '$message'; the first client plays on"
