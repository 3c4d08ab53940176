#!/usr/bin/env bash
# Installs what is missing, builds Kestrin and starts it. KESTRIN_BUILD_DIR chooses the build
# folder, as for the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KESTRIN_BUILD_DIR:-build}
scripts/install-deps.sh build run
scripts/build.sh "$build_dir"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Kestrin needs a graphical desktop: no display was found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "The program is built at $build_dir/app/kestrin; start it from a desktop session." >&2
    exit 1
fi
exec "$build_dir/app/kestrin"
