#!/usr/bin/env bash
# Makes docs/screenshots, the README's and the software centre's pictures of the main
# screens, from the headless harness: runs the scenario tests that draw them, then scales
# each picture to 540 x 960. Run it after a change that shows on these screens.
#   tools/screenshots/make_screenshots.sh [test build dir, default build/test]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/test}"
[ -f "$build/CMakeCache.txt" ] || { echo "No test build in $build: run ./test first" >&2; exit 1; }
cmake --build "$build" --parallel "${SKY_JOBS:-8}" --target test_scenarios screenshot_scale
out_dir="$build/test-output"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$build/tests/test_scenarios" \
  --gtest_filter='HomeRender.DayAndNightForEachDayType:ForecastRender.HourlyPanelByDayAndAtNight:LocationsScreen.Pictures:SymptomsRender.TrackerWithAWeekOfLevels:BreathingRender.HoldingInTheRainByDay' \
  >/dev/null
mkdir -p docs/screenshots
# harness picture -> screenshot (the names the metainfo gives)
for pair in home_day_good:home-day home_night_normal:home-night forecast_hourly_day:forecast \
            locations_five_day:places symptoms_tracker_day:diary breathing_rain_day:breathing; do
  "$build/tools/screenshots/screenshot_scale" "$out_dir/${pair%%:*}.png" "docs/screenshots/${pair#*:}.png" 540 960
done
echo "docs/screenshots: $(ls docs/screenshots | tr '\n' ' ')"
