#!/usr/bin/env bash
# Checks what a built tavik.dll offers a Windows JVM and what it needs from Windows.
#
#   check-dll.sh ARCH DLL OBJECT_LIST JNI_HEADER...
#
# ARCH is i686 or x86_64; OBJECT_LIST names the DLL's compiled objects, one a line; the JNI
# headers are those generated from tavik's classes (tavik_OpenGL.h, the loader's
# tavik_NativeLibrary.h).
#  - The export table holds exactly the Java_tavik_* functions that the objects define, each
#    under its plain JNI name (a name mingw decorated with @N is found by no JVM).
#  - Each of them is a native that a generated JNI header declares, and each native the headers
#    declare is defined; on i686 it is compiled __stdcall with the argument bytes of that
#    declaration (the N of _Java_..._name@N), which is what a 32-bit JVM calls it with.
#  - The DLL imports from system DLLs and jawt.dll only, and from jawt.dll only JAWT_GetAWT
#    under the name that jawt.dll of a JVM of that architecture exports.
set -euo pipefail

arch=$1 dll=$2 objects=$3
shift 3
headers=("$@")
tools=$arch-w64-mingw32
case $arch in
  i686) jawt_name=_JAWT_GetAWT@8 ;;
  x86_64) jawt_name=JAWT_GetAWT ;;
  *) echo "unknown architecture $arch" >&2; exit 2 ;;
esac
[ ${#headers[@]} -gt 0 ] || { echo "no JNI header given" >&2; exit 2; }
for f in "$dll" "$objects" "${headers[@]}"; do
  [ -f "$f" ] || { echo "missing: $f" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# What the objects define: mingw's symbol names carry a leading underscore on i686 and a
# stdcall @N suffix; the JNI name is what is left.
mapfile -t object_files <"$objects"
"$tools-nm" -g --defined-only "${object_files[@]}" | awk '$2 == "T" { print $3 }' |
  grep -E '^_?Java_tavik_' | sort -u >"$work/symbols"
sed -E 's/^_(Java_)/\1/; s/@[0-9]+$//' "$work/symbols" | sort -u >"$work/defined"
"$tools-nm" -g --undefined-only "${object_files[@]}" | awk '{ print $2 }' | sort -u >"$work/undefined"

"$tools-objdump" -p "$dll" >"$work/dump"
awk '/^\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
     on && /^[ \t]*\[ *[0-9]+\]/ { print $NF; next }
     on { on = 0 }' "$work/dump" | sort >"$work/exported"
sed -nE 's/^JNIEXPORT .* JNICALL (Java_tavik_[A-Za-z0-9_]+)$/\1/p' "${headers[@]}" | sort -u >"$work/declared"

# The stdcall name each declaration gives on i686: 8 bytes for jlong and jdouble, 4 for the rest.
awk '/^JNIEXPORT .* JNICALL Java_tavik_/ { name = $NF; next }
     name && /^ *\(/ {
       gsub(/[();]/, ""); n = split($0, types, ",")
       bytes = 0
       for (i = 1; i <= n; i++) { t = types[i]; gsub(/ /, "", t); bytes += (t == "jlong" || t == "jdouble") ? 8 : 4 }
       print "_" name "@" bytes; name = ""
     }' "${headers[@]}" | sort -u >"$work/stdcall"

defined=$(wc -l <"$work/defined")
[ "$defined" -gt 0 ] || fail "the objects define no native at all"
[ "$(sort -u "$work/exported" | wc -l)" -eq "$(wc -l <"$work/exported")" ] || fail "duplicate export names"

missing=$(comm -23 "$work/defined" "$work/exported")
[ -z "$missing" ] || fail "defined but not exported under its JNI name:"$'\n'"$missing"
extra=$(comm -13 "$work/defined" "$work/exported")
[ -z "$extra" ] || fail "exported but not a native defined in the sources (decorated or stray):"$'\n'"$extra"
undeclared=$(comm -23 "$work/defined" "$work/declared")
[ -z "$undeclared" ] || fail "defined but declared in no JNI header given:"$'\n'"$undeclared"
undefined=$(comm -13 "$work/defined" "$work/declared")
[ -z "$undefined" ] || fail "declared but not defined:"$'\n'"$undefined"

if [ "$arch" = i686 ]; then
  wrong=$(comm -23 "$work/symbols" "$work/stdcall")
  [ -z "$wrong" ] ||
    fail "not __stdcall with the argument bytes of the JNI declaration (expected name in brackets):"$'\n'"$(
      while read -r sym; do
        base=$(sed -E 's/^_//; s/@[0-9]+$//' <<<"$sym")
        echo "$sym [$(grep -F "_${base}@" "$work/stdcall" || echo 'not declared')]"
      done <<<"$wrong")"
fi

# Imports, per DLL: "DLL Name: X" then its member lines up to a blank line.
awk '/DLL Name:/ { dll = tolower($3); next }
     dll && /^[ \t]*vma:/ { next }
     dll && NF == 0 { dll = ""; next }
     dll { print dll, $NF }' "$work/dump" | sort -u >"$work/imports"
allowed='^(kernel32|user32|gdi32|opengl32|msvcrt|jawt)\.dll$'
for lib in $(awk '{ print $1 }' "$work/imports" | sort -u); do
  [[ $lib =~ $allowed ]] || fail "imports $lib, which is neither a system DLL nor jawt.dll"
done
jawt_imports=$(awk '$1 == "jawt.dll" { print $2 }' "$work/imports")
if grep -q 'JAWT_GetAWT' "$work/undefined"; then
  [ "$jawt_imports" = "$jawt_name" ] ||
    fail "the code calls JAWT_GetAWT: jawt.dll must be imported as $jawt_name, got: ${jawt_imports:-nothing}"
elif [ -n "$jawt_imports" ]; then
  fail "jawt.dll imported though no code calls JAWT_GetAWT: $jawt_imports"
fi

echo "$arch: $defined natives defined, $(wc -l <"$work/exported") exported;" \
  "imports: $(awk '{ print $1 }' "$work/imports" | sort -u | tr '\n' ' ')"
if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
