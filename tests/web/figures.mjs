// figures.mjs - the web build's figures, measured by hand (not a test):
//   node tests/web/figures.mjs [SITE_DIR]
// prints the size of the site (every file, and what Chromium fetches: all but the MP3
// fallback), raw and gzip-compressed; the time to the first frame in headless Chromium on
// localhost (from navigation start, the median of 5 first visits with an empty cache, and of 5
// visits after that with the service worker's cache); and the JavaScript heap and the wasm
// memory after a minute of play: every lesson the menu opens played through as a child would
// (buttons pressed once they take a press, strokes traced from their start checkpoint to their
// end one), round and round, with the frames a second shown meanwhile and the time a drawn
// frame takes in the module.
// Depends on: harness.mjs, the built site.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, openGame, siteDir, startSite, TABLET } from './harness.mjs';

const dir = process.argv[2] || siteDir;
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
const site = await startSite(dir);
const browser = await launchChromium();

const cold = [];
const warm = [];
for (let i = 0; i < 5; i++) {
  const game = await openGame(browser, site.url);
  await game.waitFirstFrame();
  cold.push(await game.probe(() => window.llStats.firstFrameMs));
  await game.probe(() => navigator.serviceWorker.ready.then(() => true));
  for (let j = 0; j < 1; j++) {
    await game.page.reload();
    await game.waitFirstFrame();
    warm.push(await game.probe(() => window.llStats.firstFrameMs));
  }
  await game.context.close();
}
console.log(`first frame: ${median(cold).toFixed(0)} ms on a first visit, ${median(warm).toFixed(0)} ms from the offline cache (medians of 5)`);

