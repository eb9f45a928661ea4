# The proxy drills' common part, sourced after lib.sh: the client goes
# through tools/drills/socks_proxy.py in MODE and must end its attempt with
# one clear message, hand the screen back to the lobby, and neither hang nor
# crash.
#   proxy_drill MODE SECONDS: SECONDS bounds the whole attempt; sets $secs
#   (how long it took) and $message
# shellcheck shell=bash
proxy_drill() {
  local mode=$1 limit=$2 proxy_port port start
  port=$(free_port)
  proxy_port=$(free_port)
  "$PY" -u "$(dirname "${BASH_SOURCE[0]}")/socks_proxy.py" "$proxy_port" "$mode" \
    >"$work/proxy.log" 2>&1 &
  drill_pids+=($!)
  wait_for 10 in_log proxy "proxy listening" || fail "the proxy did not start"
  start_server server "$port" --bots 3
  start=$(date +%s%N)
  start_lobby "$port" --robots demo --proxy-type 5 --proxy-host 127.0.0.1 \
    --proxy-port "$proxy_port" --proxy-user drill --settings "$work/none.ini"
  find_client "robot client demo"
  wait_for 10 in_log proxy "connection taken" || fail "the client never reached the proxy"
  wait_for "$limit" in_log lobby "Quarrowe-robot-demo: asks to restore the lobby window" ||
    fail "no way back to the lobby within ${limit}s: the client hangs at the proxy"
  secs=$(awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN { printf "%.1f", (b - a) / 1e9 }')
  sleep 0.5
  message=$(grep -m1 "^notice: " "$work/lobby.log") || fail "no message about the proxy"
  [ "$(count_in_log lobby '^notice: ')" -eq 1 ] || fail "more than one message"
  alive "$client" || fail "the client ended (it should wait for the lobby)"
  in_log lobby "crashed" && fail "the client crashed"
  in_log server "taken by" && fail "the game server saw a login through a failed proxy"
}
