// The page when things go wrong and when the server is gone: each failure
// to load says one plain sentence with a Reload button; after one visit the
// game starts again offline, and a new build replaces the kept files at the
// next visit; scripts/web_serve.py (scripts/web.sh's server) serves it all
// gzip-compressed.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { serve } from './browser.mjs';
import {
  cursorOn, data, endCase, fail, keys, makePage, packData, run, scratch, shotWhen, sleep, startCase, waitForIntro,
} from './harness.mjs';

const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');

// What the player sees of a failure: the sentence, and whether a Reload
// button stands under it.
const failureShown = () => run.page.evaluate(() => {
  const cover = [...document.querySelectorAll('#failure, noscript .cover, #stage .cover')]
    .find((e) => !e.hidden && e.offsetParent !== null);
  const loading = document.getElementById('loading');
  return { text: cover ? cover.innerText : '', reload: !!cover && /Reload/.test(cover.innerText),
    loading: loading.offsetParent !== null };
});

// A page whose loading meets `trouble` (the request for a file whose name
// ends with `file` answered with `answer`) shows `sentence`.
async function failureCase(name, sentence, { file, answer, before } = {}) {
  await startCase(`failure-${name}`, 'failures', '', null, async (page) => {
    await page.setBypassServiceWorker(true);
    if (before) await before(page);
    if (!file) return;
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (!request.url().endsWith(file)) return request.continue();
      return answer === 'cut' ? request.abort('connectionreset') : request.respond(answer);
    });
  });
  let shown = null;
  for (let i = 0; i < 50 && !(shown && shown.text); ++i) {
    await sleep(100);
    shown = await failureShown();
  }
  if (!shown.text.includes(sentence)) fail(`the page says "${shown.text}", not "${sentence}"`);
  if (!shown.reload) fail('no Reload button under the failure');
  if (shown.loading) fail('"Loading…" still shown');
  if (/ASSERTIONS|RuntimeError|Aborted/.test(shown.text)) fail(`a build hint in "${shown.text}"`);
  await endCase();
}

async function failureCases() {
  const notFound = { status: 404, contentType: 'text/plain', body: 'not found' };
  await failureCase('wasm-404', "The game's program could not be downloaded (rotorcave.wasm: 404", { file: 'rotorcave.wasm', answer: notFound });
  await failureCase('wasm-cut-off', "The game's program could not be downloaded", { file: 'rotorcave.wasm', answer: 'cut' });
  await failureCase('wasm-damaged', "The game's program could not be downloaded (rotorcave.wasm: damaged", {
    file: 'rotorcave.wasm', answer: { status: 200, contentType: 'application/wasm', body: 'not a program' } });
  await failureCase('data-cut-off', "The game's data could not be downloaded", { file: 'rotorcave.data.gz', answer: 'cut' });
  await failureCase('script-404', 'A part of the page could not be downloaded (rotorcave.js)', { file: 'rotorcave.js', answer: notFound });
  await failureCase('page-script-404', 'A part of the page could not be downloaded (page.js)', { file: 'page.js', answer: notFound });
  await failureCase('no-webassembly', 'This browser cannot run the game', {
    before: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }) });
  await failureCase('no-javascript', 'Rotor Cave needs JavaScript', { before: (page) => page.setJavaScriptEnabled(false) });
}

// ------------------------------------------------------------- offline

const controlled = () => run.page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  return !!navigator.serviceWorker.controller;
});
const cachesOfPage = () => run.page.evaluate(async () => (await caches.keys()).filter((n) => n.includes('/offline/')));

