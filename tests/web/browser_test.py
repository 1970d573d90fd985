#!/usr/bin/env python3
"""The browser build in headless Chromium: from the title through the name entry (typed into the
page's real text field) to the town, with screenshots, checks that the Japanese text and the map
were drawn, the page's costs, a reload that keeps the game, and an export and import of it.

browser_test.py PAGE_FOLDER [SHOTS_FOLDER]  (the screenshots go to SHOTS_FOLDER when given)"""
import functools
import http.server
import json
import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError  # noqa: E402
from web_serve import PageHandler  # noqa: E402

# The name field's centre in canvas units (1080 x 1920) on the name entry.
NAME_FIELD = (540, 792)

# Share of pixels in a box (fractions of the canvas) that differ from a colour, or that match
# a test; read from the page's canvas.
INK_JS = """(function (x0, y0, x1, y1, test) {
  const c = document.getElementById('game'), w = c.width, h = c.height;
  const X0 = Math.floor(x0 * w), Y0 = Math.floor(y0 * h), X1 = Math.floor(x1 * w), Y1 = Math.floor(y1 * h);
  const d = c.getContext('2d').getImageData(X0, Y0, X1 - X0, Y1 - Y0).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4) if (test(d[i], d[i + 1], d[i + 2])) n++;
  return n / (d.length / 4);
})"""


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok: " + what)


