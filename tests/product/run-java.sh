#!/bin/sh
# Runs java of the JDK at $1 with the remaining arguments; exits 77 (the tests' "skipped")
# when there is no JDK there.
home=$1
shift
if [ ! -x "$home/bin/java" ]; then
  echo "skipped: no JDK at $home"
  exit 77
fi
exec "$home/bin/java" "$@"
