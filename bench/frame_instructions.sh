#!/bin/sh
# Instructions a frame (World::Step) of a benchmark, counted by callgrind: steadier than time
# on a busy machine. Two runs of different lengths, so the set-up's frames cancel out.
#     bench/frame_instructions.sh [build] [BENCHMARK_FILTER]
set -e
build=${1:-build}
filter=${2:-BM_Mission60FrameAllAttacking}
bench="$build/bench/strikeline_bench"
[ -x "$bench" ] || { echo "frame_instructions: no $bench (build the bench target first)" >&2; exit 2; }
count() {
    out=$(mktemp)
    valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=sl::Engine::Step(float)" --callgrind-out-file="$out" \
        "$bench" --benchmark_filter="$filter" --benchmark_repetitions=1 --benchmark_min_time="$1" >/dev/null 2>&1
    total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    # The calls of every caller listed above the function's own line, summed.
    frames=$(callgrind_annotate --inclusive=yes --tree=caller "$out" 2>/dev/null |
        awk '/^ *[0-9,]+ .* < / { if (match($0, /\([0-9,]+x\)/)) { s = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", s); calls += s }; next }
             /\* .*sl::Engine::Step\(float\)/ { print calls + 0; found = 1; exit }
             { calls = 0 }
             END { if (!found) print 0 }')
    rm -f "$out"
    echo "${total:-0} $frames"
}
set -- $(count 0.02) $(count 0.2)
if [ "$4" -le "$2" ]; then
    echo "frame_instructions: no frames of $filter counted (runs of $2 and $4 frames)" >&2
    exit 1
fi
echo "$filter: $((($3 - $1) / ($4 - $2))) instructions a frame (the $(($4 - $2)) frames between a short and a long run)"
