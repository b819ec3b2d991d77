#!/usr/bin/env bash
# Installs the Debian packages the build needs. Quick when they are already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libglfw3-dev libepoxy-dev libstb-dev fonts-dejavu-core libopenal-dev librecast-dev
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libglm-dev libtweeny-dev libegl-dev libegl1-mesa-dev
  libgl1-mesa-dri xvfb xauth
)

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
