#!/bin/bash
# Each core layer compiles against a view of the layers it may use. Shows for every layer that its
# own headers compile from its view (so the view holds all they need), and that every header of a
# layer it may not use is not found there, so that an include against the layering fails to build.
# Usage: LayerViewsTest.sh COMPILER CORE_SOURCE_DIR VIEWS_DIR
set -u
compiler=$1 core=$2 views=$3
# Each layer and the layers it may use; a layer absent from a line is out of its reach.
declare -A uses=(
    [base]="base"
    [files]="files base"
    [puzzle]="puzzle base"
    [table]="table puzzle files base"
    [journal]="journal table puzzle files base"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for layer in "${!uses[@]}"; do
    [ -d "$views/$layer" ] || { echo "no view for layer $layer in $views"; failures=$((failures + 1)); continue; }
    # Its own headers together, in one translation unit: the view holds all they need.
    for header in "$core/$layer"/*.h; do printf '#include "%s/%s"\n' "$layer" "$(basename "$header")"; done > "$work/own.cpp"
    if ! "$compiler" -std=c++20 -fsyntax-only -I "$views/$layer" "$work/own.cpp" 2> "$work/err"; then
        echo "$layer: its own headers do not compile from its view:"; head -5 "$work/err"; failures=$((failures + 1))
    fi
    # Every header of a layer out of its reach must be missing from the view. The preprocessor
    # looks each one up on the view's search path, exactly as an #include would, all in one run:
    # a compiler started per header spent seconds on its start-up alone.
    probes=0
    : > "$work/probe.cpp"
    for other in "${!uses[@]}"; do
        [[ " ${uses[$layer]} " == *" $other "* ]] && continue
        for header in "$core/$other"/*.h; do
            name="$other/$(basename "$header")"
            printf '#if __has_include("%s")\n#error "%s: %s compiles although %s may not use %s"\n#endif\n' \
                "$name" "$layer" "$name" "$layer" "$other" >> "$work/probe.cpp"
            probes=$((probes + 1))
        done
    done
    [ "$probes" -eq 0 ] && continue
    if ! "$compiler" -std=c++20 -E -o /dev/null -I "$views/$layer" "$work/probe.cpp" 2> "$work/err"; then
        # Each message once: compilers also quote the line that raised it.
        grep -o '[a-z]*: [a-z]*/[A-Za-z0-9_]*\.h compiles although [a-z ]*' "$work/err" | sort -u > "$work/found"
        found=$(wc -l < "$work/found")
        if [ "$found" -gt 0 ]; then
            cat "$work/found"
            failures=$((failures + found))
        else
            echo "$layer: the look-up of the headers out of its reach failed:"; head -5 "$work/err"; failures=$((failures + 1))
        fi
    fi
done
[ "$failures" -eq 0 ] && echo "every layer sees exactly the layers it uses"
exit $((failures > 0))
