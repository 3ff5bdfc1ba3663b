# shellcheck shell=bash
# Sourced by the scripts: install Debian's packages, configure, build, and what several
# scripts share (cleanups at exit, medians, Wine, the screen's size).
set -euo pipefail

VORN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

VORN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsystemd-dev libglib2.0-dev dbus-daemon  # the monitor link and the stand-in monitor (sd-bus), the second peer in the link's tests (GDBus); a private session bus for tests and benchmarks
  libwxgtk3.2-dev libgtk-3-dev fonts-dejavu-core  # the window (and GTK's text resolution), and a font with Cyrillic where the desktop has none
  xvfb xauth imagemagick  # a screen for the window's tests, the screenshot and the start-up benchmark
  libxtst-dev  # the window's tests press keys at a held key's pace through XTest
  openbox x11-utils xdotool  # a window manager for the window's tests' second run (and xprop, to know it is up); real key presses for scripts/key-move-bench
  python3-junitparser  # a JUnit reader that checks vorn-send's reports in the tests
  nlohmann-json3-dev  # the monitor JSON fuzz target's second parser, whose seeds the tests run
)

# The Windows build and its tests under Wine (scripts/windows-test).
VORN_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix googletest wine64 xvfb xauth
  openbox x11-utils xdotool  # a window manager for the window's tests' second run, and the X side of the window for them
  locales  # a Russian locale for Wine (code page 1251), made into the build folder
)
# wxWidgets for MSW, built from Debian's source package (scripts/wxmsw-build).
# shellcheck disable=SC2034  # read by the scripts that source this file
VORN_WXMSW_PACKAGES=(
  xz-utils  # the source tarball
)

# Building and checking the packages (scripts/package, scripts/package-test).
# shellcheck disable=SC2034  # read by the scripts that source this file
VORN_PACKAGING_PACKAGES=(
  help2man lintian desktop-file-utils zip unzip
  python3-xlib  # closes the installed window as a window manager would
  systemd  # busctl, to call the installed monitor by hand
)

# Checking the scripts themselves (scripts/test).
# shellcheck disable=SC2034  # read by the scripts that source this file
VORN_CHECK_PACKAGES=(shellcheck clang-format clang-tidy)

# The screen of every Xvfb the scripts start: it holds the whole window at its place, at
# 100 % and at 150 %.
# shellcheck disable=SC2034  # read by the scripts that source this file
VORN_SCREEN=1600x1000x24

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Its report goes to stderr: some callers' output is a result (scripts/wxmsw-build prints a path).
install_packages() {
  local to_install=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || to_install+=("$p")
  done
  [ ${#to_install[@]} -eq 0 ] && return 0
  echo "Installing: ${to_install[*]}"
  as_root apt-get update -qq -o DPkg::Lock::Timeout=600
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${to_install[@]}"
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
  local wx_prefix dir=$1
  shift
  install_packages "${VORN_PACKAGES[@]}" "${VORN_WINDOWS_PACKAGES[@]}"
  wx_prefix=$("$VORN_ROOT/scripts/wxmsw-build")
  [ -d "$wx_prefix/lib/cmake/wxWidgets" ] || { echo "scripts/wxmsw-build gave no wxWidgets: '$wx_prefix'" >&2; exit 1; }
  build "$dir" --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE="$VORN_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DwxWidgets_DIR="$wx_prefix/lib/cmake/wxWidgets" "$@"
}

# on_exit COMMAND [ARGUMENT...]: runs the command when the script ends, with the arguments
# as they are now; a cleanup that needs more of the shell is a function. One EXIT trap runs
# them all, the last pushed first, so that the scripts and xvfb.sh do not replace each
# other's. A failing cleanup neither stops the others nor changes the script's exit status.
# A subshell that calls it starts a stack of its own: it must not run its parent's.
VORN_ON_EXIT=()
VORN_ON_EXIT_OWNER=$BASHPID
on_exit() {
  if [ "$VORN_ON_EXIT_OWNER" != "$BASHPID" ]; then
    VORN_ON_EXIT=()
    VORN_ON_EXIT_OWNER=$BASHPID
  fi
  VORN_ON_EXIT+=("$(printf '%q ' "$@")")
  trap vorn_run_on_exit EXIT
}
vorn_run_on_exit() {
  local i
  set +u  # an unset name in one cleanup must not end the shell before the others run
  for ((i = ${#VORN_ON_EXIT[@]} - 1; i >= 0; i--)); do
    eval "${VORN_ON_EXIT[i]}" || true
  done
}

# end_processes PID...: stops the shell's background processes and waits for them; quietly,
# as they may have ended already.
end_processes() {
  kill "$@" 2>/dev/null || true
  wait "$@" 2>/dev/null || true
}

# wait_all: waits for whatever the shell still runs in the background; quietly, as bash
# may name one it has reaped already.
wait_all() {
  wait 2>/dev/null || true
}

# end_wine_session [COMMAND...]: ends the Wine session of $WINEPREFIX, if one still runs;
# COMMAND (e.g. runuser ... env WINEPREFIX=...) is what runs wineserver. Needs find_wine.
end_wine_session() {
  "$@" "$VORN_WINESERVER" -k 2>/dev/null || true
}

# median FILE COLUMN [FORMAT]: the median of one space-separated column of FILE; for an even
# count the mean of the two middle values (the usual definition, and what Google Benchmark's
# own medians are). FORMAT is printf's (default %.15g, the value as it is). Fails when the
# column is empty, rather than giving an empty figure.
median() {
  cut -d' ' -f"$2" "$1" | LC_ALL=C sort -g | awk -v file="$1" -v format="${3:-%.15g}" '
    { value[NR] = $1 }
    END {
      if (NR == 0) { print "median: no values in " file > "/dev/stderr"; exit 1 }
      m = NR % 2 ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2
      printf format "\n", m
    }'
}

# big_txt_file FILE: a settings file whose Txt holds 3 MB of lines, as a script leaves one
# (the multi-line form of the file: "" around the value, each line break as \r\n).
big_txt_file() {
  {
    printf '[MessageInfo]\nTxt=""'
    for _ in $(seq 83334); do printf 'line of the text block, 0123456789\\r\\n'; done
    printf '""\n'
  } >"$1"
}

# quiet COMMAND...: runs it with its stderr held back and shown only when it fails, for
# programs that chatter there (Wine, a benchmark's context) but whose errors must show.
quiet() {
  local log status=0
  log=$(mktemp)
  "$@" 2>"$log" || status=$?
  [ "$status" -eq 0 ] || cat "$log" >&2
  rm -f "$log"
  return "$status"
}

# find_wine: sets VORN_WINE and VORN_WINESERVER, Wine's 64-bit loader and server (Debian's
# wine64 keeps them in /usr/lib/wine, out of PATH).
find_wine() {
  VORN_WINE=/usr/lib/wine/wine64
  [ -x "$VORN_WINE" ] || VORN_WINE=$(command -v wine64 || command -v wine) ||
    { echo "No Wine found: install wine64" >&2; exit 1; }
  VORN_WINESERVER=/usr/lib/wine/wineserver64
  [ -x "$VORN_WINESERVER" ] || VORN_WINESERVER=$(command -v wineserver64 || command -v wineserver) ||
    { echo "No wineserver found: install wine64" >&2; exit 1; }
}
