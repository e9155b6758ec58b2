// harness.mjs - what every browser test of the web build shares: the built site served on a
// free port of localhost, a browser (Debian's Chromium, or another engine of engines.mjs), and
// a page of the game on a tablet-sized
// landscape viewport with touch, driven like a child playing: touch a named piece (where the
// game draws it, through the page's real touch input), wait for a screen or a piece.
//
//   const site = await startSite();            // serves $LL_SITE_DIR
//   const browser = await launchChromium();
//   const game = await openGame(browser, site.url);
//   await game.waitLabel('startpage');
//   await game.tap('playbut');
//
// Waiting is always for a condition of the page (a screen label, a piece shown, a number of
// the game's frame steps), never for a stretch of wall-clock time.
// Depends on: chromium.mjs, engines.mjs, platform/web/serve.mjs, the built site.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { serve } from '../../platform/web/serve.mjs';
import { launchEngine } from './engines.mjs';

export { launchChromium } from './chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '../..');
// The site to test: LL_SITE_DIR, set by CTest, or the wasm preset's.
export const siteDir = process.env.LL_SITE_DIR || path.join(repoRoot, 'build/wasm/site');

// An iPad-sized screen held sideways, at two device pixels per CSS pixel, with touch.
export const TABLET = { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const WAIT_MS = 20000;

// Serves the site on a free port, with `routes` of serve.mjs; returns { url, close() }.
export async function startSite(dir = siteDir, routes = {}) {
  const server = await serve(dir, 0, '127.0.0.1', routes);
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}

// A served site and a browser of `engine` (engines.mjs) for the tests of one file: started
// before them, closed after. The returned object's `site` and `browser` are set once the
// tests begin.
export function siteAndBrowser(engine = 'chromium') {
  const env = { site: null, browser: null };
  before(async () => {
    env.site = await startSite();
    env.browser = await launchEngine(engine);
  });
  after(async () => {
    await env.browser?.close();
    await env.site?.close();
    endSoonIfHeld();
  });
  return env;
}

// A file's tests end with its process once nothing is left to wait for. Something that
// outlives its close (a socket to a browser, a timer of a driver) would hold the process, and
// the test, until CTest's limit: whatever still holds it a while after the last close is named
// and the process ends, with its tests' own result.
const HELD_MS = 10000;
export function endSoonIfHeld() {
  setTimeout(() => {
    console.error(`harness: the tests ended but ${process.getActiveResourcesInfo().join(', ')} still held the process after ${HELD_MS / 1000} s; ending it`);
    process.exit();
  }, HELD_MS).unref();
}

// A page of the game in a context of its own (its own storage and service worker).
export async function openGame(browser, url, { context } = {}) {
  const ctx = context || (await browser.newContext(TABLET));
  const page = await ctx.newPage();
  const game = new Game(ctx, page);
  page.on('console', (m) => game.console.push(m.text()));
  page.on('pageerror', (e) => game.errors.push(e.message));
  await page.goto(url);
  return game;
}

export class Game {
  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.console = [];
    this.errors = [];
  }

  probe(fn, arg) {
    return this.page.evaluate(fn, arg);
  }
  label() {
    return this.probe(() => window.llProbe.label());
  }
  shown(piece) {
    return this.probe((n) => window.llProbe.shown(n), piece);
  }
  steps() {
    return this.probe(() => window.llProbe.steps());
  }

  async waitFor(fn, arg, what) {
    try {
      await this.page.waitForFunction(fn, arg, { timeout: WAIT_MS, polling: 50 });
    } catch (e) {
      const label = await this.label().catch(() => '?');
      // How far the start came (the page's clock, ms): the program ready, the game made, its first frame.
      const start = await this.probe(() => JSON.stringify(window.llStats)).catch(() => '?');
      throw new Error(`waiting for ${what} (screen '${label}'; start ${start}; page errors: ${this.errors.join(' | ') || 'none'}): ${e.message}`);
    }
  }
  // Until the game has drawn its first frame.
  async waitFirstFrame() {
    await this.waitFor(() => window.llStats && window.llStats.firstFrameMs !== null, undefined, 'the first frame');
    await this.reportRetriedStart();
  }
  // A start that stopped and that the page tried once more by itself passes the tests that
  // follow, as it does for the child; why it stopped is printed, so that it stays in sight.
  async reportRetriedStart() {
    const why = await this.probe(() => window.llStats.retriedAfter);
    if (why !== null) console.error(`harness: the page started a second time, after its first start stopped: ${why}`);
  }
  waitLabel(label) {
    return this.waitFor((l) => window.llProbe && window.llProbe.label() === l, label, `screen '${label}'`);
  }
  waitShown(piece, shown = true) {
    return this.waitFor(([n, s]) => window.llProbe && window.llProbe.shown(n) === s, [piece, shown], `'${piece}' ${shown ? 'shown' : 'hidden'}`);
  }
  // Until the stage has run `count` more frame steps (24 a second).
  async waitSteps(count) {
    const target = (await this.steps()) + count;
    return this.waitFor((t) => window.llProbe.steps() >= t, target, `${count} frame steps`);
  }

  // Touches the named piece where the game draws it, with a real touch.
  async tap(piece) {
    const at = await this.probe((n) => window.llProbe.locate(n), piece);
    if (!at) throw new Error(`no piece '${piece}' on screen '${await this.label()}'`);
    await this.page.touchscreen.tap(at.x, at.y);
  }

  // From the logo to the start screen with Play shown.
  async toStartScreen() {
    await this.waitLabel('startpage');
    await this.waitShown('playbut');
    await this.reportRetriedStart();
  }
  async toMenu() {
    await this.toStartScreen();
    await this.tap('playbut');
    await this.waitLabel('menupage');
  }
}
