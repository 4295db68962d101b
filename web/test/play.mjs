// Plays the site by touch in headless Chromium: the menu, the hangar and home again, the music
// switch kept across a reload, the site offline once visited, and the turn-the-device picture
// when upright; then, on a fresh visit, a child's whole journey from the menu through the hangar,
// the school, the gym, the dressing room, the command post, the cosmodrome and the space flight
// to the Moon, where the flag is planted and the game goes home to the menu with the next colours,
// which are still there after a reload. Then: the site's Content Security Policy holds (as our server
// and as a static host serve it) and no page breaches it; the game plays on with its storage refused
// or full; and no request leaves the site or tells who the child is.
// Usage: node web/test/play.mjs SITE_DIR OUT_DIR [NATIVE_DIR]   (playwright-core on NODE_PATH)
// With the native game's screenshots of the same moments (NATIVE_DIR/WxH/NAME.png) the browser's
// are compared with them; its frame statistics (NATIVE_DIR/WxH/frames.jsonl) are reported beside
// the browser's. MJ_JOURNEY_DEVICES (names, comma-separated; default all) picks the devices that
// play the journey. MJ_WEB_ADS=1 is for the site built with the stand-in advertising: only its
// advertising on the menu is played there; every other run checks that the site shows none.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { serve, findChromium } from './site.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const [site, out, nativeShots] = process.argv.slice(2);
// Mean difference per colour channel (0-255) the browser's picture may have from the native one:
// the two renderers smooth edges differently and the clocks differ by a frame or two.
const SHOT_TOLERANCE = 12;
fs.mkdirSync(out, { recursive: true });
const WITH_ADS = process.env.MJ_WEB_ADS === '1';
// Every page's advertising events, for the check that the ad-free site has none.
const adRecords = [];

// Trace lines from the page's console, with waits on them; the sounds asked for before their clip
// had come are kept apart in `silent` too, and the advertisements' lines in `ads`, and the page's
// warnings about the profile's keeping in `profileWarnings` (a clear leaves them).
class Trace {
  constructor(page) {
    this.lines = [];
    this.silent = [];
    this.ads = [];
    this.profileWarnings = [];
    this.waiters = [];
    page.on('console', (msg) => {
      const text = msg.text();
      if (msg.type() === 'warning' && /^moonjourney: .*profile/.test(text)) this.profileWarnings.push(text);
      if (!text.startsWith('{"t"')) { if (msg.type() === 'error') console.log('  page:', text); return; }
      const record = JSON.parse(text);
      record.at = Date.now();
      this.lines.push(record);
      if (record.ev === 'ad') adRecords.push(record);
      if (record.silent) this.silent.push(record);
      if (record.ev === 'ad') this.ads.push(record);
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

// Where a node point ("Path/To/Node" or "Path/To/Node+DX,DY" in world units) is on the page, in CSS
// pixels, or null when the node is not on screen.
async function nodePoint(page, point) {
  return page.evaluate((p) => {
    const answer = Module.ccall('mj_web_node_position', 'string', ['string'], [p]);
    if (!answer) return null;
    const [x, y] = answer.split(',').map(Number);
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / box.width;
    return { x: box.left + x / scale, y: box.top + (canvas.height - y) / scale };
  }, point);
}

// Once every clip is in the game (rendered on the device, or kept from an earlier visit): how many of
// each, as the page counts them.
async function soundsIn(page, what, seconds = 60) {
  const sounds = await poll(what, () => page.evaluate(() => {
    const s = window.Module && window.Module.mjSounds;
    return s && s.ready + s.failed >= s.total && s;
  }), seconds);
  if (sounds.failed) throw new Error(what + ': ' + sounds.failed + ' of the sounds could not be made');
  return sounds;
}

// A visit after the first renders no sound: the clips come from the browser's storage.
async function soundsKept(page, what) {
  const sounds = await soundsIn(page, what);
  if (sounds.rendered || sounds.cached !== sounds.total)
    throw new Error(what + ': the sounds were not kept, ' + JSON.stringify(sounds));
  return sounds;
}

async function requirePoint(page, point) {
  const at = await nodePoint(page, point);
  if (!at) throw new Error('no node ' + point + ' on screen');
  return at;
}

async function activeChildren(page, nodePath) {
  const answer = await page.evaluate((p) => Module.ccall('mj_web_active_children', 'string', ['string'], [p]), nodePath);
  return answer ? answer.split(',') : [];
}

async function tapNode(page, nodePath) {
  const at = await requirePoint(page, nodePath);
  await page.touchscreen.tap(at.x, at.y);
}

const pause = (s) => new Promise((r) => setTimeout(r, s * 1000));

// A finger's drag through the browser's touch events from point to point, a small step a frame,
// resting at each point so the game sees the finger there (and, with `atPoint`, until it answers)
// before it goes on or lifts.
async function touchPath(page, points, atPoint = async () => {}) {
  const cdp = await page.context().newCDPSession(page);
  const STEPS = 24;
  const touch = (type, at) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1 }] : [] });
  await touch('touchStart', points[0]);
  try {
    await pause(0.05);
    for (let p = 1; p < points.length; p++) {
      const [from, to] = [points[p - 1], points[p]];
      for (let i = 1; i <= STEPS; i++) {
        const t = i / STEPS;
        await touch('touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
        await pause(0.02);
      }
      await pause(0.15);
      await atPoint(p);
    }
  } finally {
    await touch('touchEnd');
    await cdp.detach();
  }
}

const touchDrag = (page, from, to) => touchPath(page, [from, to]);

// One finger held on the page through the browser's touch events, put down, slid and lifted as
// the test likes, for steering.
async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  let at = null;
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
  return {
    async down(p) { at = p; await touch('touchStart', p); },
    // A small step a frame, as a finger slides.
    async slide(to, steps = 12) {
      const from = at;
      for (let i = 1; i <= steps; i++) {
        at = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
        await touch('touchMove', at);
        await pause(0.02);
      }
    },
    async up() { if (at) await touch('touchEnd'); at = null; },
    async done() { await this.up(); await cdp.detach(); },
  };
}

