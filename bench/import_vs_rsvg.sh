#!/usr/bin/env bash
# Whole-process time of `tintora-studio import` against `rsvg-convert -w 512` on the same SVG
# files, run side by side; prints each file's median times and their ratio, then the median
# ratio and the largest peak resident size of an import.
#
#   bench/import_vs_rsvg.sh [STUDIO] [SVG...]
#   STUDIO defaults to build/rel/bin/tintora-studio, the SVGs to the shipped pictures.
#   RUNS=N sets the runs per file and tool (default 7).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
studio="${1:-$root/build/rel/bin/tintora-studio}"
shift || true
runs="${RUNS:-7}"
if [ $# -gt 0 ]; then svgs=("$@"); else mapfile -t svgs < <(ls "$root"/tools/content-src/*/*.svg); fi
command -v rsvg-convert >/dev/null || { echo "import_vs_rsvg: rsvg-convert is missing (librsvg2-bin)" >&2; exit 1; }
[ -x "$studio" ] || { echo "import_vs_rsvg: no tintora-studio at $studio (build the release first)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Milliseconds of one run of a command, its output thrown away.
ms() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000))
}
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

ratios=()
peak=0
printf "%-28s %10s %10s %7s\n" "picture" "import_ms" "rsvg_ms" "ratio"
for svg in "${svgs[@]}"; do
    a=() b=()
    for ((i = 0; i < runs; i++)); do
        a+=("$(ms "$studio" import "$svg" "$work/p.asset")")
        b+=("$(ms rsvg-convert -w 512 -o "$work/p.png" "$svg")")
    done
    ma=$(printf "%s\n" "${a[@]}" | median)
    mb=$(printf "%s\n" "${b[@]}" | median)
    r=$(awk -v a="$ma" -v b="$mb" 'BEGIN {printf "%.2f", a / b}')
    ratios+=("$r")
    /usr/bin/time -f "%M" -o "$work/rss" "$studio" import "$svg" "$work/p.asset" >/dev/null 2>&1
    kb=$(tail -1 "$work/rss")
    [ "$kb" -gt "$peak" ] && peak=$kb
    printf "%-28s %10.1f %10.1f %7s\n" "$(basename "$svg" .svg)" "$(awk -v v="$ma" 'BEGIN{print v/1000}')" \
        "$(awk -v v="$mb" 'BEGIN{print v/1000}')" "$r"
done
echo "median ratio import / rsvg-convert: $(printf "%s\n" "${ratios[@]}" | median) over ${#svgs[@]} files, $runs runs each"
echo "largest peak resident size of one import: $((peak / 1024)) MiB"
