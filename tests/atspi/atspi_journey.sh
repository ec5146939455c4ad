#!/usr/bin/env bash
# The first use over AT-SPI: the real app on the virtual X display and private session bus
# of on_display.sh (the xcb platform: the offscreen one has no accessibility bridge),
# driven by first_use_journey.py through Debian's python3 and pyatspi. Weather from the
# sample services on 127.0.0.1, places from the built-in catalogue: nothing leaves the
# machine.
#   on_display.sh atspi_journey.sh <skyease> <sample-services>
set -euo pipefail
app_bin="$1"
services_bin="$2"
here="$(cd "$(dirname "$0")" && pwd)"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x /usr/bin/python3 ] || fail "/usr/bin/python3 is missing"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"
[ -n "${DISPLAY:-}" ] && [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "run me through on_display.sh"

work="$(mktemp -d)"
services_pid=""
cleanup() {
  [ -n "$services_pid" ] && kill "$services_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

coproc SERVICES { exec "$services_bin" --port 0 --print-port --quiet --at 2026-06-15T11:00:00Z; }
services_pid=$SERVICES_PID
read -r -t 30 line <&"${SERVICES[0]}" || fail "the sample services did not start"
base="${line#listening on }"

mkdir -p "$work/config/skyease" "$work/data" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/config/skyease/services.ini" <<INI
[services]
weather_base_url="$base"
city_base_url="builtin://cities"
weather_icon_base_url="$base"
open_meteo_base_url="$base"
open_meteo_air_base_url="$base"
weather_provider="auto"
weather_key=""
INI

# A home of its own, so no desktop setting of the machine's user reaches the app.
env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 TZ=UTC DISPLAY="$DISPLAY" \
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
  XDG_RUNTIME_DIR="$work/runtime" ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" SKY_ATSPI_WAIT="${SKY_ATSPI_WAIT:-90}" \
  DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" /usr/bin/python3 "$here/first_use_journey.py" "$app_bin" "Brighton" \
  "Brighton, England, United Kingdom"
