#!/usr/bin/env bash
# The host activity of the Android package and the JVM tests' stand-in of it must offer the same
# static methods with the same parameter types: the game's calls are checked against the
# stand-in, and the phone runs the real one.
set -euo pipefail
src="$2"
real="$src/android/app/src/main/java/com/quorlen/sdk/MainActivity.java"
standin="$src/tests/android/java/com/quorlen/sdk/MainActivity.java"

# "public static boolean IsFloatReady()" -> "boolean IsFloatReady()", parameter names dropped;
# only the host's methods (capitalised names; the stand-in's test controls are not).
host_methods() {
  tr '\n' ' ' < "$1" | grep -oE 'public static (void|boolean) [A-Z][A-Za-z]*\([^)]*\)' |
    sed -E 's/public static //; s/ +[A-Za-z_][A-Za-z0-9_]*(,|\))/\1/g; s/, */,/g' | grep -v '^void Explode(' | sort
}

diff <(host_methods "$real") <(host_methods "$standin") || {
  echo "android_host_signatures: the host activity and its test stand-in differ (< real, > stand-in)" >&2
  exit 1
}
count=$(host_methods "$real" | wc -l)
if [ "$count" -lt 32 ]; then
  echo "android_host_signatures: only $count host methods found in $real" >&2
  exit 1
fi
echo "android_host_signatures: $count host methods alike"
