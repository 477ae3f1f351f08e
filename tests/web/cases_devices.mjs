// The page on phones, tablets and desktops: the whole picture inside the
// screen at five sizes, the touch controls' size and names, a game started
// and played by touch alone, one played with a gamepad, and the looks for
// a pad left out while the player is on the keys.
import fs from 'node:fs';
import path from 'node:path';
import { cursorOn, endCase, fail, run, shot, shotWhen, sleep, startCase, waitForIntro } from './harness.mjs';

const phone = (width, height) => ({ width, height, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
const desktop = (width, height) => ({ width, height });
const layouts = [
  { name: 'phone-portrait', viewport: phone(390, 844), controls: 'under' },
  { name: 'phone-landscape', viewport: phone(844, 390), controls: 'beside' },
  { name: 'tablet-portrait', viewport: phone(768, 1024), controls: 'under' },
  { name: 'laptop', viewport: desktop(1280, 800), controls: 'none', scale: 1 },
  { name: 'desktop', viewport: desktop(1920, 1080), controls: 'none', scale: 2 },
];
const keyNames = ['Up', 'Down', 'Left', 'Right', 'Fire', '1', '2', '3', 'Enter', 'Esc'];

// Where the picture and every touch control stand, and how they behave.
function measure() {
  const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
  const touch = document.getElementById('touch');
  const keys = [...touch.querySelectorAll('.key')].map((e) => {
    const style = getComputedStyle(e);
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    e.dispatchEvent(menu);
    return { label: e.getAttribute('aria-label'), ...box(e), touchAction: style.touchAction,
      userSelect: style.userSelect, contextMenuKept: menu.defaultPrevented };
  });
  return { picture: box(document.getElementById('screen')), touchShown: !touch.hidden, keys,
    scrollWidth: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
    height: window.innerHeight };
}

function checkLayout(layout, m) {
  const p = m.picture;
  const inside = (b) => b.left >= -0.5 && b.top >= -0.5 && b.right <= m.width + 0.5 && b.bottom <= m.height + 0.5;
  if (!inside(p)) fail(`the picture (${JSON.stringify(p)}) is not inside the ${m.width} x ${m.height} viewport`);
  if (m.scrollWidth > m.width) fail(`the page is ${m.scrollWidth} px wide in a ${m.width} px viewport`);
  const w = p.right - p.left, h = p.bottom - p.top;
  if (Math.abs(w * 3 - h * 4) > 4) fail(`the picture is ${w} x ${h}, not 4:3`);
  if (layout.scale && w !== 640 * layout.scale) fail(`the picture is ${w} px wide, not ${layout.scale} x 640`);
  if (w >= 640 && w % 640 !== 0) fail(`the picture is ${w} px wide: not a whole scale`);
  if ((layout.controls !== 'none') !== m.touchShown) fail(`touch controls shown: ${m.touchShown}`);
  if (!m.touchShown) return;
  const labels = m.keys.map((k) => k.label).sort();
  if (JSON.stringify(labels) !== JSON.stringify([...keyNames].sort())) fail(`the controls are named ${labels}`);
  for (const k of m.keys) {
    if (k.right - k.left < 48 || k.bottom - k.top < 48) fail(`${k.label} is ${k.right - k.left} x ${k.bottom - k.top} px`);
    if (!inside(k)) fail(`${k.label} is outside the viewport`);
    if (k.touchAction !== 'none' || k.userSelect !== 'none' || !k.contextMenuKept) {
      fail(`${k.label}: touch-action ${k.touchAction}, user-select ${k.userSelect}, context menu kept ${k.contextMenuKept}`);
    }
    if (layout.controls === 'under' && k.top < p.bottom) fail(`${k.label} stands over the picture`);
    for (const o of m.keys) {
      if (o !== k && k.left < o.right - 1 && o.left < k.right - 1 && k.top < o.bottom - 1 && o.top < k.bottom - 1) {
        fail(`${k.label} and ${o.label} overlap`);
      }
    }
  }
}

async function layoutCases() {
  const keep = process.env.ROTORCAVE_WEB_LAYOUTS;
  for (const layout of layouts) {
    const started = await startCase(`layout-${layout.name}`, 'shipped', '', layout.viewport);
    if (await waitForIntro(started, 20) === null) fail('no intro within 20 s');
    checkLayout(layout, await run.page.evaluate(measure));
    // The pictures a person looks at (ROTORCAVE_WEB_LAYOUTS=<dir>).
    if (keep) {
      fs.mkdirSync(keep, { recursive: true });
      const { width, height } = layout.viewport;
      await run.page.screenshot({ path: path.join(keep, `${layout.name}-${width}x${height}.png`) });
    }
    await endCase();
  }
}

// ------------------------------------------------------------- by touch

async function middleOf(label) {
  return run.page.$eval(`#touch [aria-label="${label}"]`, (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
}

async function tap(label) {
  const { x, y } = await middleOf(label);
  await run.page.touchscreen.tap(x, y);
  await sleep(120);
}

async function hold(label) {
  const { x, y } = await middleOf(label);
  return run.page.touchscreen.touchStart(x, y);
}

// A phone, no keyboard: the menu, level 1 started, flying right with Right
// held while Fire is tapped, the rocket's hole in the fixture's wall.
async function touchGame() {
  await startCase('touch-only', 'rock', '', phone(390, 844));
  await run.page.evaluate(() => {
    window.keyEvents = 0;
    for (const type of ['keydown', 'keyup']) document.addEventListener(type, () => ++window.keyEvents, true);
  });
  await shotWhen(25, 'menu', ...cursorOn(0));
  await tap('Down');
  await shot('menu-help', ...cursorOn(1));
  await tap('Up');
  await shot('menu-play', ...cursorOn(0));
  await tap('Enter');
  await shot('level-selection', 'any:350,113,639,160=15/50');
  await tap('Enter');
  await shotWhen(5, 'game-start', 'any:10,11,60,40=1/100', 'all:200,1,259,479=6');
  const right = await hold('Right');
  await sleep(450);
  const fire = await hold('Fire');
  await sleep(60);
  await fire.end();
  await sleep(200);
  await right.end();
  await sleep(700);  // the rocket's flight to the wall
  // Held for 0.7 s: the press and about twelve repeats, 5 px each.
  await shot('flown-and-fired', 'none:10,11,40,40=1', 'any:60,11,180,40=1/100', 'any:200,15,215,40=7/40',
    'none:235,0,259,479=7');
  const { scrollY, keyEvents } = await run.page.evaluate(() => ({ scrollY: window.scrollY, keyEvents: window.keyEvents }));
  if (scrollY !== 0) fail(`the page scrolled to ${scrollY}`);
  if (keyEvents !== 0) fail(`${keyEvents} key events in a game played by touch`);
  await endCase();
}

// ------------------------------------------------------------- gamepad

// A gamepad of the standard layout, plugged in by the test: `press(n)`
// holds button n, `release(n)` lets it go.
function fakeGamepad() {
  const pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })), timestamp: 0 };
  navigator.getGamepads = () => [pad, null, null, null];
  window.pad = {
    press: (n) => { pad.buttons[n] = { pressed: true, value: 1 }; },
    release: (n) => { pad.buttons[n] = { pressed: false, value: 0 }; },
  };
}

