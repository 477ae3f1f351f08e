// The page in a real browser: Debian's headless Chromium loads the web build,
// keys are typed into the canvas, the canvas is read back to the 16 colour
// numbers and checked by the window tests' probe (tests/e2e/probe.cpp), and
// the web host's tone log is measured. Every case loads a page folder of
// its own, with the shipped data or a fixture the probe makes from it.
//
//   node tests/web/run_web.mjs [web build dir] [native build dir] [artifacts dir]
//
// Canvases and console text of the cases that failed stay in the artifacts
// dir (default <web build>/web-artifacts). Prints the page's figures: its
// size as served, the time to the intro, and the browser's processor time.
// ROTORCAVE_WEB_SCREENSHOT=<file.png> keeps a picture of the page in the menu.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { cpuSecondsOfTree, launch, serve } from './browser.mjs';

const webBuild = path.resolve(process.argv[2] || 'build-web');
const nativeBuild = path.resolve(process.argv[3] || 'build');
const artifacts = path.resolve(process.argv[4] || path.join(webBuild, 'web-artifacts'));
const pageDir = path.join(webBuild, 'page');
const probe = path.join(nativeBuild, 'tests/e2e/e2e_probe');
const data = path.join(nativeBuild, 'data');
const packData = path.join(webBuild, 'pack_data.sh');
const golden = path.join(nativeBuild, 'tests/demos/golden_demos');
const demosDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../demos');
// The golden demo replayed in the page: a crash after a side crash, the
// wreck, the menus and a game again.
const goldenDemo = 'crashes';
for (const f of [path.join(pageDir, 'rotorcave.wasm'), probe, path.join(data, 'levels.inf'), packData, golden]) {
  if (!fs.existsSync(f)) {
    console.log(`web: ${f} is missing; build first (scripts/web.sh --build, and the probe)`);
    process.exit(2);
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'rotorcave-web-'));
fs.rmSync(artifacts, { recursive: true, force: true });
const failedCases = [];
const figures = [];
let current = null;

function fail(what) {
  console.log(`  FAILED ${what}`);
  current.ok = false;
}

// ------------------------------------------------------------- page folders

const pageFiles = ['index.html', 'page.js', 'page.css', 'rotorcave.js', 'rotorcave.wasm'];

// A page folder for `name`: the built page with the shipped data, or with a
// copy of it that `prepare(dir)` changes.
function makePage(name, prepare) {
  const dir = path.join(scratch, 'pages', name);
  fs.mkdirSync(dir, { recursive: true });
  for (const f of pageFiles) fs.copyFileSync(path.join(pageDir, f), path.join(dir, f));
  if (!prepare) {
    for (const f of ['rotorcave-data.js', 'rotorcave.data.gz']) fs.copyFileSync(path.join(pageDir, f), path.join(dir, f));
    return;
  }
  const fixture = path.join(scratch, 'data', name);
  fs.mkdirSync(path.dirname(fixture), { recursive: true });
  prepare(fixture);
  const packed = spawnSync(packData, [fixture, dir], { encoding: 'utf8' });
  if (packed.status !== 0) throw new Error(`packing ${name}: ${packed.stderr}`);
}

function probeFixture(kind) {
  return (out) => {
    const made = spawnSync(probe, ['fixture', data, out, kind], { encoding: 'utf8' });
    if (made.status !== 0) throw new Error(`fixture ${kind}: ${made.stdout}${made.stderr}`);
  };
}

// ------------------------------------------------------------- the player

let browser = null;
let server = null;
let page = null;

async function startCase(name, pageName = 'shipped', query = '') {
  current = { name, ok: true, dir: path.join(artifacts, name) };
  fs.mkdirSync(current.dir, { recursive: true });
  console.log(`--- ${name}`);
  page = await browser.newPage();
  page.on('pageerror', (e) => fail(`page error: ${e.message}`));
  const started = Date.now();
  await page.goto(`${server.url}${pageName}/${query}`);
  return started;
}

async function endCase() {
  const consoleText = await page.$eval('#console', (e) => e.textContent).catch(() => '');
  fs.writeFileSync(path.join(current.dir, 'console.txt'), consoleText);
  await page.close();
  if (current.ok) {
    fs.rmSync(current.dir, { recursive: true, force: true });
    console.log('    ok');
  } else {
    failedCases.push(current.name);
    console.log(`    kept: ${current.dir}`);
  }
}

// Keys typed into the canvas one after the other (puppeteer's key names).
async function keys(delay, ...names) {
  for (const name of names) {
    await page.keyboard.press(name);
    await sleep(delay);
  }
}

