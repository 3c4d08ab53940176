#!/usr/bin/env bash
# check-windows-zip.sh <zip> <closewindow.exe>: unzips the portable Windows ZIP into a fresh
# folder, checks what it holds, and starts kestrin.exe from there in a fresh Wine folder without
# a display (nothing else on its library path): its window must appear, and a close request must
# end it with status 0.
set -euo pipefail
zip=$(realpath "$1")
closewindow=$(realpath "$2")
cd "$(dirname "$0")/.."
source scripts/wine-env.sh
stage=$(mktemp -d -t kestrin-zip.XXXXXX)
trap 'wine_stop; rm -rf "$stage"' EXIT
fail() {
    echo "Windows ZIP: $*" >&2
    exit 1
}

unzip -q "$zip" -d "$stage"
program=$(echo "$stage"/kestrin-*-windows-x64)
for file in kestrin.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
    translations/qtbase_ja.qm LICENSE; do
    [ -f "$program/$file" ] || fail "$file is missing"
done
# Resource types 14 and 16: the icon group and the version information.
for type in 14 16; do
    wrestool -l --type="$type" "$program/kestrin.exe" | grep -q . \
        || fail "kestrin.exe has no resource of type $type"
done

wine_japanese_locale "$stage/locale"
wine_start "$stage/wine"
(cd "$program" && exec "$wine" kestrin.exe) &
pid=$!
stop() { kill "$pid" 2>/dev/null || true; }
"$wine" "$closewindow" Kestrin 60 || { stop; fail "the window did not appear"; }
for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && { stop; fail "the program did not end within 30 s of the close request"; }
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "Windows ZIP: unpacked, started, and closed on request"