async function button(n, ms = 120) {
  await run.page.evaluate((b) => window.pad.press(b), n);
  await sleep(ms);
  await run.page.evaluate((b) => window.pad.release(b), n);
  await sleep(120);
}

// The pad plays as in the window: the d-pad in the menu, Start chooses,
// the d-pad held flies and repeats, A fires.
async function gamepadGame() {
  await startCase('gamepad', 'rock', '', null, (page) => page.evaluateOnNewDocument(fakeGamepad));
  await shotWhen(25, 'menu', ...cursorOn(0));
  await button(13);
  await shot('menu-help', ...cursorOn(1));
  await button(12);
  await button(9);
  await button(9);
  await shotWhen(5, 'game-start', 'any:10,11,60,40=1/100', 'all:200,1,259,479=6');
  await button(15, 600);
  await button(0);
  await sleep(900);
  await shot('flown-and-fired', 'none:10,11,30,40=1', 'any:50,11,150,40=1/100', 'any:200,15,215,40=7/40');
  await endCase();
}

// Counts the page's looks for a pad: each time it listens for one.
function padLookSpy() {
  window.padLooks = [];
  const listen = window.addEventListener;
  window.addEventListener = function (type, ...rest) {
    if (type === 'gamepadconnected') window.padLooks.push(performance.now());
    return listen.call(this, type, ...rest);
  };
}

// With no pad found, the page looks for one every second, but not while the
// player is on the keys, nor for two seconds after the last.
async function padsLookedFor() {
  await startCase('pads-looked-for', 'empty', '', null, (page) => page.evaluateOnNewDocument(padLookSpy));
  await shotWhen(25, 'menu', ...cursorOn(0));
  const now = () => run.page.evaluate(() => performance.now());
  const looks = (from, to) => run.page.evaluate((a, b) => window.padLooks.filter((t) => t >= a && t < b).length, from, to);
  const waiting = await now();
  await sleep(2500);
  const held = await now();
  if (await looks(waiting, held) < 2) fail('the waiting menu did not look for pads every second');
  await run.page.keyboard.down('ShiftLeft');
  await sleep(4000);
  const released = await now();
  await run.page.keyboard.up('ShiftLeft');
  if (await looks(held, released) > 0) fail('pads were looked for while a key was held');
  await sleep(4500);
  if (await looks(released, released + 1900) > 0) fail('pads were looked for within two seconds of a key');
  if (await looks(released + 2000, await now()) < 1) fail('pads were not looked for again after the keys');
  await endCase();
}

export async function deviceCases() {
  await layoutCases();
  await touchGame();
  await gamepadGame();
  await padsLookedFor();
}
