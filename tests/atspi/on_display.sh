#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb) and a private session bus
# (dbus-run-session), whose accessibility bus at-spi2-core's launcher starts on demand.
#   on_display.sh <command> [args...]
# Exit 77 (skipped) only when no display can be started; else the command's own status.
set -euo pipefail
skip() { echo "SKIP: $*"; exit 77; }
command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing" >&2; exit 1; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "FAIL: at-spi2-core is not installed" >&2; exit 1; }
command -v Xvfb >/dev/null || skip "Xvfb is not installed, so no display can be started"

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number of the server's own choosing, written to a pipe: no race for a free one.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display=""
read -r -t 30 display <"$work/display" || true
if [ -z "$display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  skip "the virtual display did not start: $(tr '\n' ' ' <"$work/xvfb.log")"
fi
# The accessibility bus brought up first, as a desktop session does: Qt's bridge only
# waits for it to appear and never starts it.
status=0
DISPLAY=":$display" dbus-run-session -- bash -c '
  dbus-send --session --print-reply --reply-timeout=30000 --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || { echo "FAIL: the accessibility bus did not start" >&2; exit 1; }
  exec "$@"' bash "$@" || status=$?
exit "$status"
