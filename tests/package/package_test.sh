#!/usr/bin/env bash
# Builds the Debian package from a Release build in its own folder, unpacks it, checks that
# every library the binary needs comes from a declared dependency, validates the installed
# desktop files, and starts the unpacked binary offscreen with data folders of its own
# against the sample services until it has asked them for the weather.
#   package_test.sh <source dir> <package build dir> <sample-services binary> <stated dependencies...>
set -euo pipefail
src="$1"
build="$2"
services_bin="$3"
shift 3
stated=("$@")
jobs="${SKY_JOBS:-$(nproc)}"

fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== Release build and package in $build"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYEASE_TESTS=OFF -DSKYEASE_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$jobs" --target skyease skyease-watch app_icons watch_man package_docs
rm -f "$build"/skyease_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/skyease_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no skyease_*.deb in $build"
deb="${debs[0]}"
echo "package: $deb"

stage="$build/staging"
rm -rf "$stage"
mkdir -p "$stage"
dpkg -x "$deb" "$stage/root"
root="$stage/root"
bin="$root/usr/bin/skyease"
[ -x "$bin" ] || fail "no usr/bin/skyease in the package"
for f in usr/share/applications/io.github.skyease.Skyease.desktop \
         usr/share/metainfo/io.github.skyease.Skyease.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/io.github.skyease.Skyease.svg \
         usr/share/icons/hicolor/48x48/apps/io.github.skyease.Skyease.png \
         usr/share/icons/hicolor/256x256/apps/io.github.skyease.Skyease.png \
         usr/share/skyease/services.ini \
         usr/bin/skyease-watch \
         usr/lib/systemd/user/skyease-watch.service \
         usr/lib/systemd/user/skyease-watch.timer \
         usr/share/man/man1/skyease-watch.1.gz; do
  [ -f "$root/$f" ] || fail "the package lacks $f"
done
"$src/tests/package/validate_desktop_files.sh" "$root/usr/share/applications/io.github.skyease.Skyease.desktop" \
  "$root/usr/share/metainfo/io.github.skyease.Skyease.metainfo.xml"
"$src/tests/package/verify_watch_units.sh" "$root/usr/lib/systemd/user/skyease-watch.service" \
  "$root/usr/lib/systemd/user/skyease-watch.timer" /usr/bin/skyease-watch "$root/usr/bin/skyease-watch"
grep -qx "X-GNOME-UsesNotifications=true" "$root/usr/share/applications/io.github.skyease.Skyease.desktop" ||
  fail "the desktop entry does not say the app notifies"
appstreamcli validate-tree --no-net --strict "$root" >/dev/null || {
  appstreamcli validate-tree --no-net --strict --explain "$root"; fail "appstreamcli validate-tree"; }

