#!/usr/bin/env bash
# deb_smoke.sh <package folder> <closewindow>: unpacks the Debian package into a temporary root
# and starts the unpacked program under a virtual X display with a home and a settings folder of
# its own; its window must appear, and a close request must end it with status 0.
set -euo pipefail
deb_dir=$1
closewindow=$2
stage=$(mktemp -d -t kestrin-smoke.XXXXXX)
trap 'rm -rf "$stage"' EXIT

dpkg-deb -x "$deb_dir"/kestrin_*.deb "$stage/root"
mkdir "$stage/home" "$stage/config"
mkdir -m 700 "$stage/runtime"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY HOME="$stage/home" XDG_CONFIG_HOME="$stage/config" \
    XDG_RUNTIME_DIR="$stage/runtime" \
    xvfb-run -a -s "-screen 0 800x600x24" bash -c '
        "$1" & program=$!
        if ! window=$(timeout 60 xdotool search --sync --name "^Kestrin\$" | head -n 1) \
            || [ -z "$window" ]; then
            echo "the window did not appear" >&2
            kill "$program"
            exit 1
        fi
        "$2" "$window"
        for _ in $(seq 300); do
            kill -0 "$program" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$program" 2>/dev/null; then
            echo "the program did not end within 30 s of the close request" >&2
            kill "$program"
            exit 1
        fi
        status=0
        wait "$program" || status=$?
        [ "$status" -eq 0 ] || { echo "the program ended with status $status" >&2; exit 1; }' \
    bash "$stage/root/usr/bin/kestrin" "$closewindow"
