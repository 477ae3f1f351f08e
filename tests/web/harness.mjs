// What every case of the web tests uses: the paths of the builds, the page
// folders (the built page with the shipped data or a fixture), the case's
// page and its artifacts, keys, the canvas read back to the 16 colour
// numbers and checked by the window tests' probe, and the figures.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { cpuSecondsBetween, cpuSecondsByThread } from './browser.mjs';

export const webBuild = path.resolve(process.argv[2] || 'build-web');
export const nativeBuild = path.resolve(process.argv[3] || 'build');
export const artifacts = path.resolve(process.argv[4] || path.join(webBuild, 'web-artifacts'));
export const pageDir = path.join(webBuild, 'page');
export const probe = path.join(nativeBuild, 'tests/e2e/e2e_probe');
export const data = path.join(nativeBuild, 'data');
export const packData = path.join(webBuild, 'pack_data.sh');
export const golden = path.join(nativeBuild, 'tests/demo/golden_demos');
export const demosDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../demo');
export const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'rotorcave-web-'));

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The run: the browser, the server of the page folders, the case now
// running and its page, the cases that failed and the figures measured.
export const run = { browser: null, server: null, page: null, current: null, failedCases: [], figures: [] };

export function fail(what) {
  console.log(`  FAILED ${what}`);
  run.current.ok = false;
}

// ------------------------------------------------------------- page folders

// Every file of the built page but its data package.
export function pageFiles() {
  const files = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(path.join(pageDir, dir), { withFileTypes: true })) {
      const name = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(name);
      else if (!/^rotorcave(-data\.js|\.data\.gz)$/.test(entry.name)) files.push(name);
    }
  };
  walk('');
  return files;
}

// A page folder for `name`: the built page with the shipped data, or with a
// copy of it that `prepare(dir)` changes.
export function makePage(name, prepare) {
  const dir = path.join(scratch, 'pages', name);
  for (const f of pageFiles()) {
    fs.mkdirSync(path.dirname(path.join(dir, f)), { recursive: true });
    fs.copyFileSync(path.join(pageDir, f), path.join(dir, f));
  }
  if (!prepare) {
    for (const f of ['rotorcave-data.js', 'rotorcave.data.gz']) fs.copyFileSync(path.join(pageDir, f), path.join(dir, f));
    return dir;
  }
  const fixture = path.join(scratch, 'data', name);
  fs.mkdirSync(path.dirname(fixture), { recursive: true });
  prepare(fixture);
  const packed = spawnSync(packData, [fixture, dir], { encoding: 'utf8' });
  if (packed.status !== 0) throw new Error(`packing ${name}: ${packed.stderr}`);
  return dir;
}

export function probeFixture(kind) {
  return (out) => {
    const made = spawnSync(probe, ['fixture', data, out, kind], { encoding: 'utf8' });
    if (made.status !== 0) throw new Error(`fixture ${kind}: ${made.stdout}${made.stderr}`);
  };
}

// ------------------------------------------------------------- the case

// Opens the page folder `pageName` in a new tab; `viewport` as puppeteer
// takes it (a phone: { width, height, hasTouch: true, isMobile: true });
// `before(page)` runs before the page is loaded.
export async function startCase(name, pageName = 'shipped', query = '', viewport = null, before = null) {
  run.current = { name, ok: true, dir: path.join(artifacts, name) };
  fs.mkdirSync(run.current.dir, { recursive: true });
  console.log(`--- ${name}`);
  const page = await run.browser.newPage();
  run.page = page;
  page.on('pageerror', (e) => fail(`page error: ${e.message}`));
  if (viewport) await page.setViewport(viewport);
  if (before) await before(page);
  const started = Date.now();
  await page.goto(`${run.server.url}${pageName}/${query}`);
  return started;
}

export async function endCase() {
  const page = run.page;
  const consoleText = await page.$eval('#console', (e) => e.textContent, { timeout: 1000 }).catch(() => '');
  fs.writeFileSync(path.join(run.current.dir, 'console.txt'), consoleText);
  if (!run.current.ok) await page.screenshot({ path: path.join(run.current.dir, 'page.png') }).catch(() => {});
  await page.close();
  if (run.current.ok) {
    fs.rmSync(run.current.dir, { recursive: true, force: true });
    console.log('    ok');
  } else {
    run.failedCases.push(run.current.name);
    console.log(`    kept: ${run.current.dir}`);
  }
}

