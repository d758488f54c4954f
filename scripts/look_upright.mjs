// Helper of scripts/look-sheet.sh upright: the phone build in Debian's headless Chromium, as an
// upright phone shows it (390 x 844 at pixel ratio 3, touch), plays runs recorded headless by the
// autopilot and takes a picture at each frame asked for.
//   node scripts/look_upright.mjs SITE_DIR JOBS_FILE OUT_DIR
// JOBS_FILE is JSON: [{"level": 3, "run": "run-3.json", "shots": [{"name": "start", "frame": 140}, ...]}].
// Pictures go to OUT_DIR/level-N-NAME.png. CHROMIUM names the browser (default: on PATH). Uses
// the phone test's packages (tests/web: npm ci there first).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { createServer } from './serve-web.mjs';
import { keepFullScale } from '../tests/web/render-scale.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [site, jobsFile, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node scripts/look_upright.mjs SITE_DIR JOBS_FILE OUT_DIR');
  process.exit(2);
}
const jobs = JSON.parse(fs.readFileSync(jobsFile, 'utf8'));
fs.mkdirSync(out, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function until(page, fn, arg, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      const v = await page.evaluate(fn, arg);
      if (v) return v;
    } catch { /* between two documents */ }
    if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
    await sleep(100);
  }
}

const server = createServer(path.resolve(site));
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;
// SwiftShader draws the page's WebGL without a GPU.
const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fruitcrowd-look-'));
const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile });
let failed = false;
try {
  for (const job of jobs) {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.setBypassServiceWorker(true);
    await page.emulate({
      viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
    });
    // The game's loop runs on animation frames: once the world has reached the frame asked for,
    // the next ones wait, so the picture shows that frame (a slow page takes up to six steps a
    // drawn frame, so it may be a few steps later).
    await page.evaluateOnNewDocument(() => {
      const raf = window.requestAnimationFrame.bind(window);
      window.lookHold = { at: Infinity, held: false };
      window.requestAnimationFrame = (cb) => raf(function run(t) {
        const hold = window.lookHold;
        if (hold.held) return raf(run);
        cb(t);
        if (window.Module && window.Module.calledRun && window.fruitCrowd && window.fruitCrowd.probe) {
          const frame = window.fruitCrowd.probe('', '', 'frame').value;
          if (frame >= hold.at) {
            hold.held = true;
            hold.frame = frame;
          }
        }
        return undefined;
      });
    });
    await page.goto(url);
    await until(page, () => window.fruitCrowd && window.fruitCrowd.startScreenMs !== null, null, 120000);
    await page.evaluate((text) => window.fruitCrowd.playRun(text), fs.readFileSync(job.run, 'utf8'));
    await until(page, () => window.fruitCrowd && window.fruitCrowd.startScreenMs !== null && window.fruitCrowd.replay(),
                null, 120000);
    await keepFullScale(page);
    for (const shot of job.shots) {
      await page.evaluate((at) => { window.lookHold.at = at; window.lookHold.held = false; }, shot.frame);
      const frame = await until(page, () => window.lookHold.held && window.lookHold.frame, null, 15 * 60000);
      await sleep(100);
      const file = path.join(out, `level-${job.level}-${shot.name}.png`);
      await page.screenshot({ path: file });
      console.log(`level ${job.level} ${shot.name}: frame ${frame} (asked ${shot.frame})`);
    }
    // The pictures stand even where the page's run drifted from the recording (the page's maths
    // library may round a swinging tool's angle otherwise than the desktop's): said, not fatal.
    const replay = await page.evaluate(() => window.fruitCrowd.replay());
    if (!replay.same)
      console.error(`level ${job.level}: the page played the run otherwise than recorded (${JSON.stringify(replay)})`);
    if (problems.length) {
      console.error(`level ${job.level}: errors in the page: ${JSON.stringify(problems)}`);
      failed = true;
    }
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
