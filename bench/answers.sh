#!/bin/sh
# The quick answers of this tree, beside another tree's when one is given: `kvorlan-cli query` for
# one position as a whole process (start-up, the file mapped, the consistency check, the advice),
# timed by hyperfine; the window's load of the database and one query's work inside the process,
# step by step, by answer_bench. The two trees are measured in the same run, alternately.
#   bench/answers.sh DB [BASELINE]
# DB is a complete database file (kvorlan-cli build --db DB makes one). BASELINE is another
# checkout with its release build in build/release (kvorlan-cli and core/libkvorlan_core.a);
# answer_bench is compiled against its core here.
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: bench/answers.sh DB [BASELINE]" >&2
    exit 2
fi
db=$1
baseline=${2:-}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KVORLAN_BUILD:-$here/build/release}
position=c3,d3,e3,c4,d4,e4,c5,d5,e5

command -v hyperfine >/dev/null || { echo "bench/answers.sh: hyperfine is not installed" >&2; exit 1; }
[ -f "$db" ] || { echo "bench/answers.sh: no database file \"$db\"" >&2; exit 1; }
for program in "$build/tools/cli/kvorlan-cli" "$build/bench/answer_bench"; do
    [ -x "$program" ] || { echo "bench/answers.sh: \"$program\" is not built (make build)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

set -- "$build/tools/cli/kvorlan-cli query --db $db $position"
if [ -n "$baseline" ]; then
    base_build=$baseline/build/release
    [ -x "$base_build/tools/cli/kvorlan-cli" ] || { echo "bench/answers.sh: no \"$base_build/tools/cli/kvorlan-cli\"" >&2; exit 1; }
    # The older tree keeps its core in one folder; the layered names reach it through links.
    for layer in base files puzzle table journal; do ln -s "$baseline/core" "$work/$layer"; done
    ${CXX:-c++} -O3 -DNDEBUG -std=c++20 -I "$baseline/core" -I "$work" "$here/bench/AnswerBench.cpp" \
        "$base_build/core/libkvorlan_core.a" -pthread -o "$work/answer_bench"
    set -- "$base_build/tools/cli/kvorlan-cli query --db $db $position" "$@"
fi

echo "== kvorlan-cli query, the whole process"
hyperfine -N --warmup 20 --runs 300 "$@"

echo
for round in 1 2; do
    if [ -n "$baseline" ]; then
        echo "== answer_bench, baseline $baseline (round $round)"
        "$work/answer_bench" "$db"
    fi
    echo "== answer_bench, this tree (round $round)"
    "$build/bench/answer_bench" "$db"
done
