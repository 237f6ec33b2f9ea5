#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each from fresh copies of its seeds, prints one summary line per
# target and fails when any target found a crash, a hang, a leak or a sanitizer report.
# usage: fuzz/run_all.sh BUILD_DIR SECONDS
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build=$(cd "$1" && pwd) || exit 2
seconds=$2
seeds=$(cd "$(dirname "$0")/seeds" && pwd)
runs=$build/fuzz/runs

# Per target: the longest input, and the time one input may take before it counts as a hang.
declare -A max_len=([fuzz_pen]=256 [fuzz_mask_text]=8192 [fuzz_lines]=16384 [fuzz_word_files]=8192)
declare -A timeout=([fuzz_pen]=5 [fuzz_mask_text]=5 [fuzz_lines]=2 [fuzz_word_files]=5)

failed=0
summary=()
for target in fuzz_pen fuzz_mask_text fuzz_lines fuzz_word_files; do
  binary=$build/fuzz/$target
  dir=$runs/$target
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/tmp"
  cp "$seeds/$target"/* "$dir/corpus/"
  # The build's own font file, drawn with a short text, as one more seed.
  if [ "$target" = fuzz_mask_text ] && [ -f "$build/share/ecrans/arial.vlf" ]; then
    { printf '\005\012\000\062\000Douze'; cat "$build/share/ecrans/arial.vlf"; } > "$dir/corpus/build_font"
  fi
  if [ ! -x "$binary" ]; then
    summary+=("$target: MISSING ($binary not built)")
    failed=1
    continue
  fi
  # The targets' scratch drive directories go to tmp/, cleared with the rest on the next run.
  TMPDIR=$dir/tmp "$binary" "$dir/corpus" -max_total_time="$seconds" -max_len="${max_len[$target]}" \
    -timeout="${timeout[$target]}" -rss_limit_mb=512 -malloc_limit_mb=512 \
    -artifact_prefix="$dir/artifacts/" -print_final_stats=1 > "$dir/log" 2>&1
  status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)
  units=$(find "$dir/corpus" -type f | wc -l)
  findings=$(find "$dir/artifacts" -type f | wc -l)
  if [ "$status" -eq 0 ] && [ "$findings" -eq 0 ]; then
    summary+=("$target: ok, ${seconds} s, ${execs:-?} execs (${rate:-?}/s), corpus $units")
  else
    summary+=("$target: FINDING (status $status), see $dir/log and $dir/artifacts/")
    failed=1
  fi
done
printf '%s\n' "${summary[@]}"
exit "$failed"