// Until `check` answers something, looking every tenth of a second.
async function poll(what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await check();
    if (answer) return answer;
    if (Date.now() > end) throw new Error('not seen in ' + seconds + ' s: ' + what);
    await pause(0.1);
  }
}

// Frame intervals the page sees over a while, in ms: mean and the slowest twentieth; and the main
// thread's busy time a frame (the game's logic and drawing, as Chromium counts its tasks).
async function frameTimes(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busySeconds = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const busyBefore = await busySeconds();
  const frames = await page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const end = last + ms;
    function tick(now) {
      times.push(now - last);
      last = now;
      if (now < end) return requestAnimationFrame(tick);
      times.sort((a, b) => a - b);
      resolve({ count: times.length, mean: +(times.reduce((a, b) => a + b, 0) / times.length).toFixed(2),
        p95: +times[Math.floor(times.length * 0.95)].toFixed(2) });
    }
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const busy = await busySeconds() - busyBefore;
  await cdp.detach();
  return { mean: frames.mean, p95: frames.p95, busy: +(busy * 1000 / frames.count).toFixed(2) };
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

function outputSize(device) {
  return device.viewport.width * device.scale + 'x' + device.viewport.height * device.scale;
}

async function compareShots(browser, device, report, moments) {
  if (!nativeShots) return;
  report.differences = report.differences || {};
  for (const moment of moments) {
    const difference = await pictureDifference(browser, path.join(out, device.name + '-' + moment + '.png'),
      path.join(nativeShots, outputSize(device), moment + '.png'));
    report.differences[moment] = difference;
    if (difference > SHOT_TOLERANCE)
      throw new Error(device.name + ': the ' + moment + ' differs from the native game by ' + difference);
  }
}

async function screenshot(page, device, moment) {
  await page.screenshot({ path: path.join(out, device.name + '-' + moment + '.png') });
}

// Every request the game's pages make, and those that leave the site: a children's game asks
// nothing of anyone else. Nor does a request say who the child is: no cookie or other identifying
// header, no body, no query but the page's own options, and no cookie is ever set.
const requests = { total: 0, foreign: [], telling: [], log: [], checks: [] };
const PAGE_OPTIONS = ['trace', 'start', 'seed', 'storage'];
const TELLING_HEADERS = /^(cookie|authorization|x-.*)$/i;

async function tellingParts(request) {
  const url = new URL(request.url());
  const found = Object.keys(await request.allHeaders()).filter((name) => TELLING_HEADERS.test(name))
    .map((name) => 'header ' + name);
  if (request.postDataBuffer()) found.push('a body');
  const options = url.pathname === '/' ? PAGE_OPTIONS : [];
  for (const key of url.searchParams.keys()) if (!options.includes(key)) found.push('query ' + key);
  return found;
}

function watchRequests(context, base) {
  context.on('request', (request) => {
    const url = request.url();
    requests.total++;
    requests.log.push({ at: Date.now(), url });
    if (!url.startsWith(base + '/') && !url.startsWith('data:') && !url.startsWith('blob:')) requests.foreign.push(url);
    requests.checks.push(tellingParts(request).then((found) => {
      if (found.length) requests.telling.push(url + ': ' + found.join(', '));
    }, () => {}));
  });
  context.on('response', (response) => {
    requests.checks.push(response.allHeaders().then((headers) => {
      if (headers['set-cookie']) requests.telling.push(response.url() + ': sets a cookie');
    }, () => {}));
  });
}

// Nothing kept in the browser could name the child to anyone: no cookie, nothing in the web storage
// (the profile lives in IndexedDB and is read only by the game).
async function keepsNoIdentifier(context, page, what) {
  const kept = await page.evaluate(() => ({ cookie: document.cookie, local: localStorage.length, session: sessionStorage.length }));
  const cookies = await context.cookies();
  if (kept.cookie || kept.local || kept.session || cookies.length)
    throw new Error(what + ': the browser keeps ' + JSON.stringify({ ...kept, cookies: cookies.map((c) => c.name) }));
}

// Every breach of the site's Content Security Policy in a context: the pages' own violation events,
// the browser's console lines about the policy, and what the sound workers report on their console
// (the context's console has theirs too).
const policyBreaches = [];
const POLICY_LINE = /Content Security Policy|security policy violation/i;
async function watchPolicy(context, breaches = policyBreaches) {
  await context.addInitScript(() => {
    addEventListener('securitypolicyviolation', (e) => console.error('security policy violation: ' +
      e.effectiveDirective + ' blocked ' + (e.blockedURI || 'inline') + ' at ' + e.sourceFile + ':' + e.lineNumber));
  });
  const note = (msg) => { if (msg.type() === 'error' && POLICY_LINE.test(msg.text())) breaches.push(msg.text()); };
  context.on('console', note);
}

// A fresh context (empty storage) for the device, its requests and the policy watched.
async function deviceContext(browser, base, device) {
  const context = await browser.newContext({ viewport: device.viewport, deviceScaleFactor: device.scale,
    isMobile: device.mobile, hasTouch: true });
  watchRequests(context, base);
  await watchPolicy(context);
  return context;
}

// A fresh visit on the device, up to the menu.
async function openGame(browser, base, device) {
  const context = await deviceContext(browser, base, device);
  const page = await context.newPage();
  const trace = new Trace(page);
  const start = Date.now();
  await page.goto(base + '/?trace');
  const menu = await trace.state('MainMenuState');
  return { context, page, trace, firstTraceMs: trace.lines[0].at - start, menuMs: menu.at - start };
}

async function playDevice(browser, base, device) {
  const { context, page, trace, firstTraceMs, menuMs } = await openGame(browser, base, device);
  const report = { device: device.name, firstTraceMs, menuMs };
  await pause(2);
  report.menuFrames = await frameTimes(page, 3);
  await screenshot(page, device, 'menu');
  const musicBefore = trace.lines.some((r) => r.ev === 'music' && r.action === 'start');

  await tapNode(page, 'UI/MainPage/SaveArea/MusicButton');
  const saved = await trace.wait('save after the music switch', (r) => r.ev === 'save');
  await tapNode(page, 'UI/MainPage/SaveArea/PlayButton');
  await trace.state('EngineeringState');
  await pause(4);
  await tapNode(page, 'UI/EngineeringPage/SafeArea/ScrollInput/Right');
  await pause(1.5);
  report.hangarFrames = await frameTimes(page, 3);
  await screenshot(page, device, 'hangar');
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
  report.keptSounds = await soundsKept(page, device.name + ' after the reload');

  // A kept clip that no longer reads as one is rendered again, and kept again.
  const broken = await page.evaluate(async () => {
    const cache = await caches.open('moonjourney-sounds');
    const entry = (await cache.keys()).find((r) => r.url.includes('/Click-'));
    if (entry) await cache.put(entry, new Response('RIFF broken'));
    return entry && entry.url;
  });
  if (!broken) throw new Error(device.name + ': no kept Click among the stored sounds');
  trace.clear();
  await page.reload();
  await trace.wait('menu after breaking a kept sound', (r) => r.ev === 'state' && r.name === 'MainMenuState');
  const mended = await soundsIn(page, device.name + ' with a broken kept sound');
  if (mended.rendered !== 1 || mended.cached !== mended.total - 1)
    throw new Error(device.name + ': a broken kept sound was not rendered again alone, ' + JSON.stringify(mended));
  await poll('the Click rendered again kept', () => page.evaluate(async (url) => {
    const response = await caches.match(url);
    return response && (await response.arrayBuffer()).byteLength > 1000;
  }, broken), 10);

  // Offline, the stored site still starts.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  trace.clear();
  await page.reload();
  await trace.wait('menu offline', (r) => r.ev === 'state' && r.name === 'MainMenuState');
  report.offlineSounds = await soundsKept(page, device.name + ' offline');
  await context.setOffline(false);

  await page.setViewportSize({ width: device.viewport.height, height: device.viewport.width });
  await pause(0.5);
  const turnShown = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  await screenshot(page, device, 'portrait');
  if (!turnShown) throw new Error(device.name + ': no turn-the-device picture in portrait');
  await keepsNoIdentifier(context, page, device.name);
  await context.close();
  return report;
}

const HANGAR = 'States/EngineeringHangar';
const AD_CLOSE = 'AdsOverlay/Interstitial/Card/CloseButton';
// The saved astronautType is the figure's place in this list.
const ASTRONAUTS = ['Dog1', 'Monkey1', 'Cat1', 'Dog2', 'Monkey2', 'Cat2', 'Dog3', 'Monkey3', 'Cat3'];
const CLOTHES = ['Scaphander', 'Helm', 'Monitor', 'Backpack', 'LeftFinger', 'RightFinger', 'LeftFoot', 'RightFoot'];
// Where the native game's screenshots of the journey are taken: this long after the scene's page shows.
const SETTLED_SECONDS = 1.3;

// Drags the node at `from` until the outline `outline` is gone (the piece has landed on it);
// a drop that misses is tried again.
// The site with advertising: on the menu each kind is requested and loaded, and the banner shows.
async function playMenuAds(browser, base, device) {
  const { context, page, trace } = await openGame(browser, base, device);
  for (const kind of ['interstitial', 'banner', 'rewarded'])
    for (const action of ['request', 'loaded'])
      await trace.wait(kind + ' ' + action, (r) => r.ev === 'ad' && r.kind === kind && r.action === action);
  await poll('the banner on the menu', async () => (await activeChildren(page, 'AdsOverlay')).includes('Banner'), 5);
  await pause(2);  // the title's cover has cleared
  await screenshot(page, device, 'menu-ads');
  await context.close();
  return { device: device.name, ads: adRecords.length };
}

async function dragOnto(page, from, outline, what) {
  for (let attempt = 1; attempt <= 3; attempt++) {
    // The game holds a piece two units above the finger, so the finger goes below the outline.
    await touchDrag(page, await requirePoint(page, from), await requirePoint(page, outline + '+0,-2'));
    try {
      await poll(what + ' landed', async () => !(await nodePoint(page, outline)), 4);
      return;
    } catch (e) {
      if (attempt === 3) throw new Error(what + ' did not land on its outline in three drags');
    }
  }
}

// The interstitial that may come with a scene switch is closed as a child would.
async function closeAd(page, trace) {
  if (!trace.lines.some((r) => r.ev === 'ad' && r.kind === 'interstitial' && r.action === 'show')) return;
  await pause(0.5);
  await tapNode(page, AD_CLOSE);
  await trace.wait('the advertisement closed', (r) => r.ev === 'ad' && r.kind === 'interstitial' && r.action === 'closed');
}

// Enters the next scene: its state, the advertisement closed, its page shown and settled.
async function enterScene(page, trace, state, pageName, seconds = 30) {
  await trace.wait('state ' + state, (r) => r.ev === 'state' && r.name === state, seconds);
  await closeAd(page, trace);
  await trace.wait('page ' + pageName, (r) => r.ev === 'page' && r.name === pageName);
  await pause(SETTLED_SECONDS);
  trace.clear();
}

// The rocket the carousel chose: every part onto its outline in the order offered, then both hoses.
async function assembleRocket(page, trace, device) {
  const ship = await poll('the rocket shown', async () => (await activeChildren(page, HANGAR + '/Ship'))[0]);
  const rocket = HANGAR + '/Ship/' + ship;
  const hoses = { LeftTank: HANGAR + '/LeftPipe', RightTank: HANGAR + '/RightPipe' };
  let placed = 0;
  while (!trace.lines.some((r) => r.ev === 'state' && r.name === 'SchoolState')) {
    const outline = (await activeChildren(page, rocket + '/Countour'))[0];
    if (!outline) {
      // Between outlines: a part landing, a hose sliding in, the tanks filling.
      await pause(0.2);
      continue;
    }
    await dragOnto(page, hoses[outline] || rocket + '/Parts/' + outline, rocket + '/Countour/' + outline,
      ship + ' ' + outline);
    // The second hose is the last: the rocket stands whole while its tanks fill.
    if (outline === 'RightTank') await screenshot(page, device, 'rocket');
    if (++placed > 20) throw new Error(ship + ': more than 20 outlines offered');
  }
  return { ship, placed };
}

const DOTS = 'States/CommandPost/Screen';

// A dot shows its highlight (the first child of its first child) while it is the one to reach.
async function glows(page, dot) {
  const glow = (await activeChildren(page, dot))[0];
  return !!glow && (await activeChildren(page, dot + '/' + glow)).length > 0;
}

const dotBeeps = (trace) => trace.lines.filter((r) => r.ev === 'sfx' && r.name === 'DotBeep').length;

// The course on the command post's screen: one stroke from the first dot through the others, left
// to right, the finger a unit below each since the line's end is drawn that far above it; at each
// dot the finger rests until the game has joined it (two beeps) and offers the next.
async function joinDots(page, trace, device) {
  const names = await poll('the dots', async () => {
    const shown = await activeChildren(page, DOTS);
    return shown.length >= 2 && shown;
  }, 5);
  const dots = names.map((name) => DOTS + '/' + name);
  if (!(await glows(page, dots[1]))) throw new Error(device.name + ': ' + names[1] + ' does not show it is next');
  const points = [await requirePoint(page, dots[0])];
  for (const dot of dots.slice(1)) points.push(await requirePoint(page, dot + '+0,-1'));
  const beepsBefore = dotBeeps(trace);
  await touchPath(page, points, async (p) => {
    await poll(names[p] + ' joined', () => dotBeeps(trace) - beepsBefore >= 2 * p, 5);
    if (p + 1 < dots.length && !(await glows(page, dots[p + 1])))
      throw new Error(device.name + ': ' + names[p + 1] + ' does not show it is next after ' + names[p]);
  });
  const beeps = dotBeeps(trace) - beepsBefore;
  if (beeps !== 2 * (dots.length - 1))
    throw new Error(device.name + ': ' + beeps + ' dot beeps for ' + (dots.length - 1) + ' dots joined');
  return { dots: names.length, beeps };
}

const PAD = 'States/Cosmodrome';
const sfxCount = (trace, name) => trace.lines.filter((r) => r.ev === 'sfx' && r.name === name).length;

// Does `act` (a tap or a drag) until the game answers with a new `name` sound; an attempt before
// the element is ready, or a drop that misses, is tried again.
async function untilSfx(trace, name, act, what, tries = 3, seconds = 4) {
  const before = sfxCount(trace, name);
  for (let attempt = 1; ; attempt++) {
    await act();
    try {
      return await poll(what, () => sfxCount(trace, name) > before && trace.lines.filter(
        (r) => r.ev === 'sfx' && r.name === name)[before], seconds);
    } catch (e) {
      if (attempt === tries) throw e;
    }
  }
}

// The cosmodrome's seven steps, each in its turn, up to the lift-off.
async function playCosmodrome(page, trace, device) {
  const ship = await poll('the rocket on the pad', async () => (await activeChildren(page, PAD + '/Ship'))[0], 5);
  const rocket = PAD + '/Ship/' + ship;
  const drag = async (from, to) => touchDrag(page, await requirePoint(page, from), await requirePoint(page, to));
  await untilSfx(trace, 'OpenCloseRocket', () => tapNode(page, rocket), 'the rocket opening');
  // The astronaut is held 50 px above the finger and a unit above that; it may be taken once the
  // head is open (2 s).
  await pause(2.2);
  await untilSfx(trace, 'MetalStep', () => drag(PAD + '/AstronautFace', rocket + '+0,-2'),
    'the astronaut walking to the rocket', 3, 6);
  await trace.wait('the lift', (r) => r.ev === 'sfx' && r.name === 'Elevator', 20);
  // The ride down ends the step; until then a tap on the rocket does nothing.
  await untilSfx(trace, 'OpenCloseRocket', () => tapNode(page, rocket), 'the rocket closing', 20, 1);
  // Each hose's tank shows once the hose has slid in; the held point is 50 px above the finger.
  for (const [hose, tank] of [['PipeLeft', 'LeftTank'], ['PipeRight', 'RightTank']]) {
    const tankPath = rocket + '/Body/' + tank;
    await poll(hose + ' in', () => nodePoint(page, tankPath), 15);
    await pause(0.3);
    await untilSfx(trace, 'FillFuel', () => drag(PAD + '/' + hose, tankPath + '+0,-1'), hose + ' on its tank');
  }
  // Both tanks fill before a hose may be taken off; after one flies home the other waits 1.2 s.
  const off = await untilSfx(trace, 'HoseDisconnect', () => tapNode(page, PAD + '/PipeLeft'),
    'PipeLeft taken off', 15, 1);
  const firstStream = await poll('PipeLeft home', () => trace.lines.find(
    (r) => r.ev === 'sfx' && r.name === 'Stream' && r.at >= off.at), 10);
  await pause(Math.max(0, 1.5 - (Date.now() - firstStream.at) / 1000));
  await untilSfx(trace, 'HoseDisconnect', () => tapNode(page, PAD + '/PipeRight'), 'PipeRight taken off', 5, 1);
  await trace.wait('PipeRight home', (r) => r.ev === 'sfx' && r.name === 'Stream' && r.at > firstStream.at, 10);
  // The tower may be pushed once the hoses are home.
  await untilSfx(trace, 'TowerMove', () => drag(PAD + '/Tower', PAD + '/TowerHolder+0,-1'), 'the tower pushed', 5);
  await untilSfx(trace, 'TowerMove', () => drag(PAD + '/Trap', PAD + '/TrapHolder+0,-1'), 'the trap pushed', 5);
  const start = await trace.wait('the lift-off', (r) => r.ev === 'sfx' && r.name === 'SpaceShuttleStartAndFlight', 10);
  await pause(Math.max(0, 2 - (Date.now() - start.at) / 1000));
  await screenshot(page, device, 'liftoff');
  return { ship };
}

const SPACE = 'States/Space';
// How far up and down the rocket may go, world units from the middle.
const BAND = 5.5;

// The finger's sweep when no coin is near, world units: up and down through the band slowly
// enough that a coin line met on the way passes within the rocket's reach.
const SWEEP_HEIGHT = 4.5, SWEEP_SPEED = 1;
// Coins come this far apart along their line.
const COIN_SPACING = 6;

// The flight by touch: a press alone on empty sky leaves the rocket where it is and its release
// sends it there; a drag takes it along; then, until the Moon comes into view, the finger goes to
// the height of the coin it can see when that one comes next (the first put into the scene: only
// it is found by its name), or else sweeps slowly up and down.
async function flySpace(page, trace, device) {
  const ship = await poll('the rocket in space', async () => (await activeChildren(page, SPACE + '/Ship'))[0], 5);
  const rocket = SPACE + '/Ship/' + ship;
  // The scene's node sits at the world's middle; heights are read from the page through it.
  const origin = await requirePoint(page, SPACE);
  const unit = origin.y - (await requirePoint(page, SPACE + '+0,1')).y;
  const world = (p) => ({ x: (p.x - origin.x) / unit, y: (origin.y - p.y) / unit });
  const rocketAt = async () => world(await requirePoint(page, rocket));
  const rocketX = (await rocketAt()).x;
  // The finger goes ahead of the rocket so as not to hide it.
  const fingerAt = (height) => ({ x: origin.x + (rocketX + 3) * unit, y: origin.y - height * unit });
  const reaches = (height, what) =>
    poll(what, async () => Math.abs((await rocketAt()).y - height) < 0.2, 10);
  const hand = await finger(page);
  let chased = 0;
  try {
    // Nothing drifting has come this far left yet, so the finger is on empty sky.
    const before = (await rocketAt()).y;
    await hand.down(fingerAt(3));
    await pause(0.6);
    const pressed = (await rocketAt()).y;
    if (Math.abs(pressed - before) > 0.05)
      throw new Error(device.name + ': a press alone moved the rocket from ' + before.toFixed(2) + ' to ' + pressed.toFixed(2));
    await hand.up();
    await reaches(3, 'the rocket at the height the finger was lifted');
    await hand.down(fingerAt(3));
    await hand.slide(fingerAt(-3), 24);
    await reaches(-3, 'the rocket following the finger down while it is held');
    // The sweep goes on up from there.
    const sweepStart = Date.now() - (SWEEP_HEIGHT - 3) / SWEEP_SPEED * 1000;
    const sweep = () => {
      const d = ((Date.now() - sweepStart) / 1000 * SWEEP_SPEED) % (4 * SWEEP_HEIGHT);
      return d < 2 * SWEEP_HEIGHT ? d - SWEEP_HEIGHT : 3 * SWEEP_HEIGHT - d;
    };
    const end = Date.now() + 90 * 1000;
    for (;;) {
      if (trace.lines.some((r) => r.ev === 'state' && r.name === 'PlanetState'))
        throw new Error(device.name + ': the flight ended without the Moon coming into view');
      const moon = await requirePoint(page, SPACE + '/Moon');
      if (moon.x < device.viewport.width && moon.y > 0) break;
      if (Date.now() > end) throw new Error(device.name + ': no Moon after 90 s of flight');
      const coin = await nodePoint(page, SPACE + '/Coin');
      const c = coin && world(coin);
      const next = c && c.x > rocketX + 1 && c.x < rocketX + 1 + COIN_SPACING && Math.abs(c.y) <= BAND;
      if (next) chased++;
      await hand.slide(fingerAt(next ? c.y : sweep()), 3);
      await pause(0.1);
    }
  } finally {
    await hand.done();
  }
  await screenshot(page, device, 'moon');
  const coins = sfxCount(trace, 'DotBeep');
  // Coins pass the rocket every two seconds along a line a step apart; a sweep crosses it.
  if (coins < 1) throw new Error(device.name + ': no coin caught in the whole flight');
  return { ship, coins, chased };
}

const MOON_COLOURS = 5, SUIT_COLOURS = 4;

// The landing: the astronaut tapped walks, plants the flag and cheers, then the profile is saved
// with the next colours.
async function plantFlag(page, trace, device) {
  await screenshot(page, device, 'planet');
  await untilSfx(trace, 'Step1', () => tapNode(page, 'States/Planet/AstronautFace'), 'the astronaut walking', 3, 4);
  await trace.wait('the flag set', (r) => r.ev === 'sfx' && r.name === 'SetFlag', 15);
  const victory = await trace.wait('the cheer', (r) => r.ev === 'sfx' && /^Victory[1-3]$/.test(r.name), 15);
  // As the native script takes it: a second into the cheer, before the switch home.
  await pause(Math.max(0, 1 - (Date.now() - victory.at) / 1000));
  await screenshot(page, device, 'planted');
  const saved = await trace.wait('the next colours saved', (r) => r.ev === 'save', 15);
  await trace.wait('home after the landing', (r) => r.ev === 'state' && r.name === 'MainMenuState', 15);
  return { victory: victory.name, saved: JSON.parse(saved.value) };
}

// The profile as the browser keeps it: the game's folder /profile is kept (web/pre.js) in an
// IndexedDB database named after the folder holding each file under its path; null when absent.
async function storedProfile(page) {
  const text = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/profile');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/profile/prefs.json');
      get.onerror = () => { db.close(); reject(get.error); };
      get.onsuccess = () => {
        db.close();
        resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
      };
    };
  }));
  if (!text) return null;
  const record = JSON.parse(text).PlayerData;
  return record ? JSON.parse(record) : null;
}

