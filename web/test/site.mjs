// What both browser scripts need: a local server for a built site and the Chromium to open it in.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.svg': 'image/svg+xml', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json' };

// The page's Content Security Policy (its meta tag) with what only a header can say, as web/serve.py
// sends it.
export function sitePolicy(dir) {
  const page = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  const found = /<meta http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(page);
  if (!found) throw new Error('index.html has no Content-Security-Policy meta tag');
  return found[1] + "; frame-ancestors 'none'";
}

// Serves the site in dir on a free port of its own (and so with storage of its own), with the
// page's policy as a header on every file (workers take theirs from their own response).
export function serve(dir) {
  const policy = sitePolicy(dir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Security-Policy': policy });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const file = path.join(dir, 'chromium');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('chromium is not on PATH (or set CHROMIUM)');
}
