#!/usr/bin/env bash
# Measures the desktop game as a player runs it: start to the first drawn frame, CPU time per
# frame idle in the town and while walking, and peak memory, for both renderers. Each figure
# is the median of RUNS runs. Frames are paced at 30 a second, so a frame count is the paced
# wall time times 30. Needs a display; under `make bench` it runs inside xvfb-run.
#
#   bench/window_measure.sh [path/to/kigyo]      (RUNS=5 by default)
set -euo pipefail

KIGYO=${1:-build/bench/kigyo}
RUNS=${RUNS:-5}
IDLE_FRAMES=300
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "${DISPLAY:-}" ]; then
    echo "window_measure: no display (run it under xvfb-run)" >&2
    exit 1
fi

# To the town with the tutorial counted as done; then the part being measured.
cat >"$work/town.txt" <<'CMDS'
set-pref tutorial 3
idle
tap スタート
idle
tap 決定
idle
tap はい
idle
tap いいえ
idle
advance
CMDS
printf 'frames 1\n' >"$work/first.txt"
{ cat "$work/town.txt"; echo "frames $IDLE_FRAMES"; } >"$work/idle.txt"
{ cat "$work/town.txt"; printf 'walk 0 15\nwalk 0 -15\nwalk 0 15\nwalk 0 -15\n'; } >"$work/walk.txt"

# One run: prints "cpu_seconds wall_seconds peak_kib".
run() {
    local renderer=$1 script=$2 data
    data=$(mktemp -d -p "$work")
    /usr/bin/time -f "%U %S %e %M" -o "$work/time" \
        "$KIGYO" --data-dir "$data" --seed 3 --renderer "$renderer" --commands "$script" >/dev/null 2>&1
    awk '{ printf "%.3f %.3f %d\n", $1 + $2, $3, $4 }' "$work/time"
}

# Milliseconds of CPU per frame that the longer run spent beyond the base run.
perFrame() { awk -v c0="$1" -v w0="$2" -v c1="$3" -v w1="$4" 'BEGIN { print (c1 - c0) * 1000 / ((w1 - w0) * 30) }'; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for renderer in software accelerated; do
    : >"$work/first" ; : >"$work/idle" ; : >"$work/walk" ; : >"$work/peak"
    for _ in $(seq "$RUNS"); do
        read -r _ wall _ < <(run "$renderer" "$work/first.txt")
        awk -v w="$wall" 'BEGIN { print w * 1000 }' >>"$work/first"
        read -r cpu0 wall0 peak0 < <(run "$renderer" "$work/town.txt")
        read -r cpu1 wall1 peak1 < <(run "$renderer" "$work/idle.txt")
        read -r cpu2 wall2 peak2 < <(run "$renderer" "$work/walk.txt")
        perFrame "$cpu0" "$wall0" "$cpu1" "$wall1" >>"$work/idle"
        perFrame "$cpu0" "$wall0" "$cpu2" "$wall2" >>"$work/walk"
        printf '%s\n%s\n%s\n' "$peak0" "$peak1" "$peak2" | sort -n | tail -1 >>"$work/peak"
    done
    printf '%-11s start to first frame %6.1f ms   idle town %5.2f ms CPU/frame   walking %5.2f ms CPU/frame   peak memory %5.1f MB\n' \
        "$renderer" "$(median <"$work/first")" "$(median <"$work/idle")" "$(median <"$work/walk")" \
        "$(median <"$work/peak" | awk '{ print $1 / 1024 }')"
done
