# bash completion for talmo-cli: its commands and options, the plans of the catalogue for set,
# and file names where a command takes files.
# File names, with bash-completion's quoting where it is there.
_talmo_cli_files() {
    if declare -F _filedir >/dev/null; then
        _filedir
    else
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

_talmo_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local words=("${COMP_WORDS[@]}") cword=$COMP_CWORD
    local i command='' ini=''
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        --ini)
            ini=${words[i + 1]}
            ((i++))
            ;;
        --ini=*) ini=${words[i]#--ini=} ;;
        -*) ;;
        *) [[ -z $command ]] && command=${words[i]} ;;
        esac
    done
    if [[ $prev == --ini ]]; then
        _talmo_cli_files
        return
    fi
    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W 'list set convert export compose language plan --ini --help --version' \
            -- "$cur"))
        return
    fi
    local options='--ini --help'
    case $command in
    list) options+=' --json' ;;
    convert) options+=' --reduced --full --fit --into' ;;
    plan) options+=' --json --page --pix --name' ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case $command in
    language) COMPREPLY=($(compgen -W 'english japanese' -- "$cur")) ;;
    set)
        # The plans' numbers, from the catalogue the command line would read.
        COMPREPLY=($(compgen -W "$("${words[0]}" ${ini:+--ini "$ini"} list 2>/dev/null |
            cut -f1)" -- "$cur"))
        ;;
    list) ;;
    plan)
        # The file kinds of the route formats, as the program lists them.
        if [[ $prev != --pix ]] && declare -F _filedir >/dev/null; then
            _filedir "$("${words[0]}" plan --formats 2>/dev/null | sed -n 's/^\*\.//p' |
                paste -sd'|' -)"
        else
            _talmo_cli_files
        fi
        ;;
    *) _talmo_cli_files ;;
    esac
}
complete -F _talmo_cli talmo-cli
