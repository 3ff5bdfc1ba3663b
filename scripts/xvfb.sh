# shellcheck shell=bash
# Sourced, after common.sh, by the scripts that need a screen of their own: start_xvfb
# starts an X server on a free display, of the scripts' one screen size, exports DISPLAY,
# and stops the server when the script ends. Arguments go to Xvfb (-ac lets other users draw).

# start_xvfb [XVFB_OPTIONS...]
start_xvfb() {
  local ready log
  ready=$(mktemp)
  log=$(mktemp)
  # Its chatter is kept back, and shown when it does not start.
  Xvfb -displayfd 3 -screen 0 "$VORN_SCREEN" -nolisten tcp "$@" 3>"$ready" 2>"$log" &
  VORN_XVFB_PID=$!
  on_exit end_processes "$VORN_XVFB_PID"
  for _ in $(seq 200); do
    [ -s "$ready" ] && break
    sleep 0.05
  done
  [ -s "$ready" ] || { echo "Xvfb did not start:" >&2; cat "$log" >&2; rm -f "$ready" "$log"; exit 1; }
  DISPLAY=":$(head -n1 "$ready")"
  export DISPLAY
  # No accessibility bus for a screen no one reads: GTK would start daemons that outlive the run.
  export NO_AT_BRIDGE=1
  rm -f "$ready" "$log"
}
