// The phone build as an installed app: its manifest and icons, the offline copy kept by its
// service worker, a start with the network cut, a new version taken at the next start and never
// during play, and the "Add to home screen" hint of browsers that do not offer installing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { siteFiles, writeServiceWorker } from '../../app/web/offline-build.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits for `fn` in the page through any number of the page's own reloads.
export async function waitThroughReloads(page, fn, arg, timeout = 120000) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      if (await page.evaluate(fn, arg)) return;
    } catch { /* the page was between two documents */ }
    if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
    await sleep(200);
  }
}

// The manifest is what an installable app needs, Chromium finds nothing against installing it,
// and every icon it names loads at the size it claims.
export async function checkManifest(page) {
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const response = await fetch(link.href);
    return { type: response.headers.get('Content-Type'), body: await response.json() };
  });
  const m = manifest.body;
  assert.match(manifest.type, /^application\/manifest\+json/, 'the manifest is served as one');
  assert.equal(m.name, 'Fruit Crowd');
  assert.ok(m.short_name && m.short_name.length <= 12, `a short name that fits under an icon (${m.short_name})`);
  assert.equal(m.display, 'standalone');
  assert.equal(m.orientation, 'portrait');
  for (const key of ['theme_color', 'background_color']) assert.match(m[key], /^#[0-9a-f]{6}$/i, key);
  const sizes = (purpose) => m.icons.filter((i) => (i.purpose || 'any') === purpose).map((i) => i.sizes);
  for (const s of ['192x192', '512x512']) {
    assert.ok(sizes('any').includes(s), `an icon of ${s}`);
    assert.ok(sizes('maskable').includes(s), `a maskable icon of ${s}`);
  }
  const icons = [...m.icons.map((i) => ({ src: i.src, sizes: i.sizes })),
                 ...(await page.evaluate(() => [...document.querySelectorAll('link[rel~="icon"], link[rel="apple-touch-icon"]')]
                   .map((l) => ({ src: l.getAttribute('href'), sizes: l.getAttribute('sizes') }))))];
  for (const icon of icons) {
    const got = await page.evaluate((src) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(`${img.naturalWidth}x${img.naturalHeight}`);
      img.onerror = () => resolve('not loaded');
      img.src = src;
    }), icon.src);
    if (icon.sizes) assert.equal(got, icon.sizes, `${icon.src} loads at its size`);
    else assert.match(got, /^\d+x\d+$/, `${icon.src} loads`);
  }
  const cdp = await page.createCDPSession();
  const parsed = await cdp.send('Page.getAppManifest');
  assert.deepEqual(parsed.errors, [], 'Chromium reads the manifest without errors');
  const installable = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installable.installabilityErrors, [], 'Chromium finds the page installable');
  await cdp.detach();
  return { icons: icons.length };
}

// The worker is active and its cache holds every file of the site, under the version's name.
export async function offlineCopy(page) {
  await page.waitForFunction(() => navigator.serviceWorker.ready.then((r) => r.active && r.active.state === 'activated'),
                             { timeout: 60000, polling: 250 });
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((k) => k.startsWith('fruitcrowd-'));
    const files = names.length === 1 ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    return { caches: names, files: files.sort() };
  });
}

export function expectFullCopy(copy, site, version) {
  assert.deepEqual(copy.caches, [`fruitcrowd-${version}`], 'one cache, named after the version');
  assert.deepEqual(copy.files, siteFiles(site).map((f) => '/' + f), 'the cache holds every file of the site');
}

// A second build of the same site: two of its files changed, the worker written again.
export function makeNewVersion(site) {
  const index = path.join(site, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="fc-build" content="second">'));
  fs.appendFileSync(path.join(site, 'install-hint.js'), '// the second build\n');
  return writeServiceWorker(site).version;
}

export const runningBuild = (page) =>
  page.evaluate(() => document.querySelector('meta[name="fc-build"]')?.content ?? 'first');

// What a browser that never offers installing shows on a phone: the hint on the start screen,
// clear of the PLAY button and letting touches through; gone at the tap; never again.
export async function checkInstallHint(browser, url, emulate, startScreen, playRect, shoot) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await emulate(page, 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1');
    await page.evaluateOnNewDocument(() => { delete Window.prototype.onbeforeinstallprompt; delete window.onbeforeinstallprompt; });
    await page.goto(url);
    await startScreen(page);
    await page.evaluate(() => window.fruitCrowd.renderScale({ frameBudgetMs: 60000 }));  // pictures at the full scale
    const hint = await page.evaluate(() => {
      const h = document.getElementById('install-hint');
      if (!h) return null;
      const r = h.getBoundingClientRect();
      return { text: h.textContent, top: r.top, bottom: r.bottom, pointer: getComputedStyle(h).pointerEvents };
    });
    assert.ok(hint, 'the hint shows on a browser that does not offer installing');
    assert.match(hint.text, /^Add to home screen.*Share.*Add to Home Screen/, `the hint says how (${hint.text})`);
    assert.equal(hint.pointer, 'none', 'the hint lets every touch through');
    const play = await playRect(page);
    assert.ok(hint.top >= play.top + play.height || hint.bottom <= play.top, 'the hint is clear of PLAY');
    await shoot('phone-install-hint', page);
    await page.touchscreen.tap(play.left + play.width / 2, play.top + play.height / 2);
    await page.waitForFunction(() => window.fruitCrowd.events.some((e) => e.event === 'Started'), { timeout: 30000 });
    assert.equal(await page.$('#install-hint'), null, 'the hint is gone once the run starts');
    await page.reload();
    await startScreen(page);
    await sleep(300);
    assert.equal(await page.$('#install-hint'), null, 'the hint shows once only');
    return hint.text;
  } finally {
    await context.close();
  }
}

// The loading screen, which matches the splash a phone shows when the installed app opens (the
// manifest's background colour, icon and name), held while the game's script is kept back.
export async function shootSplash(browser, url, emulate, shoot) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await emulate(page);
    await page.setRequestInterception(true);
    let held = null;
    page.on('request', (request) => {
      if (request.url().endsWith('/fruitcrowd.js')) held = request;
      else request.continue();
    });
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById('message').textContent.startsWith('Starting'), { timeout: 60000 });
    await page.waitForFunction(() => document.querySelector('#loading img').complete);
    await shoot('phone-splash', page);
    if (held) await held.abort();
  } finally {
    await context.close();
  }
}
