// Plays the site by touch in headless Chromium: the menu, the hangar and home again, the music
// switch kept across a reload, the site offline once visited, and the turn-the-device picture
// when upright.
// Usage: node web/test/play.mjs SITE_DIR OUT_DIR [NATIVE_SHOTS_DIR]   (playwright-core on NODE_PATH)
// With the native game's screenshots of the same moments (NATIVE_SHOTS_DIR/WxH/NAME.png) the
// browser's are compared with them.
import { createRequire } from 'node:module';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const [site, out, nativeShots] = process.argv.slice(2);
// Mean difference per colour channel (0-255) the browser's picture may have from the native one:
// the two renderers smooth edges differently and the clocks differ by a frame or two.
const SHOT_TOLERANCE = 12;
fs.mkdirSync(out, { recursive: true });

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.svg': 'image/svg+xml', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json' };

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const file = path.join(dir, 'chromium');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('chromium is not on PATH (or set CHROMIUM)');
}

// Trace lines from the page's console, with waits on them.
class Trace {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (msg) => {
      const text = msg.text();
      if (!text.startsWith('{"t"')) { if (msg.type() === 'error') console.log('  page:', text); return; }
      const record = JSON.parse(text);
      record.at = Date.now();
      this.lines.push(record);
      this.waiters = this.waiters.filter((w) => !(w.match(record) && (w.resolve(record), true)));
    });
  }
  wait(what, match, seconds = 20) {
    const found = this.lines.find(match);
    if (found) return Promise.resolve(found);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no trace line: ' + what)), seconds * 1000);
      this.waiters.push({ match, resolve: (r) => { clearTimeout(timer); resolve(r); } });
    });
  }
  state(name) { return this.wait('state ' + name, (r) => r.ev === 'state' && r.name === name); }
  clear() { this.lines = []; }
}

async function tapNode(page, nodePath) {
  const point = await page.evaluate((p) => {
    const answer = Module.ccall('mj_web_node_position', 'string', ['string'], [p]);
    if (!answer) return null;
    const [x, y] = answer.split(',').map(Number);
    const canvas = document.getElementById('canvas');
    const scale = canvas.width / canvas.clientWidth;
    return { x: x / scale, y: (canvas.height - y) / scale };
  }, nodePath);
  if (!point) throw new Error('no node ' + nodePath);
  await page.touchscreen.tap(point.x, point.y);
}

// Frame intervals the page sees over a while, in ms: mean and the slowest twentieth.
async function frameTimes(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const end = last + ms;
    function tick(now) {
      times.push(now - last);
      last = now;
      if (now < end) return requestAnimationFrame(tick);
      times.sort((a, b) => a - b);
      resolve({ mean: +(times.reduce((a, b) => a + b, 0) / times.length).toFixed(2),
        p95: +times[Math.floor(times.length * 0.95)].toFixed(2) });
    }
    requestAnimationFrame(tick);
  }), seconds * 1000);
}

// Mean absolute difference per colour channel of two PNG files of the same size, decoded by the browser.
async function pictureDifference(browser, fileA, fileB) {
  const page = await browser.newPage();
  const urls = [fileA, fileB].map((f) => 'data:image/png;base64,' + fs.readFileSync(f).toString('base64'));
  const result = await page.evaluate(async (sources) => {
    const pixels = await Promise.all(sources.map(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return { w: image.width, h: image.height, data: context.getImageData(0, 0, image.width, image.height).data };
    }));
    const [a, b] = pixels;
    if (a.w !== b.w || a.h !== b.h) return { sizes: [a.w, a.h, b.w, b.h] };
    let sum = 0;
    for (let i = 0; i < a.data.length; i += 4)
      sum += Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]);
    return { difference: sum / (a.w * a.h * 3) };
  }, urls);
  await page.close();
  if (result.sizes) throw new Error('pictures of different sizes ' + result.sizes.join(' '));
  return +result.difference.toFixed(2);
}

