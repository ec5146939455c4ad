#!/usr/bin/env bash
# One background watcher run's CPU time and peak resident memory, as the timer starts it:
# the real binary against the sample services, telling a fall to the fake notification
# server on a private session bus. Each round is a fresh home: the first run asks both
# addresses and notifies; the second, an hour later, asks the current weather only.
#   bench/watch_run.sh <build dir> [rounds]
set -euo pipefail
build="$(cd "$1" && pwd)"
rounds="${2:-5}"
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then exec dbus-run-session -- "$0" "$@"; fi
watch_bin="$build/skyease-watch"
services_bin="$build/tools/sample-services/sample-services"
server_bin="$build/tests/fake_notification_server"
at="2027-01-05 09:00:00"
coproc SERVICES { exec "$services_bin" --port 0 --print-port --quiet --at "${at/ /T}Z"; }
trap 'kill $SERVICES_PID 2>/dev/null || true' EXIT
read -r -t 30 line <&"${SERVICES[0]}"
base="${line#listening on }"
"$server_bin" "$(mktemp)" 600 &
server=$!
trap 'kill $SERVICES_PID $server 2>/dev/null || true' EXIT
sleep 1
for r in $(seq 1 "$rounds"); do
  home="$(mktemp -d)"
  mkdir -p "$home/config/skyease" "$home/data/skyease"
  printf '[services]\nweather_base_url="%s"\ncity_base_url=""\nweather_key="00000000000000000000000000000000"\n' \
    "$base" >"$home/config/skyease/services.ini"
  printf '[General]\nHaveUsed="true"\n[Location]\nLocation Name 0="Brighton, England, United Kingdom"\n[Preferences]\nBackground Warning="true"\nPressure Alert="3"\n' \
    >"$home/data/skyease/savefile.ini"
  for when in "$at" "2027-01-05 10:00:00"; do
    # bash's own timing for the CPU (to the millisecond; faketime's wrapper included), GNU
    # time's for the peak resident (the largest of the processes it waited for).
    TIMEFORMAT="round $r, $when: %3U s user + %3S s system"
    time (env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
      XDG_CACHE_HOME="$home/cache" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" TZ=UTC \
      FAKETIME_DONT_FAKE_MONOTONIC=1 /usr/bin/time -f "  %M KB peak" \
      faketime -f "@$when" "$watch_bin" 2>&1 | grep -v '^skyease-watch:' || true)
  done
  rm -rf "$home"
done
