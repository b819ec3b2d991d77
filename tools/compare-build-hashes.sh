#!/usr/bin/env bash
# The same short runs of the shipped zoo under each build given (zoo executables) must end in
# the same state: prints every build's state hash and fails when two differ, which shows a
# result that hangs on the build (floating point, an order, the wall clock).
#   tools/compare-build-hashes.sh build/debug/app/zoo build/asan/app/zoo
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 2 ]]; then
  echo "usage: $0 ZOO ZOO..." >&2
  exit 2
fi
runs=(
  "--headless --scenario tests/app/cli/scenarios/visitor-loop.scenario"
  "--headless --scenario tests/app/cli/scenarios/staff.scenario"
  "--headless --frames 3000 --seed 7"
  "--headless --autoplay --minutes 2 --seed 5"
)
status=0
for run in "${runs[@]}"; do
  first=""
  for zoo in "$@"; do
    # shellcheck disable=SC2086 # the run's flags are words
    hash=$("$zoo" $run --hash --log-level error | tail -n 1)
    if [[ "$hash" != state-hash\ * ]]; then
      echo "$zoo $run: no state hash at the end (last line: $hash)" >&2
      exit 1
    fi
    echo "$zoo $run: $hash"
    if [[ -z "$first" ]]; then
      first="$hash"
    elif [[ "$hash" != "$first" ]]; then
      echo "the builds differ: $run" >&2
      status=1
    fi
  done
done
exit $status
