#!/usr/bin/env bash
# The tree's C++ in the one style of .clang-format: lists every file clang-format would change
# (with the first of its changes) and fails when there is one.
#
#   check-format.sh SOURCE_DIR
set -euo pipefail

cd "$1"
command -v clang-format >/dev/null || { echo "clang-format is not installed (./tavik test installs it)" >&2; exit 1; }
mapfile -t files < <(find base checks context debug gl kit natives platform tests bench demo examples \
                       \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
status=0
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" 2>/dev/null; then
    echo "not in the tree's style: $file"
    clang-format --dry-run "$file" 2>&1 | sed -n '1,3p'
    status=1
  fi
done
echo "${#files[@]} files checked"
exit "$status"
