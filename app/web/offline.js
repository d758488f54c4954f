// The game without the network: the page's service worker (sw.js) keeps one version of the
// game's files. A new version is looked for at every start, before the game runs: when one is
// ready it takes over and the page starts again on it, so a run is never cut by an update. The
// page itself is registered only once the start screen is up, so the worker's first download
// does not compete with the game's.
// window.fruitCrowdOffline.beforeGame() resolves when the game may start (it never does when
// the page starts again on a new version); afterStart() registers the worker.
(function () {
  'use strict';
  var worker = navigator.serviceWorker;
  var CHECK_MS = 4000;     // a network that answers slower than this is no network: play what we have
  var INSTALL_MS = 30000;  // a new version still arriving by then is taken at the next start

  function within(ms, promise) {
    return Promise.race([promise, new Promise(function (resolve) { setTimeout(resolve, ms); })]);
  }

  // Resolves when `w` is past installing (installed, activated or given up).
  function installed(w) {
    return new Promise(function (resolve) {
      if (w.state !== 'installing') { resolve(); return; }
      w.addEventListener('statechange', function () { if (w.state !== 'installing') resolve(); });
    });
  }

  function takeOver(waiting, say) {
    say('Updating…');
    return new Promise(function () {
      waiting.addEventListener('statechange', function () {
        if (waiting.state === 'activated') location.reload();
      });
      waiting.postMessage({ type: 'take-update' });
    });
  }

  function beforeGame(say) {
    if (!worker) return Promise.resolve();
    return worker.getRegistration().then(function (registration) {
      if (!registration) return;
      return within(CHECK_MS, registration.update().catch(function () {})).then(function () {
        if (registration.installing) return within(INSTALL_MS, installed(registration.installing));
      }).then(function () {
        if (registration.waiting && registration.active) return takeOver(registration.waiting, say);
      });
    }).catch(function (e) { console.warn('The offline copy could not be checked: ' + e); });
  }

  var registered = false;
  function afterStart() {
    if (!worker || registered) return;
    registered = true;
    worker.register('sw.js').catch(function (e) { console.warn('The game cannot be kept offline: ' + e); });
  }

  window.fruitCrowdOffline = { beforeGame: beforeGame, afterStart: afterStart };
})();
