#!/usr/bin/env bash
# Prints how much longer the WebAssembly islet program takes under node than the native one on
# an hour of autoplayed game, by wall time and by CPU time (user + system), the best of three
# runs each, startup included. It measures; it does not judge (a busy machine slows either).
#   usage: speed_ratio.sh NATIVE_ISLET WASM_ISLET_JS NODE [NODE_OPTIONS...]
set -euo pipefail
native="$1" wasm="$2"
shift 2
args=(sim --seed 7 --max-game-seconds 3600 --quiet)
times="$(mktemp)"
trap 'rm -f "$times"' EXIT
best() {  # prints "WALL CPU", the smallest of three runs of the command
  local w c bw="" bc=""
  for _ in 1 2 3; do
    /usr/bin/time -o "$times" -f '%e %U %S' "$@" >/dev/null 2>&1
    read -r w c < <(awk '{ print $1, $2 + $3 }' "$times")
    bw="$(printf '%s\n%s\n' "${bw:-$w}" "$w" | sort -g | head -1)"
    bc="$(printf '%s\n%s\n' "${bc:-$c}" "$c" | sort -g | head -1)"
  done
  echo "$bw $bc"
}
read -r nw nc < <(best "$native" "${args[@]}")
read -r ww wc < <(best "$@" "$wasm" "${args[@]}")
awk -v nw="$nw" -v nc="$nc" -v ww="$ww" -v wc="$wc" 'BEGIN {
  printf "native: %.2f s wall, %.2f s CPU; wasm under node: %.2f s wall, %.2f s CPU\n", nw, nc, ww, wc
  printf "wasm/native: %.1fx by wall, %.1fx by CPU\n", ww / nw, wc / nc }'
