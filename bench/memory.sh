#!/usr/bin/env bash
# Resident memory of the app under 10 minutes of scripted use: every gallery page swiped
# through, and pictures opened, filled and left, again and again; the resident size is read at
# 1, 5 and 10 minutes (and its peak).
#
#   bench/memory.sh [BUILD_DIR]    (default build/rel; the app is BUILD_DIR/bin/tintora)
#
# Headless, no content server (the shipped pictures), no ads (they would take the back key).
# MEMORY_MINUTES shortens the run for a quick look.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/rel}"
app="$build/bin/tintora"
[ -x "$app" ] || { echo "no $app: build it first (cmake --build $build)" >&2; exit 2; }
minutes="${MEMORY_MINUTES:-10}"
work="$(mktemp -d /tmp/tintora-memory-XXXXXX)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

data="$work/data"
mkdir -p "$data"
echo '{"ConsentAnswer":{"t":"i","v":1}}' >"$data/prefs.json"
script="$work/use.txt"
{
    echo "settle"
    echo "wait 5"
    # The free pictures of the first category's page (its top right one is ad-locked).
    cells=("145 535" "145 780" "395 780")
    for round in $(seq 1 400); do
        # Every page: on to the last, back to the user's own page, then on to the first
        # category (after the user's page and the community page), where the round began.
        for _ in $(seq 1 9); do echo "drag 480 500 60 500 0.3"; echo "wait 0.5"; done
        for _ in $(seq 1 10); do echo "drag 60 500 480 500 0.3"; echo "wait 0.5"; done
        for _ in 1 2; do echo "drag 480 500 60 500 0.3"; echo "wait 0.5"; done
        # Scroll the page down and up again.
        echo "drag 270 800 270 200 0.4"; echo "wait 1"
        echo "drag 270 200 270 800 0.4"; echo "wait 1"
        # Open a picture, fill a few regions, leave (the state and its preview are saved).
        echo "tap ${cells[$((round % 3))]}"
        echo "settle"
        echo "wait 2"
        echo "tap 270 400"; echo "wait 0.5"
        echo "tap 200 500"; echo "wait 0.5"
        echo "tap 340 450"; echo "wait 1"
        echo "key back"
        echo "settle"
        echo "wait 2"
    done
    echo "quit"
} >"$script"

SDL_AUDIODRIVER=dummy "$app" --headless --ads never --data-dir "$data" --script "$script" >"$work/out.txt" 2>&1 &
pid=$!
rss() { awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null || echo 0; }
# Of it: the process's own memory, and mapped files (mostly the GL driver's libraries: shared
# with other programs, and what the kernel takes back first when memory runs short).
split() { awk '/^RssAnon:/ { a = $2 } /^RssFile:/ { f = $2 } END { printf "%.0f MB own, %.0f MB files", a / 1024, f / 1024 }' "/proc/$pid/status" 2>/dev/null; }
peak=0
start=$(date +%s)
marks=(1 5 10)
next=0
while kill -0 "$pid" 2>/dev/null; do
    sleep 5
    now=$(rss)
    [ "$now" -gt "$peak" ] && peak=$now
    elapsed=$(( $(date +%s) - start ))
    while [ $next -lt ${#marks[@]} ] && [ $elapsed -ge $(( ${marks[$next]} * 60 )) ]; do
        if [ "${marks[$next]}" -le "$minutes" ]; then
            opened=$(grep -c "OnPreviewClick" "$work/out.txt" || true)
            echo "after ${marks[$next]} min: resident ${now} MB ($(split); peak so far ${peak} MB, ${opened} pictures opened)"
        fi
        next=$((next + 1))
    done
    [ $elapsed -ge $(( minutes * 60 )) ] && break
done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""
if grep -q "^script: " "$work/out.txt"; then
    grep "^script: " "$work/out.txt" >&2
    exit 1
fi
if [ $next -lt ${#marks[@]} ] && [ "${marks[$next]}" -le "$minutes" ]; then
    echo "the app ended before ${minutes} minutes; its log: $work/out.txt" >&2
    trap - EXIT
    exit 1
fi
