// The page's figures, measured beside a floor page in the same run (all the
// browser's processes): the size as served, the time to the intro, the
// menu's processor time beside a page with nothing but a 60 Hz timer, and
// the menu hidden beside a page with nothing in it hidden in a browser of
// its own.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch } from './browser.mjs';
import {
  cpuShare, cpuShares, cursorOn, endCase, fail, pageDir, pageFiles, run, scratch, shotWhen, sleep, startCase,
  waitForIntro,
} from './harness.mjs';

const percent = (share, digits = 1) => `${(100 * share).toFixed(digits)} %`;

// The page a browser downloads: every file, and its gzip-compressed size
// (the data package is compressed already and unpacked by the page).
function pageSizes() {
  let raw = 0, gzip = 0;
  for (const f of [...pageFiles(), 'rotorcave-data.js', 'rotorcave.data.gz']) {
    const bytes = fs.readFileSync(path.join(pageDir, f));
    raw += bytes.length;
    gzip += f.endsWith('.gz') ? bytes.length : zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzip };
}

// The floors: a page that wakes 60 times a second and does nothing, and a
// page with nothing in it at all.
export function makeFloorPages() {
  for (const [name, html] of [['timer', '<title>60 Hz</title><script>setInterval(() => {}, 1000 / 60);</script>'],
    ['nothing', '<title>Nothing</title>']]) {
    const dir = path.join(scratch, 'pages', name);
    fs.mkdirSync(dir, { recursive: true });
    fs.writeFileSync(path.join(dir, 'index.html'), `<!DOCTYPE html>${html}`);
  }
}

async function timerPage(ms) {
  await startCase('bench-timer', 'timer');
  const share = await cpuShare(ms);
  await endCase();
  return share;
}

export async function benchmarks() {
  const sizes = pageSizes();
  run.figures.push(`page as served: ${(sizes.raw / 1e6).toFixed(2)} MB, ${(sizes.gzip / 1e6).toFixed(2)} MB gzip-compressed`);
  if (sizes.raw > 2e6 || sizes.gzip > 1e6) {
    console.log('  FAILED the page is larger than 2 MB or 1 MB compressed');
    run.failedCases.push('size');
  }

  // A normal load: no error on the browser's console (a favicon missing,
  // say), no request refused.
  const troubles = [];
  const started = await startCase('bench-menu', 'shipped', '', null, (page) => {
    page.on('console', (m) => { if (m.type() === 'error') troubles.push(m.text()); });
    page.on('response', (r) => { if (r.status() >= 400) troubles.push(`${r.status()} ${r.url()}`); });
  });
  const introMs = await waitForIntro(started);
  if (introMs === null) fail('no intro within 10 s');
  else run.figures.push(`navigation to the intro shown: ${introMs} ms`);
  await run.page.click('#screen');
  await shotWhen(15, 'menu', ...cursorOn(0));
  const menu = await cpuShare(5000);
  if (troubles.length) fail(`a normal load: ${troubles.join('; ')}`);
  await endCase();
  const timer = await timerPage(5000);
  run.figures.push(`waiting in the menu: ${percent(menu)} of a core; the 60 Hz timer page: ${percent(timer)}`);
}

// ------------------------------------------------------------- hidden

// The first 1.5 s after another tab is brought to the front cost the
// browser 0.08 to 0.12 s, the same for a page with nothing in it.
const tabSwitchMs = 1500;
const hiddenMs = 10000;

// The menu's tab hidden behind an empty tab, beside a page with nothing in
// it hidden the same way at the same time in a browser of its own started
// with this one: what a browser does of its own some time after it started
// (its databases, its memory reports, a memory-saving garbage collection
// in every tab, 0.2 to 0.3 s of processor time 30 s after the start, some
// 0.03 s a minute later) then falls on both alike.
export async function hiddenBenchmark() {
  const [game, floor] = await Promise.all([launch(), launch()]);
  const mainBrowser = run.browser;
  try {
    run.browser = game.browser;
    const [started, nothing] = await Promise.all([startCase('bench-hidden-menu', 'shipped'), floor.browser.newPage()]);
    await nothing.goto(`${run.server.url}nothing/`);
    if (await waitForIntro(started) === null) fail('no intro within 10 s');
    await run.page.click('#screen');
    await shotWhen(15, 'menu', ...cursorOn(0));
    await sleep(2000);
    const fronts = await Promise.all([game.browser.newPage(), floor.browser.newPage()]);
    await Promise.all(fronts.map((p) => p.bringToFront()));
    await sleep(tabSwitchMs);
    const [menu, empty] = await cpuShares(hiddenMs, game.browser, floor.browser);
    run.figures.push(`the menu's tab hidden: ${percent(menu, 2)} of a core; a page with nothing in it hidden: ` +
      `${percent(empty, 2)}; the hidden game's own: ${percent(menu - empty, 2)} (goal 0.5 %)`);
    await endCase();
  } finally {
    run.browser = mainBrowser;
    await Promise.all([game.close(), floor.close()]);
  }
}
