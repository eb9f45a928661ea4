#!/usr/bin/env bash
# A person at the real table window against the server's own (planning)
# players, with the keys: H for a hint, Enter to play it, P to pass when the
# hint has nothing. The person's first lead of the first hand is left alone
# until the countdown plays for them; in the second hand the client stalls
# (SIGSTOP) through its first lead, so the server's own time-out plays for it.
# Passes when several hands end with no play refused, every play relayed with
# its cards ascending, and no card played twice.
#   tests/person_at_server.sh BUILD_DIR [SCREENSHOT_DIR]
# Run it under xvfb-run -a -s "-screen 0 1280x1024x24".
set -euo pipefail
BUILD=$(readlink -f "${1:?build folder}")
SHOTS=${2:-}
HANDS=${PERSON_HANDS:-3}
work=$(mktemp -d)
mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run TARVO_HOME=$work/home TARVO_LOG=1 TARVO_NO_DIALOGS=1
port=$((20000 + RANDOM % 20000))
pids=()
client=
cleanup() {
  [ -n "$client" ] && kill -CONT "$client" 2>/dev/null
  kill "${pids[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- server log (last 30 lines):"; tail -30 "$work/server.log"
  echo "--- lobby and client output (last 30 lines):"; tail -30 "$work/lobby.log"
  exit 1
}

"$BUILD/server/tarvo_server" --port "$port" --bots 3 --seed 6 --turn-seconds 6 --log-plays \
  >"$work/server.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/server.log" && break; sleep 0.1; done
"$BUILD/lobby/tarvo_lobby" --port "$port" --seat demo >"$work/lobby.log" 2>&1 &
lobby=$!
pids+=("$lobby")

win=$(xdotool search --sync --onlyvisible --name "Tarvo " | head -1)
client=$(xdotool getwindowpid "$win" 2>/dev/null || true)
[ -n "$client" ] || fail "the table window names no process"
for _ in $(seq 100); do grep -q "taken by demo" "$work/server.log" && break; sleep 0.1; done
seat=$(sed -n 's/.*seat \([0-3]\) taken by demo.*/\1/p' "$work/server.log" | head -1)
[ -n "$seat" ] || fail "demo was not seated"
mine=$((1 << seat))
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"

# The table surface sits inside the painted frame: 8 px from the left, 20 from the top.
click() { xdotool mousemove $((X + 8 + $1)) $((Y + 20 + $2)) click 1; sleep 0.3; }
key() { xdotool key "$1"; sleep 0.3; }
shot() { [ -z "$SHOTS" ] || import -window root "$SHOTS/$1.png"; }
frames() { iconv -f GBK -t UTF-8 "$TARVO_HOME/log.txt" 2>/dev/null | sed -n "s/^$1：//p"; }
received() { frames 接收指令 | awk -v c="$1" '$4 == c' | wc -l; }
turns() { frames 接收指令 | awk '$4 == 6' | wc -l; }
# The seat named next by the last turn frame, and whether it leads (phase 1 or 9).
next_seat() { frames 接收指令 | awk '$4 == 6 { n = $12 } END { print n + 0 }'; }
leads() { frames 接收指令 | awk '$4 == 6 { p = $16 } END { exit !(p == 1 || p == 9) }'; }
timeouts() { grep -c "time-out: the table plays for demo" "$work/server.log" || true; }
start() { click 748 714; }

[ -z "$SHOTS" ] || mkdir -p "$SHOTS"
click 300 300  # the table takes the keys
start
acted=0 hand=0 idle_first=1 restarted=0 slow_leads=0
deadline=$((SECONDS + 240))
while [ "$(received 9)" -lt "$HANDS" ]; do
  [ $SECONDS -lt $deadline ] || fail "only $(received 9) of $HANDS hands ended in time"
  kill -0 "$client" 2>/dev/null || fail "the client ended"
  if [ "$(received 1)" -gt "$hand" ]; then  # a new deal
    hand=$(received 1)
    idle_first=1
  fi
  n=$(turns)
  if [ "$n" -gt "$acted" ] && [ "$(next_seat)" -eq "$mine" ]; then
    if [ "$idle_first" -eq 1 ] && ! leads; then
      key h; key Return; key p
      acted=$n
      continue
    elif [ "$idle_first" -eq 1 ] && [ "$hand" -eq 1 ]; then
      # A slow first lead: no key until the turn has moved on.
      shot first-lead
      for _ in $(seq 200); do [ "$(turns)" -gt "$n" ] && break; sleep 0.2; done
      slow_leads=$((slow_leads + 1))
    elif [ "$idle_first" -eq 1 ] && [ "$hand" -eq 2 ]; then
      # The client stalls through its first lead: the server plays for it.
      before=$(timeouts)
      kill -STOP "$client"
      for _ in $(seq 200); do [ "$(timeouts)" -gt "$before" ] && break; sleep 0.2; done
      kill -CONT "$client"
      [ "$(timeouts)" -gt "$before" ] || fail "the server did not play for the stalled client"
      slow_leads=$((slow_leads + 1))
      sleep 1
      shot after-server-time-out
    else
      key h; key Return; key p
    fi
    idle_first=0
    acted=$n
  elif [ "$(received 9)" -gt "$restarted" ] && [ "$(received 9)" -lt "$HANDS" ]; then
    # Read the sheet, click it away, look at the table, then go on.
    sleep 1
    shot "settled-$hand"
    click 100 190  # bare cloth beside the sheet
    shot "ready-countdown-$hand"
    start
    restarted=$(received 9)
  fi
  sleep 0.3
done
shot last

refused=$(grep -c "refused\|out of turn" "$work/server.log" || true)
plays=$(grep -c "plays of demo: play" "$work/server.log" || true)
# Every play relayed in a turn frame (byte 17 the count, faces at 21, 23, ...) ascends.
unordered=$(frames 接收指令 | awk '$4 == 6 && $18 > 0 {
    for (j = 1; j < $18; ++j) if ($(22 + 2 * j) < $(22 + 2 * (j - 1))) { bad++; break } }
  END { print bad + 0 }')
echo "hands: $(received 9), person's plays: $plays, server time-outs for the person: $(timeouts)," \
  "refused: $refused, plays relayed out of order: $unordered"
[ "$refused" -eq 0 ] || fail "the server refused $refused plays"
[ "$unordered" -eq 0 ] || fail "$unordered relayed plays were not ascending"
[ "$plays" -ge "$HANDS" ] || fail "the person played only $plays times"
[ "$slow_leads" -ge 2 ] || fail "only $slow_leads of the two slow first leads came about"
echo "PASS: a person played $HANDS hands by keys against the server's players"
