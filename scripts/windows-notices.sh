#!/usr/bin/env bash
# windows-notices.sh <qt> <folder>: writes into folder the notices that the portable Windows ZIP
# carries for what it redistributes: THIRD-PARTY.txt, naming each component, its version, its
# licence and where its source is to be had, and licenses/, each component's licence texts. The
# components are Qt's base as the cross-built Qt in <qt> was made (Debian's source package with
# its patches, and the libraries its configure summary lists as built in) and the MinGW-w64
# runtime libraries that the compiler in use ships.
set -euo pipefail
qt=$(realpath "$1")
out=$2
notices=$qt/notices
[ -f "$notices/config.summary" ] || { echo "No notices kept with the Qt in $qt." >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out/licenses"
text=$out/THIRD-PARTY.txt

version=$(cat "$notices/debian-version")
{
    echo "Kestrin is free software under the GNU General Public License, version 3 (LICENSE)."
    echo "This copy carries the following components of others. Their licence texts are in"
    echo "the folder licenses."
    echo
    echo "== Qt base (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms, styles, translations)"
    echo "Version: ${version%%+*}"
    echo "Licence: LGPL-3.0-only (or GPL-2.0-only or GPL-3.0-only); licenses/Qt"
    echo "Source: the Debian source package qt6-base, version $version, from the Debian"
    echo "archive (apt-get source qt6-base=$version), built with Debian's patches:"
    grep -v '^\s*\(#\|$\)' "$notices/debian-patches" | sed 's/^/    /'
    echo "Debian's copyright file for this source, which names every part's authors and"
    echo "licence, is licenses/Qt/debian-copyright.txt."
} >"$text"
mkdir -p "$out/licenses/Qt"
cp "$notices"/LICENSES/* "$out/licenses/Qt/"
cp "$notices/debian-copyright" "$out/licenses/Qt/debian-copyright.txt"

# The libraries built into Qt: each "Using system X ... no" line of the configure summary whose
# feature is on (the nearest line above it that is less indented says "yes", or is a heading).
bundled=$(awk '
    { match($0, /^ */); indent = RLENGTH; value = $NF }
    /^ *Using system / {
        name = $0; sub(/^ *Using system /, "", name); sub(/ *\.+.*$/, "", name)
        parent = ""
        for (i = indent - 1; i >= 0 && parent == ""; i--) if (i in seen) parent = seen[i]
        if (value == "no" && (parent == "yes" || parent ~ /:$/)) print name
        next
    }
    { for (i in seen) if (i + 0 >= indent) delete seen[i]; seen[indent] = value }' "$notices/config.summary")
[ -n "$bundled" ] || { echo "The configure summary names no built-in library." >&2; exit 1; }
# Names compared without case, punctuation and a leading "lib": "DoubleConversion" is the folder
# double-conversion, "libmd4c" md4c, "HarfBuzz" harfbuzz-ng.
plain() { tr 'A-Z' 'a-z' | tr -cd 'a-z0-9\n' | sed 's/^lib//'; }
while IFS= read -r name; do
    folder=$(cd "$notices/3rdparty" && find . -name qt_attribution.json -printf '%h\n' \
        | sed 's|^\./||' | while IFS= read -r f; do echo "$(echo "$f" | plain) $f"; done \
        | awk -v n="$(echo "$name" | plain)" 'index($1, n) == 1 { print $2 }' | sort | head -n 1)
    if [ -z "$folder" ]; then
        echo "No attribution for Qt's built-in $name: Debian's copyright file stands for it." >&2
        printf '\n== %s (built into Qt)\nLicence and source: as licenses/Qt/debian-copyright.txt names them\n' \
            "$name" >>"$text"
        continue
    fi
    mkdir -p "$out/licenses/$name"
    # Some attribution files break their strings over lines, which JSON does not allow.
    tr '\n' ' ' <"$notices/3rdparty/$folder/qt_attribution.json" \
        | jq -r --arg dir "licenses/$name" --arg folder "$folder" '(if type == "array" then .[] else . end)
        | "\n== \(.Name) (built into Qt)\nVersion: \(.Version // "as in Qt\u0027s source")"
          + "\nLicence: \(.License); \($dir)"
          + "\nSource: in Qt'"'"'s source, src/3rdparty/" + $folder
          + (if .DownloadLocation then "; upstream \(.DownloadLocation)" else "" end)' >>"$text"
    find "$notices/3rdparty/$folder" -type f ! -name qt_attribution.json \
        -exec cp {} "$out/licenses/$name/" \;
done <<<"$bundled"

# The MinGW-w64 runtime: the libraries the compiler links against, from the Debian packages
# that installed them, with those packages' copyright files.
compiler=x86_64-w64-mingw32-g++-posix
for dll in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
    path=$(realpath "$("$compiler" -print-file-name="$dll")")
    package=$(dpkg-query -S "$path" | head -n 1 | cut -d: -f1)
    read -r source package_version < <(dpkg-query -W -f='${source:Package} ${Version}\n' "$package")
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
        echo "Source: the Debian source package $source of that version"
    } >>"$text"
done
cp /usr/share/common-licenses/GPL-3 "$out/licenses/MinGW-w64/GPL-3.txt"
