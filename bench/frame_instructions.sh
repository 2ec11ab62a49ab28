#!/bin/sh
# Instructions a frame (World::Step) of a benchmark, counted by callgrind: steadier than time
# on a busy machine. Two runs of different lengths, so the set-up's frames cancel out.
#     bench/frame_instructions.sh [build] [BENCHMARK_FILTER]
set -e
build=${1:-build}
filter=${2:-BM_Mission60FrameAllAttacking}
count() {
    out=$(mktemp)
    valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=sl::World::Step(float)" --callgrind-out-file="$out" \
        "$build/strikeline_bench" --benchmark_filter="$filter" --benchmark_repetitions=1 --benchmark_min_time="$1" \
        >/dev/null 2>&1
    total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    frames=$(callgrind_annotate --inclusive=yes --tree=caller "$out" 2>/dev/null |
        awk '/< .*\([0-9,]+x\)/ { line = $0 }
             /\* .*sl::World::Step\(float\)/ { match(line, /\(([0-9,]+)x\)/); s = substr(line, RSTART + 1, RLENGTH - 3); gsub(",", "", s); print s; exit }')
    rm -f "$out"
    echo "$total $frames"
}
set -- $(count 0.02) $(count 0.2)
echo "$filter: $((($3 - $1) / ($4 - $2))) instructions a frame (the $(($4 - $2)) frames between a short and a long run)"
