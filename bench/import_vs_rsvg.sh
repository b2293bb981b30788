#!/usr/bin/env bash
# Whole-process time of `tintora-studio import` against `rsvg-convert -w 512` on the same SVG
# files, run side by side; prints each file's median times and their ratio, then the median
# ratio and the largest peak resident size of an import.
#
#   bench/import_vs_rsvg.sh [STUDIO] [SVG...]
#   STUDIO defaults to build/rel/bin/tintora-studio, the SVGs to the shipped pictures; then
#   generated pictures of 100 to 5,000 overlapping paths, with a black outline on every path
#   and without any (PATHS=0 leaves them out).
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

[ "${PATHS:-1}" = 0 ] && exit 0
# Closed paths of cubic, quadratic and arc segments scattered over a 1000-unit canvas.
generate() {
    python3 - "$1" "$2" <<'PY'
import random, sys
n, outlined = int(sys.argv[1]), sys.argv[2] == "1"
random.seed(7)
out = ["<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 1000'>"]
for i in range(n):
    x, y, r = random.uniform(50, 950), random.uniform(50, 950), random.uniform(8, 40)
    d = (f"M{x-r:.2f} {y:.2f} C{x-r:.2f} {y-r:.2f} {x:.2f} {y-r*1.3:.2f} {x+r*0.5:.2f} {y-r*0.8:.2f} "
         f"Q{x+r*1.2:.2f} {y-r*0.2:.2f} {x+r:.2f} {y:.2f} A{r:.2f} {r*0.7:.2f} 30 0 1 {x-r*0.2:.2f} {y+r:.2f} "
         f"S{x-r*1.1:.2f} {y+r*0.6:.2f} {x-r:.2f} {y:.2f}Z")
    stroke = " stroke='#000' stroke-width='2'" if outlined else ""
    out.append(f"<path fill='#{random.randrange(0x1000000):06x}'{stroke} d='{d}'/>")
out.append("</svg>")
print("".join(out))
PY
}
printf "\n%-28s %10s %10s %7s\n" "generated" "import_ms" "rsvg_ms" "ratio"
for n in 100 500 2000 5000; do
    for outlined in 0 1; do
        svg="$work/paths_${n}_${outlined}.svg"
        generate "$n" "$outlined" > "$svg"
        a=() b=()
        for ((i = 0; i < runs; i++)); do
            a+=("$(ms "$studio" import "$svg" "$work/p.asset")")
            b+=("$(ms rsvg-convert -w 512 -o "$work/p.png" "$svg")")
        done
        ma=$(printf "%s\n" "${a[@]}" | median)
        mb=$(printf "%s\n" "${b[@]}" | median)
        label="$n paths, $([ "$outlined" = 1 ] && echo outlined || echo no outlines)"
        printf "%-28s %10.1f %10.1f %7s\n" "$label" "$(awk -v v="$ma" 'BEGIN{print v/1000}')" \
            "$(awk -v v="$mb" 'BEGIN{print v/1000}')" "$(awk -v a="$ma" -v b="$mb" 'BEGIN {printf "%.2f", a / b}')"
    done
done
