// Demos in the page, both ways against the desktop: a game recorded in the
// page, saved (mid-run and after the end) and replayed by the desktop's
// --timedemo gives the state dump the page wrote while it was played; the
// golden demo opened with Watch a demo gives its checked-in dump; a demo of
// other data dropped on the page is refused with the desktop's own words.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { goldenDemo } from './cases_game.mjs';
import {
  data, demosDir, downloads, endCase, endsWithZero, fail, keys, nativeBuild, run, scratch, shotWhen, sleep, startCase,
  programRunning, waitForIntro,
} from './harness.mjs';

const game = path.join(nativeBuild, 'rotorcave');
const dumpQuery = '?statdump=/tmp/state.dump';
const pageDump = () => run.page.evaluate(() => Module.rotorcaveHost.stateDump);

// The desktop's replay of `demo` on the data in `dir`: its exit code,
// standard error and state dump.
function desktopReplay(dir, demo) {
  const dump = path.join(scratch, 'desktop.dump');
  const ran = spawnSync(game, ['--timedemo', demo, '--statdump', dump], { cwd: dir, encoding: 'utf8', timeout: 60000 });
  return { code: ran.status, stderr: ran.stderr.trim(), dump: fs.existsSync(dump) ? fs.readFileSync(dump, 'utf8') : '' };
}

// Opens `file` with Watch a demo's file picker: the game starts again.
async function watchWithPicker(file) {
  const [chooser] = await Promise.all([run.page.waitForFileChooser(), run.page.click('#watch-demo')]);
  await Promise.all([run.page.waitForNavigation(), chooser.accept([file])]);
}

// Drops a file of `name` holding `text` on the page: the game starts again.
async function drop(name, text) {
  await Promise.all([run.page.waitForNavigation(), run.page.evaluate((fileName, body) => {
    const dropped = new DataTransfer();
    dropped.items.add(new File([body], fileName));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
  }, name, text)]);
}

// Recorded in the page (the desktop's rule: no dump while recording),
// replayed on the desktop, and watched in the page again: one dump.
async function recordedInThePage() {
  await startCase('demo-recorded-in-the-page', 'rock');
  await waitForIntro(Date.now(), 20);
  await Promise.all([run.page.waitForNavigation(), run.page.click('#record')]);
  const pressed = await run.page.$eval('#record', (e) => e.getAttribute('aria-pressed'));
  if (pressed !== 'true') fail('Record is not shown pressed after the start again');
  const nextDownload = await downloads();
  await programRunning();
  await run.page.click('#screen');
  await keys(80, 'Enter', 'Enter');
  await shotWhen(20, 'game-start', 'any:10,11,60,40=1/100');
  await keys(80, 'm', 'm', 'm', 'Space');
  await sleep(800);
  // Saved in the middle of the game: it ends there, as a closed window.
  await run.page.click('#save-demo');
  const midway = await nextDownload();
  await keys(80, 'm', 'Escape');
  await sleep(500);
  await keys(120, 'ArrowDown', 'ArrowDown', 'ArrowDown');
  await sleep(500);
  await keys(80, 'Enter');
  await endsWithZero(10);
  await run.page.click('#save-demo');
  const whole = await nextDownload();
  if (!whole || !midway) return endCase();
  const fixture = path.join(scratch, 'data', 'rock');
  const desktop = desktopReplay(fixture, whole);
  const part = desktopReplay(fixture, midway);
  if (desktop.code !== 0 || desktop.dump.length < 100) fail(`the desktop's replay: code ${desktop.code} ${desktop.stderr}`);
  if (!/quit \d+\nend \d+\n$/.test(fs.readFileSync(midway, 'utf8'))) fail('the demo saved midway does not end as a closed window');
  // Its dump is the first part of the whole one's, but for the tick the
  // closed window cut short.
  const partLines = part.dump.split('\n').slice(0, -2), wholeLines = desktop.dump.split('\n');
  const astray = partLines.findIndex((line, i) => line !== wholeLines[i]);
  if (part.code !== 0 || partLines.length < 3 || astray >= 0) {
    fail(`the desktop's replay of the demo saved midway: code ${part.code} ${part.stderr}, ${partLines.length} lines, ` +
      `line ${astray + 1} differs`);
  }
  await run.page.goto(`${run.server.url}rock/${dumpQuery}`);
  await waitForIntro(Date.now(), 20);
  await watchWithPicker(whole);
  await endsWithZero(60);
  if ((await pageDump()) !== desktop.dump) fail("the page's replay of its own demo differs from the desktop's");
  else console.log(`  ${desktop.dump.split('\n').length - 1} lines of state, the same in the page and on the desktop`);
  await endCase();
}

// The golden demo recorded on the desktop, dropped on the page.
async function watchedInThePage() {
  await startCase('demo-watched-in-the-page', 'golden', dumpQuery);
  await waitForIntro(Date.now(), 20);
  await drop(`${goldenDemo}.demo`, fs.readFileSync(path.join(demosDir, `${goldenDemo}.demo`), 'utf8'));
  await endsWithZero(90);
  const expected = fs.readFileSync(path.join(demosDir, `${goldenDemo}.dump`), 'utf8');
  if ((await pageDump()) !== expected) fail(`the page's dump of the dropped ${goldenDemo}.demo differs from the desktop's`);
  await endCase();
}

// A demo of other data: the desktop's refusal, word for word, and the page
// never wider than its window however long the name.
async function refusedInThePage() {
  const name = `${'a-long-name-'.repeat(15)}${goldenDemo}.demo`;
  const text = fs.readFileSync(path.join(demosDir, `${goldenDemo}.demo`), 'utf8');
  const dir = path.join(scratch, 'data', 'refusal');
  fs.cpSync(data, dir, { recursive: true });
  fs.writeFileSync(path.join(dir, name), text);
  const desktop = desktopReplay(dir, name);
  await startCase('demo-refused-in-the-page', 'shipped');
  await waitForIntro(Date.now(), 20);
  await drop(name, text);
  await sleep(1500);
  const shown = await run.page.evaluate(() => ({ text: document.getElementById('failure-text').textContent,
    wide: document.documentElement.scrollWidth, width: document.documentElement.clientWidth }));
  // The desktop names the file by its whole path, the page as it was opened.
  const refusal = desktop.stderr.replace(`${dir}/`, '');
  if (desktop.code !== 2 || shown.text !== refusal) fail(`the page says "${shown.text}", the desktop (${desktop.code}) "${refusal}"`);
  if (shown.wide > shown.width) fail(`the page is ${shown.wide} px wide for a long name`);
  await endCase();
}

export async function demoCases() {
  await recordedInThePage();
  await refusedInThePage();
  await watchedInThePage();
}
