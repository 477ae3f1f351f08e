// The browser and the page's server for the web tests: Debian's Chromium,
// headless, driven by puppeteer-core; the pages served from a folder on the
// loopback address only.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.gz': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };

// Serves `root` on 127.0.0.1 at a port of its own (or `port`); resolves to
// the base URL and a close that also drops the connections kept alive.
export function serve(root, port = 0) {
  const server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    let file = path.join(root, name);
    if (name.endsWith('/')) file = path.join(file, 'index.html');
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => {
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, port: server.address().port,
      close: () => { server.close(); server.closeAllConnections(); } });
  }));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  const found = spawnSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' });
  return found.stdout.trim() || '/usr/bin/chromium';
}

// Headless Chromium with nothing of its own going to the network (this
// machine has none), a fresh profile, and no sandbox only when run as root.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rotorcave-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=1000,900', '--autoplay-policy=user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
    defaultViewport: { width: 1000, height: 900 } });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// CPU time (seconds) used so far by each of the process `pid` and its
// descendants, by process id, from /proc.
export function cpuSecondsByProcess(pid) {
  const parents = new Map();
  const times = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8'); } catch { continue; }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
    times.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  const ticksPerSecond = 100;
  const tree = new Map();
  for (const [p] of times) {
    for (let q = p; q; q = parents.get(q)) {
      if (q === pid) { tree.set(p, times.get(p) / ticksPerSecond); break; }
    }
  }
  return tree;
}

// CPU time (seconds) used so far by each thread of the process `pid` and of
// its descendants, by "process/thread", from the scheduler's own count in
// nanoseconds: a hidden tab's few milliseconds a second are lost in the
// processes' 10 ms ticks.
export function cpuSecondsByThread(pid) {
  const times = new Map();
  for (const process of cpuSecondsByProcess(pid).keys()) {
    let threads = [];
    try { threads = fs.readdirSync(`/proc/${process}/task`); } catch { continue; }
    for (const thread of threads) {
      try {
        const ns = Number(fs.readFileSync(`/proc/${process}/task/${thread}/schedstat`, 'utf8').split(' ')[0]);
        times.set(`${process}/${thread}`, ns / 1e9);
      } catch { /* ended meanwhile */ }
    }
  }
  return times;
}

// The same, all of them together.
export function cpuSecondsOfTree(pid) {
  let seconds = 0;
  for (const [, s] of cpuSecondsByProcess(pid)) seconds += s;
  return seconds;
}

// The processor time the tree used between two readings (by process or by
// thread): a process or thread that ended meanwhile (a closed tab's) takes
// its time along, and is left out.
export function cpuSecondsBetween(before, after) {
  let seconds = 0;
  for (const [p, t] of after) seconds += t - (before.get(p) || 0);
  return seconds;
}
