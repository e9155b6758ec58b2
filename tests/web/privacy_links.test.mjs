// privacy_links.test.mjs - links of the privacy page in the browser: our page
// (server/privacy-mobile.html, answered here for the maker's server) hands a followed link to
// the game, which hides the page's frame behind its grown-ups' gate and, once a grown-up has
// answered, opens the link in a new tab; a wrong answer opens nothing and gives the page back.
// Reports from any other window, or of an address that is not http or https, are ignored.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { TABLET, openGame, repoRoot, siteAndBrowser } from './harness.mjs';

const env = siteAndBrowser();
const maker = 'https://www.littlelessons.app/';
const privacyPage = readFileSync(path.join(repoRoot, 'server/privacy-mobile.html'), 'utf8');

// The game on its start screen with the privacy panel open on our page; `opened` collects the
// address of every tab the game opens (marked when the tab could reach back to the game).
async function privacyPanel({ makerDown = false } = {}) {
  const context = await env.browser.newContext({ ...TABLET, serviceWorkers: 'block' });
  await context.route(maker + '**', (route) => {
    const url = route.request().url();
    if (makerDown) return route.abort('connectionrefused');
    if (url === maker + 'privacy-mobile.html') return route.fulfill({ status: 200, contentType: 'text/html', body: privacyPage });
    return route.fulfill({ status: 200, contentType: 'text/html', body: '<p>elsewhere</p>' });
  });
  const game = await openGame(env.browser, env.site.url, { context });
  const opened = [];
  context.on('page', async (tab) => {
    await tab.waitForURL((u) => u.href !== 'about:blank').catch(() => {});
    // noopener: the new tab has no way back into the game's page.
    const opener = await tab.evaluate(() => window.opener !== null).catch(() => 'unknown');
    opened.push(opener === false ? tab.url() : `${tab.url()} (opener: ${opener})`);
  });
  await game.toStartScreen();
  await game.tap('privacy_button');
  const frame = game.page.frameLocator('iframe.webview');
  await frame.locator('h1').waitFor();
  return { game, context, frame, opened };
}

// Until `check()` (of the test's side) holds, for at most ten seconds of the game's frame steps.
async function until(game, check, what) {
  for (let i = 0; i < 240 && !check(); i++) await game.waitSteps(1);
  assert.ok(check(), `waiting for ${what}`);
}

// Errors of the game's page. Playwright's blocking of service workers reads
// navigator.serviceWorker in every frame, which a sandboxed frame refuses: that one is not ours.
const pageErrors = (game) => game.errors.filter((e) => !/serviceWorker.*sandboxed/.test(e));

const frameVisibility = (game) => game.probe(() => getComputedStyle(document.querySelector('iframe.webview')).visibility);

// The numbers the gate asks for, as a grown-up reads them (each word clip's frame is its number).
async function askedNumbers(game) {
  const asked = [];
  for (let i = 1; i <= 3; i++) asked.push(await game.probe((n) => window.llProbe.frame(n), `gate_mc.word${i}`));
  return asked;
}

