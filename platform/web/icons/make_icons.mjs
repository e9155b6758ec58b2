// make_icons.mjs - draws icon.svg into the PNG icons (the manifest's, and the 180 pixel one that
// iOS puts on the home screen) with Debian's Chromium (started as the browser tests start it,
// tests/web/chromium.mjs). Run by hand after editing icon.svg, from the repository's root, and
// commit the PNGs:
//   (cd tests/web && npm ci) && node platform/web/icons/make_icons.mjs
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium } from '../../../tests/web/chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const svg = readFileSync(path.join(here, 'icon.svg'), 'utf8');
const browser = await launchChromium();
for (const size of [180, 192, 512]) {
  const page = await browser.newPage({ viewport: { width: size, height: size } });
  await page.setContent(`<html><body style="margin:0">${svg.replace('<svg ', `<svg width="${size}" height="${size}" `)}</body></html>`);
  await page.screenshot({ path: path.join(here, `icon-${size}.png`) });
  await page.close();
}
await browser.close();
