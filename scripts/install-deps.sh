#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, skipping what is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  libsdl2-dev libegl-dev libgles-dev libgl-dev libegl-mesa0 libgl1-mesa-dri libglm-dev
  libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-wqy-microhei
  libbullet-dev libopenal-dev libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev
  libstb-dev googletest libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libidn2-dev
  libvorbis-dev
  openssl xvfb xauth python3
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
