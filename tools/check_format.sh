#!/usr/bin/env bash
# Checks that the tree's C++ sources follow .clang-format; lists the files that do not
# and exits with 1 (tools/format.sh fixes them).
#   tools/check_format.sh            every tracked .h and .cpp
#   tools/check_format.sh FILE...    just these
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "check_format.sh: clang-format not found (tools/setup.sh installs it)" >&2; exit 2; }
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files '*.h' '*.cpp'); fi
bad=0
for f in "${files[@]}"; do
  if ! "$format" --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
    echo "$f: not formatted"
    bad=1
  fi
done
exit $bad
