// flow.test.mjs - the main path in the browser: the picture of the first frame stands in until
// the game draws, the logo hands over to the start screen, Play leads to the menu, a lesson
// opens, the back key (Escape and the browser's back) shows the exit panel, "No" closes it and
// "Yes" ends on the goodbye screen; a start without the program or its art says it could not start.
// (The privacy page's links: privacy_links.test.mjs.)
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openGame, siteAndBrowser } from './harness.mjs';

const env = siteAndBrowser();

test('the logo hands over to the start screen, Play leads to the menu, a lesson opens', async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.waitFirstFrame();
  // The logo's screen has no label of its own.
  assert.equal(await game.label(), '');
  await game.toStartScreen();
  await game.tap('playbut');
  await game.waitLabel('menupage');
  await game.tap('Mc1');
  await game.waitLabel('page4');
  assert.deepEqual(game.errors, []);
  await game.context.close();
});

test("the picture of the first frame stands in for the game until it draws its own", async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.waitFor(() => document.getElementById('first').complete, undefined, 'the picture');
  // The design area's size, letterboxed as the game draws it.
  const picture = await game.probe(() => {
    const img = document.getElementById('first');
    return { width: img.naturalWidth, height: img.naturalHeight, fit: getComputedStyle(img).objectFit };
  });
  assert.deepEqual(picture, { width: 1280, height: 800, fit: 'contain' });
  await game.waitFirstFrame();
  assert.equal(await game.probe(() => document.getElementById('first').hidden), true);
  assert.deepEqual(game.errors, []);
  await game.context.close();
});

test('sound waits for the first touch, then the music plays on', async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.toStartScreen();
  const before = await game.probe(() => window.llProbe.sounds());
  assert.ok(before.some((s) => s.name === 'bg1'), 'the start screen asks for its music');
  assert.ok(before.every((s) => !s.started), 'nothing is heard before a touch');
  await game.tap('playbut');
  await game.waitLabel('menupage');
  await game.waitFor(() => window.llProbe.sounds().some((s) => s.name === 'bg1' && s.started && s.loops > 1), undefined, 'the music');
  await game.context.close();
});

test("a screen's spoken lines are fetched as it is entered", async () => {
  // The audio context is made only after the game's first frame; the lines the menu asks for
  // on its entry are fetched all the same.
  const game = await openGame(env.browser, env.site.url);
  const menuLines = await game.page.evaluate(() =>
    fetch('voice/voice.json')
      .then((r) => r.json())
      .then((v) => Object.entries(v.lines).filter(([, l]) => l.screen === 'menupage').map(([id]) => id))
  );
  assert.ok(menuLines.length > 0, 'the menu has lines of its own');
  await game.toMenu();
  await game.waitFor(
    (ids) => ids.every((id) => performance.getEntriesByType('resource').some((e) => new URL(e.name).pathname.startsWith(`/voice/${id}.`))),
    menuLines,
    'every line of the menu fetched'
  );
  await game.context.close();
});

for (const [how, press] of [
  ['Escape', (game) => game.page.keyboard.press('Escape')],
  ["the browser's back", (game) => game.page.goBack({ waitUntil: 'commit' }).catch(() => {})],
]) {
  test(`${how} shows the exit panel; No closes it, the game stays`, async () => {
    const game = await openGame(env.browser, env.site.url);
    await game.toMenu();
    assert.equal(await game.shown('mcExitAnim'), false);
    await press(game);
    await game.waitShown('mcExitAnim');
    await game.tap('mcExitAnim.No');
    await game.waitShown('mcExitAnim', false);
    assert.equal(await game.label(), 'menupage');
    assert.equal(new URL(game.page.url()).pathname, '/');
    await game.context.close();
  });
}

test('every other key hides the exit panel: Space, Enter, the arrows, punctuation, a letter', async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.toMenu();
  for (const key of ['Space', 'Enter', 'ArrowLeft', 'ArrowDown', 'Comma', 'Slash', 'Tab', 'KeyA']) {
    await game.page.keyboard.press('Escape');
    await game.waitShown('mcExitAnim');
    await game.page.keyboard.press(key);
    await game.waitShown('mcExitAnim', false);
  }
  assert.equal(await game.label(), 'menupage');
  assert.deepEqual(game.errors, []);
  await game.context.close();
});

test("the browser's back during the logo leaves neither the page nor the game", async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.waitFirstFrame();
  const box = await game.page.locator('#game').boundingBox();
  await game.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  assert.equal(await game.label(), '', 'still the logo');
  await game.page.goBack({ waitUntil: 'commit' }).catch(() => {});
  await game.toStartScreen();
  assert.equal(new URL(game.page.url()).pathname, '/');
  assert.equal(await game.shown('mcExitAnim'), false);
  await game.context.close();
});

test("the exit panel's Yes shows the goodbye screen", async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.toMenu();
  await game.page.keyboard.press('Escape');
  await game.waitShown('mcExitAnim');
  await game.tap('mcExitAnim.Yes');
  await game.waitFor(() => window.llProbe.ended(), undefined, 'the end');
  assert.equal(await game.page.isVisible('#goodbye'), true);
  assert.equal(await game.page.isVisible('#game'), false);
  assert.deepEqual(
    (await game.probe(() => window.llProbe.sounds())).filter((s) => s.started),
    [],
    'the goodbye screen is silent'
  );
  await game.context.close();
});

