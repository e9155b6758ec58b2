// more_games.test.mjs - the more-games panel in the browser: the demo games feed (made by the
// host build's make_demo_feed) answered here for the maker's server, whose origin the page's
// policy names; the panel fills its slots, a slot asks the grown-ups' gate before anything
// opens, closing the gate opens nothing, the second page fills too, and the panel closes.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { TABLET, openGame, siteAndBrowser } from './harness.mjs';

const env = siteAndBrowser();
const feedDir = process.env.LL_DEMO_FEED_DIR;
const maker = 'https://www.littlelessons.app';

async function gameWithDemoFeed() {
  const context = await env.browser.newContext({ ...TABLET, serviceWorkers: 'block' });
  const feed = readFileSync(path.join(feedDir, 'mobileGameAd2.xml'), 'utf8').replaceAll('@ORIGIN@', maker);
  const cors = { 'Access-Control-Allow-Origin': '*' };
  await context.route(maker + '/**', (route) => {
    const url = new URL(route.request().url());
    if (url.pathname === '/mobileGameAd2.xml')
      return route.fulfill({ status: 200, contentType: 'application/xml', headers: cors, body: feed });
    if (url.pathname.startsWith('/pictures/'))
      return route.fulfill({ status: 200, contentType: 'image/png', headers: cors, body: readFileSync(path.join(feedDir, url.pathname)) });
    return route.fulfill({ status: 404, headers: cors, body: '' });
  });
  const opened = [];
  await context.exposeFunction('llOpenedWindow', (u) => opened.push(u));
  await context.addInitScript(() => {
    window.open = (u) => {
      window.llOpenedWindow(String(u));
      return null;
    };
  });
  const game = await openGame(env.browser, env.site.url, { context });
  return { game, opened };
}

test('the panel fills its slots from the feed and a slot opens nothing before the gate is answered', async () => {
  const { game, opened } = await gameWithDemoFeed();
  await game.toStartScreen();
  await game.waitShown('moregames');
  await game.tap('moregames');
  await game.waitShown('ad_mc2');
  for (let n = 0; n < 6; n++) await game.waitShown(`ad_mc2.buttons_mc.inside_${n}.picture`);
  await game.tap('ad_mc2.buttons_mc.inside_2');
  await game.waitShown('gate_mc');
  // Closing the gate opens nothing.
  await game.tap('gate_mc.gate_close');
  await game.waitShown('gate_mc', false);
  assert.deepEqual(opened, []);
  await game.tap('ad_mc2.left_arrow');
  await game.waitShown('ad_mc2.buttons_mc.inside_10.picture');
  await game.tap('ad_mc2.close');
  await game.waitShown('ad_mc2', false);
  assert.deepEqual(opened, []);
  assert.deepEqual(game.errors, []);
  await game.context.close();
});
