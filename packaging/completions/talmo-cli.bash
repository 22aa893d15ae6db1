# bash completion for talmo-cli: its commands and options, the plans of the catalogue for set,
# and file names where a command takes files.
_talmo_cli() {
    local cur prev words cword
    _init_completion || return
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
        _filedir
        return
    fi
    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W 'list set convert export compose language --ini --help --version' \
            -- "$cur"))
        return
    fi
    local options='--ini --help'
    case $command in
    list) options+=' --json' ;;
    convert) options+=' --reduced --full' ;;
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
    *) _filedir ;;
    esac
}
complete -F _talmo_cli talmo-cli
