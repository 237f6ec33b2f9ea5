#!/bin/bash
# Runs a program as a screen saver's hack and writes its exit status to a file when it ends, and its
# standard error to the same file name with .stderr: a SIGTERM for this script goes on to the program,
# and the status is the program's.
#
# saver_hack.sh STATUS_FILE PROGRAM [ARGUMENTS...]
#
# The status is taken by a subshell that ignores SIGTERM, so that its wait is never interrupted: a
# wait that a trapped signal interrupts can lose the status of a program that ended just then (when
# the screen saver destroys the window as it sends the signal). The program itself starts with the
# usual SIGTERM.
status_file=$1
shift
rm -f "$status_file" "$status_file.pid"
(
  trap '' TERM
  (
    trap - TERM
    exec "$@"
  ) 2>"$status_file.stderr" &
  echo $! >"$status_file.pid"
  wait $!
  echo $? >"$status_file.part" && mv "$status_file.part" "$status_file"
) &
keeper=$!
trap '[[ -s $status_file.pid ]] && kill -TERM "$(cat "$status_file.pid")" 2>/dev/null' TERM
while kill -0 "$keeper" 2>/dev/null; do wait "$keeper"; done
