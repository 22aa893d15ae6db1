#!/bin/bash
# Decodes RUNS mutated pictures under three heap fills and checks that every result, size and
# colour is the same: no pixel comes from memory that no decoder wrote.
#   tests/pix/heap_fills.sh BUILD [RUNS] [FILE|FOLDER...]
# BUILD is a build without sanitizers (they keep their own heap); the default bases are the
# picture fuzz corpus.
set -euo pipefail
build=$1
runs=${2:-2000000}
shift $(($# < 2 ? $# : 2))
bases=("$@")
((${#bases[@]})) || bases=("$(dirname "$0")/../../fuzz/corpus/picture")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for fill in 0 85 170; do
    MALLOC_PERTURB_=$fill "$build/tests/picture_decode" --mutate "$runs" "${bases[@]}" \
        >"$out/$fill" &
done
wait
for fill in 85 170; do
    if ! cmp -s "$out/0" "$out/$fill"; then
        echo "MALLOC_PERTURB_=$fill differs from no fill:"
        diff "$out/0" "$out/$fill" | head -20
        exit 1
    fi
done
echo "$runs inputs, identical under MALLOC_PERTURB_ 0, 85 and 170; results:"
# result codes: 0 complete, 3 unknown, 4 damaged, 5 too large, 6 size refused
awk '{print $2}' "$out/0" | sort | uniq -c
