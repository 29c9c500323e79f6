# bash completion for kvorlan-cli                                    -*- shell-script -*-

# What may follow the square list being typed: a file letter c-h after a complete square, a rank
# 3-8 after a file letter; a square already in the word is not offered again.
_kvorlan_cli_squares()
{
    local cur=$1 lower=${1,,} file rank
    [[ $lower =~ ^([c-h][3-8])*[c-h]?$ ]] || return
    if (( ${#lower} % 2 == 1 )); then
        file=${lower: -1}
        for rank in 3 4 5 6 7 8; do
            [[ $lower == *"$file$rank"* ]] || COMPREPLY+=("$cur$rank")
        done
    elif (( ${#lower} < 18 )); then
        for file in c d e f g h; do
            for rank in 3 4 5 6 7 8; do
                if [[ $lower != *"$file$rank"* ]]; then
                    COMPREPLY+=("$cur$file")
                    break
                fi
            done
        done
    fi
}

_kvorlan_cli()
{
    local cur prev words cword
    _init_completion || return

    local commands="build query solve review random verify stats"
    local command="" i
    for (( i = 1; i < cword; i++ )); do
        case ${words[i]} in
            --db|--index|--threads|--distance|--seed) (( i++ )) ;;
            -*) ;;
            *) command=${words[i]}; break ;;
        esac
    done
    # review: the start is the first word after the subcommand, the moves follow it.
    local started=""
    for (( i++; i < cword; i++ )); do
        case ${words[i]} in
            --db|--index) (( i++ )); [[ ${words[i-1]} == --index ]] && started=1 ;;
            -*) ;;
            *) started=1 ;;
        esac
    done

    case $prev in
        --db)
            _filedir dat
            return ;;
        --threads)
            COMPREPLY=($(compgen -W "$(seq 1 "$(nproc 2>/dev/null || echo 4)")" -- "$cur"))
            return ;;
        --distance)
            COMPREPLY=($(compgen -W "$(seq 0 15)" -- "$cur"))
            return ;;
        --index|--seed)
            return ;;
    esac

    local options
    case $command in
        "") options="--db --help --version -h -V" ;;
        build) options="--db --threads --help" ;;
        query|solve|review) options="--index --json --db --help" ;;
        random) options="--distance --seed --json --db --threads --help" ;;
        verify|stats) options="--json --db --threads --help" ;;
        *) return ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    elif [[ $command == query || $command == solve || ( $command == review && -z $started ) ]]; then
        # A square list is typed on in the same word until it holds nine squares.
        _kvorlan_cli_squares "$cur"
        (( ${#COMPREPLY[@]} > 0 )) && compopt -o nospace
    fi
} &&
    complete -F _kvorlan_cli kvorlan-cli

# ex: filetype=sh
