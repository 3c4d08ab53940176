#!/usr/bin/env bash
# deb_package.sh <build folder> <package folder> <version> <application id>: makes the Debian
# package of the build into the package folder, as the build's package target does, and checks
# its control fields, its files, its changelog and what lintian finds in it.
set -euo pipefail
build_dir=$1
deb_dir=$2
version=$3
id=$4
fail() { echo "$*" >&2; exit 1; }

rm -rf "$deb_dir"
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$deb_dir" >/dev/null
debs=("$deb_dir"/kestrin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one kestrin .deb in $deb_dir"
deb=${debs[0]}

info=$(dpkg-deb --info "$deb")
field() { sed -n "s/^ $1: //p" <<<"$info"; }
[ "$(field Package)" = kestrin ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
maintainer=$(field Maintainer)
grep -Eq '^[^<>]+ <[^@<> ]+@[^@<> ]+\.[^@<> ]+>$' <<<"$maintainer" \
    || fail "Maintainer is not \"Name <address>\": $maintainer"
depends=$(field Depends)
for dependency in fonts-noto-cjk qt6-translations-l10n libqt6widgets6 libqt6core6 libc6; do
    grep -Eq "(^|, )$dependency( |,|$)" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done

contents=$(dpkg-deb --contents "$deb")
for path in usr/bin/kestrin usr/share/applications/$id.desktop \
    usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/symbolic/apps/$id-symbolic.svg \
    usr/share/icons/hicolor/48x48/apps/$id.png usr/share/icons/hicolor/256x256/apps/$id.png \
    usr/share/metainfo/$id.metainfo.xml usr/share/man/man1/kestrin.1.gz \
    usr/share/man/ja/man1/kestrin.1.gz usr/share/doc/kestrin/copyright \
    usr/share/doc/kestrin/changelog.gz usr/share/doc/kestrin/README.md; do
    grep -Eq " \./$path\$" <<<"$contents" || fail "the package lacks /$path"
done
grep -E ' \./usr/bin/kestrin$' <<<"$contents" | grep -q '^-rwxr-xr-x root/root' \
    || fail "/usr/bin/kestrin is not an executable owned by root"
grep -q ' \./usr/share/licenses/' <<<"$contents" && fail "the Debian package carries the RPM's licence file"

# The changelog's newest entry is this version, signed by the Maintainer; the software centre's
# releases start with it too.
unpacked=$deb_dir/unpacked
dpkg-deb -x "$deb" "$unpacked"
zcat "$unpacked/usr/share/doc/kestrin/changelog.gz" >"$deb_dir/changelog"
changelog=$(dpkg-parsechangelog -l "$deb_dir/changelog")
grep -qx "Version: $version" <<<"$changelog" || fail "the changelog's newest entry is not $version"
grep -qx "Maintainer: $maintainer" <<<"$changelog" || fail "the changelog is not signed by $maintainer"
grep -q "<release version=\"$version\" date=\"" "$unpacked/usr/share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo's releases lack $version"

# lintian as Debian's archive runs it, every tag shown: no error and no warning, and no hardening
# tag but the one for fortified functions, which only calls whose buffer size is known when
# compiled earn.
tags=$(lintian --pedantic --display-info --tag-display-limit 0 --fail-on none "$deb" 2>/dev/null) \
    || fail "lintian did not run"
if grep -Eq '^[EW]: |hardening-no-(relro|bindnow|pie|stackprotector)' <<<"$tags"; then
    fail "lintian found: $tags"
fi
echo "lintian: ${tags:-no tags}"
