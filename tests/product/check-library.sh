#!/bin/bash
# What the library shows the dynamic linker: it exports JNI natives of tavik's classes and
# nothing else, among them natives of tavik.OpenGL (when JNI headers are given: exactly the
# natives they declare, such as tavik_OpenGL.h and the loader's tavik_NativeLibrary.h), has
# no run path, is not linked with libjawt.so and imports nothing of JAWT (JAWT comes from the
# running JVM), needs no static TLS, and holds no trace of the window-system layer's test seams
# (their names, or the names of the counters they alone keep).
#
#   check-library.sh <libtavik.so> [<JNI header>...]
#
# Prints one line per finding; exits 1 when there is one.
set -u

lib=$1
shift
headers=("$@")
for tool in nm readelf; do
  command -v $tool >/dev/null || { echo "no $tool on PATH"; exit 2; }
done
[ -f "$lib" ] || { echo "$lib: no such file"; exit 1; }

findings=0
finding() {
  echo "$lib: $*"
  findings=$((findings + 1))
}

# Defined dynamic symbols, without version suffixes.
exported=$(nm -D --defined-only --format=posix "$lib" | awk '{print $1}' | sed 's/@.*//' | sort -u)
natives=$(grep '^Java_tavik_[A-Za-z0-9]*_' <<<"$exported")
for symbol in $(grep -v '^Java_tavik_[A-Za-z0-9]*_' <<<"$exported"); do
  finding "exports $symbol"
done
grep -q '^Java_tavik_OpenGL_' <<<"$natives" || finding "exports no native of tavik.OpenGL"
if [ ${#headers[@]} -gt 0 ]; then
  declared=
  for header in "${headers[@]}"; do
    in_header=$(grep -o 'Java_tavik_[A-Za-z0-9_]*' "$header" | sort -u)
    [ -n "$in_header" ] || finding "$header declares no native"
    declared+="$in_header"$'\n'
  done
  declared=$(sort -u <<<"$declared" | sed '/^$/d')
  for symbol in $(comm -23 <(echo "$declared") <(echo "$natives")); do
    finding "does not export $symbol"
  done
  for symbol in $(comm -13 <(echo "$declared") <(echo "$natives")); do
    finding "exports $symbol, which no header given declares"
  done
fi

dynamic=$(readelf -d -W "$lib")
while read -r line; do
  [ -n "$line" ] && finding "has a run path: $line"
done <<<"$(grep -E '\((RUNPATH|RPATH)\)' <<<"$dynamic")"
while read -r line; do
  [ -n "$line" ] && finding "is linked with JAWT: $line"
done <<<"$(grep -E '\(NEEDED\).*\[libjawt' <<<"$dynamic")"
for symbol in $(nm -D --undefined-only --format=posix "$lib" | awk '{print $1}' | grep '^JAWT_'); do
  finding "imports $symbol"
done
# A library the JVM loads at run time gets its thread-locals from the small surplus of the
# static TLS block only when it asks for that (initial-exec thread-locals set STATIC_TLS), and
# then the whole of its TLS segment must fit there, beside what the JVM and libGL have taken:
# whether it loads at all would depend on what was loaded before it.
grep -qE '\(FLAGS\).*STATIC_TLS' <<<"$dynamic" &&
  finding "needs static TLS (initial-exec thread-locals): it may fail to load (cannot allocate memory in static TLS block)"

# The seams' names, and the names of counters only the seams have (these stay in a
# stripped library that has the seams compiled in).
for text in $(grep -a -o -E 'tavik_seam_[A-Za-z0-9_]*|holdsTimedOut|asyncXErrors|orphanedDCs' "$lib" | sort -u); do
  finding "holds the string $text"
done

if [ $findings -ne 0 ]; then
  echo "$lib: $findings finding(s)"
  exit 1
fi
echo "$lib: exports the $(wc -l <<<"$natives") natives of tavik's classes only; no run path, no JAWT link, no static TLS, no seams"
