// The page's keys for the web host (src/host/web_host.cpp): the keyboard's
// events wherever the page was clicked, the touch controls' keys, and the
// page losing the keys (its tab hidden, the browser's window left) and
// having them again. Built into rotorcave.js before web_host.js.
Module.rotorcaveInput = (function () {
  'use strict';
  const page = Module.page;
  // Every press and release with its time; the program takes them in order
  // and makes the PC's typematic repeat itself. The kinds, as the program
  // reads them: 1 down, 2 up, 3 the keys lost, 4 the keys back, 5 the volume
  // set in the page (its level in the flags).
  const events = [];
  const mostEvents = 256;
  let onEvent = () => {};
  function push(kind, code, flags, time, control) {
    // The keys lost or back always find room: the pause depends on them.
    if (events.length < mostEvents || kind >= 3) events.push({ kind, code, flags, time, control });
    onEvent();
  }
  const gameKeys = new Set(['F9', 'F10', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Space', 'Enter',
    'NumpadEnter', 'Escape', 'Tab', 'Backspace', 'PageUp', 'PageDown', 'Home', 'End', 'Slash', 'Quote', 'Pause']);
  function flagsOf(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
      (e.getModifierState('CapsLock') ? 8 : 0) | (e.getModifierState('NumLock') ? 16 : 0);
  }
  let onPlayerKey = () => {};
  function onKey(e, kind) {
    // After the game has ended the keys are the page's again.
    if (!page.keysWanted()) return;
    // The browser's own use of the game's keys (scrolling, moving focus,
    // pressing the page's button that was clicked last, quick find, its Alt
    // shortcuts) is not wanted while the game runs. Alt with a key of the
    // main block types a code of the game's too.
    if ((gameKeys.has(e.code) || (e.altKey && /^(Key|Digit)/.test(e.code))) && !e.ctrlKey && !e.metaKey) {
      e.preventDefault();
    }
    onPlayerKey();
    // The browser repeats a held key at the desktop's rate: the program
    // makes the PC's own repeat instead.
    if (kind === 1 && e.repeat) return;
    noteKey(kind, e.code);
    push(kind, e.code, flagsOf(e), e.timeStamp, 0);
  }
  // On the document, so that a click anywhere in the page leaves the keys
  // with the game; the capture phase comes before the page's own controls.
  document.addEventListener('keydown', (e) => onKey(e, 1), true);
  document.addEventListener('keyup', (e) => onKey(e, 2), true);

  // The keys and touch controls held, and when one was last pressed or let
  // go: the player is on them (see the gamepads below).
  const keysHeld = new Set();
  let lastKeyMillis = -Infinity;
  function noteKey(kind, code) {
    lastKeyMillis = performance.now();
    if (kind === 1) keysHeld.add(code);
    else keysHeld.delete(code);
  }
  const lost = () => {
    keysHeld.clear();  // a key let go elsewhere never comes back up
    push(3, '', 0, performance.now(), 0);
  };
  const back = () => push(4, '', 0, performance.now(), 0);
  window.addEventListener('blur', lost);
  window.addEventListener('focus', back);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) lost();
    else if (document.hasFocus()) back();
  });

  // Gamepads: looked at by the program only once one was plugged in. Until
  // then the browser is asked to look for one a quarter of each second only
  // (a listener for it, taken away again): while a page listens, Chromium
  // polls every pad 60 times a second, which costs its browser process 2 %
  // of a core with no pad at all; listening a quarter of the time costs a
  // quarter of that. A pad used before the page was loaded is still found
  // within a second; one never used in this page is found by a press that
  // falls in a quarter second of looking, or a button held a second.
  // A hidden page is told nothing of its pads, and asking keeps the browser
  // polling them all the same: hidden, the page neither looks for pads nor
  // reads them (they keep the state last read), and looks again when shown.
  // Nor does it look while the player plays on the keys or the touch
  // controls (one held, or pressed or let go in the last two seconds): a
  // pad is looked for again two seconds after.
  const padWatchMillis = 250, padWatchEveryMillis = 1000, onKeysMillis = 2000;
  const onKeys = () => keysHeld.size > 0 || performance.now() - lastKeyMillis < onKeysMillis;
  let padsPlugged = false, lookTimer = 0;
  function padFound() {
    padsPlugged = true;
    onEvent();  // a program asleep in a pause reads the pad from now on
  }
  function lookForPads() {
    clearTimeout(lookTimer);
    if (padsPlugged) return;
    window.removeEventListener('gamepadconnected', padFound);
    if (!navigator.getGamepads || document.hidden) return;
    if (onKeys()) {
      lookTimer = setTimeout(lookForPads, padWatchEveryMillis);
      return;
    }
    window.addEventListener('gamepadconnected', padFound);
    if ([...navigator.getGamepads()].some((pad) => pad && pad.connected)) padFound();
    lookTimer = setTimeout(() => {
      // Once a pad is there the browser goes on polling it for the game.
      if (padsPlugged) return;
      window.removeEventListener('gamepadconnected', padFound);
      lookTimer = setTimeout(lookForPads, padWatchEveryMillis - padWatchMillis);
    }, padWatchMillis);
  }
  lookForPads();
  document.addEventListener('visibilitychange', lookForPads);
  const anyPad = () => (padsPlugged && !document.hidden ? 1 : 0);
  const stick = (v) => Math.round(Math.max(-1, Math.min(1, v || 0)) * 32767);

  return {
    padsPlugged: anyPad,
    // Pad `index`'s buttons (as bits of the standard layout) and left stick.
    readPad(index, buttons, x, y) {
      const pad = navigator.getGamepads ? navigator.getGamepads()[index] : null;
      if (!pad || !pad.connected) return 0;
      let bits = 0;
      pad.buttons.forEach((b, n) => { if (n < 31 && b.pressed) bits |= 1 << n; });
      HEAP32[buttons >> 2] = bits;
      HEAP32[x >> 2] = stick(pad.axes[0]);
      HEAP32[y >> 2] = stick(pad.axes[1]);
      return 1;
    },
    // The volume set in the page (0 to 100; stored, or the slider moved).
    setVolume(level, shown) { push(5, shown ? 'shown' : '', level, performance.now(), 0); },
    // A touch control (numbered from 1) pressed or let go: its key's code.
    touchKey(code, down, control) {
      noteKey(down ? 1 : 2, `touch ${control}`);
      push(down ? 1 : 2, code, 0, performance.now(), control);
    },
    onPlayerKey(callback) { onPlayerKey = callback; },
    // Told of every event as it comes (a program waiting for one wakes).
    onEvent(callback) { onEvent = callback; },
    pending() { return events.length > 0; },
    // The oldest event into the program's memory; its kind, or 0 for none.
    next(code, codeSize, flags, control, millis) {
      const e = events.shift();
      if (!e) return 0;
      stringToUTF8(e.code, code, codeSize);
      HEAP32[flags >> 2] = e.flags;
      HEAP32[control >> 2] = e.control;
      HEAPF64[millis >> 3] = e.time;
      return e.kind;
    },
  };
})();
