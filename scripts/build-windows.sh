#!/usr/bin/env bash
# Builds Kestrin for 64-bit Windows on Debian 12 and tests it under Wine with the Japanese code
# page, then packs the portable ZIP and the ZIP of its corresponding source. Qt's base is
# cross-built once from Debian's own source (with Debian's patches) into a cache folder that later
# runs reuse, beside Debian's source as fetched.
#   KESTRIN_WINDOWS_BUILD_DIR  Kestrin's Windows build folder (default: build-windows)
#   KESTRIN_WINDOWS_CACHE      the cache of Qt's cross build (default: ~/.cache/kestrin-windows)
# Extra arguments go to CMake when it configures Kestrin.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build_dir=${KESTRIN_WINDOWS_BUILD_DIR:-build-windows}
cache=${KESTRIN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrin-windows}
toolchain=$repo/cmake/mingw-w64-x86_64-posix.cmake

# The system's Debian archive and suites, read from its own apt set-up so that no host is named
# here: the first "URIs:"/"Suites:" pair of a deb822 file, or else the first "deb" line.
debian_archive() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk '/^URIs:/ && !uri { uri = $2 } /^Suites:/ && !suites { $1 = ""; suites = $0 }
             uri && suites { print uri suites; exit }' "$file" | grep . && return
    done
    awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) break;
                       print $i, $(i + 1); exit }' /etc/apt/sources.list 2>/dev/null | grep .
}

# Debian's qt6-base source of the same version as the host tools, unpacked with Debian's patches
# applied, through a private source list that leaves the system's apt set-up alone.
fetch_qt_source() {
    local work=$1 version=$2 archive suites suite
    archive=$(debian_archive) || { echo "No Debian archive found in the apt sources." >&2; exit 1; }
    read -r archive suites <<<"$archive"
    mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
    : >"$work/src.list"
    for suite in $suites; do
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive $suite main" >>"$work/src.list"
    done
    # As root, apt would download as its own user, who cannot write into the private folders.
    local apt=(apt-get -q -o Dir::Etc::SourceList="$work/src.list" -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Sandbox::User=root)
    "${apt[@]}" update >/dev/null
    (cd "$work" && "${apt[@]}" source "qt6-base=$version" >/dev/null)
}

# Qt's base cross-built for MinGW-w64 with the matching host tools, installed into $1.
build_qt() {
    local prefix=$1 version=$2 work=$1.work
    # What an interrupted build left behind goes first.
    rm -rf "$prefix" "$work"
    mkdir -p "$work"
    echo "Building Qt $version for Windows into $prefix (once)"
    fetch_qt_source "$work" "$version"
    local source
    source=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
    # The +dfsg source lacks the tablet library, so tablet events stay off; switching Direct2D off
    # entirely breaks the Windows plugin's link, so only its 1.1 part is off.
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DINPUT_opengl=no \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_direct2d1_1=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_jpeg=OFF -DFEATURE_freetype=ON \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF >/dev/null
    # Qt's own warnings would fill the log: it is shown only when a step fails.
    cmake --build "$work/build" --parallel "$(qt_build_jobs)" >"$work/build.log" 2>&1 \
        || { tail -n 100 "$work/build.log"; exit 1; }
    cmake --install "$work/build" --strip >"$work/install.log" 2>&1 \
        || { tail -n 100 "$work/install.log"; exit 1; }
    keep_qt_notices "$source" "$work/build" "$prefix/notices" "$version"
    rm -rf "$work"
}

