#!/usr/bin/env bash
# Runs the sprite scene in the runner (bench_sprite_scene) and in LÖVE 11.4
# (bench/love/sprite_scene) by turns, on the same software GL, and prints
# each frame time and their ratio. Usage: compare_sprite_scene.sh BUILD_DIR [ROUNDS]
# SCENE_INSTANCES in the environment sets the instance count of both (10000).
set -euo pipefail
build=${1:?usage: compare_sprite_scene.sh BUILD_DIR [ROUNDS]}
rounds=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
command -v love >/dev/null || { echo "compare_sprite_scene.sh: needs LÖVE 11.4 (Debian package love)" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
ours=() love=()
for ((r = 0; r < rounds; ++r)); do
  ours+=("$("$build/bench/bench_sprite_scene" --benchmark_format=csv 2>/dev/null |
            awk -F, '/BM_SpriteScene/ {print $3}')")
  love+=("$(love "$here/sprite_scene" | awk '{print $4}')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
o=$(median "${ours[@]}") l=$(median "${love[@]}")
echo "runner: ${ours[*]} ms; love: ${love[*]} ms"
awk -v o="$o" -v l="$l" -v n="${SCENE_INSTANCES:-10000}" 'BEGIN {printf "sprite scene of " n " instances, median frame time: runner %.1f ms, love %.1f ms, ratio %.2f\n", o, l, o / l}'
