#!/bin/sh
# The app at rest against the floor (bench_floor: a bare QRasterWindow copying the same
# changed area from a backdrop and blending a precomputed picture over it), under one
# display server: the app's presents per second and changed area taken from its own run,
# the floor run with the same, then app, floor and the same floor in a QWidget sampled in
# turn (app, floor, widget floor, app, ...) and the means and the ratios printed: the app
# against the floor (the budget's) and against the widget floor (for comparison).
#
#   bench/floor_compare.sh [BUILD=build/rel] [PICTURE=clear_day] [SIZE=540x960] [SAMPLES=2]
#                          [SECONDS=10] [DISPLAY_KIND=x11|wayland|both]
#
# x11 runs under Xvfb, wayland under weston's headless backend (Debian's xvfb, weston and
# qt6-wayland). Each server is started for the run and stopped by its own pid.
set -eu
BUILD=${1:-build/rel}
PICTURE=${2:-clear_day}
SIZE=${3:-540x960}
SAMPLES=${4:-2}
SECONDS_EACH=${5:-10}
KIND=${6:-both}
APP="$BUILD/bench/bench_phone"
FLOOR="$BUILD/bench/bench_floor"
W=${SIZE%x*}
H=${SIZE#*x}
RUNTIME=$(mktemp -d)
chmod 700 "$RUNTIME"
trap 'rm -rf "$RUNTIME"' EXIT

field() { # the number before a phrase in a line of output
    sed -n "s/.* \([0-9.]*\) $1.*/\1/p" | head -n 1
}

compare() {
    first=$("$APP" "$PICTURE" --size="$SIZE" --seconds="$SECONDS_EACH" --rest-only)
    echo "$first"
    presents=$(echo "$first" | field "presents per second")
    changed=$(echo "$first" | sed -n 's/.* changing \([0-9]*\) device px each.*/\1/p')
    side=$(awk -v a="$changed" 'BEGIN { printf "%d", sqrt(a) + 0.5 }')
    every=$(awk -v p="$presents" 'BEGIN { if (p > 0) printf "%.2f", 60 / p; else print 1 }')
    region="${side}x${side}"
    [ "$side" -gt 0 ] || region=0x0
    app_sum=0
    floor_sum=0
    widget_sum=0
    i=0
    while [ "$i" -lt "$SAMPLES" ]; do
        a=$("$APP" "$PICTURE" --size="$SIZE" --seconds="$SECONDS_EACH" --rest-only | field "% of a core")
        f=$("$FLOOR" --size="$SIZE" --region="$region" --every="$every" --seconds="$SECONDS_EACH" | field "% of a core")
        w=$("$FLOOR" --window=widget --size="$SIZE" --region="$region" --every="$every" --seconds="$SECONDS_EACH" |
            field "% of a core")
        echo "  sample $i: app $a %, floor $f %, widget floor $w % (region $region every $every ticks)"
        app_sum=$(awk -v s="$app_sum" -v x="$a" 'BEGIN { print s + x }')
        floor_sum=$(awk -v s="$floor_sum" -v x="$f" 'BEGIN { print s + x }')
        widget_sum=$(awk -v s="$widget_sum" -v x="$w" 'BEGIN { print s + x }')
        i=$((i + 1))
    done
    awk -v a="$app_sum" -v f="$floor_sum" -v w="$widget_sum" -v n="$SAMPLES" -v k="$1" 'BEGIN {
        printf "%s: app %.2f %% of a core, floor %.2f %%, ratio %.2f; widget floor %.2f %%, ratio %.2f\n",
            k, a / n, f / n, (f > 0 ? a / f : 0), w / n, (w > 0 ? a / w : 0) }'
}

if [ "$KIND" = x11 ] || [ "$KIND" = both ]; then
    display=:$((90 + $$ % 9))
    Xvfb "$display" -screen 0 "$((W + 64))x$((H + 64))x24" -nolisten tcp >/dev/null 2>&1 &
    server=$!
    sleep 1
    DISPLAY=$display QT_QPA_PLATFORM=xcb compare "x11 $SIZE $PICTURE"
    kill "$server"
    wait "$server" 2>/dev/null || true
fi
if [ "$KIND" = wayland ] || [ "$KIND" = both ]; then
    socket=sky-bench-$$
    XDG_RUNTIME_DIR=$RUNTIME weston --backend=headless-backend.so --socket="$socket" --width="$((W + 64))" \
        --height="$((H + 64))" --idle-time=0 >/dev/null 2>&1 &
    server=$!
    sleep 2
    XDG_RUNTIME_DIR=$RUNTIME WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland compare "wayland $SIZE $PICTURE"
    kill "$server"
    wait "$server" 2>/dev/null || true
fi