// The canvas as a P6 picture; the probe's checks on it.
async function canvasPpm(file) {
  const rgb = await page.evaluate(() => {
    const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    let out = '';
    for (let i = 0; i < pixels.length; i += 4) {
      out += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
    }
    return btoa(out);
  });
  fs.writeFileSync(file, Buffer.concat([Buffer.from('P6\n640 480\n255\n'), Buffer.from(rgb, 'base64')]));
}

async function shot(name, ...checks) {
  await sleep(300);  // the frame after the last key
  const file = path.join(current.dir, `${name}.ppm`);
  await canvasPpm(file);
  const checked = spawnSync(probe, ['shot', file, ...checks], { encoding: 'utf8' });
  if (checked.stdout) process.stdout.write(checked.stdout.replace(/^/gm, `[${name}]`));
  if (checked.status !== 0) fail(`shot ${name}`);
  else fs.rmSync(file);
}

// Waits (up to `seconds`) until the canvas passes `checks`, then takes the
// shot: the pages' first screens come a load time after navigation, and a
// busy machine makes that time longer.
async function shotWhen(seconds, name, ...checks) {
  const file = path.join(current.dir, `${name}-wait.ppm`);
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    await canvasPpm(file);
    if (spawnSync(probe, ['shot', file, ...checks]).status === 0) break;
    await sleep(100);
  }
  fs.rmSync(file, { force: true });
  await shot(name, ...checks);
}

// The menu: the helicopter cursor at x 100, rows 160 + 62 n.
function cursorOn(n) {
  return [0, 1, 2, 3].map((e) => {
    const top = 161 + 62 * e;
    return e === n ? `any:100,${top},150,${top + 29}=1/100` : `none:100,${top},150,${top + 29}=1`;
  });
}

const tones = () => page.evaluate(() => Module.rotorcaveHost.tones.map((t) => ({ time: t.time, hz: t.hz })));
const endedCode = () => page.evaluate(() => (document.getElementById('ended').hidden ? null : Module.rotorcaveHost.exitCode));

async function endsWith(expected, seconds) {
  for (let i = 0; i < seconds * 10; ++i) {
    const code = await endedCode();
    if (code !== null) {
      if (code !== expected) fail(`exit code ${code}`);
      return;
    }
    await sleep(100);
  }
  fail(`still running after ${seconds} s`);
}
const endsWithZero = (seconds) => endsWith(0, seconds);

async function consoleHas(text) {
  const shown = await page.$eval('#console', (e) => e.textContent);
  if (!shown.includes(text)) fail(`the console panel lacks "${text}"`);
}

// Separate tones of `hz` (a change to it, later one away from it).
function clicks(log, hz) {
  let n = 0;
  for (let i = 0; i + 1 < log.length; ++i) if (log[i].hz === hz && log[i + 1].hz !== hz) ++n;
  return n;
}

// The longest run of rising tones; its first and last pitch and its length.
function longestRise(log) {
  let best = { from: 0, to: 0, steps: 0, ms: 0 };
  for (let i = 0; i < log.length;) {
    let j = i;
    while (j + 1 < log.length && log[j + 1].hz > log[j].hz && log[j].hz > 0) ++j;
    if (j - i > best.steps) best = { from: log[i].hz, to: log[j].hz, steps: j - i, ms: log[j].time - log[i].time };
    i = j + 1;
  }
  return best;
}

// The share of one core the browser's processes used over `ms`.
async function cpuShare(ms) {
  const pid = browser.process().pid;
  const before = cpuSecondsOfTree(pid);
  const start = Date.now();
  await sleep(ms);
  return (cpuSecondsOfTree(pid) - before) / ((Date.now() - start) / 1000);
}

// How long after `started` the intro's yellow title shows on the canvas.
async function waitForIntro(started) {
  for (;;) {
    const yellow = await page.evaluate(() => {
      const p = document.getElementById('screen').getContext('2d').getImageData(60, 90, 520, 80).data;
      let n = 0;
      for (let i = 0; i < p.length; i += 4) n += p[i] === 255 && p[i + 1] === 255 && p[i + 2] === 85;
      return n;
    });
    if (yellow >= 2000) return Date.now() - started;
    if (Date.now() - started > 10000) return null;
    await sleep(10);
  }
}

// ------------------------------------------------------------- the cases

function pageSizes() {
  const files = [...pageFiles, 'rotorcave-data.js', 'rotorcave.data.gz'];
  let raw = 0, gzip = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(pageDir, f));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzip };
}

