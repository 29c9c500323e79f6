#!/bin/sh
# The quick answers of this tree against another commit of its history, in one run: a query as a
# whole process (process_bench, the two programs alternated, 200 runs each), the block cost of a
# query at several block sizes (block_bench), and the window's load and a query's work step by
# step (bench/answers.sh, which also has hyperfine time the query).
#   bench/compare_answers.sh [COMMIT]   (default 604cfb4)
# The other commit is checked out with `git worktree add` under build/answers-base-COMMIT (apart
# from bench/base_build.sh's unpacked build/base-COMMIT, which holds no core library) and built there
# once; the database is built once into build/bench/Kvorlan.dat by this tree's kvorlan-cli.
set -eu

commit=${1:-604cfb4}
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build/release
base=$here/build/answers-base-$commit
db=$here/build/bench/Kvorlan.dat
jobs=${JOBS:-4}

for program in "$build/tools/cli/kvorlan-cli" "$build/bench/process_bench" "$build/bench/block_bench"; do
    [ -x "$program" ] || { echo "bench/compare_answers.sh: \"$program\" is not built (make build)" >&2; exit 1; }
done
if [ ! -d "$base" ]; then
    git -C "$here" worktree add --detach "$base" "$commit"
fi
if [ ! -x "$base/build/release/tools/cli/kvorlan-cli" ]; then
    (cd "$base" && cmake --preset release >/dev/null && cmake --build --preset release -j "$jobs" --target kvorlan-cli kvorlan_core)
fi
if [ ! -f "$db" ]; then
    mkdir -p "$(dirname "$db")"
    "$build/tools/cli/kvorlan-cli" build --db "$db" >/dev/null
fi

for position in c3,d3,e3,c4,d4,e4,c5,d5,e5 "--index 13271344"; do
    echo "== kvorlan-cli query $position: A = $commit, B = this tree"
    "$build/bench/process_bench" 200 "$base/build/release/tools/cli/kvorlan-cli query --db $db $position" \
        "$build/tools/cli/kvorlan-cli query --db $db $position"
    echo
done
echo "== the blocks a query reads, by block size"
"$build/bench/block_bench" "$db"
echo
"$here/bench/answers.sh" "$db" "$base"
