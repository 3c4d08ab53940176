#!/usr/bin/env bash
# rpm_package.sh <build folder> <package folder> <version> <application id>: makes the RPM of the
# build into the package folder, from the install rules the Debian package is made from, and
# checks its files and what it requires, as rpm reads them.
set -euo pipefail
build_dir=$1
rpm_dir=$2
version=$3
id=$4
fail() { echo "$*" >&2; exit 1; }

rm -rf "$rpm_dir"
cpack -G RPM --config "$build_dir/CPackConfig.cmake" -B "$rpm_dir" >/dev/null
rpms=("$rpm_dir"/kestrin-"$version"-1.*.rpm)
[ ${#rpms[@]} -eq 1 ] && [ -f "${rpms[0]}" ] || fail "expected one kestrin-$version RPM in $rpm_dir"
rpm=${rpms[0]}

# Only the program's own files and folders: the shared folders are the system's.
expected="/usr/bin/kestrin
/usr/share/applications/$id.desktop
/usr/share/doc/kestrin
/usr/share/doc/kestrin/README.md
/usr/share/icons/hicolor/256x256/apps/$id.png
/usr/share/icons/hicolor/48x48/apps/$id.png
/usr/share/icons/hicolor/scalable/apps/$id.svg
/usr/share/icons/hicolor/symbolic/apps/$id-symbolic.svg
/usr/share/licenses/kestrin
/usr/share/licenses/kestrin/LICENSE
/usr/share/man/ja/man1/kestrin.1.gz
/usr/share/man/man1/kestrin.1.gz
/usr/share/metainfo/$id.metainfo.xml"
actual=$(rpm -qpl "$rpm" | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
    echo "the RPM's files differ from the expected ones:" >&2
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    exit 1
fi
[ "$(rpm -qpL "$rpm")" = /usr/share/licenses/kestrin/LICENSE ] || fail "the licence is not marked as one"

requires=$(rpm -qpR "$rpm")
for requirement in 'font(notosanscjkjp)' '(qt6-qttranslations or qt6-translations)' \
    'libQt6Widgets.so.6()(64bit)' 'libQt6Core.so.6()(64bit)' 'libc.so.6()(64bit)'; do
    grep -qxF "$requirement" <<<"$requires" || fail "the RPM does not require $requirement: $requires"
done
rpm -qp --changelog "$rpm" | head -n 1 | grep -q -- "- $version-1\$" \
    || fail "the RPM's changelog does not start with $version"
