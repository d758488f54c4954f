// Runs inside the game's module before it starts: the saved preferences and the analytics
// recordings live in /prefs, which the browser keeps in IndexedDB across reloads.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('saved progress');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Saved progress could not be read: ' + err);
    removeRunDependency('saved progress');
  });
});

// Called by the game whenever a file in /prefs changed; stores the folder, one store at a time.
(function () {
  var busy = false;
  var again = false;
  Module['persisted'] = 0;
  Module['persist'] = function () {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('Progress could not be saved: ' + err);
      else Module['persisted']++;
      if (again) {
        again = false;
        Module['persist']();
      }
    });
  };
})();

// The game's sound plays on the page's Web Audio through OpenAL. A browser keeps a page quiet
// until the player touches it, and a phone pauses the sound when the page is hidden or a call
// comes in: a gesture wakes it, and a hidden page sleeps.
(function () {
  function audioContext() {
    return typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
  }
  Module['soundState'] = function () {
    var ctx = audioContext();
    return ctx ? ctx.state : 'closed';
  };
  // Whether one of the game's OpenAL sources is playing (its stream of the mix).
  Module['soundPlaying'] = function () {
    if (!audioContext()) return false;
    var sources = AL.currentCtx.sources;
    for (var id in sources)
      if (sources[id] && sources[id].state === 0x1012 /* AL_PLAYING */) return true;
    return false;
  };
  Module['wakeSound'] = function () {
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
  };
  document.addEventListener('visibilitychange', function () {
    var ctx = audioContext();
    if (!ctx) return;
    if (document.hidden) ctx.suspend();
    else ctx.resume();
  });
})();