async function offlineCase() {
  const dir = makePage('offline');
  let server = await serve(path.join(scratch, 'pages'));
  const url = `${server.url}offline/`;
  await startCase('offline', 'shipped');  // a tab of the run's own server, left for this one's
  await run.page.goto(url);
  for (let i = 0; i < 100 && !(await controlled()); ++i) await sleep(100);
  server.close();
  const started = Date.now();
  await run.page.reload();
  const introMs = await waitForIntro(started);
  if (introMs === null) fail('no intro offline');
  else run.figures.push(`offline, a reload with the server gone to the intro shown: ${introMs} ms (goal 1 s)`);
  await run.page.click('#screen');
  await keys(80, 'Enter', 'Enter');
  await shotWhen(20, 'offline-game', 'any:10,11,60,40=1/100');
  // A new build on the server: played at the next visit, kept in place of
  // the old one, and offline again from there.
  fs.writeFileSync(path.join(dir, 'index.html'),
    fs.readFileSync(path.join(dir, 'index.html'), 'utf8').replace('<title>', '<meta name="build" content="next"><title>'));
  spawnSync(packData, [data, dir]);
  const before = await cachesOfPage();
  server = await serve(path.join(scratch, 'pages'), server.port);
  await run.page.reload();
  await waitForIntro(Date.now());
  const replaced = (names) => names.length === 1 && !before.includes(names[0]);
  for (let i = 0; i < 50 && !replaced(await cachesOfPage()); ++i) await sleep(100);
  const after = await cachesOfPage();
  if (!replaced(after)) fail(`the caches were ${before}, now ${after}`);
  server.close();
  await run.page.reload();
  if (await waitForIntro(Date.now()) === null) fail('no intro offline after the new build');
  const build = await run.page.evaluate(() => document.querySelector('meta[name="build"]')?.content);
  if (build !== 'next') fail('offline after a new build, the old page came back');
  // A network that takes the requests and never answers: the kept files
  // answer after a while all the same.
  const stalled = http.createServer(() => {});
  await new Promise((resolve) => stalled.listen(server.port, '127.0.0.1', resolve));
  const reloaded = Date.now();
  await run.page.reload({ timeout: 20000 }).catch(() => fail('a reload on a network that never answers hangs'));
  const stalledMs = await waitForIntro(reloaded, 20);
  if (stalledMs === null) fail('no intro within 20 s on a network that never answers');
  else run.figures.push(`a network that never answers, a reload to the intro shown: ${stalledMs} ms`);
  stalled.close();
  stalled.closeAllConnections();
  await endCase();
}

// ------------------------------------------------------------- compressed

function get(url) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { 'Accept-Encoding': 'gzip' } }, (response) => {
      let bytes = 0;
      response.on('data', (chunk) => { bytes += chunk.length; });
      response.on('end', () => resolve({ status: response.statusCode, bytes, encoding: response.headers['content-encoding'] }));
    }).on('error', reject);
  });
}

async function compressedCase() {
  const server = spawn('python3', [path.join(repo, 'scripts/web_serve.py'), '--port', '0', path.join(scratch, 'pages')],
    { env: { ...process.env, ROTORCAVE_SERVE_QUIET: '1' } });
  const url = await new Promise((resolve) => server.stdout.on('data', (d) => resolve(/http:\S+/.exec(String(d))[0])));
  try {
    await startCase('served-compressed', 'shipped');
    const files = await run.page.evaluate(async () => fetch('sw.js').then((r) => r.text()))
      .then((text) => JSON.parse(/const files = (\[.*\]);/.exec(text)[1]));
    let total = 0;
    for (const f of [...files, 'sw.js']) {
      const got = await get(`${url}shipped/${f}`);
      total += got.bytes;
      if (got.status !== 200) fail(`${f}: ${got.status}`);
      if (/\.(js|wasm|html|css)$/.test(f) && got.encoding !== 'gzip') fail(`${f} was not sent compressed`);
    }
    run.figures.push(`downloaded from scripts/web_serve.py: ${(total / 1e6).toFixed(2)} MB (goal 1 MB)`);
    if (total > 1e6) fail(`the page downloads as ${total} bytes`);
    const started = Date.now();
    await run.page.goto(`${url}shipped/`);
    if (await waitForIntro(started) === null) fail('no intro from scripts/web_serve.py');
    await run.page.click('#screen');
    await shotWhen(15, 'menu', ...cursorOn(0));
    await endCase();
  } finally {
    server.kill();
  }
}

export async function offlineCases() {
  makePage('failures');
  await failureCases();
  await offlineCase();
  await compressedCase();
}
