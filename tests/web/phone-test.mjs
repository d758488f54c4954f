// Plays the browser build in Debian's headless Chromium as a phone would: a 390 x 844 screen at
// device pixel ratio 3 with touch. Taps PLAY, drags a finger to steer, checks through the page's
// test hook (window.fruitCrowd: the headless runner's field probes) that the run is on and the
// crowd went sideways, that the tap turned the sound on and that the game's buzzes reach the
// phone's vibration, then skips a level; plays the page's recording of that run back headless
// (the same events and state), reloads and finds the saved level, the analytics recordings and
// the run kept, and plays a run recorded headless back on the page. Then the installed app
// (installed-app.mjs): manifest and icons, a start and a run with the page's server stopped, a new
// version taken at the next start and not before, and the install hint of browsers that do not
// offer installing; and the render scale falling under slow frames and coming back
// (render-scale.mjs).
// Usage: node phone-test.mjs SITE_DIR ARTIFACT_DIR   (CHROMIUM=path picks the browser)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { createServer } from '../../scripts/serve-web.mjs';
import { checkInstallHint, checkManifest, expectFullCopy, makeNewVersion, offlineCopy, runningBuild, shootSplash,
         waitThroughReloads } from './installed-app.mjs';
import { checkRenderScale, keepFullScale } from './render-scale.mjs';

const site = path.resolve(process.argv[2] || 'build/web/app');
// The desktop build's headless game, which plays the page's recording back.
const headless = path.resolve(process.env.FC_HEADLESS || 'build/dev/app/fruitcrowd-headless');
const artifacts = path.resolve(process.argv[3] || 'build/web/test-artifacts');
fs.mkdirSync(artifacts, { recursive: true });

const PLAY = 'Core:Canvas/Buttons/Play Button';
const MOVER = ['SplineTrackPlayerMover', 'currentDistance'];
const CROWD = 'Player/Group';  // sideways offset of the crowd on the track, in its level scene

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

