// loads.test.mjs - loads and XML through the page's platform layer: a feed and a picture served
// by the test from the page's own origin arrive through the game's own loader (fetch,
// createImageBitmap, the frame loop), each failure gives nothing and one log line, a server
// the page's Content-Security-Policy does not name is never reached, the policy names the
// maker's server, and DOMParser gives the trees that pugixml gives (tests/data/xml/cases.json).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';
import { endSoonIfHeld, launchChromium, openGame, repoRoot, siteDir, startSite } from './harness.mjs';

// -- a picture of known pixels ------------------------------------------------------------------

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
// A PNG of straight RGBA pixels, rows top first.
function png(width, height, rgba) {
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])));
    return Buffer.concat([head, data, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8 bits, RGBA
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; y++) raw.set(rgba.subarray(y * width * 4, (y + 1) * width * 4), y * (width * 4 + 1) + 1);
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// Opaque, half-transparent red, fully transparent; and what the engine keeps (premultiplied).
const PIXELS = Buffer.from([20, 40, 60, 255, 255, 0, 0, 128, 0, 0, 0, 0]);
const PREMULTIPLIED = [20, 40, 60, 255, 128, 0, 0, 128, 0, 0, 0, 0];
const PICTURE = png(3, 1, PIXELS);

// -- the servers ------------------------------------------------------------------------------

const requests = {};
const answer = (status, type, body) => (req, res) => {
  requests[req.url] = (requests[req.url] || 0) + 1;
  res.writeHead(status, { 'Content-Type': type, 'Content-Length': body.length }).end(body);
};
let site;
let elsewhere; // a server of another origin, which the page's policy does not name
let browser;
let game;
const feed = () =>
  `<?xml version="1.0"?>\n<games>\n  <game>\n    <image>${site.url}test/picture.png</image>\n    <link>https://www.littlelessons.app/games/one</link>\n  </game>\n</games>\n`;

before(async () => {
  site = await startSite(siteDir, {
    '/test/feed.xml': (req, res) => answer(200, 'application/xml', Buffer.from(feed()))(req, res),
    '/test/picture.png': answer(200, 'image/png', PICTURE),
    '/test/broken.png': answer(200, 'image/png', PICTURE.subarray(0, 40)),
    '/test/big.txt': answer(200, 'text/plain', Buffer.alloc((1 << 20) + 1, 'x')),
    '/test/missing': answer(404, 'text/plain', Buffer.from('not here')),
    '/test/never': () => {}, // holds the request until the server closes
  });
  elsewhere = createServer((req, res) => answer(200, 'application/xml', Buffer.from('<games/>'))(req, res));
  await new Promise((resolve) => elsewhere.listen(0, '127.0.0.1', resolve));
  browser = await launchChromium();
  game = await openGame(browser, site.url);
  await game.toStartScreen();
});
after(async () => {
  await browser?.close();
  await site?.close();
  elsewhere?.close();
  endSoonIfHeld();
});

// Loads `url` through the game's loader ('text' or 'image') and waits for its outcome.
async function load(url, kind = 'text') {
  await game.probe(([u, k]) => window.llProbe.load(u, k), [url, kind]);
  await game.waitFor(() => window.llProbe.loadResult().state === 'done', undefined, `the load of ${url}`);
  return game.probe(() => window.llProbe.loadResult());
}

// Waits for a log line of the game's that holds every one of `parts`.
async function logLine(...parts) {
  const has = () => game.console.some((l) => parts.every((p) => l.includes(p)));
  for (let i = 0; i < 100 && !has(); i++) await game.waitSteps(1);
  assert.ok(has(), `a log line with ${parts.join(' and ')}; the log: ${game.console.join(' | ')}`);
}

test('a feed and the picture it names arrive through the frame loop', async () => {
  const text = await load(site.url + 'test/feed.xml');
  assert.equal(text.ok, true);
  assert.equal(text.text, feed());
  assert.ok(text.doneAtStep > text.requestedAtStep, 'done runs in a later frame step than the request');

  const tree = await game.probe((t) => window.llProbe.parseXml(t), text.text);
  assert.equal(tree.n, 'games');
  const entry = tree.c.find((e) => e.n === 'game');
  const image = entry.c.find((e) => e.n === 'image').t;
  assert.equal(image, site.url + 'test/picture.png');
  assert.equal(entry.c.find((e) => e.n === 'link').t, 'https://www.littlelessons.app/games/one');

  const picture = await load(image, 'image');
  assert.equal(picture.ok, true);
  assert.equal(picture.width, 3);
  assert.equal(picture.height, 1);
  picture.rgba.forEach((v, i) => assert.ok(Math.abs(v - PREMULTIPLIED[i]) <= 1, `byte ${i}: ${v}, not ${PREMULTIPLIED[i]}`));
  assert.deepEqual(game.errors, []);
});

test('each failure gives nothing and one line naming the address', async () => {
  for (const [pathname, kind, reason] of [
    ['test/missing', 'text', 'HTTP status 404'],
    ['test/big.txt', 'text', `over the limit of ${1 << 20} bytes`],
    ['test/broken.png', 'image', 'the picture will not decode'],
    ['test/feed.xml', 'image', 'the picture will not decode'],
  ]) {
    const url = site.url + pathname;
    const result = await load(url, kind);
    assert.equal(result.ok, false, url);
    await logLine(`could not load '${url}'`, reason);
  }
});

test('a server that never answers is given up on at the timeout', async () => {
  const url = site.url + 'test/never';
  const result = await load(url);
  assert.equal(result.ok, false);
  await logLine(`could not load '${url}'`, 'no complete answer within 10000 ms');
});

test('an address that is not http or https is refused without a request', async () => {
  const before = { ...requests };
  const ftp = site.url.replace('http:', 'ftp:') + 'test/feed.xml';
  for (const url of [ftp, 'data:text/plain,hello', '/test/feed.xml']) {
    const result = await load(url);
    assert.equal(result.ok, false, url);
    await logLine(`refused '${url}'`);
  }
  assert.deepEqual(requests, before);
});

test("a server the page's policy does not name is never reached", async () => {
  const url = `http://127.0.0.1:${elsewhere.address().port}/feed.xml`;
  const result = await load(url);
  assert.equal(result.ok, false);
  await logLine(`could not load '${url}'`, 'the request failed');
  assert.equal(requests['/feed.xml'], undefined);
});

test("the page's policy lets fetch reach the maker's server", () => {
  const settings = readFileSync(path.join(repoRoot, 'shell/settings.h'), 'utf8');
  const maker = new URL(settings.match(/kMakerServer = "([^"]+)"/)[1]).origin;
  const html = readFileSync(path.join(siteDir, 'index.html'), 'utf8');
  const policy = html.match(/http-equiv="Content-Security-Policy" content="([^"]+)"/)[1];
  const directives = Object.fromEntries(policy.split(';').map((d) => d.trim().split(/\s+/)).map(([k, ...v]) => [k, v]));
  // Loads (the feed and its pictures alike) are fetches: connect-src decides.
  assert.ok(directives['connect-src'].includes(maker), `connect-src names ${maker}: ${directives['connect-src']}`);
  for (const wide of ['*', 'http:', 'https:']) assert.ok(!directives['connect-src'].includes(wide), `connect-src is not ${wide}`);
});

test('DOMParser gives the trees pugixml gives', async () => {
  const cases = JSON.parse(readFileSync(path.join(repoRoot, 'tests/data/xml/cases.json'), 'utf8'));
  for (const c of cases) {
    const tree = await game.probe((t) => window.llProbe.parseXml(t), c.xml);
    assert.deepEqual(tree, c.tree, c.name);
  }
  const nested = (depth) => '<e>'.repeat(depth) + '</e>'.repeat(depth);
  // Only whether a tree came back: one 256 levels deep is more than Playwright hands over.
  const parses = (t) => game.probe((x) => window.llProbe.parseXml(x) !== null, t);
  assert.equal(await parses(nested(256)), true);
  assert.equal(await parses(nested(257)), false);
  await logLine('xml: the document is malformed', 'nested deeper than 256');
});
