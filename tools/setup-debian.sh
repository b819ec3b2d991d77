#!/usr/bin/env bash
# Installs the Debian packages a build needs. Quick when they are already there.
#   tools/setup-debian.sh game   what building and playing the game needs
#   tools/setup-debian.sh test   that and what the tests and benchmarks add (the default)
#   tools/setup-debian.sh fuzz   the game's packages and clang 14 with libFuzzer (tools/fuzz.sh)
set -euo pipefail

game_packages=(
  build-essential cmake pkg-config
  libglfw3-dev libepoxy-dev libegl-dev libegl1-mesa-dev libgl1-mesa-dri libstb-dev
  fonts-dejavu-core libfontconfig-dev libopenal-dev libasound2-dev librecast-dev
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libglm-dev
)
# GoogleTest for the tests, Google Benchmark and tweeny (a comparison) for the benchmarks, a
# virtual display for the windowed tests, Python for the stress level's generator and its test.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev xvfb xauth python3)
# The fuzz preset's compiler; libFuzzer and the sanitizers' runtimes come in libclang-rt.
fuzz_packages=(clang-14 libclang-rt-14-dev)

case "${1:-test}" in
  game) packages=("${game_packages[@]}") ;;
  test) packages=("${game_packages[@]}" "${test_packages[@]}") ;;
  fuzz) packages=("${game_packages[@]}" "${fuzz_packages[@]}") ;;
  *) echo "usage: tools/setup-debian.sh [game|test|fuzz]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
