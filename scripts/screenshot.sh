#!/usr/bin/env bash
# Makes docs/kestrin.png, the README's picture of the window: builds the program and a small
# screen-grab tool, starts a copy of the program under a virtual X display with a remembered
# work folder, and saves what the display shows. KESTRIN_BUILD_DIR chooses the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${KESTRIN_BUILD_DIR:-build}
scripts/install-deps.sh build run screenshot
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target kestrin
cmake -S scripts/screengrab -B "$build_dir/screengrab" -G Ninja >/dev/null
cmake --build "$build_dir/screengrab"

# The copy keeps its settings file beside it, away from the build.
stage=$(mktemp -d -t kestrin.XXXXXX)
trap 'rm -rf "$stage"' EXIT
cp "$build_dir/app/kestrin" "$stage/"
mkdir "$stage/写真"
printf '[DEFAULT]\r\nDEFAULTPATH=%s\r\n' "$stage/写真/" >"$stage/Filepath.ini"

mkdir -p docs
export LC_ALL=C.UTF-8
xvfb-run -a -s "-screen 0 640x480x24" sh -c '
    "$1/kestrin" & program=$!
    "$2/screengrab/screengrab" docs/kestrin.png; status=$?
    kill "$program"
    exit "$status"' sh "$stage" "$build_dir"
echo "Wrote docs/kestrin.png"
