#!/usr/bin/env bash
# tools/memory_trend.awk, the soak's trend check, on made-up memory samples
# (hand, resident KB) around a client's 52 MB: steady growth fails even when
# it stays far under the soak's +10 % check; flat memory with noise or one
# allocator step passes; too few samples are shown, not judged.
#   tests/memory_trend_test.sh SOURCE_DIR
set -uo pipefail
TREND=$(readlink -f "${1:?source folder}")/tools/memory_trend.awk
LIMIT=2 MIN=100

# series FIRST LAST KB_A_HAND NOISE_KB STEP_KB: one sample a hand; the step
# comes halfway.
series() {
  awk -v a="$1" -v b="$2" -v rate="$3" -v noise="$4" -v step="$5" 'BEGIN {
    srand(7)
    for (h = a; h <= b; ++h)
      printf "%d %d\n", h, 52000 + rate * (h - a) + noise * (2 * rand() - 1) + (h > (a + b) / 2 ? step : 0)
  }'
}

failures=0 cases=0
# name | first | last | KB a hand | noise | step | expected exit
while IFS='|' read -r name a b rate noise step expect; do
  cases=$((cases + 1))
  out=$(series "$a" "$b" "$rate" "$noise" "$step" | awk -v limit=$LIMIT -v min=$MIN -f "$TREND")
  status=$?
  read -r slope n <<<"$out"
  # The slope must be the growth put in, within what the noise and step allow.
  near=$(awk -v s="$slope" -v r="$rate" 'BEGIN { print (s - r < 0.6 && r - s < 0.6) ? 1 : 0 }')
  if [ "$status" -ne "$expect" ] || [ "$near" != 1 ] || [ "$n" -ne $((b - a + 1)) ]; then
    echo "FAIL $name: exit $status (expected $expect), slope $slope KB a hand over $n samples"
    failures=$((failures + 1))
  else
    echo "ok   $name: slope $slope KB a hand over $n samples, exit $status"
  fi
done <<'CASES'
3 KB a hand over 490 hands (+2.8 %, under the 10 % check)|10|500|3|0|0|1
2.5 KB a hand with 60 KB of noise|10|500|2.5|60|0|1
flat with 60 KB of noise|10|500|0|60|0|0
flat with one 132 KB step halfway|10|500|0|0|132|0
1 KB a hand|10|500|1|20|0|0
memory given back, 1 KB a hand|10|500|-1|20|0|0
3 KB a hand over 50 hands: too few to judge|10|59|3|0|0|0
CASES
echo "$((cases - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