class Game:
    def __init__(self, browser, shots):
        self.browser = browser
        self.shots = shots

    def command(self, line):
        result = self.browser.evaluate("Module.kigyoPage.command(%s)" % json.dumps(line))
        if not result["ok"]:
            raise Failure("%s: %s" % (line, result["error"]))
        return result["output"]

    def play(self, *lines):
        for line in lines:
            self.command(line)

    def share(self, box, test):
        return self.browser.evaluate("%s(%s, %s, %s, %s, %s)" % ((INK_JS,) + tuple(box) + (test,)))

    # The browser decodes images in the background: the shot waits for them and the frame after.
    def shot(self, name):
        self.browser.wait_for("Module.kigyoPage.imagesPending() === 0", 30)
        self.play("frames 1")
        self.browser.screenshot(os.path.join(self.shots, name))

    def page_point(self, canvas_point):
        return self.browser.evaluate("""(function (x, y) {
          const c = document.getElementById('game'), r = c.getBoundingClientRect();
          const s = Math.min(r.width / 1080, r.height / 1920);
          return [r.left + (r.width - 1080 * s) / 2 + x * s, r.top + (r.height - 1920 * s) / 2 + y * s];
        })(%d, %d)""" % canvas_point)

    # Fingers touching canvas points together and lifting, as a phone's browser delivers them.
    def touch(self, *canvas_points):
        points = [dict(zip(("x", "y"), self.page_point(p)), id=i) for i, p in enumerate(canvas_points)]
        self.browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=points)
        self.browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, key, code):
        for kind in ("keyDown", "keyUp"):
            self.browser.call("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                              windowsVirtualKeyCode=code == "Backspace" and 8 or 0)

    def load(self, url):
        start = time.monotonic()
        self.browser.open(url)
        self.browser.wait_for("typeof Module !== 'undefined' && Module.kigyoPage.firstDrawnAt > 0", 60)
        return time.monotonic() - start


class QuietHandler(PageHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def run(game, url):
    browser = game.browser
    report = {}

    # The splash, skipped by a tap, then the title with its emblem.
    report["first_frame_ms"] = round(game.load(url) * 1000)
    report["first_frame_page_ms"] = round(browser.evaluate("Module.kigyoPage.firstDrawnAt"))
    check(browser.evaluate("document.fonts.check('40px IPAGothic')"), "the Japanese font is loaded")
    game.play("set-pref tutorial 3", "frames 50", "tap-screen", "idle", "expect スタート")
    game.shot("web-title.png")
    orange = "(r, g, b) => r > 200 && g > 60 && g < 200 && b < 110"
    check(game.share((0.1, 0.05, 0.9, 0.5), orange) > 0.01, "the title's rising sun is drawn from its image")
    # The white title on the ink band: white pixels where the big characters stand.
    check(game.share((0.25, 0.15, 0.75, 0.3), "(r, g, b) => r > 230 && g > 230 && b > 230") > 0.05,
          "the title's characters are drawn")

    # The name entry, typed into the page's own text field as a phone's keyboard would.
    game.play("tap スタート", "idle", "expect 名前を入力してください")
    game.touch((540, 1700), NAME_FIELD)
    game.play("frames 2")
    check(browser.evaluate("document.activeElement !== document.getElementById('text')"),
          "a second finger is not the pointer")
    game.touch(NAME_FIELD)
    game.play("frames 2")
    check(browser.evaluate("document.activeElement === document.getElementById('text')"),
          "a touch on the name field focuses the page's text field")
    # The first touch unlocked the sound: the title's music, asked for before it, now plays.
    browser.wait_for("Module.kigyoPage.audio.sounding() > 0", 10)
    print("ok: the first touch starts the music")
    game.key("Backspace", "Backspace")
    game.key("Backspace", "Backspace")
    browser.call("Input.imeSetComposition", text="たなか", selectionStart=3, selectionEnd=3)
    browser.call("Input.insertText", text="田中")
    game.play("frames 2", "expect 田中")
    game.play("tap 決定", "idle", "expect 田中でよろしいですか？")
    game.shot("web-dialog.png")
    # Text on the dialog's light panel: dark glyph pixels in its middle band.
    check(game.share((0.15, 0.4, 0.85, 0.55), "(r, g, b) => r < 120 && g < 120 && b < 140") > 0.005,
          "the dialog's Japanese text is drawn")

    # The first morning's work scene, then the player's free half-day in the town.
    game.play("tap はい", "idle", "tap いいえ", "idle", "advance", "expect 所持金：100,000円")
    game.play("frames 5")
    game.shot("web-town.png")
    check(game.share((0.3, 0.55, 0.7, 0.75), "(r, g, b) => g > r + 30 && g > b + 30") > 0.2,
          "the town's green is drawn")
    check(game.share((0.0, 0.0, 1.0, 0.04), "(r, g, b) => r < 100 && g < 100 && b < 100") > 0.005,
          "the calendar strip has text")

    # Idle in the town: what the page's main thread spends per game frame, and frames drawn.
    before, drawn = browser.metrics(), browser.evaluate("Module.kigyoPage.framesDrawn")
    seconds = 3
    time.sleep(seconds)
    after, drawn_after = browser.metrics(), browser.evaluate("Module.kigyoPage.framesDrawn")
    per_frame = lambda key: round((after[key] - before[key]) * 1000 / (seconds * 30), 3)  # noqa: E731
    # The page's own scripts and the game; and all of the main thread, the browser's frame work
    # included (that part grows with the machine's load, not with the game).
    report["idle_ms_per_frame"] = per_frame("ScriptDuration")
    report["idle_main_thread_ms_per_frame"] = per_frame("TaskDuration")
    report["idle_frames_drawn_per_second"] = round((drawn_after - drawn) / seconds, 1)
    report["memory_mb"] = round((after["JSHeapTotalSize"] + browser.evaluate("Module.HEAP8.length")) / 2**20, 1)
    check(report["idle_frames_drawn_per_second"] == 0, "nothing is drawn again while the town stands still")
    # The costs are reported, not asserted: a loaded machine would make a timed check flaky.

    # A reload keeps the game: the same player on the same half-day.
    browser.evaluate("Module.kigyoPage.stored()")
    state = json.loads(game.command("state"))
    browser.reload()
    browser.wait_for("typeof Module !== 'undefined' && Module.kigyoPage.firstDrawnAt > 0", 60)
    game.play("frames 50", "tap-screen", "idle", "tap スタート", "idle", "expect 所持金：100,000円")
    kept = json.loads(game.command("state"))
    check(kept["player"] == state["player"] and kept["date"] == state["date"],
          "after a reload the player and the date are those saved")
    check("田中" in json.dumps(kept["player"], ensure_ascii=False), "the typed name was kept")
    export_and_import(game)
    return report


# The settings screen's export downloads the game as a file; its import, through the page's file
# chooser (answered here with that same file), brings that game back after a half-day more.
CATCH_DOWNLOAD_JS = """(function () {
  window.kigyoDownloaded = null;
  const make = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    blob.arrayBuffer().then((b) => { window.kigyoDownloaded = new Uint8Array(b); });
    return make(blob);
  };
  HTMLInputElement.prototype.click = function () {
    if (this.type !== 'file') return;
    const files = new DataTransfer();
    files.items.add(new File([window.kigyoDownloaded], 'kigyo-game.kigyo'));
    this.files = files.files;
    this.dispatchEvent(new Event('change'));
  };
})()"""


def export_and_import(game):
    browser = game.browser
    browser.evaluate(CATCH_DOWNLOAD_JS)
    exported = json.loads(game.command("state"))
    game.play("tap 設定", "idle", "tap エクスポート", "idle", "tap はい", "idle", "expect ゲームを書き出しました。")
    browser.wait_for("window.kigyoDownloaded !== null", 10)
    head = browser.evaluate("String.fromCharCode.apply(null, window.kigyoDownloaded.slice(0, 12))")
    check(head == "kigyo-game 1", "the export downloads one bundle of the game")
    game.play("advance", "idle", "tap 閉じる", "idle", "enter House", "idle", "tap 休憩する", "advance", "idle")
    check(json.loads(game.command("state"))["date"] != exported["date"], "the game went on after the export")
    game.play("tap 設定", "idle", "tap インポート", "idle", "tap はい")
    for _ in range(100):
        game.play("frames 1")
        if "ゲームを読み込みました。" in game.command("screen"):
            break
    game.play("advance", "idle")
    back = json.loads(game.command("state"))
    check(back["date"] == exported["date"] and back["player"] == exported["player"],
          "the imported file brings the exported game back")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    shots = sys.argv[2] if len(sys.argv) == 3 else tempfile.mkdtemp(prefix="kigyo-shots-")
    os.makedirs(shots, exist_ok=True)
    server = serve(folder)
    browser = Browser()
    try:
        report = run(Game(browser, shots), "http://127.0.0.1:%d/index.html" % server.server_address[1])
        report["wasm_gzip_kb"] = round(len(gzip_of(os.path.join(folder, "kigyo.wasm"))) / 1024)
        report["js_gzip_kb"] = round(len(gzip_of(os.path.join(folder, "kigyo.js"))) / 1024)
        print("web: " + json.dumps(report))
        print("web: screenshots in " + shots)
    except (Failure, BrowserError) as e:
        print("web test failed: %s" % e, file=sys.stderr)
        print("\n".join(browser.console[-30:]), file=sys.stderr)
        sys.exit(1)
    finally:
        browser.close()
        server.shutdown()


def gzip_of(path):
    import gzip
    with open(path, "rb") as f:
        return gzip.compress(f.read(), 9)


if __name__ == "__main__":
    main()