const sameRecord = (a, b) => JSON.stringify(Object.entries(a).sort()) === JSON.stringify(Object.entries(b).sort());

// The advertisements of a visit: each shown from its request to its close, with the requests the
// page made meanwhile (each one also checked with all the others for what it tells).
function adFlow(trace) {
  const shown = trace.ads.filter((r) => r.action === 'show');
  const during = requests.log.filter((r) => shown.some((show) => {
    const closed = trace.ads.find((c) => c.kind === show.kind && c.action === 'closed' && c.at >= show.at);
    return r.at >= show.at && r.at <= (closed ? closed.at : Date.now());
  }));
  return { requested: trace.ads.filter((r) => r.action === 'request').length, shown: shown.length,
    requestsWhileShown: during.map((r) => r.url) };
}

async function playJourney(browser, base, device) {
  const { context, page, trace } = await openGame(browser, base, device);
  const report = { device: device.name, seconds: {} };
  let lapStart = Date.now();
  const lap = (scene) => {
    report.seconds[scene] = +((Date.now() - lapStart) / 1000).toFixed(1);
    lapStart = Date.now();
  };
  await trace.wait('page MainPage', (r) => r.ev === 'page' && r.name === 'MainPage');
  // A first visit: the clips are rendered beside the game; from the moment all are in, every sound
  // the journey asks for must sound.
  report.sounds = await soundsIn(page, device.name + ' first visit');
  trace.silent = [];
  lapStart = Date.now();
  await tapNode(page, 'UI/MainPage/SaveArea/PlayButton');
  await trace.wait('page EngineeringPage', (r) => r.ev === 'page' && r.name === 'EngineeringPage');
  // The second rocket, as in the native game's run.
  await pause(1);
  await tapNode(page, 'UI/EngineeringPage/SafeArea/ScrollInput/Right');
  await pause(1.5);
  trace.clear();
  await tapNode(page, 'UI/EngineeringPage/SafeArea/ScrollInput/Select');
  await trace.wait('the rocket chosen', (r) => r.ev === 'save');
  report.hangar = await assembleRocket(page, trace, device);
  lap('hangar');

  await enterScene(page, trace, 'SchoolState', 'SchoolPage');
  await screenshot(page, device, 'school');
  await tapNode(page, 'UI/SchoolPage/SafeArea/AstronautTypeSelect/Dog');
  const figure = 'Dog2';
  await poll('the dogs on the rug', () => nodePoint(page, 'States/School/Dogs/' + figure), 5);
  await pause(0.5);
  await tapNode(page, 'States/School/Dogs/' + figure);
  const saved = await trace.wait('the astronaut saved', (r) => r.ev === 'save');
  // The profile as the journey sets out: the colours it was started with, rocket and astronaut chosen.
  const setOut = JSON.parse(saved.value);
  const astronaut = ASTRONAUTS[setOut.astronautType];
  if (astronaut !== figure) throw new Error(device.name + ': tapped ' + figure + ' but ' + astronaut + ' was saved');
  report.astronaut = astronaut;
  lap('school');

  await enterScene(page, trace, 'GymState', 'GymPage');
  await screenshot(page, device, 'gym');
  let taps = 0;
  const runner = await requirePoint(page, 'States/Gym/Astronaut');
  while (!trace.lines.some((r) => r.ev === 'state' && r.name === 'DressingState')) {
    if (++taps > 120) throw new Error(device.name + ': the gym run was not over after 120 taps');
    await page.touchscreen.tap(runner.x, runner.y);
    await pause(0.3);
  }
  report.gymTaps = taps;
  lap('gym');

  await enterScene(page, trace, 'DressingState', 'DressingRoomPage');
  await screenshot(page, device, 'dressing');
  for (const name of CLOTHES)
    await dragOnto(page, 'States/DressingRoom/Clothes/' + name, 'States/DressingRoom/Contour/' + name, name);
  await pause(0.5);
  await screenshot(page, device, 'dressed');
  await enterScene(page, trace, 'CommandPostState', 'CommandPostPage', 10);
  await screenshot(page, device, 'post');
  lap('dressing');

  report.post = await joinDots(page, trace, device);
  // The cosmodrome follows a second after the last dot.
  await screenshot(page, device, 'course');
  await enterScene(page, trace, 'CosmodromeState', 'CosmodromePage', 10);
  await screenshot(page, device, 'cosmodrome');
  lap('post');

  report.cosmodrome = await playCosmodrome(page, trace, device);
  await enterScene(page, trace, 'SpaceState', 'SpacePage', 30);
  await screenshot(page, device, 'space');
  lap('cosmodrome');

  report.space = await flySpace(page, trace, device);
  await enterScene(page, trace, 'PlanetState', 'PlanetPage', 30);
  lap('space');

  const landing = await plantFlag(page, trace, device);
  // One colour step on from the journey's start, wrapping round; nothing else in the profile changes.
  const next = { ...setOut, moonColor: (setOut.moonColor + 1) % MOON_COLOURS,
    playerColor: (setOut.playerColor + 1) % SUIT_COLOURS };
  if (!sameRecord(landing.saved, next))
    throw new Error(device.name + ': the landing saved ' + JSON.stringify(landing.saved) + ', not ' + JSON.stringify(next));
  await enterScene(page, trace, 'MainMenuState', 'MainPage', 15);
  await screenshot(page, device, 'home');
  lap('planet');
  if (trace.silent.length)
    throw new Error(device.name + ': the journey asked for sounds not in: ' + trace.silent.map((r) => r.name || r.ev).join(', '));
  report.planet = { victory: landing.victory, moonColor: [setOut.moonColor, next.moonColor],
    playerColor: [setOut.playerColor, next.playerColor] };
  report.ads = adFlow(trace);
  await keepsNoIdentifier(context, page, device.name + ' journey');

  // Kept by the browser: written through to its storage, and the game started again takes it up,
  // as its next save shows (the music switch saves the whole profile).
  await poll('the next colours in the browser\'s storage', async () => {
    const stored = await storedProfile(page);
    return stored && sameRecord(stored, next);
  }, 15);
  trace.clear();
  await page.reload();
  await trace.wait('the menu after the reload', (r) => r.ev === 'page' && r.name === 'MainPage', 60);
  await pause(SETTLED_SECONDS);
  await tapNode(page, 'UI/MainPage/SaveArea/MusicButton');
  const after = JSON.parse((await trace.wait('a save after the reload', (r) => r.ev === 'save')).value);
  if (!sameRecord(after, { ...next, isMusicEnabled: !next.isMusicEnabled }))
    throw new Error(device.name + ': after a reload the game saved ' + JSON.stringify(after) + ', not the landing\'s colours');
  lap('reload');
  await context.close();
  return report;
}

