// The page's layout: the 640 x 480 picture as large as the screen allows, at
// whole steps from 1 up and at any smaller scale below (a phone's 390 px),
// never cut off and never scrolled to; the touch controls under it on a
// portrait screen and over its sides on a landscape one.
'use strict';
window.RotorCave = window.RotorCave || {};
(function (rc) {
  const Width = 640, Height = 480;
  const body = document.body;
  const bar = document.getElementById('bar');
  const stage = document.getElementById('stage');
  // The smallest room the touch controls take under a portrait picture.
  const portraitControls = 190;
  // Below this width the tools show their icons only.
  const roomForNames = 1100;

  // The largest scale at which the picture fits w x h: whole from 1 up.
  function pictureScale(w, h) {
    const fit = Math.min(w / Width, h / Height);
    return fit >= 1 ? Math.floor(fit) : fit;
  }

  const clamp = (v, low, high) => Math.min(high, Math.max(low, v));

  function modeFor(vw, vh) {
    if (!rc.touchShown || !rc.touchShown()) return 'wide';
    return vw > vh ? 'landscape' : 'portrait';
  }

  function layout() {
    const vw = document.documentElement.clientWidth;
    const vh = window.innerHeight;
    const full = !!document.fullscreenElement;
    const mode = modeFor(vw, vh);
    body.dataset.layout = mode;
    body.classList.toggle('full', full);
    body.classList.toggle('compact', mode !== 'wide' || vw < roomForNames);
    let scale;
    if (mode === 'landscape') {
      scale = pictureScale(vw, vh);
    } else {
      const barHeight = mode === 'wide' && full ? 0 : bar.offsetHeight;
      const margin = mode === 'wide' && !full ? 8 : 0;
      const controls = mode === 'portrait' ? portraitControls : 0;
      scale = pictureScale(vw - 2 * margin, vh - barHeight - controls - margin);
    }
    const w = Math.floor(Width * scale), h = Math.floor(Height * scale);
    const style = document.documentElement.style;
    style.setProperty('--pic-w', w + 'px');
    style.setProperty('--pic-h', h + 'px');
    const side = Math.max(0, (vw - w) / 2);
    style.setProperty('--side-w', side + 'px');
    let cell = 56;
    if (mode === 'portrait') {
      const room = vh - bar.offsetHeight - h;
      style.setProperty('--controls-h', room + 'px');
      cell = clamp(Math.min((room - 24) / 3.6, (vw - 44) / 6.4), 48, 88);
    } else if (mode === 'landscape') {
      cell = clamp(Math.min((side - 20) / 3.3, (vh - 24) / 7.2), 48, 72);
    }
    style.setProperty('--cell', Math.floor(cell) + 'px');
  }

  rc.layout = layout;
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);

  // Full screen holds the whole page (the touch controls too), on a phone
  // as on a desktop.
  document.getElementById('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
  });
  // The stage is the picture's: no context menu on a long press.
  stage.addEventListener('contextmenu', (e) => e.preventDefault());
})(window.RotorCave);
