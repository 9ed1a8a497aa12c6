#!/bin/sh
# Runs a test program where a screen reader's bridge is on, so that Qt tells
# of focus and selection as it does on a reader's desktop (offscreen it tells
# nothing): its own session bus, the accessibility bus and an X server.
# reader_session.sh PROGRAM [ARGS...]
if [ -z "$READER_SESSION" ]; then
  missing=""
  for tool in dbus-run-session dbus-send Xvfb /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
  done
  # (test_atspi, which needs the same and more, fails where CI lacks them)
  [ -n "$missing" ] && { echo "SKIP   : missing:$missing"; exit 0; }
  READER_SESSION=1 exec dbus-run-session -- sh "$0" "$@"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
displays=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displays" >/dev/null 2>&1 &
server=$!
trap 'kill $server $launcher 2>/dev/null; rm -f "$displays"' EXIT
tries=0
until [ -s "$displays" ] &&
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1; do
  tries=$((tries + 1))
  [ $tries -gt 300 ] && { echo "no X server or accessibility bus" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=:$(head -n 1 "$displays") QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
status=$?
exit $status
