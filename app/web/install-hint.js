// "Add to home screen": a browser that offers installing by itself (Chrome's prompt) is left to
// it; on a phone's browser that does not (Safari, Firefox) a small hint says how, on the start
// screen only, once ever, and goes at the first touch or when the run starts.
// window.fruitCrowdInstallHint.startScreen() shows it if it is due; .play() takes it away.
(function () {
  'use strict';
  var KEY = 'fruitcrowd.installHintShown';
  var hint = null;

  function installed() {
    return (window.matchMedia && matchMedia('(display-mode: standalone)').matches) || navigator.standalone === true;
  }
  function due() {
    if ('onbeforeinstallprompt' in window || installed()) return false;
    if (!window.matchMedia || !matchMedia('(pointer: coarse)').matches) return false;  // phones only
    try {
      return !localStorage.getItem(KEY);
    } catch (e) {
      return false;  // no storage: it could not be shown only once
    }
  }
  function how() {
    var ua = navigator.userAgent;
    if (/iPhone|iPad|iPod/.test(ua)) return 'Tap Share, then "Add to Home Screen", to play it like an app, offline too.';
    return 'Open the browser\'s menu, then "Add to Home screen", to play it like an app, offline too.';
  }

  function play() {
    if (!hint) return;
    hint.remove();
    hint = null;
  }

  function startScreen() {
    if (hint || !due()) return;
    try {
      localStorage.setItem(KEY, '1');
    } catch (e) {
      return;
    }
    hint = document.createElement('div');
    hint.id = 'install-hint';
    hint.setAttribute('role', 'note');
    // Below the start screen's button, letting every touch through to the game.
    hint.style.cssText = 'position:fixed;left:50%;transform:translateX(-50%);bottom:calc(14px + env(safe-area-inset-bottom));' +
      'width:min(86vw,340px);box-sizing:border-box;padding:10px 14px;border-radius:12px;pointer-events:none;' +
      'background:rgba(59,42,28,.88);color:#f3e2c0;font:400 14px/1.35 system-ui,sans-serif;text-align:center;' +
      'display:flex;flex-direction:column;gap:2px;box-shadow:0 2px 10px rgba(0,0,0,.25)';
    var title = document.createElement('b');
    title.style.cssText = 'font-size:16px;color:#ffb347';
    title.textContent = 'Add to home screen';
    var text = document.createElement('span');
    text.textContent = how();
    hint.appendChild(title);
    hint.appendChild(text);
    document.body.appendChild(hint);
    // Any touch is the player's: the hint never stays in the way of the game.
    document.addEventListener('touchstart', play, { capture: true, passive: true, once: true });
    document.addEventListener('mousedown', play, { capture: true, passive: true, once: true });
  }

  window.fruitCrowdInstallHint = { startScreen: startScreen, play: play };
})();
