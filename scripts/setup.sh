#!/usr/bin/env bash
# Shared set-up of ./play and ./test: install missing Debian packages, configure, build.
# Usage: [BUILD_TARGETS="a b"] scripts/setup.sh BUILD_DIR [extra cmake arguments...]
# BUILD_TARGETS limits the build to those targets (default: everything).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$1"; shift

install_missing_packages() {
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < "$repo/scripts/packages.txt"
  [[ ${#missing[@]} -eq 0 ]] && return
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing_packages
cmake -S "$repo" -B "$build_dir" -G Ninja "$@"
targets=()
for target in ${BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
