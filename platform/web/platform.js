// platform.js - the page around the game: the canvas and its size, Pointer Events, keys and
// the browser's back, visibility, localStorage, the web view's iframe, new tabs, the goodbye
// screen, the service worker, and the frame loop that drives the C++ side (web_main.cpp).
//
// The canvas fills the window; its backing store has the window's device pixels, up to
// MAX_SCALE device pixels per app unit (beyond that a frame costs more than it shows). The
// C++ side fits the 1280 x 800 design area into it and fills the bars. One pointer at a time:
// a second finger is ignored while the first is down. Escape and the browser's back are the
// game's back key; back stays in the game for as long as the game cancels it.
// Also sets up window.llProbe (screen label, where a named piece is) and window.llStats
// (time to first frame, memory) for the browser tests and for measuring.
// Depends on: web_audio.js; the Emscripten glue (little-lessons.js) loaded after this file.
'use strict';

(function () {
  const MAX_SCALE = 1.5;
  const DESIGN_W = 1280;
  const DESIGN_H = 800;
  const KEY_BACK = 0x01000016;
  const KEY_MENU = 0x01000012;
  const KEY_HOME = 0x01000024;
  const RECORD_PREFIX = 'littlelessons.';

  const canvas = document.getElementById('game');
  const context2d = canvas.getContext('2d', { alpha: false });
  const sound = new WebAudioSound();
  const stats = { firstFrameMs: null, frames: 0, startMs: performance.now() };
  window.llStats = stats;
  let ready = false;
  let ended = false;
  let activePointer = null;
  let historyArmed = false; // our history entry is on top

  function show(id, shown) {
    document.getElementById(id).hidden = !shown;
  }

  // -- geometry ---------------------------------------------------------------------------------

  // Where the design area is in CSS pixels of the canvas.
  function designBox() {
    const w = canvas.clientWidth;
    const h = canvas.clientHeight;
    const scale = Math.min(w / DESIGN_W, h / DESIGN_H);
    return { scale, x: (w - DESIGN_W * scale) / 2, y: (h - DESIGN_H * scale) / 2 };
  }

  function layout() {
    const cssW = Math.max(1, canvas.clientWidth);
    const cssH = Math.max(1, canvas.clientHeight);
    let dpr = window.devicePixelRatio || 1;
    const fit = Math.min(cssW / DESIGN_W, cssH / DESIGN_H);
    if (fit * dpr > MAX_SCALE) dpr = Math.max(MAX_SCALE / fit, 1);
    const pw = Math.max(1, Math.round(cssW * dpr));
    const ph = Math.max(1, Math.round(cssH * dpr));
    if (canvas.width !== pw || canvas.height !== ph) {
      canvas.width = pw;
      canvas.height = ph;
    }
    if (ready) Module._ll_web_resize(cssW, cssH, pw, ph);
    webView.place();
  }

  // -- the web view -----------------------------------------------------------------------------

  const webView = {
    frame: null,
    page: '',
    loads: 0,
    viewport: null,
    show(url, x, y, width, height) {
      this.hide();
      const frame = document.createElement('iframe');
      // No scripts, no same origin, no top navigation; links opening a window escape to a tab.
      frame.setAttribute('sandbox', 'allow-popups allow-popups-to-escape-sandbox');
      frame.referrerPolicy = 'no-referrer';
      frame.className = 'webview';
      frame.addEventListener('load', () => {
        // The first load is the page itself; any later one is a link followed inside it.
        if (++this.loads > 1) Module.ccall('ll_web_navigated', null, ['string'], ['']);
      });
      this.frame = frame;
      this.page = url;
      this.loads = 0;
      this.viewport = { x, y, width, height };
      frame.src = url;
      document.body.appendChild(frame);
      this.place();
    },
    hide() {
      if (this.frame) this.frame.remove();
      this.frame = null;
    },
    stay() {
      if (!this.frame) return;
      this.loads = 0;
      this.frame.src = this.page;
    },
    place() {
      if (!this.frame) return;
      const box = designBox();
      const v = this.viewport;
      const s = this.frame.style;
      s.left = box.x + v.x * box.scale + 'px';
      s.top = box.y + v.y * box.scale + 'px';
      s.width = v.width * box.scale + 'px';
      s.height = v.height * box.scale + 'px';
    },
  };

  // -- services for the C++ side (library_ll.js) ------------------------------------------------

  const records = {
    read(name) {
      try {
        return window.localStorage.getItem(RECORD_PREFIX + name);
      } catch (e) {
        return null;
      }
    },
    write(name, text) {
      try {
        window.localStorage.setItem(RECORD_PREFIX + name, text);
        return true;
      } catch (e) {
        return false;
      }
    },
  };

  function openInBrowser(url) {
    if (!/^https?:\/\//i.test(url)) return false;
    window.open(url, '_blank', 'noopener,noreferrer');
    return true;
  }

  function quit() {
    ended = true;
    sound.stopAll();
    sound.setSuspended(true);
    webView.hide();
    show('goodbye', true);
    canvas.hidden = true;
  }

  // -- drawing ----------------------------------------------------------------------------------

  function present() {
    const w = Module._ll_web_pixels_width();
    const h = Module._ll_web_pixels_height();
    if (w !== canvas.width || h !== canvas.height) return;
    const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, Module._ll_web_pixels(), w * h * 4);
    context2d.putImageData(new ImageData(pixels, w, h), 0, 0);
    stats.frames++;
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = performance.now();
      show('loading', false);
    }
  }

  const cursors = ['default', 'pointer', 'none'];
  function applyCursor() {
    const c = cursors[Module._ll_web_cursor()] || 'default';
    if (canvas.style.cursor !== c) canvas.style.cursor = c;
  }

  function tick() {
    if (ended) return;
    if (Module._ll_web_frame(performance.now())) present();
    applyCursor();
    if (!ended) window.requestAnimationFrame(tick);
  }

  // -- input ------------------------------------------------------------------------------------

  function sendPointer(phase, e) {
    const r = canvas.getBoundingClientRect();
    Module._ll_web_pointer(phase, e.clientX - r.left, e.clientY - r.top);
  }

  function firstGesture() {
    sound.unlock();
    // Chromium lets back skip entries made without a user's gesture: ours is made in one.
    if (ready && !historyArmed) armHistory();
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
  }

  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    firstGesture();
    if (!ready || activePointer !== null) return;
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    activePointer = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    sendPointer(0, e);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!ready) return;
    // A mouse moves (and hovers) with no button down; a finger only while it touches.
    if (activePointer === null ? e.pointerType === 'mouse' : e.pointerId === activePointer) sendPointer(1, e);
  });
  function pointerEnd(e) {
    if (e.pointerId !== activePointer) return;
    activePointer = null;
    sendPointer(2, e);
  }
  canvas.addEventListener('pointerup', pointerEnd);
  canvas.addEventListener('pointercancel', pointerEnd);
  // No context menu on a long press, no selection, no scrolling or zooming by gesture.
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'])
    document.addEventListener(type, (e) => e.preventDefault());
  for (const type of ['touchstart', 'touchmove'])
    canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  function gameKey(e) {
    if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') return KEY_BACK;
    if (e.key === 'ContextMenu') return KEY_MENU;
    if (e.key === 'Home' || e.key === 'BrowserHome') return KEY_HOME;
    if (e.key.length === 1) {
      const c = e.key.toUpperCase();
      if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c.charCodeAt(0);
    }
    return 0;
  }

  document.addEventListener('keydown', (e) => {
    firstGesture();
    if (!ready || ended || e.repeat || e.ctrlKey || e.altKey || e.metaKey) return;
    const code = gameKey(e);
    if (code === 0) return;
    e.preventDefault();
    Module._ll_web_key(code);
  });

  // The browser's back: one history entry of our own is kept above the page's; going back to
  // the page's entry is the back key, and the entry is put back while the game keeps it.
  function armHistory() {
    historyArmed = true;
    if (!history.state || history.state.littleLessons !== 'game') history.pushState({ littleLessons: 'game' }, '');
  }
  window.addEventListener('popstate', () => {
    if (!ready || ended) return;
    historyArmed = false;
    if (Module._ll_web_key(KEY_BACK)) armHistory();
    else history.back();
  });

  document.addEventListener('visibilitychange', () => {
    const visible = document.visibilityState === 'visible';
    if (ready && !ended) Module._ll_web_set_active(visible ? 1 : 0);
    if (!ended) sound.setSuspended(!visible);
  });

  document.getElementById('again').addEventListener('click', () => window.location.reload());

  // -- probe --------------------------------------------------------------------------------------

  window.llProbe = {
    ready: () => ready,
    ended: () => ended,
    steps: () => (ready ? Module._ll_web_steps() : 0),
    label: () => (ready ? Module.UTF8ToString(Module._ll_web_screen_label()) : ''),
    // Where to touch the piece, in CSS pixels of the page, or null.
    locate(name) {
      if (!ready || !Module.ccall('ll_web_locate', 'number', ['string'], [name])) return null;
      const r = canvas.getBoundingClientRect();
      return { x: r.left + Module._ll_web_probe_x(), y: r.top + Module._ll_web_probe_y() };
    },
    // true, false, or null when there is no such piece.
    shown(name) {
      const r = ready ? Module.ccall('ll_web_shown', 'number', ['string'], [name]) : -1;
      return r < 0 ? null : r === 1;
    },
    sounds: () => sound.describe(),
    wasmBytes: () => Module.HEAPU8.length,
    heapInUse: () => Module._ll_web_heap_in_use(),
  };

  // -- start ----------------------------------------------------------------------------------------

  window.Module = {
    llPlatform: { sound, records, webView, openInBrowser, quit },
    preRun: [
      () => {
        Module.addRunDependency('sounds');
        sound
          .loadList('sounds/')
          .catch((e) => console.log('sound: no sound list: ' + e))
          .finally(() => Module.removeRunDependency('sounds'));
      },
    ],
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    onRuntimeInitialized() {
      // main() has not run yet; the game starts in postRun.
    },
    postRun: [
      () => {
        if (!Module._ll_web_started()) {
          show('loading', false);
          show('failed', true);
          return;
        }
        ready = true;
        layout();
        new ResizeObserver(layout).observe(canvas);
        window.addEventListener('resize', layout);
        historyArmed = !!history.state && history.state.littleLessons === 'game';
        window.requestAnimationFrame(tick);
      },
    ],
  };

  layout();
  if ('serviceWorker' in navigator && window.location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.log('offline cache unavailable: ' + e));
  }
})();
