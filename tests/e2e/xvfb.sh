# Starting a private Xvfb server, and a window manager or a Wayland compositor on it: sourced by the
# scripts that run programs in real windows. What they start is stopped by stop_servers.

server_pids=()

# start_xvfb GEOMETRY WORK_DIR: starts Xvfb with one screen of GEOMETRY (WxHxDEPTH) on a free display
# (-displayfd lets the server pick one and report it once it accepts connections, so parallel runs
# never collide), waits until a client can connect, sets xvfb_pid, exports DISPLAY and ends the
# script when the server does not start. -noreset: by default the server resets when its last client
# leaves, and a client connecting just then is refused.
start_xvfb() {
  local geometry=$1 work=$2 attempt
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  server_pids+=("$xvfb_pid")
  # The number is whole once its line ends; the server then takes clients, as xdpyinfo shows.
  for attempt in $(seq 100); do
    [[ $(tail -c 1 "$work/display" 2>/dev/null) == '' && -s $work/display ]] &&
      DISPLAY=":$(head -n 1 "$work/display")" xdpyinfo >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
    sleep 0.1
  done
  [[ -s $work/display ]] || { echo "Xvfb reported no display after $attempt tries" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  xdpyinfo >/dev/null 2>&1 || { echo "Xvfb on $DISPLAY takes no clients after $attempt tries" >&2; exit 1; }
  unset WAYLAND_DISPLAY ECRANS_WINDOW_SYSTEM
}

# make_test_scratch: makes the scratch directory $work; when the script exits, the program whose pid
# is in $program_pid (once set), the servers and $work go.
make_test_scratch() {
  work=$(mktemp -d)
  program_pid=''
  trap '[[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true; stop_servers; rm -rf "$work"' EXIT
}

# start_test_display: make_test_scratch, then a 1280x1024 Xvfb in $work.
start_test_display() {
  make_test_scratch
  start_xvfb 1280x1024x24 "$work"
}

# start_window_manager WORK_DIR: starts openbox on the display and waits (up to a minute, as a loaded
# machine may take long) until it manages windows. It names itself on the root window
# (_NET_SUPPORTING_WM_CHECK) before its start is over, and a window mapped in that time may stay
# unmapped for good: so a probe window of its own is mapped, and mapped anew 3, 9, 21 and 45 s later
# in case it was lost, until the window manager lists it among its clients; the probe is then
# closed, and once the list is empty again the display is as the test expects it.
start_window_manager() {
  openbox --sm-disable >"$1/openbox.log" 2>&1 &
  server_pids+=($!)
  local deadline=$((SECONDS + 60)) probe='' listed='' next_probe=$SECONDS interval=3
  while ((SECONDS < deadline)); do
    if [[ -z $listed ]]; then
      xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '# 0x' && listed=yes && kill "$probe" && wait "$probe" || true
      if [[ -z $listed ]] && ((SECONDS >= next_probe)) &&
         xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        [[ -n $probe ]] && kill "$probe" && wait "$probe" || true
        xmessage -name ecrans-window-manager-probe probe >/dev/null 2>&1 &
        probe=$! next_probe=$((SECONDS + interval)) interval=$((interval * 2))
      fi
    fi
    [[ -n $listed ]] && ! xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '# 0x' && return 0
    sleep 0.1
  done
  [[ -n $probe && -z $listed ]] && kill "$probe" 2>/dev/null
  echo "the window manager managed no window within 60 s: $(cat "$1/openbox.log")" >&2
  exit 1
}

# start_weston WORK_DIR WIDTH HEIGHT SOCKET [COUNT]: starts weston with its X11 backend as COUNT outputs (default 1) of WIDTHxHEIGHT, in a private runtime directory, and
# waits for its socket; the first output lies at the top-left corner of the display, and several are
# laid out from left to right. Clients reach it with WAYLAND_DISPLAY=SOCKET.
start_weston() {
  local count=${5:-1} attempt output window
  export XDG_RUNTIME_DIR=$1/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --no-config --backend=x11-backend.so --use-pixman --width="$2" --height="$3" --socket="$4" \
    --output-count="$count" --idle-time=0 >"$1/weston.log" 2>&1 &
  server_pids+=($!)
  for attempt in $(seq 100); do
    [[ -S $XDG_RUNTIME_DIR/$4 ]] && break
    sleep 0.1
  done
  [[ -S $XDG_RUNTIME_DIR/$4 ]] || { echo "weston did not start: $(cat "$1/weston.log")" >&2; exit 1; }
  ((count > 1)) || return 0
  for ((output = 0; output < count; output++)); do
    for attempt in $(seq 100); do
      window=$(xwininfo -root -tree | grep -F "\"Weston Compositor - screen$output\":" | awk '{ print $1 }')
      [[ -n $window ]] && break
      sleep 0.1
    done
    [[ -n $window ]] || { echo "weston shows no window for output $output" >&2; exit 1; }
    xdotool windowmove "$window" $((output * $2)) 0
  done
}

# start_weston_headless WORK_DIR WIDTH HEIGHT SOCKET: starts weston with its headless backend, one
# WIDTHxHEIGHT output and no seat at all (no keyboard, no pointer), in a private runtime directory,
# and waits for its socket.
start_weston_headless() {
  local attempt
  export XDG_RUNTIME_DIR=$1/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --no-config --backend=headless-backend.so --use-pixman --width="$2" --height="$3" --socket="$4" \
    --idle-time=0 >"$1/weston.log" 2>&1 &
  server_pids+=($!)
  for attempt in $(seq 100); do
    [[ -S $XDG_RUNTIME_DIR/$4 ]] && return 0
    sleep 0.1
  done
  echo "weston did not start: $(cat "$1/weston.log")" >&2
  exit 1
}

# start_dummy_xorg WORK_DIR: starts an X server (Xorg with the dummy video driver, as root) with two
# outputs side by side, DUMMY0 of 1024x768 at (0, 0) and DUMMY1 of 800x600 at (1024, 0), on a free
# display, and exports DISPLAY.
start_dummy_xorg() {
  local work=$1 attempt
  mkdir -p "$work/xorg.conf.d"
  # Without input devices of its own and without a switch of virtual terminal, so that on a machine
  # with a console the server takes neither its keyboard nor its screen.
  printf '%s\n' 'Section "ServerFlags"' ' Option "AutoAddDevices" "false"' ' Option "AutoEnableDevices" "false"' \
    ' Option "DontVTSwitch" "true"' 'EndSection' 'Section "Device"' ' Identifier "dummy"' ' Driver "dummy"' ' VideoRam 65536' 'EndSection' \
    'Section "Screen"' ' Identifier "screen"' ' Device "dummy"' ' DefaultDepth 24' ' SubSection "Display"' \
    '  Depth 24' '  Virtual 2048 1024' ' EndSubSection' 'EndSection' >"$work/xorg.conf"
  Xorg -displayfd 3 -config "$work/xorg.conf" -configdir "$work/xorg.conf.d" -logfile "$work/xorg.log" -nolisten tcp \
    -noreset -sharevts -novtswitch 3>"$work/display" >"$work/xorg.out" 2>&1 &
  server_pids+=($!)
  for attempt in $(seq 100); do
    [[ -s $work/display && $(tail -c 1 "$work/display") == '' ]] &&
      DISPLAY=":$(head -n 1 "$work/display")" xdpyinfo >/dev/null 2>&1 && break
    kill -0 "${server_pids[-1]}" 2>/dev/null || { echo "Xorg did not start: $(tail -n 5 "$work/xorg.out")" >&2; exit 1; }
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$work/display")"
  unset WAYLAND_DISPLAY ECRANS_WINDOW_SYSTEM
  xrandr --output DUMMY0 --mode 1024x768 &&
    xrandr --newmode ecrans_800x600 38.25 800 832 912 1024 600 603 607 624 -hsync +vsync &&
    xrandr --addmode DUMMY1 ecrans_800x600 && xrandr --output DUMMY1 --mode ecrans_800x600 --right-of DUMMY0 ||
    { echo "the X server's second output could not be set up" >&2; exit 1; }
  # Clients that ask for the server's current outputs without a probe see the second once a probe
  # (a plain query) has run after the change.
  for attempt in $(seq 100); do
    xrandr >/dev/null
    [[ $(xrandr --current | grep -c ' connected .*[0-9]x[0-9]*+[0-9]*+0') -eq 2 ]] && return 0
    sleep 0.1
  done
  echo "the X server's second output never showed" >&2
  exit 1
}

# start_xscreensaver WORK_DIR HACK_COMMAND: starts xscreensaver on the display with a private home
# directory WORK_DIR/home whose .xscreensaver lists only the one hack, and waits (up to 30 s) until it
# answers xscreensaver-command; its log is WORK_DIR/home/log. xscreensaver runs no hacks as root: as root, it
# runs as nobody, and the home directory belongs to nobody.
start_xscreensaver() {
  local home=$1/home as_user=() attempt
  chmod 755 "$1"
  mkdir -m 755 "$home"
  if [[ $(id -u) -eq 0 ]]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chown 65534:65534 "$home"
  fi
  printf '%s\n' "mode: one" "selected: 0" "timeout: 0:30:00" "lock: False" "fade: False" "unfade: False" \
    "splash: False" "dpmsEnabled: False" "grabDesktopImages: False" "programs: $2 \\n" >"$home/.xscreensaver"
  HOME=$home "${as_user[@]}" xscreensaver --no-splash --verbose --log "$home/log" >/dev/null 2>&1 &
  server_pids+=($!)
  for attempt in $(seq 300); do
    HOME=$home xscreensaver-command -time >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "xscreensaver did not start: $(cat "$home/log" 2>/dev/null)" >&2
  exit 1
}

# stop_servers: stops what the functions above started, the latest first.
stop_servers() {
  local i
  for ((i = ${#server_pids[@]} - 1; i >= 0; i--)); do kill "${server_pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
}

# await_status PID EXPECTED_STATUS STDERR_FILE: waits up to 10 s for the program to end; ends the
# script with a message unless it did so with the expected status.
await_status() {
  local attempt status=0
  for attempt in $(seq 100); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && { echo "the program is still running 10 s after the last action" >&2; exit 1; }
  wait "$1" || status=$?
  [[ $status -eq $2 ]] || { echo "exit status $status, expected $2; stderr: $(cat "$3")" >&2; exit 1; }
}
