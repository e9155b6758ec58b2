// figures.mjs - the web build's figures, measured by hand (not a test):
//   node tests/web/figures.mjs [SITE_DIR]
// prints the size of the site (every file, and what Chromium fetches: all but the MP3
// fallback), raw and gzip-compressed; the time to the first frame in headless Chromium on
// localhost (from navigation start, the median of 5 first visits with an empty cache, and of 5
// visits after that with the service worker's cache); and the JavaScript heap and the wasm
// memory after a minute of play (the four lessons played through, round and round).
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

// A minute of play: the lessons in order, each page's two activities and its badge.
const RUNS = [
  ['Mc1', 'things7', 'nextBut7', 'things8', 'nextBut8', 'nextButt4'],
  ['Mc2', 'things3', 'nextBut3', 'things4', 'nextBut4', 'nextButt2'],
  ['Mc3', 'things6', 'nextBut5', 'things5', 'nextBut6', 'nextButt3'],
  ['Mc4', 'things2', 'nextBut1', 'things1', 'nextBut2', 'nextButt1'],
];
const ctx = await browser.newContext(TABLET);
const game = await openGame(browser, site.url, { context: ctx });
const cdp = await ctx.newCDPSession(game.page);
await cdp.send('Performance.enable');
const start = Date.now();
await game.toMenu();
let taps = 0;
let peak = 0;
while (Date.now() - start < 60000) {
  for (const run of RUNS) {
    for (const piece of run) {
      if (Date.now() - start >= 60000) break;
      try {
        await game.tap(piece);
        taps++;
      } catch {
        // Not on screen at this moment (the page is still arriving): go on with the next.
      }
      await game.waitSteps(32);
      peak = Math.max(peak, await game.probe(() => window.llProbe.heapInUse()));
    }
  }
  if ((await game.label()) === 'finalPage') {
    await game.tap('replayBut').catch(() => {});
    await game.waitLabel('startpage');
    await game.toMenu();
  }
}
const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
const wasm = await game.probe(() => window.llProbe.wasmBytes());
console.log(`after a minute of play (${taps} taps, screen '${await game.label()}'): JavaScript heap ${mb(metrics.JSHeapUsedSize)} used of ${mb(metrics.JSHeapTotalSize)}, wasm memory ${mb(wasm)} (in use: ${mb(await game.probe(() => window.llProbe.heapInUse()))} now, ${mb(peak)} at most between taps)`);
await browser.close();
await site.close();
