#!/usr/bin/env bash
# Installs the missing Debian packages of packages.txt, then configures and builds the release preset.
# Sourced by ./run and ./test; QEV_PRESET picks another preset.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

missing=()
while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < packages.txt
if ((${#missing[@]})); then
    echo "Installing Debian packages: ${missing[*]}"
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

preset="${QEV_PRESET:-release}"
jobs="${QEV_JOBS:-$(nproc)}"
# Where the preset builds: build/ for release, build-<preset>/ for the others.
build_dir="$root/build"
[[ "$preset" != release ]] && build_dir="$root/build-$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
