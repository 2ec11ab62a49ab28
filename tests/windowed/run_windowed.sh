#!/usr/bin/env bash
# Plays the windowed screens under a virtual X server with software OpenGL at
# 16:9, 4:3 and 16:10, then checks the screenshots' pixels.
#   run_windowed.sh play PROGRAM OUT SIZE SCRIPT [TEXT]   one script (screens, input) at one size
#                                                        (1280x720), with the text at TEXT % (100)
#   run_windowed.sh check CHECKS OUT                      the pixels of every screenshot played into OUT
#   run_windowed.sh PROGRAM CHECKS OUT                    all of it, one after the other
# The screens script plays a second time with the text at 150 %, into OUT/SIZE-text150, and
# at the handheld's 1280x800 besides.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2

play() {
  local program=$1 out=$2 size=$3 name=$4 text=${5:-100}
  # Each script starts from a fresh profile of its own; the input script has the gamepad
  # type the name, then drags the mission list.
  local folder="$out/$size" config=()
  [ "$text" = 100 ] || folder="$out/$size-text$text"
  local data="$folder/data"
  [ "$name" = screens ] || data="$folder/$name-data"
  mkdir -p "$folder"
  rm -rf "$data" "$folder/located-$name.txt"
  if [ "$text" != 100 ]; then
    rm -rf "$folder/config"
    mkdir -p "$folder/config"
    echo "textSize = $text" > "$folder/config/accessibility.conf"
    config=(--config-dir "$folder/config")
  fi
  (cd "$folder" && xvfb-run -a -s "-screen 0 1280x800x24" "$program" --data-dir "$data" "${config[@]}" \
    --date 2026-03-10 --width "${size%x*}" --height "${size#*x}" --script "$here/$name.script" \
    > "located-$name.txt")
}

check() {
  local checks=$1 out=$2 size
  # The places the scripts located, the input script's last: the last place of a name counts.
  for size in 1280x720 1024x768; do
    cat "$out/$size/located-screens.txt" "$out/$size/located-input.txt" > "$out/$size/located.txt"
  done
  for folder in 1280x800 1280x720-text150 1024x768-text150 1280x800-text150; do
    cp "$out/$folder/located-screens.txt" "$out/$folder/located.txt"
  done
  STRIKELINE_SHOTS="$out" "$checks" --gtest_filter='WindowedShots.*'
}

case "${1:-}" in
  play) play "$2" "$3" "$4" "$5" "${6:-100}" ;;
  check) check "$2" "$3" ;;
  *)
    rm -rf "$3"
    for size in 1280x720 1024x768; do
      for name in screens input; do play "$1" "$3" "$size" "$name"; done
    done
    for size in 1280x720 1024x768 1280x800; do play "$1" "$3" "$size" screens 150; done
    play "$1" "$3" 1280x800 screens
    check "$2" "$3"
    ;;
esac
