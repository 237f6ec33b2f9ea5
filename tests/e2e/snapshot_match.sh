# Comparing a screenshot with snapshot's picture: sourced by the end-to-end scripts that check the
# whole frame of a running program.

# now_centiseconds: the local time of day as HH:MM:SS.CC, as snapshot's --start reads it.
now_centiseconds() {
  local now
  now=$(date +%H:%M:%S.%N)
  echo "${now:0:11}"
}

# frame_matches_snapshot SNAPSHOT PROGRAM SHOT X Y SCALE WORK INSTANT...: succeeds when the frame
# shown in the screenshot SHOT (any image ImageMagick reads) with its top-left corner at (X, Y) and each
# frame pixel as SCALE x SCALE screen pixels is, pixel for pixel, the picture that SNAPSHOT draws for
# PROGRAM started at one of the instants (HH:MM:SS.CC, read just before and after the shot); else says
# on standard error how many pixels differ from each. WORK is a scratch directory.
frame_matches_snapshot() {
  local snapshot=$1 program=$2 shot=$3 x=$4 y=$5 scale=$6 work=$7
  shift 7
  local instant differing report=''
  convert "$shot" -crop "$((640 * scale))x$((480 * scale))+$x+$y" +repage -depth 8 "rgb:$work/shown.rgb"
  for instant in "$@"; do
    # The program draws its first picture at the instant; one hundredth later it is waiting.
    "$snapshot" "$program" --start "$instant" --until "$(centisecond_after "$instant")" --out "$work/expected.png" \
      >/dev/null || return 1
    convert "$work/expected.png" -scale "$((100 * scale))%" -depth 8 "rgb:$work/expected.rgb"
    differing=$(cmp -l "$work/shown.rgb" "$work/expected.rgb" 2>/dev/null | awk '{ print int(($1 - 1) / 3) }' |
                uniq | wc -l)
    [[ $(stat -c %s "$work/shown.rgb") -eq $(stat -c %s "$work/expected.rgb") ]] || differing='the whole frame'
    [[ $differing == 0 ]] && return 0
    report+=" $differing screen pixels differ from $program at $instant;"
  done
  echo "frame_matches_snapshot:$report" >&2
  return 1
}

# centisecond_after HH:MM:SS.CC: the time of day one hundredth of a second later.
centisecond_after() {
  local h=$((10#${1:0:2})) m=$((10#${1:3:2})) s=$((10#${1:6:2})) c=$((10#${1:9:2}))
  local total=$(((((h * 60 + m) * 60 + s) * 100 + c + 1) % 8640000))
  printf '%02d:%02d:%02d.%02d\n' $((total / 360000)) $((total / 6000 % 60)) $((total / 100 % 60)) $((total % 100))
}
