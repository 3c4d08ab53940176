#!/usr/bin/env bash
# check-windows-zip.sh <zip> <source zip> <helpers folder> <installed-files.txt>: unzips the
# portable Windows ZIP into a fresh folder and checks what it holds against the build's list of
# installed files, its notices against the parts of Qt's source in the source ZIP, and the source
# ZIP against what it must hold.
# Then, in a fresh Wine folder without a display (nothing else on the library path), it starts
# kestrin.exe from there as a first run does, with the program's own folder as the work folder,
# adds a text to every name there, and starts it once more: each start's window must appear, a
# close request must end it with status 0, and the run must have renamed only the one file that
# is not the program's.
set -euo pipefail
zip=$(realpath "$1")
source_zip=$(realpath "$2")
helpers=$(realpath "$3")
installed=$(realpath "$4")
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
    translations/qtbase_ja.qm LICENSE.txt はじめにお読みください.txt THIRD-PARTY.txt \
    licenses/Qt/debian-copyright.txt licenses/MinGW-w64/GPL-3.txt; do
    [ -f "$program/$file" ] || fail "$file is missing"
done
ls "$program"/licenses/Qt/*LGPL* >/dev/null 2>&1 || fail "Qt's LGPL text is missing"
# The texts open as they should in Notepad: each named .txt, each line ended by CR LF.
while IFS= read -r text; do
    case "$text" in
    *.txt) LC_ALL=C grep -q -v $'\r$' "$program/$text" && fail "$text has lines that do not end in CR LF" ;;
    *) fail "$text is a text without the extension .txt" ;;
    esac
done < <(cd "$program" && find . -maxdepth 1 -type f ! -name '*.exe' ! -name '*.dll' -printf '%P\n'
    find licenses -type f)
# Every component of the notice names its licence folder, which holds its texts; Qt's built-in
# libraries and the MinGW runtime are among them.
for component in zlib PCRE2 HarfBuzz FreeType libpng BLAKE2 Easing TinyCBOR 'SHA-384 and SHA-512' \
    'SHA-3 - Keccak' libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
    grep -qi "^== .*$component" "$program/THIRD-PARTY.txt" || fail "THIRD-PARTY.txt does not name $component"
done
grep -o '; licenses/[^ ]*$' "$program/THIRD-PARTY.txt" | cut -c 3- | tr -d '\r' | while IFS= read -r licence; do
    [ -n "$(ls -A "$program/$licence" 2>/dev/null)" ] || fail "$licence is missing or empty"
done

# The source ZIP: Kestrin's tree with its build scripts, Debian's source of Qt's base as fetched,
# whole (its tarballs match the .dsc's sums and unpack with Debian's patches), and the configure
# options; the notices and the read-me name it.
unzip -q "$source_zip" -d "$stage/source"
sources=$stage/source/$(basename "$source_zip" .zip)
for file in README.txt kestrin-*/CMakeLists.txt kestrin-*/scripts/build-windows.sh \
    kestrin-*/cmake/mingw-w64-x86_64-posix.cmake qt6-base/qt6-base_*.dsc qt6-base/qt6-base_*.orig.tar.* \
    qt6-base/qt6-base_*.debian.tar.* qt6-base/configure-options.txt; do
    compgen -G "$sources/$file" >/dev/null || fail "the source ZIP lacks $file"
done
grep -q -- '-DCMAKE_TOOLCHAIN_FILE=.* -DFEATURE_' <(tr -d '\r\n\\' <"$sources/qt6-base/configure-options.txt") \
    || fail "the source ZIP's configure-options.txt lacks the configure options"
for text in THIRD-PARTY.txt はじめにお読みください.txt; do
    grep -qF "$(basename "$source_zip")" "$program/$text" || fail "$text does not name the source ZIP"
done
dpkg-source --no-copy -x "$sources"/qt6-base/qt6-base_*.dsc "$stage/qt" >"$stage/unpack.log" 2>&1 \
    || { cat "$stage/unpack.log" >&2; fail "Qt's source in the source ZIP does not unpack"; }
# Every part with an attribution in Qt's source is named with its licence folder, or is one of
# the parts that the build leaves out.
while IFS= read -r id; do
    awk -v id="$id" '$1 == id { found = 1 } END { exit !found }' scripts/windows-qt-left-out.txt && continue
    grep -q "; licenses/$id"$'\r$' "$program/THIRD-PARTY.txt" \
        || fail "THIRD-PARTY.txt does not name Qt's $id, whose attribution is in Qt's source"
done < <(find "$stage/qt" -name qt_attribution.json -exec sh -c "tr '\n' ' ' <\"\$1\"" sh {} \; \
    | jq -r '(if type == "array" then .[] else . end) | .Id')
# The program leaves exactly the files of the build's list alone.
diff <(cd "$program" && find . -type f | sed 's|^\./||' | sort) <(sort "$installed") >&2 \
    || fail "the ZIP's files and the list of installed files differ (< only in the ZIP, > only listed)"
# Resource types 14, 16 and 24: the icon group, the version information and the manifest.
for type in 14 16 24; do
    wrestool -l --type="$type" "$program/kestrin.exe" | grep -q . \
        || fail "kestrin.exe has no resource of type $type"
done
manifest=$(wrestool -x --raw --type=24 --name=1 "$program/kestrin.exe")
for setting in PerMonitorV2 '<longPathAware[^>]*>true<' '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a'; do
    grep -q "$setting" <<<"$manifest" || fail "the manifest lacks $setting"
done
for value in CompanyName LegalCopyright; do
    wrestool -x --raw --type=16 "$program/kestrin.exe" | iconv -f UTF-16LE -t UTF-8 -c | grep -q "$value" \
        || fail "the version information lacks $value"
done

wine_japanese_locale "$stage/locale"
wine_start "$stage/wine"
# Asks the window to close; the program must end with status 0 within 30 s.
close_program() {
    "$wine" "$helpers/closewindow.exe" Kestrin 60 || { kill "$pid"; fail "the window did not appear"; }
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "the program did not end within 30 s of the close request"; }
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# The first run: the work folder is the program's folder, one photo lies beside the program, and
# the add puts "x" in front of every name the program lists there.
echo photo >"$program/photo.jpg"
(cd "$program" && exec "$wine" kestrin.exe) &
pid=$!
"$wine" "$helpers/sendkeys.exe" Kestrin 60 '{tab}' x '{alt+a}' || { kill "$pid"; fail "the window did not take the add"; }
for _ in $(seq 300); do
    [ -e "$program/xphoto.jpg" ] && break
    sleep 0.1
done
[ -e "$program/xphoto.jpg" ] || { kill "$pid"; fail "the add did not rename photo.jpg"; }
"$wine" "$helpers/sendkeys.exe" 終了 30 '{enter}' || { kill "$pid"; fail "no box ended the run"; }
close_program
while IFS= read -r file; do
    [ -f "$program/$file" ] || fail "the run renamed the program's $file"
done <"$installed"
[ ! -e "$program/photo.jpg" ] || fail "photo.jpg kept its name"

# The next start finds everything it loads where it was.
(cd "$program" && exec "$wine" kestrin.exe) &
pid=$!
close_program
echo "Windows ZIP: unpacked, started, ran an add in its own folder, started again, and closed on request"
