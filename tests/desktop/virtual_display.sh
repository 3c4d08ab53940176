# Sourced by the desktop tests that start the program on a display of their own.
# start_virtual_display FOLDER: starts Xvfb on a free display, writes its number into
# FOLDER/display, sets xvfb to its process and exports DISPLAY; fails when no display came up.
start_virtual_display() {
    exec 3>"$1/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    [ -s "$1/display" ] || return 1
    export DISPLAY=":$(cat "$1/display")"
}
