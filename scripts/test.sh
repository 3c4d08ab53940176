#!/usr/bin/env bash
# Installs what is missing, builds Kestrin and runs every test (extra arguments go to CMake).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KESTRIN_BUILD_DIR:-build}
# The tests also validate the desktop entry and the AppStream metainfo, and drive the unpacked
# package's window.
scripts/install-deps.sh desktop-file-utils appstream xdotool
scripts/build.sh "$build_dir" "$@"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
