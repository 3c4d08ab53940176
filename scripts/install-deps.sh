#!/usr/bin/env bash
# Installs what building, running and testing Kestrin needs on Debian 12, if it is missing.
# Extra package names given as arguments are installed too. Safe to run again; works as root or
# through sudo.
set -euo pipefail

# After the build's own needs: the icon renderer, and the Debian packaging tools for the package.
packages=(g++ cmake ninja-build qt6-base-dev libgl-dev libx11-dev fonts-noto-cjk xvfb xauth
    librsvg2-bin dpkg-dev file "$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