# What the ZIP's notices need from Qt's source, kept beside the built Qt: the Debian source
# package's version, copyright file and patch list, Qt's licence texts, the configure summary
# (which names the libraries built in), and each bundled library's attribution and licence files.
keep_qt_notices() {
    local source=$1 build=$2 notices=$3 version=$4 attribution folder file
    mkdir -p "$notices/3rdparty"
    echo "$version" >"$notices/debian-version"
    cp "$source/debian/copyright" "$notices/debian-copyright"
    cp "$source/debian/patches/series" "$notices/debian-patches"
    # Qt's licence texts: a LICENSES folder, or LICENSE.* files in older sources.
    mkdir -p "$notices/LICENSES"
    find "$source" -maxdepth 2 \( -path "$source/LICENSES/*" -o -name 'LICENSE.*' \) -type f \
        -exec cp {} "$notices/LICENSES/" \;
    cp "$build/config.summary" "$notices/config.summary"
    while IFS= read -r attribution; do
        folder=$(dirname "$attribution")
        mkdir -p "$notices/3rdparty/$folder"
        cp "$source/src/3rdparty/$attribution" "$notices/3rdparty/$folder/"
        # Some attribution files break their strings over lines, which JSON does not allow.
        tr '\n' ' ' <"$source/src/3rdparty/$attribution" \
            | jq -r '(if type == "array" then .[] else . end) | .LicenseFile // empty | split(",")[]' \
            | while IFS= read -r file; do
            file=$(echo "$file" | xargs)
            [ -f "$source/src/3rdparty/$folder/$file" ] || continue
            mkdir -p "$notices/3rdparty/$folder/$(dirname "$file")"
            cp "$source/src/3rdparty/$folder/$file" "$notices/3rdparty/$folder/$file"
        done
    done < <(cd "$source/src/3rdparty" && find . -name qt_attribution.json | sed 's|^\./||')
}

# Debian's source of the cached Qt as fetched (its .dsc, the original tarball and Debian's changes),
# kept in the folder $1 of the cache for the source ZIP and the notices. A cache whose Qt was
# built before the source was kept fetches it once more: the version names the same files.
keep_qt_source() {
    local folder=$1 version=$2
    [ -e "$folder/.complete" ] && return
    rm -rf "$folder" "$folder.work"
    mkdir -p "$folder.work"
    fetch_qt_source "$folder.work" "$version"
    mkdir -p "$folder"
    mv "$folder.work"/qt6-base_* "$folder/"
    rm -rf "$folder.work"
    touch "$folder/.complete"
}

# The ZIP of the corresponding source, $1: Kestrin's source as built (its files as they are, with
# changes and new files not yet committed), Debian's source of Qt's base as fetched, the exact
# configure options of the Qt build and how to build both again.
make_source_zip() {
    local zip name stage tree commit changed=""
    zip=$(realpath -m "$1")
    name=$(basename "$zip" .zip)
    stage=$(mktemp -d -t kestrin-source.XXXXXX)
    mkdir -p "$stage/$name/qt6-base"
    # The files as they are now, through an index of its own that leaves the user's alone.
    commit=$(git rev-parse HEAD)
    tree=$(export GIT_INDEX_FILE=$stage/index && git read-tree HEAD && git add -A && git write-tree)
    [ "$tree" = "$(git rev-parse "HEAD^{tree}")" ] || changed=" (with changes not yet committed)"
    git archive --prefix="kestrin-$kestrin_version/" "$tree" | tar -x -C "$stage/$name"
    cp "$qt_source"/qt6-base_* "$stage/$name/qt6-base/"
    # The cache's name holds the hash of build_qt's text, so that text is the build that made it.
    {
        echo "# Qt's base for Windows was configured with this command, where \$source is the"
        echo "# unpacked source, \$work/build the build folder, \$toolchain Kestrin's"
        echo "# cmake/mingw-w64-x86_64-posix.cmake and \$prefix the folder to install into; then"
        echo "# built and installed with"
        echo "#   cmake --build \"\$work/build\" && cmake --install \"\$work/build\" --strip"
        declare -f build_qt | grep -o 'cmake -S .*-G Ninja .*' | sed 's/ *> *\/dev\/null;$//; s/ -D/ \\\n    -D/g'
    } | sed 's/$/\r/' >"$stage/$name/qt6-base/configure-options.txt"
    sed "s/@COMMIT@/$commit$changed/; s/@VERSION@/$kestrin_version/g; s/@QT_VERSION@/${qt_version#*:}/g" \
        data/windows/source-readme.txt >"$stage/$name/README.txt"
    rm -f "$zip" "$stage/index"
    (cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
    rm -rf "$stage"
}

# Parallel jobs for Qt's build: one a core, but only as many as the free memory holds at about
# 1.5 GiB a job (a machine shared with other builds runs out of memory otherwise).
qt_build_jobs() {
    local available_kib by_memory cores
    available_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
    by_memory=$((available_kib / (1536 * 1024)))
    cores=$(nproc)
    echo $((by_memory < 1 ? 1 : by_memory < cores ? by_memory : cores))
}

# Sets $qt to the cached Qt for Windows, building it first if no complete build is cached, and
# $qt_source to the folder of its source as fetched, $qt_version to its version. The cache is
# named for the Qt version and for how it is built, so a change to either builds anew.
find_or_build_qt() {
    local recipe
    qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
    recipe=$(declare -f fetch_qt_source build_qt keep_qt_notices | cat - "$toolchain" | sha256sum | cut -c 1-12)
    qt=$cache/qt-$qt_version-mingw64-$recipe
    mkdir -p "$cache"
    if [ ! -e "$qt/.complete" ]; then
        build_qt "$qt" "$qt_version"
        touch "$qt/.complete"
    fi
    qt_source=$cache/qt6-base-$qt_version-source
    keep_qt_source "$qt_source" "$qt_version"
    # What a Windows program built against this Qt loads from beside it: the MinGW runtime and
    # Qt's Japanese catalogue (the same file on every platform).
    local dll
    for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        cp -u "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")" "$qt/bin/"
    done
    mkdir -p "$qt/translations"
    cp -u /usr/share/qt6/translations/qtbase_ja.qm "$qt/translations/"
}

