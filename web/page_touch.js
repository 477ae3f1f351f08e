// The touch controls: a direction pad and the game's other keys (Fire is
// Space, the weapons 1, 2 and 3, Enter and Esc), each a button named for its
// key. They type what the keyboard types, through the web host's keyboard:
// a direction held repeats as a held key does, and the other keys type once
// a press and leave the direction repeating, as a gamepad's buttons do, so
// that Right can be held while Fire is tapped. Shown on a device that has
// touch, and on the Touch toggle (remembered).
'use strict';
window.RotorCave = window.RotorCave || {};
(function (rc) {
  const touch = document.getElementById('touch');
  const pad = document.getElementById('pad');
  const toggle = document.getElementById('touch-toggle');
  const storageKey = 'rotorcave.touch';

  function stored() {
    try { return localStorage.getItem(storageKey); } catch { return null; }
  }
  function store(value) {
    try { localStorage.setItem(storageKey, value); } catch { /* storage turned off: not kept */ }
  }
  // A phone or a tablet: its main pointer is a finger and cannot hover.
  const touchDevice = () => matchMedia('(pointer: coarse)').matches ||
    (navigator.maxTouchPoints > 0 && matchMedia('(hover: none)').matches);
  let shown = stored() === null ? touchDevice() : stored() === '1';

  function show(on) {
    shown = on;
    touch.hidden = !on;
    toggle.setAttribute('aria-pressed', String(on));
    if (rc.layout) rc.layout();
  }
  rc.touchShown = () => shown;
  toggle.addEventListener('click', () => {
    show(!shown);
    store(shown ? '1' : '0');
  });
  // A finger on the page of a device not taken for a touch device brings
  // the controls, unless the player has said otherwise.
  document.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'touch' && !shown && stored() === null) show(true);
  }, { capture: true });

  // The controls, numbered for the host (the pad is 1, each key its own).
  const controls = [...touch.querySelectorAll('.key')];
  const controlOf = (button) => (button.classList.contains('dir') ? 1 : 2 + controls.indexOf(button));
  const typed = (code, down, control) => {
    const host = rc.host && rc.host();
    if (host) host.touchKey(code, down, control);
  };

  // Each finger on the controls: the key it holds and the button shown down.
  const fingers = new Map();

  // The pad's direction under a finger at (x, y): the axis it is further
  // along from the pad's middle; none near the middle.
  function directionAt(x, y) {
    const box = pad.getBoundingClientRect();
    const dx = x - (box.left + box.width / 2), dy = y - (box.top + box.height / 2);
    if (Math.max(Math.abs(dx), Math.abs(dy)) < box.width / 6) return null;
    if (Math.abs(dx) >= Math.abs(dy)) return dx < 0 ? 'ArrowLeft' : 'ArrowRight';
    return dy < 0 ? 'ArrowUp' : 'ArrowDown';
  }
  const padButton = (code) => pad.querySelector(`[data-code="${code}"]`);

  function press(id, code, button, control) {
    fingers.set(id, { code, button, control });
    button.classList.add('down');
    typed(code, true, control);
  }
  function release(id) {
    const finger = fingers.get(id);
    if (!finger) return;
    fingers.delete(id);
    finger.button.classList.remove('down');
    typed(finger.code, false, finger.control);
  }

  touch.addEventListener('pointerdown', (e) => {
    const button = e.target.closest('.key');
    if (!button) return;
    // No mouse events, focus or text selection follow the finger.
    e.preventDefault();
    if (rc.host && rc.host()) rc.host().allowAudio();
    release(e.pointerId);
    if (button.classList.contains('dir')) {
      const code = directionAt(e.clientX, e.clientY) || button.dataset.code;
      press(e.pointerId, code, padButton(code), 1);
    } else {
      press(e.pointerId, button.dataset.code, button, controlOf(button));
    }
    if (touch.setPointerCapture) touch.setPointerCapture(e.pointerId);
  });
  // A finger on the pad slides from one direction to the next.
  touch.addEventListener('pointermove', (e) => {
    const finger = fingers.get(e.pointerId);
    if (!finger || finger.control !== 1) return;
    const code = directionAt(e.clientX, e.clientY);
    if (!code || code === finger.code) return;
    release(e.pointerId);
    press(e.pointerId, code, padButton(code), 1);
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    touch.addEventListener(type, (e) => release(e.pointerId));
  }
  touch.addEventListener('contextmenu', (e) => e.preventDefault());
  // Controls hidden, or the page gone to the background, let go of their keys.
  rc.releaseTouches = () => { for (const id of [...fingers.keys()]) release(id); };
  toggle.addEventListener('click', () => { if (!shown) rc.releaseTouches(); });

  show(shown);
})(window.RotorCave);
