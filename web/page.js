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
      value === '' ? '--' + name : '--' + name + '=' + value),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized() { loading.hidden = true; canvas.focus(); },
    onAbort: (what) => showFailure('The game stopped: ' + what),
  };

  function loadScript(name) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = name;
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load ' + name));
      document.body.appendChild(script);
    });
  }

  // The data package is served compressed and unpacked here; the file
  // packager's loader (rotorcave-data.js) then takes it as it stands.
  async function unpackData() {
    const response = await fetch('rotorcave.data.gz');
    if (!response.ok) throw new Error('cannot load rotorcave.data.gz (' + response.status + ')');
    const unpacked = response.body.pipeThrough(new DecompressionStream('gzip'));
    return new Response(unpacked).arrayBuffer();
  }

  unpackData().then((data) => {
    window.Module.getPreloadedPackage = () => data;
    return loadScript('rotorcave-data.js');
  }).then(() => loadScript('rotorcave.js')).catch((e) => showFailure('The page could not start: ' + e.message));
})(window.RotorCave);