async function compareShots(browser, device, report) {
  if (!nativeShots) return;
  const size = device.viewport.width * device.scale + 'x' + device.viewport.height * device.scale;
  report.differences = {};
  for (const moment of ['menu', 'hangar']) {
    const difference = await pictureDifference(browser, path.join(out, device.name + '-' + moment + '.png'),
      path.join(nativeShots, size, moment + '.png'));
    report.differences[moment] = difference;
    if (difference > SHOT_TOLERANCE)
      throw new Error(device.name + ': the ' + moment + ' differs from the native game by ' + difference);
  }
}

const pause = (s) => new Promise((r) => setTimeout(r, s * 1000));

async function playDevice(browser, base, device) {
  const context = await browser.newContext({ viewport: device.viewport, deviceScaleFactor: device.scale,
    isMobile: device.mobile, hasTouch: true });
  const page = await context.newPage();
  const trace = new Trace(page);
  const report = { device: device.name };
  const start = Date.now();
  await page.goto(base + '/?trace');
  const menu = await trace.state('MainMenuState');
  report.firstTraceMs = trace.lines[0].at - start;
  report.menuMs = menu.at - start;
  await pause(2);
  report.menuFrames = await frameTimes(page, 3);
  await page.screenshot({ path: path.join(out, device.name + '-menu.png') });
  const musicBefore = trace.lines.some((r) => r.ev === 'music' && r.action === 'start');

  await tapNode(page, 'UI/MainPage/SaveArea/MusicButton');
  const saved = await trace.wait('save after the music switch', (r) => r.ev === 'save');
  await tapNode(page, 'UI/MainPage/SaveArea/PlayButton');
  await trace.state('EngineeringState');
  await pause(4);
  await tapNode(page, 'UI/EngineeringPage/SafeArea/ScrollInput/Right');
  await pause(1.5);
  report.hangarFrames = await frameTimes(page, 3);
  await page.screenshot({ path: path.join(out, device.name + '-hangar.png') });
  trace.clear();
  await tapNode(page, 'UI/EngineeringPage/SafeArea/HomeButton');
  await trace.wait('home from the hangar', (r) => r.ev === 'state' && r.name === 'MainMenuState');

  trace.clear();
  await page.reload();
  await trace.wait('menu after the reload', (r) => r.ev === 'state' && r.name === 'MainMenuState');
  await pause(2);
  const musicAfter = trace.lines.some((r) => r.ev === 'music' && r.action === 'start');
  if (musicAfter === musicBefore)
    throw new Error(device.name + ': the music switch was not kept across the reload (' + saved.value + ')');

  // Offline, the stored site still starts.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  trace.clear();
  await page.reload();
  await trace.wait('menu offline', (r) => r.ev === 'state' && r.name === 'MainMenuState');
  await context.setOffline(false);

  await page.setViewportSize({ width: device.viewport.height, height: device.viewport.width });
  await pause(0.5);
  const turnShown = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  await page.screenshot({ path: path.join(out, device.name + '-portrait.png') });
  if (!turnShown) throw new Error(device.name + ': no turn-the-device picture in portrait');
  await context.close();
  return report;
}

const DEVICES = [
  { name: 'phone', viewport: { width: 844, height: 390 }, scale: 2, mobile: true },
  { name: 'phone-hd', viewport: { width: 1280, height: 720 }, scale: 1, mobile: true },
  { name: 'tablet', viewport: { width: 1024, height: 768 }, scale: 1, mobile: true },
];

const server = await serve();
const base = 'http://127.0.0.1:' + server.address().port;
const browser = await chromium.launch({ executablePath: findChromium(),
  args: ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'] });
let passed = 0, failed = 0;
for (const device of DEVICES) {
  try {
    const report = await playDevice(browser, base, device);
    await compareShots(browser, device, report);
    console.log('ok', JSON.stringify(report));
    passed++;
  } catch (e) {
    console.log('FAILED', device.name, e.message);
    failed++;
  }
}
await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
