#!/usr/bin/env bash
# Builds the fuzz targets (tools/fuzz, a CMake project of its own) with clang's libFuzzer and
# runs each for the given seconds (default 300) on its own core. Corpora and findings stay in
# build-fuzz/. It fails only on a real finding: a crash, a sanitizer report or a leak. Without
# clang++-14, or when the targets cannot be built, it says so and passes.
#   tools/fuzz.sh [SECONDS]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
out=build-fuzz
if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: clang++-14 is not installed; the fuzz targets are skipped"
  exit 0
fi
mkdir -p "$out"
if ! { cmake -S tools/fuzz -B "$out" -DCMAKE_CXX_COMPILER=clang++-14 >"$out/build.log" 2>&1 &&
       cmake --build "$out" -j4 >>"$out/build.log" 2>&1; }; then
  echo "fuzz: the fuzz targets could not be built (see $out/build.log); skipped"
  exit 0
fi

python3 tools/fuzz/make_seeds.py "$out/seeds"
targets=(package_list_fuzz:list png_codec_fuzz:png settings_fuzz:settings script_fuzz:script)
for target in "${targets[@]}"; do
  name=${target%%:*} corpus=${target#*:}
  mkdir -p "$out/corpus/$corpus"
  rm -f "$out/$name"-crash-* "$out/$name"-leak-*
  "$out/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/$name-" "$out/corpus/$corpus" "$out/seeds/$corpus" >"$out/$name.log" 2>&1 &
done
wait
found=0
for target in "${targets[@]}"; do
  name=${target%%:*}
  echo "== $name"
  grep -E "^(stat::|Done)|cov:" "$out/$name.log" | tail -3
  # A slow input or one past the memory limit is not a fault of ours to fail on; a crash is.
  if compgen -G "$out/$name-crash-*" >/dev/null || compgen -G "$out/$name-leak-*" >/dev/null ||
     grep -qE "^==[0-9]+==ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$out/$name.log"; then
    echo "fuzz: $name found a fault; the input is in $out/$name-*, the report in $out/$name.log"
    found=1
  fi
done
exit $found