test("the page's policy names its own style and script by their hashes", () => {
  const policy = privacyPage.match(/http-equiv="Content-Security-Policy" content="([^"]*)"/)[1];
  for (const tag of ['style', 'script']) {
    const body = privacyPage.match(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`))[1];
    const hash = `'sha256-${createHash('sha256').update(body).digest('base64')}'`;
    assert.ok(policy.includes(`${tag}-src ${hash}`), `${tag}-src ${hash} in the policy`);
  }
  assert.match(policy, /default-src 'none'/);
});

test('a followed link waits behind the gate, then opens in a new tab; the panel keeps the page', async () => {
  const { game, context, frame, opened } = await privacyPanel();
  assert.equal(await game.page.locator('iframe.webview').getAttribute('sandbox'), 'allow-scripts');
  const link = frame.locator('a').first();
  const href = await link.evaluate((a) => a.href);
  await link.tap();
  await game.waitShown('gate_mc');
  assert.equal(await frameVisibility(game), 'hidden', 'the gate is not under the page');
  assert.deepEqual(opened, [], 'nothing before a grown-up answered');
  for (const n of await askedNumbers(game)) await game.tap(`gate_mc.key${n}`);
  await game.waitShown('gate_mc', false);
  await until(game, () => opened.length > 0, 'the new tab');
  assert.deepEqual(opened, [href]);
  assert.equal(await frameVisibility(game), 'visible');
  assert.equal(await frame.locator('h1').textContent(), 'Privacy in Little Lessons', 'the panel still shows the page');
  assert.equal(await game.label(), 'startpage');
  assert.deepEqual(pageErrors(game), []);
  await context.close();
});

test("with the maker's server down the copy shipped with the game shows, and Escape closes it", async () => {
  const { game, context, frame } = await privacyPanel({ makerDown: true });
  assert.equal(await game.page.locator('iframe.webview').getAttribute('src'), 'privacy-mobile.html');
  assert.equal(await frame.locator('h1').textContent(), 'Privacy in Little Lessons');
  await game.page.keyboard.press('Escape');
  await game.waitShown('privacy_panel', false);
  assert.equal(await game.page.locator('iframe.webview').count(), 0);
  assert.equal(await game.shown('mcExitAnim'), false, 'the exit panel does not open beneath the page');
  await game.page.keyboard.press('Escape');
  await game.waitShown('mcExitAnim');
  assert.deepEqual(pageErrors(game), []);
  await context.close();
});

test('a wrong answer opens nothing and gives the page back', async () => {
  const { game, context, frame, opened } = await privacyPanel();
  await frame.locator('a').first().tap();
  await game.waitShown('gate_mc');
  const [first] = await askedNumbers(game);
  await game.tap(`gate_mc.key${first === 1 ? 2 : 1}`);
  await game.waitShown('gate_mc', false);
  await game.waitSteps(12);
  assert.deepEqual(opened, []);
  assert.equal(await frameVisibility(game), 'visible');
  // The page still reports its links.
  await frame.locator('a').first().tap();
  await game.waitShown('gate_mc');
  await context.close();
});

test('a report from another window, or of an address that is not http or https, is ignored', async () => {
  const { game, context, opened } = await privacyPanel();
  const privacy = game.page.frame({ url: maker + 'privacy-mobile.html' });
  // Another frame from the maker's server, next to the privacy page's.
  await game.probe((url) => {
    const other = document.createElement('iframe');
    other.setAttribute('sandbox', 'allow-scripts');
    other.src = url;
    document.body.appendChild(other);
  }, maker + 'other.html');
  await until(game, () => game.page.frame({ url: maker + 'other.html' }) !== null, 'the other frame');
  const other = game.page.frame({ url: maker + 'other.html' });
  await other.waitForLoadState();
  const reports = [
    [game.page, { kind: 'open', href: maker }],
    [other, { kind: 'open', href: maker }],
    [privacy, { kind: 'open', href: 'javascript:alert(1)' }],
    [privacy, { kind: 'open', href: 'JavaScript:window.top.location="https://example.org/"' }],
    [privacy, { kind: 'open', href: 'https://example.org/\nmore' }],
    [privacy, { kind: 'open', href: 'data:text/html,hello' }],
    [privacy, { kind: 'open', href: 42 }],
    [privacy, 'https://example.org/'],
  ];
  for (const [from, message] of reports) await from.evaluate((m) => window.parent.postMessage(m, '*'), message);
  await game.waitSteps(12);
  assert.equal(await game.shown('gate_mc'), false, 'no gate for any of them');
  assert.deepEqual(opened, []);
  // The same report from the privacy page itself is taken.
  await privacy.evaluate((m) => window.parent.postMessage(m, '*'), { kind: 'open', href: maker });
  await game.waitShown('gate_mc');
  assert.deepEqual(pageErrors(game), []);
  await context.close();
});
