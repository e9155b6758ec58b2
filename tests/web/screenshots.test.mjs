// screenshots.test.mjs - the page draws what the headless target draws: the start screen,
// the menu and a lesson page are photographed in the browser (saved in $LL_WEB_SHOTS, with
// the headless ones beside them) and compared loosely with the headless program's
// screenshots of the same screens at the same moment (1.5 s after entry). Loosely: both are
// shrunk to 160 x 100 and their mean difference must be small, and smaller than the
// difference from any other screen, so a blank, shifted or wrongly scaled canvas fails while
// the stand-in advert strip (drawn on the page only) and small timing differences pass.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { endSoonIfHeld, launchChromium, openGame, repoRoot, startSite } from './harness.mjs';

const shotsDir = process.env.LL_WEB_SHOTS || path.join(repoRoot, 'build/wasm/web-shots');
const hostPlayer = process.env.LL_HOST_PLAYER || path.join(repoRoot, 'build/wasm/host/little-lessons');
const SCREENS = ['startpage', 'menupage', 'page4'];
// 1.5 s at 24 frame steps a second, as the headless run takes its screenshots.
const SETTLE_STEPS = 36;
// Mean absolute difference per channel, 0..1, of the shrunk pictures.
const MAX_DIFFERENCE = 0.08;

let site;
let browser;
before(async () => {
  rmSync(shotsDir, { recursive: true, force: true });
  mkdirSync(path.join(shotsDir, 'headless'), { recursive: true });
  site = await startSite();
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await site?.close();
  endSoonIfHeld();
});

// The headless program plays the same path and writes NN-LABEL.png per screen entered.
function headlessShots() {
  const script = path.join(shotsDir, 'path.script');
  writeFileSync(script, ['wait 3800', 'expect label startpage', 'wait 1500', 'tap playbut', 'wait 1500',
    'expect label menupage', 'tap Mc1', 'wait 1600', 'expect label page4'].join('\n') + '\n');
  const out = path.join(shotsDir, 'headless');
  execFileSync(hostPlayer, ['--headless', '--script', script, '--shots', out], { stdio: 'pipe' });
  const files = readdirSync(out);
  return Object.fromEntries(SCREENS.map((s) => [s, path.join(out, files.find((f) => f.endsWith(`-${s}.png`)))]));
}

// The design area of the page (the canvas less its bars), photographed after it settled.
async function pageShot(game, screen) {
  await game.waitLabel(screen);
  await game.waitSteps(SETTLE_STEPS);
  const box = await game.probe(() => {
    const c = document.getElementById('game').getBoundingClientRect();
    const scale = Math.min(c.width / 1280, c.height / 800);
    return { x: c.left + (c.width - 1280 * scale) / 2, y: c.top + (c.height - 800 * scale) / 2, width: 1280 * scale, height: 800 * scale };
  });
  const file = path.join(shotsDir, `web-${screen}.png`);
  await game.page.screenshot({ path: file, clip: box });
  return file;
}

// Mean absolute differences between every pair of pictures, worked out in a blank page.
async function differences(pairs) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (pngs) => {
    const W = 160;
    const H = 100;
    const pixels = async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = new OffscreenCanvas(W, H);
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, W, H);
      return g.getImageData(0, 0, W, H).data;
    };
    const loaded = await Promise.all(pngs.map(([a, b]) => Promise.all([pixels(a), pixels(b)])));
    return loaded.map(([a, b]) => {
      let sum = 0;
      for (let i = 0; i < a.length; i += 4) for (let k = 0; k < 3; k++) sum += Math.abs(a[i + k] - b[i + k]);
      return sum / (W * H * 3 * 255);
    });
  }, pairs.map(([a, b]) => [readFileSync(a).toString('base64'), readFileSync(b).toString('base64')]));
  await page.close();
  return result;
}

test('the start screen, the menu and a lesson page look as they do headless', async () => {
  const headless = headlessShots();
  const game = await openGame(browser, site.url);
  const web = {};
  web.startpage = await pageShot(game, 'startpage');
  await game.tap('playbut');
  web.menupage = await pageShot(game, 'menupage');
  await game.tap('Mc1');
  web.page4 = await pageShot(game, 'page4');
  await game.context.close();

  const pairs = [];
  for (const a of SCREENS) for (const b of SCREENS) pairs.push([web[a], headless[b]]);
  const d = await differences(pairs);
  const at = (i, j) => d[i * SCREENS.length + j];
  SCREENS.forEach((screen, i) => {
    assert.ok(at(i, i) < MAX_DIFFERENCE, `${screen}: differs from the headless picture by ${at(i, i).toFixed(3)}`);
    SCREENS.forEach((other, j) => {
      if (j !== i) assert.ok(at(i, i) < at(i, j), `${screen} looks more like the headless ${other}`);
    });
  });
  console.log('differences (web x headless):', SCREENS.map((s, i) => `${s} ${at(i, i).toFixed(3)}`).join(', '));
});