// A minute of play. The letter lesson is the one the menu opens (the others are still locked):
// both its activities through, its badge, and back to the menu, again and again.
const ctx = await browser.newContext(TABLET);
const game = await openGame(browser, site.url, { context: ctx });
const cdp = await ctx.newCDPSession(game.page);
await cdp.send('Performance.enable');
const start = Date.now();
const playing = () => Date.now() - start < 60000;
let taps = 0;
let strokes = 0;
let peak = 0;
const live = (name) => game.probe((n) => window.llProbe.live(n), name);
const frame = (name) => game.probe((n) => window.llProbe.frame(n), name);
// Until one of `names` takes a press (or the minute is up); returns it.
async function whenLive(...names) {
  while (playing()) {
    for (const n of names) if (await live(n)) return n;
    await game.waitSteps(1);
  }
  return null;
}
async function press(name) {
  if (!(await whenLive(name))) return false;
  await game.waitSteps(2);  // a child takes a moment to see what came up
  if (!(await tapAt(name))) return false;
  taps++;
  peak = Math.max(peak, await game.probe(() => window.llProbe.heapInUse()));
  return true;
}
const armed = async () => (await frame('dragarr4')) > 1 && [25, 54].includes(await frame('dragMc'));
// Pointer events made in the page for the presses and strokes of the minute: the browser's own
// input pipeline (as game.tap uses it) answers only once a frame is on the screen, which at this
// canvas size would leave most of the minute waiting. From the page's handlers on, all is real.
function pointer(type, x, y) {
  return game.probe(([t, px, py]) => {
    const init = { pointerId: 1, pointerType: 'mouse', isPrimary: true, button: 0, buttons: t === 'pointerup' ? 0 : 1,
      clientX: px, clientY: py, bubbles: true, cancelable: true };
    document.querySelector('canvas').dispatchEvent(new PointerEvent(t, init));
  }, [type, x, y]);
}
async function tapAt(name) {
  const at = await game.probe((n) => window.llProbe.locate(n), name);
  if (!at) return false;
  await pointer('pointerdown', at.x, at.y);
  await pointer('pointerup', at.x, at.y);
  return true;
}
// A finger from the start checkpoint to the end one, a frame step between moves.
async function trace() {
  // The checkpoints are hidden pieces: their centres, as the headless players trace them.
  const a = await game.probe(() => window.llProbe.centre('dragarr4.arrowhit1'));
  const b = await game.probe(() => window.llProbe.centre('dragarr4.arrowhit4'));
  if (!a || !b) return;
  const guide = await frame('dragarr4');
  await pointer('pointerdown', a.x, a.y);
  await pointer('pointermove', a.x + 1, a.y);  // the moves, not the press, must touch the start
  for (let i = 1; i <= 9 && (await frame('dragarr4')) === guide; i++) {
    const t = Math.min(1, i / 8);
    await game.waitSteps(1);
    await pointer('pointermove', a.x + (b.x - a.x) * t + (i > 8 ? 1 : 0), a.y + (b.y - a.y) * t);
  }
  await pointer('pointerup', b.x, b.y);
  strokes++;
}
// Traces every stroke that is armed until one of `ends` takes a press; returns it.
async function traceUntil(...ends) {
  while (playing()) {
    if (await armed()) await trace();
    for (const n of ends) if (await live(n)) return n;
    await game.waitSteps(1);
  }
  return null;
}
async function snakes() {
  if (!(await press('things7'))) return false;
  for (let k = 1; k <= 4; k++) {
    if (!(await press(`itemM${k}`)) || !(await traceUntil('nextarrow', 'nextBut7'))) return false;
    if (k < 4 && !(await press('nextarrow'))) return false;
  }
  return press('nextBut7');
}
async function letters() {
  if (!(await press('things8'))) return false;
  for (let g = 1; g <= 4; g++) {
    if (!(await press(`itemS${g}`))) return false;
    for (;;) {
      if (!(await press('iconMc2')) || !(await traceUntil('nextarrow1', 'nextBut8'))) return false;
      if (await live('nextBut8')) return press('nextBut8');
      if (!(await press('nextarrow1'))) return false;
      if ((await whenLive('iconMc2', `itemS${g + 1}`)) !== 'iconMc2') break;
    }
  }
  return press('nextBut8');
}
await game.toMenu();
// The page's frames over the minute: how many reached the canvas, and the time each drawn one
// took in the module (frame steps, placing and compositing), timed around the page's own call.
await game.probe(() => {
  const f = Module._ll_web_frame;
  const t = (window.llFigures = { startMs: performance.now(), frames: window.llStats.frames, drawnMs: [] });
  Module._ll_web_frame = (clockMs) => {
    const a = performance.now();
    const changed = f(clockMs);
    if (changed) t.drawnMs.push(performance.now() - a);
    return changed;
  };
});
let rounds = 0;
while (playing()) {
  if (!(await press('Mc1'))) break;
  if (!((rounds % 2 === 0 ? (await snakes()) && (await letters()) : (await letters()) && (await snakes())))) break;
  if (!(await press('nextButt4'))) break;
  await game.waitLabel('menupage');
  rounds++;
}
const frames = await game.probe(() => {
  const t = window.llFigures;
  const ms = t.drawnMs.sort((a, b) => a - b);
  return { perSecond: (1000 * (window.llStats.frames - t.frames)) / (performance.now() - t.startMs), medianMs: ms[Math.floor(ms.length / 2)] };
});
const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
const wasm = await game.probe(() => window.llProbe.wasmBytes());
console.log(`after a minute of play (${taps} taps, ${strokes} strokes traced, ${rounds} times through the letter lesson, screen '${await game.label()}'): JavaScript heap ${mb(metrics.JSHeapUsedSize)} used of ${mb(metrics.JSHeapTotalSize)}, wasm memory ${mb(wasm)} (in use: ${mb(await game.probe(() => window.llProbe.heapInUse()))} now, ${mb(peak)} at most between taps); ${frames.perSecond.toFixed(1)} frames a second shown, a drawn frame ${frames.medianMs.toFixed(1)} ms in the module (median)`);
await browser.close();
await site.close();
