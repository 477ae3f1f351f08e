// The page around the game: loads the data package and the program, and
// shows the end of a game or a failure to start.
'use strict';
window.RotorCave = window.RotorCave || {};
(function (rc) {
  const canvas = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const ended = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');

  rc.host = () => (window.Module && window.Module.rotorcaveHost) || null;

  document.getElementById('restart').addEventListener('click', () => location.reload());
  canvas.addEventListener('pointerdown', () => {
    canvas.focus();
    if (rc.host()) rc.host().allowAudio();
  });

  // The game runs: the keys are its own, wherever the page was clicked.
  let running = true;
  const note = document.getElementById('note');

  function showFailure(message) {
    running = false;
    loading.hidden = true;
    document.getElementById('failure-text').textContent = message;
    document.getElementById('failure').hidden = false;
  }
  rc.showFailure = showFailure;

  window.Module = {
    page: {
      canvas,
      consolePanel: document.getElementById('console'),
      keysWanted: () => running,
      // The pause note over the picture, as the window shows it (empty: none).
      onPause(text) {
        note.textContent = text;
        note.hidden = !text;
      },
      onVolume: (level, note) => rc.volumeSet(level, note),
      onEnded(code) {
        running = false;
        note.hidden = true;
        endedText.textContent = code === 0 ? 'The game has ended.' : 'The game has ended (exit code ' + code + ').';
        ended.hidden = false;
        document.getElementById('restart').focus();
      },
      onFailed: showFailure,
    },
    // Options of the desktop's command line from the page's address
    // (?playdemo=crashes.demo&statdump=state.dump): each one argument, so
    // that a value given to an option without one is named as such.
    arguments: [...new URLSearchParams(location.search)].map(([name, value]) =>
      value === '' ? '--' + name : '--' + name + '=' + value)
      // A demo to record or to watch (page_demos.js) adds its own.
      .concat(rc.demoStart ? rc.demoStart.arguments : []),
    // The player's demo goes into the game's folder before the program starts.
    preRun: [() => {
      // The volume the player set last time.
      if (rc.storedVolume) window.Module.rotorcaveInput.setVolume(rc.storedVolume(), false);
      const file = rc.demoStart && rc.demoStart.file;
      if (!file) return;
      const fs = window.Module;
      try {
        fs.FS_createPath('/', 'game', true, true);
        // One of the page's own demos of that name gives way.
        try { fs.FS_unlink('/game/' + file.name); } catch { /* none there */ }
        fs.FS_createDataFile('/game', file.name, new TextEncoder().encode(file.text), true, true, true);
      } catch (e) {
        console.warn(e);
        showFailure(`The demo ${file.name} could not be opened in the page; reload the page to play.`);
      }
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized() { loading.hidden = true; canvas.focus(); },
  };

  // ----- Loading, and a sentence the player can read when it fails.
  const retry = 'check the connection and reload the page.';
  const failures = {
    wasm: (why) => `The game's program could not be downloaded (rotorcave.wasm: ${why}); ${retry}`,
    data: (why) => `The game's data could not be downloaded (rotorcave.data.gz: ${why}); ${retry}`,
    script: (name) => `A part of the page could not be downloaded (${name}); ${retry}`,
  };
  const why = (e) => (e && e.message) || String(e);

  function loadScript(name) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = name;
      script.onload = resolve;
      script.onerror = () => reject(new Error(failures.script(name)));
      document.body.appendChild(script);
    });
  }

  async function download(name, failure) {
    let response;
    try {
      response = await fetch(name);
    } catch (e) {
      throw new Error(failure(why(e)));
    }
    if (!response.ok) throw new Error(failure(`${response.status} ${response.statusText}`.trim()));
    return response;
  }

  // The data package is served compressed and unpacked here; the file
  // packager's loader (rotorcave-data.js) then takes it as it stands. A
  // download cut off fails here, not later.
  async function unpackData() {
    const response = await download('rotorcave.data.gz', failures.data);
    try {
      return await new Response(response.body.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
    } catch (e) {
      throw new Error(failures.data(why(e)));
    }
  }

  // The program is fetched here too, so that a missing or broken one says so.
  window.Module.instantiateWasm = (imports, done) => {
    download('rotorcave.wasm', failures.wasm)
      .then((response) => response.arrayBuffer().catch((e) => { throw new Error(failures.wasm(why(e))); }))
      .then((bytes) => WebAssembly.instantiate(bytes, imports)
        .catch((e) => { throw new Error(failures.wasm(`damaged: ${why(e)}`)); }))
      .then((made) => done(made.instance, made.module))
      .catch((e) => showFailure(e.message));
    return {};
  };
  window.Module.onAbort = (what) => {
    console.warn('rotorcave: the program stopped:', what);
    if (document.getElementById('failure').hidden) showFailure('The game stopped unexpectedly; reload the page to start it again.');
  };

  // A slow network: said after a while, while the page goes on waiting.
  const slow = setTimeout(() => {
    if (!loading.hidden) loading.textContent = `Still loading… (a slow connection? reload the page if nothing comes)`;
  }, 15000);
  const started = () => { clearTimeout(slow); loading.hidden = true; };

  if (typeof WebAssembly !== 'object' || typeof DecompressionStream !== 'function') {
    showFailure('This browser cannot run the game (it needs WebAssembly): try a current Firefox, Chrome, Edge or Safari.');
  } else {
    const initialized = window.Module.onRuntimeInitialized;
    window.Module.onRuntimeInitialized = () => { started(); initialized(); };
    unpackData().then((data) => {
      window.Module.getPreloadedPackage = () => data;
      return loadScript('rotorcave-data.js');
    }).then(() => loadScript('rotorcave.js')).catch((e) => { clearTimeout(slow); showFailure(e.message); });
  }

  // Kept for playing offline (service_worker.js).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch((e) => console.warn(e)));
  }
})(window.RotorCave);
