#!/bin/sh
# Times the full build ("kvorlan-cli build", save included) of two given kvorlan-cli programs side
# by side: for each thread count the two run alternately, RUNS times each, on the same cores, and
# the medians and their ratio are printed with each run's peak resident memory. Every file written
# is checked against the known SHA-256 of the database and removed. Builds nothing.
#
# Usage: bench/compare_build.sh [-t "1 2 all"] [-r RUNS] [-c CPUS] [-d DIR] BASE_CLI NEW_CLI
#   -t  thread counts; "all" runs without --threads, so the program takes one worker per core it
#       may run on (default "1 2 all")
#   -r  runs of each program per thread count (default 3)
#   -c  the cores to run on, as taskset takes them (default 10-14); a run with N threads uses the
#       first N of them, "all" uses every one
#   -d  directory for the files written (default a new one under /tmp)
set -eu

threads="1 2 all"
runs=3
cpus="10-14"
dir=""
while getopts t:r:c:d: opt; do
    case "$opt" in
    t) threads="$OPTARG" ;;
    r) runs="$OPTARG" ;;
    c) cpus="$OPTARG" ;;
    d) dir="$OPTARG" ;;
    *) echo "usage: $0 [-t \"1 2 all\"] [-r RUNS] [-c CPUS] [-d DIR] BASE_CLI NEW_CLI" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -ne 2 ]; then
    echo "usage: $0 [-t \"1 2 all\"] [-r RUNS] [-c CPUS] [-d DIR] BASE_CLI NEW_CLI" >&2
    exit 2
fi
base="$1"
new="$2"
for program in "$base" "$new"; do
    if [ ! -x "$program" ]; then
        echo "$0: \"$program\" is not an executable program; give the paths of two kvorlan-cli builds" >&2
        exit 2
    fi
done
for tool in taskset sha256sum /usr/bin/time; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$0: $tool is missing (Debian packages util-linux, coreutils, time)" >&2
        exit 1
    fi
done

known=2b0d00d3fbc1f3092a0628667b5f5e3837a48bc4e1f47faf4ca6995f60fe43eb
if [ -z "$dir" ]; then
    dir=$(mktemp -d /tmp/compare_build.XXXXXX)
    trap 'rm -rf "$dir"' EXIT
fi
mkdir -p "$dir"

# The list of cores that taskset takes, expanded, so that the first N can be chosen.
cores=$(echo "$cpus" | tr ',' '\n' | while IFS=- read -r a b; do seq "$a" "${b:-$a}"; done | tr '\n' ' ')
ncores=$(echo $cores | wc -w)

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "base: $base"
echo "new:  $new"
echo "cores: $cpus ($ncores), $runs runs of each, alternating"
printf '%8s %4s %10s %10s %12s %12s\n' threads run "base s" "new s" "base MB" "new MB"
summary=""
for t in $threads; do
    if [ "$t" = all ]; then
        set -- ; use="$cpus"; label="all($ncores)"
    else
        set -- --threads "$t"
        use=$(echo $cores | tr ' ' '\n' | head -n "$t" | paste -sd, -)
        label="$t"
    fi
    : >"$dir/base.times"
    : >"$dir/new.times"
    r=1
    while [ "$r" -le "$runs" ]; do
        line="$r"
        for side in base new; do
            if [ "$side" = base ]; then program="$base"; else program="$new"; fi
            out="$dir/$side.dat"
            /usr/bin/time -f '%e %M' -o "$dir/time" taskset -c "$use" "$program" build --db "$out" "$@" \
                >/dev/null 2>"$dir/err" || { echo "$0: $side build failed:" >&2; cat "$dir/err" >&2; exit 1; }
            sum=$(sha256sum "$out" | cut -d' ' -f1)
            rm -f "$out"
            if [ "$sum" != "$known" ]; then
                echo "$0: the $side build wrote a different file (SHA-256 $sum)" >&2
                exit 1
            fi
            read -r seconds kib <"$dir/time"
            echo "$seconds $kib" >>"$dir/$side.times"
        done
        printf '%8s %4s %10s %10s %12s %12s\n' "$label" "$r" \
            "$(sed -n "${r}p" "$dir/base.times" | cut -d' ' -f1)" "$(sed -n "${r}p" "$dir/new.times" | cut -d' ' -f1)" \
            "$(sed -n "${r}p" "$dir/base.times" | awk '{ printf "%.1f", $2 / 1024 }')" \
            "$(sed -n "${r}p" "$dir/new.times" | awk '{ printf "%.1f", $2 / 1024 }')"
        r=$((r + 1))
    done
    bm=$(cut -d' ' -f1 "$dir/base.times" | median)
    nm=$(cut -d' ' -f1 "$dir/new.times" | median)
    bp=$(cut -d' ' -f2 "$dir/base.times" | sort -n | tail -1)
    np=$(cut -d' ' -f2 "$dir/new.times" | sort -n | tail -1)
    summary="$summary$(printf '%8s %10s %10s %8s %9s %12s %12s' "$label" "$bm" "$nm" \
        "$(awk -v b="$bm" -v n="$nm" 'BEGIN { printf "%.2fx", b / n }')" \
        "$(awk -v b="$bm" -v n="$nm" 'BEGIN { printf "%.3f", n / b }')" \
        "$(awk -v k="$bp" 'BEGIN { printf "%.1f", k / 1024 }')" "$(awk -v k="$np" 'BEGIN { printf "%.1f", k / 1024 }')")
"
done
echo
echo "medians (seconds), speed-up of new over base and new's time as a share of base's, highest peak"
echo "resident memory (MB); every file matched SHA-256 $known"
printf '%8s %10s %10s %8s %9s %12s %12s\n' threads "base s" "new s" speed-up new/base "base MB" "new MB"
printf '%s' "$summary"
