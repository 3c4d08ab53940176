#!/usr/bin/env bash
# install_tree.sh <build folder> <application id>: installs the build under /usr into a
# temporary DESTDIR, checks that the tree holds exactly what a desktop expects (the files of both
# packages), and validates the desktop entry and the software centre's description as a
# distribution does.
set -euo pipefail
build_dir=$1
id=$2
root=$(mktemp -d -t kestrin-install.XXXXXX)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build_dir" --prefix /usr >/dev/null

expected="usr/bin/kestrin
usr/share/applications/$id.desktop
usr/share/doc/kestrin/README.md
usr/share/doc/kestrin/changelog.gz
usr/share/doc/kestrin/copyright
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/icons/hicolor/symbolic/apps/$id-symbolic.svg
usr/share/licenses/kestrin/LICENSE
usr/share/man/ja/man1/kestrin.1.gz
usr/share/man/man1/kestrin.1.gz
usr/share/metainfo/$id.metainfo.xml"
actual=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
    echo "installed tree differs from the expected one:" >&2
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    exit 1
fi

fail() { echo "$*" >&2; exit 1; }
[ -x "$root/usr/bin/kestrin" ] || fail "usr/bin/kestrin is not executable"
for size in 48 256; do
    file "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size," \
        || fail "the ${size}x$size icon is not a $size-pixel PNG"
done
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/usr/share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo names another desktop entry"
for page in man/man1 man/ja/man1; do
    gzip -t "$root/usr/share/$page/kestrin.1.gz" || fail "$page/kestrin.1.gz is not gzip data"
done

entry=$root/usr/share/applications/$id.desktop
# The one-window hint in the key that GNOME Shell and Plasma's task manager read: the standard
# SingleMainWindow is unknown to the validator of Debian 12, which then rejects the entry.
grep -qx 'X-GNOME-SingleWindow=true' "$entry" || fail "the desktop entry lacks X-GNOME-SingleWindow=true"
# The entry as shipped, warnings and hints included: the validator prints those and passes.
report=$(desktop-file-validate "$entry") || { echo "$report" >&2; fail "the desktop entry is not valid"; }
[ -z "$report" ] || { echo "$report" >&2; fail "the validator has remarks on the desktop entry"; }
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
