// engines.test.mjs - the game in the browser engine named by LL_ENGINE (engines.mjs: chromium,
// firefox or webkit), the same cases in each: the flow (the start screen, the menu, a lesson's
// first step by touch or, where the driver has no touch, by the mouse, the back key and the
// exit panel), the privacy consent kept and a corrupt record read as empty, the start again
// from the service worker's cache with the server gone, the feed and its pictures through the
// game's own loader and the more-games panel, the privacy page's frame and its messages, and
// several starts from a fresh profile each. The Chromium-only files go further where
// Playwright reaches what these drivers do not (the maker's server answered by the test).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { launchEngine } from './engines.mjs';
import { TABLET, openGame, siteAndBrowser, siteDir, startSite } from './harness.mjs';

const engine = process.env.LL_ENGINE || 'chromium';
const env = siteAndBrowser(engine);
const FEED = `<?xml version="1.0"?>\n<games><game><image>/icons/icon-192.png</image><link>https://www.littlelessons.app/games/one</link></game></games>\n`;

// Presses the named piece once it takes presses and has come to rest where it will stay.
async function pressWhenLive(game, name) {
  await game.waitFor((n) => {
    const s = window.llProbe.piece(n);
    return !!s && s.live && s.settled && s.atInStage;
  }, name, `'${name}' to be live`);
  await game.tap(name);
}

// Page errors, where the driver reports them.
const errors = (game) => (env.browser.can.logs ? game.errors : []);

test(`${engine}: the start screen, the menu, a lesson's first step, the exit panel on the back key`, async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.waitFirstFrame();
  assert.equal(await game.probe(() => document.getElementById('first').hidden), true, "the game's own frame replaced the picture");
  await game.toMenu();
  await game.tap('Mc1');
  await game.waitLabel('page4');
  // The letter lesson's snake activity opens its first sheet.
  await pressWhenLive(game, 'things7');
  await game.waitFor(() => window.llProbe.live('itemM1') === true, undefined, 'the first sheet');
  await game.page.keyboard.press('Escape');
  await game.waitShown('mcExitAnim');
  await game.tap('mcExitAnim.No');
  await game.waitShown('mcExitAnim', false);
  assert.equal(await game.label(), 'page4');
  // The browser's back is the back key too, and the page stays.
  await game.page.goBack();
  await game.waitShown('mcExitAnim');
  assert.equal(new URL(await game.page.url()).pathname, '/');
  await game.tap('mcExitAnim.Yes');
  await game.waitFor(() => window.llProbe.ended(), undefined, 'the end');
  assert.equal(await game.page.isVisible('#goodbye'), true);
  assert.deepEqual(errors(game), []);
  await game.context.close();
});

test(`${engine}: sound is asked for at once and starts on the first ${env.browser?.can?.touch === false ? 'press' : 'touch'}`, async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.toStartScreen();
  const before = await game.probe(() => window.llProbe.sounds());
  assert.ok(before.some((s) => s.name === 'bg1') && before.every((s) => !s.started), 'the music waits for a touch');
  assert.equal((await game.probe(() => window.llProbe.audio())).unlocked, false);
  await game.tap('playbut');
  await game.waitFor(() => window.llProbe.audio().unlocked, undefined, 'the touch to ask for sound');
  if (env.browser.can.sound) await game.waitFor(() => window.llProbe.sounds().some((s) => s.name === 'bg1' && s.started), undefined, 'the music');
  await game.context.close();
});

test(`${engine}: the privacy consent survives a reload; a corrupt record reads as empty`, async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.toStartScreen();
  assert.equal(await game.shown('privacy_bar'), true);
  await game.tap('close_privacy');
  await game.waitShown('privacy_bar', false);
  await game.page.reload();
  await game.toStartScreen();
  assert.equal(await game.shown('privacy_bar'), false, 'the consent was kept');
  await game.probe(() => {
    for (const k of Object.keys(localStorage)) localStorage.setItem(k, '{"user": 7');
  });
  await game.page.reload();
  await game.toStartScreen();
  assert.equal(await game.shown('privacy_bar'), true, 'a corrupt record is no consent');
  if (env.browser.can.logs) assert.ok(game.console.some((line) => /corrupt/.test(line)), 'one log line names the corrupt record');
  assert.deepEqual(errors(game), []);
  await game.context.close();
});

test(`${engine}: after one visit the game starts from the service worker's cache with the server gone`, async () => {
  const site = await startSite();
  const game = await openGame(env.browser, site.url);
  await game.toStartScreen();
  // The worker is active once its install has cached every file of the site.
  assert.equal(await game.probe(() => navigator.serviceWorker.ready.then((r) => !!r.active)), true);
  assert.ok(await game.probe(async () => (await caches.keys()).some((k) => k.startsWith('little-lessons-'))), 'the cache is there');
  await site.close();
  if (env.browser.can.offline) await game.context.setOffline(true);
  await game.page.reload();
  await game.toMenu();
  assert.deepEqual(errors(game), []);
  await game.context.close();
});

