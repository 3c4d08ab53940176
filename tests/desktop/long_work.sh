#!/usr/bin/env bash
# long_work.sh <kestrin> <closewindow>: the built program under a virtual X display, on a large
# folder, with something reaching into its long work: the access keys pressed in the middle of a
# run; SIGTERM, SIGHUP, SIGINT and SIGQUIT, its X client killed and the X server ended in the
# middle of a run; SIGTERM in the middle of a take-back and of an undo; a run short of memory, of
# threads, or of descriptors. Each time the folder must come out whole (the run complete, or the
# take-back or undo complete) and the program must end, or go on where input was all that came.
# Outside work, SIGTERM ends the program at once; without a thread at the start, it says so.
set -euo pipefail
. "$(dirname "$0")/virtual_display.sh"
program=$1
closewindow=$2
files=${KESTRIN_LONG_WORK_FILES:-150000}

# The large folder on tmpfs where there is one, which keeps the test short.
base=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
stage=$(mktemp -d "$base/kestrin-long-work.XXXXXX")
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$stage"
}
trap cleanup EXIT

fail() {
    echo "long_work: $case: $*" >&2
    exit 1
}

last=$(printf 'IMG_%06d.JPG' $((files - 1)))

# A fresh work folder of camera names; with "clash", one more file takes the last file's new name,
# so that the run fails at its last file and takes everything back.
make_folder() {
    rm -rf "$stage/files"
    mkdir "$stage/files"
    (cd "$stage/files" && seq -f 'IMG_%06g.JPG' 0 $((files - 1)) | xargs touch)
    [ "${1:-}" = clash ] && touch "$stage/files/${last#I}"
    ls -f "$stage/files" | LC_ALL=C sort >"$stage/before"
}

listing() { ls -f "$stage/files" | LC_ALL=C sort; }

# The folder holds exactly what it held before the run.
check_as_before() {
    listing | cmp -s - "$stage/before" || fail "the folder is not as before: $(listing | grep -c '^IMG_') of $files files have their old names"
}

# Every file was renamed by the run, once: the delete run takes the first character, "I".
check_run_complete() {
    local renamed
    renamed=$(listing | grep -c '^MG_[0-9]*\.JPG$' || true)
    [ "$renamed" -eq "$files" ] || fail "$renamed of $files files renamed once, and $(listing | grep -c '^IMG_' || true) not renamed"
    [ "$(listing | grep -vc '^\.\.\?$')" -eq "$files" ] || fail "the folder holds other files"
}

wait_for_file() {
    for _ in $(seq 3000); do
        [ -e "$stage/files/$1" ] && return 0
        sleep 0.01
    done
    fail "$1 did not appear"
}

start_display() {
    start_virtual_display "$stage" || { echo "long_work: the virtual display did not start" >&2; exit 1; }
}

stop_display() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    xvfb=
}

# The program, portable from a folder of its own whose settings file names the work folder; with
# $settings_unwritable set, a folder stands in the settings file's place, which no file replaces.
settings_unwritable=
copy_program() {
    mkdir -p "$stage/program"
    cp "$program" "$stage/program/kestrin"
    rm -rf "$stage/program/Filepath.ini"
    if [ -n "$settings_unwritable" ]; then
        mkdir "$stage/program/Filepath.ini"
    else
        printf '[DEFAULT]\r\nDEFAULTPATH=%s/\r\n' "$stage/files" >"$stage/program/Filepath.ini"
    fi
}

# The program started with the default signal actions (a shell's background job would ignore
# SIGINT), through the command in $launcher where a case sets one.
launcher=()
start_program() {
    copy_program
    env --default-signal=INT,QUIT,TERM,HUP -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
        XDG_RUNTIME_DIR="${runtime:-$stage/runtime}" "${launcher[@]}" "$stage/program/kestrin" \
        2>"$stage/stderr" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --name '^Kestrin$' | head -n 1) || true
    [ -n "$window" ] || fail "the window did not appear"
    xdotool windowfocus --sync "$window"
}

keys() { xdotool key --clearmodifiers "$@"; }

