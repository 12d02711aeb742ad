#!/usr/bin/env bash
# The library's folders stand on floors: a file includes headers of its own folder and of the
# folders on lower floors, never of a folder beside it or above it. Lists every include that
# breaks this (file, line, the folder it reaches) and fails when there is one.
#
#   check-floors.sh SOURCE_DIR
set -euo pipefail

cd "$1"
# From the bottom up; folders of one floor do not include each other.
declare -A floor=([base]=1 [gl]=1 [platform]=2 [debug]=3 [checks]=4 [context]=5 [kit]=6 [natives]=7)

status=0
checked=0
for folder in "${!floor[@]}"; do
  while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    while IFS=: read -r line target; do
      [[ -n ${floor[$target]+set} ]] || continue  # generated headers and system ones
      if [[ $target != "$folder" ]] && ((floor[$target] >= floor[$folder])); then
        echo "$file:$line includes $target/ (floor ${floor[$target]}) from floor ${floor[$folder]}"
        status=1
      fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([a-z_]+)\/.*/\1:\2/')
  done < <(find "$folder" \( -name '*.cpp' -o -name '*.h' \) -type f -print0)
done
echo "$checked files checked"
exit "$status"
