#!/usr/bin/env bash
# Soak: the reference server and four robot clients (started by the headless
# lobby) play HANDS hands unattended, sped up with TARVO_TIME_SCALE.
#   tools/soak.sh BUILD_DIR [HANDS]          (default 500 hands)
# Fails on a stuck table (no play logged for SOAK_STUCK_SECONDS), a turn the
# server had to play for a robot, a refused play, a process that ended, a
# client whose memory or open files grew from hand 10 to the end beyond the
# tolerance, a client whose memory grows steadily (the least-squares slope of
# its resident memory sampled at every hand from hand 10, judged from
# SOAK_SLOPE_MIN_HANDS samples on), or a record file that does not hold one
# entry per hand.
# Settings (environment):
#   SOAK_TIME_SCALE      client timer scale (0.05: twenty times faster)
#   SOAK_STUCK_SECONDS   watchdog (default 40: longer than the server's own
#                        turn limit of 20 + 3 s, so only a stuck table trips it)
#   SOAK_RSS_PERCENT     resident memory growth allowed from hand 10 (10)
#   SOAK_FD_GROWTH       open file descriptors allowed to be added (0)
#   SOAK_RSS_SLOPE_KB    resident memory growth allowed a hand, as a trend (2)
#   SOAK_SLOPE_MIN_HANDS samples the trend needs to be judged (100)
#   SOAK_KEEP=1          keep the work folder (logs, record files)
set -uo pipefail
BUILD=$(readlink -f "${1:?build folder}")
HANDS=${2:-500}
SCALE=${SOAK_TIME_SCALE:-0.05}
STUCK=${SOAK_STUCK_SECONDS:-40}
RSS_PCT=${SOAK_RSS_PERCENT:-10}
FD_GROWTH=${SOAK_FD_GROWTH:-0}
SLOPE_KB=${SOAK_RSS_SLOPE_KB:-2}
SLOPE_MIN=${SOAK_SLOPE_MIN_HANDS:-100}
TREND=$(dirname "$(readlink -f "$0")")/memory_trend.awk
BASE_HAND=10
[ "$HANDS" -gt "$BASE_HAND" ] || BASE_HAND=1
ROBOTS=(demo alicia bruno chen)

