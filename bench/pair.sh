# What bench/cli_set.sh and bench/cli_peers.sh share: timing two commands alternately, each
# checked once to succeed first. Sourced; $runs runs of each.

# Milliseconds of one run of a command.
once() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() { sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'; }

# pair LABEL A... -- B...: both alternately, the medians and A / B.
pair() {
    local label=$1 i a=() b=() ta=() tb=()
    shift
    while [ "$1" != -- ]; do a+=("$1"); shift; done
    shift
    b=("$@")
    "${a[@]}" >/dev/null 2>&1 || { echo "$label: A fails: ${a[*]}" >&2; exit 1; }
    "${b[@]}" >/dev/null 2>&1 || { echo "$label: B fails: ${b[*]}" >&2; exit 1; }
    for ((i = 0; i < runs; i++)); do
        ta+=("$(once "${a[@]}")")
        tb+=("$(once "${b[@]}")")
    done
    local ma mb
    ma=$(printf '%s\n' "${ta[@]}" | median)
    mb=$(printf '%s\n' "${tb[@]}" | median)
    printf '  %-44s %8s ms %8s ms %7s x\n' "$label" "$ma" "$mb" \
        "$(awk -v a="$ma" -v b="$mb" 'BEGIN {printf "%.2f", a/b}')"
}