// The native game's frame statistics for the device's size: one JSON line per scene visit.
function nativeFrames(device) {
  if (!nativeShots) return {};
  const file = path.join(nativeShots, outputSize(device), 'frames.jsonl');
  if (!fs.existsSync(file)) return {};
  const visits = {};
  for (const line of fs.readFileSync(file, 'utf8').split('\n').filter(Boolean)) {
    const v = JSON.parse(line);
    if (!visits[v.scene]) visits[v.scene] = v;
  }
  return visits;
}

function frameComparison(device, report) {
  const native = nativeFrames(device);
  const row = (scene, browser, visit) => ({
    device: device.name, size: outputSize(device), scene,
    'browser mean/p95': browser.mean + ' / ' + browser.p95, 'browser busy': browser.busy,
    'native p50/p95': visit ? +(visit.logic_p50_ms + visit.render_p50_ms).toFixed(2) + ' / ' +
      +(visit.logic_p95_ms + visit.render_p95_ms).toFixed(2) : 'n/a',
  });
  return [row('menu', report.menuFrames, native.MainMenuState), row('hangar', report.hangarFrames, native.EngineeringState)];
}

// What a private window or a full disk does to IndexedDB, chosen by the page's address
// (?storage=NAME), so that one context, its sounds kept, tries each. Runs in the page before it.
function troubledStorage() {
  const mode = new URLSearchParams(location.search).get('storage');
  const error = (name) => new DOMException('storage trouble from the test', name);
  if (mode === 'open-throws') {
    IDBFactory.prototype.open = () => { throw error('SecurityError'); };
  } else if (mode === 'open-fails') {
    IDBFactory.prototype.open = () => {
      const request = { error: error('InvalidStateError'), result: undefined };
      setTimeout(() => request.onerror && request.onerror({ target: request, preventDefault() {} }));
      return request;
    };
  } else if (mode === 'put-throws') {
    IDBObjectStore.prototype.put = () => { throw error('QuotaExceededError'); };
  } else if (mode === 'commit-aborts') {
    // Every write is taken, then the transaction ends as a full disk ends it.
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      const transaction = this.transaction;
      Object.defineProperty(transaction, 'error', { value: error('QuotaExceededError') });
      transaction.abort();
      return request;
    };
  }
}

