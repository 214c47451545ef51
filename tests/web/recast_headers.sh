#!/usr/bin/env bash
# The browser build compiles against the same Recast/Detour headers as the native build:
# every header it includes is byte-identical to the one librecast-dev installs.
#   usage: recast_headers.sh WEB_INCLUDE_DIR [NATIVE_INCLUDE_DIR]
set -euo pipefail
web="$1" native="${2:-/usr/include/recastnavigation}"
count=0 status=0
for h in "$web"/*.h; do
  [ -e "$h" ] || break
  count=$((count + 1))
  name="$(basename "$h")"
  if [ ! -f "$native/$name" ]; then
    echo "$name: not among $native's headers"; status=1
  elif ! cmp -s "$h" "$native/$name"; then
    echo "$name differs from $native/$name"; status=1
  fi
done
# Recast, Detour, DetourCrowd and DetourTileCache have 20 headers between them.
if [ "$count" -lt 20 ]; then echo "only $count headers in $web"; status=1; fi
echo "$count headers compared with $native"
exit $status
