#!/usr/bin/env bash
# screen_reader.sh <kestrin>: the built program and the Orca screen reader under a virtual X
# display, on a session bus of their own. Keys refuse an add (twice), step the count in its field,
# refuse a count that is no number and complete a run; Orca must speak each new status text and
# each new count although the focus stays on a button or in the count field, and must be told of
# the status bar's new name. Speech goes to no synthesizer: Orca's debug log records what it spoke.
set -euo pipefail
. "$(dirname "$0")/virtual_display.sh"

fail() {
    echo "screen_reader: $*" >&2
    [ -s "${stage:-}/orca.out" ] && cat "$stage/orca.out" >&2
    if [ -s "${log:-}" ]; then
        echo "--- what Orca spoke:" >&2
        grep -a "SPEECH OUTPUT" "$log" >&2 || true
    fi
    exit 1
}

# The second part, inside the private session bus, where Orca starts the accessibility bus.
if [ "${1:-}" = --in-session ]; then
    stage=${2:?the stage folder}
    log=$stage/orca.log
    # Orca started as its own command starts it, but with its debug log written line by line, so
    # that a line can be waited for as soon as Orca has written it, and without the command's
    # refusal to start beside another user's Orca, such as a parallel test's on another display.
    cat >"$stage/orca-line-log.py" <<'EOF'
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)
from orca import orca
manager = orca.getSettingsManager()
manager.activate(None, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
EOF
    interpreter=$(head -n 1 "$(command -v orca)" | sed 's/^#! *//')
    $interpreter "$stage/orca-line-log.py" "$log" >"$stage/orca.out" 2>&1 &
    orca_pid=$!
    program_pid=
    trap 'kill $orca_pid $program_pid 2>/dev/null || true' EXIT

    # Waits until the log holds a line that matches the extended regular expression, from line
    # $2 on (default 1); prints that line's number.
    wait_for_log() {
        local from=${2:-1} found
        for _ in $(seq 600); do
            found=$(tail -n +"$from" "$log" 2>/dev/null | grep -a -n -E -m 1 -- "$1" | cut -d: -f1) || true
            if [ -n "$found" ]; then
                echo $((found + from - 1))
                return 0
            fi
            sleep 0.1
        done
        return 1
    }
    next_line() { echo $(($(wc -l <"$log") + 1)); }
    # Orca spoke a phrase that is, or ends in, $1 (after a role such as "notification").
    spoken() {
        wait_for_log "SPEECH OUTPUT: '([^']* )?$1\.?'" "$2" >/dev/null || fail "Orca did not speak $1"
    }
    keys() { xdotool key --clearmodifiers "$@"; }

    wait_for_log "SPEECH OUTPUT: 'Screen reader on" >/dev/null || fail "Orca did not start"
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$stage/program/kestrin" 2>"$stage/stderr" &
    program_pid=$!
    window=$(timeout 60 xdotool search --sync --name '^Kestrin$' | head -n 1) || true
    [ -n "$window" ] || fail "the window did not appear"
    xdotool windowfocus --sync "$window"
    wait_for_log 'locusOfFocus .* to \[push button \| 設定\(S\)\]' >/dev/null \
        || fail "Orca did not follow the focus to the settings button"

    # A refusal while the focus is on the settings button, twice: each time is heard.
    for _ in 1 2; do
        from=$(next_line)
        keys alt+a
        wait_for_log 'object:property-change:accessible-name .*\[status bar \| 指定名付加が空\]' \
            "$from" >/dev/null || fail "Orca was not told of the status bar's new name"
        spoken "指定名付加が空" "$from"
    done

    # Tab into the count field, which holds 1, as Orca follows the focus.
    reached=
    for _ in $(seq 20); do
        from=$(next_line)
        keys Tab
        line=$(wait_for_log 'locusOfFocus from .* to ' "$from") || fail "Tab moved the focus nowhere"
        if sed -n "${line}p" "$log" | grep -q 'to \[text | 削除する文字数\]'; then
            reached=yes
            break
        fi
    done
    [ -n "$reached" ] || fail "Tab never reached the count field"

    for step in Up:2 Up:3 Down:2; do
        from=$(next_line)
        keys "${step%:*}"
        spoken "${step#*:}" "$from"
    done

    # The count field emptied holds no number.
    from=$(next_line)
    keys BackSpace alt+d
    spoken "入力値が不正" "$from"

    # A run that completes, the focus still in the count field, and its box.
    from=$(next_line)
    keys 1 alt+d
    spoken "READY" "$from"
    timeout 60 xdotool search --sync --name '^終了$' >/dev/null || fail "no box titled 終了"
    [ -e "$stage/files/a.jpg" ] && [ -e "$stage/files/b.jpg" ] || fail "the run did not rename the files: $(ls "$stage/files")"
    echo "--- what Orca spoke:"
    grep -a "SPEECH OUTPUT" "$log"
    exit 0
fi

program=$1
for tool in orca dbus-run-session Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps.sh test installs it"
done
stage=$(mktemp -d -t kestrin-screen-reader.XXXXXX)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$stage"
}
trap cleanup EXIT

mkdir -p "$stage/files" "$stage/program" "$stage/home"
mkdir -m 700 "$stage/runtime"
touch "$stage/files/ka.jpg" "$stage/files/kb.jpg"
cp "$program" "$stage/program/kestrin"
printf '[DEFAULT]\r\nDEFAULTPATH=%s/\r\n' "$stage/files" >"$stage/program/Filepath.ini"

start_virtual_display "$stage" || fail "the virtual display did not start"

env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=":$(cat "$stage/display")" HOME="$stage/home" \
    XDG_RUNTIME_DIR="$stage/runtime" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    dbus-run-session -- "$0" --in-session "$stage"
