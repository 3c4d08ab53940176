#!/usr/bin/env bash
# deb_package.sh <build folder> <package folder> <version> <application id>: makes the Debian
# package of the build into the package folder, as the build's package target does, and checks
# its control fields and its files.
set -euo pipefail
build_dir=$1
deb_dir=$2
version=$3
id=$4
fail() { echo "$*" >&2; exit 1; }

rm -rf "$deb_dir"
cpack --config "$build_dir/CPackConfig.cmake" -B "$deb_dir" >/dev/null
debs=("$deb_dir"/kestrin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one kestrin .deb in $deb_dir"
deb=${debs[0]}

info=$(dpkg-deb --info "$deb")
field() { sed -n "s/^ $1: //p" <<<"$info"; }
[ "$(field Package)" = kestrin ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
depends=$(field Depends)
for dependency in fonts-noto-cjk qt6-translations-l10n libqt6widgets6 libqt6core6 libc6; do
    grep -Eq "(^|, )$dependency( |,|$)" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done

contents=$(dpkg-deb --contents "$deb")
for path in usr/bin/kestrin usr/share/applications/$id.desktop \
    usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
    usr/share/icons/hicolor/256x256/apps/$id.png usr/share/metainfo/$id.metainfo.xml \
    usr/share/man/man1/kestrin.1; do
    grep -Eq " \./$path\$" <<<"$contents" || fail "the package lacks /$path"
done
grep -E ' \./usr/bin/kestrin$' <<<"$contents" | grep -q '^-rwxr-xr-x root/root' \
    || fail "/usr/bin/kestrin is not an executable owned by root"
