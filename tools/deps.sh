# Installs the Debian packages a command needs, if any are missing. Sourced by ./run and
# ./test: `sky_install_deps run` or `sky_install_deps test`. Not root: through sudo.
#
# The run set builds the app and starts it: the compiler and CMake, Qt's development
# packages and Highway (the pixel kernels), Qt's Wayland plugin, and the fonts the app
# draws with (Roboto; WenQuanYi Micro Hei and Noto for the scripts Roboto lacks, the
# package's Recommends).
SKY_RUN_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-sensors-dev qt6-qpa-plugins
  qt6-wayland libqt6svg6 libgl-dev libhwy-dev fonts-roboto-unhinted fonts-wqy-microhei fonts-noto-core"
# The test set adds GoogleTest and Google Benchmark, clang and its runtime for the fuzz
# targets (tests/fuzz), for the package test the Debian packaging tools, the desktop
# files' validators and lintian, poppler-utils, which reads back the doctor's report (its
# text, its fonts, a picture of its page), and the pixel kernels' tests cross-built for
# arm64 and run under qemu (tests/kernels), with the arm64 libraries of a multiarch system,
# the background watcher's tests' private session bus, unit checker and fake clock, and for
# the journey over the accessibility bus a virtual X display, at-spi2-core and pyatspi.
SKY_TEST_PACKAGES="$SKY_RUN_PACKAGES libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  dpkg-dev file desktop-file-utils appstream lintian poppler-utils
  crossbuild-essential-arm64 qemu-user-static libhwy-dev:arm64 libgtest-dev:arm64
  dbus systemd faketime xvfb at-spi2-core python3-pyatspi"
# The bench set adds what the real window's figures run under (bench/README.md) beside
# the test set's Xvfb: weston's headless backend for Wayland, and perf for the profiles.
SKY_BENCH_PACKAGES="$SKY_TEST_PACKAGES weston linux-perf"

sky_install_deps() {
  local wanted
  case "${1:-}" in
    run) wanted="$SKY_RUN_PACKAGES" ;;
    test) wanted="$SKY_TEST_PACKAGES" ;;
    bench) wanted="$SKY_BENCH_PACKAGES" ;;
    *) echo "sky_install_deps: run, test or bench" >&2; return 2 ;;
  esac
  local missing=""
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Installing these needs root: run as root once, or set up sudo for $(id -un)." >&2
      return 1
    fi
    sudo="sudo"
  fi
  if [[ "$missing" == *:arm64* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
  fi
  $sudo apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
}
