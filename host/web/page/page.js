// Starts the game in the page and reports to it what SDL does not: the page hidden and shown
// again, the browser's back gesture, the first touch that lets sound play. Loaded before the packed
// content (content.js) and the game (mimi.js), which both read the Module object made here.
'use strict';

var Module = (function () {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var started = false;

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
    if (started) Module._mimi_back_key();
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

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden(); else shown();
  });
  window.addEventListener('pagehide', hidden);
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockSound, true);
  });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  document.getElementById('restart').addEventListener('click', function () { location.reload(); });
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('mimi: no offline copy: ' + error);
    });
  }

  return {
    canvas: canvas,
    arguments: argumentsFromAddress(),
    preRun: [mountSaves],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.error(line); },
    setStatus: function (text) {
      status.textContent = text ? '読み込み中…' : '';
    },
    mimiGameEnded: ended,
    onRuntimeInitialized: function () {
      status.textContent = '';
      keepBackEntry();
      started = true;
      canvas.focus();
    },
  };
})();
