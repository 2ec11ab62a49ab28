#!/usr/bin/env bash
# Reformats the tree's C++ sources in place with .clang-format.
#   tools/format.sh            every tracked .h and .cpp
#   tools/format.sh FILE...    just these
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "format.sh: clang-format not found (tools/setup.sh installs it)" >&2; exit 2; }
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files '*.h' '*.cpp'); fi
[ ${#files[@]} -gt 0 ] || exit 0
"$format" -i --style=file "${files[@]}"
