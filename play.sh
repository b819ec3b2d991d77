#!/usr/bin/env bash
# Sets up, builds the release game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target zoo
exec build/release/app/zoo "$@"
