// The game played in the page as in the window: the intro, the menus, a
// game, a rocket's hole and a crash, the held key's typematic, the victory
// and its sweep, a golden demo's state dump, a kept picture changed and a
// missing picture.
import fs from 'node:fs';
import path from 'node:path';
import {
  consoleHas, cpuShare, cursorOn, data, demosDir, endCase, endsWith, endsWithZero, fail, keys, programRunning, run, shot,
  shotWhen, sleep, startCase, tones, waitForIntro,
} from './harness.mjs';

// The golden demo replayed in the page: a crash after a side crash, the
// wreck, the menus and a game again.
export const goldenDemo = 'crashes';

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

export async function gameCases() {
  // ----- A whole visit: intro, menu, help, level selection, a game, Esc, exit.
  const started = await startCase('player');
  const introMs = await waitForIntro(started);
  if (introMs === null) fail('no intro within 10 s');
  await shot('intro', 'at:0,0=0', 'any:60,90,580,170=14/2000', 'any:0,200,639,400=7/20000');
  // The player's first click starts the sound.
  await run.page.click('#screen');
  await shotWhen(15, 'menu-play', ...cursorOn(0));
  // The picture of the page for the README (ROTORCAVE_WEB_SCREENSHOT=file.png).
  if (process.env.ROTORCAVE_WEB_SCREENSHOT) {
    await run.page.screenshot({ path: process.env.ROTORCAVE_WEB_SCREENSHOT, fullPage: true });
  }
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
  await programRunning();
  await run.page.focus('#screen');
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
  await programRunning();
  await run.page.focus('#screen');
  await keys(80, 'Enter', 'Enter');
  await shotWhen(20, 'game-start', 'any:10,11,60,40=1/100');
  await run.page.keyboard.down('m');
  const held = Date.now();
  while (Date.now() - held < 1000) {
    await sleep(10);
    await run.page.keyboard.down('m');  // the browser's repeat: repeat set
  }
  await run.page.keyboard.up('m');
  // The press and its repeats, 5 px each from x 10; the browser's hundred
  // repeats would have taken the helicopter off the screen.
  const heldMs = Date.now() - held;
  const steps = 1 + (heldMs < 250 ? 0 : 1 + Math.floor((heldMs - 250) * 30 / 1000));
  const x = 10 + 5 * steps;
  await shot('held-one-second', `any:${x - 5},11,${x + 55},40=1/100`, `none:0,0,${x - 16},100=1`,
    `none:${x + 66},0,639,100=1`);
  // Playing: flying right with the key held, two seconds of an open cave.
  await run.page.keyboard.down('m');
  run.figures.push(`playing: ${(100 * await cpuShare(2000)).toFixed(1)} % of a core`);
  await run.page.keyboard.up('m');
  await endCase();

  // ----- The victory: five empty screens flown through with 575 steps right.
  await startCase('victory', 'empty');
  await programRunning();
  await run.page.focus('#screen');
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
  const dumped = await run.page.evaluate(() => Module.rotorcaveHost.stateDump);
  fs.writeFileSync(path.join(run.current.dir, 'state.dump'), dumped || '');
  const expected = fs.readFileSync(path.join(demosDir, `${goldenDemo}.dump`), 'utf8');
  if (dumped !== expected) {
    const got = (dumped || '').split('\n'), want = expected.split('\n');
    const at = want.findIndex((line, i) => line !== got[i]);
    fail(`the page's state dump differs from ${goldenDemo}.dump at line ${at + 1}: ${(got[at] || '(none)').slice(0, 160)}`);
  } else {
    console.log(`  ${expected.split('\n').length - 1} lines of state, the same as the headless replay's`);
  }
  await endCase();

  // ----- A missing picture: its message on the console in the canvas and
  // in the panel, a key, code 3.
  await startCase('missing-picture', 'missing-picture');
  await run.page.focus('#screen');
  await shotWhen(20, 'message', 'any:0,40,639,60=7/50', 'none:0,0,639,479=6');
  await consoleHas(' Ошибка файла images\\menu.stg! ');
  await keys(80, 'Space');
  await endsWith(3, 5);  // a data file failed
  await endCase();

  // ----- A picture the game keeps in memory, changed in the page's files
  // while it plays: the game draws what the file holds now, and fails on a
  // removed one as reading it would.
  await startCase('picture-changed', 'empty');
  await programRunning();
  await run.page.focus('#screen');
  await keys(80, 'Enter', 'Enter');
  await shotWhen(20, 'game-start', 'any:10,11,60,40=1/100');
  const iconPixels = () => run.page.evaluate(() => Array.from(
    document.getElementById('screen').getContext('2d').getImageData(0, 440, 80, 40).data).join(','));
  const putPicture = (name, bytes) => run.page.evaluate((name, bytes) => {
    Module.FS_unlink(`/game/images/${name}`);
    Module.FS_createDataFile('/game/images', name, new Uint8Array(bytes), true, true, true);
  }, name, bytes);
  const picture = (name) => [...fs.readFileSync(path.join(data, 'images', name))];
  const rocketIcon = await iconPixels();
  await putPicture('wea1.stg', picture('wea2.stg'));
  await sleep(300);
  const replacedIcon = await iconPixels();
  // The bomb's own icon, chosen, over the same icons as the replaced file.
  await putPicture('wea1.stg', picture('wea1.stg'));
  await keys(80, '2');
  await sleep(300);
  const bombIcon = await iconPixels();
  if (replacedIcon === rocketIcon) fail("the rocket's icon is still drawn after its file was replaced");
  else if (replacedIcon !== bombIcon) fail("the replaced icon's file is not drawn as the bomb's icon is");
  await run.page.evaluate(() => Module.FS_unlink('/game/images/wea2.stg'));
  await sleep(300);
  await consoleHas(' Ошибка файла images\\wea2.stg! ');
  await keys(80, 'Space');
  await endsWith(3, 5);
  await endCase();

  // ----- A bad option in the address is named as the desktop names it.
  await startCase('bad-option', 'shipped', '?help=1');
  let status = '';
  for (let i = 0; i < 200 && !status.startsWith('rotorcave:'); ++i) {
    await sleep(100);
    status = await run.page.$eval('#failure-text', (e) => e.textContent).catch(() => '');
  }
  if (status !== "rotorcave: --help takes no value, not '1'") fail(`the page says "${status}"`);
  await endCase();
}
