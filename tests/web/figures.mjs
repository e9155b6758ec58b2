// figures.mjs - the web build's figures, measured by hand (a benchmark, not a test):
//   node tests/web/figures.mjs [SITE_DIR] [--before SITE_DIR] [--runs N] [--play-only | --no-play]
// prints the size of the site (every file, and what Chromium fetches: all but the MP3
// fallback), raw and gzip-compressed; then, in headless Chromium on localhost, the times from
// navigation start to the picture of the first frame on the screen and to the game's own first
// frame (medians and min-max of N first visits with an empty cache, 5 unless told, and of a
// reload from the service worker's cache after each), for a second site too with --before (the
// two sites' visits taken in turn); and then the whole game played through as a child would
// (lesson_players.mjs: every lesson, in the menu's order, to the closing screen and back to the
// start screen) with the JavaScript heap and the wasm memory after it, the frames a second shown
// meanwhile and the time a drawn frame takes in the module. The play takes about as long as a
// child would: some minutes.
// Depends on: harness.mjs, lesson_players.mjs, the built site.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, openGame, siteDir, startSite, TABLET } from './harness.mjs';
import { GamePlay } from './lesson_players.mjs';

const args = process.argv.slice(2);
const dir = args.find((a, i) => !a.startsWith('--') && !['--runs', '--before'].includes(args[i - 1])) || siteDir;
const playThrough = !args.includes('--no-play');
const measureStart = !args.includes('--play-only');
const option = (name) => (args.includes(name) ? args[args.indexOf(name) + 1] : undefined);
const runs = Number(option('--runs') || 5);
const beforeDir = option('--before');
const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';

function listFiles(root) {
  const out = [];
  for (const entry of readdirSync(root, { withFileTypes: true })) {
    const p = path.join(root, entry.name);
    if (entry.isDirectory()) out.push(...listFiles(p));
    else out.push(p);
  }
  return out;
}

function sizes(files) {
  let raw = 0;
  let gz = 0;
  for (const f of files) {
    raw += statSync(f).size;
    gz += gzipSync(readFileSync(f), { level: 9 }).length;
  }
  return `${mb(raw)} raw, ${mb(gz)} gzip (${files.length} files)`;
}

const files = listFiles(dir);
console.log('site, every file:          ' + sizes(files));
console.log('site, fetched by Chromium: ' + sizes(files.filter((f) => !f.endsWith('.mp3'))));
for (const ext of ['.wasm', '.data', '.js', '.ogg', '.mp3'])
  console.log(`  ${ext.padEnd(6)} ${sizes(files.filter((f) => f.endsWith(ext)))}`);

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs) => (xs.length ? `${median(xs).toFixed(0)} ms (${Math.min(...xs).toFixed(0)}-${Math.max(...xs).toFixed(0)})` : 'none');
const site = await startSite(dir);
const before = beforeDir ? await startSite(beforeDir) : null;
const browser = await launchChromium();

// One visit: the times (ms from navigation start) of the first frame's picture on the screen
// and of the game's own first frame; and how long main() took (from the runtime ready to the
// game made: the fonts, the art, the stage) and the first frame after it.
async function firstFrames(game) {
  await game.waitFirstFrame();
  return game.probe(() => {
    const s = window.llStats;
    return { picture: s.firstPictureMs ?? null, game: s.firstFrameMs, main: s.startedMs - s.runtimeMs, frame: s.firstFrameMs - s.startedMs };
  });
}
// Each site in turn, `runs` times: a first visit with an empty cache, then a reload from the
// service worker's cache.
const starts = [site, before].filter(Boolean).map((s) => ({ site: s, cold: [], warm: [] }));
for (let i = 0; i < (measureStart ? runs : 0); i++) {
  for (const s of starts) {
    const game = await openGame(browser, s.site.url);
    s.cold.push(await firstFrames(game));
    await game.probe(() => navigator.serviceWorker.ready.then(() => true));
    await game.page.reload();
    s.warm.push(await firstFrames(game));
    await game.context.close();
  }
}
if (measureStart) {
  for (const s of starts) {
    const of = (visits, key) => spread(visits.map((v) => v[key]).filter((t) => t !== null));
    console.log(`${s === starts[0] ? dir : beforeDir}: medians of ${runs} (min-max), ms from navigation start:`);
    console.log(`  the first frame's picture shown: ${of(s.cold, 'picture')} on a first visit, ${of(s.warm, 'picture')} from the offline cache`);
    console.log(`  the game's own first frame:      ${of(s.cold, 'game')} on a first visit, ${of(s.warm, 'game')} from the offline cache`);
    console.log(`    of it main():                  ${of(s.cold, 'main')} on a first visit, ${of(s.warm, 'main')} from the offline cache`);
    console.log(`    and the first frame after it:  ${of(s.cold, 'frame')} on a first visit, ${of(s.warm, 'frame')} from the offline cache`);
  }
}

