#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (with address and undefined-
# behaviour checks) and runs each for the given seconds (default 300) on its
# own core. Corpora and findings stay in build-fuzz/. libpng is the system's
# and not instrumented: coverage counts our decoding code only.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
out=build-fuzz
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I.
  -DSTRIKELINE_ASSETS_DIR=\"assets\")

clang++-14 "${flags[@]}" tools/fuzz/PackageListFuzz.cpp promotion/PackageList.cpp services/StorePages.cpp \
  services/DesktopUrlOpener.cpp services/SettingsFile.cpp services/TextFile.cpp engine/Utf8.cpp \
  -o "$out/package_list_fuzz"
clang++-14 "${flags[@]}" tools/fuzz/PngCodecFuzz.cpp services/PngCodec.cpp $(pkg-config --cflags --libs libpng zlib) \
  -o "$out/png_codec_fuzz"

python3 tools/fuzz/make_seeds.py "$out/seeds"
mkdir -p "$out/corpus/list" "$out/corpus/png"
run() {
  local name=$1 corpus=$2 seeds=$3
  "$out/$name" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/$name-" \
    "$out/corpus/$corpus" "$seeds" >"$out/$name.log" 2>&1 &
}
run package_list_fuzz list "$out/seeds/list"
run png_codec_fuzz png "$out/seeds/png"
wait
for name in package_list_fuzz png_codec_fuzz; do
  echo "== $name"
  grep -E "^(stat::|Done|==[0-9]+==ERROR)|cov:" "$out/$name.log" | tail -12
done