# Starts the delete run (the count field holds 1: the first character goes) with its access key,
# and returns once its first file is renamed.
start_run() {
    keys alt+d
    wait_for_file "MG_000000.JPG"
}

# True once the program has ended, its status collected into $ended_status.
program_ended() {
    kill -0 "$pid" 2>/dev/null && return 1
    ended_status=0
    wait "$pid" 2>/dev/null || ended_status=$?
}

# Returns once the program has ended.
wait_for_end() {
    for _ in $(seq 600); do
        program_ended && return 0
        sleep 0.1
    done
    kill -9 "$pid"
    fail "the program did not end within 60 s"
}

# Asks the window to close, as its close button does, until the program has ended: a close that
# comes while the work behind the box that was just closed winds up is input like any other, and
# dropped.
close_program() {
    for _ in $(seq 120); do
        "$closewindow" "$window" 2>/dev/null || true
        for _ in $(seq 5); do
            program_ended && return 0
            sleep 0.1
        done
    done
    kill -9 "$pid"
    fail "the program did not end within 60 s"
}

# The box the work ended with, found by its title.
wait_for_box() {
    timeout 60 xdotool search --sync --name "^$1\$" >/dev/null || fail "no box titled $1"
}

# Waits for the box the run ended with and checks the folder by it: every file renamed under
# 終了, everything as before under ERROR. Leaves the box in $box, and $run_completed set or empty.
wait_for_run_end() {
    box=$(timeout 60 xdotool search --sync --name '^(終了|ERROR)$' | head -n 1) \
        || fail "no box ended the run"
    run_completed=
    if [ "$(xdotool getwindowname "$box")" = 終了 ]; then
        check_run_complete
        run_completed=1
    else
        check_as_before
    fi
}

# Each case in a shell of its own, so that every case runs and reports; a program a failed case
# leaves behind is killed.
failures=0
run_case() {
    case=$1
    shift
    if (
        trap '[ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null || true' EXIT
        "$@"
    ); then
        echo "long_work: $case: whole"
    else
        failures=$((failures + 1))
    fi
}

access_keys_during_run() {
    make_folder
    start_program
    start_run
    keys alt+a alt+c alt+e alt+r alt+s alt+d
    [ -e "$stage/files/$last" ] || fail "the run had ended before the keys: give it more files"
    wait_for_box "終了"
    check_run_complete
    xdotool search --name "フォルダを指定してください。" >/dev/null && fail "the folder dialog opened"
    kill -0 "$pid" || fail "the program ended"
    "$closewindow" "$(xdotool search --name '^終了$' | head -n 1)"
    close_program
}

signal_during_run() {
    make_folder
    start_program
    start_run
    kill -s "$1" "$pid"
    [ -e "$stage/files/$last" ] || fail "the run had ended before the signal: give it more files"
    wait_for_end
    check_run_complete
}

client_killed_during_run() {
    make_folder
    start_program
    start_run
    xdotool windowkill "$window"
    [ -e "$stage/files/$last" ] || fail "the run had ended before the kill: give it more files"
    wait_for_end
    check_run_complete
}

# How many files have their old names.
old_names() { ls -f "$stage/files" | grep -c '^IMG_' || true; }

signal_during_take_back() {
    make_folder clash
    start_program
    keys alt+d
    # The run takes the old names away, the take-back gives them back: the signal comes once the
    # count has gone down and come up again halfway.
    local count
    for _ in $(seq 3000); do
        count=$(old_names)
        [ "$count" -lt $((files / 4)) ] && break
        sleep 0.01
    done
    [ "$count" -lt $((files / 4)) ] || fail "the run did not come near its end"
    for _ in $(seq 3000); do
        count=$(old_names)
        [ "$count" -gt $((files / 2)) ] && break
        sleep 0.01
    done
    kill -s TERM "$pid"
    [ -e "$stage/files/MG_000000.JPG" ] || fail "the take-back had ended before the signal: give it more files"
    wait_for_end
    check_as_before
    grep -q "ERROR" "$stage/stderr" || fail "the failed run's box was not written to standard error"
}

