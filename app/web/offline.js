// The game without the network: the page's service worker (sw.js) keeps one version of the
// game's files. A version found on the server (by the browser, or by the check each start makes
// in the background) is fetched whole and waits; the next start hands over to it before the game
// runs and starts the page again on it, so a run is never cut by an update and no start waits for
// the network. The worker is registered only once the start screen is up, so its first download
// does not compete with the game's.
// window.fruitCrowdOffline.beforeGame() resolves when the game may start (it never does when
// the page starts again on a new version); afterStart() registers the worker.
(function () {
  'use strict';
  var worker = navigator.serviceWorker;

  function takeOver(waiting, say) {
    say('Updating…');
    return new Promise(function () {
      waiting.addEventListener('statechange', function () {
        // Activated, or overtaken (another tab handed over first): start again on what is there.
        if (waiting.state === 'activated' || waiting.state === 'redundant') location.reload();
      });
      waiting.postMessage({ type: 'take-update' });
    });
  }

  function beforeGame(say) {
    if (!worker) return Promise.resolve();
    return worker.getRegistration().then(function (registration) {
      if (!registration) return;
      if (registration.waiting && registration.active) return takeOver(registration.waiting, say);
      // A newer version, if the server has one, arrives meanwhile and is taken at the next start.
      registration.update().catch(function () {});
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
