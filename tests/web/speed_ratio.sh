#!/usr/bin/env bash
# Prints how much longer the WebAssembly islet program takes under node than the native one on
# an hour of autoplayed game, by wall time and by CPU time (user + system, every thread: V8's
# background compilers included), startup included. The two run in alternating rounds, so that
# a change of the machine's load reaches both, and each figure is the best of its rounds. It
# measures; it does not judge (a busy machine slows either).
#
# Each runs with a cache folder of its own, warmed by one untimed run, so that another
# program's runs cannot change what is cached between rounds: both keep their content check's
# verdict and their first navigation scan there from run to run (the WebAssembly program is
# known by its files' identities under node). The rounds are also run with the cache emptied
# before each run, where both check and scan in full. Node's own start-up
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
# One cache folder a program: each keeps one verdict and one scan, which the other's would replace.
native_cache="$work/cache-native" wasm_cache="$work/cache-wasm"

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

XDG_CACHE_HOME="$native_cache" "$native" "${args[@]}" >/dev/null
XDG_CACHE_HOME="$wasm_cache" "${node[@]}" "$wasm" "${args[@]}" >/dev/null
for f in content-check nav-mesh; do
  for c in "$native_cache" "$wasm_cache"; do
    [ -s "$c/islet/$f" ] || { echo "speed_ratio: a run kept no $f in $c" >&2; exit 1; }
  done
done
for _ in $(seq "$rounds"); do
  XDG_CACHE_HOME="$native_cache" timed native "$native" "${args[@]}"
  XDG_CACHE_HOME="$wasm_cache" timed wasm "${node[@]}" "$wasm" "${args[@]}"
  XDG_CACHE_HOME="$work/cold" timed native-cold "$native" "${args[@]}"
  rm -rf "$work/cold"
  XDG_CACHE_HOME="$work/cold" timed wasm-cold "${node[@]}" "$wasm" "${args[@]}"
  rm -rf "$work/cold"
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
    line("a repeated run (both keep their content verdict and first scan)", "native", "wasm")
    line("an emptied cache (both check their content)", "native-cold", "wasm-cold")
    printf "node with nothing to run: %.2f s wall, %.2f s CPU (counted in the wasm figures)\n", wall["node"], cpu["node"]
  }' "$work/results"
