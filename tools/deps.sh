# Installs the Debian packages the build needs, if any are missing. Sourced by ./run and ./test.
# clang and its runtime build the fuzz targets (tests/fuzz) that ./test runs briefly; the
# Debian packaging tools and the desktop files' validators serve the package test;
# poppler-utils reads back the doctor's report (its text, its fonts, a picture of its page);
# a private session bus, systemd's unit checker and a fake clock serve the background
# watcher's tests.
SKY_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-sensors-dev qt6-qpa-plugins
  libqt6svg6 libgl-dev fonts-roboto libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils appstream poppler-utils
  dbus systemd faketime"

sky_install_deps() {
  local missing=""
  for p in $SKY_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}
