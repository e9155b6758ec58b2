// monkey.test.mjs - random play of the web build in Chromium, through the page's real touch
// input: touches on the live pieces a child aims for, touches and drags anywhere, the back
// key, and a few frame steps between. "Yes" ends the game on the goodbye screen; the page is
// then opened again and the play goes on. The maker's server is answered here, and a link the
// game opens (a game of the more-games panel, a link of the privacy page, the rating page,
// each behind the grown-ups' gate) is counted and not followed, so that the game's page stays
// the one in front, as it does on a device whose browser opens the link in a new tab. No error
// may reach the console or the page, and the game must still step at the end. The same seed
// gives the same events.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { TABLET, openGame, siteAndBrowser } from './harness.mjs';

const env = siteAndBrowser();
const EVENTS = 2000;
const SEED = 26;
const maker = 'https://www.littlelessons.app/';

// The pieces a child's finger finds on the screens; a touch goes to one that is live now.
const PIECES = [
  'playbut', 'privacy_button', 'close_privacy', 'moregames', 'moregames2', 'snd_mc', 'snd_mc1', 'replayBut',
  ...[1, 2, 3, 4].flatMap((k) => [`Mc${k}`, `menuBut${k}`, `nextButt${k}`]),
  ...[1, 2, 3, 4, 5, 6, 7, 8].flatMap((k) => [`things${k}`, `nextBut${k}`]),
  'ad_mc2.close', 'ad_mc2.right_arrow', 'ad_mc2.left_arrow', 'ad_mc2.buttons_mc.inside_0',
  'gate_mc.gate_close', 'mcExitAnim.No', 'mcExitAnim.Yes', 'rate_mc.rate', 'rate_mc.later',
];

// A small seeded generator (mulberry32), so that a failing run can be repeated.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The device: a context whose links are counted in `opened`, with the maker's server answered
// (a small page for any page of it: the privacy page; nothing for the rest). Its `open()` opens
// the game (again: the records are kept), each page's errors going to `problems`.
async function device(opened, problems) {
  const context = await env.browser.newContext({ ...TABLET, serviceWorkers: 'block' });
  await context.route(maker + '**', (route) =>
    route.request().resourceType() === 'document'
      ? route.fulfill({ status: 200, contentType: 'text/html', body: '<h1>Privacy</h1><p><a href="https://example.org/">a link</a></p>' })
      : route.fulfill({ status: 404, body: '' }),
  );
  await context.exposeFunction('llOpenedWindow', (u) => opened.push(u));
  await context.addInitScript(() => {
    window.open = (u) => {
      window.llOpenedWindow(String(u));
      return null;
    };
    // A grown-up has set the lessons "all open" in the parents' corner: every lesson is there
    // to press from the first game on. (The game's page only: a new tab's first blank page and
    // the privacy page's frame have no storage.)
    const parents = 'littlelessons.parents';
    if (window.top === window && location.protocol === 'http:' && !localStorage.getItem(parents))
      localStorage.setItem(parents, JSON.stringify({ version: '1', lessons: 'all open' }));
  });
  // Any other window (none is expected) is counted and closed, and the game brought back.
  let game = null;
  let opening = false;
  context.on('page', async (tab) => {
    if (opening) return;
    opened.push(`a window: ${tab.url()}`);
    await tab.close().catch(() => {});
    await game?.page.bringToFront().catch(() => {});
  });
  const open = async () => {
    await game?.page.close();
    opening = true;
    game = await openGame(env.browser, env.site.url, { context });
    opening = false;
    await game.waitFirstFrame();
    return game;
  };
  // Every page of the device, from its first line on.
  context.on('console', (m) => {
    // The browser's own line for a load that was answered with nothing (the game logs its own
    // line for it) is not the game's error.
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) problems.push(`console: ${m.text()}`);
  });
  // Playwright's blocking of service workers reads navigator.serviceWorker in every frame, which
  // the privacy page's sandboxed frame refuses: that error is not the game's.
  context.on('weberror', (e) => {
    if (!/serviceWorker.*sandboxed/.test(e.error().message)) problems.push(`page: ${e.error().message}`);
  });
  return { context, open };
}

