#!/bin/sh
# run-and-check.sh PICTURE JAVA CHECKER_CLASSES CHECK... -- EXAMPLE COMMAND...
# Removes PICTURE, runs the example command (which is to write PICTURE), then checks the
# picture's pixels with CheckPicture (from CHECKER_CLASSES, run by JAVA) against the CHECK
# arguments. Fails when either step does.
set -eu
picture=$1 java=$2 checker=$3
shift 3
checks=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  checks="$checks $1"
  shift
done
[ $# -gt 1 ] || { echo "run-and-check.sh: no example command after --" >&2; exit 2; }
shift

rm -f "$picture"
"$@"
# The checks are words without blanks (x,y,rrggbb,...): split them again here.
# shellcheck disable=SC2086
"$java" -cp "$checker" CheckPicture "$picture" $checks
