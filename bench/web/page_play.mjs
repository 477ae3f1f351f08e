// The page's processor cost on the shipped level 1, against its floor in
// the same run: Debian's headless Chromium (every process of it) over a few
// seconds of each, the median of several fresh pages.
//
//   node bench/web/page_play.mjs [runs] [web build dir...]
//
// With several builds (an older one beside the new), each scenario is run
// on each build in turn, run after run.
//
// - floor: a page with nothing but a 60 Hz timer;
// - the main menu waiting for a key;
// - hovering at the start of level 1 (no key; its first screen has no
//   enemy: the game runs its 60 frames a second and shows almost none);
// - frames: a page with nothing but a canvas on which a helicopter-sized
//   rectangle moves 30 times a second, as the helicopter does in flight:
//   what the browser itself spends on those frames;
// - flying right through level 1's open cave with the key held (first
//   down to the middle, then right: about 30 changed frames a second);
// - flying right the same way on a page half a minute older, when the
//   browser has compiled the game's busiest code (flySettled);
// - flying right from the start into the rock ahead, the crash and its
//   explosion;
// - a rocket's flight and explosion on the rock ahead (its frames and the
//   dust after them).
// Needs tests/web's puppeteer-core (npm ci there). Not part of the tests.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { cpuSecondsBetween, cpuSecondsByThread, launch, serve } from '../../tests/web/browser.mjs';

const runs = Number(process.argv[2] || 5);
const webBuilds = (process.argv.length > 3 ? process.argv.slice(3) : ['build-web']).map((d) => path.resolve(d));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'rotorcave-page-bench-'));
webBuilds.forEach((dir, i) => fs.cpSync(path.join(dir, 'page'), path.join(scratch, `game${i}`), { recursive: true }));
fs.mkdirSync(path.join(scratch, 'timer'));
fs.writeFileSync(path.join(scratch, 'timer', 'index.html'),
  '<!doctype html><title>timer</title><canvas width=640 height=480></canvas>' +
  '<script>let n = 0; setInterval(() => { ++n; }, 1000 / 60);</script>');
// The canvas as the game's page makes it; every other tick of the 60 Hz
// timer a 55 x 31 rectangle moves 5 pixels.
fs.mkdirSync(path.join(scratch, 'frames'));
fs.writeFileSync(path.join(scratch, 'frames', 'index.html'),
  '<!doctype html><title>frames</title><canvas id=c width=640 height=480></canvas><script>' +
  "const screen = c.getContext('2d', { alpha: false, desynchronized: true });" +
  'const image = screen.createImageData(640, 480); const pixels = new Uint32Array(image.data.buffer);' +
  'let n = 0; setInterval(() => { if (++n % 2) return; const x = (n * 5 / 2) % 580;' +
  'for (let y = 200; y < 231; ++y) pixels.fill(0xFF000000 | n * 4099, y * 640 + x, y * 640 + x + 55);' +
  'screen.putImageData(image, 0, 0, x, 200, 55, 31); }, 1000 / 60);</script>');

const server = await serve(scratch);
const chromium = await launch();
const browser = chromium.browser;

// The share of one core the browser used over `ms`: what each thread used
// meanwhile, so that the renderer of a page closed just before, which
// leaves during the measurement, takes nothing away; counted by the
// scheduler in nanoseconds, since a process's 10 ms ticks are half a
// point of a two-second measurement.
async function share(ms) {
  const pid = browser.process().pid;
  const before = cpuSecondsByThread(pid);
  const start = Date.now();
  await sleep(ms);
  const used = cpuSecondsBetween(before, cpuSecondsByThread(pid));
  return 100 * used / ((Date.now() - start) / 1000);
}

