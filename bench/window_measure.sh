#!/usr/bin/env bash
# Measures the desktop game as a player runs it, for both renderers: start to the first drawn
# frame and to the interactive title, by what the X server shows; CPU time per frame idle in the
# town and while walking; and peak memory. Each figure is the median of RUNS runs; the per-frame
# figures come from the driver's `measure` command inside one run. Needs a display (`make bench`
# runs it under xvfb-run) and Xvfb itself: the start is watched on a server of its own whose
# screen is a file (Xvfb -fbdir), sampled by bench/screen_watch.py.
#
#   bench/window_measure.sh [path/to/kigyo]      (RUNS=5 by default)
set -euo pipefail

KIGYO=${1:-build/bench/kigyo}
RUNS=${RUNS:-5}
here=$(dirname "$0")
work=$(mktemp -d)
watcher=
trap '[ -n "$watcher" ] && kill "$watcher" 2>/dev/null; rm -rf "$work"' EXIT

if [ -z "${DISPLAY:-}" ]; then
    echo "window_measure: no display (run it under xvfb-run)" >&2
    exit 1
fi

# The watched server: it picks a free display number and writes it to fd 3.
mkdir "$work/screen"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -fbdir "$work/screen" -nolisten tcp 3>"$work/display" 2>/dev/null &
watcher=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
    echo "window_measure: Xvfb did not start" >&2
    exit 1
fi
watched=":$(cat "$work/display")"

# The title waits for its button; its texts are printed ("[Title] ..."), then it stays a second.
printf 'idle\nscreen\nframes 30\n' >"$work/title.txt"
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
    : >"$work/first"; : >"$work/title"; : >"$work/said"; : >"$work/idle"; : >"$work/walk"; : >"$work/peak"
    for _ in $(seq "$RUNS"); do
        data=$(mktemp -d -p "$work")
        # "first-frame MS title MS said MS"
        DISPLAY=$watched python3 "$here/screen_watch.py" "$work/screen/Xvfb_screen0" \
            "$KIGYO" --data-dir "$data" --seed 3 --renderer "$renderer" --commands "$work/title.txt" >"$work/watch"
        awk '{ print $2 }' "$work/watch" >>"$work/first"
        awk '{ print $4 }' "$work/watch" >>"$work/title"
        awk '{ print $6 }' "$work/watch" >>"$work/said"

        data=$(mktemp -d -p "$work")
        "$KIGYO" --data-dir "$data" --seed 3 --renderer "$renderer" --commands "$work/town.txt" 2>/dev/null |
            grep '^measure:' >"$work/lines"
        # "measure: N frames, C ms CPU and W ms wall per frame, memory R MiB now, P MiB at the peak"
        awk 'NR == 1 { print $4 }' "$work/lines" >>"$work/idle"
        awk 'NR > 1 { frames += $2; cpu += $2 * $4 } END { print cpu / frames }' "$work/lines" >>"$work/walk"
        awk 'END { print $(NF - 4) }' "$work/lines" >>"$work/peak"
    done
    printf '%-11s start to first frame %6.0f ms   to interactive title %6.0f ms (the game said %6.0f ms)\n' \
        "$renderer" "$(median <"$work/first")" "$(median <"$work/title")" "$(median <"$work/said")"
    printf '%-11s idle town %5.2f ms CPU/frame   walking %5.2f ms CPU/frame   peak memory %5.1f MiB\n' \
        "" "$(median <"$work/idle")" "$(median <"$work/walk")" "$(median <"$work/peak")"
done