test(`${engine}: a feed and its picture through the game's loader; the more-games panel opens and closes`, async () => {
  // The maker's server is out of these drivers' reach (no request interception): the feed is
  // answered from the page's own origin, the panel itself shows what the demo feed gives.
  const site = await startSite(siteDir, {
    '/test/feed.xml': (req, res) => res.writeHead(200, { 'Content-Type': 'application/xml' }).end(FEED),
    '/test/broken.png': (req, res) => res.writeHead(200, { 'Content-Type': 'image/png' }).end('not a picture'),
  });
  const game = await openGame(env.browser, site.url);
  await game.toStartScreen();
  const load = async (url, kind) => {
    await game.probe(([u, k]) => window.llProbe.load(u, k), [url, kind]);
    await game.waitFor(() => window.llProbe.loadResult().state === 'done', undefined, `the load of ${url}`);
    return game.probe(() => window.llProbe.loadResult());
  };
  const feed = await load(site.url + 'test/feed.xml', 'text');
  assert.equal(feed.ok, true, JSON.stringify(feed));
  const tree = await game.probe((t) => window.llProbe.parseXml(t), FEED);
  assert.equal(tree.n, 'games');
  const picture = await load(site.url + 'icons/icon-192.png', 'image');
  assert.deepEqual([picture.ok, picture.width, picture.height], [true, 192, 192], `${picture.ok} ${picture.error}`);
  const broken = await load(site.url + 'test/broken.png', 'image');
  assert.equal(broken.ok, false, 'an undecodable picture is a failed load');

  await game.waitShown('moregames');
  await game.tap('moregames');
  await game.waitShown('ad_mc2');
  await game.tap('ad_mc2.close');
  await game.waitShown('ad_mc2', false);
  assert.equal(await game.label(), 'startpage');
  assert.deepEqual(errors(game), []);
  await game.context.close();
  await site.close();
});

test(`${engine}: the privacy page's frame is sandboxed and placed in the letterbox; messages from elsewhere are ignored`, async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.toStartScreen();
  await game.tap('privacy_button');
  await game.waitFor(() => !!document.querySelector('iframe.webview'), undefined, 'the frame');
  const frame = await game.probe(() => {
    const f = document.querySelector('iframe.webview');
    const r = f.getBoundingClientRect();
    const c = document.getElementById('game').getBoundingClientRect();
    return { sandbox: f.getAttribute('sandbox'), inside: r.left >= c.left && r.top >= c.top && r.right <= c.right + 0.5 && r.bottom <= c.bottom + 0.5, area: r.width * r.height };
  });
  // Scripts may run in it, nothing else (no popups, top navigation or forms); its own origin too
  // once the copy that ships with the game stands in for the maker's page, which is out of reach.
  const tokens = frame.sandbox.split(/\s+/).filter(Boolean);
  assert.ok(tokens.includes('allow-scripts') && tokens.every((t) => ['allow-scripts', 'allow-same-origin'].includes(t)), JSON.stringify(frame));
  assert.deepEqual([frame.inside, frame.area > 0], [true, true], JSON.stringify(frame));
  // A report from the game's own window (not the frame) opens no gate.
  await game.probe(() => window.postMessage({ kind: 'open', href: 'https://www.littlelessons.app/' }, '*'));
  await game.waitSteps(12);
  assert.equal(await game.shown('gate_mc'), false);
  assert.deepEqual(errors(game), []);
  await game.context.close();
});

test(`${engine}: three starts, each from a fresh profile, reach the start screen, downloading the program and its art once`, async () => {
  // Each in a browser of its own (for WebKit: an empty home, so cold caches too).
  for (let start = 1; start <= 3; start++) {
    const browser = await launchEngine(engine);
    try {
      const game = await openGame(browser, env.site.url, { context: await browser.newContext(TABLET) });
      await game.toStartScreen();
      const page = await game.probe(() => ({
        covered: ['first', 'loading'].map((id) => document.getElementById(id).hidden),
        downloads: performance.getEntriesByType('resource').map((r) => new URL(r.name).pathname).filter((p) => /\.(wasm|data)$/.test(p)).sort(),
      }));
      assert.deepEqual(page, { covered: [true, true], downloads: ['/little-lessons.data', '/little-lessons.wasm'] }, `start ${start}`);
    } finally {
      await browser.close();
    }
  }
});
