#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, the fuzz preset: clang 14 with libFuzzer and the address and
# undefined-behaviour sanitizers) and runs each on its corpus.
#   tools/fuzz.sh [SECONDS [TARGET...]]
#     SECONDS  how long each target runs (default 1800; CI runs 60); one process per target,
#              so each gets about that much CPU time
#     TARGET   level_file sound_library scenario_script json_engine_client json_external_client
#              prefs_json (default: all)
#   FUZZ_JOBS  how many targets run at once (default: all of them, at most the cores)
#
# Each target starts from its seeds in fuzz/corpus/<target> and keeps what it finds in
# build/fuzz/corpus/<target> (the seeds in the repository stay as tools/make_fuzz_corpus.py
# writes them). A crash, a hang (an input taking over 10 s), a leak or a sanitizer report stops
# that target and leaves the input in build/fuzz/findings/<target>/, where it stays until it is
# removed (a finding is a test to write); the run's log is build/fuzz/logs/<target>.log. Prints
# one line a target; exits 1 when any target has a finding or did not finish.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-1800}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_file sound_library scenario_script json_engine_client json_external_client prefs_json)
case "$seconds" in '' | *[!0-9]*) echo "usage: tools/fuzz.sh [SECONDS [TARGET...]]" >&2; exit 2 ;; esac
jobs="${FUZZ_JOBS:-$(( ${#targets[@]} < $(nproc) ? ${#targets[@]} : $(nproc) ))}"

tools/setup-debian.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

out=build/fuzz
run_target() {
  local target="$1"
  mkdir -p "$out/corpus/$target" "$out/findings/$target" "$out/logs"
  # -close_fd_mask=2: the game's own error lines about bad inputs stay out of the log;
  # libFuzzer and the sanitizers report on a copy of standard error.
  "$out/fuzz/fuzz_$target" "$out/corpus/$target" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$target/" >"$out/logs/$target.log" 2>&1 || true
}

running=0
for target in "${targets[@]}"; do
  [ -x "$out/fuzz/fuzz_$target" ] || { echo "no fuzz target '$target'" >&2; exit 2; }
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

found=0
printf '%-22s %8s %12s %8s %s\n' target seconds execs corpus findings
for target in "${targets[@]}"; do
  log="$out/logs/$target.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  corpus=$(find "$out/corpus/$target" -type f | wc -l)
  findings=$(find "$out/findings/$target" -type f | wc -l)
  if [ "$findings" -gt 0 ]; then
    result="$findings in $out/findings/$target (log: $log)"
  elif grep -q "^Done [0-9]* runs" "$log"; then
    result=none
  else
    result="did not finish (log: $log)"
  fi
  [ "$result" = none ] || found=1
  printf '%-22s %8s %12s %8s %s\n' "$target" "${took:--}" "${execs:--}" "$corpus" "$result"
done
exit "$found"
