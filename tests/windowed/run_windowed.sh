#!/usr/bin/env bash
# Plays the windowed screens under a virtual X server with software OpenGL at
# 16:9 and 4:3, then checks the screenshots' pixels.
set -euo pipefail
program=$1
checks=$2
out=$3
script="$(cd "$(dirname "$0")" && pwd)/screens.script"
input_script="$(cd "$(dirname "$0")" && pwd)/input.script"
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2
rm -rf "$out"
for size in 1280x720 1024x768; do
  mkdir -p "$out/$size"
  (cd "$out/$size" && xvfb-run -a -s "-screen 0 1280x800x24" "$program" --data-dir "$out/$size/data" \
    --date 2026-03-10 --width "${size%x*}" --height "${size#*x}" --script "$script" > located.txt)
  # A fresh profile again: the gamepad types the name, then the mission list is dragged.
  (cd "$out/$size" && xvfb-run -a -s "-screen 0 1280x800x24" "$program" --data-dir "$out/$size/input-data" \
    --date 2026-03-10 --width "${size%x*}" --height "${size#*x}" --script "$input_script" >> located.txt)
done
STRIKELINE_SHOTS="$out" "$checks" --gtest_filter='WindowedShots.*'
