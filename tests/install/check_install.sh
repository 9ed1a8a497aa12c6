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

# The package's install step, run on a folder of our own: the adding of the
# group and the owners are left out (stubs), the modes are the package's. The
# shared folder is sticky, so no member deletes or renames another's journal,
# and stays writable by the group for SQLite's log; a folder from before gains
# the sticky bit and keeps its journal.
step=$(mktemp -d)
trap 'rm -rf "$prefix" "$copy" "$step"' EXIT
postinst="$build/packaging/postinst"
shared=$(sed -n 's/^shared=//p' "$postinst")
data=$(sed -n 's|.* \(/[^ ]*\)/empty-journal.mdb.*|\1|p' "$postinst")
mkdir "$step/stubs"
printf '#!/bin/sh\nexit 0\n' >"$step/stubs/getent"
cp "$step/stubs/getent" "$step/stubs/addgroup"
cat >"$step/stubs/install" <<'STUB'
#!/bin/sh
n=$#
while [ "$n" -gt 0 ]; do
    case $1 in
    -o | -g) shift 2; n=$((n - 2)) ;;
    *) set -- "$@" "$1"; shift; n=$((n - 1)) ;;
    esac
done
exec /usr/bin/install "$@"
STUB
chmod +x "$step/stubs/getent" "$step/stubs/addgroup" "$step/stubs/install"
sed -e "s|$shared|$step/shared|g" -e "s|$data|$prefix/share/daybrook|g" "$postinst" >"$step/postinst"
modes() { echo "$(stat -c %a "$step/shared") $(stat -c %a "$step/shared/Daybrook.mdb")"; }
PATH="$step/stubs:$PATH" sh "$step/postinst" configure
[ "$(modes)" = "3770 660" ] || { echo "the install step made: $(modes)"; exit 1; }
chmod 2770 "$step/shared"
echo "a journal of its own" >"$step/shared/Daybrook.mdb"
PATH="$step/stubs:$PATH" sh "$step/postinst" configure
[ "$(modes)" = "3770 660" ] || { echo "the install step left: $(modes)"; exit 1; }
[ "$(cat "$step/shared/Daybrook.mdb")" = "a journal of its own" ] || { echo "journal replaced"; exit 1; }
echo "install step: shared folder 3770, journal 660"

if command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null; then
    desktop-file-validate "$prefix/share/applications/org.daybrook.Daybrook.desktop"
    appstreamcli validate --no-net "$prefix/share/metainfo/org.daybrook.Daybrook.metainfo.xml"
elif [ -n "${DAYBROOK_REQUIRE_VALIDATORS:-}" ]; then
    echo "desktop-file-validate or appstreamcli is missing"
    exit 1
else
    echo "SKIP : desktop-file-validate and appstreamcli are not installed"
fi
