// The page around the game: the canvas and its drawing, the pointer, the text field, sound, the
// data folder on IndexedDB, and the size of the screen. The program calls Module.kigyoPage; the
// page calls the program's exported kigyo_* functions.
"use strict";

var Module = (function () {
  const canvas = document.getElementById("game");
  const ctx = canvas.getContext("2d", { alpha: false });
  const textInput = document.getElementById("text");
  const safe = document.getElementById("safe");
  const status = document.getElementById("status");
  const FONT = "IPAGothic";
  const CANVAS_W = 1080, CANVAS_H = 1920;
  const DATA_MOUNT = "/kigyo-data";
  let running = false;

  function css(r, g, b, a) {
    return "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
  }

  // ---- images: decoded by the browser from the packed files, tinted copies kept per colour
  const images = new Map();
  function image(path) {
    let entry = images.get(path);
    if (entry) return entry;
    entry = { bitmap: null, tinted: new Map(), pending: true };
    images.set(path, entry);
    const name = path.endsWith(".png") ? path : path + ".png";
    const file = ["/assets/", "/assets-generated/"].map((root) => root + name)
      .find((f) => Module.FS.analyzePath(f).exists);
    if (!file) { console.warn("no image " + path); entry.pending = false; return entry; }
    createImageBitmap(new Blob([Module.FS.readFile(file)], { type: "image/png" })).then((bitmap) => {
      entry.bitmap = bitmap;
      entry.pending = false;
      Module._kigyo_redraw();
    }, () => { console.warn("cannot decode " + file); entry.pending = false; });
    return entry;
  }
  function tinted(entry, r, g, b) {
    if (r >= 1 && g >= 1 && b >= 1) return entry.bitmap;
    const key = r + "," + g + "," + b;
    let copy = entry.tinted.get(key);
    if (!copy) {
      copy = document.createElement("canvas");
      copy.width = entry.bitmap.width;
      copy.height = entry.bitmap.height;
      const c = copy.getContext("2d");
      c.drawImage(entry.bitmap, 0, 0);
      c.globalCompositeOperation = "multiply";
      c.fillStyle = css(r, g, b, 1);
      c.fillRect(0, 0, copy.width, copy.height);
      c.globalCompositeOperation = "destination-in";
      c.drawImage(entry.bitmap, 0, 0);
      entry.tinted.set(key, copy);
    }
    return copy;
  }

  // ---- text: measured and drawn by the browser with the shipped font
  let ascent = 0, descent = 0;
  function fontMetrics() {
    if (!ascent) {
      ctx.font = "100px " + FONT;
      const m = ctx.measureText("国Ag");
      ascent = m.fontBoundingBoxAscent || 88;
      descent = m.fontBoundingBoxDescent || 12;
    }
  }

  // ---- one frame of the program's drawing list (see platform/web/canvas_renderer.cpp)
  function drawFrame(ops, texts) {
    const w = canvas.width, h = canvas.height;
    const s = Math.min(w / CANVAS_W, h / CANVAS_H);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, w, h);
    ctx.setTransform(s, 0, 0, s, (w - CANVAS_W * s) / 2, (h - CANVAS_H * s) / 2);
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, CANVAS_W, CANVAS_H);
    ctx.clip();
    ctx.textBaseline = "alphabetic";
    fontMetrics();
    const str = (i) => Module.UTF8ToString(texts + ops[i], ops[i + 1]);
    let i = 0;
    while (i < ops.length) {
      switch (ops[i++]) {
        case 0: // clear
          ctx.fillStyle = css(ops[i], ops[i + 1], ops[i + 2], 1);
          ctx.fillRect(0, 0, CANVAS_W, CANVAS_H);
          i += 4;
          break;
        case 1: // rectangle
          ctx.fillStyle = css(ops[i + 4], ops[i + 5], ops[i + 6], ops[i + 7]);
          ctx.fillRect(ops[i], ops[i + 1], ops[i + 2], ops[i + 3]);
          i += 8;
          break;
        case 2: { // image
          const entry = image(str(i + 8));
          if (entry.bitmap) {
            ctx.globalAlpha = ops[i + 7];
            ctx.drawImage(tinted(entry, ops[i + 4], ops[i + 5], ops[i + 6]), ops[i], ops[i + 1], ops[i + 2], ops[i + 3]);
            ctx.globalAlpha = 1;
          }
          i += 10;
          break;
        }
        case 3: { // text run: the top of its line box, the font size
          const size = ops[i + 2];
          ctx.font = size + "px " + FONT;
          ctx.fillStyle = css(ops[i + 3], ops[i + 4], ops[i + 5], ops[i + 6]);
          ctx.fillText(str(i + 7), ops[i], ops[i + 1] + ascent * size / 100);
          i += 9;
          break;
        }
        case 4: { // triangles, each in the mean of its corners' colours; the outline closes seams
          const n = ops[i++];
          ctx.lineWidth = 1.5 / s;
          ctx.lineJoin = "round";
          for (let t = 0; t < n; ++t, i += 18) {
            const c = [0, 1, 2, 3].map((k) => (ops[i + 2 + k] + ops[i + 8 + k] + ops[i + 14 + k]) / 3);
            ctx.beginPath();
            ctx.moveTo(ops[i], ops[i + 1]);
            ctx.lineTo(ops[i + 6], ops[i + 7]);
            ctx.lineTo(ops[i + 12], ops[i + 13]);
            ctx.closePath();
            ctx.fillStyle = ctx.strokeStyle = css(c[0], c[1], c[2], c[3]);
            ctx.fill();
            if (c[3] >= 1) ctx.stroke();
          }
          break;
        }
        case 5: // clip
          ctx.save();
          ctx.beginPath();
          ctx.rect(ops[i], ops[i + 1], ops[i + 2], ops[i + 3]);
          ctx.clip();
          i += 4;
          break;
        case 6:
          ctx.restore();
          break;
        default:
          console.error("unknown drawing operation");
          i = ops.length;
      }
    }
    ctx.restore();
    if (status.parentNode) status.remove();
    if (!page.firstDrawnAt) page.firstDrawnAt = performance.now();
    page.framesDrawn++;
  }

  // ---- sound: Web Audio, unlocked by the first touch
  const audio = (function () {
    let context = null;
    const buffers = new Map(); // clip -> Promise of AudioBuffer
    const voices = new Map(); // voice -> {clip, volume, loop, node, gain}
    function ctxOf() {
      if (!context) context = new (window.AudioContext || window.webkitAudioContext)();
      return context;
    }
    function start(voice) {
      const v = voices.get(voice);
      if (!v || v.node || ctxOf().state !== "running") return;
      const pending = buffers.get(v.clip);
      if (!pending) return;
      pending.then((buffer) => {
        if (voices.get(voice) !== v || v.node || !buffer) return;
        v.gain = ctxOf().createGain();
        v.gain.gain.value = v.volume;
        v.gain.connect(ctxOf().destination);
        v.node = ctxOf().createBufferSource();
        v.node.buffer = buffer;
        v.node.loop = v.loop;
        v.node.connect(v.gain);
        v.node.start();
      });
    }
    return {
      load(clip, file) {
        const bytes = Module.FS.readFile(file);
        buffers.set(clip, ctxOf().decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
          .catch(() => { console.warn("cannot decode " + file); return null; }));
      },
      play(voice, clip, volume, loop) {
        this.stop(voice);
        voices.set(voice, { clip: clip, volume: volume, loop: loop, node: null, gain: null });
        start(voice);
      },
      stop(voice) {
        const v = voices.get(voice);
        if (v && v.node) v.node.stop();
        voices.delete(voice);
      },
      volume(voice, volume) {
        const v = voices.get(voice);
        if (!v) return;
        v.volume = volume;
        if (v.gain) v.gain.gain.value = volume;
      },
      stopAll() {
        for (const voice of Array.from(voices.keys())) this.stop(voice);
      },
      // Voices sounding now (the browser tests ask).
      sounding() {
        let n = 0;
        voices.forEach((v) => { if (v.node) n++; });
        return n;
      },
      // A looping voice asked for before the unlock (the music) starts with it.
      unlock() {
        const c = ctxOf();
        if (c.state === "running") return;
        c.resume().then(() => voices.forEach((v, voice) => { if (v.loop) start(voice); }));
      },
    };
  })();

  // ---- the data folder: one copy to IndexedDB at a time, another after it when asked meanwhile
  let syncing = false, syncAgain = false, syncWaiters = [];
  function persist() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.error("cannot save to the browser's storage: " + err);
      if (syncAgain) { syncAgain = false; persist(); return; }
      const waiters = syncWaiters;
      syncWaiters = [];
      waiters.forEach((w) => w());
    });
  }

  // A phone may end a hidden page without warning: whatever is still to be copied goes now.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && running) persist();
  });

  // ---- size, orientation and the notch
  function resized() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    if (!running) return;
    const inset = getComputedStyle(safe);
    const px = (v) => (parseFloat(v) || 0) * dpr;
    Module._kigyo_resized(w, h, px(inset.paddingTop), px(inset.paddingRight), px(inset.paddingBottom), px(inset.paddingLeft));
  }
  window.addEventListener("resize", resized);
  window.addEventListener("orientationchange", resized);

  // ---- the pointer: the first finger or the mouse, in canvas pixels
  let activePointer = null;
  function at(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }
  canvas.addEventListener("pointerdown", (e) => {
    e.preventDefault();
    if (!running || activePointer !== null) return;
    audio.unlock();
    activePointer = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    const [x, y] = at(e);
    // Focused inside the touch itself, or a phone shows no keyboard.
    if (Module._kigyo_field_at(x, y)) textInput.focus({ preventScroll: true });
    Module._kigyo_pointer(0, x, y);
  });
  canvas.addEventListener("pointermove", (e) => {
    if (e.pointerId !== activePointer) return;
    const [x, y] = at(e);
    Module._kigyo_pointer(1, x, y);
  });
  function release(e) {
    if (e.pointerId !== activePointer) return;
    activePointer = null;
    const [x, y] = at(e);
    Module._kigyo_pointer(2, x, y);
  }
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  document.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });
  document.addEventListener("gesturestart", (e) => e.preventDefault());
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // ---- typed text: the field is kept empty; what is typed or composed goes to the game
  const send = (fn, text) => Module.ccall(fn, null, ["string"], [text]);
  let composing = false;
  textInput.addEventListener("compositionstart", () => { composing = true; });
  textInput.addEventListener("compositionupdate", (e) => send("kigyo_composition", e.data || ""));
  textInput.addEventListener("compositionend", (e) => {
    composing = false;
    send("kigyo_composition", "");
    if (e.data) send("kigyo_text", e.data);
    textInput.value = "";
  });
  textInput.addEventListener("input", (e) => {
    if (composing || e.isComposing || !textInput.value) return;
    send("kigyo_text", textInput.value);
    textInput.value = "";
  });
  const KEYS = { Enter: 0, Backspace: 1, Escape: 2, Tab: 3, ArrowLeft: 4, ArrowRight: 5 };
  textInput.addEventListener("keydown", (e) => {
    if (composing || e.isComposing || !(e.key in KEYS)) return;
    if (e.key === "Backspace" && textInput.value) return;
    e.preventDefault();
    Module._kigyo_key(KEYS[e.key]);
  });

  const page = {
    drawFrame: drawFrame,
    advance(text, size) { ctx.font = size + "px " + FONT; return ctx.measureText(text).width; },
    lineHeight(size) { fontMetrics(); return (ascent + descent) * size / 100; },
    persist: persist,
    textField(editing) { if (editing) textInput.focus({ preventScroll: true }); else textInput.blur(); },
    audio: audio,
    firstDrawnAt: 0,
    framesDrawn: 0,
    // For the browser tests: one driver command, and a promise that the data folder is stored.
    command(line) { return JSON.parse(Module.ccall("kigyo_command", "string", ["string"], [line])); },
    imagesPending() {
      let n = 0;
      images.forEach((e) => { if (e.pending) n++; });
      return n;
    },
    stored() { return new Promise((done) => { if (!syncing) done(); else syncWaiters.push(done); }); },
  };

  return {
    canvas: canvas,
    kigyoPage: page,
    preRun: [function () {
      // The data folder comes back from IndexedDB, and the font is ready, before the game starts.
      Module.FS.mkdir(DATA_MOUNT);
      Module.FS.mount(Module.FS.filesystems.IDBFS, {}, DATA_MOUNT);
      Module.addRunDependency("kigyo-data");
      Module.FS.syncfs(true, (err) => {
        if (err) console.error("cannot read the browser's storage: " + err);
        Module.removeRunDependency("kigyo-data");
      });
      Module.addRunDependency("kigyo-font");
      document.fonts.load("40px " + FONT).then(() => Module.removeRunDependency("kigyo-font"),
        () => Module.removeRunDependency("kigyo-font"));
    }],
    // After main: the backend exists and takes the canvas's size.
    postRun: [function () {
      running = true;
      resized();
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
