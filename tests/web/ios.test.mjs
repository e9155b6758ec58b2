// ios.test.mjs - what Safari on iPhones and iPads needs of the page, checked in Chromium where
// it can stand in: the home-screen icon and the full-screen, status-bar and viewport settings
// of the page's head; the game kept inside the safe area (Chromium's emulated insets) with its
// touches still landing; no zoom by a double tap and no text selection; and the game's time
// taken from its clock, not from how often the screen asks for a frame (60 Hz and 120 Hz
// screens play at the same speed).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openGame, siteAndBrowser } from './harness.mjs';

const env = siteAndBrowser();
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

test("the head names the home-screen icon and asks for the full screen under a see-through status bar", async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.waitFirstFrame();
  const head = await game.probe(async () => {
    const meta = (n) => document.querySelector(`meta[name="${n}"]`)?.content;
    const link = document.querySelector('link[rel="apple-touch-icon"]');
    const icon = new Image();
    icon.src = link.href;
    await icon.decode();
    return {
      icon: [link.getAttribute('sizes'), icon.naturalWidth, icon.naturalHeight],
      capable: meta('apple-mobile-web-app-capable'),
      statusBar: meta('apple-mobile-web-app-status-bar-style'),
      viewport: meta('viewport'),
    };
  });
  assert.deepEqual(head.icon, ['180x180', 180, 180]);
  assert.equal(head.capable, 'yes');
  assert.equal(head.statusBar, 'black-translucent');
  for (const part of ['viewport-fit=cover', 'user-scalable=no', 'width=device-width'])
    assert.ok(head.viewport.includes(part), `${part} in the viewport`);
  await game.context.close();
});

test("the game stays inside a phone's safe area, and a touch there still lands on its piece", async () => {
  const context = await env.browser.newContext(PHONE);
  const insets = { left: 47, right: 47, top: 0, bottom: 21 };
  const game = await openGame(env.browser, env.site.url, { context });
  await (await context.newCDPSession(game.page)).send('Emulation.setSafeAreaInsetsOverride', { insets });
  await game.toStartScreen();
  const placed = await game.probe(() => {
    const box = (e) => e.getBoundingClientRect().toJSON();
    // The picture of the first frame is hidden by now: shown again for a moment to be measured.
    const first = document.getElementById('first');
    first.hidden = false;
    const placed = { game: box(document.getElementById('game')), first: box(first) };
    first.hidden = true;
    return placed;
  });
  for (const [what, r] of Object.entries(placed))
    assert.deepEqual([r.left, r.top, r.right, r.bottom], [insets.left, insets.top, 844 - insets.right, 390 - insets.bottom], what);
  await game.tap('playbut');
  await game.waitLabel('menupage');
  await context.close();
});

test('neither a double tap nor a long press zooms, selects or opens a menu', async () => {
  const game = await openGame(env.browser, env.site.url, { context: await env.browser.newContext(PHONE) });
  await game.toStartScreen();
  const page = await game.probe(() => {
    const style = (e) => getComputedStyle(e);
    const cancelled = (type) => !document.getElementById('game').dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true }));
    return {
      touchAction: [document.documentElement, document.body, document.getElementById('game')].map((e) => style(e).touchAction),
      userSelect: style(document.body).userSelect,
      cancelled: ['dblclick', 'contextmenu'].map(cancelled),
    };
  });
  assert.deepEqual(page, { touchAction: ['none', 'none', 'none'], userSelect: 'none', cancelled: [true, true] });
  // Two quick taps on the bars leave the page at its scale.
  const box = await game.page.locator('#game').boundingBox();
  for (let i = 0; i < 2; i++) await game.page.touchscreen.tap(box.x + 5, box.y + box.height / 2);
  assert.equal(await game.probe(() => window.visualViewport.scale), 1);
  await game.context.close();
});

// The page's clock and its screen's frames driven by the test: `hz` frames a second.
async function gameOnAScreenOf(hz) {
  const context = await env.browser.newContext(PHONE);
  await context.addInitScript((rate) => {
    let now = 0;
    let queue = [];
    performance.now = () => now;
    window.requestAnimationFrame = (callback) => queue.push(callback);
    window.llScreen = {
      // Shows `ms` of frames at the screen's rate.
      run(ms) {
        for (const end = now + ms; now < end; ) {
          now += 1000 / rate;
          const due = queue;
          queue = [];
          for (const callback of due) callback(now);
        }
      },
    };
  }, hz);
  return openGame(env.browser, env.site.url, { context });
}

test("a 60 Hz and a 120 Hz screen play at the game's own 24 steps a second", async () => {
  const steps = {};
  for (const hz of [30, 60, 120, 144]) {
    const game = await gameOnAScreenOf(hz);
    await game.waitFor(() => window.llProbe.ready(), undefined, 'the game to start');
    steps[hz] = await game.probe(() => {
      window.llScreen.run(5000);
      return window.llProbe.steps();
    });
    await game.context.close();
  }
  for (const [hz, n] of Object.entries(steps)) assert.ok(Math.abs(n - 120) <= 1, `${hz} Hz: ${n} steps in 5 s (${JSON.stringify(steps)})`);
});
