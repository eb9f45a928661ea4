#!/usr/bin/env bash
# fuzz/run_fuzz.sh against stand-in targets that behave as libFuzzer does at
# the end of a run: a copy of the script in a folder of its own, a cmake that
# builds nothing, and a target that runs all, some or none of its inputs.
# The script must pass only when every job ran its share (or stopped at
# FUZZ_MAX_SECONDS), and say which target fell short.
#   tests/fuzz_script_test.sh SOURCE_DIR
set -uo pipefail
SRC=$(readlink -f "${1:?source folder}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/root/fuzz" "$work/bin" "$work/root/build-fuzz/fuzz"
cp "$SRC/fuzz/run_fuzz.sh" "$work/root/fuzz/"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
# The stand-in: FAKE_SHARE percent of -runs, then libFuzzer's closing lines;
# FAKE_SECONDS as the time taken; FAKE_EXIT ends it with that status at once.
cat >"$work/root/build-fuzz/fuzz/fuzz_socks5" <<'END'
#!/bin/sh
runs=0
for a in "$@"; do case $a in -runs=*) runs=${a#-runs=} ;; esac; done
[ "$runs" = 0 ] && exit 0
[ -n "${FAKE_EXIT:-}" ] && { echo "==1==ERROR: out of memory" >&2; exit "$FAKE_EXIT"; }
done_runs=$((runs * ${FAKE_SHARE:-100} / 100))
echo "#$done_runs	DONE   cov: 12 ft: 34 corp: 5/60b exec/s: 1000 rss: 30Mb" >&2
echo "stat::number_of_executed_units: $done_runs" >&2
echo "stat::average_exec_per_sec:     1000" >&2
echo "Done $done_runs runs in ${FAKE_SECONDS:-1} second(s)" >&2
END
chmod +x "$work/bin/cmake" "$work/root/build-fuzz/fuzz/fuzz_socks5"

failures=0
# name | expected exit (0 pass, 1 fail) | environment for the stand-in
while IFS='|' read -r name expect env; do
  out=$(env PATH="$work/bin:$PATH" FUZZ_JOBS=2 $env bash "$work/root/fuzz/run_fuzz.sh" 1000 socks5 2>&1)
  status=$?
  verdict=$(echo "$out" | grep -E '^(PASS|FAIL)' | tr '\n' ' ')
  if [ "$status" -ne "$expect" ]; then
    echo "FAIL $name: exit $status, expected $expect: $verdict"
    echo "$out" | tail -6
    failures=$((failures + 1))
  elif [ "$expect" -ne 0 ] && ! echo "$out" | grep -q '^FAIL: socks5 ran fewer inputs'; then
    echo "FAIL $name: the target is not named: $verdict"
    failures=$((failures + 1))
  else
    echo "ok   $name: $(echo "$out" | grep -m1 '^socks5:')"
  fi
done <<'CASES'
every input run|0|FAKE_SHARE=100
a tenth of the inputs|1|FAKE_SHARE=10
one input short|1|FAKE_SHARE=99
a job that failed before its first input|1|FAKE_EXIT=1
stopped by FUZZ_MAX_SECONDS|0|FAKE_SHARE=10 FAKE_SECONDS=5 FUZZ_MAX_SECONDS=5
short before FUZZ_MAX_SECONDS|1|FAKE_SHARE=10 FAKE_SECONDS=2 FUZZ_MAX_SECONDS=5
CASES
echo "$((6 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
