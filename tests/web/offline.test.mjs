// offline.test.mjs - installable and offline: the manifest and its icons load, the service
// worker caches the whole site but its spoken lines on the first visit, and the lines the page
// plays as they pass, the game starts again with the network cut off (the server stopped and
// the browser offline), a line not cached stays quiet, and a second visit caches every line.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openGame, siteAndBrowser, startSite } from './harness.mjs';

const env = siteAndBrowser();

// The paths the site's cache holds (run in the page).
async function cachedPaths() {
  const keys = await caches.keys();
  const name = keys.find((k) => k.startsWith('little-lessons-'));
  if (!name) return [];
  return (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname);
}
// Whether the cache comes to hold every one of `paths` within 20 s, looked at every 50 ms (run
// in the page; a cache written as a response passes is written a moment after).
async function cacheComesToHold(paths) {
  for (let tries = 0; tries < 400; tries++) {
    const keys = await caches.keys();
    const name = keys.find((k) => k.startsWith('little-lessons-'));
    const held = new Set(name ? (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname) : []);
    if (paths.every((p) => held.has(p))) return true;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return false;
}
const isLine = (p) => p.startsWith('/voice/') && !p.endsWith('.json');
// The spoken lines the page itself asked for (run in the page); `throughWorker`: only those
// whose fetch the worker answered.
const linesAsked = (throughWorker) =>
  performance
    .getEntriesByType('resource')
    .filter((e) => !throughWorker || e.workerStart > 0)
    .map((e) => new URL(e.name).pathname)
    .filter((p) => p.startsWith('/voice/') && !p.endsWith('.json'));
// Until the page is one the worker controls, whose fetches pass through it.
const controlled = () => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller || new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve))).then(() => true);

test('the manifest names the app, its landscape screen and its icons', async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.waitFirstFrame();
  const manifest = await game.probe(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const m = await (await fetch(link.href)).json();
    const icons = await Promise.all(m.icons.map(async (i) => (await fetch(new URL(i.src, link.href))).ok));
    return { name: m.name, display: m.display, orientation: m.orientation, icons };
  });
  assert.equal(manifest.name, 'Little Lessons');
  assert.equal(manifest.orientation, 'landscape');
  assert.ok(manifest.icons.length >= 2 && manifest.icons.every(Boolean));
  await game.context.close();
});

test('every file has validators, and a client holding it gets a 304 without a body', async () => {
  const url = new URL('little-lessons.wasm', env.site.url);
  const first = await fetch(url);
  const etag = first.headers.get('etag');
  const modified = first.headers.get('last-modified');
  assert.equal(first.status, 200);
  assert.ok(etag && modified, 'an ETag and a Last-Modified');
  await first.arrayBuffer();
  for (const [headers, status] of [
    [{ 'If-None-Match': etag }, 304],
    [{ 'If-None-Match': `"other", W/${etag}` }, 304],
    [{ 'If-None-Match': '"other"', 'If-Modified-Since': modified }, 200],
    [{ 'If-Modified-Since': modified }, 304],
    [{ 'If-Modified-Since': 'Thu, 01 Jan 1970 00:00:00 GMT' }, 200],
    [{ 'If-Modified-Since': 'not a date' }, 200],
  ]) {
    const again = await fetch(url, { headers });
    const body = await again.arrayBuffer();
    assert.equal(again.status, status, JSON.stringify(headers));
    if (status === 304) assert.equal(body.byteLength, 0);
    assert.equal(again.headers.get('etag'), etag);
  }
});

test('after one visit the game starts with the network cut off', async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.toStartScreen();
  // The worker is active once its install has cached every file of the env.site.
  await game.probe(controlled);
  const cached = await game.probe(cachedPaths);
  for (const file of ['/', '/index.html', '/little-lessons.wasm', '/little-lessons.data', '/sounds/sounds.json', '/sounds/bg1.ogg', '/voice/voice.json'])
    assert.ok(cached.includes(file), `${file} is cached`);
  assert.deepEqual(cached.filter((f) => f.endsWith('.mp3')), [], 'Chromium plays Ogg: no MP3 fallback is fetched');
  const asked = await game.probe(linesAsked, false);
  assert.deepEqual(cached.filter((f) => isLine(f) && !asked.includes(f)), [], 'the install fetches no spoken line');

  // The menu's lines, fetched through the worker, are kept for offline.
  await game.tap('playbut');
  await game.waitLabel('menupage');
  await game.waitFor(
    () => performance.getEntriesByType('resource').some((e) => e.workerStart > 0 && /\/voice\/[^/]*\.ogg$/.test(e.name)),
    undefined,
    'the menu fetching its lines through the worker'
  );
  const heard = await game.probe(linesAsked, true);
  assert.ok(await game.probe(cacheComesToHold, heard), `the lines heard are cached: ${heard.join(' ')}`);

  await env.site.close();
  await game.context.setOffline(true);
  await game.page.reload();
  await game.waitFirstFrame();
  await game.toStartScreen();
  // The privacy page cannot come from the maker's server: the copy cached with the site shows.
  await game.tap('privacy_button');
  await game.page.frameLocator('iframe.webview').locator('h1').waitFor();
  const src = await game.probe(() => document.querySelector('iframe.webview').getAttribute('src'));
  assert.equal(src, 'privacy-mobile.html');
  await game.tap('privacy_panel.dispose');
  await game.waitShown('privacy_panel', false);
  await game.tap('playbut');
  await game.waitLabel('menupage');
  // A lesson's lines were never heard: offline they are not there, and the lesson goes on quietly.
  await game.tap('Mc1');
  await game.waitLabel('page4');
  await game.waitSteps(24);
  // The sandboxed frame refuses Playwright's look at its service worker: that error is not ours.
  assert.deepEqual(game.errors.filter((e) => !/serviceWorker.*sandboxed/.test(e)), []);
  await game.context.close();
  env.site = await startSite();
});

test('a second visit caches every spoken line, and only the first visit leaves them out', async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.toStartScreen();
  await game.probe(controlled);
  const lines = await game.probe(async () =>
    Object.values((await (await fetch('voice/voice.json')).json()).lines).map((l) => new URL('voice/' + l.file, location.href).pathname)
  );
  assert.ok(lines.length > 100);
  // The page of the second visit asks the worker for the rest once it is idle, and logs the outcome.
  const outcome = game.page.waitForEvent('console', { predicate: (m) => m.text().startsWith('offline cache:'), timeout: 60000 });
  await game.page.reload();
  await game.toStartScreen();
  assert.equal((await outcome).text(), `offline cache: ${lines.length} spoken lines held`);
  assert.ok(await game.probe(cacheComesToHold, lines), 'every spoken line is cached');
  assert.deepEqual(game.errors, []);
  await game.context.close();
});