signal_during_undo() {
    make_folder
    start_program
    keys alt+d
    wait_for_box "終了"
    check_run_complete
    keys Return
    sleep 0.5
    xdotool windowfocus --sync "$window"
    keys alt+r
    wait_for_file "IMG_000000.JPG"
    kill -s TERM "$pid"
    [ -e "$stage/files/${last#I}" ] || fail "the undo had ended before the signal: give it more files"
    wait_for_end
    check_as_before
}

signal_outside_work() {
    make_folder
    start_program
    kill -s TERM "$pid"
    wait_for_end
    check_as_before
}

# The folder dialog open, and with "box" the box that says the chosen folder was not remembered
# on top of it (the settings file is a folder, which no file can replace): one signal closes them
# and ends the program.
signal_in_folder_dialog() {
    make_folder
    [ "${2:-}" = box ] && settings_unwritable=1
    start_program
    keys alt+s
    local dialog
    dialog=$(timeout 60 xdotool search --sync --name '^フォルダを指定してください。$' | head -n 1) \
        || fail "the folder dialog did not open"
    if [ "${2:-}" = box ]; then
        xdotool windowfocus --sync "$dialog"
        xdotool type --delay 20 "$stage/files"
        keys Return
        wait_for_box "ERROR"
    fi
    kill -s "$1" "$pid"
    wait_for_end
    check_as_before
}

# The address space cut to what the idle program holds and 12 MiB more, which the work's thread
# with the run's listing and tables of a large folder does not fit: the run stops before its first
# rename and says so. With more room the run's tables fit, and the shortage comes at its box.
run_short_of_memory() {
    make_folder
    start_program
    local size
    size=$(awk '/^VmSize:/ { print $2 }' "/proc/$pid/status")
    prlimit --pid "$pid" --as=$(((size + 12288) * 1024))
    keys alt+d
    wait_for_box "ERROR"
    check_as_before
    kill -0 "$pid" || fail "the program ended"
    "$closewindow" "$(xdotool search --name '^ERROR$' | head -n 1)"
    close_program
}

# The address space cut to what the idle program holds and margin KiB more, about as much as the
# run takes: the run either stops before its first rename or completes, and either way its box
# shows and the program closes on request; the window never goes without room for that box.
run_at_memory_edge() {
    make_folder
    start_program
    local size
    size=$(awk '/^VmSize:/ { print $2 }' "/proc/$pid/status")
    prlimit --pid "$pid" --as=$(((size + $1) * 1024))
    keys alt+d
    wait_for_run_end
    "$closewindow" "$box"
    close_program
    [ "$ended_status" -eq 0 ] || fail "the program ended with status $ended_status"
}

# A limit on processes binds no one who may raise it, so as root the program runs as nobody for
# the cases that need one, with the folders it uses made its own; the limit is lowered as that
# user too, since a container may deny root the right to change another user's limits.
limited_user=()
if [ "$(id -u)" -eq 0 ]; then
    limited_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
fi
prepare_limited_user() {
    runtime=$stage/runtime-limited
    mkdir -p -m 700 "$runtime"
    copy_program
    if [ "$(id -u)" -eq 0 ]; then
        chmod 755 "$stage"
        chown -R nobody: "$runtime" "$stage/program" "$stage/files"
    fi
    launcher=("${limited_user[@]}")
}

# The threads capped in the middle of a run: Qt's painting hands large fills to its thread pool
# and would wait for ever for a pool thread it could not create. The run completes and its box
# paints and closes.
threads_short_during_run() {
    make_folder
    prepare_limited_user
    start_program
    start_run
    "${limited_user[@]}" prlimit --pid "$pid" --nproc=1
    [ -e "$stage/files/$last" ] || fail "the run had ended before the limit: give it more files"
    wait_for_box "終了"
    check_run_complete
    "$closewindow" "$(xdotool search --name '^終了$' | head -n 1)"
    close_program
}

# Starts the program through the command given, which sets a limit it cannot start under, and
# checks that it ends with status 1 and the sentence $1 alone, the folder as it was.
expect_refused_start() {
    local expected=$1 output status=0
    shift
    output=$(timeout 60 "$@" "$stage/program/kestrin" 2>&1) || status=$?
    [ "$status" -eq 1 ] || fail "status $status"
    [ "$output" = "$expected" ] || fail "the program said: $output"
    check_as_before
}

