#!/usr/bin/env python3
"""Times a start of the game by what the X server shows.

    screen_watch.py FRAMEBUFFER COMMAND...

FRAMEBUFFER is the screen file of an Xvfb started with -fbdir (an XWD image the server keeps
up to date). COMMAND runs the game on that server with a driver script that waits for the
title (`idle`), prints the screen (`screen`, whose "[Title]" lines say the title waits for its
button) and then shows it for a while (`frames 30`). The screen is sampled every few
milliseconds from the moment COMMAND starts. The title's look is taken from the screen once the
game has said the title waits; the figure is the first moment the screen looked like that. The
game's own word is printed beside it as a check.

Prints one line: "first-frame MS title MS said MS" (milliseconds from the start).
"""
import mmap
import struct
import subprocess
import sys
import threading
import time

POLL = 0.004  # seconds between samples
ROW_STEP = 8  # every 8th row of the screen
PIXEL_STEP = 2  # every 2nd pixel of a row
CHANGED = 24  # a channel differing by more than this counts as changed


def open_screen(path):
    f = open(path, "rb")
    mm = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    header = struct.unpack(">25I", mm[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits, line, colours = header[11], header[12], header[19]
    if bits != 32:
        sys.exit(f"screen_watch: {bits} bits per pixel; start Xvfb with a 24-bit screen")
    pixels = header_size + colours * 12
    rows = range(0, height, ROW_STEP)
    step = 4 * PIXEL_STEP

    def sample():
        parts = []
        for y in rows:
            at = pixels + y * line
            row = mm[at : at + width * 4]
            parts.append(row[0::step] + row[1::step] + row[2::step])
        return b"".join(parts)

    return sample


def difference(a, b):
    """Share of sampled channels that changed noticeably."""
    changed = sum(1 for x, y in zip(a, b) if abs(x - y) > CHANGED)
    return changed / max(1, len(a))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sample = open_screen(sys.argv[1])
    empty = sample()
    said = []

    start = time.monotonic()
    game = subprocess.Popen(sys.argv[2:], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def listen():
        for text in game.stdout:
            if text.startswith("[Title]") and not said:
                said.append(time.monotonic() - start)

    listener = threading.Thread(target=listen, daemon=True)
    listener.start()

    # Only changes are kept: (seconds since start, sample).
    seen = [(0.0, empty)]
    while game.poll() is None:
        now = sample()
        if now != seen[-1][1]:
            seen.append((time.monotonic() - start, now))
        time.sleep(POLL)
    listener.join(timeout=1)
    if not said:
        sys.exit("screen_watch: the game never said the title waits (no [Title] line)")

    settled = [s for t, s in seen if t >= said[0]]
    if not settled:
        sys.exit("screen_watch: nothing was on the screen once the title waited")
    look = settled[len(settled) // 2]
    # The title moves a little by itself (its emblem pulses): a sample counts as the title when it
    # is as near the look as the settled title's own samples are, with a small margin.
    tolerance = max(difference(look, s) for s in settled) + 0.005
    first = next(t for t, s in seen if s != empty)
    title = next(t for t, s in seen if difference(look, s) <= tolerance)
    print(f"first-frame {first * 1000:.0f} title {title * 1000:.0f} said {said[0] * 1000:.0f}")


if __name__ == "__main__":
    main()
