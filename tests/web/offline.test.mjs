// offline.test.mjs - installable and offline: the manifest and its icons load, the service
// worker caches the whole site on the first visit, and the game starts again with the
// network cut off (the server stopped and the browser offline).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openGame, siteAndBrowser, startSite } from './harness.mjs';

const env = siteAndBrowser();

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
  await game.probe(() => navigator.serviceWorker.ready.then(() => true));
  const cached = await game.probe(async () => {
    const keys = await caches.keys();
    const cache = await caches.open(keys.find((k) => k.startsWith('little-lessons-')));
    return (await cache.keys()).map((r) => new URL(r.url).pathname);
  });
  for (const file of ['/', '/index.html', '/little-lessons.wasm', '/little-lessons.data', '/sounds/sounds.json', '/sounds/bg1.ogg'])
    assert.ok(cached.includes(file), `${file} is cached`);
  assert.deepEqual(cached.filter((f) => f.endsWith('.mp3')), [], 'Chromium plays Ogg: no MP3 fallback is fetched');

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
  // The sandboxed frame refuses Playwright's look at its service worker: that error is not ours.
  assert.deepEqual(game.errors.filter((e) => !/serviceWorker.*sandboxed/.test(e)), []);
  await game.context.close();
  env.site = await startSite();
});