# No thread at all: the first that Qt makes, for the display's events, ends the start.
no_thread_at_start() {
    make_folder
    prepare_limited_user
    expect_refused_start "Kestrin はウィンドウを表示するためのスレッドを作れなかったため終了します。" \
        "${limited_user[@]}" prlimit --nproc=1 env XDG_RUNTIME_DIR="$runtime"
}

# Threads for painting but not for the accessibility bridge's connection to the session bus, for
# which Qt waited for ever: the program says that it has no thread to show its window with.
no_window_thread_at_start() {
    make_folder
    prepare_limited_user
    local output status=0
    output=$(timeout 60 "${limited_user[@]}" prlimit --nproc=3 \
        env XDG_RUNTIME_DIR="$runtime" "$stage/program/kestrin" 2>&1) || status=$?
    [ "$status" -eq 1 ] || fail "status $status: $output"
    case $output in
    "Kestrin は画面を描くためのスレッドを作れなかったため終了します。" | \
        "Kestrin はウィンドウを表示するためのスレッドを作れなかったため終了します。") ;;
    *) fail "the program said: $output" ;;
    esac
    check_as_before
}

# Threads short for a moment at the start, under a limit of $1: as many other processes of the
# same user as the limit leaves the program besides its own thread live for its first few tens of
# milliseconds, as the user's other programs come and go, so that the limit holds for one of the
# program's threads and not for the next. Qt went on without the thread for the display's events
# that it could not make, and its window never painted nor took input. Each start must either end
# with status 1 and a sentence saying that it has no thread, or show a window that closes on
# request.
threads_short_for_a_moment_at_start() {
    make_folder
    prepare_limited_user
    local status moment other
    for start in $(seq 20); do
        # From 14 to 32 ms, about where the program makes its first threads here.
        moment=$((14 + start % 10 * 2))
        for other in $(seq $(($1 - 1))); do
            "${limited_user[@]}" sleep "0.$(printf %03d "$moment")" &
        done
        env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "${limited_user[@]}" prlimit --nproc="$1" \
            env XDG_RUNTIME_DIR="$runtime" "$stage/program/kestrin" 2>"$stage/stderr" &
        pid=$!
        window=
        for _ in $(seq 300); do
            kill -0 "$pid" 2>/dev/null || break
            window=$(xdotool search --all --pid "$pid" --name '^Kestrin$' 2>/dev/null | head -n 1 || true)
            [ -n "$window" ] && break
            sleep 0.1
        done
        if [ -n "$window" ]; then
            "$closewindow" "$window" 2>/dev/null || true
            for _ in $(seq 100); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            kill -0 "$pid" 2>/dev/null && fail "start $start: the window did not close: $(head -c 300 "$stage/stderr")"
        fi
        kill -0 "$pid" 2>/dev/null && fail "start $start: neither a window nor an end within 30 s"
        status=0
        wait "$pid" || status=$?
        pid=
        wait
        if [ -n "$window" ]; then
            [ "$status" -eq 0 ] || fail "start $start: status $status after the window closed"
            continue
        fi
        [ "$status" -eq 1 ] || fail "start $start: status $status: $(head -c 300 "$stage/stderr")"
        case $(cat "$stage/stderr") in
        "Kestrin は画面を描くためのスレッドを作れなかったため終了します。" | \
            "Kestrin はウィンドウを表示するためのスレッドを作れなかったため終了します。") ;;
        *) fail "start $start: the program said: $(cat "$stage/stderr")" ;;
        esac
    done
    check_as_before
}

