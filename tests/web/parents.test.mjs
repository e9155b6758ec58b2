// parents.test.mjs - the parents' corner in the browser, on a phone held sideways (844 x 390,
// touch): a grown-up's answer to the gate opens it, its switches change the game at once, and
// what they say is kept in localStorage across a reload of the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openGame, siteAndBrowser } from './harness.mjs';

const env = siteAndBrowser();
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

const frame = (game, piece) => game.probe((n) => window.llProbe.frame(n), piece);

// Taps the parents' button and answers the gate as a grown-up reads it.
async function openCorner(game) {
  await game.tap('parents_but');
  await game.waitShown('gate_mc');
  const asked = [];
  for (let i = 1; i <= 3; i++) asked.push(await frame(game, `gate_mc.word${i}`));
  for (const n of asked) await game.tap(`gate_mc.key${n}`);
  await game.waitShown('parents_mc');
}

test('the corner behind the gate: its switches act at once and outlive a reload', async () => {
  const context = await env.browser.newContext({ ...PHONE, serviceWorkers: 'block' });
  const game = await openGame(env.browser, env.site.url, { context });
  await game.toStartScreen();
  await openCorner(game);
  await game.tap('parents_mc.page_mc.sw_music');
  await game.waitFor(() => window.llProbe.frame('snd_mc') === 2, undefined, 'the music toggle off');
  await game.tap('parents_mc.page_mc.sw_keep');
  await game.waitFor(() => window.llProbe.frame('parents_mc.page_mc.sw_keep') === 1, undefined, 'keep progress on');
  await game.tap('parents_mc.tab4');
  await game.waitFor(() => window.llProbe.frame('parents_mc.page_mc') === 4, undefined, 'the privacy page');
  await game.tap('parents_mc.close');
  await game.waitShown('parents_mc', false);
  const kept = await game.probe(() => Object.keys(localStorage).map((k) => localStorage.getItem(k)).find((v) => /"keep"/.test(v)));
  assert.ok(kept, 'a record of the corner in localStorage');
  assert.deepEqual(JSON.parse(kept), { version: '1', music: 'off', effects: 'on', voice: 'on', keep: 'on', lessons: 'in order' });

  await game.page.reload();
  await game.toStartScreen();
  assert.equal(await frame(game, 'snd_mc'), 2, 'the music stays off after a reload');
  await openCorner(game);
  assert.equal(await frame(game, 'parents_mc.page_mc.sw_music'), 2);
  assert.equal(await frame(game, 'parents_mc.page_mc.sw_keep'), 1);
  assert.deepEqual(game.errors, []);
  await context.close();
});
