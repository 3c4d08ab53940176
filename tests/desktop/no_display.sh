#!/usr/bin/env bash
# no_display.sh <kestrin>: without a display to open (none named, or one that is not there) the
# program says in one sentence that it needs a graphical desktop and exits with status 1,
# instead of aborting in Qt.
set -uo pipefail
program=$1
expected='Kestrin はグラフィカルなデスクトップで動くプログラムですが、画面に接続できなかったため終了します。'
failed=0
check() {
    local case=$1
    shift
    local output status
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1 </dev/null)
    status=$?
    if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
        echo "$case: status $status, output:" >&2
        echo "$output" >&2
        failed=1
    fi
}
check "no display named" -u DISPLAY
check "a display that is not there" DISPLAY=:1999
check "the X11 platform asked for without a display" -u DISPLAY QT_QPA_PLATFORM=xcb
exit $failed
