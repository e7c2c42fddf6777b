// pre.js: the page side of the game's glue, put into game.js ahead of the game (--pre-js).
// It copies the data folder to IndexedDB when the game asks and at once when the page is
// hidden or left, keeps hold of the audio contexts the sound output makes so that a player's
// gesture can resume them, holds the screen's wake lock while the game asks, goes full screen
// on the first tap, keeps the painted icon atlas for the next visits, and offers the game's
// state to tests (Module.ankhState()).
// Depends on: the web compiler's FS and IDBFS; web_storage.cpp mounts the folder.

// Copies to IndexedDB, one copy at a time: a request made while one is under way runs after it.
(function () {
  var busy = false, again = false;
  Module.ankhSyncStorage = function (why) {
    if (!Module.ankhStorageReady) return;  // nothing read yet: nothing of ours to write
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (error) {
      busy = false;
      if (error) console.error('ankh-runner: storage: cannot save (' + why + '): ' + error);
      else Module.ankhStorageSynced = (Module.ankhStorageSynced || 0) + 1;
      if (again) { again = false; Module.ankhSyncStorage('queued'); }
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.ankhSyncStorage('hidden');
  });
  window.addEventListener('pagehide', function () { Module.ankhSyncStorage('pagehide'); });
})();

// The sound output's contexts, made by the OpenAL layer through window.AudioContext. A phone
// starts them suspended; only a touch end, click or key may resume them.
(function () {
  var Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  var contexts = [];
  function Tracked(options) {
    var context = options === undefined ? new Base() : new Base(options);
    contexts.push(context);
    console.log('ankh-runner: audio context ' + context.state);
    context.addEventListener('statechange', function () {
      console.log('ankh-runner: audio context ' + context.state);
    });
    return context;
  }
  Tracked.prototype = Base.prototype;
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  Module.ankhResumeAudio = function () {
    contexts.forEach(function (context) { if (context.state === 'suspended') context.resume(); });
  };
  Module.ankhAudioState = function () { return contexts.length ? contexts[0].state : 'none'; };
})();

// The screen's wake lock while a run goes on (Module.ankhKeepAwake, from web_page.cpp). The
// browser drops the lock whenever the page is hidden; it is asked for again when the page is
// shown and the game still wants it.
(function () {
  var wanted = false, lock = null, asking = false;
  Module.ankhAwake = false;
  function take() {
    if (!wanted || lock || asking || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    asking = true;
    navigator.wakeLock.request('screen').then(function (taken) {
      asking = false;
      if (!wanted) { taken.release(); return; }
      lock = taken;
      Module.ankhAwake = true;
      taken.addEventListener('release', function () {
        if (lock !== taken) return;
        lock = null;
        Module.ankhAwake = false;
      });
    }, function (error) {
      asking = false;
      console.log('ankh-runner: the screen may sleep: ' + error.name);
    });
  }
  Module.ankhKeepAwake = function (on) {
    wanted = on;
    if (on) { take(); return; }
    if (!lock) return;
    var held = lock;
    lock = null;
    Module.ankhAwake = false;
    held.release();
  };
  document.addEventListener('visibilitychange', take);
})();

// Full screen from the first tap, where the browser allows it: a phone's browser bars take a
// good part of a small screen. Tried once; an installed page is full screen already.
(function () {
  function goFullScreen() {
    document.removeEventListener('touchend', goFullScreen, true);
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    var asked = root.requestFullscreen({ navigationUI: 'hide' });
    if (asked && asked.catch) asked.catch(function () {});
  }
  document.addEventListener('touchend', goFullScreen, true);
})();

Module.ankhState = function () {
  var state = JSON.parse(UTF8ToString(Module._ankh_state()));
  state.audio = Module.ankhAudioState ? Module.ankhAudioState() : 'none';
  state.storageSynced = Module.ankhStorageSynced || 0;
  state.screenAwake = Module.ankhAwake;
  return state;
};

// The interface's icon atlas as this build painted it, kept in the browser's cache storage so
// that a later visit need not paint it again (web_main.cpp, web_page.cpp). One build's at a
// time: keeping a new one drops the others'. A page served without a secure connection has no
// cache storage and paints it every time.
(function () {
  var name = 'ankh-atlas-' + (window.ankhBuild || 'unstamped');
  Module.ankhReadAtlas = function (done) {
    if (!window.caches) { done(null); return; }
    caches.open(name).then(function (cache) { return cache.match('atlas'); })
      .then(function (response) { return response ? response.arrayBuffer() : null; })
      .then(done, function () { done(null); });
  };
  Module.ankhKeepAtlas = function (bytes) {
    if (!window.caches) return;
    caches.keys().then(function (keys) {
      return Promise.all(keys.filter(function (key) { return key.indexOf('ankh-atlas-') === 0 && key !== name; })
        .map(function (key) { return caches.delete(key); }));
    }).then(function () { return caches.open(name); })
      .then(function (cache) { return cache.put('atlas', new Response(bytes)); })
      .catch(function (error) { console.log('ankh-runner: the icon atlas is not kept: ' + error); });
  };
})();