test('the page does not scroll, zoom or select under a finger', async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.toStartScreen();
  const style = await game.probe(() => {
    const c = getComputedStyle(document.getElementById('game'));
    const b = getComputedStyle(document.body);
    return { touchAction: c.touchAction, userSelect: b.userSelect, overflow: b.overflow };
  });
  assert.deepEqual(style, { touchAction: 'none', userSelect: 'none', overflow: 'hidden' });
  const cancelled = await game.probe(() => !document.getElementById('game').dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })));
  assert.equal(cancelled, true, 'a long press opens no context menu');
  await game.context.close();
});

test('a phone held upright shows the "turn me" picture; sideways it shows the game', async () => {
  const context = await env.browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const game = await openGame(env.browser, env.site.url, { context });
  await game.waitFirstFrame();
  assert.equal(await game.page.isVisible('#turn'), true);
  await game.page.setViewportSize({ width: 844, height: 390 });
  await game.waitFor(() => getComputedStyle(document.getElementById('turn')).display === 'none', undefined, 'the picture to go');
  // The canvas follows the new size at up to 1.5 device pixels per app unit.
  await game.waitFor(() => document.getElementById('game').width === Math.round(844 * Math.min(3, 1.5 / Math.min(844 / 1280, 390 / 800))), undefined, 'the canvas to follow');
  await context.close();
});

test('on a phone held sideways a touch just beside a small button still presses it', async () => {
  const context = await env.browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const game = await openGame(env.browser, env.site.url, { context });
  await game.toStartScreen();
  // The privacy bar's "Learn more" is about 34 CSS px high here: a touch 20 px above its middle,
  // towards its left end, misses it by 3 px, within the 24 px every small piece reaches.
  const more = await game.probe((n) => window.llProbe.centre(n), 'learn_more');
  assert.ok(more, 'the privacy bar shows');
  await game.page.touchscreen.tap(more.x - 40, more.y - 20);
  await game.waitShown('privacy_panel');
  assert.deepEqual(game.errors, []);
  await context.close();
});

// A start that cannot finish says so: the program or its art refused or cut off.
for (const [what, file, answer] of [
  ['the art package cut off', 'little-lessons.data', (route) => route.abort('connectionreset')],
  ['the art package missing', 'little-lessons.data', (route) => route.fulfill({ status: 404, body: 'not found' })],
  ['the program missing', 'little-lessons.wasm', (route) => route.fulfill({ status: 404, body: 'not found' })],
  ['the program broken', 'little-lessons.wasm', (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: 'not a program' })],
]) {
  test(`with ${what}, the page says the lessons could not start, in place of the first frame's picture`, async () => {
    const context = await env.browser.newContext({ serviceWorkers: 'block' });
    await context.route(env.site.url + file, answer);
    const game = await openGame(env.browser, env.site.url, { context });
    await game.waitFor(() => !document.getElementById('failed').hidden, undefined, 'the failed screen');
    assert.deepEqual(await game.probe(() => ['first', 'loading'].map((id) => document.getElementById(id).hidden)), [true, true]);
    assert.equal(game.console.filter((line) => line.includes('the lessons could not start')).length, 1, game.console.join(' | '));
    await context.close();
  });
}

// A start that stops as main() makes the game (here a service of the page that main() calls
// throws) is tried once more by itself: once is a start like any other; every time ends on the
// "could not start" screen after that one retry, not in a loop of reloads.
for (const [what, times, starts] of [
  ['once', 1, true],
  ['on every start', Infinity, false],
]) {
  test(`a start that stops as the game is made (${what}) is tried once more by itself${starts ? ', and the game starts' : ', then says so'}`, async () => {
    const context = await env.browser.newContext({ serviceWorkers: 'block' });
    await context.addInitScript((times) => {
      const thrown = Number(sessionStorage.getItem('test.thrown'));
      if (thrown >= times) return;
      const real = Crypto.prototype.getRandomValues;
      Crypto.prototype.getRandomValues = function () {
        Crypto.prototype.getRandomValues = real;
        sessionStorage.setItem('test.thrown', String(thrown + 1));
        throw new Error('no random numbers today');
      };
    }, times === Infinity ? 1e9 : times);
    const game = await openGame(env.browser, env.site.url, { context });
    if (starts) {
      // (not toStartScreen, which prints every retried start)
      await game.waitLabel('startpage');
      assert.match(await game.probe(() => window.llStats.retriedAfter), /no random numbers today/);
    } else {
      await game.waitFor(() => !document.getElementById('failed').hidden, undefined, 'the failed screen');
    }
    const lines = (text) => game.console.filter((line) => line.includes(text)).length;
    assert.equal(lines('trying once more'), 1, game.console.join(' | '));
    assert.equal(lines('the lessons could not start'), starts ? 0 : 1, game.console.join(' | '));
    assert.deepEqual(game.errors, []);
    await context.close();
  });
}
