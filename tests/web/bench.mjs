// The page's figures, measured beside a page with nothing but a 60 Hz timer
// in the same run (all the browser's processes): the size as served, the
// time to the intro, the menu's processor time, and the same page hidden. Printed, and failed only
// where a goal is missed by far more than a busy machine explains.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  cpuShare, cursorOn, endCase, fail, pageDir, pageFiles, run, scratch, shotWhen, sleep, startCase, waitForIntro,
} from './harness.mjs';

const percent = (share) => `${(100 * share).toFixed(1)} %`;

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

// The floor: a page that wakes 60 times a second and does nothing.
export function makeTimerPage() {
  const dir = path.join(scratch, 'pages', 'timer');
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(path.join(dir, 'index.html'),
    '<!DOCTYPE html><title>60 Hz</title><script>setInterval(() => {}, 1000 / 60);</script>');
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
  // Hidden behind an empty tab: the game paused, the page next to idle.
  const other = await run.browser.newPage();
  await other.bringToFront();
  await sleep(1500);
  const hiddenShare = await cpuShare(5000);
  await endCase();
  // The floor: the empty tab on its own.
  await sleep(1500);
  const emptyShare = await cpuShare(5000);
  await other.close();
  run.figures.push(`the menu's tab hidden: ${percent(hiddenShare)} of a core (goal 0.5 %); the empty tab in front alone: ${percent(emptyShare)}`);
  if (hiddenShare > 0.02) fail(`the hidden page took ${percent(hiddenShare)} of a core`);
  const timer = await timerPage(5000);
  run.figures.push(`waiting in the menu: ${percent(menu)} of a core; the 60 Hz timer page: ${percent(timer)}`);
}
