# Comparing a screenshot with snapshot's picture: sourced by the end-to-end scripts that check the
# whole frame of a running program.

# now_centiseconds: the local time of day as HH:MM:SS.CC, as snapshot's --start reads it.
now_centiseconds() {
  local now
  now=$(date +%H:%M:%S.%N)
  echo "${now:0:11}"
}

# frame_matches_snapshot SNAPSHOT PROGRAM SHOT X Y WIDTH WORK INSTANT...: succeeds when the picture
# shown in the screenshot SHOT (any image ImageMagick reads) with its top-left corner at (X, Y) and
# WIDTH pixels wide (640 x a whole scale, each frame pixel a square of screen pixels; or less, a frame
# shrunk by dropping rows and columns evenly) is, pixel for pixel, the picture that SNAPSHOT draws for
# PROGRAM started at one of the instants (HH:MM:SS.CC, read just before and after the shot); else says
# on standard error how many pixels differ from each. WORK is a scratch directory.
frame_matches_snapshot() {
  local snapshot=$1 program=$2 shot=$3 x=$4 y=$5 width=$6 work=$7
  shift 7
  local height=$((width * 3 / 4)) instant differing report=''
  convert "$shot" -crop "${width}x${height}+$x+$y" +repage -depth 8 "rgb:$work/shown.rgb"
  for instant in "$@"; do
    # The program draws its first picture at the instant; one hundredth later it is waiting.
    "$snapshot" "$program" --start "$instant" --until "$(centisecond_after "$instant")" --out "$work/expected.png" \
      >/dev/null || return 1
    if ((width >= 640)); then
      convert "$work/expected.png" -scale "$((100 * width / 640))%" -depth 8 "rgb:$work/expected.rgb"
    else
      shrink_frame "$work/expected.png" "$width" "$height" >"$work/expected.rgb"
    fi
    differing=$(cmp -l "$work/shown.rgb" "$work/expected.rgb" 2>/dev/null | awk '{ print int(($1 - 1) / 3) }' |
                uniq | wc -l)
    [[ $(stat -c %s "$work/shown.rgb") -eq $(stat -c %s "$work/expected.rgb") ]] || differing='the whole frame'
    [[ $differing == 0 ]] && return 0
    report+=" $differing screen pixels differ from $program at $instant;"
  done
  echo "frame_matches_snapshot:$report" >&2
  return 1
}

# await_snapshot SNAPSHOT PROGRAM PID WORK LOCATE XWD_OPTION...: for up to 10 s, takes screenshots
# (xwd with the options) until the picture where the function LOCATE says (it sets picture_x,
# picture_y and picture_width) is snapshot's at that second; fails saying how it differs, or when the
# process PID has ended.
await_snapshot() {
  local snapshot=$1 program=$2 pid=$3 work=$4 locate=$5 attempt before after
  shift 5
  for attempt in $(seq 40); do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before it showed snapshot's picture" >&2; return 1; }
    "$locate"
    before=$(now_centiseconds)
    xwd -silent "$@" >"$work/shot.xwd"
    after=$(now_centiseconds)
    frame_matches_snapshot "$snapshot" "$program" "xwd:$work/shot.xwd" "$picture_x" "$picture_y" "$picture_width" \
      "$work" "$before" "$after" 2>"$work/mismatch" && return 0
    sleep 0.25
  done
  echo "the screen never showed snapshot's picture ${picture_width} pixels wide: $(cat "$work/mismatch")" >&2
  return 1
}

# shrink_frame PNG WIDTH HEIGHT: writes the RGB bytes of the 640x480 picture shrunk to WIDTH x HEIGHT
# by keeping, of the frame's columns and rows, number x * 640 / WIDTH and y * 480 / HEIGHT.
shrink_frame() {
  convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3 | LC_ALL=C awk -v width="$2" -v height="$3" '
    { pixel[NR - 1] = sprintf("%c%c%c", $1, $2, $3) }
    END {
      for (y = 0; y < height; y++)
        for (x = 0; x < width; x++) printf "%s", pixel[int(y * 480 / height) * 640 + int(x * 640 / width)]
    }'
}

# centisecond_after HH:MM:SS.CC: the time of day one hundredth of a second later.
centisecond_after() {
  local h=$((10#${1:0:2})) m=$((10#${1:3:2})) s=$((10#${1:6:2})) c=$((10#${1:9:2}))
  local total=$(((((h * 60 + m) * 60 + s) * 100 + c + 1) % 8640000))
  printf '%02d:%02d:%02d.%02d\n' $((total / 360000)) $((total / 6000 % 60)) $((total / 100 % 60)) $((total % 100))
}
