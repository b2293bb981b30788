#!/usr/bin/env bash
# Whole-process time of `tintora-studio import` against `rsvg-convert -w 512` on the same SVG
# files, run side by side; prints each file's median wall and CPU times (user + system) and their
# ratios, then the median ratios, the largest peak resident size of an import and the load
# average before and after (the figures are only comparable at a like load).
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

# Sets cpu_us to the CPU microseconds this shell's children have used, from the `times` builtin
# (run in this very shell: in a command substitution it would count that subshell's children).
children_cpu() {
    times > "$work/times"
    cpu_us=$(tail -1 "$work/times" | awk '{
        t = 0
        for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]); t += p[1] * 60 + p[2] }
        printf "%d", t * 1000000 }')
}

# "wall cpu" microseconds of one run of a command, its output thrown away.
ms() {
    local t0 t1 c0
    children_cpu
    c0=$cpu_us
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    children_cpu
    echo "$(((t1 - t0) / 1000)) $((cpu_us - c0))"
}
load() { cut -d' ' -f1-3 /proc/loadavg; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

# Runs both tools side by side RUNS times on one file and prints a row: median wall and CPU
# milliseconds of each and the ratios; the ratios also go to $work/ratios.
compare() {
    local label=$1 svg=$2 a=() b=() i
    for ((i = 0; i < runs; i++)); do
        a+=("$(ms "$studio" import "$svg" "$work/p.asset")")
        b+=("$(ms rsvg-convert -w 512 -o "$work/p.png" "$svg")")
    done
    local wa wb ca cb
    wa=$(printf "%s\n" "${a[@]}" | cut -d' ' -f1 | median)
    wb=$(printf "%s\n" "${b[@]}" | cut -d' ' -f1 | median)
    ca=$(printf "%s\n" "${a[@]}" | cut -d' ' -f2 | median)
    cb=$(printf "%s\n" "${b[@]}" | cut -d' ' -f2 | median)
    awk -v l="$label" -v wa="$wa" -v wb="$wb" -v ca="$ca" -v cb="$cb" 'BEGIN {
        cr = cb > 0 ? ca / cb : 0
        printf "%-28s %9.1f %9.1f %6.2f %9.1f %9.1f %6.2f\n", l, wa / 1000, wb / 1000, wa / wb, ca / 1000, cb / 1000, cr
        printf "%.2f %.2f\n", wa / wb, cr >> "'"$work/ratios"'" }'
}
header() { printf "%-28s %9s %9s %6s %9s %9s %6s\n" "$1" "wall_ms" "rsvg" "ratio" "cpu_ms" "rsvg" "ratio"; }

echo "load average at the start: $(load)"
: > "$work/ratios"
peak=0
header "picture"
for svg in "${svgs[@]}"; do
    compare "$(basename "$svg" .svg)" "$svg"
    /usr/bin/time -f "%M" -o "$work/rss" "$studio" import "$svg" "$work/p.asset" >/dev/null 2>&1
    kb=$(tail -1 "$work/rss")
    [ "$kb" -gt "$peak" ] && peak=$kb
done
echo "median ratio import / rsvg-convert: wall $(cut -d' ' -f1 "$work/ratios" | median), CPU $(cut -d' ' -f2 "$work/ratios" | median) over ${#svgs[@]} files, $runs runs each"
echo "largest peak resident size of one import: $((peak / 1024)) MiB"
echo "load average now: $(load)"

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
echo
header "generated"
for n in 100 500 2000 5000; do
    for outlined in 0 1; do
        svg="$work/paths_${n}_${outlined}.svg"
        generate "$n" "$outlined" > "$svg"
        compare "$n paths, $([ "$outlined" = 1 ] && echo outlined || echo no outlines)" "$svg"
    done
done
echo "load average now: $(load)"
