#!/usr/bin/env bash
# Installs the Debian packages the game builds on, only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build ccache pkg-config g++
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  nlohmann-json3-dev libpugixml-dev libgeos-dev libboost-dev liblua5.4-dev
  libssl-dev libzip-dev libsqlite3-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev fonts-dejavu-core fonts-noto-core fonts-droid-fallback fonts-nanum
  libstb-dev libcurl4-openssl-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libgl1-mesa-dri libenet-dev libnotify-bin
  xvfb xauth python3
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run_as_root=()
elif command -v sudo >/dev/null 2>&1; then
  run_as_root=(sudo)
else
  echo "install-deps: these packages are missing and neither root nor sudo is available:" >&2
  echo "  ${missing[*]}" >&2
  echo "install-deps: install them with your package manager, then run this again." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -q
"${run_as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
