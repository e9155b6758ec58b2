// serve.mjs - a small static file server for the built site: `./play --web` serves the game
// with it, and the browser tests start one of their own.
//
//   node serve.mjs SITE_DIR [--port 8000] [--host 0.0.0.0]
//
// GET and HEAD only, files under SITE_DIR only ("/" is index.html), with the content types the
// page needs (application/wasm above all). Every file has validators (an ETag of its size and
// modification time, and Last-Modified) and "no-cache": the browser keeps what it fetched and
// asks again each time, and a file it already has costs a 304 with no body (the service worker's
// install, right after the page's own fetches, among them), while a rebuilt site is seen at the
// next reload (offline use is the service worker's cache).
// Prints "serving DIR on http://HOST:PORT/" once it listens. Port 0 picks a free port.
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
  '.mp3': 'audio/mpeg',
  '.ttf': 'font/ttf',
};

// Whether the request's validators say the client holds this version: If-None-Match (a list of
// ETags, weak ones compared by their value, or "*") decides when it is sent, else
// If-Modified-Since, to the second.
function unchanged(req, etag, mtime) {
  const match = req.headers['if-none-match'];
  if (match !== undefined)
    return match.split(',').some((tag) => {
      const t = tag.trim();
      return t === '*' || t.replace(/^W\//, '') === etag;
    });
  const since = Date.parse(req.headers['if-modified-since'] ?? '');
  return !Number.isNaN(since) && Math.floor(mtime.getTime() / 1000) <= Math.floor(since / 1000);
}

// Starts serving `root`; resolves to the http.Server once it listens. `routes` maps paths to
// handlers of their own, `(req, res) => {}`, asked before the files (tests serve a feed and
// its pictures from the page's own origin with them).
export function serve(root, port = 8000, host = '127.0.0.1', routes = {}) {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    let pathname = '';
    try {
      pathname = new URL(req.url, 'http://x').pathname;
    } catch {
      // answered below as a bad request
    }
    if (Object.hasOwn(routes, pathname)) {
      routes[pathname](req, res);
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(base, '.' + rel);
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const stat = await fs.stat(file);
      if (!stat.isFile()) throw new Error('not a file');
      const validators = {
        ETag: `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`,
        'Last-Modified': stat.mtime.toUTCString(),
        'Cache-Control': 'no-cache',
      };
      if (unchanged(req, validators.ETag, stat.mtime)) {
        res.writeHead(304, validators).end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        ...validators,
      });
      if (req.method === 'HEAD') res.end();
      else createReadStream(file).pipe(res);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const root = args[0];
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  if (!root) {
    console.error('usage: node serve.mjs SITE_DIR [--port 8000] [--host 0.0.0.0]');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  const server = await serve(root, Number(option('--port', '8000')), host);
  console.log(`serving ${path.resolve(root)} on http://${host}:${server.address().port}/`);
}
