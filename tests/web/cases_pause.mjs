// The keys stay with the game wherever the page was clicked; the page
// hidden or its window left pauses the game as the window's focus does,
// with the window's pause note over the picture, the game's clock standing
// still, and the key that ends a pause not given to the game.
import { endCase, fail, keys, programRunning, run, shot, shotWhen, sleep, startCase } from './harness.mjs';

const noteShown = () => run.page.$eval('#note', (e) => (e.hidden ? '' : e.textContent));

// Another tab brought to the front hides this one; `then` runs meanwhile.
async function hidden(then) {
  const other = await run.browser.newPage();
  await other.bringToFront();
  await sleep(200);
  const state = await run.page.evaluate(() => document.visibilityState);
  if (state !== 'hidden') fail(`the page is ${state} behind another tab`);
  const note = await noteShown();
  if (!note.includes('Pause')) fail(`the note over the hidden picture is "${note}"`);
  const result = await then();
  await run.page.bringToFront();
  await other.close();
  await sleep(300);
  if (await noteShown()) fail('the pause note stays after the page came back');
  return result;
}

export async function pauseCases() {
  // A click on the page's title, not the picture: the keys still fly.
  await startCase('keys-on-the-page', 'rock');
  await programRunning();
  await run.page.click('h1');
  await keys(80, 'Enter', 'Enter');
  await shotWhen(20, 'game-start', 'any:10,11,60,40=1/100');
  await run.page.mouse.click(900, 300);
  await keys(80, 'm', 'm');
  await shot('flown', 'any:20,11,70,40=1/100', 'none:10,11,19,40=1');
  const scrolled = await run.page.evaluate(() => window.scrollY);
  if (scrolled !== 0) fail(`the page scrolled to ${scrolled}`);
  // The window left (a blur of its own): paused, and the key that ends
  // the pause is not the game's.
  await run.page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await sleep(300);
  if (!(await noteShown()).includes('Pause')) fail('no pause note after the window lost the focus');
  await keys(400, 'm');
  if (await noteShown()) fail('a key did not end the pause');
  await shot('pause-ended', 'any:20,11,70,40=1/100', 'none:10,11,19,40=1', 'none:71,11,90,40=1');
  await keys(80, 'm');
  await shot('flown-again', 'any:25,11,75,40=1/100', 'none:10,11,24,40=1');
  // A crash's wreck stays for about 5 s: hidden for 6 s, it is still there.
  await keys(40, ...'m'.repeat(26));
  await shotWhen(3, 'wreck', 'any:260,201,379,270=4/5000');
  await hidden(() => sleep(6000));
  await shot('wreck-after-hiding', 'any:260,201,379,270=4/5000');
  await endCase();
}
