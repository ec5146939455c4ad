#!/usr/bin/env bash
# The watcher as the timer starts it, end to end: the real binary under a fake clock
# (faketime), the sample services for the weather, a fake notification server on a
# private session bus (the script runs under dbus-run-session). A run at 09:00 tells the
# coming fall once; another in the same hour and one at 23:00 tell nothing more; the save
# file is never written; the watcher's own file holds the hour's sample.
# With "keyless" it has no key, so the keyless service's path of the sample services answers.
#   watch_end_to_end.sh <skyease-watch> <sample-services> <fake_notification_server> [keyed|keyless]
set -euo pipefail
watch_bin="$1"
services_bin="$2"
server_bin="$3"
mode="${4:-keyed}"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v faketime >/dev/null || { echo "SKIP: faketime is not installed"; exit 0; }
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "run me under dbus-run-session"

home="$(mktemp -d)"
services_pid=""
server_pid=""
cleanup() {
  [ -n "$services_pid" ] && kill "$services_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/config/skyease" "$home/data/skyease" "$home/cache"

# The sample services' weather is a pure function of place and time: at this hour Brighton's
# forecast falls well past 3 hPa within the next day.
at="2027-01-05 09:00:00"
coproc SERVICES { exec "$services_bin" --port 0 --print-port --quiet --at "${at/ /T}Z"; }
services_pid=$SERVICES_PID
read -r -t 30 line <&"${SERVICES[0]}" || fail "the sample services did not start"
base="${line#listening on }"
if [ "$mode" = keyless ]; then
  printf '[services]\nweather_base_url="%s"\nopen_meteo_base_url="%s"\ncity_base_url=""\n' "$base" "$base" \
    >"$home/config/skyease/services.ini"
else
  printf '[services]\nweather_base_url="%s"\ncity_base_url=""\nweather_icon_base_url="%s"\nweather_key="%s"\n' \
    "$base" "$base" 00000000000000000000000000000000 >"$home/config/skyease/services.ini"
fi
save="$home/data/skyease/savefile.ini"
printf '[General]\nHaveUsed="true"\n[Location]\nLocation Home=0\nLocations Count=0\nLocation Name 0="Brighton, England, United Kingdom"\nLocation Shortname 0="Brighton"\n[Preferences]\nBackground Warning="true"\nPressure Alert="3"\n' >"$save"
before="$(sha256sum "$save")"
# A lock left by a copy that died (empty, as after a power cut): nobody answers on the
# socket, so the app counts as closed.
: >"$home/data/skyease/skyease.lock"

calls="$home/calls.txt"
"$server_bin" "$calls" 300 &
server_pid=$!
for _ in $(seq 1 600); do # a minute at most
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.Notifications 2>/dev/null | grep -q "boolean true" && break
  sleep 0.1
done

run_at() {
  # "@" starts the fake clock at that time and lets it run, so the event loop's timers work.
  env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" TZ=UTC \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    faketime -f "@$1" "$watch_bin"
}
count() { [ -f "$calls" ] && wc -l <"$calls" || echo 0; }

out="$(run_at "$at" 2>&1)" || fail "the first run ended in failure: $out"
echo "09:00: $out"
[ "$(count)" -eq 1 ] || fail "the first run sent $(count) notifications, not 1: $out"
IFS='|' read -r app _ icon summary body actions entry category urgency _ <"$calls"
[ "$app" = "Skyease" ] && [ "$icon" = "io.github.skyease.Skyease" ] && [ "$entry" = "io.github.skyease.Skyease" ] ||
  fail "not told as the app: $(cat "$calls")"
[ "$summary" = "Pressure falling" ] || fail "summary: $summary"
grep -qE '^Brighton: pressure will fall [0-9]+ hPa by [0-2][0-9]:[0-5][0-9] (today|tomorrow)$' <<<"$body" ||
  fail "body: $body"
[ "$actions" = "0" ] && [ "$category" = "x-skyease.pressure" ] && [ "$urgency" = "1:uchar" ] ||
  fail "hints: $(cat "$calls")"

out="$(run_at "2027-01-05 09:20:00" 2>&1)" || fail "the second run ended in failure: $out"
echo "09:20: $out"
out="$(run_at "2027-01-05 23:00:00" 2>&1)" || fail "the night run ended in failure: $out"
echo "23:00: $out"
[ "$(count)" -eq 1 ] || fail "the same fall was told $(count) times"

[ "$(sha256sum "$save")" = "$before" ] || fail "the save file was written"
kept="$home/data/skyease/watch.ini"
[ "$(stat -c %a "$kept")" = "600" ] || fail "watch.ini is not the user's alone"
grep -q "^Sample 0=\"$(date -u -d "$at" +%s) " "$kept" || fail "no sample of 09:00 in watch.ini: $(cat "$kept")"
echo "the watcher ($mode) told the fall once, at 09:00, and kept its samples"
