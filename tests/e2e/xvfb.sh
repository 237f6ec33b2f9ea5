# Starting a private Xvfb server: sourced by the scripts that run programs in real windows.

# start_xvfb GEOMETRY WORK_DIR: starts Xvfb with one screen of GEOMETRY (WxHxDEPTH) on a free display
# (-displayfd lets the server pick one and report it once it accepts connections, so parallel runs
# never collide), sets xvfb_pid, exports DISPLAY and ends the script when the server does not start.
start_xvfb() {
  local geometry=$1 work=$2 attempt
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for attempt in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
    sleep 0.1
  done
  [[ -s $work/display ]] || { echo "Xvfb reported no display after $attempt tries" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}
