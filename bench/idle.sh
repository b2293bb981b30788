#!/usr/bin/env bash
# What an idle app costs: CPU and frames drawn from process start to the gallery, then the CPU
# share of one core while the gallery and the colouring screen sit there untouched.
#
#   bench/idle.sh [BUILD_DIR]      (default build/rel; the app is BUILD_DIR/bin/tintora)
#
# Runs the real main loop (no automation script: the driver draws every frame), headless, with
# no content server: the app falls back to the pictures it ships.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/rel}"
app="$build/bin/tintora"
[ -x "$app" ] || { echo "no $app: build it first (cmake --build $build)" >&2; exit 2; }
startup_seconds="${IDLE_STARTUP_SECONDS:-8}"
idle_seconds="${IDLE_SECONDS:-10}"
hz="$(getconf CLK_TCK)"
work="$(mktemp -d /tmp/tintora-idle-XXXXXX)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Starts the app in the background with the given extra arguments; sets pid and out.
launch() {
    local name="$1"
    shift
    local data="$work/$name"
    mkdir -p "$data"
    # A returning user: consent was given in an earlier run.
    echo '{"ConsentAnswer":{"t":"i","v":1}}' >"$data/prefs.json"
    out="$data/out.txt"
    SDL_AUDIODRIVER=dummy TINTORA_FRAME_STATS=1 "$app" --headless --data-dir "$data" "$@" >"$out" 2>&1 &
    pid=$!
}

# Ends the app and reads the frame counts it reports into drawn and kept.
finish() {
    kill -TERM "$pid"
    wait "$pid" || true
    pid=""
    drawn=$(sed -n 's/^tintora: frames drawn \([0-9]*\), kept \([0-9]*\)$/\1/p' "$out")
    kept=$(sed -n 's/^tintora: frames drawn \([0-9]*\), kept \([0-9]*\)$/\2/p' "$out")
    drawn=${drawn:-0}
    kept=${kept:-0}
}

share() { awk -v d="$1" -v s="$2" -v hz="$hz" 'BEGIN { printf "%.2f", 100.0 * d / hz / s }'; }

# 1. Start-up to the gallery, then the gallery left alone.
launch gallery
sleep "$startup_seconds"
t0=$(ticks "$pid")
sleep "$idle_seconds"
t1=$(ticks "$pid")
finish
startup_cpu=$(awk -v t="$t0" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }')
per_frame=$(awk -v t="$t0" -v hz="$hz" -v n="$drawn" 'BEGIN { printf "%.1f", (n > 0) ? (1000.0 * t / hz / n) : 0 }')
echo "start-up: ${startup_cpu} s CPU in the first ${startup_seconds} s (the gallery shows after about 4.5 s)," \
     "${drawn} frames drawn, ${per_frame} ms CPU per drawn frame"
echo "idle gallery: $(share $((t1 - t0)) "$idle_seconds") % of one core over ${idle_seconds} s" \
     "(frames drawn ${drawn}, kept ${kept} in the whole run)"

# 2. The colouring screen with its picture, left alone.
launch coloring --scene ColoringScene
sleep "$startup_seconds"
t0=$(ticks "$pid")
sleep "$idle_seconds"
t1=$(ticks "$pid")
finish
echo "idle colouring screen: $(share $((t1 - t0)) "$idle_seconds") % of one core over ${idle_seconds} s" \
     "(frames drawn ${drawn}, kept ${kept} in the whole run)"
