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
