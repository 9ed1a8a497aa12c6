#!/bin/sh
# Installs the build into a temporary prefix, as a person would, and checks
# what lands there: the files in their freedesktop places, the desktop entry
# and the software centre's description as their validators read them, and
# the installed program and its tools answering without a display.
# Usage: check_install.sh BUILD_DIR. Without the validators (CI installs
# them) that part is skipped, unless DAYBROOK_REQUIRE_VALIDATORS is set.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/daybrook bin/daybrook-backup bin/daybrook-export \
    share/daybrook/help/Daybrook.html share/daybrook/empty-journal.mdb \
    share/applications/org.daybrook.Daybrook.desktop \
    share/metainfo/org.daybrook.Daybrook.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.daybrook.Daybrook.svg \
    share/icons/hicolor/16x16/apps/org.daybrook.Daybrook.png \
    share/icons/hicolor/256x256/apps/org.daybrook.Daybrook.png; do
    [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done

version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$prefix/bin/daybrook" --version)
[ "$version" = "daybrook 1.0" ] || { echo "daybrook --version said: $version"; exit 1; }
echo "$version"
copy=$(mktemp -d)
trap 'rm -rf "$prefix" "$copy"' EXIT
"$prefix/bin/daybrook-backup" --journal "$prefix/share/daybrook/empty-journal.mdb" "$copy/Copy.mdb"
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/daybrook-export" --version

if command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null; then
    desktop-file-validate "$prefix/share/applications/org.daybrook.Daybrook.desktop"
    appstreamcli validate --no-net "$prefix/share/metainfo/org.daybrook.Daybrook.metainfo.xml"
elif [ -n "${DAYBROOK_REQUIRE_VALIDATORS:-}" ]; then
    echo "desktop-file-validate or appstreamcli is missing"
    exit 1
else
    echo "SKIP : desktop-file-validate and appstreamcli are not installed"
fi