// The page's downloads go to a folder of the case's own (its `folder`); the
// function returned waits (up to 15 s: a loaded machine can take seconds to
// encode and write a picture) for the next one finished and moves it out to
// a folder of its own, keeping its name: its path then, or null.
export async function downloads() {
  const dir = fs.mkdtempSync(path.join(scratch, 'downloads-'));
  const cdp = await run.page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  const next = async () => {
    for (let i = 0; i < 150; ++i) {
      const done = fs.readdirSync(dir).filter((f) => !f.endsWith('.crdownload'));
      if (done.length) {
        const moved = path.join(fs.mkdtempSync(path.join(scratch, 'downloaded-')), done[0]);
        fs.renameSync(path.join(dir, done[0]), moved);
        return moved;
      }
      await sleep(100);
    }
    fail(`nothing was downloaded (the folder holds: ${fs.readdirSync(dir).join(', ') || 'nothing'})`);
    return null;
  };
  next.folder = dir;
  return next;
}

// Until the program runs and hears keys (it starts a load time after the
// page, longer on a busy machine): keys typed before are nobody's.
export async function programRunning() {
  await run.page.waitForFunction(() => window.Module && Module.rotorcaveHost && document.getElementById('loading').hidden,
    { timeout: 30000 }).catch(() => fail('the program did not start within 30 s'));
}

// Keys typed one after the other (puppeteer's key names).
export async function keys(delay, ...names) {
  for (const name of names) {
    await run.page.keyboard.press(name);
    await sleep(delay);
  }
}

// ------------------------------------------------------------- the canvas

// The canvas as a P6 picture.
async function canvasPpm(file) {
  const rgb = await run.page.evaluate(() => {
    const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    let out = '';
    for (let i = 0; i < pixels.length; i += 4) {
      out += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
    }
    return btoa(out);
  });
  fs.writeFileSync(file, Buffer.concat([Buffer.from('P6\n640 480\n255\n'), Buffer.from(rgb, 'base64')]));
}

// The probe's checks on a P6 or PNG picture of 640 x 480; true when passed.
export function probeShot(file, checks, quiet = false) {
  const checked = spawnSync(probe, ['shot', file, ...checks], { encoding: 'utf8' });
  if (!quiet && checked.stdout) process.stdout.write(checked.stdout.replace(/^/gm, `[${path.basename(file)}]`));
  return checked.status === 0;
}

export async function shot(name, ...checks) {
  await sleep(300);  // the frame after the last key
  const file = path.join(run.current.dir, `${name}.ppm`);
  await canvasPpm(file);
  if (!probeShot(file, checks)) fail(`shot ${name}`);
  else fs.rmSync(file);
}

// Waits (up to `seconds`) until the canvas passes `checks`, then takes the
// shot: the pages' first screens come a load time after navigation, and a
// busy machine makes that time longer.
export async function shotWhen(seconds, name, ...checks) {
  const file = path.join(run.current.dir, `${name}-wait.ppm`);
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    await canvasPpm(file);
    if (probeShot(file, checks, true)) break;
    await sleep(100);
  }
  fs.rmSync(file, { force: true });
  await shot(name, ...checks);
}

// The menu: the helicopter cursor at x 100, rows 160 + 62 n.
export function cursorOn(n) {
  return [0, 1, 2, 3].map((e) => {
    const top = 161 + 62 * e;
    return e === n ? `any:100,${top},150,${top + 29}=1/100` : `none:100,${top},150,${top + 29}=1`;
  });
}

// How long after `started` the intro's yellow title shows on the canvas.
export async function waitForIntro(started, seconds = 10) {
  for (;;) {
    const yellow = await run.page.evaluate(() => {
      const p = document.getElementById('screen').getContext('2d').getImageData(60, 90, 520, 80).data;
      let n = 0;
      for (let i = 0; i < p.length; i += 4) n += p[i] === 255 && p[i + 1] === 255 && p[i + 2] === 85;
      return n;
    }).catch(() => 0);
    if (yellow >= 2000) return Date.now() - started;
    if (Date.now() - started > seconds * 1000) return null;
    await sleep(10);
  }
}

// ------------------------------------------------------------- the program

export const tones = () => run.page.evaluate(() => Module.rotorcaveHost.tones.map((t) => ({ time: t.time, hz: t.hz })));
const endedCode = () => run.page.evaluate(() => (document.getElementById('ended').hidden ? null : Module.rotorcaveHost.exitCode));

export async function endsWith(expected, seconds) {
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
export const endsWithZero = (seconds) => endsWith(0, seconds);

export async function consoleHas(text) {
  const shown = await run.page.$eval('#console', (e) => e.textContent);
  if (!shown.includes(text)) fail(`the console panel lacks "${text}"`);
}

// The share of one core the browser's processes used over `ms`.
export async function cpuShare(ms) {
  return (await cpuShares(ms, run.browser))[0];
}

// The same for each of `browsers`, over the same time.
export async function cpuShares(ms, ...browsers) {
  const pids = browsers.map((b) => b.process().pid);
  const before = pids.map(cpuSecondsByThread);
  const start = Date.now();
  await sleep(ms);
  const seconds = (Date.now() - start) / 1000;
  return pids.map((pid, i) => cpuSecondsBetween(before[i], cpuSecondsByThread(pid)) / seconds);
}
