# bash completion for talmo-cli: its commands and options, the plans of the catalogue for set,
# the picture store's pictures where a plan's slot is set, and file names where a command takes
# files.
# File names, with bash-completion's quoting where it is there.
_talmo_cli_files() {
    if declare -F _filedir >/dev/null; then
        _filedir
    else
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

# The PIX pictures of the picture store that the command line would use.
_talmo_cli_pictures() {
    local store
    store=$("${words[0]}" ${ini:+--ini "$ini"} folders 2>/dev/null | sed -n 's/^store\t//p')
    [[ -d $store ]] || return
    local IFS=$'\n'
    COMPREPLY=($(cd -- "$store" 2>/dev/null && compgen -G "$cur*" | grep -i '\.pix$'))
}

# The plans' numbers, from the catalogue the command line would read.
_talmo_cli_plans() {
    COMPREPLY=($(compgen -W "$("${words[0]}" ${ini:+--ini "$ini"} list 2>/dev/null |
        cut -f1)" -- "$cur"))
}

_talmo_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local words=("${COMP_WORDS[@]}") cword=$COMP_CWORD
    local i command='' ini='' arg=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        --ini)
            ini=${words[i + 1]}
            ((i++))
            ;;
        --ini=*) ini=${words[i]#--ini=} ;;
        --at | --route | --sid | --star | --ils | --to | --panel | --store | --png | --page | \
            --pix | --name | --into) ((i++)) ;;
        -*) ;;
        *) if [[ -z $command ]]; then command=${words[i]}; else ((arg++)); fi ;;
        esac
    done
    case $prev in
    --ini | --route | --png)
        _talmo_cli_files
        return
        ;;
    --panel | --store)
        compopt -o dirnames 2>/dev/null
        COMPREPLY=($(compgen -d -- "$cur"))
        return
        ;;
    --sid | --star | --ils)
        _talmo_cli_pictures
        return
        ;;
    --at | --to) return ;;
    esac
    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W 'list set convert export compose language plan add remove rename move slot merge folders show --ini --help --version' -- "$cur"))
        return
    fi
    local options='--ini --help'
    case $command in
    list) options+=' --json' ;;
    convert) options+=' --reduced --full --fit --into' ;;
    plan) options+=' --json --page --pix --name' ;;
    add) options+=' --at --route --sid --star --ils --set --force' ;;
    move) options+=' --to' ;;
    folders) options+=' --panel --store' ;;
    show) options+=' --png' ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case $command in
    language) COMPREPLY=($(compgen -W 'english japanese' -- "$cur")) ;;
    set | remove | move | show) ((arg == 0)) && _talmo_cli_plans ;;
    rename) ((arg == 0)) && _talmo_cli_plans ;;
    slot)
        case $arg in
        0) _talmo_cli_plans ;;
        1) COMPREPLY=($(compgen -W 'sid star ils fms1 fms2' -- "$cur")) ;;
        2) _talmo_cli_pictures ;;
        esac
        ;;
    add) ((arg >= 1 && arg <= 5)) && _talmo_cli_pictures ;;
    list | folders) ;;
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
