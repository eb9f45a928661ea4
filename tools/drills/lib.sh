# Shared by the drills: a private work folder, the real programs started in
# the background with their output in files, waits with a time limit, and a
# clean-up that ends everything this drill started.
#   source "$(dirname "$0")/lib.sh" BUILD_DIR DRILL_NAME
# shellcheck shell=bash
set -uo pipefail
BUILD=$(readlink -f "${1:?build folder}")
DRILL=${2:?drill name}
SCALE=${DRILL_TIME_SCALE:-0.05}

work=$(mktemp -d)
mkdir -m 700 "$work/run" "$work/tmp" "$work/home"
# The lobby makes robot program folders under the temporary folder.
export XDG_RUNTIME_DIR=$work/run TMPDIR=$work/tmp HOME=$work/home
export QT_QPA_PLATFORM=offscreen TARVO_NO_DIALOGS=1 TARVO_TIME_SCALE=$SCALE
drill_pids=()
drill_cleanup() {
  local p
  for p in "${drill_pids[@]}"; do kill -TERM "$p" 2>/dev/null; done
  sleep 0.3
  for p in "${drill_pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  wait 2>/dev/null
  if [ "${DRILL_KEEP:-0}" = 1 ]; then echo "$DRILL: logs kept in $work" >&2; else rm -rf "$work"; fi
}
trap drill_cleanup EXIT

pass() { echo "PASS $DRILL: $*"; exit 0; }
fail() {
  echo "FAIL $DRILL: $*"
  local f
  for f in "$work"/*.log; do
    [ -s "$f" ] || continue
    echo "--- $(basename "$f") (last lines)"
    tail -12 "$f"
  done
  exit 1
}

# Debian's own interpreter: a version manager's shim may take seconds to start.
PY=python3
[ -x /usr/bin/python3 ] && PY=/usr/bin/python3

free_port() {
  "$PY" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# wait_for SECONDS COMMAND...: true as soon as the command succeeds.
wait_for() {
  local limit=$1 end
  shift
  end=$(( $(date +%s%N) + limit * 1000000000 ))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}
in_log() { grep -q -- "$2" "$work/$1.log" 2>/dev/null; }
count_in_log() { grep -c -- "$2" "$work/$1.log" 2>/dev/null || true; }
alive() { kill -0 "$1" 2>/dev/null; }
# SIGKILL, reaped quietly (no job notice from the shell).
kill_hard() { kill -KILL "$1" 2>/dev/null; wait "$1" 2>/dev/null; }
gone() { ! kill -0 "$1" 2>/dev/null; }

# start_server LOG PORT ARGS...: the reference server; its pid in $server.
start_server() {
  local log=$1 port=$2
  shift 2
  "$BUILD/server/tarvo_server" --port "$port" --log-plays "$@" >"$work/$log.log" 2>&1 &
  server=$!
  drill_pids+=("$server")
  wait_for 5 in_log "$log" listening || fail "the server did not start on port $port"
}

# start_lobby PORT ARGS...: the headless lobby; its pid in $lobby.
start_lobby() {
  local port=$1
  shift
  "$BUILD/lobby/tarvo_lobby" --headless --port "$port" --client "$BUILD/client/tarvo" "$@" \
    >"$work/lobby.log" 2>&1 &
  lobby=$!
  drill_pids+=("$lobby")
}

# find_client WHO: the pid the lobby reports for "table client" or
# "robot client NAME", in $client.
find_client() {
  wait_for 10 in_log lobby "$1 started (pid" || fail "$1 did not start"
  client=$(sed -n "s/.*$1 started (pid \([0-9]*\)).*/\1/p" "$work/lobby.log" | head -1)
  drill_pids+=("$client")
}

rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
