#!/usr/bin/env bash
# CPU time and resident memory of one robot-mode client over whole hands at
# the reference server (three server players), at real speed.
#   bench/robot_hand.sh BUILD_DIR [HANDS]
# Prints one line per settled hand: wall time, the client's CPU time in that
# hand, its resident memory now and at its peak.
set -euo pipefail
BUILD=$(readlink -f "${1:?build folder}")
HANDS=${2:-2}
work=$(mktemp -d)
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen TARVO_NO_DIALOGS=1
port=$((20000 + RANDOM % 20000))
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

"$BUILD/server/tarvo_server" --port "$port" --bots 3 --seed 5 >"$work/server.log" 2>&1 &
pids+=($!)
sleep 0.5
"$BUILD/lobby/tarvo_lobby" --headless --port "$port" --robots demo >"$work/lobby.log" 2>&1 &
pids+=($!)
client=""
for _ in $(seq 50); do
  client=$(sed -n 's/.*started (pid \([0-9]*\)).*/\1/p' "$work/lobby.log" | head -1)
  [ -n "$client" ] && break
  sleep 0.1
done
[ -n "$client" ] || { echo "the robot client did not start"; exit 1; }

tick=$(getconf CLK_TCK)
cpu() { awk -v t="$tick" '{ printf "%.2f", ($14 + $15) / t }' "/proc/$client/stat"; }
mem() { awk '/^VmRSS|^VmHWM/ { printf "%s %.1f MB  ", $1, $2 / 1024 }' "/proc/$client/status"; }

echo "robot client $client: start CPU $(cpu) s, $(mem)"
start=$(date +%s.%N)
last_cpu=$(cpu)
for hand in $(seq "$HANDS"); do
  until [ "$(grep -c " hand $hand:" "$work/server.log" || true)" -ge 1 ]; do
    kill -0 "$client" 2>/dev/null || { echo "the robot client ended"; exit 1; }
    sleep 0.5
  done
  now=$(date +%s.%N)
  c=$(cpu)
  awk -v h="$hand" -v a="$now" -v b="$start" -v c="$c" -v d="$last_cpu" \
    -v m="$(mem)" 'BEGIN { printf "hand %d: %.1f s wall, client CPU %.2f s, %s\n", h, a - b, c - d, m }'
  start=$now
  last_cpu=$c
done
