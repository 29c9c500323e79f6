#!/usr/bin/env bash
# Asks kvorlan-cli's bash completion for the words it offers at chosen command lines.
set -uo pipefail
script=$1
for lib in /usr/share/bash-completion/bash_completion; do
  [ -f "$lib" ] || { echo "FAIL: $lib is missing (install bash-completion)" >&2; exit 1; }
  source "$lib"
done
source "$script"
# Outside a real completion bash refuses compopt; the options it sets are not under test.
compopt() { :; }

# The sorted words offered for the command line `$1`, completing its last word (empty after a
# trailing blank).
offers() {
  local line=$1
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
  COMP_LINE=$line COMP_POINT=${#line}
  COMPREPLY=()
  _kvorlan_cli kvorlan-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failures=0
expect() {
  local got
  got=$(offers "$1")
  if [ "$got" != "$2" ]; then
    echo "FAIL: '$1' offers '$got', expected '$2'" >&2
    failures=$((failures + 1))
  fi
}

expect 'kvorlan-cli ' 'build journal query random review solve stats verify'
expect 'kvorlan-cli journal --' '--answer --db --export --help --import --json --record'
expect 'kvorlan-cli s' 'solve stats'
expect 'kvorlan-cli r' 'random review'
expect 'kvorlan-cli --db x.dat q' 'query'
expect 'kvorlan-cli -' '--db --help --version -V -h'
expect 'kvorlan-cli query --' '--db --help --index --json'
expect 'kvorlan-cli stats --' '--db --help --json --threads'
expect 'kvorlan-cli random --distance 7 --' '--db --distance --help --json --seed --threads'
expect 'kvorlan-cli build --threads 2 --' '--db --help --threads'
expect 'kvorlan-cli random --distance 1' '1 10 11 12 13 14 15'
expect 'kvorlan-cli random --seed ' ''
expect 'kvorlan-cli query c3d3e3c4d4e4c5d5' 'c3d3e3c4d4e4c5d5c c3d3e3c4d4e4c5d5d c3d3e3c4d4e4c5d5e c3d3e3c4d4e4c5d5f c3d3e3c4d4e4c5d5g c3d3e3c4d4e4c5d5h'
expect 'kvorlan-cli solve f6g6h6f7g7h7f8g8h' 'f6g6h6f7g7h7f8g8h3 f6g6h6f7g7h7f8g8h4 f6g6h6f7g7h7f8g8h5 f6g6h6f7g7h7f8g8h8'
expect 'kvorlan-cli query F6G6H6F7g7h7f8g8H' 'F6G6H6F7g7h7f8g8H3 F6G6H6F7g7h7f8g8H4 F6G6H6F7g7h7f8g8H5 F6G6H6F7g7h7f8g8H8'
expect 'kvorlan-cli query f6g6h6f7g7h7f8g8h8' ''
expect 'kvorlan-cli query x' ''
expect 'kvorlan-cli review --' '--db --help --index --json'
expect 'kvorlan-cli review --json f6g6h6f7g7h7f8g8h' 'f6g6h6f7g7h7f8g8h3 f6g6h6f7g7h7f8g8h4 f6g6h6f7g7h7f8g8h5 f6g6h6f7g7h7f8g8h8'
expect 'kvorlan-cli review e6g6h6e7g7h7f8g8h8 e6' ''
expect 'kvorlan-cli review --index 4145 f6' ''
expect 'kvorlan-cli verify c' ''
[ $failures -eq 0 ] && echo "completion: every case offers what it should"
exit $((failures > 0))
