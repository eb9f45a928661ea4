#!/usr/bin/env bash
# A person at the real table window: start, raise cards by clicking, ask for
# hints, play and pass with the mouse, driven by xdotool on a virtual X
# display. Passes when the game server saw the person's plays and pass.
#   tests/person_path.sh BUILD_DIR [SCREENSHOT_DIR]
# Run it under xvfb-run -a -s "-screen 0 1280x1024x24".
set -euo pipefail
BUILD=$(readlink -f "${1:?build folder}")
SHOTS=${2:-}
work=$(mktemp -d)
mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR=$work/run TARVO_HOME=$work/home TARVO_LOG=1 TARVO_NO_DIALOGS=1
port=$((20000 + RANDOM % 20000))
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

"$BUILD/server/tarvo_server" --port "$port" --bots 3 --seed 11 --turn-seconds 60 --log-plays \
  >"$work/server.log" 2>&1 &
pids+=($!)
sleep 0.5
"$BUILD/lobby/tarvo_lobby" --port "$port" --seat demo >"$work/lobby.log" 2>&1 &
pids+=($!)

win=$(xdotool search --sync --onlyvisible --name "Tarvo " | head -1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
# The table surface sits inside the painted frame: 8 px from the left, 20 from the top.
click() {
  xdotool mousemove $((X + 8 + $1)) $((Y + 20 + $2)) click 1
  sleep 0.3
}
shot() { [ -z "$SHOTS" ] || import -window root "$SHOTS/$1.png"; }
received() { iconv -f GBK -t UTF-8 "$TARVO_HOME/log.txt" 2>/dev/null | grep -c "^接收指令：0 0 0 $1 " || true; }
sent_plays() { iconv -f GBK -t UTF-8 "$TARVO_HOME/log.txt" 2>/dev/null |
  awk -v k="$1" '$1 ~ /^发送指令：/ && $4 == 7 && $16 == k' | wc -l; }

[ -z "$SHOTS" ] || mkdir -p "$SHOTS"
shot seated
click 748 714  # start
for _ in $(seq 60); do [ "$(received 1)" -ge 1 ] && break; sleep 0.5; done
[ "$(received 1)" -ge 1 ] || { echo "FAIL: no deal"; exit 1; }
sleep 4  # the deal slides in
shot dealt
# Raise three cards, look, lower them again.
for x in 345 395 445; do click "$x" 600; done
shot raised
for x in 345 395 445; do click "$x" 600; done

passed=0
for round in $(seq 40); do
  shot "round-$round"
  if [ "$passed" -eq 0 ] && [ "$round" -ge 2 ]; then click 434 490; fi  # pass, when following
  [ "$(sent_plays 1)" -ge 1 ] && passed=1
  click 470 490; click 550 490  # hint and play on a free lead
  click 512 490; click 590 490  # hint and play when following
  sleep 1.5
  if [ "$(sent_plays 2)" -ge 3 ] && [ "$passed" -eq 1 ]; then break; fi
done
shot last

plays=$(grep -c "plays of demo: play" "$work/server.log" || true)
passes=$(grep -c "plays of demo: pass" "$work/server.log" || true)
refused=$(grep -c "refused" "$work/server.log" || true)
echo "person's plays seen by the server: $plays, passes: $passes, refused: $refused"
if [ "$plays" -ge 3 ] && [ "$passes" -ge 1 ] && [ "$refused" -eq 0 ]; then
  echo "PASS: a person played a hand with the mouse"
else
  echo "FAIL: the server saw $plays plays and $passes passes ($refused refused)"
  tail -20 "$work/server.log"
  exit 1
fi
