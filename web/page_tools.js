// The page's own tools over the game: the speaker's volume (the slider, and
// F9 and F10 as in the window), kept in the browser's storage, and the
// Screenshot button: the 640 x 480 picture as a PNG in the game's exact
// colours, downloaded, with a note over the picture naming the file.
'use strict';
window.RotorCave = window.RotorCave || {};
(function (rc) {
  const storageKey = 'rotorcave.volume';
  const slider = document.getElementById('volume');
  const shown = document.getElementById('volume-value');
  const panel = document.getElementById('volume-panel');
  const button = document.getElementById('volume-button');

  // A note over the picture for a moment (the window shows its own so).
  function noteFor(id, text, millis) {
    const note = document.getElementById(id);
    note.textContent = text;
    note.hidden = !text;
    clearTimeout(note.timer);
    if (text) note.timer = setTimeout(() => { note.hidden = true; }, millis);
  }

  // ----- The volume.
  let stored = 70;
  try {
    const kept = Number(localStorage.getItem(storageKey));
    if (localStorage.getItem(storageKey) !== null && kept >= 0 && kept <= 100) stored = Math.round(kept);
  } catch { /* storage turned off: the default */ }
  slider.value = stored;
  shown.value = stored;
  rc.storedVolume = () => stored;
  // The host's word on the volume: kept, shown on the slider and, after a
  // step, over the picture.
  rc.volumeSet = (level, note) => {
    stored = level;
    slider.value = level;
    shown.value = level;
    try { localStorage.setItem(storageKey, String(level)); } catch { /* not kept */ }
    if (note) noteFor('note-low', note, 1500);
  };
  slider.addEventListener('input', () => {
    const input = window.Module && window.Module.rotorcaveInput;
    if (input) input.setVolume(Number(slider.value), true);
  });
  button.addEventListener('click', () => {
    panel.hidden = !panel.hidden;
    button.setAttribute('aria-expanded', String(!panel.hidden));
  });

  // ----- The screenshot: the canvas holds the picture's colours as they are.
  const pad2 = (n) => String(n).padStart(2, '0');
  function screenshotName(t) {
    return `Rotor Cave ${t.getFullYear()}-${pad2(t.getMonth() + 1)}-${pad2(t.getDate())} ` +
      `${pad2(t.getHours())}-${pad2(t.getMinutes())}-${pad2(t.getSeconds())}.png`;
  }
  document.getElementById('screenshot').addEventListener('click', () => {
    const name = screenshotName(new Date());
    document.getElementById('screen').toBlob((png) => {
      if (!png) {
        noteFor('note-top', 'Снимок не записан — not saved', 2500);
        return;
      }
      rc.download(png, name);
      noteFor('note-top', 'Снимок: ' + name, 2500);
    }, 'image/png');
  });
})(window.RotorCave);
