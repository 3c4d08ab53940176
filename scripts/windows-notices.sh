#!/usr/bin/env bash
# windows-notices.sh <qt> <qt source> <source zip> <folder>: writes into folder the notices that
# the portable Windows ZIP carries for what it redistributes: THIRD-PARTY.txt, naming each
# component, its version, its licence and where its source is, and licenses/, each component's
# licence texts. The components are Qt's base as the cross-built Qt in <qt> was made (Debian's
# source package in the folder <qt source>, as fetched: its .dsc, original tarball and Debian's
# changes), every part of that source with an attribution that the build takes in, and the
# MinGW-w64 runtime libraries that the compiler in use ships. <source zip> is the name of the ZIP
# of the corresponding source, distributed beside the portable ZIP. Every text is written with
# CR LF and named .txt, for Notepad.
set -euo pipefail
cd "$(dirname "$0")/.."
qt=$(realpath "$1")
qt_source=$(realpath "$2")
source_zip=$3
out=$4
left_out=$PWD/scripts/windows-qt-left-out.txt
[ -f "$qt/notices/debian-version" ] || { echo "No notices kept with the Qt in $qt." >&2; exit 1; }
version=$(cat "$qt/notices/debian-version")
dsc=$qt_source/qt6-base_${version#*:}.dsc
[ -f "$dsc" ] || { echo "No source of Qt $version in $qt_source." >&2; exit 1; }
work=$(mktemp -d -t kestrin-notices.XXXXXX)
trap 'rm -rf "$work"' EXIT
# Unpacked with Debian's patches applied, the tarballs checked against the .dsc's sums.
dpkg-source --no-copy -x "$dsc" "$work/qt" >"$work/unpack.log" 2>&1 || { cat "$work/unpack.log" >&2; exit 1; }
source=$work/qt
rm -rf "$out"
mkdir -p "$out/licenses"
text=$out/THIRD-PARTY.txt

{
    echo "Kestrin is free software under the GNU General Public License, version 3 (LICENSE.txt)."
    echo "This copy carries the following components of others. Their licence texts are in"
    echo "the folder licenses."
    echo
    echo "The corresponding source of this copy, Kestrin's and Qt's as built, is the ZIP"
    echo "$source_zip, distributed beside this ZIP: Kestrin's source as"
    echo "built, Debian's source package of Qt's base as fetched (the original tarball and"
    echo "Debian's patches), and the exact configure options of the Qt build. Its README.txt"
    echo "says how to build this copy again from it."
    echo
    echo "== Qt base (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms, styles, translations)"
    echo "Version: ${version%%+*}"
    echo "Licence: LGPL-3.0-only (or GPL-2.0-only or GPL-3.0-only); licenses/Qt"
    echo "Source: the Debian source package qt6-base, version $version (in $source_zip,"
    echo "folder qt6-base), built with Debian's patches:"
    grep -v '^\s*\(#\|$\)' "$source/debian/patches/series" | sed 's/^/    /'
    echo "Debian's copyright file for this source, which names every part's authors and"
    echo "licence, is licenses/Qt/debian-copyright.txt."
} >"$text"
mkdir -p "$out/licenses/Qt"
cp "$source"/LICENSES/* "$out/licenses/Qt/"
cp "$source/debian/copyright" "$out/licenses/Qt/debian-copyright.txt"

# Every attributed part of Qt's source that the build takes in, each with its licence files and
# its copyright line in licenses/<its Id>. Some attribution files break their strings over lines,
# which JSON does not allow.
while IFS= read -r attribution; do
    folder=$(dirname "$attribution")
    tr '\n' ' ' <"$source/$attribution" | jq -c '(if type == "array" then .[] else . end)' \
        | while IFS= read -r part; do
        id=$(jq -r .Id <<<"$part")
        awk -v id="$id" '$1 == id { found = 1 } END { exit !found }' "$left_out" && continue
        licences=licenses/$id
        mkdir -p "$out/$licences"
        jq -r --arg dir "$licences" --arg folder "$folder" '
            "\n== \(.Name) (built into Qt)\nVersion: \(.Version // "as in Qt\u0027s source")"
            + "\nLicence: \(.License); \($dir)"
            + "\nSource: in Qt'"'"'s source, " + $folder
            + (if .DownloadLocation then "; upstream \(.DownloadLocation)" else "" end)' \
            <<<"$part" >>"$text"
        jq -r '.Copyright // empty' <<<"$part" >"$out/$licences/COPYRIGHT.txt"
        jq -r '.LicenseFile // empty | split(",")[]' <<<"$part" | while IFS= read -r file; do
            file=$(echo "$file" | xargs)
            cp "$source/$folder/$file" "$out/$licences/"
        done
        [ -s "$out/$licences/COPYRIGHT.txt" ] || rm "$out/$licences/COPYRIGHT.txt"
        [ -n "$(ls -A "$out/$licences")" ] || { echo "Qt's $id has no licence text." >&2; exit 1; }
    done
done < <(cd "$source" && find . -name qt_attribution.json | sed 's|^\./||' | LC_ALL=C sort)

# The MinGW-w64 runtime: the libraries the compiler links against, from the Debian packages
# that installed them, with those packages' copyright files.
compiler=x86_64-w64-mingw32-g++-posix
for dll in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
    path=$(realpath "$("$compiler" -print-file-name="$dll")")
    package=$(dpkg-query -S "$path" | head -n 1 | cut -d: -f1)
    read -r package_source package_version < <(dpkg-query -W -f='${source:Package} ${Version}\n' "$package")
    case "$dll" in
    libwinpthread-1.dll) licence="MIT and BSD-3-Clause (winpthreads)" ;;
    *) licence="GPL-3.0-or-later WITH GCC-exception-3.1 (the GCC Runtime Library Exception)" ;;
    esac
    mkdir -p "$out/licenses/MinGW-w64"
    cp -L "/usr/share/doc/$package/copyright" "$out/licenses/MinGW-w64/$package-copyright.txt"
    {
        echo
        echo "== $dll (MinGW-w64 runtime)"
        echo "Version: as in the Debian package $package, version $package_version"
        echo "Licence: $licence; licenses/MinGW-w64/$package-copyright.txt"
        echo "Source: the Debian source package $package_source of that version"
    } >>"$text"
done
cp /usr/share/common-licenses/GPL-3 "$out/licenses/MinGW-w64/GPL-3.txt"

# Notepad's names and line ends: every text ends in .txt and its lines in CR LF.
find "$out" -type f ! -name '*.txt' -exec mv {} {}.txt \;
find "$out" -type f -exec sed -i 's/\r*$/\r/' {} +
