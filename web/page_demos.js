// Demos in the page, in the desktop's format: Record starts the game again
// from its intro with every key recorded (a demo covers a whole run), Save
// demo downloads what was recorded so far (a run still going ends there as
// if the window were closed), and Watch a demo (or a .demo file dropped on
// the page) starts the game again replaying it, with the desktop's rules
// and messages. What the next start is to do waits in the tab's session
// storage over the reload.
'use strict';
window.RotorCave = window.RotorCave || {};
(function (rc) {
  const storageKey = 'rotorcave.next';
  const recordButton = document.getElementById('record');
  const saveButton = document.getElementById('save-demo');
  const picker = document.getElementById('demo-file');

  let next = null;
  try {
    next = JSON.parse(sessionStorage.getItem(storageKey));
    sessionStorage.removeItem(storageKey);
  } catch { next = null; }

  // A name of the player's file the game's folder can hold: no folders, and
  // a .demo at the end, so that it never stands for a file of the game.
  function demoName(name) {
    const base = String(name).split(/[\\/]/).pop().replace(/[^\w.+-]/g, '_') || 'demo';
    return /\.demo$/i.test(base) ? base : base + '.demo';
  }
  function startAgain(what) {
    try {
      sessionStorage.setItem(storageKey, JSON.stringify(what));
    } catch {
      rc.showFailure('This browser keeps no storage for the page, so a demo cannot be started.');
      return;
    }
    location.reload();
  }

  // What this start does: the arguments for the program, and the file the
  // page writes into the game's folder before it starts.
  rc.demoStart = { arguments: [], file: null };
  const recording = !!next && next.mode === 'record';
  if (recording) rc.demoStart.arguments = ['--record', 'page-recording.demo'];
  if (next && next.mode === 'watch') {
    rc.demoStart.arguments = ['--playdemo', next.name];
    rc.demoStart.file = { name: next.name, text: next.text };
  }

  // ----- Recording.
  let stoppedText = null;  // the demo as it stood when Record was let go
  recordButton.setAttribute('aria-pressed', String(recording));
  saveButton.disabled = !recording;
  function demoSoFar() {
    if (stoppedText !== null) return stoppedText;
    const module = window.Module;
    if (!module || !module._RotorCaveDemoSoFar) return '';
    return module.UTF8ToString(module._RotorCaveDemoSoFar());
  }
  rc.demoSoFar = demoSoFar;
  recordButton.addEventListener('click', () => {
    if (recordButton.getAttribute('aria-pressed') !== 'true') {
      startAgain({ mode: 'record' });
      return;
    }
    // Let go: what was recorded stays to be saved; the game goes on.
    stoppedText = demoSoFar();
    recordButton.setAttribute('aria-pressed', 'false');
  });

  const stamp = () => new Date().toISOString().replace(/\..*/, '').replace(/[-:]/g, '').replace('T', '-');
  rc.download = (blob, name) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };
  rc.timeStamp = stamp;
  saveButton.addEventListener('click', () => {
    const text = demoSoFar();
    if (text) rc.download(new Blob([text], { type: 'text/plain' }), `rotorcave-${stamp()}.demo`);
  });

  // ----- Watching.
  async function watch(file) {
    if (!file) return;
    // A demo is a few kilobytes of text; anything far larger is not one.
    const text = file.size > 4e6 ? '' : await file.text();
    startAgain({ mode: 'watch', name: demoName(file.name), text });
  }
  document.getElementById('watch-demo').addEventListener('click', () => picker.click());
  picker.addEventListener('change', () => watch(picker.files[0]));
  // A file dropped anywhere on the page.
  document.addEventListener('dragover', (e) => {
    if (e.dataTransfer && [...e.dataTransfer.types].includes('Files')) e.preventDefault();
  });
  document.addEventListener('drop', (e) => {
    const file = e.dataTransfer && e.dataTransfer.files[0];
    if (!file) return;
    e.preventDefault();
    watch(file);
  });
})(window.RotorCave);
