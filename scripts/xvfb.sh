# shellcheck shell=bash
# Sourced by the scripts that need a screen of their own: start_xvfb starts an X server
# on a free display, large enough for the window at its place, exports DISPLAY, and
# stops the server when the script ends. Arguments go to Xvfb (-ac lets other users draw).

# start_xvfb [XVFB_OPTIONS...]
start_xvfb() {
  local ready
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp "$@" 3>"$ready" 2>/dev/null &
  VORN_XVFB_PID=$!
  trap 'kill "$VORN_XVFB_PID" 2>/dev/null; wait "$VORN_XVFB_PID" 2>/dev/null || true' EXIT
  for _ in $(seq 200); do
    [ -s "$ready" ] && break
    sleep 0.05
  done
  [ -s "$ready" ] || { echo "Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(head -n1 "$ready")"
  export DISPLAY
  # No accessibility bus for a screen no one reads: GTK would start daemons that outlive the run.
  export NO_AT_BRIDGE=1
  rm -f "$ready"
}
