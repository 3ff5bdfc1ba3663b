# Shared by scripts/run and scripts/test: install Debian's packages, configure, build.
set -euo pipefail

VORN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

VORN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsystemd-dev libglib2.0-dev dbus-daemon  # the monitor link (sd-bus), the stand-in monitor (GDBus); a private session bus for tests and benchmarks
  libwxgtk3.2-dev libgtk-3-dev fonts-dejavu-core  # the window (and GTK's text resolution), and a font with Cyrillic where the desktop has none
  xvfb xauth imagemagick  # a screen for the window's tests, the screenshot and the start-up benchmark
)

# The Windows build and its tests under Wine (scripts/windows-test).
VORN_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix googletest wine64 xvfb xauth
  locales  # a Russian locale for Wine (code page 1251), made into the build folder
)
# wxWidgets for MSW, built from Debian's source package (scripts/wxmsw-build).
VORN_WXMSW_PACKAGES=(
  xz-utils  # the source tarball
)

# Building and checking the packages (scripts/package, scripts/package-test).
VORN_PACKAGING_PACKAGES=(
  help2man lintian desktop-file-utils zip unzip
  python3-xlib  # closes the installed window as a window manager would
  systemd  # busctl, to call the installed monitor by hand
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Its report goes to stderr: some callers' output is a result (scripts/wxmsw-build prints a path).
install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq -o DPkg::Lock::Timeout=600
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
} >&2

# build FOLDER [cmake options...]
build() {
  local dir=$1
  shift
  cmake -S "$VORN_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}

# build_windows FOLDER: the Windows build (MinGW-w64), with wxWidgets for MSW built once
# from Debian's source package (scripts/wxmsw-build) and reused afterwards.
build_windows() {
  local wx_prefix
  install_packages "${VORN_PACKAGES[@]}" "${VORN_WINDOWS_PACKAGES[@]}"
  wx_prefix=$("$VORN_ROOT/scripts/wxmsw-build")
  [ -d "$wx_prefix/lib/cmake/wxWidgets" ] || { echo "scripts/wxmsw-build gave no wxWidgets: '$wx_prefix'" >&2; exit 1; }
  build "$1" --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE="$VORN_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DwxWidgets_DIR="$wx_prefix/lib/cmake/wxWidgets"
}
