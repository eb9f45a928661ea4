#!/usr/bin/env bash
# What the table client costs beside a bare Qt window (bench/minimal_window:
# one line of the table's Chinese text, same size, same screen):
#   start   start to the first painted frame, interleaved pairs: the ratio of
#           wall time and of CPU time per start, min / median / max
#   memory  resident memory seated before the deal, the highest in a hand and
#           after HANDS hands, each as bare + N MB
#   idle    CPU seated at an idle table over IDLE seconds, without an audio
#           server and with the music playing into a null sink
#   robot   a robot client's share of a core over HANDS hands at real speed
#
#   bench/lean.sh BUILD_DIR [PAIRS] [HANDS]
# Environment: LEAN_IDLE_SECONDS (60), LEAN_ONLY=start|idle|music|hands.
set -euo pipefail
BUILD=$(readlink -f "${1:?build folder}")
PAIRS=${2:-48}
HANDS=${3:-20}
IDLE=${LEAN_IDLE_SECONDS:-60}
ONLY=${LEAN_ONLY:-}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

client=$BUILD/client/tarvo
bare=$BUILD/bench/minimal_window
clock=$BUILD/bench/launch_clock
work=$(mktemp -d)
mkdir -m 700 "$work/run"
# Program folders as installed: the sounds in ../common beside them.
mkdir "$work/tables"
ln -s "$BUILD/common" "$work/tables/common"
export XDG_RUNTIME_DIR=$work/run TARVO_NO_DIALOGS=1
unset PULSE_SERVER
pids=()
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

tick=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
hwm_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status"; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

# A server of its own for each part, so no held seat carries over; its port
# in port.
start_server() {
  port=$((20000 + RANDOM % 20000))
  "$BUILD/server/tarvo_server" --port "$port" --bots 3 "$@" >"$work/server-$port.log" 2>&1 &
  pids+=($!)
  "$BUILD/lobby/tarvo_lobby" --headless --port "$port" --title "Lean-$port" \
    >"$work/lobby-$port.log" 2>&1 &
  pids+=($!)
  sleep 0.5
}

line_for() {  # port robot
  printf 'demo$demo-ticket$127.0.0.1$%s$Room 1$0$$0$$$%s$Lean-%s$Lean$' "$1" "$2" "$1"
}

# Prints the median, min and max of the numbers on standard input.
summary() { sort -g | awk '{ v[NR] = $1 } END {
  m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "median %.3f  min %.3f  max %.3f", m, v[1], v[NR] }'; }

# A window manager gives the table window the keyboard, as on a desktop: the
# chat line's caret then blinks, as it does for a person.
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

echo "machine: $(nproc) cores, load $(load)"

if [ -z "$ONLY" ] || [ "$ONLY" = start ]; then
  start_server
  mkdir -p "$work/tables/home-start"
  : >"$work/pairs"
  run_client() {
    TARVO_HOME=$work/tables/home-start TARVO_EXIT_AFTER_PAINT=1 "$clock" "$client" "$(line_for "$port" 0)" \
      2>/dev/null | tail -1
  }
  run_bare() { TARVO_EXIT_AFTER_PAINT=1 "$clock" "$bare" 2>/dev/null | tail -1; }
  run_client >/dev/null  # warm the page cache for both
  run_bare >/dev/null
  for i in $(seq "$PAIRS"); do
    if [ $((i % 2)) -eq 1 ]; then c=$(run_client); b=$(run_bare); else b=$(run_bare); c=$(run_client); fi
    echo "$c $b" >>"$work/pairs"
  done
  echo "start to the first painted frame, $PAIRS interleaved pairs:"
  awk '{ printf "  client %6.1f ms %6.1f ms CPU   bare %6.1f ms %6.1f ms CPU\n", $1 / 1000, $2 / 1000, $5 / 1000, $6 / 1000 }' "$work/pairs"
  echo "  wall ratio: $(awk '{ print $1 / $5 }' "$work/pairs" | summary)"
  echo "  CPU ratio:  $(awk '{ print $2 / $6 }' "$work/pairs" | summary)"
fi

# Seats a client (no robot) at a fresh table and waits until it is seated;
# its pid in pid.
seat_client() {  # home port
  TARVO_HOME=$1 "$client" "$(line_for "$2" 0)" >"$1.log" 2>&1 &
  pid=$!
  pids+=($pid)
  sleep 6
  kill -0 "$pid" 2>/dev/null || { echo "the client ended: $(cat "$1.log")" >&2; exit 1; }
}

# A bare window beside the client; its pid in bare_pid.
start_bare() {
  "$bare" &
  bare_pid=$!
  pids+=($bare_pid)
}

