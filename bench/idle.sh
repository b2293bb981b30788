#!/usr/bin/env bash
# What an idle app costs: CPU and frames drawn from process start to the gallery, then the CPU
# share of one core while the gallery, the colouring screen and the finish screen (after its
# show) sit there untouched, with the frames drawn meanwhile, the share of the screen each drew
# again and the CPU per drawn frame. Ends with the machine's load average: figures taken while
# other work runs are noisy.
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
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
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

# The frame counts the app last reported: sets drawn, kept and share_drawn (the mean share of
# the screen each drawn frame drew again, in %).
read_stats() {
    drawn=$(sed -n 's/^tintora: frames drawn \([0-9]*\), kept \([0-9]*\)$/\1/p' "$out" | tail -n 1)
    kept=$(sed -n 's/^tintora: frames drawn \([0-9]*\), kept \([0-9]*\)$/\2/p' "$out" | tail -n 1)
    share_drawn=$(sed -n 's/^tintora: of each frame drawn, \([0-9.]*\) % of the screen on average$/\1/p' "$out" |
        tail -n 1)
    drawn=${drawn:-0}
    kept=${kept:-0}
    share_drawn=${share_drawn:-100}
}

# Asks the running app for its frame counts so far (SIGUSR1) and reads them.
ask_stats() {
    local lines
    lines=$(grep -c '^tintora: frames drawn' "$out" || true)
    kill -USR1 "$pid"
    for _ in $(seq 1 100); do
        [ "$(grep -c '^tintora: frames drawn' "$out" || true)" -gt "$lines" ] && break
        sleep 0.02
    done
    sleep 0.05
    read_stats
}

# Ends the app and reads the frame counts it reports at exit.
finish() {
    kill -TERM "$pid"
    wait "$pid" || true
    pid=""
    read_stats
}

share() { awk -v d="$1" -v s="$2" -v hz="$hz" 'BEGIN { printf "%.2f", 100.0 * d / hz / s }'; }
seconds() { awk -v t="$1" -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }'; }

# Leaves the running app alone for idle_seconds; sets idle to its CPU share and idle_line to
# the frames drawn meanwhile, their share of the screen and CPU per drawn frame.
measure_idle() {
    local t0 t1 d0 k0 a0
    ask_stats
    d0=$drawn k0=$kept a0=$share_drawn
    t0=$(ticks "$pid")
    sleep "$idle_seconds"
    t1=$(ticks "$pid")
    ask_stats
    idle=$(share $((t1 - t0)) "$idle_seconds")
    idle_line=$(awk -v d0="$d0" -v d1="$drawn" -v k0="$k0" -v k1="$kept" -v a0="$a0" -v a1="$share_drawn" \
        -v t=$((t1 - t0)) -v hz="$hz" 'BEGIN {
            n = d1 - d0
            part = (n > 0) ? (a1 * d1 - a0 * d0) / n : 0
            per = (n > 0) ? 1000.0 * t / hz / n : 0
            printf "%d frames drawn, %d kept, %.1f %% of the screen each, %.1f ms CPU per drawn frame", n, k1 - k0, part, per
        }')
}

# 1. Start-up to the gallery, alone: CPU and frames of that part only.
launch startup
sleep "$startup_seconds"
t0=$(ticks "$pid")
finish
per_frame=$(awk -v t="$t0" -v hz="$hz" -v n="$drawn" 'BEGIN { printf "%.1f", (n > 0) ? (1000.0 * t / hz / n) : 0 }')
echo "start-up: $(seconds "$t0") s CPU in the first ${startup_seconds} s (the gallery shows after about 4.5 s)," \
     "${drawn} frames drawn, ${kept} kept, ${share_drawn} % of the screen each, ${per_frame} ms CPU per drawn frame"

# 2. The gallery left alone after start-up.
launch gallery
sleep "$startup_seconds"
measure_idle
finish
echo "idle gallery: ${idle} % of one core over ${idle_seconds} s (${idle_line})"

# 3. The colouring screen with its picture, left alone.
launch coloring --scene ColoringScene
sleep "$startup_seconds"
measure_idle
finish
echo "idle colouring screen: ${idle} % of one core over ${idle_seconds} s (${idle_line})"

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
# On a loaded machine the script's real-time waits take longer than they say.
for _ in $(seq 1 480); do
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
echo "idle finish screen: ${idle} % of one core over ${idle_seconds} s (${idle_line})"
echo "load average: $(cut -d" " -f1-3 /proc/loadavg)"