// The whole game played through as a child would (lesson_players.mjs): every lesson the menu
// opens, one after the other, to the closing screen and back to the start screen.
if (playThrough) {
  const ctx = await browser.newContext(TABLET);
  const game = await openGame(browser, site.url, { context: ctx });
  const cdp = await ctx.newCDPSession(game.page);
  await cdp.send('Performance.enable');
  const began = Date.now();
  const elapsed = () => ((Date.now() - began) / 1000).toFixed(0) + ' s';
  const play = new GamePlay(game, cdp, { onLesson: (page) => console.log(`  ${elapsed()}: lesson '${page}'`) });
  await game.waitFirstFrame();
  // The page's frames meanwhile: how many reached the canvas, and the time each drawn one took
  // in the module (frame steps and placing, then compositing each changed piece as the page
  // asks for its pixels), timed around the page's own calls.
  await game.probe(() => {
    const f = Module._ll_web_frame, piece = Module._ll_web_changed_pixels;
    const t = (window.llFigures = { startMs: performance.now(), frames: window.llStats.frames, drawnMs: [], mostInUse: 0 });
    // The heap in use at its most, read after every frame's placing and every piece's drawing
    // (outside the timed calls): the wasm memory can never be less.
    const inUse = () => (t.mostInUse = Math.max(t.mostInUse, window.llProbe.heapInUse()));
    Module._ll_web_frame = (clockMs) => {
      const a = performance.now();
      const changed = f(clockMs);
      if (changed) t.drawnMs.push(performance.now() - a);
      inUse();
      return changed;
    };
    Module._ll_web_changed_pixels = (i) => {
      const a = performance.now();
      const at = piece(i);
      if (t.drawnMs.length) t.drawnMs[t.drawnMs.length - 1] += performance.now() - a;
      inUse();
      return at;
    };
  });
  const done = await play.throughEveryLesson();
  const frames = await game.probe(() => {
    const t = window.llFigures;
    const ms = t.drawnMs.sort((a, b) => a - b);
    return {
      perSecond: (1000 * (window.llStats.frames - t.frames)) / (performance.now() - t.startMs),
      medianMs: ms[Math.floor(ms.length / 2)],
      mostInUse: t.mostInUse,
    };
  });
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const wasm = await game.probe(() => window.llProbe.wasmBytes());
  const inUse = await game.probe(() => window.llProbe.heapInUse());
  const steps = await game.steps();
  console.log(
    `after playing through every lesson (${done ? 'done' : 'FAILED: ' + play.failure}; lessons ${play.lessons.join(', ') || 'none'}; ` +
      `${play.taps} taps, ${play.drags} drags, ${play.strokes} strokes traced; ${elapsed()} of real time, ${(steps / 24).toFixed(0)} s of the game's; screen '${await game.label()}'): ` +
      `JavaScript heap ${mb(metrics.JSHeapUsedSize)} used of ${mb(metrics.JSHeapTotalSize)}, wasm memory ${mb(wasm)} (in use: ${mb(inUse)} now, ${mb(play.peakHeapInUse)} at most at a press, ${mb(frames.mostInUse)} at most after a frame); ` +
      `${frames.perSecond.toFixed(1)} frames a second shown, a drawn frame ${frames.medianMs.toFixed(1)} ms in the module (median)`
  );
  if (!done) process.exitCode = 1;
}
await browser.close();
await site.close();
await before?.close();
