#!/usr/bin/env bash
# Prints how much longer the WebAssembly islet program takes under node than the native one on
# an hour of autoplayed game, by wall time and by CPU time (user + system, every thread: V8's
# background compilers included), startup included. The two run in alternating rounds, so that
# a change of the machine's load reaches both, and each figure is the best of its rounds. It
# measures; it does not judge (a busy machine slows either).
#
# Both run with a cache folder of their own, warmed by one untimed run, so that another
# program's runs cannot change what is cached between rounds. What the cache holds differs: the
# native program keeps its content check's verdict from run to run, the WebAssembly one has no
# identity to keep it by and checks every time; so the rounds are also run with the cache
# emptied before each run, where both check (the same work on both sides). Node's own start-up
# (node with nothing to run) is printed beside: it is counted in the WebAssembly figures, as a
# player's browser has its own.
#   usage: speed_ratio.sh NATIVE_ISLET WASM_ISLET_JS NODE [NODE_OPTIONS...]
set -euo pipefail
native="$1" wasm="$2"
shift 2
node=("$@")
rounds="${ISLET_SPEED_ROUNDS:-5}"
args=(sim --seed 7 --max-game-seconds 3600 --quiet)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"

# Runs the command once; appends "LABEL WALL CPU" to the results. Fails with the command.
timed() {
  local label="$1"
  shift
  if ! /usr/bin/time -o "$work/time" -f '%e %U %S' "$@" >"$work/out" 2>&1; then
    echo "speed_ratio: $label failed:" >&2
    cat "$work/out" >&2
    return 1
  fi
  awk -v l="$label" '{ print l, $1, $2 + $3 }' "$work/time" >>"$work/results"
}

"$native" "${args[@]}" >/dev/null
"${node[@]}" "$wasm" "${args[@]}" >/dev/null
for _ in $(seq "$rounds"); do
  timed native "$native" "${args[@]}"
  timed wasm "${node[@]}" "$wasm" "${args[@]}"
  rm -rf "$XDG_CACHE_HOME"
  timed native-cold "$native" "${args[@]}"
  rm -rf "$XDG_CACHE_HOME"
  timed wasm-cold "${node[@]}" "$wasm" "${args[@]}"
  timed node "${node[@]}" -e 0
done

awk -v rounds="$rounds" '
  { if (!($1 in wall) || $2 < wall[$1]) wall[$1] = $2; if (!($1 in cpu) || $3 < cpu[$1]) cpu[$1] = $3 }
  function line(what, n, w) {
    printf "%s: native %.2f s wall, %.2f s CPU; wasm under node %.2f s wall, %.2f s CPU: %.1fx by wall, %.1fx by CPU\n",
      what, wall[n], cpu[n], wall[w], cpu[w], wall[w] / wall[n], cpu[w] / cpu[n]
  }
  END {
    printf "best of %d alternating rounds each\n", rounds
    line("a repeated run (the native program keeps its content verdict)", "native", "wasm")
    line("an emptied cache (both check their content)", "native-cold", "wasm-cold")
    printf "node with nothing to run: %.2f s wall, %.2f s CPU (counted in the wasm figures)\n", wall["node"], cpu["node"]
  }' "$work/results"
