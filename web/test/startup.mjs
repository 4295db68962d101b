// Times the site's start in headless Chromium on the phone (844x390 at 3x), from navigation to the
// game's first state line (where the fade to the menu begins) and to the menu's page shown: a first
// visit (empty storage), a repeat visit (the site, its service worker and the kept sounds stored),
// and a repeat visit with the CPU slowed 4x as on a low-end phone. Several sites are timed side by
// side, a round of each in turn, so that a busy machine slows them alike. It reports, it asserts
// nothing: timings depend on the machine.
// Usage: node web/test/startup.mjs [LABEL=]SITE_DIR... (playwright-core on NODE_PATH)
// MJ_STARTUP_ROUNDS=N rounds (default 3); the medians are reported, and every round's figures.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { serve, findChromium } from './site.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const ROUNDS = Number(process.env.MJ_STARTUP_ROUNDS || 3);
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SLOW_CPU = 4;
const sites = process.argv.slice(2).map((arg, i) => {
  const at = arg.indexOf('=');
  const [label, dir] = at > 0 ? [arg.slice(0, at), arg.slice(at + 1)] : ['site' + (i + 1), arg];
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error('no site in ' + dir);
  return { label, dir: path.resolve(dir) };
});
if (!sites.length) {
  console.error('usage: node web/test/startup.mjs [LABEL=]SITE_DIR...');
  process.exit(2);
}

// The page notes, by its own clock (milliseconds from navigation), the first state line and the
// first page shown, as the game prints them on the console.
function markTraceLines() {
  window.__mjMarks = {};
  const log = console.log.bind(console);
  console.log = (...args) => {
    const text = String(args[0]);
    const marks = window.__mjMarks;
    if (marks.state === undefined && text.includes('"ev":"state"')) marks.state = performance.now();
    if (marks.page === undefined && text.includes('"ev":"page"')) marks.page = performance.now();
    log(...args);
  };
}

const pause = (s) => new Promise((r) => setTimeout(r, s * 1000));

async function until(what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await check();
    if (answer) return answer;
    if (Date.now() > end) throw new Error('not seen in ' + seconds + ' s: ' + what);
    await pause(0.05);
  }
}

// One visit in a new tab of the context: the two moments, and what the sounds did.
async function visit(context, url, cpuRate) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (cpuRate > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuRate });
  await page.goto(url);
  const marks = await until('the menu', () => page.evaluate(() => window.__mjMarks.page !== undefined && window.__mjMarks), 60);
  // Every sound in (this build tells), or a while for a build that does not, before the tab goes.
  const sounds = await until('the sounds', () => page.evaluate(() => {
    const s = window.Module && window.Module.mjSounds;
    if (!s) return performance.now() > window.__mjMarks.page + 2000 ? { none: true } : null;
    return s.ready + s.failed >= s.total ? { cached: s.cached, rendered: s.rendered, failed: s.failed, ms: s.ms } : null;
  }), 120);
  await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
  await cdp.detach();
  await page.close();
  return { start: Math.round(marks.state), menu: Math.round(marks.page), sounds };
}

async function visits(browser, site) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(markTraceLines);
  try {
    const url = site.base + '/?trace';
    const first = await visit(context, url, 1);
    // The service worker stores the site at install; the next visit comes once it is in.
    await pause(1);
    const repeat = await visit(context, url, 1);
    const slow = await visit(context, url, SLOW_CPU);
    return { first, repeat, slow };
  } finally {
    await context.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const soundText = (s) => s.none ? 'made before the start' :
  `${s.cached} kept, ${s.rendered} rendered${s.failed ? ', ' + s.failed + ' failed' : ''}, all in ${s.ms} ms`;

for (const site of sites) {
  site.server = await serve(site.dir);
  site.base = 'http://127.0.0.1:' + site.server.address().port;
  site.rounds = [];
}
const browser = await chromium.launch({ executablePath: findChromium(),
  args: ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'] });
try {
  for (let round = 1; round <= ROUNDS; round++) {
    for (const site of sites) {
      const result = await visits(browser, site);
      site.rounds.push(result);
      console.log(`round ${round} ${site.label}: ` + ['first', 'repeat', 'slow'].map((k) =>
        `${k} start ${result[k].start} menu ${result[k].menu} ms (sounds ${soundText(result[k].sounds)})`).join('; '));
    }
  }
} finally {
  await browser.close();
  for (const site of sites) site.server.close();
}

const VISITS = { first: 'first visit', repeat: 'repeat visit', slow: `repeat visit, CPU ${SLOW_CPU}x slower` };
const rows = [];
for (const site of sites)
  for (const [key, name] of Object.entries(VISITS))
    rows.push({ site: site.label, visit: name,
      'start ms (median)': median(site.rounds.map((r) => r[key].start)),
      'menu ms (median)': median(site.rounds.map((r) => r[key].menu)),
      'start ms (rounds)': site.rounds.map((r) => r[key].start).join(' '),
      sounds: soundText(site.rounds[site.rounds.length - 1][key].sounds) });
console.log(`from navigation to the game's first state line (start) and its menu page (menu), phone ` +
  `${PHONE.viewport.width}x${PHONE.viewport.height} at ${PHONE.deviceScaleFactor}x, ${ROUNDS} rounds; not asserted:`);
console.table(rows);
