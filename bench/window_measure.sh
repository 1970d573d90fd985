#!/usr/bin/env bash
# Measures the desktop game as a player runs it, for both renderers: process start to the
# first drawn frame, CPU time per frame idle in the town and while walking, and peak memory.
# Each figure is the median of RUNS runs; the per-frame figures come from the driver's
# `measure` command inside one run. Needs a display; `make bench` runs it under xvfb-run.
#
#   bench/window_measure.sh [path/to/kigyo]      (RUNS=5 by default)
set -euo pipefail

KIGYO=${1:-build/bench/kigyo}
RUNS=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "${DISPLAY:-}" ]; then
    echo "window_measure: no display (run it under xvfb-run)" >&2
    exit 1
fi

printf 'frames 1\n' >"$work/first.txt"
# To the town with the tutorial counted as done, then idle and walking back and forth.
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
measure frames 300
measure walk 0 15
measure walk 0 -15
measure walk 0 15
measure walk 0 -15
CMDS

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for renderer in software accelerated; do
    : >"$work/first"; : >"$work/idle"; : >"$work/walk"; : >"$work/peak"
    for _ in $(seq "$RUNS"); do
        data=$(mktemp -d -p "$work")
        /usr/bin/time -f "%e" -o "$work/time" \
            "$KIGYO" --data-dir "$data" --seed 3 --renderer "$renderer" --commands "$work/first.txt" >/dev/null 2>&1
        awk '{ print $1 * 1000 }' "$work/time" >>"$work/first"

        data=$(mktemp -d -p "$work")
        "$KIGYO" --data-dir "$data" --seed 3 --renderer "$renderer" --commands "$work/town.txt" 2>/dev/null |
            grep '^measure:' >"$work/lines"
        # "measure: N frames, C ms CPU and W ms wall per frame, memory R MiB now, P MiB at the peak"
        awk 'NR == 1 { print $4 }' "$work/lines" >>"$work/idle"
        awk 'NR > 1 { frames += $2; cpu += $2 * $4 } END { print cpu / frames }' "$work/lines" >>"$work/walk"
        awk 'END { print $(NF - 4) }' "$work/lines" >>"$work/peak"
    done
    printf '%-11s start to first frame %6.1f ms   idle town %5.2f ms CPU/frame   walking %5.2f ms CPU/frame   peak memory %5.1f MiB\n' \
        "$renderer" "$(median <"$work/first")" "$(median <"$work/idle")" "$(median <"$work/walk")" \
        "$(median <"$work/peak")"
done
