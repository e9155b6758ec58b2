// platform.js - the page around the game: the canvas and its size, Pointer Events, keys and
// the browser's back, visibility, localStorage, the web view's iframe, new tabs, loads (fetch,
// createImageBitmap) and XML (DOMParser), the goodbye screen, the service worker, and the frame
// loop that drives the C++ side (web_main.cpp).
//
// The canvas fills the window; its backing store has the window's device pixels, up to
// MAX_SCALE device pixels per app unit (beyond that a frame costs more than it shows). The
// C++ side fits the 1280 x 800 design area into it and fills the bars. One pointer at a time:
// a second finger is ignored while the first is down. Escape and the browser's back are the
// game's back key; the browser's back never leaves the game.
// Also sets up window.llProbe (screen label, where a named piece is, its frame) and window.llStats
// (times to the first frame's picture and to the game's own first frame, frames shown, how far
// the start came) for the browser tests and for measuring.
// Depends on: web_audio.js; the Emscripten glue (little-lessons.js) loaded after this file.
'use strict';

(function () {
  const MAX_SCALE = 1.5;
  const DESIGN_W = 1280;
  const DESIGN_H = 800;
  const KEY_BACK = 0x01000016;
  const KEY_MENU = 0x01000012;
  const KEY_HOME = 0x01000024;
  const KEY_OTHER = 0x01000100;
  const RECORD_PREFIX = 'littlelessons.';

  const canvas = document.getElementById('game');
  const context2d = canvas.getContext('2d', { alpha: false });
  const sound = new WebAudioSound();
  // runtimeMs: the program compiled and its art read; startedMs: main() has made the game;
  // failure: why the start could not finish; retriedAfter: why the start before this one stopped
  // (see startFailed), or null. stage: the last step of the start reached, in this order:
  //   loading   the program and its art on their way
  //   program   the program instantiated (the glue runs main() once the sound list is in)
  //   runtime   the runtime ready; main() runs now
  //   made      main() made the game; its first frame asked for
  //   stepping  the first frame step ran (the frame it drew may change no pixels)
  //   drawn     the game's first frame on the canvas
  const stats = { firstFrameMs: null, firstPictureMs: null, runtimeMs: null, startedMs: null, failure: null, retriedAfter: null, stage: 'loading', frames: 0, startMs: performance.now() };
  window.llStats = stats;
  // The picture of the first frame stands in for the game until its own first frame; when it
  // cannot be had, the loading screen under it shows. The time it was painted (Element Timing).
  const firstPicture = document.getElementById('first');
  const dropFirstPicture = () => show('first', false);
  firstPicture.addEventListener('error', dropFirstPicture);
  if (firstPicture.complete && firstPicture.naturalWidth === 0) dropFirstPicture();
  if (typeof PerformanceObserver === 'function' && (PerformanceObserver.supportedEntryTypes || []).includes('element')) {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries())
        if (e.identifier === 'first-frame' && stats.firstPictureMs === null) stats.firstPictureMs = e.renderTime || e.loadTime;
    }).observe({ type: 'element', buffered: true });
  }
  let ready = false;
  let failed = false;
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

  // A link our privacy page reports is taken only from the frame itself, as an http or https
  // address without spaces or control characters, of a sane length.
  const MAX_LINK_LENGTH = 2048;
  function isWebAddress(url) {
    return typeof url === 'string' && url.length <= MAX_LINK_LENGTH && /^https?:\/\/[^\u0000-\u0020\u007f]+$/i.test(url);
  }

  const webView = {
    frame: null,
    page: '',
    loads: 0,
    viewport: null,
    covered: false,
    // `shippedCopy` (may be empty): a page of this site shown in place of `url` when `url`
    // cannot be reached (offline, or its server down); the frame stays blank until that is known.
    show(url, shippedCopy, x, y, width, height) {
      this.hide();
      const frame = document.createElement('iframe');
      // The page's own script may run (it reports the links the user follows, see
      // onMessage), but with an origin of its own, no popups, no top navigation and no forms:
      // nothing in the page can leave the app without the grown-ups' gate.
      frame.setAttribute('sandbox', 'allow-scripts');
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
      document.body.appendChild(frame);
      this.place();
      if (!shippedCopy) {
        frame.src = url;
        return;
      }
      this.reachable(url).then((reached) => {
        if (this.frame !== frame) return;
        if (!reached) {
          console.log(`web view: ${url} cannot be loaded; showing the copy that ships with the game`);
          this.page = shippedCopy;
          // Our own page from this site: a frame with an origin of its own would bypass the
          // service worker, and offline only the worker has it.
          frame.setAttribute('sandbox', 'allow-scripts allow-same-origin');
        }
        frame.src = this.page;
      });
    },
    // Whether `url` answers at all: a fetch that reads nothing of the answer (no-cors), with
    // no cookies, given five seconds.
    reachable(url) {
      if (navigator.onLine === false) return Promise.resolve(false);
      const controller = new AbortController();
      const timer = setTimeout(() => controller.abort(), 5000);
      return fetch(url, { mode: 'no-cors', cache: 'no-store', credentials: 'omit', referrerPolicy: 'no-referrer', signal: controller.signal })
        .then(() => true, () => false)
        .finally(() => clearTimeout(timer));
    },
    hide() {
      if (this.frame) this.frame.remove();
      this.frame = null;
    },
    // Back to the page, if the frame went elsewhere; a link only reported left it in place.
    stay() {
      if (!this.frame || this.loads <= 1) return;
      this.loads = 0;
      this.frame.src = this.page;
    },
    // While the game draws something over the frame (the grown-ups' gate), the frame is out of
    // sight and out of reach, its page kept as it is.
    cover(covered) {
      this.covered = covered;
      this.place();
    },
    place() {
      if (!this.frame) return;
      const box = designBox();
      // The canvas stands inside the safe area, not always at the page's corner.
      const r = canvas.getBoundingClientRect();
      const v = this.viewport;
      const s = this.frame.style;
      s.left = r.left + box.x + v.x * box.scale + 'px';
      s.top = r.top + box.y + v.y * box.scale + 'px';
      s.width = v.width * box.scale + 'px';
      s.height = v.height * box.scale + 'px';
      s.visibility = this.covered ? 'hidden' : 'visible';
    },
    // A message posted to this page: {kind: 'open', href} from the frame is a link the user
    // followed in it, handed to the game as the view's "about to navigate" notification.
    // Messages from any other window, of any other form, or while covered are ignored.
    onMessage(event) {
      if (!ready || !this.frame || this.covered || event.source !== this.frame.contentWindow) return;
      const data = event.data;
      if (!data || typeof data !== 'object' || data.kind !== 'open' || !isWebAddress(data.href)) return;
      Module.ccall('ll_web_navigated', null, ['string'], [data.href]);
    },
  };
  window.addEventListener('message', (event) => webView.onMessage(event));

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

  // Loads for the C++ side (web_services.h, WebLoader). Each ends in exactly one call back into
  // the module: ll_web_load_text (the body's bytes), ll_web_load_image (straight RGBA) or
  // ll_web_load_failed (a reason). The module copies what it is handed; it is freed here after.
  const loads = {
    start(id, url, image, maxBytes, maxPixels, timeoutMs, fitWidth, fitHeight) {
      const controller = new AbortController();
      let timedOut = false;
      const timer = setTimeout(() => {
        timedOut = true;
        controller.abort();
      }, timeoutMs);
      const fail = (reason) => Module.ccall('ll_web_load_failed', null, ['number', 'string'], [id, reason]);
      this.fetchBody(url, maxBytes, controller)
        .then((bytes) => (image ? this.decode(bytes, maxPixels, fitWidth, fitHeight) : { bytes }))
        .then((result) => {
          if (timedOut) throw new LoadFailure(`no complete answer within ${timeoutMs} ms`);
          if (result.bytes) this.hand(result.bytes, (ptr) => Module._ll_web_load_text(id, ptr, result.bytes.length));
          else this.hand(result.rgba, (ptr) => Module._ll_web_load_image(id, ptr, result.width, result.height));
        })
        .catch((e) => {
          if (timedOut) fail(`no complete answer within ${timeoutMs} ms`);
          else if (e instanceof LoadFailure) fail(e.message);
          // fetch says no more than this for a network error, a server the page may not reach
          // (the Content-Security-Policy, CORS) or a redirect to an address it may not follow.
          else fail(`the request failed (${e.name}: ${e.message})`);
        })
        .finally(() => clearTimeout(timer));
    },

    // The body's bytes, cut off as soon as they pass `maxBytes`.
    async fetchBody(url, maxBytes, controller) {
      const response = await fetch(url, {
        signal: controller.signal,
        credentials: 'omit',
        referrerPolicy: 'no-referrer',
        redirect: 'follow',
      });
      if (!response.ok) throw new LoadFailure('HTTP status ' + response.status);
      const overLimit = () => new LoadFailure(`the body is over the limit of ${maxBytes} bytes`);
      if (Number(response.headers.get('Content-Length')) > maxBytes) {
        controller.abort();
        throw overLimit();
      }
      const reader = response.body.getReader();
      const chunks = [];
      let size = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        size += value.length;
        if (size > maxBytes) {
          controller.abort();
          throw overLimit();
        }
        chunks.push(value);
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const c of chunks) {
        bytes.set(c, at);
        at += c.length;
      }
      return bytes;
    },

    // The picture's straight RGBA, read back through a canvas, scaled down to fit inside
    // fitWidth x fitHeight pixels (0: that side as it is) with its proportions kept.
    async decode(bytes, maxPixels, fitWidth, fitHeight) {
      let bitmap;
      try {
        bitmap = await createImageBitmap(new Blob([bytes]), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      } catch (e) {
        throw new LoadFailure('the picture will not decode');
      }
      if (bitmap.width * bitmap.height > maxPixels) {
        bitmap.close();
        throw new LoadFailure(`the picture is ${bitmap.width} x ${bitmap.height} pixels, over the limit of ${maxPixels}`);
      }
      const scale = Math.min(1, fitWidth > 0 ? fitWidth / bitmap.width : 1, fitHeight > 0 ? fitHeight / bitmap.height : 1);
      const width = Math.max(1, Math.round(bitmap.width * scale));
      const height = Math.max(1, Math.round(bitmap.height * scale));
      const canvas = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(width, height) : document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const ctx = canvas.getContext('2d');
      ctx.imageSmoothingQuality = 'high';
      ctx.drawImage(bitmap, 0, 0, width, height);
      bitmap.close();
      return { rgba: ctx.getImageData(0, 0, width, height).data, width, height };
    },

    // Copies `bytes` into the module's heap for the length of `call`.
    hand(bytes, call) {
      const ptr = Module._malloc(Math.max(1, bytes.length));
      Module.HEAPU8.set(bytes, ptr);
      try {
        call(ptr);
      } finally {
        Module._free(ptr);
      }
    },
  };

  class LoadFailure extends Error {}

  // XML for the C++ side (web_services.h, WebXmlParser): { tree } with the root element as
  // JSON ({ n: name, a: [[name, value]], t: own text, c: [children] }), or { error }.
  let parserErrorNs;
  function parseXml(text, maxDepth) {
    const parser = new DOMParser();
    // The browser reports a malformed document by putting a parsererror element in it, in a
    // namespace of its own: learnt once from a document that is surely malformed.
    if (parserErrorNs === undefined) parserErrorNs = parser.parseFromString('<', 'application/xml').getElementsByTagName('parsererror')[0].namespaceURI;
    const doc = parser.parseFromString(text, 'application/xml');
    const error = doc.getElementsByTagNameNS(parserErrorNs, 'parsererror')[0];
    if (error) {
      const detail = (error.querySelector('div') || error).textContent;
      return { error: detail.replace(/\s+/g, ' ').trim() || 'malformed XML' };
    }
    const walk = (element, depth) => {
      if (depth > maxDepth) throw new Error(`elements nested deeper than ${maxDepth}`);
      let t = '';
      const c = [];
      for (const node of element.childNodes) {
        if (node.nodeType === Node.TEXT_NODE || node.nodeType === Node.CDATA_SECTION_NODE) t += node.data;
        else if (node.nodeType === Node.ELEMENT_NODE) c.push(walk(node, depth + 1));
      }
      return { n: element.nodeName, a: Array.from(element.attributes, (a) => [a.name, a.value]), t, c };
    };
    try {
      return { tree: JSON.stringify(walk(doc.documentElement, 1)) };
    } catch (e) {
      return { error: e.message };
    }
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
    // Only the rectangles that changed go to the canvas, each drawn by the module as it is
    // copied (the module keeps no picture of the whole frame).
    for (let i = 0, n = Module._ll_web_changed_count(); i < n; i++) {
      const [x, y, rw, rh] = new Int32Array(Module.HEAPU8.buffer, Module._ll_web_changed_rect(i), 4);
      const at = Module._ll_web_changed_pixels(i);
      if (!at) continue;
      context2d.putImageData(new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, at, rw * rh * 4), rw, rh), x, y);
    }
    stats.frames++;
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = performance.now();
      stats.stage = 'drawn';
      startRetry.started();
      show('loading', false);
      dropFirstPicture();
      // What the first frame did not need comes now: the sounds, and the offline cache (whose
      // worker fetches the whole site).
      sound.loadAll();
      registerServiceWorker();
    }
  }

  const cursors = ['default', 'pointer', 'none'];
  function applyCursor() {
    const c = cursors[Module._ll_web_cursor()] || 'default';
    if (canvas.style.cursor !== c) canvas.style.cursor = c;
  }

  function tick() {
    if (ended || failed) return;
    if (stats.stage === 'made') stats.stage = 'stepping';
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
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'])
    document.addEventListener(type, (e) => e.preventDefault());
  for (const type of ['touchstart', 'touchmove'])
    canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  // iOS's Safari counts the end of a touch as the gesture that may start sound, where other
  // browsers take its start: both ask.
  document.addEventListener('touchend', () => sound.unlock(), { passive: true });

  // The game's key codes (engine/stage/event.h): the device keys of their own, letters and
  // digits (main row and keypad) as upper-case ASCII, every other key with the web's key code,
  // and KEY_OTHER for a key the browser gives no code. Every key reaches the game.
  function gameKey(e) {
    if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') return KEY_BACK;
    if (e.key === 'ContextMenu') return KEY_MENU;
    if (e.key === 'Home' || e.key === 'BrowserHome') return KEY_HOME;
    if (e.key.length === 1) {
      const c = e.key.toUpperCase();
      if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c.charCodeAt(0);
    }
    const code = e.keyCode;
    if (code >= 96 && code <= 105) return 48 + (code - 96);
    return code > 0 ? code : KEY_OTHER;
  }

  document.addEventListener('keydown', (e) => {
    firstGesture();
    if (!ready || ended || e.repeat) return;
    const cancelled = Module._ll_web_key(gameKey(e));
    // The browser keeps its own shortcuts (reload, new tab, full screen, its tools): with Ctrl,
    // Alt or Meta held, or a function key, the key reaches the game but its default stays.
    const browsers = e.ctrlKey || e.altKey || e.metaKey || /^F\d+$/.test(e.key);
    if (cancelled && !browsers) e.preventDefault();
  });

  // The browser's back: one history entry of our own is kept above the page's; going back to
  // the page's entry is the back key, and the entry is put back at once. The game never ends on
  // one key press: after the start screen its key handler shows the exit panel, before it (the
  // logo) the back key does nothing.
  function armHistory() {
    historyArmed = true;
    if (!history.state || history.state.littleLessons !== 'game') history.pushState({ littleLessons: 'game' }, '');
  }
  window.addEventListener('popstate', () => {
    if (!ready || ended) return;
    historyArmed = false;
    Module._ll_web_key(KEY_BACK);
    armHistory();
  });

  document.addEventListener('visibilitychange', () => {
    const visible = document.visibilityState === 'visible';
    if (ready && !ended) Module._ll_web_set_active(visible ? 1 : 0);
    if (!ended) sound.setSuspended(!visible);
  });

  document.getElementById('again').addEventListener('click', () => window.location.reload());
  // The "could not start" screen tries again on a touch.
  document.getElementById('failed').addEventListener('click', () => window.location.reload());

  // -- a start that cannot finish ---------------------------------------------------------------

  // One more start at most per tab, until a start gets as far as the first frame: a start that
  // can never finish (the art missing on the server) ends on the "could not start" screen, not
  // in a loop of reloads. Without session storage (some private modes) there is no retry.
  const startRetry = {
    KEY: RECORD_PREFIX + 'startRetried',
    tryAgain(why) {
      try {
        if (window.sessionStorage.getItem(this.KEY) !== null) return false;
        window.sessionStorage.setItem(this.KEY, why);
      } catch (e) {
        return false;
      }
      window.location.reload();
      return true;
    },
    started() {
      try {
        window.sessionStorage.removeItem(this.KEY);
      } catch (e) {
        // nothing was kept
      }
    },
  };
  try {
    stats.retriedAfter = window.sessionStorage.getItem(startRetry.KEY);
  } catch (e) {
    // no session storage: no retry either
  }

  // A start that stops before the game's first frame is on the canvas: the program or its art
  // missing (a download that failed or was refused, a program the browser will not compile), or
  // the program failing while it starts. The page never leaves the picture of the first frame
  // up for good: it tries once more by itself (most such stops do not come again: a download
  // cut off, and the rare start in WebKit that threw as main() ran), and when that start stops
  // too it says the lessons could not start, with one log line. Emscripten reports the
  // program's aborts through onAbort; its art package's loader throws from the request's event
  // handler, which reaches the window as an uncaught error; what the start itself throws is
  // caught by startStep.
  function startFailed(why) {
    if (failed || stats.firstFrameMs !== null) return;
    failed = true;
    stats.failure = why;
    if (startRetry.tryAgain(why)) {
      console.log(`web: the start stopped (${why}); trying once more`);
      return;
    }
    console.log('web: the lessons could not start: ' + why);
    show('loading', false);
    dropFirstPicture();
    show('failed', true);
  }
  window.addEventListener('error', (e) => startFailed(e.message || 'an error while starting'));

  // Runs one step of the start, reporting what it throws. Emscripten's glue runs main() and
  // postRun from within whichever call takes away the last of its run dependencies, and that
  // call comes from a promise's callback (the program's instantiation, the sound list): what
  // main() throws there (a trap, a C++ exception, which this build does not catch, an error of
  // a JavaScript service it calls) would only reject that promise, and nothing would say that
  // the start had stopped.
  function startStep(step) {
    try {
      step();
    } catch (e) {
      startFailed(describeThrown(e));
    }
  }
  function describeThrown(e) {
    // A C++ exception arrives as the bare address of its object.
    if (typeof e === 'number') return `the program threw a C++ exception (${e}) while starting`;
    if (e instanceof Error) return `${e.name}: ${e.message}`;
    return String(e);
  }

  // -- probe --------------------------------------------------------------------------------------

  function probePoint(query, name) {
    if (!ready || !Module.ccall(query, 'number', ['string'], [name])) return null;
    const r = canvas.getBoundingClientRect();
    return { x: r.left + Module._ll_web_probe_x(), y: r.top + Module._ll_web_probe_y() };
  }

  window.llProbe = {
    ready: () => ready,
    ended: () => ended,
    steps: () => (ready ? Module._ll_web_steps() : 0),
    label: () => (ready ? Module.UTF8ToString(Module._ll_web_screen_label()) : ''),
    // Where to touch the piece, in CSS pixels of the page, or null.
    locate: (name) => probePoint('ll_web_locate', name),
    // The centre of the named piece's bounds, in CSS pixels of the page, or null.
    centre: (name) => probePoint('ll_web_centre', name),
    // true, false, or null when there is no such piece.
    shown(name) {
      const r = ready ? Module.ccall('ll_web_shown', 'number', ['string'], [name]) : -1;
      return r < 0 ? null : r === 1;
    },
    // The frame the named piece shows, or null when there is no such piece.
    frame(name) {
      const f = ready ? Module.ccall('ll_web_piece_frame', 'number', ['string'], [name]) : -1;
      return f < 0 ? null : f;
    },
    // Whether a press on the named piece would reach it now, or null when there is no such piece.
    live: (name) => {
      const r = ready ? Module.ccall('ll_web_live', 'number', ['string'], [name]) : -1;
      return r < 0 ? null : r === 1;
    },
    // What a player of the lessons looks at (web_host.h, pieceState), or null when there is
    // no such piece.
    piece: (name) => (ready ? JSON.parse(Module.ccall('ll_web_piece_state', 'string', ['string'], [name])) : null),
    sounds: () => sound.describe(),
    audio: () => sound.state(),
    // A load through the game's own loader ('text' or 'image'); loadResult() tells its outcome
    // (web_host.h, probeLoadResult).
    load(url, kind) {
      if (ready) Module.ccall('ll_web_probe_load', null, ['string', 'number'], [url, kind === 'image' ? 1 : 0]);
    },
    loadResult: () => (ready ? JSON.parse(Module.UTF8ToString(Module._ll_web_probe_load_result())) : {}),
    // The game's XML parser's element tree of `text`, or null when it is malformed.
    parseXml: (text) => (ready ? JSON.parse(Module.ccall('ll_web_probe_parse_xml', 'string', ['string'], [text])) : null),
    wasmBytes: () => Module.HEAPU8.length,
    heapInUse: () => Module._ll_web_heap_in_use(),
  };

  // -- start ----------------------------------------------------------------------------------------

  // The program and its art package are asked for here, at once, and handed to Emscripten's
  // glue (little-lessons.js), which is started once the art has come: the glue then finds the
  // package already loaded (getPreloadedPackage) and instantiates the program from the answer
  // already under way (instantiateWasm). WebKit gives a <link rel=preload> answer to no later
  // fetch or XMLHttpRequest, so preload hints made Safari download both files twice.
  const PROGRAM = 'little-lessons.wasm';
  const ART = 'little-lessons.data';
  // The list of sounds (main() needs it: a sound it names must be known) comes meanwhile too.
  const soundList = sound.loadList('sounds/').catch((e) => console.log('sound: no sound list: ' + e));
  // The program compiles while it downloads and while the art comes.
  const program = compileProgram(fetch(PROGRAM, { credentials: 'same-origin' }));
  program.catch(() => {}); // reported when the glue asks for it
  let art = null;
  fetch(ART, { credentials: 'same-origin' })
    .then((response) => {
      if (!response.ok) throw new Error(`HTTP status ${response.status} for ${ART}`);
      return response.arrayBuffer();
    })
    .then((bytes) => {
      art = bytes;
      const glue = document.createElement('script');
      glue.src = 'little-lessons.js';
      glue.addEventListener('error', () => startFailed('little-lessons.js did not load'));
      document.head.appendChild(glue);
    })
    .catch((e) => startFailed(`${ART}: ${e.message || e}`));

  async function compileProgram(answer) {
    const response = await answer;
    if (!response.ok) throw new Error(`HTTP status ${response.status} for ${PROGRAM}`);
    try {
      return await WebAssembly.compileStreaming(response.clone());
    } catch (e) {
      // A server that gives the program another type than application/wasm: compiled whole.
      if (!(e instanceof TypeError)) throw e;
      return WebAssembly.compile(await response.arrayBuffer());
    }
  }
  async function instantiateProgram(imports) {
    const module = await program;
    return { instance: await WebAssembly.instantiate(module, imports), module };
  }

  window.Module = {
    getPreloadedPackage(name) {
      const bytes = name === ART ? art : null;
      art = null;
      return bytes;
    },
    instantiateWasm(imports, receive) {
      instantiateProgram(imports).then(
        ({ instance, module }) => {
          stats.stage = 'program';
          startStep(() => receive(instance, module));
        },
        (e) => startFailed(`${PROGRAM}: ${e.message || e}`)
      );
      return {}; // the exports come through receive()
    },
    llPlatform: { sound, records, webView, openInBrowser, loads, parseXml, quit },
    preRun: [
      () => {
        Module.addRunDependency('sounds');
        soundList.finally(() => startStep(() => Module.removeRunDependency('sounds')));
      },
    ],
    onAbort: (what) => startFailed(String(what)),
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    onRuntimeInitialized() {
      // main() runs right after this; the game starts in postRun.
      stats.runtimeMs = performance.now();
      stats.stage = 'runtime';
    },
    postRun: [
      () => {
        if (!Module._ll_web_started()) {
          startFailed('the game could not be made');
          return;
        }
        ready = true;
        stats.startedMs = performance.now();
        stats.stage = 'made';
        layout();
        new ResizeObserver(layout).observe(canvas);
        window.addEventListener('resize', layout);
        historyArmed = !!history.state && history.state.littleLessons === 'game';
        // The first frame is drawn now, not at the next animation frame: the canvas shows it
        // at the next paint either way, and drawn first it is ready for that paint.
        tick();
      },
    ],
  };

  // On a first visit the worker caches the site without its spoken lines (it keeps those the
  // page plays); on a later one (a page the worker already controls) the page, once idle, asks
  // it for the rest, so that after the second visit every line plays offline.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || window.location.protocol === 'file:') return;
    const laterVisit = !!navigator.serviceWorker.controller;
    navigator.serviceWorker
      .register('sw.js?sounds=' + WebAudioSound.chooseExtension())
      .then(() => {
        if (laterVisit) whenIdle(cacheVoice);
      })
      .catch((e) => console.log('offline cache unavailable: ' + e));
  }

  function whenIdle(f) {
    if (window.requestIdleCallback) window.requestIdleCallback(f, { timeout: 5000 });
    else setTimeout(f, 1000);
  }

  function cacheVoice() {
    navigator.serviceWorker.ready.then((registration) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => {
        const r = e.data || {};
        if (r.error || r.failed) console.log('offline cache: spoken lines: ' + (r.error || r.failed + ' of ' + r.lines + ' not fetched'));
        else console.log('offline cache: ' + r.lines + ' spoken lines held');
      };
      registration.active.postMessage({ type: 'cache-voice' }, [channel.port2]);
    });
  }

  layout();
})();
