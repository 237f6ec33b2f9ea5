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

# place_picture LEFT TOP WIDTH HEIGHT: where a program shows its picture in an area of WIDTH x HEIGHT
# pixels whose top-left corner is (LEFT, TOP), as the platforms place it: at the largest whole scale
# that fits, centred (halves rounded down); in an area smaller than the frame, shrunk to the widest
# 4:3 picture that fits, centred. Sets picture_x, picture_y (its top-left corner), picture_width and
# picture_scale (0 when shrunk).
place_picture() {
  local left=$1 top=$2 width=$3 height=$4
  if ((width >= 640 && height >= 480)); then
    picture_scale=$((width / 640 < height / 480 ? width / 640 : height / 480))
    picture_width=$((640 * picture_scale))
  else
    picture_scale=0
    picture_width=$((width < height * 640 / 480 ? width : height * 640 / 480))
  fi
  picture_x=$((left + (width - picture_width) / 2)) picture_y=$((top + (height - picture_width * 3 / 4) / 2))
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

# placed_snapshot_matches SNAPSHOT PROGRAM SHOT SCALE WORK INSTANT...: succeeds when the screenshot
# SHOT shows, wherever it lies, on black, the picture that SNAPSHOT draws for PROGRAM started at one
# of the instants, each frame pixel a square of SCALE screen pixels; sets placed_x and placed_y to its
# top-left corner. The place comes from the box around the lit pixels, the screen's against the
# picture's: a lit pixel off the picture makes them differ. Then the whole picture there must be
# snapshot's, pixel for pixel.
placed_snapshot_matches() {
  local snapshot=$1 program=$2 shot=$3 scale=$4 work=$5
  shift 5
  local screen_box expected_box instant report=''
  # A black border first, so that the box is taken against black whatever the screen's corners show.
  screen_box=$(convert "$shot" -bordercolor black -border 1 -format '%@' info:)
  for instant in "$@"; do
    "$snapshot" "$program" --start "$instant" --until "$(centisecond_after "$instant")" --out "$work/expected.png" \
      >/dev/null || return 1
    expected_box=$(convert "$work/expected.png" -scale "$((100 * scale))%" -bordercolor black -border 1 -format '%@' info:)
    if [[ ${screen_box%%+*} != "${expected_box%%+*}" ]]; then
      report+=" the lit pixels cover $screen_box, $program's at $instant $expected_box;"
      continue
    fi
    local screen_corner=${screen_box#*+} expected_corner=${expected_box#*+}
    placed_x=$((${screen_corner%+*} - ${expected_corner%+*})) placed_y=$((${screen_corner#*+} - ${expected_corner#*+}))
    frame_matches_snapshot "$snapshot" "$program" "$shot" "$placed_x" "$placed_y" "$((640 * scale))" "$work" \
      "$instant" 2>>"$work/placed_mismatch" && return 0
    report+=" at ($placed_x, $placed_y) the picture differs from $program's at $instant;"
  done
  echo "placed_snapshot_matches:$report" >&2
  return 1
}

# await_placed_snapshots SNAPSHOT PROGRAM PID WORK SCALE PLACES NOT_BEFORE XWD_OPTION...: takes
# screenshots (xwd with the options, for up to 200 tries) until snapshot's picture at that second has
# been seen, pixel for pixel on black, at PLACES different places (see placed_snapshot_matches), in
# shots taken from NOT_BEFORE on (seconds since the epoch, with decimals; 0 for any); sets
# seen_places to them ("X,Y" each). Fails saying what it saw when that does not come, or when the
# process PID ends.
await_placed_snapshots() {
  local snapshot=$1 program=$2 pid=$3 work=$4 scale=$5 places=$6 not_before=$7 attempt before after place
  shift 7
  seen_places=()
  for attempt in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before it showed snapshot's picture" >&2; return 1; }
    if awk -v now="$(date +%s.%N)" -v limit="$not_before" 'BEGIN { exit !(now >= limit) }'; then
      before=$(now_centiseconds)
      xwd -silent "$@" >"$work/shot.xwd"
      after=$(now_centiseconds)
      if placed_snapshot_matches "$snapshot" "$program" "xwd:$work/shot.xwd" "$scale" "$work" "$before" "$after" \
        2>"$work/mismatch"; then
        place="$placed_x,$placed_y"
        [[ " ${seen_places[*]} " == *" $place "* ]] || seen_places+=("$place")
        ((${#seen_places[@]} >= places)) && return 0
      fi
    fi
    sleep 0.2
  done
  echo "snapshot's picture was seen at ${#seen_places[@]} places (${seen_places[*]}), not $places:" \
    "$(cat "$work/mismatch")" >&2
  return 1
}