// Each trouble, the warning it should bring, and whether the kept profile was read despite it.
const STORAGE_TROUBLES = [
  { name: 'open-throws', reason: 'SecurityError', read: false },
  { name: 'open-fails', reason: 'InvalidStateError', read: false },
  { name: 'put-throws', reason: 'QuotaExceededError', read: true },
  { name: 'commit-aborts', reason: 'QuotaExceededError', read: true },
];

// The game's saves in a visit: the music switch twice, then Play; the saved records.
async function switchMusicTwiceAndPlay(page, trace) {
  await trace.wait('page MainPage', (r) => r.ev === 'page' && r.name === 'MainPage', 60);
  await pause(1);
  const saves = [];
  for (let i = 0; i < 2; i++) {
    trace.clear();
    await tapNode(page, 'UI/MainPage/SaveArea/MusicButton');
    saves.push(JSON.parse((await trace.wait('a save', (r) => r.ev === 'save')).value));
  }
  await tapNode(page, 'UI/MainPage/SaveArea/PlayButton');
  await trace.state('EngineeringState');
  return saves;
}

async function visit(page, trace, query) {
  trace.clear();
  trace.profileWarnings = [];
  await page.goto(base + '/?trace' + query);
  await trace.state('MainMenuState');
}

// Storage refused or full: the game starts and plays on, says so once on the console, and what the
// browser kept before is there again on the next visit.
async function playWithTroubledStorage(browser, device) {
  const context = await deviceContext(browser, base, device);
  await context.addInitScript(troubledStorage);
  const page = await context.newPage();
  const trace = new Trace(page);
  await visit(page, trace, '');
  await soundsIn(page, 'the first visit');
  const kept = (await switchMusicTwiceAndPlay(page, trace))[1];
  await poll('the profile kept', async () => sameRecord((await storedProfile(page)) || {}, kept), 10);
  const report = {};
  for (const trouble of STORAGE_TROUBLES) {
    await visit(page, trace, '&storage=' + trouble.name);
    const [first, second] = await switchMusicTwiceAndPlay(page, trace);
    const what = trouble.name + ': ';
    if (trouble.read && !sameRecord(first, { ...kept, isMusicEnabled: !kept.isMusicEnabled }))
      throw new Error(what + 'the kept profile was not read, the game saved ' + JSON.stringify(first));
    if (second.isMusicEnabled === first.isMusicEnabled) throw new Error(what + 'the second switch saved no change');
    const warnings = trace.profileWarnings;
    if (warnings.length !== 1 || !warnings[0].includes(trouble.reason))
      throw new Error(what + 'wanted one warning naming ' + trouble.reason + ', got ' + JSON.stringify(warnings));
    report[trouble.name] = warnings[0];
  }
  await visit(page, trace, '');
  const stored = await storedProfile(page);
  if (!stored || !sameRecord(stored, kept)) throw new Error('the kept profile changed: ' + JSON.stringify(stored));
  const [after] = await switchMusicTwiceAndPlay(page, trace);
  if (!sameRecord(after, { ...kept, isMusicEnabled: !kept.isMusicEnabled }))
    throw new Error('the kept profile was not read again: the game saved ' + JSON.stringify(after));
  if (trace.profileWarnings.length) throw new Error('warnings with good storage: ' + trace.profileWarnings.join('; '));
  await context.close();
  return report;
}

