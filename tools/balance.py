#!/usr/bin/env python3
"""Plays seeded games per strategy with `kigyo --autoplay` in parallel processes and writes
docs/balance.md with its plots (SVG, drawn here) from the reports.

    python3 tools/balance.py --binary build/release/kigyo --games 20 --years 3 --jobs 8
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

STRATEGIES = ["employee-bar", "part-timer", "mentor", "student", "gambler", "careless"]
HALF_DAYS_PER_MONTH = 40
# The pacing docs/content.md ("Balance") intends, in months of the first game: (what, strategy,
# measure, lowest, highest).
ESTIMATES = [
    ("founding by the bar route", "employee-bar", "founding", 4, 8),
    ("founding through I部", "mentor", "founding", 2, 4),
    ("founding through I部", "student", "founding", 2, 4),
    ("the mahjong clear after quitting", "gambler", "clear", 8, 12),
    ("a clear for a president (years 2–3)", "employee-bar", "clear", 13, 36),
    ("a clear for a president (years 2–3)", "mentor", "clear", 13, 36),
    ("a clear for a president (years 2–3)", "part-timer", "clear", 13, 36),
    ("a clear for a president (years 2–3)", "student", "clear", 13, 36),
]
# The ending each strategy plays towards: a president's clear, the mahjong clear, or (for the
# careless player) any ending at all.
PRESIDENT_CLEARS = {"CLEAR_MONEY", "CLEAR_EMPLOYEE", "CLEAR_FAVORITE"}
AIMS = {
    "employee-bar": ("a president's clear", lambda e: e["ending"] in PRESIDENT_CLEARS),
    "part-timer": ("a president's clear", lambda e: e["ending"] in PRESIDENT_CLEARS),
    "mentor": ("a president's clear", lambda e: e["ending"] in PRESIDENT_CLEARS),
    "student": ("a president's clear", lambda e: e["ending"] in PRESIDENT_CLEARS),
    "gambler": ("the mahjong clear", lambda e: e["ending"] == "CLEAR_MAHJONG"),
    "careless": ("any ending", lambda e: True),
}
COLOURS = ["#4e79a7", "#f28e2b", "#e15759", "#76b7b2", "#59a14f", "#edc948", "#b07aa1", "#ff9da7",
           "#9c755f", "#bab0ac"]


def play(binary, strategy, seed, years, folder):
    report = os.path.join(folder, f"{strategy}-{seed}.json")
    run = subprocess.run([binary, "--autoplay", strategy, "--seed", str(seed), "--years", str(years),
                          "--report", report], capture_output=True, text=True)
    if not os.path.exists(report):
        return {"strategy": strategy, "seed": seed, "timeline": [], "money": [],
                "failure": {"why": f"no report (exit {run.returncode})", "transcript": run.stdout[-2000:]}}
    with open(report, encoding="utf-8") as f:
        return json.load(f)


def months(half_days):
    return half_days / HALF_DAYS_PER_MONTH


def first(report, kind, game=1):
    for e in report["timeline"]:
        if e["game"] == game and e["kind"] == kind:
            return e
    return None


def first_clear(report):
    for e in report["timeline"]:
        if e["kind"] == "ending" and e.get("clear"):
            return e
    return None


class Svg:
    """A small SVG writer: axes, bars, lines and labels are all the plots need."""

    def __init__(self, width, height):
        self.width, self.height, self.parts = width, height, []

    def rect(self, x, y, w, h, fill):
        self.parts.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{max(w, 0):.1f}" height="{max(h, 0):.1f}" '
                          f'fill="{fill}"/>')

    def line(self, points, stroke, width=2):
        path = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
        self.parts.append(f'<polyline points="{path}" fill="none" stroke="{stroke}" stroke-width="{width}"/>')

    def text(self, x, y, s, size=12, anchor="start"):
        s = str(s).replace("&", "&amp;").replace("<", "&lt;")
        self.parts.append(f'<text x="{x:.1f}" y="{y:.1f}" font-size="{size}" text-anchor="{anchor}" '
                          f'font-family="sans-serif">{s}</text>')

    def write(self, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                    f'viewBox="0 0 {self.width} {self.height}">\n<rect width="100%" height="100%" fill="white"/>\n')
            f.write("\n".join(self.parts))
            f.write("\n</svg>\n")


def stacked_bars(path, title, rows, keys):
    """One horizontal bar per row (label, {key: count}), stacked by key, with a legend."""
    svg = Svg(760, 60 + 34 * len(rows) + 24 * ((len(keys) + 2) // 3))
    svg.text(10, 22, title, 15)
    left, width = 130, 600
    for i, (label, counts) in enumerate(rows):
        y = 40 + 34 * i
        total = sum(counts.values()) or 1
        svg.text(left - 8, y + 17, label, 12, "end")
        x = left
        for k, key in enumerate(keys):
            w = width * counts.get(key, 0) / total
            svg.rect(x, y, w, 24, COLOURS[k % len(COLOURS)])
            if w > 24:
                svg.text(x + w / 2, y + 16, counts[key], 11, "middle")
            x += w
    y0 = 50 + 34 * len(rows)
    for k, key in enumerate(keys):
        x, y = 20 + 245 * (k % 3), y0 + 24 * (k // 3)
        svg.rect(x, y, 14, 14, COLOURS[k % len(COLOURS)])
        svg.text(x + 20, y + 12, key, 12)
    svg.write(path)


def line_chart(path, title, series, y_label, x_label="month"):
    """Lines (label, [(x, y)]) on shared axes."""
    svg = Svg(760, 420)
    svg.text(10, 22, title, 15)
    left, top, width, height = 80, 40, 520, 320
    xs = [x for _, pts in series for x, _ in pts] or [0, 1]
    ys = [y for _, pts in series for _, y in pts] or [0, 1]
    x_max, y_max, y_min = max(xs) or 1, max(ys) or 1, min(0, min(ys))
    to = lambda x, y: (left + width * x / x_max, top + height * (1 - (y - y_min) / ((y_max - y_min) or 1)))
    svg.line([(left, top), (left, top + height), (left + width, top + height)], "#333", 1)
    for i in range(5):
        v = y_min + (y_max - y_min) * i / 4
        _, y = to(0, v)
        svg.text(left - 6, y + 4, f"{v:,.0f}", 10, "end")
    for i in range(7):
        v = x_max * i / 6
        x, _ = to(v, y_min)
        svg.text(x, top + height + 16, f"{v:.0f}", 10, "middle")
    svg.text(left + width / 2, top + height + 34, x_label, 12, "middle")
    svg.text(10, top - 8, y_label, 12)
    for k, (label, pts) in enumerate(series):
        if pts:
            svg.line([to(x, y) for x, y in pts], COLOURS[k % len(COLOURS)])
        svg.rect(left + width + 20, top + 20 * k, 14, 14, COLOURS[k % len(COLOURS)])
        svg.text(left + width + 40, top + 12 + 20 * k, label, 12)
    svg.write(path)


def median_by_month(reports, pick):
    """The median of pick(sample) over the first games' samples, month by month."""
    by_month = {}
    for r in reports:
        for s in r.get("money", []):
            if s["game"] == 1:
                by_month.setdefault(s["halfDays"] // HALF_DAYS_PER_MONTH, []).append(pick(s))
    return [(m, statistics.median(v)) for m, v in sorted(by_month.items())]


def aimed(report):
    """The first game (1, 2, ...) that reached the ending its strategy plays towards, or None."""
    _, reached = AIMS[report["strategy"]]
    return next((e["game"] for e in report["timeline"] if e["kind"] == "ending" and reached(e)), None)


def describe(values):
    if not values:
        return "never"
    values = sorted(values)
    return (f"median {statistics.median(values):.1f}, range {values[0]:.1f}–{values[-1]:.1f} "
            f"({len(values)} games)")


def unread_reasons():
    """Why each script no strategy reads is kept, from balance_unread.tsv beside this tool."""
    reasons = {}
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "balance_unread.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                path, why = line.rstrip("\n").split("\t", 1)
                reasons[path] = why
    return reasons


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default="build/release/kigyo")
    ap.add_argument("--games", type=int, default=40)
    ap.add_argument("--years", type=int, default=5)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--strategies", default=",".join(STRATEGIES))
    ap.add_argument("--out", default="docs/balance.md")
    a = ap.parse_args()
    strategies = a.strategies.split(",")
    plots = os.path.join(os.path.dirname(a.out), "balance")
    os.makedirs(plots, exist_ok=True)

    reports = {s: [] for s in strategies}
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as folder, concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        jobs = [pool.submit(play, a.binary, s, seed, a.years, folder)
                for s in strategies for seed in range(1, a.games + 1)]
        for done, job in enumerate(concurrent.futures.as_completed(jobs), 1):
            r = job.result()
            reports[r["strategy"]].append(r)
            print(f"\r{done}/{len(jobs)} games", end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)
    wall = time.monotonic() - started
    half_days = sum(r.get("halfDays", 0) for rs in reports.values() for r in rs)

    endings = sorted({e["ending"] for rs in reports.values() for r in rs for e in r["timeline"] if e["kind"] == "ending"})
    rows = []
    for s in strategies:
        counts = {}
        for r in reports[s]:
            e = next((e for e in r["timeline"] if e["kind"] == "ending" and e["game"] == 1), None)
            key = e["ending"] if e else "no ending yet"
            counts[key] = counts.get(key, 0) + 1
        rows.append((s, counts))
    keys = endings + ["no ending yet"]
    stacked_bars(os.path.join(plots, "endings.svg"), "How the first game ends, by strategy", rows, keys)
    line_chart(os.path.join(plots, "money.svg"), "Median money in the first game, by month",
               [(s, median_by_month(reports[s], lambda x: x["money"])) for s in strategies], "yen")
    line_chart(os.path.join(plots, "members.svg"), "Median head count in the first game, by month",
               [(s, median_by_month(reports[s], lambda x: x.get("members", 0))) for s in strategies], "members")
    founding = {s: [months(e["halfDays"]) for r in reports[s] if (e := first(r, "founding"))] for s in strategies}
    hire = {s: [months(e["halfDays"]) for r in reports[s] if (e := first(r, "first-hire"))] for s in strategies}
    clear = {s: [months(e["halfDays"]) for r in reports[s] if (e := first_clear(r))] for s in strategies}
    failures = {s: [r for r in reports[s] if r.get("failure")] for s in strategies}
    hist = []
    for s in strategies:
        counts = {}
        for m in founding[s]:
            counts[int(m) + 1] = counts.get(int(m) + 1, 0) + 1
        hist.append((s, sorted(counts.items())))
    line_chart(os.path.join(plots, "founding.svg"), "Games founding in each month of the first game",
               hist, "games", "month of the founding")

    out = [
        "# Balance as played",
        "",
        "Generated by `make balance` (`tools/balance.py`): "
        f"{a.games} seeded games of {a.years} game years per strategy, each played by "
        "`kigyo --autoplay STRATEGY --seed N` through the entries a player can press. A game that "
        "ends is followed by a new one; the figures below are of each run's first game unless "
        "said otherwise. Months count from the first month (month 1 = the first 40 half-days).",
        "",
        f"Played in {wall / 60:.1f} minutes ({wall:.0f} s) of wall time by {a.jobs} processes at once on "
        f"{os.cpu_count()} cores: {half_days:,} half-days, {half_days / wall:,.0f} a second.",
        "",
        "![endings](balance/endings.svg)",
        "",
        "| Strategy | first hire (month) | founding (month) | first clear (month, any game) | failures |",
        "|---|---|---|---|---|",
    ]
    for s in strategies:
        out.append(f"| {s} | {describe(hire[s])} | {describe(founding[s])} | {describe(clear[s])} | "
                   f"{len(failures[s])} of {len(reports[s])} |")
    out += ["", "## Reaching the ending of its kind", "",
            "| Strategy | plays towards | in the first game | in any game of the run |", "|---|---|---|---|"]
    for s in strategies:
        games = [aimed(r) for r in reports[s] if s in AIMS]
        if s not in AIMS or not games:
            continue
        n = len(games)
        first_game = sum(1 for g in games if g == 1)
        any_game = sum(1 for g in games if g is not None)
        out.append(f"| {s} | {AIMS[s][0]} | {first_game} of {n} ({100 * first_game / n:.0f}%) | "
                   f"{any_game} of {n} ({100 * any_game / n:.0f}%) |")
    out += ["", "## Against the estimate of docs/content.md", "",
            "| What | intended (month) | played (median month) | |", "|---|---|---|---|"]
    measured = {"founding": founding, "clear": clear}
    for what, s, measure, low, high in ESTIMATES:
        if s not in reports:
            continue
        values = measured[measure].get(s, [])
        if not values:
            out.append(f"| {what} ({s}) | {low}–{high} | never, in {len(reports.get(s, []))} games | disagrees |")
            continue
        m = statistics.median(values)
        verdict = "agrees" if low <= m <= high else ("sooner" if m < low else "later")
        out.append(f"| {what} ({s}) | {low}–{high} | {m:.1f} ({len(values)} of {len(reports[s])} games) | {verdict} |")
    out += ["", "![founding month](balance/founding.svg)", "", "![money](balance/money.svg)", "",
            "![head count](balance/members.svg)", "",
            "## Endings of every game", "", "| Strategy | " + " | ".join(endings) + " |",
            "|---|" + "---|" * len(endings)]
    for s in strategies:
        counts = {}
        for r in reports[s]:
            for e in r["timeline"]:
                if e["kind"] == "ending":
                    counts[e["ending"]] = counts.get(e["ending"], 0) + 1
        out.append(f"| {s} | " + " | ".join(str(counts.get(k, 0)) for k in endings) + " |")
    read = {p for rs in reports.values() for r in rs for p in r.get("scripts", {}).get("played", [])}
    catalogued = max((r.get("scripts", {}).get("catalogued", 0) for rs in reports.values() for r in rs), default=0)
    out += ["", "## Scripts read", "",
            f"{len(read)} of the {catalogued} catalogued scripts were read in these games (told from the "
            "pages shown). Per strategy:", ""]
    for s in strategies:
        mine = {p for r in reports[s] for p in r.get("scripts", {}).get("played", [])}
        out.append(f"- {s}: {len(mine)}")
    unread = sorted({p for rs in reports.values() for r in rs for p in r.get("scripts", {}).get("unread", [])} - read)
    reasons = unread_reasons()
    out += ["", "Not read by any strategy here, and why it is kept:", ""]
    out += [f"- `{p}`: {reasons.get(p, 'no reason recorded yet')}" for p in unread]
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "balance_notes.md"), encoding="utf-8") as f:
        out += ["", f.read().rstrip("\n")]
    if any(failures.values()):
        out += ["", "## Failures", ""]
        for s in strategies:
            for r in failures[s]:
                out.append(f"- {s}, seed {r['seed']}: {r['failure']['why']}")
    with open(a.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print(f"wrote {a.out} and {plots}/")


if __name__ == "__main__":
    main()