work=$(mktemp -d)
mkdir -m 700 "$work/run" "$work/tmp"
# The lobby makes the robots' program folders under the temporary folder.
export XDG_RUNTIME_DIR=$work/run TMPDIR=$work/tmp QT_QPA_PLATFORM=offscreen TARVO_NO_DIALOGS=1
pids=()
cleanup() {
  kill "${pids[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  if [ "${SOAK_KEEP:-0}" = 1 ]; then echo "soak: logs kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# Coins enough for any run of bad hands: a seat short of coins would leave.
{
  echo "["
  sep=""
  for r in "${ROBOTS[@]}"; do
    printf '%s{"account": "%s", "ticket": "%s-ticket", "nickname": "%s", "coins": 100000000}' \
      "$sep" "$r" "$r" "$r"
    sep=$',\n'
  done
  echo; echo "]"
} >"$work/players.json"

port=$((20000 + RANDOM % 20000))
"$BUILD/server/tarvo_server" --port "$port" --bots 0 --seed 9 --log-plays \
  --players "$work/players.json" >"$work/server.log" 2>&1 &
server=$!
pids+=("$server")
for _ in $(seq 50); do grep -q listening "$work/server.log" && break; sleep 0.1; done
grep -q listening "$work/server.log" || { echo "FAIL soak: the server did not start"; cat "$work/server.log"; exit 1; }

TARVO_TIME_SCALE=$SCALE "$BUILD/lobby/tarvo_lobby" --headless --port "$port" \
  --players "$work/players.json" --client "$BUILD/client/tarvo" \
  --robots "$(IFS=,; echo "${ROBOTS[*]}")" >"$work/lobby.log" 2>&1 &
lobby=$!
pids+=("$lobby")

declare -A pid home
for r in "${ROBOTS[@]}"; do
  for _ in $(seq 100); do
    pid[$r]=$(sed -n "s/.*robot client $r started (pid \([0-9]*\)).*/\1/p" "$work/lobby.log" | head -1)
    [ -n "${pid[$r]}" ] && break
    sleep 0.1
  done
  [ -n "${pid[$r]}" ] || { echo "FAIL soak: robot client $r did not start"; cat "$work/lobby.log"; exit 1; }
  home[$r]=$(tr '\0' '\n' <"/proc/${pid[$r]}/environ" | sed -n 's/^TARVO_HOME=//p')
done

tick=$(getconf CLK_TCK)
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
fds() { ls "/proc/$1/fd" 2>/dev/null | wc -l; }
cpu() { awk -v t="$tick" '{ printf "%.1f", ($14 + $15) / t }' "/proc/$1/stat" 2>/dev/null || echo 0; }
hands() { grep -c " hand [0-9]*:" "$work/server.log"; }
plays() { grep -c "plays of \|time-out:" "$work/server.log"; }
alive() { kill -0 "$1" 2>/dev/null; }

declare -A rss0 fd0 rss1 fd1 rssmax fdmax
sample() {
  local r v f
  for r in "${ROBOTS[@]}"; do
    v=$(rss "${pid[$r]}"); f=$(fds "${pid[$r]}")
    [ "$v" -gt "${rssmax[$r]:-0}" ] && rssmax[$r]=$v
    [ "$f" -gt "${fdmax[$r]:-0}" ] && fdmax[$r]=$f
    rss1[$r]=$v; fd1[$r]=$f
  done
}
report() {
  local r
  for r in "${ROBOTS[@]}"; do
    printf '  %-7s pid %-7s RSS %6d KB  fd %3d  CPU %6s s\n' "$r" "${pid[$r]}" "${rss1[$r]}" \
      "${fd1[$r]}" "$(cpu "${pid[$r]}")"
  done
}

echo "soak: $HANDS hands, 4 robot clients, TARVO_TIME_SCALE=$SCALE, port $port, watchdog ${STUCK}s"
start=$(date +%s)
seen=0
last_plays=0
last_change=$start
failure=""
while [ "$seen" -lt "$HANDS" ]; do
  sleep 0.5
  now=$(date +%s)
  for p in "$server" "$lobby" "${pid[@]}"; do
    alive "$p" || { failure="process $p ended during the soak"; break 2; }
  done
  n=$(plays)
  if [ "$n" -ne "$last_plays" ]; then last_plays=$n; last_change=$now; fi
  if [ $((now - last_change)) -ge "$STUCK" ]; then
    failure="stuck: no play logged for ${STUCK}s after hand $seen"
    break
  fi
  h=$(hands)
  [ "$h" -gt "$seen" ] || continue
  seen=$h
  sample
  if [ "$seen" -ge "$BASE_HAND" ]; then
    for r in "${ROBOTS[@]}"; do echo "$seen ${rss1[$r]}" >>"$work/rss-$r"; done
  fi
  if [ "$seen" -ge "$BASE_HAND" ] && [ -z "${rss0[${ROBOTS[0]}]:-}" ]; then
    for r in "${ROBOTS[@]}"; do rss0[$r]=${rss1[$r]}; fd0[$r]=${fd1[$r]}; done
    echo "hand $seen after $((now - start)) s:"
    report
  elif [ $((seen % 50)) -eq 0 ]; then
    echo "hand $seen after $((now - start)) s"
  fi
done
elapsed=$(( $(date +%s) - start ))
[ -z "$failure" ] && sample

# One record entry per settled hand: sections juNum:1..n, each once, each
# with its line counts, n between the hands settled before and after looking.
records_ok=1
declare -A entries
check_records() {
  local r h0 h1 f n
  records_ok=1
  h0=$(hands)
  for r in "${ROBOTS[@]}"; do
    f=${home[$r]}/info.lz
    n=$(grep -ac '^\[juNum:[0-9]*\]' "$f" 2>/dev/null || true)
    entries[$r]=${n:-0}
    local expect
    expect=$(seq 1 "${n:-0}" | sed 's/^/[juNum:/; s/$/]/')
    [ "$(grep -ao '^\[juNum:[0-9]*\]' "$f" 2>/dev/null | sort -t: -k2 -n)" = "$expect" ] || records_ok=0
    [ "$(grep -ac '^count( 0 )=' "$f" 2>/dev/null || true)" = "$n" ] || records_ok=0
  done
  h1=$(hands)
  for r in "${ROBOTS[@]}"; do
    [ "${entries[$r]}" -ge "$h0" ] && [ "${entries[$r]}" -le "$h1" ] || records_ok=0
  done
}
if [ -z "$failure" ]; then
  for _ in $(seq 20); do check_records; [ "$records_ok" = 1 ] && break; sleep 0.5; done
fi

echo "end, hand $seen after $elapsed s ($(awk -v s="$elapsed" -v h="$seen" 'BEGIN { printf "%.1f", h ? s / h : 0 }') s a hand):"
report
cpu_line=""
for r in "${ROBOTS[@]}"; do cpu_line+=" $r $(cpu "${pid[$r]}")s"; done

timeouts=$(grep -c "time-out:" "$work/server.log")
# Ending the lobby ends its clients cleanly; their connections then close and
# the server logs each one's refusals.
kill -TERM "$lobby" 2>/dev/null
for _ in $(seq 100); do alive "$lobby" || break; sleep 0.1; done
sleep 0.5
kill -TERM "$server" 2>/dev/null
for _ in $(seq 50); do alive "$server" || break; sleep 0.1; done

refused=$(grep -o "refused: .*" "$work/server.log" | grep -o ' x[0-9]\+' | tr -d ' x' |
  awk '{ s += $1 } END { print s + 0 }')
crashes=$(grep -c "crashed\|ended (exit status" "$work/lobby.log")

growth=""
slopes=""
if [ -n "${rss0[${ROBOTS[0]}]:-}" ]; then
  for r in "${ROBOTS[@]}"; do
    limit=$(( rss0[$r] + rss0[$r] * RSS_PCT / 100 ))
    [ "${rss1[$r]}" -le "$limit" ] || growth+=" $r RSS ${rss0[$r]}->${rss1[$r]} KB (limit $limit);"
    [ "${fd1[$r]}" -le $(( fd0[$r] + FD_GROWTH )) ] || growth+=" $r fd ${fd0[$r]}->${fd1[$r]};"
    trend=$(awk -v limit="$SLOPE_KB" -v min="$SLOPE_MIN" -f "$TREND" "$work/rss-$r")
    steady=$?
    read -r slope samples <<<"$trend"
    slopes+=" $r $slope"
    [ "$steady" -eq 0 ] || growth+=" $r RSS +$slope KB a hand over $samples hands (limit $SLOPE_KB);"
  done
fi

figures="hands $seen in ${elapsed}s; refused $refused; server-played turns $timeouts;"
figures+=" ended/crashed $crashes; records"
for r in "${ROBOTS[@]}"; do figures+=" $r=${entries[$r]:-?}"; done
figures+="; RSS KB (hand $BASE_HAND->end)"
for r in "${ROBOTS[@]}"; do figures+=" $r ${rss0[$r]:-?}->${rss1[$r]:-?}"; done
figures+="; RSS slope KB/hand${slopes:- n/a} over ${samples:-0} hands"
[ "${samples:-0}" -ge "$SLOPE_MIN" ] || figures+=" (judged from $SLOPE_MIN)"
figures+="; fd"
for r in "${ROBOTS[@]}"; do figures+=" $r ${fd0[$r]:-?}->${fd1[$r]:-?}"; done
figures+="; CPU$cpu_line"

[ -n "$failure" ] || [ "$refused" -eq 0 ] || failure="$refused refused plays"
[ -n "$failure" ] || [ "$timeouts" -eq 0 ] || failure="the server played $timeouts turns for a robot"
[ -n "$failure" ] || [ "$crashes" -eq 0 ] || failure="a client ended during the soak"
[ -n "$failure" ] || [ -z "$growth" ] ||
  failure="grew beyond RSS +$RSS_PCT % / +$SLOPE_KB KB a hand / fd +$FD_GROWTH:$growth"
[ -n "$failure" ] || [ "$records_ok" = 1 ] || failure="the record files do not hold one entry per hand"
if [ -n "$failure" ]; then
  echo "FAIL soak: $failure; $figures"
  tail -15 "$work/server.log"
  tail -15 "$work/lobby.log"
  exit 1
fi
echo "PASS soak: $figures"
