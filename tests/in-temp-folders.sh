#!/bin/sh
# Runs the program given as $1 with its other arguments on a fresh temporary data folder and cloud
# folder, so that a test never writes into the user's saves; the folders go afterwards.
d=$(mktemp -d) || exit 1
program=$1
shift
"$program" --data-dir "$d/data" --cloud-dir "$d/cloud" "$@"
rc=$?
rm -rf "$d"
exit $rc
