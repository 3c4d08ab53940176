#!/usr/bin/env bash
# Installs, on Debian 12, the packages that the named needs take and that are missing:
#   build       compile Kestrin and its tests with Debian's hardening flags, and render its icons
#   run         show its Japanese captions and Qt's own texts in Japanese
#   test        run every test (the installed tree, the packages with lintian and rpm, the window
#               under Xvfb, the NTFS and FAT images)
#   screenshot  make the README's picture under a virtual display
#   windows     cross-build it for Windows (and Qt's base from source), test it under Wine
# Other arguments are taken as package names. Safe to run again; works as root or through sudo.
# KESTRIN_SKIP_INSTALL=1 skips it, for a machine set up by hand.
set -euo pipefail

[ "${KESTRIN_SKIP_INSTALL:-0}" = 1 ] && exit 0

packages=()
for need in "$@"; do
    case "$need" in
    build) packages+=(g++ cmake ninja-build qt6-base-dev libgl-dev libx11-dev libfontconfig-dev librsvg2-bin dpkg-dev) ;;
    run) packages+=(fonts-noto-cjk qt6-translations-l10n) ;;
    test) packages+=(xvfb xauth xdotool desktop-file-utils appstream dpkg-dev file lintian rpm
        ntfs-3g dosfstools e2fsprogs fusefat exfatprogs exfat-fuse dbus at-spi2-core orca) ;;
    screenshot) packages+=(xvfb xauth qt6ct) ;;
    windows) packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools wine64
        dpkg-dev locales qt6-base-dev-tools icoutils unzip fonts-dejavu-core jq ntfs-3g) ;;
    *) packages+=("$need") ;;
    esac
done

if ! command -v dpkg-query >/dev/null; then
    echo "Not a Debian system: install the equivalents of ${packages[*]} with its package manager, then run again with KESTRIN_SKIP_INSTALL=1." >&2
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing packages and no sudo: as root, run apt-get install ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
