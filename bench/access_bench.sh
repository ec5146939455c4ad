#!/usr/bin/env bash
# bench_access with one assistive technology listening (bench/atspi_listener.py, Debian's
# python3 with pyatspi), on a virtual display and buses of its own (tests/atspi/on_display.sh).
#   bench/access_bench.sh <build dir> [bench_access options]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
shift
exec "$here/../tests/atspi/on_display.sh" bash -c '
  here="$1"; bench="$2"; shift 2
  coproc LISTENER { exec /usr/bin/python3 "$here/atspi_listener.py"; }
  listener=$LISTENER_PID
  trap "kill $listener 2>/dev/null || true" EXIT
  read -r -t 30 said <&"${LISTENER[0]}" && [ "$said" = listening ] || { echo "the listener did not start" >&2; exit 1; }
  QT_QPA_PLATFORM=xcb "$bench" "$@"' bash "$here" "$build/bench/bench_access" "$@"
