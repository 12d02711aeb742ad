#!/usr/bin/env bash
# startup.sh JAVA DIST_JAR CLASSES_JAR PROBE_CLASSES LIBRARY_DIR WORK
# Times whole runs of the start-up probe, the three ways in turn each round:
#   path     tavik.jar's classes, the jar's own (stripped) library through java.library.path
#   cached   the released jar alone, its library already in the cache from an earlier run
#   first    the released jar alone with an empty cache: the library is extracted
# and prints each way's median and quartiles of wall time, and the medians' ratios to path.
set -euo pipefail
java=$1 dist=$2 classes=$3 probe=$4 libdir=$5 work=$6
rounds=${STARTUP_ROUNDS:-15}
rm -rf "$work" && mkdir -p "$work"
declare -A times

run() {  # way, then the command; appends the wall time in ms
  local way=$1; shift
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "startup: the $way run failed: $*" >&2; exit 1; }
  t1=$(date +%s%N)
  times[$way]+="$(( (t1 - t0) / 1000 )) "
}

common=(-Dsun.awt.noerasebackground=true)
export XDG_CACHE_HOME=$work/cache
# One run each to warm the file cache and fill the cached way's cache.
"$java" "${common[@]}" -cp "$dist:$probe" tavik.test.StartupProbe >/dev/null
"$java" "${common[@]}" -Djava.library.path="$libdir" -cp "$classes:$probe" tavik.test.StartupProbe >/dev/null
for ((i = 0; i < rounds; ++i)); do
  run path "$java" "${common[@]}" -Djava.library.path="$libdir" -cp "$classes:$probe" tavik.test.StartupProbe
  run cached "$java" "${common[@]}" -cp "$dist:$probe" tavik.test.StartupProbe
  XDG_CACHE_HOME=$work/first-$i run first "$java" "${common[@]}" -cp "$dist:$probe" tavik.test.StartupProbe
done

stats() {  # microseconds... -> "median q1 q3" in ms
  tr ' ' '\n' | grep . | sort -n | awk '{v[NR]=$1} END {
    printf "%.1f %.1f %.1f", v[int((NR+1)/2)]/1000, v[int((NR+3)/4)]/1000, v[int((3*NR+1)/4)]/1000 }'
}
read -r pm pq1 pq3 <<<"$(stats <<<"${times[path]}")"
echo "start-up of frame, canvas, init, glClear, one pixel read, exit; $rounds rounds, wall ms"
printf '%-8s %9s %9s %9s %8s\n' way median q1 q3 ratio
for way in path cached first; do
  read -r m q1 q3 <<<"$(stats <<<"${times[$way]}")"
  printf '%-8s %9s %9s %9s %8s\n' "$way" "$m" "$q1" "$q3" "$(awk -v a="$m" -v b="$pm" 'BEGIN{printf "%.3f", a/b}')"
done
