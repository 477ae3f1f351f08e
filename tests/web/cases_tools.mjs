// The page's tools: the volume, stepped by F9 and F10 as in the window and
// kept in the browser's storage over a reload; the Screenshot button's PNG,
// downloaded under the window's kind of name, pixel for pixel the picture.
import fs from 'node:fs';
import path from 'node:path';
import {
  downloads, endCase, fail, keys, programRunning, run, shotWhen, sleep, startCase,
} from './harness.mjs';

const noteLow = () => run.page.$eval('#note-low', (e) => (e.hidden ? '' : e.textContent));

async function volumeKept() {
  await startCase('volume-kept', 'shipped');
  await programRunning();
  await keys(150, 'F10');
  const note = await noteLow();
  if (note !== 'Громкость 80 % — Volume 80 %') fail(`F10 showed "${note}"`);
  await keys(150, 'F9', 'F9', 'F9');
  await run.page.reload();
  await programRunning();
  await sleep(300);
  const kept = await run.page.evaluate(() => [localStorage.getItem('rotorcave.volume'), document.getElementById('volume').value]);
  if (kept[0] !== '50' || kept[1] !== '50') fail(`after F10 and three F9, a reload shows ${kept}`);
  await endCase();
}

async function screenshot() {
  await startCase('screenshot', 'rock');
  const nextDownload = await downloads();
  await programRunning();
  await keys(80, 'Enter', 'Enter');
  await shotWhen(20, 'game-start', 'any:10,11,60,40=1/100');
  // The picture as the button takes it: the game goes on moving after the
  // click, so the canvas is copied in the same moment.
  await run.page.evaluate(() => {
    window.shownAtClick = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    document.getElementById('screenshot').click();
  });
  const file = await nextDownload();
  const name = file ? path.basename(file) : '';
  await sleep(300);  // a second picture, if one came
  const more = fs.readdirSync(nextDownload.folder).length;
  if (!file || more || !/^Rotor Cave \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png$/.test(name)) fail(`downloaded: ${name}`);
  const note = await run.page.$eval('#note-top', (e) => (e.hidden ? '' : e.textContent));
  if (file && note !== `Снимок: ${name}`) fail(`the note says "${note}"`);
  if (file) {
    const png = fs.readFileSync(file).toString('base64');
    const differ = await run.page.evaluate(async (data) => {
      const picture = new Image();
      picture.src = `data:image/png;base64,${data}`;
      await picture.decode();
      const copy = document.createElement('canvas');
      copy.width = 640;
      copy.height = 480;
      const context = copy.getContext('2d');
      context.drawImage(picture, 0, 0);
      const a = context.getImageData(0, 0, 640, 480).data;
      const b = window.shownAtClick;
      let n = 0;
      for (let i = 0; i < a.length; ++i) n += a[i] !== b[i];
      return picture.width === 640 && picture.height === 480 ? n : -1;
    }, png);
    if (differ !== 0) fail(`the screenshot differs from the picture (${differ})`);
  }
  await endCase();
}

export async function toolCases() {
  await volumeKept();
  await screenshot();
}
