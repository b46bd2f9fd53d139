#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when they are all present.
# One list for every command (make play, make test, make bench), so a clean machine
# needs nothing but this repository.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libglm-dev nlohmann-json3-dev libsimdjson-dev libcli11-dev
  libbullet-dev librecast-dev
  libsdl2-dev libepoxy-dev libgl-dev libgl1-mesa-dri libstb-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core
  libcurl4-openssl-dev
  xvfb xauth
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "error: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