# The address space limited to $1 MiB from the start: the program either works, its run over a
# small folder ending in its box and the program on request with status 0, or says that the limit
# is too small and ends with status 1 before any window. Short of address space the toolkit and
# the font configuration crash on what they cannot get, and Qt waits for ever for a thread whose
# stack found no room.
address_space_at_start() {
    local files=100 status=0
    make_folder
    copy_program
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$stage/runtime" \
        prlimit --as=$(($1 << 20)) "$stage/program/kestrin" 2>"$stage/stderr" &
    pid=$!
    window=
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        window=$(xdotool search --name '^Kestrin$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        kill -0 "$pid" 2>/dev/null && fail "neither a window nor an end within 30 s"
        wait "$pid" || status=$?
        [ "$status" -eq 1 ] || fail "status $status: $(head -c 300 "$stage/stderr")"
        [ "$(cat "$stage/stderr")" = "Kestrin は使えるメモリの上限が小さすぎるため終了します。" ] \
            || fail "the program said: $(cat "$stage/stderr")"
        check_as_before
        return
    fi
    xdotool windowfocus --sync "$window"
    keys alt+d
    wait_for_run_end
    "$closewindow" "$box"
    close_program
}

# Too few descriptors for the toolkit's threads: the program says so and ends before any window.
too_few_descriptors() {
    make_folder
    copy_program
    expect_refused_start "Kestrin は同時に開けるファイルの数の上限が小さすぎるため終了します。" \
        prlimit --nofile=8:8 env XDG_RUNTIME_DIR="$stage/runtime"
}

# Few descriptors, given as the soft limit ($1) and the hard one ($2). X shared-memory images
# pass as descriptors, and without one to spare Qt waits for ever for the X server. The window
# must take keys, and the run end in its box: complete, or, where the hard limit leaves no
# descriptor to read the folder with, refused before its first rename.
few_descriptors() {
    make_folder
    launcher=(prlimit --nofile="$1:$2")
    start_program
    keys alt+d
    wait_for_run_end
    [ -n "$run_completed" ] || [ "$1" = "$2" ] \
        || fail "the run was refused though the limit could be raised"
    "$closewindow" "$box"
    close_program
}

display_ended_during_run() {
    make_folder
    start_program
    start_run
    stop_display
    [ -e "$stage/files/$last" ] || fail "the run had ended before the X server: give it more files"
    wait_for_end
    check_run_complete
}

mkdir -m 700 "$stage/runtime"
start_display
run_case "access keys during a run" access_keys_during_run
for signal in TERM HUP INT QUIT; do
    run_case "SIG$signal during a run" signal_during_run "$signal"
done
run_case "the X client killed during a run" client_killed_during_run
run_case "SIGTERM during a take-back" signal_during_take_back
run_case "SIGTERM during an undo" signal_during_undo
run_case "SIGTERM outside work" signal_outside_work
for signal in TERM HUP INT; do
    run_case "SIG$signal in the folder dialog" signal_in_folder_dialog "$signal"
done
run_case "SIGTERM in the box over the folder dialog" signal_in_folder_dialog TERM box
run_case "a run short of memory" run_short_of_memory
for margin in 14336 16384 18432 24576 28672 32768; do
    run_case "a run at the edge of memory, $((margin / 1024)) MiB" run_at_memory_edge "$margin"
done
run_case "threads short during a run" threads_short_during_run
run_case "no thread at the start" no_thread_at_start
run_case "no thread for the window at the start" no_window_thread_at_start
for limit in 3 4 5; do
    run_case "$limit threads at the start, short for a moment" threads_short_for_a_moment_at_start "$limit"
done
hard=$(ulimit -Hn)
for soft in 7 9 10 12; do
    run_case "$soft descriptors, $hard at most" few_descriptors "$soft" "$hard"
done
for limit in 10 12; do
    run_case "$limit descriptors at most" few_descriptors "$limit" "$limit"
done
run_case "8 descriptors at most" too_few_descriptors
# Below 130 MiB the start crashed in the font configuration or aborted, up to 200 it waited for
# ever for a thread; above the program's floor it works.
for mib in 100 110 120 130 140 150 160 200 240 300; do
    run_case "$mib MiB of address space from the start" address_space_at_start "$mib"
done
# Last, since it ends the display.
run_case "the X server ended during a run" display_ended_during_run
[ "$failures" -eq 0 ] || { echo "long_work: $failures cases failed" >&2; exit 1; }
