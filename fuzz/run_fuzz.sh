#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build-fuzz/, AddressSanitizer
# and UndefinedBehaviorSanitizer over the whole build) and runs each one:
#   ./run fuzz            frame paths 10,000,000 inputs each, the others 1,000,000
#   ./run fuzz N          every target N inputs
#   ./run fuzz N T...     only the targets named (recv_ring dispatcher ...)
# Per target it prints the inputs run, the speed, the findings (crash files in
# fuzz/findings/<target>/) and the coverage reached: libFuzzer's cov/ft
# figures and the share of edges covered in the target's own source folders.
# New inputs collect in build-fuzz/corpus/<target>/; the committed seeds in
# fuzz/corpus/<target>/ are only read. FUZZ_JOBS (default 2) sets how many
# processes share a target's inputs; FUZZ_MAX_SECONDS, when set, stops each
# target after that long even if its inputs are not all run. A target whose
# jobs ran fewer inputs than asked for any other reason fails.
set -euo pipefail
ROOT=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
BUILD=${TARVO_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
JOBS=${FUZZ_JOBS:-2}
limit=()
[ -n "${FUZZ_MAX_SECONDS:-}" ] && limit=(-max_total_time="$FUZZ_MAX_SECONDS")

# Frame paths get ten times the inputs of the others.
FRAME_TARGETS=(recv_ring dispatcher server_frames server_socket)
ALL_TARGETS=(recv_ring dispatcher server_frames server_socket socks5 command_line ini_files
  lobby_link players_file replay_log advert wave_file)
# Source folders whose edges count toward each target's coverage figure.
declare -A OWN=(
  [recv_ring]="protocol/frame_link protocol/tick_loop protocol/byte_ring"
  [dispatcher]="protocol/dispatcher protocol/messages flow/ chat/ rules/"
  [server_frames]="server/table protocol/messages rules/"
  [server_socket]="server/frame_intake server/table server/peers"
  [socks5]="protocol/socks5 protocol/frame_link protocol/connection"
  [command_line]="protocol/lobby_params protocol/login_frame common/gbk"
  [ini_files]="common/ini_file flow/record_file chat/quick_reply_file media/sound_preferences common/gbk"
  [lobby_link]="protocol/lobby_link lobby/table_messages"
  [players_file]="server/players_file"
  [replay_log]="replay/ protocol/frame_log"
  [advert]="view/advert"
  [wave_file]="media/wave_file"
)

count=${1:-}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${ALL_TARGETS[@]}")

for cxx in clang++-14 clang++; do command -v "$cxx" >/dev/null && break; done
cc=${cxx/++/}
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR=$ROOT
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_FUZZ=ON \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" "${launcher[@]}" \
  "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD" -j2 --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Edges covered over edges present in the target's own files, from
# libFuzzer's function list after one pass over the corpus.
edge_share() {
  local exe=$1 corpus=$2 folders=$3
  "$exe" -runs=0 -print_coverage=1 "$corpus" 2>&1 | awk -v folders="$folders" '
    BEGIN { n = split(folders, own, " ") }
    /^(COVERED|UNCOVERED)_FUNC:/ {
      mine = 0
      for (i = 1; i <= n; ++i) if (index($0, "/" own[i]) > 0) mine = 1
      if (!mine) next
      if (match($0, /edges: [0-9]+\/[0-9]+/)) {
        split(substr($0, RSTART + 7, RLENGTH - 7), e, "/")
        covered += e[1]; total += e[2]
      }
    }
    END { if (total) printf "%d/%d edges (%.1f%%)", covered, total, 100 * covered / total
          else printf "n/a" }'
}

summary=()
cut_short=()
total_findings=0
for t in "${targets[@]}"; do
  runs=${count:-$([[ " ${FRAME_TARGETS[*]} " == *" $t "* ]] && echo 10000000 || echo 1000000)}
  exe=$BUILD/fuzz/fuzz_$t
  work=$BUILD/corpus/$t
  findings=$ROOT/fuzz/findings/$t
  logs=$BUILD/fuzz-logs/$t
  mkdir -p "$work" "$findings" "$logs"
  rm -f "$logs"/*.log
  echo "== $t: $runs inputs over $JOBS job(s)"
  start=$(date +%s)
  # Each job runs its share of the inputs; a finding stops only its own job.
  per=$(( (runs + JOBS - 1) / JOBS ))
  pids=()
  for ((j = 0; j < JOBS; ++j)); do
    (cd "$logs" && "$exe" -runs="$per" "${limit[@]}" -artifact_prefix="$findings/" -print_final_stats=1 \
       -max_len=8192 -timeout=20 "$work" "$ROOT/fuzz/corpus/$t" >"$logs/job$j.log" 2>&1) &
    pids+=($!)
  done
  statuses=()
  for p in "${pids[@]}"; do
    status=0
    wait "$p" || status=$?
    statuses+=("$status")
  done
  secs=$(( $(date +%s) - start ))
  # libFuzzer ends a whole run with "Done N runs in S second(s)". A job that
  # failed, or ran fewer than its share before FUZZ_MAX_SECONDS, cut the
  # target short: its figures would claim inputs that never ran.
  done_runs=0 speed=0 short=""
  for ((j = 0; j < JOBS; ++j)); do
    l=$logs/job$j.log
    read -r r s < <(awk '/^Done [0-9]+ runs in [0-9]+ second/ {r = $2; s = $5} END {print r + 0, s + 0}' "$l")
    done_runs=$(( done_runs + r ))
    speed=$(( speed + $(awk '/^stat::average_exec_per_sec:/ {n = $2} END {print n + 0}' "$l") ))
    timed_out=0
    [ -n "${FUZZ_MAX_SECONDS:-}" ] && [ "$s" -ge "$FUZZ_MAX_SECONDS" ] && timed_out=1
    if [ "${statuses[$j]}" -ne 0 ]; then
      short+=" job $j exit status ${statuses[$j]} after $r runs;"
    elif [ "$r" -lt "$per" ] && [ "$timed_out" = 0 ]; then
      short+=" job $j ran $r of $per;"
    fi
  done
  last=$({ grep -h -o 'cov: [0-9]* ft: [0-9]*' "$logs"/job*.log || true; } | sort -t' ' -k2,2n | tail -1)
  crashes=$(find "$findings" -type f | wc -l)
  total_findings=$(( total_findings + crashes ))
  share=$(edge_share "$exe" "$work" "${OWN[$t]}")
  line="$t: $done_runs of $runs inputs in ${secs}s ($speed exec/s), $crashes finding(s), ${last:-cov n/a}, own code $share"
  if [ -n "$short" ]; then
    line+="; cut short:$short logs in $logs/"
    cut_short+=("$t")
  fi
  echo "$line"
  summary+=("$line")
done

echo
echo "== Summary"
printf '%s\n' "${summary[@]}"
status=0
if [ "$total_findings" -gt 0 ]; then
  echo "FAIL: $total_findings finding(s) in fuzz/findings/<target>/; replay one with build-fuzz/fuzz/fuzz_<target> FILE."
  status=1
fi
if [ ${#cut_short[@]} -gt 0 ]; then
  echo "FAIL: ${cut_short[*]} ran fewer inputs than asked."
  status=1
fi
[ "$status" -eq 0 ] && echo "PASS: every input run, no findings."
exit "$status"
