// visit_bytes.mjs - what a first visit costs the server (a benchmark, not a test):
//   node tests/web/visit_bytes.mjs [SITE_DIR] [--runs N]
//   LL_SERVE_MODULE=/path/to/serve.mjs node tests/web/visit_bytes.mjs ...   (another server)
// serves the site with platform/web/serve.mjs, opens it N times (3 unless told) in headless
// Chromium, each in a fresh context (an empty cache), and waits until the service worker is
// active and no request has come for two seconds. Prints, for each visit, the responses the
// server sent: bodies (200) with their bytes raw and as gzip would send them, and 304s (no body),
// and which files were sent twice. Depends on: harness.mjs, serve.mjs, the built site.
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
// LL_SERVE_MODULE: another server module to measure (an earlier serve.mjs, say).
const { serve } = await import(process.env.LL_SERVE_MODULE || '../../platform/web/serve.mjs');
import { launchChromium, openGame, siteDir, TABLET } from './harness.mjs';

const args = process.argv.slice(2);
const dir = path.resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--runs') || siteDir);
const runs = Number(args.includes('--runs') ? args[args.indexOf('--runs') + 1] : 3);
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

const fileOf = (pathname) => path.join(dir, decodeURIComponent(pathname.endsWith('/') ? pathname + 'index.html' : pathname));
const gzipOf = new Map();
function gzipBytes(pathname) {
  if (!gzipOf.has(pathname)) gzipOf.set(pathname, gzipSync(readFileSync(fileOf(pathname)), { level: 9 }).length);
  return gzipOf.get(pathname);
}

const server = await serve(dir, 0, '127.0.0.1');
const url = `http://127.0.0.1:${server.address().port}/`;
let log = [];
let last = Date.now();
server.on('request', (req, res) => {
  last = Date.now();
  res.on('finish', () => {
    const pathname = new URL(req.url, url).pathname;
    log.push({ path: pathname, status: res.statusCode, bytes: res.statusCode === 200 ? statSync(fileOf(pathname)).size : 0 });
  });
});
const browser = await launchChromium();
for (let r = 1; r <= runs; ++r) {
  log = [];
  const context = await browser.newContext(TABLET);
  const game = await openGame(browser, url, { context });
  await game.waitFirstFrame();
  await game.probe(() => navigator.serviceWorker.ready.then(() => true));
  while (Date.now() - last < 2000) await new Promise((done) => setTimeout(done, 200));
  const bodies = log.filter((e) => e.status === 200);
  const raw = bodies.reduce((s, e) => s + e.bytes, 0);
  const gz = bodies.reduce((s, e) => s + gzipBytes(e.path), 0);
  const count = new Map();
  for (const e of bodies) count.set(e.path, (count.get(e.path) || 0) + 1);
  const twice = [...count].filter(([, n]) => n > 1).map(([p]) => p);
  console.log(`visit ${r}: ${bodies.length} bodies, ${mb(raw)} raw, ${mb(gz)} gzip; ` +
              `${log.filter((e) => e.status === 304).length} answered 304; ` +
              `${bodies.filter((e) => e.path.endsWith('.mp3')).length} MP3; sent twice: ${twice.join(' ') || 'none'}`);
  await context.close();
}
await browser.close();
server.close();
