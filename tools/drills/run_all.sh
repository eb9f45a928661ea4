#!/usr/bin/env bash
# Runs every fault drill against the built programs, each under a time limit,
# and prints a summary; exits nonzero when any drill fails.
#   tools/drills/run_all.sh BUILD_DIR [DRILL...]     (default: all)
set -uo pipefail
BUILD=$(readlink -f "${1:?build folder}")
shift
here=$(dirname "$(readlink -f "$0")")
LIMIT=${DRILL_LIMIT_SECONDS:-90}
drills=("$@")
[ ${#drills[@]} -gt 0 ] || drills=(server_restart server_gone proxy_refuses proxy_stalls
  lobby_killed second_client full_disk frame_flood)

passed=0
failed=()
start=$(date +%s)
for d in "${drills[@]}"; do
  out=$(timeout --kill-after=5 "$LIMIT" "$here/$d.sh" "$BUILD" 2>&1)
  status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    out="FAIL $d: did not finish within ${LIMIT}s"$'\n'"$out"
  fi
  echo "$out" | grep -m1 "^PASS $d:\|^FAIL $d:" || echo "FAIL $d: no result line (exit status $status)"
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed+=("$d")
    echo "$out" | grep -v "^FAIL $d:" | sed 's/^/    /'
  fi
done
echo "drills: ${passed} passed, ${#failed[@]} failed of ${#drills[@]} in $(( $(date +%s) - start )) s${failed:+ (failed: ${failed[*]})}"
[ ${#failed[@]} -eq 0 ]
