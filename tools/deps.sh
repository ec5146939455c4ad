# Installs the Debian packages the build needs, if any are missing. Sourced by ./run and ./test.
# clang and its runtime build the fuzz targets (tests/fuzz) that ./test runs briefly; the
# Debian packaging tools and the desktop files' validators serve the package test;
# poppler-utils reads back the doctor's report (its text, its fonts, a picture of its page).
SKY_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-sensors-dev qt6-qpa-plugins
  libqt6svg6 libgl-dev fonts-roboto libgtest-dev libbenchmark-dev libhwy-dev
  clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils appstream poppler-utils"
# For ./test only (`sky_install_deps test`): the pixel kernels' tests cross-built for arm64
# and run under qemu (tests/kernels), with the arm64 libraries of a multiarch system; the
# background watcher's tests' private session bus, unit checker and fake clock.
SKY_TEST_PACKAGES="crossbuild-essential-arm64 qemu-user-static libhwy-dev:arm64 libgtest-dev:arm64
  dbus systemd faketime"

sky_install_deps() {
  local wanted="$SKY_PACKAGES" missing=""
  [ "${1:-}" = test ] && wanted="$wanted $SKY_TEST_PACKAGES"
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [[ "$missing" == *:arm64* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
  fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}
