// The page in a real browser: Debian's headless Chromium loads the web build,
// keys are typed and touches made, the canvas is read back to the 16 colour
// numbers and checked by the window tests' probe (tests/e2e/probe.cpp), and
// the web host's tone log is measured. Every case loads a page folder of
// its own, with the shipped data or a fixture the probe makes from it.
//
//   node tests/web/run_web.mjs [web build dir] [native build dir] [artifacts dir]
//
// Canvases, console text and a picture of the page of the cases that failed
// stay in the artifacts dir (default <web build>/web-artifacts). Prints the
// page's figures (bench.mjs). ROTORCAVE_WEB_SCREENSHOT=<file.png> keeps a
// picture of the page in the menu; ROTORCAVE_WEB_LAYOUTS=<dir> pictures of
// the page at each screen size tried; ROTORCAVE_WEB_ONLY=game,devices runs
// only those groups of cases (bench, game, devices, pause, offline,
// demos, tools, and hidden: the menu hidden beside a page with nothing in
// it, in two browsers of their own).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { benchmarks, hiddenBenchmark, makeFloorPages } from './bench.mjs';
import { launch, serve } from './browser.mjs';
import { demoCases } from './cases_demos.mjs';
import { deviceCases } from './cases_devices.mjs';
import { gameCases, goldenDemo } from './cases_game.mjs';
import { offlineCases } from './cases_offline.mjs';
import { pauseCases } from './cases_pause.mjs';
import { toolCases } from './cases_tools.mjs';
import {
  artifacts, data, demosDir, golden, makePage, packData, pageDir, probe, probeFixture, run, scratch,
} from './harness.mjs';

for (const f of [path.join(pageDir, 'rotorcave.wasm'), probe, path.join(data, 'levels.inf'), packData, golden]) {
  if (!fs.existsSync(f)) {
    console.log(`web: ${f} is missing; build first (scripts/web.sh --build, and the probe)`);
    process.exit(2);
  }
}
fs.rmSync(artifacts, { recursive: true, force: true });

function makePages() {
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
  makeFloorPages();
}

async function main() {
  makePages();
  run.server = await serve(path.join(scratch, 'pages'));
  const chromium = await launch();
  run.browser = chromium.browser;
  try {
    const groups = { bench: benchmarks, game: gameCases, devices: deviceCases, pause: pauseCases,
      offline: offlineCases, demos: demoCases, tools: toolCases, hidden: hiddenBenchmark };
    const only = process.env.ROTORCAVE_WEB_ONLY ? process.env.ROTORCAVE_WEB_ONLY.split(',') : Object.keys(groups);
    for (const name of only) await groups[name]();
  } finally {
    await chromium.close();
    run.server.close();
  }
}

try {
  await main();
} catch (e) {
  console.log(`web: ${e.stack}`);
  run.failedCases.push('driver');
}
fs.rmSync(scratch, { recursive: true, force: true });
console.log('');
for (const f of run.figures) console.log(`figure: ${f}`);
if (run.failedCases.length === 0) {
  fs.rmSync(artifacts, { recursive: true, force: true });
  console.log('web: every case passed');
  process.exit(0);
}
console.log(`web: ${run.failedCases.length} case(s) failed: ${run.failedCases.join(' ')}`);
process.exit(1);
