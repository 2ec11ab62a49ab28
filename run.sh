#!/usr/bin/env bash
# Builds the game if needed and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
exec build/strikeline "$@"