echo "== lintian"
# Every error and warning fails, but one the package overrides with its reason: each
# override line follows a comment that says why.
overrides="$root/usr/share/lintian/overrides/skyease"
if [ -f "$overrides" ]; then
  awk 'NF && !/^#/ { if (!reason) { print "lintian override without a reason above it: " $0; bad = 1 } }
       { reason = /^#/ }
       END { exit bad }' "$overrides" || fail "an override in $overrides has no reason"
fi
lintian --fail-on error,warning --display-level ">=warning" "$deb" || fail "lintian reports an error or a warning"
for f in usr/share/doc/skyease/copyright usr/share/doc/skyease/changelog.gz usr/share/man/man1/skyease.1.gz; do
  [ -f "$root/$f" ] || fail "the package lacks $f"
done
# The copyright file credits every data source the app shows or holds.
copyright="$(tr -s ' \n' '  ' <"$root/usr/share/doc/skyease/copyright")"
for credit in GeoNames CC-BY-4.0 Open-Meteo OpenWeatherMap "Copernicus Atmosphere Monitoring Service" GPL-3+; do
  grep -qF "$credit" <<<"$copyright" || fail "the copyright file does not name $credit"
done
# Each package name appears once in Depends, however many versions the tools found.
dupes="$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -E 's/\(.*\)//; s/[[:space:]]//g' | grep -v '^$' | sort | uniq -d)"
[ -z "$dupes" ] || fail "Depends names more than once: $dupes"

echo "== dependencies"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
# The package names declared, without versions; alternatives count each.
declared="$(echo "$depends" | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:any//; s/[[:space:]]//g' | grep -v '^$' | sort -u)"
for p in "${stated[@]}"; do
  grep -qx "$p" <<<"$declared" || fail "the stated run-time dependency $p is not declared"
done

recommends="$(dpkg-deb -f "$deb" Recommends)"
echo "Recommends: $recommends"
for p in ${SKY_STATED_RECOMMENDS:-}; do
  grep -qw -- "$p" <<<"$recommends" || fail "the stated recommended package $p is not recommended"
done

# The package a library file belongs to, whether dpkg knows it under /lib or /usr/lib.
owner() {
  local path="$1" real
  real="$(readlink -f "$path")"
  for p in "$path" "$real" "${path#/usr}" "/usr$path" "${real#/usr}" "/usr$real"; do
    local o
    if o="$(dpkg -S "$p" 2>/dev/null)"; then
      echo "$o" | head -n 1 | cut -d: -f1
      return 0
    fi
  done
  return 1
}

# What the declared packages bring, through their own dependencies (installed ones).
closure="$declared"
frontier="$declared"
for _ in $(seq 1 30); do
  [ -z "$frontier" ] && break
  next=""
  for p in $frontier; do
    d="$(dpkg-query -W -f='${Depends}, ${Pre-Depends}\n' "$p" 2>/dev/null || true)"
    for q in $(echo "$d" | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:any//; s/[[:space:]]//g' | grep -v '^$'); do
      grep -qx "$q" <<<"$closure" || { closure="$closure"$'\n'"$q"; next="$next $q"; }
    done
  done
  frontier="$next"
done

ldd_out="$(ldd "$bin")"
if grep -q "not found" <<<"$ldd_out"; then
  echo "$ldd_out"
  fail "a library of the binary is not found"
fi
needed="$(objdump -p "$bin" | awk '/NEEDED/ {print $2}')"
# The pixel kernels pick their unit at run time through Highway's shared library.
grep -qx "libhwy.so.1" <<<"$needed" || fail "the binary does not link libhwy.so.1"
checked=0
while read -r name arrow path _; do
  [ "$arrow" = "=>" ] || continue
  [ -e "$path" ] || continue
  pkg="$(owner "$path")" || fail "no Debian package holds $path ($name)"
  pkg="${pkg%%:*}"
  if grep -qx "$name" <<<"$needed"; then
    # Linked by the binary itself: the package must be declared.
    grep -qx "$pkg" <<<"$declared" || fail "$name comes from $pkg, which the package does not declare"
  else
    grep -qx "$pkg" <<<"$closure" || fail "$name comes from $pkg, which no declared dependency brings"
  fi
  checked=$((checked + 1))
done <<<"$ldd_out"
[ "$checked" -gt 0 ] || fail "ldd listed no library"
echo "$checked libraries, each from a declared dependency or one of theirs"

echo "== the unpacked binary starts"
home="$stage/home"
mkdir -p "$home/config/skyease" "$home/data/skyease" "$home/cache"
log="$stage/services.log"
coproc SERVICES { exec "$services_bin" --port 0 --print-port 2>"$log"; }
services_pid=$SERVICES_PID
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$services_pid" 2>/dev/null || true
}
trap cleanup EXIT
read -r -t 30 line <&"${SERVICES[0]}" || fail "the sample services did not start"
base="${line#listening on }"
# The built-in catalogue finds the place; only the weather goes to the sample services.
cat >"$home/config/skyease/services.ini" <<INI
[services]
weather_base_url="$base"
city_base_url=""
weather_icon_base_url="$base"
open_meteo_air_base_url="$base"
weather_key="00000000000000000000000000000000"
geoip_base_url="$base"
INI
# A returning user: the home place is the default one.
printf '[General]\nHaveUsed="true"\n' >"$home/data/skyease/savefile.ini"
XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" HOME="$home" \
  QT_QPA_PLATFORM=offscreen "$bin" >"$stage/app.log" 2>&1 &
app_pid=$!
asked=0
for _ in $(seq 1 240); do # 60 s at most
  if grep -q "/data/2.5/weather" "$log"; then asked=1; break; fi
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.25
done
if [ "$asked" -ne 1 ]; then
  cat "$stage/app.log"
  fail "the unpacked binary did not ask for the weather within 60 s"
fi
kill -0 "$app_pid" 2>/dev/null || fail "the unpacked binary ended by itself"
kill "$app_pid"
for _ in $(seq 1 40); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.25; done
kill -0 "$app_pid" 2>/dev/null && fail "the unpacked binary did not end on SIGTERM"
app_pid=""
echo "the unpacked binary ran its home screen and asked for the weather: $(grep -m1 '/data/2.5/weather' "$log")"
echo "package test passed"
