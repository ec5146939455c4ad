#!/bin/sh
# floor_compare.sh over every weather picture at both phone sizes, under one display kind:
#
#   bench/floor_all.sh [BUILD=build/rel] [DISPLAY_KIND=x11|wayland|both] [SAMPLES=2] [SECONDS=10]
#
# Prints each run's summary line (app, floor and widget floor in % of a core, the ratios).
set -eu
BUILD=${1:-build/rel}
KIND=${2:-both}
SAMPLES=${3:-2}
SECONDS_EACH=${4:-10}
here=$(dirname "$0")
for size in 540x960 1080x1920; do
    for picture in clear_day clear_night rain snow grey; do
        "$here/floor_compare.sh" "$BUILD" "$picture" "$size" "$SAMPLES" "$SECONDS_EACH" "$KIND" 2>/dev/null |
            grep -E '^(x11|wayland) '
    done
done
