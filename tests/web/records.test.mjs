// records.test.mjs - the persistent record in localStorage: the privacy consent survives a
// reload, and a corrupt stored record is read as empty (the bar shows again) without breaking
// the start.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openGame, siteAndBrowser } from './harness.mjs';

const env = siteAndBrowser();

const storedRecords = (game) =>
  game.probe(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));

test('a reload keeps the privacy consent', async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.toStartScreen();
  assert.equal(await game.shown('privacy_bar'), true);
  await game.tap('close_privacy');
  await game.waitShown('privacy_bar', false);
  const stored = await storedRecords(game);
  assert.equal(Object.keys(stored).length, 1);
  assert.match(Object.values(stored)[0], /"user"/);

  await game.page.reload();
  await game.toStartScreen();
  assert.equal(await game.shown('privacy_bar'), false);
  await game.context.close();
});

test('a corrupt record reads as empty: the privacy bar shows again', async () => {
  const game = await openGame(env.browser, env.site.url);
  await game.toStartScreen();
  await game.tap('close_privacy');
  await game.waitShown('privacy_bar', false);
  await game.probe(() => {
    for (const k of Object.keys(localStorage)) localStorage.setItem(k, '{"user": 7');
  });
  await game.page.reload();
  await game.toStartScreen();
  assert.equal(await game.shown('privacy_bar'), true);
  assert.ok(game.console.some((line) => /corrupt/.test(line)), 'one log line names the corrupt record');
  assert.deepEqual(game.errors, []);
  await game.context.close();
});
