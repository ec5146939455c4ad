#!/usr/bin/env bash
# The background watcher's systemd user units: what they must say, and systemd-analyze
# verify finding nothing wrong with them (ExecStart pointed at where the binary is now).
#   verify_watch_units.sh <service file> <timer file> <ExecStart's binary> <that binary now>
set -euo pipefail
service="$1"
timer="$2"
named="$3"
real="$4"
fail() { echo "FAIL: $*" >&2; exit 1; }

grep -qx "ExecStart=$named" "$service" || fail "$service does not start $named"
grep -qx "Type=oneshot" "$service" || fail "$service is not a oneshot"
grep -qx "OnCalendar=hourly" "$timer" || fail "$timer is not hourly"
grep -qx "Persistent=true" "$timer" || fail "$timer does not catch up missed runs"
grep -qE "^RandomizedDelaySec=[1-9][0-9]*min$" "$timer" || fail "$timer has no spread of minutes"
[ -x "$real" ] || fail "no binary at $real"

if ! command -v systemd-analyze >/dev/null; then
  echo "SKIP: systemd-analyze is not installed; the units' keys were checked by hand only"
  exit 0
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
sed "s#^ExecStart=$named\$#ExecStart=$real#" "$service" >"$tmp/skyease-watch.service"
cp "$timer" "$tmp/skyease-watch.timer"
# The man page is checked where it is installed, not through man's own path.
if ! out="$(systemd-analyze verify --man=no "$tmp/skyease-watch.timer" "$tmp/skyease-watch.service" 2>&1)"; then
  if grep -qE "Failed to (initialize manager|lookup RuntimeDirectory)" <<<"$out"; then
    echo "SKIP: systemd-analyze cannot run in this container: $out"
    exit 0
  fi
  echo "$out"
  fail "systemd-analyze verify"
fi
[ -z "$out" ] || { echo "$out"; fail "systemd-analyze verify warned"; }
echo "the watcher's units verify"
