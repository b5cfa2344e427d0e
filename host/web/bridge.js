// The page's side of the host bridge, the page loader and the saves, linked into mimi.js.
mergeInto(LibraryManager.library, {
  $mimiOpenTab: function (address) {
    var tab = window.open(address, '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
  },

  mimi_open_address__deps: ['$mimiOpenTab'],
  mimi_open_address: function (address) {
    return mimiOpenTab(UTF8ToString(address));
  },

  // The browser's share sheet where it has one, else the service's share page in a new tab.
  mimi_share__deps: ['$mimiOpenTab'],
  mimi_share: function (text, address) {
    if (navigator.share) {
      navigator.share({ text: UTF8ToString(text) }).catch(function () {}).then(function () {
        Module['_mimi_share_closed']();
      });
      return 1;
    }
    return mimiOpenTab(UTF8ToString(address));
  },

  mimi_vibrate: function (milliseconds) {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
  },

  mimi_copy_text: function (text) {
    if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString(text)).catch(function () {});
  },

  // One fetch per load; the answer goes back through mimi_page_answer in a later task. The body is
  // read piece by piece, so a page that never ends costs no more than the cap.
  mimi_fetch_page: function (id, url, timeoutMs, maxBytes) {
    function answer(ok, bytes) {
      var data = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, data);
      Module['_mimi_page_answer'](id, ok, data, bytes.length);
    }
    function tooLarge() {
      return new Error('page larger than ' + maxBytes + ' bytes');
    }
    function readBody(reader) {
      var pieces = [];
      var size = 0;
      function next() {
        return reader.read().then(function (piece) {
          if (piece.done) {
            var body = new Uint8Array(size);
            pieces.reduce(function (at, bytes) { body.set(bytes, at); return at + bytes.length; }, 0);
            return body;
          }
          size += piece.value.length;
          if (size > maxBytes) throw tooLarge();
          pieces.push(piece.value);
          return next();
        });
      }
      return next();
    }
    var abort = new AbortController();
    var timedOut = false;
    var timer = setTimeout(function () {
      timedOut = true;
      abort.abort();
    }, timeoutMs);
    fetch(UTF8ToString(url), { signal: abort.signal, credentials: 'omit' })
      .then(function (response) {
        if (response.status >= 400) throw new Error('HTTP status ' + response.status);
        if (Number(response.headers.get('Content-Length') || 0) > maxBytes) throw tooLarge();
        return readBody(response.body.getReader());
      })
      .then(function (body) {
        answer(1, body);
      })
      .catch(function (error) {
        // Whatever is still coming of a refused page is not read.
        abort.abort();
        answer(0, new TextEncoder().encode(timedOut ? 'no answer in ' + timeoutMs + ' ms' : String(error.message || error)));
      })
      .then(function () { clearTimeout(timer); });
  },

  // The game ended itself; the page says so (page.js).
  mimi_game_ended: function () {
    if (Module['mimiGameEnded']) Module['mimiGameEnded']();
  },

  // Copies /saves into IndexedDB; a request during a copy runs one more copy after it, so the last
  // save always reaches the database. Module.mimiSavesCopied counts finished copies and
  // Module.mimiSavesPending tells whether one is under way.
  $mimiSaves: { busy: false, again: false },
  // SDL's audio code calls autoResumeAudioContext and dynCall from its JavaScript; Emscripten's own
  // SDL port would pull them in, our build of SDL needs a function that always links to name them.
  mimi_persist_saves__deps: ['$mimiSaves', '$FS', '$autoResumeAudioContext', '$dynCall'],
  mimi_persist_saves: function () {
    if (mimiSaves.busy) {
      mimiSaves.again = true;
      return;
    }
    mimiSaves.busy = true;
    Module['mimiSavesPending'] = true;
    FS.syncfs(false, function done(error) {
      if (error) console.error('mimi: the saves could not be copied to IndexedDB: ' + error);
      if (mimiSaves.again) {
        mimiSaves.again = false;
        FS.syncfs(false, done);
        return;
      }
      mimiSaves.busy = false;
      Module['mimiSavesPending'] = false;
      Module['mimiSavesCopied'] = (Module['mimiSavesCopied'] || 0) + 1;
    });
  },
});
