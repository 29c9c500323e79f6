#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a while on a copy of its seed corpus.
#   scripts/fuzz.sh [SECONDS-EACH] [TARGET...]     targets: loader position command_line
# New inputs the fuzzer finds go to build/fuzz/corpus/TARGET, crashes to build/fuzz/crashes/.
set -euo pipefail

cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(loader position command_line)

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing; install it with: KVORLAN_WITH_FUZZ=1 scripts/install-deps.sh" >&2
  exit 1
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${KVORLAN_JOBS:-4}" --target "${targets[@]/#/fuzz_}"

# Absolute paths: the command-line target works in a folder of its own.
out="$PWD/build/fuzz"
mkdir -p "$out/crashes"
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  mkdir -p "$corpus"
  cp -n "fuzz/corpus/$t"/* "$corpus"/
  echo "fuzz: $t for $seconds s"
  status=0
  "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$t-" "$corpus" >"$out/$t.log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|SUMMARY|#[0-9]+ +DONE)' "$out/$t.log" || true
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $t found a fault (status $status); see build/fuzz/$t.log and build/fuzz/crashes/" >&2
    exit 1
  fi
done
