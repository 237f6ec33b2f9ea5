#!/bin/bash
# Runs a program as a screen saver's hack and writes its exit status to a file when it ends, and its
# standard error to the same file name with .stderr: a SIGTERM for this script goes on to the program,
# and the status is the program's.
#
# saver_hack.sh STATUS_FILE PROGRAM [ARGUMENTS...]
status_file=$1
shift
"$@" 2>"$status_file.stderr" &
program=$!
forwarded=''
trap 'forwarded=1; kill -TERM "$program" 2>/dev/null' TERM
wait "$program"
status=$?
# The SIGTERM interrupted that wait: the program's own status comes from waiting again.
[[ -n $forwarded ]] && { wait "$program"; status=$?; }
echo "$status" >"$status_file"
