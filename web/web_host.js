// The page's side of the web host (src/host/web_host.cpp): the canvas, the
// Web Audio speaker, the console panel, the pause and the end; the keys
// come from host_input.js.
// Built into rotorcave.js; page.js gives it the page's elements first
// (Module.page) and reads its logs (Module.rotorcaveHost.tones).
Module.rotorcaveHost = (function () {
  'use strict';
  const page = Module.page;
  const width = 640, height = 480;
  const screen = page.canvas.getContext('2d', { alpha: false, desynchronized: true });
  const image = screen.createImageData(width, height);
  const imagePixels = new Uint32Array(image.data.buffer);
  const lut = new Uint32Array(16);

  // --- Keys (host_input.js): they allow the sound too.
  const input = Module.rotorcaveInput;
  input.onPlayerKey(() => allowAudio());

  // --- Waiting for the player: the program sleeps until the page's next
  // event (a key, a touch control, the keys lost or back) instead of waking
  // for every frame. It is woken once the event's own handlers have run.
  let wake = null;
  input.onEvent(() => {
    if (wake) setTimeout(wake, 0);
  });
  function waitForEvent(millis) {
    if (input.pending()) return Promise.resolve();
    return new Promise((resolve) => {
      const timer = setTimeout(done, millis);
      // Called by the timer or by an event, whichever comes first; a late
      // second call leaves a later wait alone.
      function done() {
        clearTimeout(timer);
        if (wake === done) wake = null;
        resolve();
      }
      wake = done;
    });
  }

  // --- The speaker: a square wave whose pitch and switching are placed in
  // the audio stream at the moment the program asked for them, a fixed
  // latency later. A tone switched off sooner still sounds for 30 ms, as
  // the menus' short clicks did on the machines the game was made for.
  const tones = [];  // the log: { time (page ms), hz } for every change asked
  const latency = 0.05, fade = 0.001, shortestTone = 0.030, level = 0.15;
  // The audio device's own buffer: 20 ms instead of the browser's 10 ms
  // for games, which halves its wake-ups (a running speaker costs half as
  // much) and, placed inside the tones' 50 ms, delays nothing more than
  // that buffer's extra 10 ms.
  const deviceLatency = 0.02;
  // A silent speaker lets the audio device go: the browser's audio costs a
  // tenth of a core while it runs, even silent (and a twentieth suspended).
  const restAfterMillis = 1000;
  let audio = null, wave = null, volume = null, restTimer = 0;
  // The player's volume (the window's levels and steps) over the tone's own.
  let master = null, masterGain = 1;
  let anchorAudio = 0, anchorPage = 0, lastAt = 0, onset = 0, offAt = -1, on = false;
  let allowed = false;  // the player has clicked or typed: sound may start
  // The player's first click or key allows the sound and starts the speaker.
  // After that it starts again only for a tone: keys typed or held in a
  // silent game (and the browser's repeats of a held key) would otherwise
  // wake the audio device for another second each time it has let it go.
  // A speaker the browser held back (an event that did not count as the
  // player's gesture) may go now.
  function allowAudio() {
    if (!allowed) startAudio();
    else if (audio && audio.state === 'suspended') audio.resume();
  }
  function startAudio() {
    allowed = true;
    if (audio || typeof AudioContext === 'undefined') return;
    audio = new AudioContext({ latencyHint: deviceLatency });
    lastAt = 0;
    on = false;
    offAt = -1;
    anchorAudio = -1e9;  // a new clock: anchor again
    wave = audio.createOscillator();
    wave.type = 'square';
    volume = audio.createGain();
    volume.gain.value = 0;
    master = audio.createGain();
    master.gain.value = masterGain;
    wave.connect(volume).connect(master).connect(audio.destination);
    wave.start();
    audio.resume();
    const last = tones[tones.length - 1];
    if (last && last.hz > 0) schedule(last.pitch, performance.now());
    else restSoon(restAfterMillis);
  }
  function restSoon(millis) {
    clearTimeout(restTimer);
    restTimer = setTimeout(() => {
      if (on || !audio) return;
      audio.close();
      audio = null;
    }, millis);
  }
  function audioTimeOf(millis) {
    let t = anchorAudio + (millis - anchorPage) / 1000;
    // Follow the audio clock when it has run ahead or stalled.
    if (t < audio.currentTime + latency / 4 || t > audio.currentTime + 4 * latency) {
      anchorAudio = audio.currentTime + latency;
      anchorPage = millis;
      t = anchorAudio;
    }
    return Math.max(t, lastAt);
  }
  function schedule(pitch, millis) {
    clearTimeout(restTimer);
    const t = audioTimeOf(millis);
    lastAt = t;
    const gain = volume.gain;
    if (pitch > 0) {
      if (!on) {
        // A tone that starts while the last one still waits out its shortest
        // length takes over without a gap.
        if (offAt > t) gain.cancelScheduledValues(offAt);
        else {
          gain.setValueAtTime(0, t);
          gain.linearRampToValueAtTime(level, t + fade);
        }
        onset = t;
        offAt = -1;
        on = true;
      }
      wave.frequency.setValueAtTime(pitch, t);
    } else if (on) {
      offAt = Math.max(t, onset + shortestTone);
      gain.setValueAtTime(level, offAt);
      gain.linearRampToValueAtTime(0, offAt + fade);
      on = false;
      restSoon((offAt + fade - audio.currentTime) * 1000 + restAfterMillis);
    }
  }

  // --- The console's text, as the desktop prints it.
  let consoleText = '';
  const mostConsoleText = 20000;

  return {
    tones,
    frames: 0,
    exitCode: null,
    stateDump: null,  // the text of --statdump's file once the program ended
    // Only the rectangle that changed is put on the canvas: the browser
    // then composites only that part of the page again.
    present(pixels, rgb, first, last, left, right) {
      for (let i = 0; i < 16; ++i) {
        const c = HEAPU32[(rgb >> 2) + i];
        lut[i] = 0xFF000000 | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16) & 0xFF;
      }
      const source = HEAPU8.subarray(pixels, pixels + width * height);
      for (let y = first; y <= last; ++y) {
        for (let i = y * width + left, end = y * width + right; i <= end; ++i) imagePixels[i] = lut[source[i] & 15];
      }
      screen.putImageData(image, 0, 0, left, first, right - left + 1, last - first + 1);
      ++this.frames;
    },
    showCanvas(shown) { page.canvas.classList.toggle('closed', !shown); },
    nextKeyEvent: input.next,
    setTone(pitch, hz, millis) {
      tones.push({ time: millis, hz, pitch });
      if (audio) schedule(pitch, millis);
      else if (allowed && pitch > 0) startAudio();
    },
    echo(utf8, bytes) {
      consoleText = (consoleText + UTF8ToString(utf8, bytes)).slice(-mostConsoleText);
      page.consolePanel.textContent = consoleText;
    },
    halt(code) { this.exitCode = code; },
    ended(code) { page.onEnded(code); },
    failed(message) { page.onFailed(message); },
    allowAudio,
    waitForEvent,
    // The task scheduler's delayed tasks are not held back to 4 ms as timers
    // nested as deep as the program's are.
    canSleepBriefly: typeof scheduler !== 'undefined' && typeof scheduler.postTask === 'function',
    sleepBriefly(millis) { return scheduler.postTask(() => {}, { delay: millis }); },
    touchKey: input.touchKey,
    padsPlugged: input.padsPlugged,
    readPad: input.readPad,
    // The game paused (the note over the picture) or going on (empty): the
    // speaker stands still with it.
    // The speaker's volume: its gain, its level (0 to 100) and the note
    // that says so over the picture (empty: none).
    setVolume(gain, level, note) {
      masterGain = gain;
      if (master) master.gain.setTargetAtTime(gain, audio.currentTime, 0.01);
      page.onVolume(level, note);
    },
    showPause(note) {
      page.onPause(note);
      if (audio) note ? audio.suspend() : audio.resume();
    },
  };
})();
