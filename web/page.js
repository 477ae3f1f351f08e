// The page around the game: loads the data package and the program, scales
// the canvas by whole steps, the fullscreen button, and the end of a game.
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const ended = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');

  // The largest whole scale at which the picture fits the space it has.
  function fitCanvas() {
    const full = document.fullscreenElement === stage;
    const room = full ? { w: stage.clientWidth, h: stage.clientHeight }
                      : { w: document.documentElement.clientWidth - 16, h: window.innerHeight - 120 };
    const scale = Math.max(1, Math.floor(Math.min(room.w / 640, room.h / 480)));
    canvas.style.width = 640 * scale + 'px';
    canvas.style.height = 480 * scale + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', () => { fitCanvas(); canvas.focus(); });
  fitCanvas();

  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => {});
    canvas.focus();
  });
  document.getElementById('restart').addEventListener('click', () => location.reload());
  canvas.addEventListener('pointerdown', () => {
    canvas.focus();
    if (window.Module.rotorcaveHost) window.Module.rotorcaveHost.allowAudio();
  });

  function showFailure(message) {
    status.textContent = message;
    status.className = 'error';
  }

  window.Module = {
    page: {
      canvas,
      consolePanel: document.getElementById('console'),
      onEnded(code) {
        endedText.textContent = code === 0 ? 'The game has ended.' : 'The game has ended (exit code ' + code + ').';
        ended.hidden = false;
        status.textContent = '';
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
    onRuntimeInitialized() { status.textContent = ''; canvas.focus(); },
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
})();