// A fresh page of the game at the start of level 1 (keys typed during the
// intro wait for the menu), or at the menu.
let game = 0;  // the build now measured
async function gamePage(intoLevel) {
  const page = await browser.newPage();
  await page.goto(`${server.url}game${game}/`);
  await page.waitForSelector('#screen');
  await page.focus('#screen');
  await page.click('#screen');
  if (intoLevel) {
    for (const key of ['Enter', 'Enter']) {
      await page.keyboard.press(key);
      await sleep(100);
    }
  }
  await sleep(11500);
  return page;
}

async function closed(page) {
  await page.close();
  await sleep(1000);
}

// One of the floor pages, measured over `ms` once it has settled.
async function floorPage(name, ms) {
  const page = await browser.newPage();
  await page.goto(`${server.url}${name}/`);
  await sleep(1500);
  const figure = await share(ms);
  await closed(page);
  return figure;
}

// Two seconds of flying right with the key held, from 300 ms after it was
// pressed; the changed frames a second shown meanwhile are kept.
const flyFrames = [];
async function flownRight(page) {
  await page.keyboard.down('ArrowRight');
  await sleep(300);
  const framesBefore = await page.evaluate(() => Module.rotorcaveHost.frames);
  const start = Date.now();
  const figure = await share(2000);
  const framesShown = await page.evaluate(() => Module.rotorcaveHost.frames) - framesBefore;
  flyFrames.push(framesShown / ((Date.now() - start) / 1000));
  await page.keyboard.up('ArrowRight');
  await closed(page);
  return figure;
}

const scenarios = {
  floor: () => floorPage('timer', 4000),
  async menu() {
    const page = await gamePage(false);
    const figure = await share(4000);
    await closed(page);
    return figure;
  },
  async hover() {
    const page = await gamePage(true);
    const figure = await share(3000);
    await closed(page);
    return figure;
  },
  frames: () => floorPage('frames', 2000),
  async fly() {
    const page = await gamePage(true);
    // Down to the middle of the cave, clear of the rock above.
    await page.keyboard.down('ArrowDown');
    await sleep(1500);
    await page.keyboard.up('ArrowDown');
    return flownRight(page);
  },
  // The same half a minute later: by then the browser has compiled the
  // game's busiest code with its optimizing compilers, which a fresh page
  // is still doing (about a point of a core), and the helicopter has sunk
  // to the cave's middle on its own.
  async flySettled() {
    const page = await gamePage(true);
    await sleep(31500);
    return flownRight(page);
  },
  async crash() {
    const page = await gamePage(true);
    await page.keyboard.down('ArrowRight');
    const figure = await share(1500);
    await page.keyboard.up('ArrowRight');
    await closed(page);
    return figure;
  },
  async explosion() {
    const page = await gamePage(true);
    // The rocket reaches the rock ahead within a few of its steps.
    await page.keyboard.press('Space');
    await sleep(250);
    const figure = await share(2000);
    await closed(page);
    return figure;
  },
};

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
const results = {};
try {
  // Interleaved, so that a busy moment of the machine falls on all of them.
  for (let r = 0; r < runs; ++r) {
    for (const [name, run] of Object.entries(scenarios)) {
      for (game = 0; game < webBuilds.length; ++game) {
        // The floors are the same pages whatever the build: once a run.
        const floor = name === 'floor' || name === 'frames';
        if (floor && game > 0) continue;
        const key = floor || webBuilds.length === 1 ? name : `${name} ${game + 1}`;
        (results[key] ||= []).push(await run());
      }
    }
  }
} finally {
  await chromium.close();
  server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
console.log(`the page in headless Chromium, all its processes, % of a core (median of ${runs}; load ${os.loadavg()[0].toFixed(1)})`);
webBuilds.forEach((dir, i) => console.log(`build ${i + 1}: ${dir}`));
for (const [name, values] of Object.entries(results)) {
  console.log(`${name.padEnd(12)} ${median(values).toFixed(1).padStart(6)} %   (${values.map((v) => v.toFixed(1)).join(' ')})`);
}
console.log(`flying showed ${median(flyFrames).toFixed(0)} changed frames a second (${flyFrames.map((v) => v.toFixed(0)).join(' ')})`);
