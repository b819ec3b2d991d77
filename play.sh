#!/usr/bin/env bash
# Sets up, builds the game (release, without tests or benchmarks) and starts it. Extra arguments
# go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-debian.sh game
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)" --target zoo
exec build/play/app/zoo "$@"