# A bare window and a client seated at a fresh table (pid in pid).
seat_beside_bare() {  # name
  start_bare
  mkdir -p "$work/tables/home-$1"
  start_server
  seat_client "$work/tables/home-$1" "$port"
}

# CPU of two processes over the same IDLE seconds, in % of a core.
idle_pair() {  # pid_a pid_b
  local a0 b0 a1 b1
  a0=$(cpu_ticks "$1"); b0=$(cpu_ticks "$2")
  sleep "$IDLE"
  a1=$(cpu_ticks "$1"); b1=$(cpu_ticks "$2")
  awk -v a=$((a1 - a0)) -v b=$((b1 - b0)) -v t="$tick" -v s="$IDLE" \
    'BEGIN { printf "%.2f %% of a core (bare window %.2f %%)", 100 * a / t / s, 100 * b / t / s }'
}

if [ -z "$ONLY" ] || [ "$ONLY" = idle ]; then
  seat_beside_bare idle
  awk -v c="$(rss_kb "$pid")" -v b="$(rss_kb "$bare_pid")" \
    'BEGIN { printf "resident memory seated before the deal: bare %.1f MB + %.1f MB\n", b / 1024, (c - b) / 1024 }'
  echo "CPU seated at an idle table, ${IDLE} s, no audio server: $(idle_pair "$pid" "$bare_pid")"
  kill "$pid" "$bare_pid" 2>/dev/null || true
fi

if [ -z "$ONLY" ] || [ "$ONLY" = music ]; then
  # A sound server of its own with a null sink: the music plays into nothing.
  mkdir -m 700 "$work/pulse"
  HOME=$work/pulse XDG_RUNTIME_DIR=$work/pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --load=module-null-sink \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
    >"$work/pulse.log" 2>&1 &
  pulse_pid=$!
  pids+=($pulse_pid)
  for _ in $(seq 50); do [ -S "$work/pulse/native" ] && break; sleep 0.1; done
  [ -S "$work/pulse/native" ] || { echo "pulseaudio did not start: $(cat "$work/pulse.log")" >&2; exit 1; }
  export PULSE_SERVER=unix:$work/pulse/native
  seat_beside_bare music
  awk -v c="$(rss_kb "$pid")" -v b="$(rss_kb "$bare_pid")" \
    'BEGIN { printf "resident memory seated before the deal, music playing: bare %.1f MB + %.1f MB\n", b / 1024, (c - b) / 1024 }'
  echo "CPU at an idle table with the music playing, ${IDLE} s: $(idle_pair "$pid" "$bare_pid")"
  kill "$pid" "$bare_pid" "$pulse_pid" 2>/dev/null || true
  unset PULSE_SERVER
fi

if [ -z "$ONLY" ] || [ "$ONLY" = hands ]; then
  start_bare
  mkdir -p "$work/tables/home-hands"
  # The robot flag makes the client ready itself and play every turn.
  start_server
  TARVO_HOME=$work/tables/home-hands "$client" "$(line_for "$port" 1)" >"$work/robot.log" 2>&1 &
  pid=$!
  pids+=($pid)
  bare_kb=$(rss_kb "$bare_pid")
  start=$(date +%s.%N)
  cpu0=$(cpu_ticks "$pid")
  first_hwm=""
  for hand in $(seq "$HANDS"); do
    until [ "$(grep -c " hand $hand:" "$work/server-$port.log" || true)" -ge 1 ]; do
      kill -0 "$pid" 2>/dev/null || { echo "the robot client ended" >&2; exit 1; }
      sleep 0.5
    done
    [ -n "$first_hwm" ] || first_hwm=$(hwm_kb "$pid")
    echo "  hand $hand: resident $(awk -v c="$(rss_kb "$pid")" 'BEGIN { printf "%.1f MB", c / 1024 }')"
  done
  wall=$(awk -v a="$(date +%s.%N)" -v b="$start" 'BEGIN { print a - b }')
  cpu1=$(cpu_ticks "$pid")
  awk -v b="$bare_kb" -v h="$first_hwm" -v all="$(hwm_kb "$pid")" -v r="$(rss_kb "$pid")" -v n="$HANDS" \
    'BEGIN { printf "resident memory: highest in the first hand bare + %.1f MB, highest over %d hands + %.1f MB, after %d hands + %.1f MB (bare %.1f MB)\n",
             (h - b) / 1024, n, (all - b) / 1024, n, (r - b) / 1024, b / 1024 }'
  awk -v c=$((cpu1 - cpu0)) -v t="$tick" -v w="$wall" -v n="$HANDS" \
    'BEGIN { printf "robot client at real speed, %d hands in %.0f s: %.2f %% of a core\n", n, w, 100 * c / t / w }'
fi
echo "load at the end: $(load)"