function downloadSizes() {
  const sizes = {};
  for (const f of ['fruitcrowd.wasm', 'fruitcrowd.data', 'fruitcrowd.js', 'index.html']) {
    const bytes = fs.readFileSync(path.join(site, f));
    sizes[f] = {
      raw: bytes.length,
      gzip: zlib.gzipSync(bytes, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
  }
  return sizes;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A copy of the site is served, so that a second version can be made of it later; the server can
// be stopped (the network cut) and started again on the same address.
const served = fs.mkdtempSync(path.join(os.tmpdir(), 'fruitcrowd-site-'));
fs.cpSync(site, served, { recursive: true, filter: (f) => !/CMakeFiles|generated|\.cmake$/.test(path.relative(site, f)) });
let server = createServer(served);
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const port = server.address().port;
const url = `http://127.0.0.1:${port}/`;
let networkCut = false;
const stopServer = () => new Promise((r) => { server.close(r); server.closeAllConnections(); });
const startServer = () => new Promise((r) => { server = createServer(served); server.listen(port, '127.0.0.1', r); });
const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-quic',
              '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fruitcrowd-chromium-'));
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile });
const problems = [];
let summary = {};
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => problems.push(e.message));
  // With the server stopped, the browser's own failed requests (the update check) are expected.
  page.on('console', (m) => {
    if (m.type() === 'error' && !(networkCut && /ERR_CONNECTION_REFUSED|Failed to load resource/.test(m.text())))
      problems.push(m.text());
  });
  const emulate = (p, userAgent) => p.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: userAgent || 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  });
  await emulate(page);
  // A phone's vibration, recorded instead of felt.
  await page.evaluateOnNewDocument(() => {
    window.buzzed = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true,
      value: (pattern) => { window.buzzed.push(pattern); return true; },
    });
  });
  const probe = (object, component, field) =>
    page.evaluate((o, c, f) => window.fruitCrowd.probe(o, c, f), object, component, field);
  // A page that never reaches the start screen fails with what the page said.
  const startScreen = async (p = page) => {
    try {
      await waitThroughReloads(p, () => window.fruitCrowd && window.fruitCrowd.startScreenMs !== null);
    } catch (e) {
      const shown = await p.evaluate(() => document.getElementById('message').textContent).catch(() => '');
      throw new Error(`no start screen (${e.message}); page says "${shown}"; errors: ${JSON.stringify(problems)}`);
    }
    return p.evaluate(() => window.fruitCrowd.startScreenMs);
  };
  const playRect = (p) => p.evaluate((b) => window.fruitCrowd.rect(b), PLAY);
  const tapPlay = async (p) => {
    // The button panel fades and grows in after the start screen.
    await p.waitForFunction((b) => (window.fruitCrowd.rect(b)?.width ?? 0) > 0, { timeout: 10000 }, PLAY).catch(() => {});
    const play = await playRect(p);
    assert.ok(play && play.width > 0, `PLAY is on the screen (${JSON.stringify(play)})`);
    await p.touchscreen.tap(play.left + play.width / 2, play.top + play.height / 2);
    await p.waitForFunction(() => window.fruitCrowd.events.some((e) => e.event === 'Started'), { timeout: 30000 });
  };

  await page.goto(url);
  const startMs = await startScreen();
  // This software-drawn page is slower than any phone: its pictures are taken at the full scale.
  await keepFullScale(page);
  const level = (await page.evaluate(() => window.fruitCrowd.prefs())).lvl ?? 1;
  const scene = `Level ${level}`;
  await sleep(400);  // the button panel fades in
  // Full resolution, and a copy at the page's size for the README.
  const shoot = async (name, p = page) => {
    await p.screenshot({ path: path.join(artifacts, `${name}.png`) });
    await p.screenshot({ path: path.join(artifacts, `${name}-small.png`),
                         clip: { x: 0, y: 0, width: 390, height: 844, scale: 1 / 3 } });
  };
  await shoot('phone-start');

  // The canvas draws at the phone's full resolution.
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(canvas, [390 * 3, 844 * 3], 'canvas drawing buffer follows the page size times the pixel ratio');

  // A tap on PLAY, with touch events, starts the run.
  // Chromium offers installing by itself: no hint of ours.
  assert.equal(await page.$('#install-hint'), null, 'no install hint where the browser prompts');
  await tapPlay(page);

  // The tap was the page's first gesture: it opened the sound, which plays through Web Audio.
  // The stream flows when the samples handed over keep growing: the device takes more only as
  // the page's audio clock plays what it has (a slow, software-drawn page may run it dry between
  // frames, so whether it plays at one moment is no measure).
  const first = await page.evaluate(() => window.fruitCrowd.sound());
  let sound = first;
  for (let i = 0; i < 40 && sound.streamed < first.streamed + 4 * 1024; ++i) {
    await sleep(150);
    sound = await page.evaluate(() => window.fruitCrowd.sound());
  }
  assert.ok(sound.open, `the first tap opened the sound (${JSON.stringify(sound)})`);
  assert.equal(sound.state, 'running', 'the page\'s audio runs after the tap');
  assert.ok(sound.streamed >= first.streamed + 4 * 1024,
            `the game's mix streams to the page's audio (${first.streamed} -> ${sound.streamed} samples)`);
  assert.ok(sound.played.length > 0, 'sounds are played');
  const before = await probe(`${scene}:Player`, ...MOVER);
  const crowdBefore = await probe(`${scene}:${CROWD}`, '', 'localPosition');
  assert.equal(crowdBefore.problem, undefined, crowdBefore.problem);

  // A finger dragged to the right steers the crowd right.
  const y = 844 * 0.6;
  await page.touchscreen.touchStart(195, y);
  for (let i = 1; i <= 12; ++i) {
    await page.touchscreen.touchMove(195 + i * 10, y);
    await sleep(40);
  }
  await page.touchscreen.touchEnd();
  await sleep(800);
  const after = await probe(`${scene}:Player`, ...MOVER);
  const crowdAfter = await probe(`${scene}:${CROWD}`, '', 'localPosition');
  assert.ok(after.value > before.value, `the run is on: distance ${before.value} -> ${after.value}`);
  assert.ok(crowdAfter.value[0] > crowdBefore.value[0] + 0.05,
            `the crowd moved right: x ${crowdBefore.value[0]} -> ${crowdAfter.value[0]}`);
  const hint = await probe('Core:Canvas/HUD/Steer Hint', 'SteerHint', '_showing');
  assert.equal(hint.value, false, `the drag put the steering hint away (${JSON.stringify(hint)})`);
  await shoot('phone-running');

  // The game's buzzes reach the phone's vibration (recorded here): two asked for in one frame, as
  // deaths and the finish ask, are one, the longest.
  await page.evaluate(() => { window.buzzed = []; window.fruitCrowd.buzz(120); window.fruitCrowd.buzz(30); });
  await page.waitForFunction(() => window.buzzed.length > 0, { timeout: 10000, polling: 100 });
  const buzzed = await page.evaluate(() => window.buzzed);
  assert.equal(buzzed[0], 120, `the frame's longest buzz goes to navigator.vibrate (${JSON.stringify(buzzed)})`);

  // Left Shift + Q skips to the next level, which is saved; the page keeps it over a reload.
  const saved = await page.evaluate(() => window.fruitCrowd.persisted());
  await page.keyboard.down('ShiftLeft');
  await page.keyboard.down('KeyQ');
  await page.waitForFunction((l) => (window.fruitCrowd.prefs().lvl ?? 1) !== l, { timeout: 30000 }, level);
  await page.keyboard.up('KeyQ');
  await page.keyboard.up('ShiftLeft');
  const skipped = (await page.evaluate(() => window.fruitCrowd.prefs())).lvl;
  await page.waitForFunction((n) => window.fruitCrowd.persisted() > n, { timeout: 30000 }, saved);
  await sleep(300);
  const stored = (await page.evaluate(() => window.fruitCrowd.prefs())).lvl;
  await page.waitForFunction((n) => window.fruitCrowd.persisted() > n, { timeout: 30000 }, saved);

  // The folder as stored: read again until no store is under way and nothing changed.
  const folder = () => page.evaluate(() => [window.fruitCrowd.persisted(), window.fruitCrowd.savedFiles()]);
  let [stores, filesBefore] = await folder();
  for (let i = 0; i < 20; ++i) {
    await sleep(400);
    const [n, files] = await folder();
    if (n === stores && JSON.stringify(files) === JSON.stringify(filesBefore)) break;
    [stores, filesBefore] = [n, files];
  }

  // The run so far, recorded on the page, plays back headless with the same events at the same
  // frames and the same state every second; it is kept beside the saved progress as well.
  const pageRun = await page.evaluate(() => window.fruitCrowd.recording('current'));
  const runFile = path.join(artifacts, 'page-run.json');
  fs.writeFileSync(runFile, pageRun);
  const recorded = JSON.parse(pageRun).recording;
  assert.ok(recorded.hashes.length >= 3, `the page recorded its state every second (${recorded.hashes.length})`);
  const replayed = JSON.parse(execFileSync(headless, ['--input', runFile, '--report', '-'],
                                           { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }));
  assert.deepEqual(replayed.replay, { compared: recorded.hashes.length, same: true },
                   `the page's run plays back headless the same (${JSON.stringify(replayed.replay)})`);
  assert.deepEqual(replayed.events.map((e) => [e.frame, e.event]), recorded.gameEvents.map((e) => [e.frame, e.event]),
                   'the same events at the same frames');
  const pageEvents = await page.evaluate(() => window.fruitCrowd.events.map((e) => [e.frame, e.event]));
  assert.deepEqual(pageEvents.slice(0, recorded.gameEvents.length), recorded.gameEvents.map((e) => [e.frame, e.event]),
                   'the recording lists the events the page raised');
  const keptBefore = await page.evaluate(() => window.fruitCrowd.persisted());
  await page.evaluate(() => window.fruitCrowd.keepRun());
  await page.waitForFunction((n) => window.fruitCrowd.persisted() > n, { timeout: 30000 }, keptBefore);
  const keptRun = (await page.evaluate(() => window.fruitCrowd.savedFiles()))['last-run.json'];
  assert.ok(keptRun > 0, 'the run is kept beside the saved progress');

  await page.reload();
  await startScreen();
  // The analytics recordings are kept beside the level, whole (a new page only adds to them).
  const filesAfter = await page.evaluate(() => window.fruitCrowd.savedFiles());
  const runs = ['last-run.json', 'previous-run.json'];
  const recordings = Object.keys(filesBefore).filter((f) => f !== 'prefs.json' && !runs.includes(f));
  assert.equal(filesAfter['previous-run.json'], keptRun, 'the run before the reload is kept as previous-run.json');
  assert.equal((await page.evaluate(() => window.fruitCrowd.recording('previous'))).length, keptRun);
  assert.ok(recordings.length > 0, `the run left analytics recordings (${JSON.stringify(filesBefore)})`);
  for (const f of recordings)
    assert.ok(filesAfter[f] >= filesBefore[f], `${f} survives the reload (${filesBefore[f]} -> ${filesAfter[f]} bytes)`);
  const kept = (await page.evaluate(() => window.fruitCrowd.prefs())).lvl;
  assert.equal(kept, stored, `the saved level survives a reload (saved ${stored}, read ${kept})`);
  assert.notEqual(kept, level, 'the skip changed the level');
  const read = await probe('Core:Level Manager', 'LevelManager', '_level');
  assert.equal(read.value, stored, `the level manager starts the page again at level ${stored}`);

  // The other way round: a run recorded headless (on a phone's screen) plays back on the page
  // with the same state every second.
  const headlessRun = path.join(artifacts, 'headless-run.json');
  execFileSync(headless, ['--frames', '300', '--width', '1170', '--height', '2532', '--input',
                          path.resolve('tests/fixtures/replay/play.json'), '--record-input', headlessRun],
               { stdio: ['ignore', 'ignore', 'pipe'] });
  await page.evaluate((text) => window.fruitCrowd.playRun(text), fs.readFileSync(headlessRun, 'utf8'));
  await startScreen();
  await page.waitForFunction(() => {
    const r = window.fruitCrowd.replay();
    return r && (r.compared >= 5 || !r.same);
  }, { timeout: 120000, polling: 250 });
  const pageReplay = await page.evaluate(() => window.fruitCrowd.replay());
  assert.equal(pageReplay.same, true, `the page replays the headless run the same (${JSON.stringify(pageReplay)})`);

  // Installable, and kept whole for offline play under this version's name.
  const icons = await checkManifest(page);
  const version = JSON.parse(fs.readFileSync(path.join(served, 'sw.js'), 'utf8').match(/\/\* BUILD \*\/ (\{[\s\S]*?\n\})/)[1]).version;
  expectFullCopy(await offlineCopy(page), served, version);

  // The network cut: the page starts again from its copy, and plays.
  await stopServer();
  networkCut = true;
  await page.reload();
  await startScreen();
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the offline page is the worker\'s');
  await sleep(400);
  await tapPlay(page);
  // The level scene now loaded (the skip moved on from the first).
  const offlineScene = (await page.evaluate(() => window.fruitCrowd.scenes())).find((n) => /^Level \d+$/.test(n));
  const offlineFrom = await probe(`${offlineScene}:Player`, ...MOVER);
  await sleep(800);
  const offlineTo = await probe(`${offlineScene}:Player`, ...MOVER);
  assert.ok(offlineTo.value > offlineFrom.value, `the offline run is on: distance ${offlineFrom.value} -> ${offlineTo.value}`);

  // A new version on the server while the player plays: found and kept aside, not taken.
  const newVersion = makeNewVersion(served);
  await startServer();
  networkCut = false;
  await page.evaluate(() => { window.sameDocument = true; });
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting),
                             { timeout: 60000, polling: 250 });
  await sleep(1000);
  assert.ok(await page.evaluate(() => window.sameDocument === true), 'the page was not started again mid-run');
  assert.equal(await runningBuild(page), 'first', 'the run goes on in the version it started with');
  assert.ok(!(await page.evaluate(() => fetch('install-hint.js').then((r) => r.text()))).includes('second build'),
            'the old version\'s files are still the ones served');
  // The run went on: further along, or (when the new version took longer than the level) over in
  // this same document, its finale reached.
  const distance = await probe(`${offlineScene}:Player`, ...MOVER);
  const ended = await page.evaluate(() => {
    const events = window.fruitCrowd.events.map((e) => e.event);
    return events.lastIndexOf('Completed') > events.lastIndexOf('Started') ||
           events.lastIndexOf('Failed') > events.lastIndexOf('Started');
  });
  assert.ok(distance.value > offlineTo.value || ended,
            `the run went on while the new version arrived (${JSON.stringify(distance)}, ended ${ended})`);

  // The next start takes it, whole.
  await page.reload();
  await waitThroughReloads(page, () => document.querySelector('meta[name="fc-build"]') !== null);
  await startScreen();
  assert.equal(await runningBuild(page), 'second', 'the next start runs the new version');
  assert.ok((await page.evaluate(() => fetch('install-hint.js').then((r) => r.text()))).includes('second build'),
            'the new version\'s files are served');
  expectFullCopy(await offlineCopy(page), served, newVersion);

  const renderScale = await checkRenderScale(page);

  const installHint = await checkInstallHint(browser, url, emulate, startScreen, playRect, shoot);
  await shootSplash(browser, url, emulate, shoot);

  assert.deepEqual(problems, [], 'no errors in the page');
  summary = { icons, offline: { version, newVersion }, installHint, renderScale, startScreenMs: Math.round(startMs), replay: { seconds: recorded.hashes.length, page: pageReplay }, sounds: sound.played.slice(0, 12), buzzes: buzzed, sideways: [crowdBefore.value[0], crowdAfter.value[0]], level, skipped, kept, savedFiles: filesAfter, download: downloadSizes() };
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(served, { recursive: true, force: true });
}
const total = (k) => summary.download['fruitcrowd.wasm'][k] + summary.download['fruitcrowd.data'][k];
summary.wasmPlusData = { raw: total('raw'), gzip: total('gzip'), brotli: total('brotli') };
fs.writeFileSync(path.join(artifacts, 'summary.json'), JSON.stringify(summary, null, 2) + '\n');
console.log(`phone test passed: start screen ${summary.startScreenMs} ms after page load; wasm + data ` +
            `${(total('gzip') / 1e6).toFixed(2)} MB gzip, ${(total('brotli') / 1e6).toFixed(2)} MB brotli ` +
            `(${(total('raw') / 1e6).toFixed(2)} MB raw); screenshots in ${artifacts}`);