// The policy holds as the site is served by our server (header and meta tag) and by a static host
// (the meta tag alone): a script put into the page does not run, eval is refused, and both are
// reported as violations, which are the only ones.
const POLICY_SERVINGS = [{ name: 'header and meta tag', header: true }, { name: 'meta tag alone', header: false }];
const PROBE_BREACH = /inline script|blocked inline|evaluate a string|blocked eval/;

async function policyHolds(browser, serving) {
  const context = await browser.newContext();
  const breaches = [];
  await watchPolicy(context, breaches);
  // The page is enough; the game need not start.
  await context.route('**/moonjourney.js', (route) => route.abort());
  if (!serving.header) {
    await context.route(base + '/', async (route) => {
      const response = await route.fetch();
      const headers = response.headers();
      delete headers['content-security-policy'];
      await route.fulfill({ response, headers });
    });
  }
  // A script of the site's own that tries eval: what DevTools evaluates is let through.
  await context.route(base + '/probe.js', (route) => route.fulfill({ contentType: 'text/javascript',
    body: "try { window.mjEvaluated = (0, eval)('true'); } catch (e) { window.mjEvaluated = false; }" }));
  const page = await context.newPage();
  const response = await page.goto(base + '/');
  const header = (await response.allHeaders())['content-security-policy'] || '';
  if (serving.header !== header.includes("frame-ancestors 'none'"))
    throw new Error(serving.name + ': the page came with the header ' + JSON.stringify(header));
  const ran = await page.evaluate(() => new Promise((resolve) => {
    const inline = document.createElement('script');
    inline.textContent = 'window.mjInlineRan = true';
    document.body.appendChild(inline);
    const probe = document.createElement('script');
    probe.src = 'probe.js';
    probe.onload = () => resolve({ inline: !!window.mjInlineRan, evaluated: window.mjEvaluated });
    document.body.appendChild(probe);
  }));
  if (ran.inline || ran.evaluated !== false) throw new Error(serving.name + ': the policy let run ' + JSON.stringify(ran));
  await poll(serving.name + ': both refusals reported', () =>
    /blocked inline/.test(breaches.join('\n')) && /blocked eval/.test(breaches.join('\n')), 5);
  const others = breaches.filter((b) => !PROBE_BREACH.test(b));
  if (others.length) throw new Error(serving.name + ': other violations: ' + others.join('; '));
  await context.close();
  return { violations: breaches.length };
}

