#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
#   ./test.sh              the normal build, in build/
#   ./test.sh --sanitize   built with AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/;
#                          any sanitizer report fails the run
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# In CI every warning is an error.
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
if [ "${1:-}" = "--sanitize" ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRIKELINE_SANITIZE=ON -DSTRIKELINE_WERROR=$werror >/dev/null
  cmake --build build-sanitize -j "$jobs" >&2
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  cd build-sanitize
else
  cd build
fi
ctest --output-on-failure -j "$jobs"
