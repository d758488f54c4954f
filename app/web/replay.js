// Runs inside the game's module before it starts: every run on the page is recorded, and a
// recording can be saved (a download, for a bug report) or played back on the page.
//   fruitCrowd.recording('current' | 'previous')  the run since the page opened, or the one kept
//                                                  from before the last reload ('' if none)
//   fruitCrowd.saveRun(which)                      downloads it as fruitcrowd-run-<time>.json
//   fruitCrowd.playRun(text)                       reloads the page playing that recording
//   fruitCrowd.replay()                            a replay's comparison with its recording
// A recording file dropped onto the page plays too.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var text = null;
  try {
    text = sessionStorage.getItem('fruitCrowdReplay');
    sessionStorage.removeItem('fruitCrowdReplay');
  } catch (e) { /* no session storage: nothing to play */ }
  if (text) FS.writeFile('/replay.json', text);
});

(function () {
  var hook = window.fruitCrowd = window.fruitCrowd || {};
  function ready() { return Module.calledRun; }
  hook.recording = function (which) {
    return ready() ? Module.ccall('fc_recording', 'string', ['string'], [which || 'current']) : '';
  };
  hook.replay = function () { return ready() ? JSON.parse(Module.ccall('fc_replay', 'string', [], [])) : null; };
  hook.saveRun = function (which) {
    var text = hook.recording(which);
    if (!text) return false;
    var stamp = new Date().toISOString().replace(/[-:]/g, '').replace(/\..*/, '').replace('T', '-');
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    link.download = 'fruitcrowd-run-' + stamp + '.json';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    return true;
  };
  hook.playRun = function (text) {
    sessionStorage.setItem('fruitCrowdReplay', text);
    location.reload();
  };

  // The run is kept beside the saved progress when the page is hidden or closed.
  function keep() { if (ready()) Module.ccall('fc_keep_run', null, [], []); }
  hook.keepRun = keep;
  document.addEventListener('visibilitychange', function () { if (document.hidden) keep(); });
  window.addEventListener('pagehide', keep);

  // A small button in the corner the game leaves free: a tester's way to the recording.
  function addButton() {
    var button = document.createElement('button');
    button.id = 'save-run';
    button.textContent = 'SAVE RUN';
    button.title = 'Download this run (for a bug report)';
    button.style.cssText =
        'position:fixed;left:max(8px, env(safe-area-inset-left));top:max(8px, env(safe-area-inset-top));' +
        'padding:5px 9px;border:0;border-radius:3px;background:rgba(40,40,40,.55);color:#fff;' +
        'font:600 11px system-ui,sans-serif;letter-spacing:.04em;touch-action:manipulation;z-index:5';
    ['touchstart', 'touchend', 'mousedown', 'mouseup'].forEach(function (type) {
      button.addEventListener(type, function (e) { e.stopPropagation(); }, { passive: true });
    });
    button.addEventListener('click', function (e) {
      e.stopPropagation();
      hook.saveRun('current');
    });
    document.body.appendChild(button);
  }
  if (document.body) addButton();
  else document.addEventListener('DOMContentLoaded', addButton);

  document.addEventListener('dragover', function (e) { e.preventDefault(); });
  document.addEventListener('drop', function (e) {
    e.preventDefault();
    var file = e.dataTransfer && e.dataTransfer.files[0];
    if (file) file.text().then(hook.playRun);
  });
})();
