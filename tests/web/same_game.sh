#!/usr/bin/env bash
# The same seed plays the same game in WebAssembly under node as natively: a 600-second
# autoplayed game gives the same timeline and a byte-identical state dump.
#   usage: same_game.sh NATIVE_ISLET WASM_ISLET_JS NODE [NODE_OPTIONS...]
set -euo pipefail
native="$1" wasm="$2"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
args=(sim --seed 7 --max-game-seconds 600)
# The last line gives the wall time, the one thing allowed to differ.
"$native" "${args[@]}" --state-out "$work/native.json" | grep -v '^sim: ' >"$work/native.txt"
"$@" "$wasm" "${args[@]}" --state-out "$work/wasm.json" | grep -v '^sim: ' >"$work/wasm.txt"
status=0
if ! cmp -s "$work/native.json" "$work/wasm.json"; then
  echo "the state dumps differ:"
  diff <(tr ',' '\n' <"$work/native.json") <(tr ',' '\n' <"$work/wasm.json") | head -40
  status=1
fi
if ! diff "$work/native.txt" "$work/wasm.txt" >"$work/timeline.diff"; then
  echo "the timelines differ:"
  head -40 "$work/timeline.diff"
  status=1
fi
[ -s "$work/native.json" ] || { echo "no state dump was written"; status=1; }
echo "timeline: $(wc -l <"$work/native.txt") lines; dump: $(wc -c <"$work/native.json") bytes"
exit $status
