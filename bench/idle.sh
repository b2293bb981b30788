#!/usr/bin/env bash
# What an idle app costs: CPU and frames drawn from process start to the gallery, then the CPU
# share of one core while the gallery, the colouring screen and the finish screen (after its
# show) sit there untouched.
#
#   bench/idle.sh [BUILD_DIR]      (default build/rel; the app is BUILD_DIR/bin/tintora)
#
# Runs headless with no content server: the app falls back to the pictures it ships. The
# gallery and the colouring screen run the real main loop from the start; the finish screen is
# reached by a script (the driver draws every frame), which then lets go of the app (`release`)
# so that the screen is measured under the real main loop too.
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
    data="$work/$name"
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
seconds() { awk -v t="$1" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }'; }

# Leaves the running app alone for idle_seconds; sets idle to its CPU share.
measure_idle() {
    local t0 t1
    t0=$(ticks "$pid")
    sleep "$idle_seconds"
    t1=$(ticks "$pid")
    idle=$(share $((t1 - t0)) "$idle_seconds")
}

# 1. Start-up to the gallery, alone: CPU and frames of that part only.
launch startup
sleep "$startup_seconds"
t0=$(ticks "$pid")
finish
per_frame=$(awk -v t="$t0" -v hz="$hz" -v n="$drawn" 'BEGIN { printf "%.1f", (n > 0) ? (1000.0 * t / hz / n) : 0 }')
echo "start-up: $(seconds "$t0") s CPU in the first ${startup_seconds} s (the gallery shows after about 4.5 s)," \
     "${drawn} frames drawn, ${kept} kept, ${per_frame} ms CPU per drawn frame"

# 2. The gallery left alone after start-up.
launch gallery
sleep "$startup_seconds"
measure_idle
finish
echo "idle gallery: ${idle} % of one core over ${idle_seconds} s" \
     "(whole run: ${drawn} frames drawn, ${kept} kept)"

# 3. The colouring screen with its picture, left alone.
launch coloring --scene ColoringScene
sleep "$startup_seconds"
measure_idle
finish
echo "idle colouring screen: ${idle} % of one core over ${idle_seconds} s" \
     "(whole run: ${drawn} frames drawn, ${kept} kept)"

# 4. The finish screen once its show is over: a few fills, Done, the replay and the panels
# coming in, then the script lets go. Its light sweeps over the picture every 7 to 12 s and is
# drawn while it moves.
mkdir -p "$work/finish"
cat >"$work/finish/script.txt" <<'EOF'
settle
wait 1
tapworld 0 0.5
tapworld -1.5 2.5
tapworld 1.5 2.5
tapworld 0 -3
wait 1
click DoneButton
wait 9
release
EOF
launch finish --scene ColoringScene --script "$work/finish/script.txt"
for _ in $(seq 1 120); do
    grep -q 'the app runs on by itself' "$out" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
if ! grep -q 'the app runs on by itself' "$out"; then
    echo "idle finish screen: the script did not reach the screen; the app's output:" >&2
    cat "$out" >&2
    exit 1
fi
# The confetti's last pieces fall.
sleep 3
measure_idle
finish
echo "idle finish screen: ${idle} % of one core over ${idle_seconds} s" \
     "(whole run: ${drawn} frames drawn, ${kept} kept)"
