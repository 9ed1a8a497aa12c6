#!/bin/sh
# Runs the program as a screen reader meets it: its own session bus, the
# accessibility bus, an X server, and the tree read over AT-SPI.
# atspi_session.sh BIN_DIR
bin_dir=$1
here=$(dirname "$0")

missing=""
for tool in dbus-run-session dbus-send Xvfb xdotool openbox /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
# Debian's python, where the GObject bindings of libatspi are installed.
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
  >/dev/null 2>&1 || missing="$missing python3-gi/gir1.2-atspi-2.0"
if [ -n "$missing" ]; then
  if [ "${DAYBROOK_REQUIRE_ATSPI:-}" = 1 ]; then
    echo "missing:$missing" >&2
    exit 1
  fi
  echo "SKIP : missing:$missing"
  exit 0
fi
exec dbus-run-session -- "$python" -B "$here/atspi_journeys.py" "$bin_dir"
