#!/usr/bin/env bash
# Builds the game if needed and starts it: with no arguments, the game window on
# the player's own profile; `./run.sh --demo` plays the headless first-run demo.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
if [ $# -eq 0 ]; then
  exec build/strikeline --windowed
fi
exec build/strikeline "$@"