async function main() {
  makePage('shipped');
  makePage('rock', probeFixture('rock'));
  makePage('empty', probeFixture('empty'));
  makePage('missing-picture', (out) => {
    fs.cpSync(data, out, { recursive: true });
    fs.rmSync(path.join(out, 'images/menu.stg'));
  });
  makePage('golden', (out) => {
    const made = spawnSync(golden, ['fixture', goldenDemo, out], { encoding: 'utf8' });
    if (made.status !== 0) throw new Error(`golden fixture: ${made.stdout}${made.stderr}`);
    fs.copyFileSync(path.join(demosDir, `${goldenDemo}.demo`), path.join(out, `${goldenDemo}.demo`));
  });
  server = await serve(path.join(scratch, 'pages'));
  const chromium = await launch();
  browser = chromium.browser;
  try {
    await cases();
  } finally {
    await chromium.close();
    server.close();
  }
}

async function cases() {
  const sizes = pageSizes();
  figures.push(`page as served: ${(sizes.raw / 1e6).toFixed(2)} MB, ${(sizes.gzip / 1e6).toFixed(2)} MB gzip-compressed`);
  if (sizes.raw > 2e6 || sizes.gzip > 1e6) {
    current = { ok: true };
    console.log(`  FAILED the page is larger than 2 MB or 1 MB compressed`);
    failedCases.push('size');
  }

  // ----- A whole visit: intro, menu, help, level selection, a game, Esc, exit.
  const started = await startCase('player');
  const introMs = await waitForIntro(started);
  if (introMs === null) fail('no intro within 10 s');
  else figures.push(`navigation to the intro shown: ${introMs} ms`);
  await shot('intro', 'at:0,0=0', 'any:60,90,580,170=14/2000', 'any:0,200,639,400=7/20000');
  // The player's first click starts the sound.
  await page.click('#screen');
  await shotWhen(15, 'menu-play', ...cursorOn(0));
  // The picture of the page for the README (ROTORCAVE_WEB_SCREENSHOT=file.png).
  if (process.env.ROTORCAVE_WEB_SCREENSHOT) {
    await page.screenshot({ path: process.env.ROTORCAVE_WEB_SCREENSHOT, fullPage: true });
  }
  figures.push(`waiting in the menu: ${(100 * await cpuShare(5000)).toFixed(1)} % of a core`);
  await keys(80, 'ArrowDown');
  await shot('menu-help', ...cursorOn(1));
  await keys(80, 'ArrowDown');
  await shot('menu-about', ...cursorOn(2));
  await keys(80, 'ArrowDown');
  await shot('menu-exit', ...cursorOn(3));
  await keys(80, 'ArrowUp', 'ArrowUp');
  await shot('menu-help-again', ...cursorOn(1));
  await keys(80, 'Enter');
  await shot('help-page', 'any:0,0,639,479=15/500');
  await keys(80, 'Space');
  await shot('menu-after-help', ...cursorOn(0));
  await keys(80, 'Enter');
  await shot('level-selection', 'any:350,113,639,160=15/50', 'any:350,161,639,208=15/50',
    'any:350,209,639,256=15/50', 'any:350,257,639,304=15/50', 'any:350,305,639,352=15/50',
    'none:336,113,347,352=15', 'any:350,113,362,352=15/20');
  await keys(80, 'Enter');
  await shot('game-start', 'any:10,11,60,40=1/100');
  await keys(80, ...'mmmmmmmmmm');
  await shot('flying-right', 'any:60,11,110,40=1/100', 'none:10,11,55,40=1');
  await keys(80, 'Escape');
  await shot('menu-after-esc', ...cursorOn(0));
  // The last click ends before the exit entry is chosen.
  await keys(80, 'ArrowDown', 'ArrowDown', 'ArrowDown');
  await sleep(500);
  await keys(80, 'Enter');
  await endsWithZero(5);
  await consoleHas('Графический драйвер успешно загружен!');
  const menuClicks = clicks(await tones(), 1000);
  // Eight moves of the cursor, each its click.
  if (menuClicks !== 8) fail(`${menuClicks} clicks of 1000 Hz in the tone log, not 8`);
  await endCase();

  // ----- A rocket's hole in rock, a crash into it, the wreck, the menu again.
  // Keys typed during the intro wait for the menu.
  await startCase('rock', 'rock');
  await page.focus('#screen');
  await keys(80, 'Enter', 'Enter');
  await shotWhen(20, 'game-start', 'any:10,11,60,40=1/100', 'all:200,1,259,479=6');
  await keys(80, 'Space');
  await sleep(1000);
  await shot('rocket-hole', 'any:200,15,215,40=7/40', 'none:235,0,259,479=7', 'all:200,100,259,479=6');
  // 28 steps right bring the helicopter's box to the wall.
  await keys(40, ...'m'.repeat(28));
  await sleep(1000);
  await shot('wreck', 'any:260,201,379,270=4/5000');
  await sleep(5500);
  await shot('menu-after-crash', ...cursorOn(0));
  await endCase();

  // ----- A held key: the first repeat after 250 ms, then 30 a second,
  // whatever the browser's own repeat says (here one every 10 ms).
  await startCase('held-key', 'empty');
  await page.focus('#screen');
  await keys(80, 'Enter', 'Enter');
  await shotWhen(20, 'game-start', 'any:10,11,60,40=1/100');
  await page.keyboard.down('m');
  const held = Date.now();
  while (Date.now() - held < 1000) {
    await sleep(10);
    await page.keyboard.down('m');  // the browser's repeat: repeat set
  }
  await page.keyboard.up('m');
  // The press and its repeats, 5 px each from x 10; the browser's hundred
  // repeats would have taken the helicopter off the screen.
  const heldMs = Date.now() - held;
  const steps = 1 + (heldMs < 250 ? 0 : 1 + Math.floor((heldMs - 250) * 30 / 1000));
  const x = 10 + 5 * steps;
  await shot('held-one-second', `any:${x - 5},11,${x + 55},40=1/100`, `none:0,0,${x - 16},100=1`,
    `none:${x + 66},0,639,100=1`);
  // Playing: flying right with the key held, two seconds of an open cave.
  await page.keyboard.down('m');
  figures.push(`playing: ${(100 * await cpuShare(2000)).toFixed(1)} % of a core`);
  await page.keyboard.up('m');
  await endCase();

  // ----- The victory: five empty screens flown through with 575 steps right.
  await startCase('victory', 'empty');
  await page.focus('#screen');
  await keys(80, 'Enter', 'Enter');
  await shotWhen(20, 'game-start', 'any:10,11,60,40=1/100');
  await keys(25, ...'m'.repeat(575));
  await sleep(800);
  await shot('win', 'any:250,201,389,270=2/6000');
  const rise = longestRise(await tones());
  if (rise.from !== 200 || rise.to !== 2000 || rise.steps < 1000) {
    fail(`the sweep rose from ${rise.from} to ${rise.to} Hz in ${rise.steps} steps`);
  } else {
    console.log(`  sweep: ${rise.from} Hz to ${rise.to} Hz in ${rise.steps} steps, ${Math.round(rise.ms)} ms`);
  }
  await sleep(5000);
  await shot('menu-after-victory', ...cursorOn(0));
  await endCase();

  // ----- A golden demo replayed in the page gives the state dump that the
  // headless replay gives (checked in beside the demo): the same game.
  await startCase('golden-demo', 'golden', `?playdemo=${goldenDemo}.demo&statdump=/tmp/state.dump`);
  await endsWithZero(90);
  const dumped = await page.evaluate(() => Module.rotorcaveHost.stateDump);
  fs.writeFileSync(path.join(current.dir, 'state.dump'), dumped || '');
  const expected = fs.readFileSync(path.join(demosDir, `${goldenDemo}.dump`), 'utf8');
  if (dumped !== expected) {
    const got = (dumped || '').split('\n'), want = expected.split('\n');
    const at = want.findIndex((line, i) => line !== got[i]);
    fail(`the page's state dump differs from ${goldenDemo}.dump at line ${at + 1}: ${(got[at] || '(none)').slice(0, 160)}`);
  } else {
    console.log(`  ${expected.split('\n').length - 1} lines of state, the same as the headless replay's`);
  }
  await endCase();

  // ----- A bad option in the address is named as the desktop names it.
  await startCase('bad-option', 'shipped', '?help=1');
  let status = '';
  for (let i = 0; i < 200 && !status.startsWith('rotorcave:'); ++i) {
    await sleep(100);
    status = await page.$eval('#status', (e) => e.textContent).catch(() => '');
  }
  if (status !== "rotorcave: --help takes no value, not '1'") fail(`the page says "${status}"`);
  await endCase();

  // ----- A missing picture: its message on the console in the canvas and
  // in the panel, a key, code 3.
  await startCase('missing-picture', 'missing-picture');
  await page.focus('#screen');
  await shotWhen(20, 'message', 'any:0,40,639,60=7/50', 'none:0,0,639,479=6');
  await consoleHas(' Ошибка файла images\\menu.stg! ');
  await keys(80, 'Space');
  await endsWith(3, 5);  // a data file failed
  await endCase();
}

try {
  await main();
} catch (e) {
  console.log(`web: ${e.stack}`);
  failedCases.push('driver');
}
fs.rmSync(scratch, { recursive: true, force: true });
console.log('');
for (const f of figures) console.log(`figure: ${f}`);
if (failedCases.length === 0) {
  fs.rmSync(artifacts, { recursive: true, force: true });
  console.log('web: every case passed');
  process.exit(0);
}
console.log(`web: ${failedCases.length} case(s) failed: ${failedCases.join(' ')}`);
process.exit(1);