scripts/install-deps.sh build run windows
find_or_build_qt
kestrin_version=$(sed -n 's/^project(Kestrin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
source_zip=$build_dir/kestrin-$kestrin_version-windows-x64-source.zip
scripts/windows-notices.sh "$qt" "$qt_source" "$(basename "$source_zip")" "$build_dir/notices"
# A build folder configured against another Qt is configured afresh: CMake keeps where it found Qt.
fresh=()
grep -qxF "CMAKE_PREFIX_PATH:UNINITIALIZED=$qt" "$build_dir/CMakeCache.txt" 2>/dev/null || fresh=(--fresh)
cmake "${fresh[@]}" -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DKESTRIN_WINDOWS_NOTICES="$(realpath "$build_dir/notices")" "$@" >/dev/null
cmake --build "$build_dir" --parallel

# Wine finds a file by its exact name at once, but where that name is missing, as each rename's
# new name is, it reads the whole folder for the name in another letter case, unless it knows the
# folder folds case. Over the largest test's 32,769 files that makes the run quadratic, minutes
# long. Where it can (as root, with /dev/fuse and lowntfs-3g), the folder of those files is an NTFS
# volume that folds case, holding the ".ciopfs" entry by which Wine knows a case-folding FUSE
# folder; elsewhere it is an ordinary folder and the test takes its minutes.
mount_case_folding_folder() {
    local folder=$1 image=$1.ntfs
    if ! mountpoint -q "$folder"; then
        rm -rf "$folder" "$image"
        mkdir -p "$folder"
        if ! { [ "$(id -u)" -eq 0 ] && [ -c /dev/fuse ] && command -v lowntfs-3g && command -v mkntfs \
            && truncate -s 128M "$image" && mkntfs -F -Q -q "$image" \
            && lowntfs-3g -o ignore_case "$image" "$folder"; } >/dev/null 2>&1; then
            echo "No case-folding volume for the largest test: it runs in an ordinary folder." >&2
            rm -f "$image"
            return 0
        fi
    fi
    mkdir -p "$folder/.ciopfs"
}
unmount_case_folding_folder() {
    if mountpoint -q "$1"; then
        umount "$1" && rm -f "$1.ntfs"
    fi
}

# The tests, each program under Wine with the code page of Japanese Windows (the emulator comes
# from the toolchain file).
many_files=$build_dir/tests/many-files
mount_case_folding_folder "$many_files"
source scripts/wine-env.sh
wine_japanese_locale "$cache/locale"
wine_start "$(realpath "$build_dir")/wineprefix"
trap 'wine_stop; unmount_case_folding_folder "$many_files"' EXIT
# Qt Test writes in the ANSI code page; the log is shown in UTF-8.
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" | iconv -f CP932 -t UTF-8 -c

rm -f "$build_dir"/kestrin-*-windows-x64.zip
cmake --build "$build_dir" --target package >/dev/null
zip=$build_dir/kestrin-$kestrin_version-windows-x64.zip
make_source_zip "$source_zip"
wine_stop
scripts/check-windows-zip.sh "$zip" "$source_zip" "$build_dir/tests/windows" "$build_dir/installed-files.txt"
echo "Built $zip and $source_zip"
