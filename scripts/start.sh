#!/usr/bin/env bash
# Installs what is missing, builds Kestrin and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Kestrin needs a graphical desktop: no display was found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "The program is built at build/app/kestrin; start it from a desktop session." >&2
    exit 1
fi
exec build/app/kestrin
