// The page's render scale on a phone of pixel ratio 3: the world drawn at the cap's 2 pixels a
// page unit under an interface at all 3; one step coarser while frames are made slow, back when
// they are fast again. The budget is set from the frames this machine draws (a software-drawn
// page is slow), the slow frames well over it.
// keepFullScale(page) gives the page a budget this machine keeps, for pictures at the full scale.
import assert from 'node:assert/strict';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function checkRenderScale(page) {
  const state = (change) => page.evaluate((c) => window.fruitCrowd.renderScale(c), change);
  const until = async (what, test, timeout = 90000) => {
    const end = Date.now() + timeout;
    for (let s = await state(); ; s = await state()) {
      if (test(s)) return s;
      if (Date.now() > end) throw new Error(`render scale: no ${what} (${JSON.stringify(s)})`);
      await sleep(250);
    }
  };
  // The game's own budget is for phones: a software-drawn page is over it at once. A budget this
  // machine keeps starts the scale again at the top.
  const settings = await state();
  const seen = (await state({ frameBudgetMs: 60000, slowSeconds: 1, recoverSeconds: 2 })).windows;
  const start = await state();
  assert.equal(start.maxScale, 2, 'the game\'s settings cap the scale at 2');
  assert.equal(start.scale, 2, `a phone of pixel ratio 3 draws the world at 2 (${JSON.stringify(start)})`);
  assert.deepEqual(start.canvas, [390 * 3, 844 * 3], 'the interface is drawn at the phone\'s own pixels');
  assert.deepEqual(start.world, [780, 1688], 'the world at two thirds of them');

  // This machine's own frame time, over fresh windows.
  const measured = await until('measured window', (s) => s.windows >= seen + 2);
  const budget = Math.max(100, 3 * measured.medianFrameMs);
  await state({ frameBudgetMs: budget, slowFrameMs: 2 * budget });
  const slow = await until('step down under slow frames', (s) => s.step > 0);
  assert.equal(slow.step, 1, 'one step at a time');
  assert.ok(Math.abs(slow.scale - 1.6) < 1e-6, `the world drawn at 0.8 of the cap (${slow.scale})`);
  assert.deepEqual(slow.canvas, start.canvas, 'the interface keeps the phone\'s pixels');
  assert.deepEqual(slow.world, [624, 1350], 'the world buffer shrinks');
  await state({ slowFrameMs: 0 });
  const back = await until('step back up once frames are fast', (s) => s.step === 0);
  assert.equal(back.scale, 2);
  await state({ frameBudgetMs: settings.frameBudgetMs, slowSeconds: settings.slowSeconds, recoverSeconds: settings.recoverSeconds });
  return { budgetMs: Math.round(budget), normalFrameMs: Math.round(measured.medianFrameMs), down: slow.scale, back: back.scale };
}

export async function keepFullScale(page) {
  await page.evaluate(() => window.fruitCrowd.renderScale({ frameBudgetMs: 60000 }));
}
