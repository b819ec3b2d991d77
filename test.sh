#!/usr/bin/env bash
# Sets up, builds and runs every test. `./test.sh asan` runs them under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-debug}"
tools/setup-debian.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
