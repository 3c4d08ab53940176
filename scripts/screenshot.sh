#!/usr/bin/env bash
# Makes docs/kestrin.png, the README's picture of the window: builds the program and a small
# screen-grab tool, starts a copy of the program under a virtual X display, as on a Japanese
# desktop with a 10 pt interface font, with a photo folder in a user's home as its remembered
# work folder, and saves what the display shows. KESTRIN_BUILD_DIR chooses the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KESTRIN_BUILD_DIR:-build}
scripts/install-deps.sh build run screenshot
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target kestrin
cmake -S scripts/screengrab -B "$build_dir/screengrab" -G Ninja >/dev/null
cmake --build "$build_dir/screengrab"

# The copy keeps its settings file beside it, away from the build; the desktop's font comes
# from a Qt settings file of the picture's own.
stage=$(mktemp -d -t kestrin.XXXXXX)
trap 'rm -rf "$stage"' EXIT
cp "$build_dir/app/kestrin" "$stage/"
work_folder=/home/mika/写真/2026/
printf '[DEFAULT]\r\nDEFAULTPATH=%s\r\n' "$work_folder" >"$stage/Filepath.ini"
mkdir -p "$stage/config/qt6ct"
cat >"$stage/config/qt6ct/qt6ct.conf" <<'EOF'
[Appearance]
style=Fusion

[Fonts]
general="Noto Sans CJK JP,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="DejaVu Sans Mono,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
EOF

mkdir -p docs
# The work folder lies in a home folder of its own: a private mount namespace lays an empty
# /home over the real one for the program alone.
LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$stage/config" QT_QPA_PLATFORMTHEME=qt6ct \
    unshare --user --map-root-user --mount sh -c '
    mount -t tmpfs tmpfs /home && mkdir -p "$3" && touch "$3/IMG_0001.JPG" "$3/IMG_0002.JPG"
    xvfb-run -a -s "-screen 0 1024x768x24" sh -c "
        \"\$1/kestrin\" & program=\$!
        \"\$2/screengrab/screengrab\" docs/kestrin.png; status=\$?
        kill \"\$program\"
        exit \"\$status\"" sh "$1" "$2"' sh "$stage" "$build_dir" "$work_folder"
echo "Wrote docs/kestrin.png"