const DEVICES = [
  { name: 'phone', viewport: { width: 844, height: 390 }, scale: 2, mobile: true },
  { name: 'phone-hd', viewport: { width: 1280, height: 720 }, scale: 1, mobile: true },
  { name: 'tablet', viewport: { width: 1024, height: 768 }, scale: 1, mobile: true },
];

const server = await serve(site);
const base = 'http://127.0.0.1:' + server.address().port;
const browser = await chromium.launch({ executablePath: findChromium(),
  args: ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'] });
const journeyDevices = (process.env.MJ_JOURNEY_DEVICES || DEVICES.map((d) => d.name).join(',')).split(',');
const frameRows = [];
let passed = 0, failed = 0;
async function run(name, play) {
  const start = Date.now();
  try {
    const report = await play();
    console.log('ok', name, '(' + ((Date.now() - start) / 1000).toFixed(1) + ' s)', JSON.stringify(report));
    passed++;
    return report;
  } catch (e) {
    console.log('FAILED', name, e.message);
    failed++;
    return null;
  }
}
if (WITH_ADS) await run(DEVICES[0].name + ' menu advertising', () => playMenuAds(browser, base, DEVICES[0]));
for (const device of WITH_ADS ? [] : DEVICES) {
  const report = await run(device.name, async () => {
    const report = await playDevice(browser, base, device);
    await compareShots(browser, device, report, ['menu', 'hangar']);
    return report;
  });
  if (report) frameRows.push(...frameComparison(device, report));
}
for (const device of WITH_ADS ? [] : DEVICES.filter((d) => journeyDevices.includes(d.name))) {
  await run(device.name + ' journey', async () => {
    const report = await playJourney(browser, base, device);
    // The command post's dots are laid at heights from the seeded random source, which the scenes
    // before draw from as their time passes (asteroids, star flashes, particles); the browser spends
    // other times there than the native script, so its dots lie elsewhere and post and course are
    // not compared. The lift-off's smoke and the flight's asteroids and coins are random too:
    // liftoff, space and moon are not compared either. The landing is the same picture apart from
    // twinkling stars, and after the tap the cheer's confetti, which covers little of it; the menu
    // at the end differs only in twinkling stars and in the music switch, which the native script
    // turned off before its journey: planet, planted and home are compared.
    await compareShots(browser, device, report, ['school', 'gym', 'dressing', 'cosmodrome', 'planet', 'planted', 'home']);
    return report;
  });
}
if (!WITH_ADS) {
  for (const serving of POLICY_SERVINGS) await run('the security policy holds, ' + serving.name, () => policyHolds(browser, serving));
  await run('storage refused or full', () => playWithTroubledStorage(browser, DEVICES[0]));
}
if (!WITH_ADS) await run('the site shows no advertising', async () => {
  if (adRecords.length) throw new Error('advertising events: ' + JSON.stringify(adRecords.slice(0, 3)));
  return { ads: 0 };
});
await run('no request leaves the site', async () => {
  if (requests.foreign.length) throw new Error('requests to elsewhere: ' + requests.foreign.slice(0, 5).join(', '));
  return { requests: requests.total };
});
await run('no request tells who the child is', async () => {
  await Promise.all(requests.checks);
  if (requests.telling.length) throw new Error('requests that tell: ' + requests.telling.slice(0, 5).join('; '));
  return { requests: requests.total };
});
await run('no security policy violation', async () => {
  if (policyBreaches.length) throw new Error(policyBreaches.length + ' violations: ' + policyBreaches.slice(0, 5).join('; '));
  return {};
});
await browser.close();
server.close();
if (frameRows.length) {
  console.log('frame times in ms (browser: interval mean/p95 and main-thread busy a frame; native: headless CPU ' +
    'a frame, logic + drawing p50/p95, software renderer; not asserted):');
  console.table(frameRows);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