// Until the game has run `count` more frame steps, or has ended (a touch on "Yes" among the
// random ones: the goodbye screen steps no more).
async function stepsOrEnd(game, count) {
  const target = (await game.steps()) + count;
  await game.waitFor((t) => window.llProbe.ended() || window.llProbe.steps() >= t, target, `${count} frame steps`);
}

test(`${EVENTS} random events in Chromium bring no error, and the game steps on`, async () => {
  const next = random(SEED);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const problems = [];
  const opened = [];
  const phone = await device(opened, problems);
  let game = null;
  let cdp = null;
  let games = 0;
  // The child opens the game (again, after "Yes" has ended it).
  const open = async () => {
    game = await phone.open();
    cdp = await phone.context.newCDPSession(game.page);
    games++;
  };
  await open();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const anywhere = () => ({ x: next() * TABLET.viewport.width, y: next() * TABLET.viewport.height });
  const recent = [];
  const screens = new Set();
  for (let event = 0; event < EVENTS; event++) {
    const now = await game.probe(() => ({ ended: window.llProbe.ended(), label: window.llProbe.label() }));
    if (now.ended) await open();
    else screens.add(now.label || 'logo');
    const kind = next();
    if (kind < 0.5) {
      const name = pick(PIECES);
      // "Yes" is taken seldom: each one ends a game.
      if (name.endsWith('Yes') && next() > 0.05) continue;
      const at = await game.probe((n) => (window.llProbe.live(n) ? window.llProbe.locate(n) : null), name);
      if (!at) continue;
      recent.push(`touch ${name}`);
      await game.page.touchscreen.tap(at.x, at.y);
    } else if (kind < 0.7) {
      const at = anywhere();
      recent.push(`touch ${Math.round(at.x)},${Math.round(at.y)}`);
      await game.page.touchscreen.tap(at.x, at.y);
    } else if (kind < 0.9) {
      const from = anywhere(), to = anywhere();
      recent.push(`drag ${Math.round(from.x)},${Math.round(from.y)} to ${Math.round(to.x)},${Math.round(to.y)}`);
      await touch('touchStart', [from]);
      for (let i = 1; i <= 3; i++)
        await touch('touchMove', [{ x: from.x + ((to.x - from.x) * i) / 3, y: from.y + ((to.y - from.y) * i) / 3 }]);
      await touch('touchEnd', []);
    } else if (kind < 0.93) {
      recent.push('Escape');
      await game.page.keyboard.press('Escape');
    } else {
      const steps = 1 + Math.floor(next() * 12);
      recent.push(`wait ${steps} steps`);
      try {
        await stepsOrEnd(game, steps);
      } catch (e) {
        const seen = await game.probe(() => document.visibilityState).catch(() => '?');
        throw new Error(`${e.message}; the page is ${seen}; ${opened.length} links opened (${opened.join(' ')}); the last events: ${recent.join('; ')}`);
      }
    }
    if (recent.length > 12) recent.shift();
    assert.deepEqual(problems, [], `after event ${event}, the last events: ${recent.join('; ')}`);
  }
  // Still alive: the page is the one in front, and the game steps on.
  if (await game.probe(() => window.llProbe.ended())) await open();
  assert.equal(await game.probe(() => document.visibilityState), 'visible');
  await game.waitSteps(24);
  assert.deepEqual(problems, []);
  console.log(`web monkey: ${EVENTS} events in ${games} games over the screens ${[...screens].sort().join(' ')}, ` +
              `${opened.length} links opened (${[...new Set(opened)].join(' ') || 'none'}), no error`);
  await phone.context.close();
});
