// Starts the game in the page and reports to it what SDL does not: the page hidden and shown
// again, the browser's back gesture, the first touch that lets sound play. Loaded before the title's
// packed content (title.js) and the game (mimi.js), which both read the Module object made here; the
// rest of the content (rest.js) follows once the game runs.
'use strict';

var Module = (function () {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var started = false;
  var restLoaded = false;

  // Only the flags that reproduce a run pass from the address: ?seed=7&clock=1700000000&screen=640x1136.
  function argumentsFromAddress() {
    var query = new URLSearchParams(location.search);
    var args = [];
    ['seed', 'clock', 'screen'].forEach(function (name) {
      if (query.has(name)) args.push('--' + name + '=' + query.get(name));
    });
    return args;
  }

  // The saves folder lives in IndexedDB; the game starts only once it is read back.
  function mountSaves() {
    var FS = Module.FS;
    FS.mkdir('/saves');
    FS.mount(FS.filesystems.IDBFS, {}, '/saves');
    Module.addRunDependency('saves');
    FS.syncfs(true, function (error) {
      if (error) console.error('mimi: the saves could not be read from IndexedDB: ' + error);
      Module.removeRunDependency('saves');
    });
  }

  function hidden() {
    if (started) Module._mimi_page_hidden();
  }

  function shown() {
    if (started) Module._mimi_page_shown();
  }

  // The back gesture or button goes back one history entry; the page keeps one entry of its own
  // in front, so each back press reaches the game and the player stays in the page.
  function backPressed() {
    history.pushState({ mimi: 'game' }, '');
    if (started && restLoaded) Module._mimi_back_key();
  }

  function keepBackEntry() {
    history.replaceState({ mimi: 'start' }, '');
    history.pushState({ mimi: 'game' }, '');
    window.addEventListener('popstate', backPressed);
  }

  // The game ended itself (the back key's question answered yes) and has saved. A page cannot close
  // its own tab, so it stops the sound, says the game is over and offers a new start; the next back
  // press leaves the page.
  function ended() {
    started = false;
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) audio.suspend();
    window.removeEventListener('popstate', backPressed);
    history.back();
    canvas.hidden = true;
    document.getElementById('ended').hidden = false;
  }

  // Browsers keep sound off until the player touches the page.
  function unlockSound() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }

  // The service worker copies every file of the site when it installs. Registered only once the
  // page has them all, it finds them in the browser's cache; registered earlier, it would download
  // the whole game a second time alongside the page on a first visit.
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('mimi: no offline copy: ' + error);
    });
  }

  // The title shows after its own few megabytes; the rest of the content loads behind it. Until the
  // rest is in, the player's touches, clicks and keys stay away from the game, so it never asks for
  // a file still on its way; the status line says the page is still loading.
  function loadTheRest() {
    var remove = Module.removeRunDependency;
    Module.removeRunDependency = function (id) {
      remove(id);
      if (/^datafile_.*rest\.data$/.test(id)) {
        restLoaded = true;
        Module.mimiContentReady = true;
        status.textContent = '';
        keepOfflineCopy();
      }
    };
    var script = document.createElement('script');
    script.src = 'rest.js';
    document.body.appendChild(script);
  }

  function holdUntilLoaded(event) {
    if (!restLoaded) event.stopImmediatePropagation();
  }

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden(); else shown();
  });
  window.addEventListener('pagehide', hidden);
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockSound, true);
  });
  ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'keydown', 'keyup']
    .forEach(function (type) {
      window.addEventListener(type, holdUntilLoaded, true);
    });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  document.getElementById('restart').addEventListener('click', function () { location.reload(); });

  return {
    canvas: canvas,
    arguments: argumentsFromAddress(),
    preRun: [mountSaves],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.error(line); },
    setStatus: function (text) {
      status.textContent = text && !restLoaded ? '読み込み中…' : '';
    },
    mimiGameEnded: ended,
    onRuntimeInitialized: function () {
      keepBackEntry();
      loadTheRest();
      started = true;
      canvas.focus();
    },
  };
})();
