// pre.js: the page side of the game's glue, put into game.js ahead of the game (--pre-js).
// It copies the data folder to IndexedDB when the game asks and at once when the page is
// hidden or left, keeps hold of the audio contexts the sound output makes so that a player's
// gesture can resume them, and offers the game's state to tests (Module.ankhState()).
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

Module.ankhState = function () {
  var state = JSON.parse(UTF8ToString(Module._ankh_state()));
  state.audio = Module.ankhAudioState ? Module.ankhAudioState() : 'none';
  state.storageSynced = Module.ankhStorageSynced || 0;
  return state;
};
