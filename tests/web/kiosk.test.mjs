// The pages as a wall clock: taps and clicks, ?loop past a program's own end and back after an end
// by a key, ?kiosk, ?fullscreen, keys during loading, the screen wake lock, and the redraw when a
// page comes back into view.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {assertCanvasShows, assertResting, canvasIndices, compareRows, dateAt, expectedFrame, isRestingScreen, launchBrowser, later, pausePrompt,
        newContext, openProgram, servePages} from './support.mjs';

let browser, server, desktop, tablet;

before(async () => {
  server = await servePages();
  browser = await launchBrowser();
  desktop = await newContext(browser);
  desktop.pagesUrl = server.url;
  // A phone held upright: a small touch screen.
  tablet = await newContext(browser, {viewport: {width: 375, height: 667}, hasTouch: true, isMobile: true});
  tablet.pagesUrl = server.url;
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const hintShown = page => page.locator('#hint').isVisible();

describe('a tap or a click is Esc: it ends the program, and on the restart prompt starts it again', () => {
  const cases = [
    ['a tap', 'heurmots', () => tablet, page => page.touchscreen.tap(180, 300)],
    ['a tap', 'cadran', () => tablet, page => page.touchscreen.tap(20, 600)],
    ['a click', 'segmots', () => desktop, page => page.mouse.click(640, 480)],
  ];
  for (const [gesture, program, context, act] of cases) {
    it(`${gesture} on ${program}`, async () => {
      const time = '11:22:33.14';
      const page = await openProgram(context(), program, time);
      const first = expectedFrame(program, time);
      await assertCanvasShows(page, first, 'before the gesture');
      assert.equal(await hintShown(page), false, 'the hint shows while the program runs');
      await act(page);
      await assertResting(page, `after ${gesture}`);
      assert.match(await page.locator('#hint').textContent(), /tap or a click counts as a key/);
      assert.equal(await hintShown(page), true, 'no hint beside the restart prompt');
      await act(page);
      await assertCanvasShows(page, first, `after ${gesture} on the restart prompt`);
      await page.close();
    });
  }
});

// A page in a context of its own, closed with it: a context's pages share one clock, and the other
// tests' clocks stand still.
async function newLonePage(options = {}) {
  const context = await newContext(browser, options);
  const page = await context.newPage();
  page.on('close', () => context.close());
  return page;
}

// The page's clock stands still at `time` and moves only when the test moves it.
async function openOnHeldClock(address, time, options = {}) {
  const page = await newLonePage(options);
  await page.clock.install({time: new Date(dateAt(time).getTime() - 1000)});
  await page.clock.pauseAt(dateAt(time));
  await page.goto(new URL(address, server.url).href);
  return page;
}

// cadran redraws the whole dial on each pass, so at any time it shows what snapshot draws when
// started then. It redraws when the seconds change: each step of the clock is a minute and a second,
// and changes the minutes too.
const step = 61000;
const stepsLater = (time, steps) => later(time, steps * step / 10);

describe('?loop: a program that ends by itself starts again at once', () => {
  // cadran ends at the fifteenth change of the minutes after its start.
  const start = '10:09:07.00';
  for (const loop of [false, true]) {
    it(`cadran${loop ? '?loop' : ''} after fifteen changes of the minutes ${loop ? 'runs on' : 'rests'}`, async () => {
      const page = await openOnHeldClock(`cadran.html${loop ? '?loop' : ''}`, start);
      await assertCanvasShows(page, expectedFrame('cadran', start), 'at the start');
      for (let minute = 1; minute <= 14; ++minute) {
        await page.clock.fastForward(step);
        await assertCanvasShows(page, expectedFrame('cadran', stepsLater(start, minute)), `${minute} minutes on`);
      }
      await page.clock.fastForward(step);  // the fifteenth change: the program's own end
      await page.clock.fastForward(1000);   // the pause before a restart prompt
      const after = later(stepsLater(start, 15), 100);
      if (loop) {
        await assertCanvasShows(page, expectedFrame('cadran', after), 'past the end');
        // The new run counts its own minute changes: fourteen more leave it running.
        for (let minute = 1; minute <= 14; ++minute) {
          await page.clock.fastForward(step);
          await assertCanvasShows(page, expectedFrame('cadran', stepsLater(after, minute)), `${minute} minutes into the new run`);
        }
      } else {
        await assertResting(page, 'past the end');
      }
      await page.close();
    });
  }

  // The rule of a looping page: an end by a key or a tap shows the prompt for ten seconds, then the
  // program starts again by itself; a key or tap during those ten seconds keeps it stopped until the
  // next one. Each case starts cadran?loop on the held clock at the start above and ends it with Esc
  // (or, on a touch screen, a tap).
  const openEndedBy = async (gesture = 'Esc') => {
    const page = await openOnHeldClock('cadran.html?loop', start, gesture === 'a tap' ? {hasTouch: true} : {});
    await assertCanvasShows(page, expectedFrame('cadran', start), 'at the start');
    await (gesture === 'a tap' ? page.touchscreen.tap(300, 300) : page.keyboard.press('Escape'));
    await assertResting(page, `after ${gesture}`, pausePrompt);
    return page;
  };

  for (const gesture of ['Esc', 'a tap']) {
    it(`${gesture} still ends cadran?loop; it starts again by itself ten seconds later`, async () => {
      const page = await openEndedBy(gesture);
      await page.clock.fastForward(9000);
      assert.ok(isRestingScreen(await canvasIndices(page), pausePrompt), 'the program started again before the pause ran out');
      await page.clock.fastForward(2000);
      await assertCanvasShows(page, expectedFrame('cadran', later(start, 1100)), 'after the pause');
      await page.close();
    });
  }

  it('a key during the pause keeps cadran?loop stopped until the next key', async () => {
    const page = await openEndedBy();
    await page.clock.fastForward(3000);
    await page.keyboard.press('Enter');
    await page.clock.fastForward(30_000);
    // Waiting for a key, the page says so at its foot.
    await page.locator('#hint').waitFor({state: 'visible'});
    assert.ok(isRestingScreen(await canvasIndices(page)), 'the program started again after a key in the pause');
    await page.keyboard.press('Enter');
    await assertCanvasShows(page, expectedFrame('cadran', later(start, 3300)), 'after the next key');
    await page.close();
  });
});

describe('?kiosk: taps and keys never reach the program', () => {
  it('on a tablet a tap shows the full-screen button; in full screen taps and keys change nothing', async () => {
    const time = '11:22:33.14';
    const page = await tablet.newPage();
    await page.clock.setFixedTime(dateAt(time));
    await page.goto(new URL('heurmots.html?kiosk', server.url).href);
    const first = expectedFrame('heurmots', time);
    await assertCanvasShows(page, first, 'at the start');
    const button = page.locator('#fullscreen');
    await page.touchscreen.tap(180, 300);
    await button.waitFor({state: 'visible'});
    await button.tap();
    await page.waitForFunction(() => document.fullscreenElement !== null, null, {polling: 50});
    // Each keystroke the page would queue is counted; the handlers of a tap have run when it returns.
    await page.evaluate(() => {
      window.queued = 0;
      const keys = Module.ecrans.keys;
      const push = keys.push.bind(keys);
      keys.push = (...items) => { window.queued += items.length; return push(...items); };
    });
    await page.touchscreen.tap(180, 300);
    await page.touchscreen.tap(20, 600);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => window.queued), 0, 'a tap or a key was queued for the program');
    await assertCanvasShows(page, first, 'after the taps and keys');
    assert.equal(await page.locator('#hint').isVisible(), false);
    await page.evaluate(() => document.exitFullscreen());
    await page.close();
  });
});

describe('?kiosk after a failure', () => {
  // segmots without its word list reports it and waits for a key, which a kiosk never passes on.
  it('shows the report, answers it by itself ten seconds later, pauses, and starts again', async () => {
    const start = '10:09:07.00';
    const page = await newLonePage();
    await page.route('**/segmots.txt', route => route.fulfill({status: 404, contentType: 'text/plain', body: 'not found'}));
    await page.clock.install({time: new Date(dateAt(start).getTime() - 1000)});
    await page.clock.pauseAt(dateAt(start));
    await page.goto(new URL('segmots.html?kiosk', server.url).href);
    // The report's line, white on black, where the loading line's rows end (see pages.test.mjs).
    // The wait for a key shows the report after a short pause of its own, once the program runs: the
    // clock moves on a fifth of a second at a time until it shows.
    const reported = indices => indices.some(pixel => pixel === 15) && !isRestingScreen(indices, pausePrompt);
    const awaitReport = async () => {
      for (let step = 0; step < 100; ++step) {
        const shown = await canvasIndices(page);
        if (reported(shown)) return shown;
        await page.clock.fastForward(200);
      }
      assert.fail('no report');
    };
    const first = await awaitReport();
    await page.clock.fastForward(9000);
    assert.ok(reported(await canvasIndices(page)), 'the report was answered before ten seconds');
    await page.clock.fastForward(2000);
    await assertResting(page, 'after the report', pausePrompt);
    await page.clock.fastForward(10_000);
    const again = await awaitReport();
    assert.equal(compareRows(again, first).count, 0, 'the new run does not report the same');
    await page.close();
  });
});

describe('a tap or a key while the page loads', () => {
  it('is not kept for the program, which then runs on', async () => {
    const page = await tablet.newPage();
    let release;
    const held = new Promise(resolve => { release = resolve; });
    await page.route('**/segmots.txt', async route => { await held; await route.continue(); });
    const time = '12:34:56.14';
    await page.clock.setFixedTime(dateAt(time));
    await page.goto(new URL('segmots.html', server.url).href);
    await page.locator('#status').waitFor({state: 'visible'});
    await page.touchscreen.tap(180, 300);
    await page.keyboard.press('Escape');
    release();
    await assertCanvasShows(page, expectedFrame('segmots', time), 'after loading');
    assert.equal(await page.evaluate(() => Module.ecrans.keys.length), 0, 'keys wait for the program');
    await page.close();
  });
});

describe('?drift: the picture walks inside the border the window leaves, a stride a minute', () => {
  // Each step of the clock is a minute and a second: one move of the walk.
  // A window of 1000 x 700 shows the picture once, with 360 x 220 pixels of border around it.
  const cases = [['cadran.html?drift', true], ['cadran.html?kiosk', true], ['cadran.html?kiosk&drift=off', false],
                 ['cadran.html', false]];
  for (const [address, drifts] of cases) {
    it(`${address} ${drifts ? 'moves' : 'stays in the middle'}`, async () => {
      const start = '10:09:07.00';
      const page = await openOnHeldClock(address, start, {viewport: {width: 1000, height: 700}});
      await assertCanvasShows(page, expectedFrame('cadran', start), 'at the start');
      const corner = () => page.$eval('#screen', canvas => {
        const box = canvas.getBoundingClientRect();
        return [box.left, box.top, box.width, box.height];
      });
      const places = [await corner()];
      for (let minute = 1; minute <= 2; ++minute) {
        await page.clock.fastForward(step);
        await assertCanvasShows(page, expectedFrame('cadran', stepsLater(start, minute)), `${minute} minutes on`);
        places.push(await corner());
      }
      for (const [left, top, shownWidth, shownHeight] of places) {
        assert.deepEqual([shownWidth, shownHeight], [640, 480], 'the picture changed its size');
        assert.ok(left >= 0 && top >= 0 && left + 640 <= 1000 && top + 480 <= 700, `outside the window at ${left}, ${top}`);
      }
      assert.deepEqual(places[0], [180, 110, 640, 480].map((value, i) => (drifts && i < 2 ? places[0][i] : value)),
                       'not in the middle without the drift');
      for (let k = 1; k < places.length; ++k) {
        const moved = [Math.abs(places[k][0] - places[k - 1][0]), Math.abs(places[k][1] - places[k - 1][1])];
        // One stride of 4 pixels along one axis each minute, or no move at all.
        assert.deepEqual(moved.sort(), drifts ? [0, 4] : [0, 0], `minute ${k}: moved ${moved}`);
      }
      await page.close();
    });
  }
});

// Counts the screen wake locks the page asks for, and lets the test hide and show the page.
async function countWakeLocks(page) {
  await page.addInitScript(() => {
    window.wakeLocks = 0;
    let visibility = 'visible';
    Object.defineProperty(navigator, 'wakeLock', {value: {request: async () => { ++window.wakeLocks; return {release: async () => {}}; }}});
    Object.defineProperty(document, 'visibilityState', {get: () => visibility});
    Object.defineProperty(document, 'hidden', {get: () => visibility !== 'visible'});
    window.setVisibility = value => {
      visibility = value;
      document.dispatchEvent(new Event('visibilitychange'));
    };
  });
}

describe('the screen wake lock', () => {
  it('is held with ?loop while the page is visible and taken again when it shows after hiding', async () => {
    const page = await newLonePage();
    await countWakeLocks(page);
    await page.goto(new URL('cadran.html?loop', server.url).href);
    await page.waitForFunction(() => window.wakeLocks === 1, null, {polling: 50});
    await page.evaluate(() => window.setVisibility('hidden'));
    assert.equal(await page.evaluate(() => window.wakeLocks), 1, 'a lock was asked for while hidden');
    await page.evaluate(() => window.setVisibility('visible'));
    await page.waitForFunction(() => window.wakeLocks === 2, null, {polling: 50});
    await page.close();
  });

  it('is never asked for without ?loop', async () => {
    const page = await newLonePage();
    await countWakeLocks(page);
    await page.goto(new URL('cadran.html', server.url).href);
    await page.waitForFunction(() => performance.getEntriesByName('ecrans first frame').length > 0, null, {polling: 50});
    await page.evaluate(() => { window.setVisibility('hidden'); window.setVisibility('visible'); });
    assert.equal(await page.evaluate(() => window.wakeLocks), 0);
    await page.close();
  });
});

describe('a page that comes back into view', () => {
  // The clock moves two steps on without any timer firing, as for a page whose timers the browser held
  // back in the background or froze; the return alone must bring the picture up to date.
  for (const event of ['visibilitychange', 'resume']) {
    it(`redraws at once from the current time on ${event}`, async () => {
      const start = '10:09:07.00';
      const page = await openOnHeldClock('cadran.html', start);
      await assertCanvasShows(page, expectedFrame('cadran', start), 'at the start');
      const back = stepsLater(start, 2);
      await page.clock.setSystemTime(dateAt(back));
      const stale = await canvasIndices(page);
      assert.ok(compareRows(stale, expectedFrame('cadran', start)).count === 0, 'the picture moved on before the return');
      await page.evaluate(name => document.dispatchEvent(new Event(name)), event);
      await assertCanvasShows(page, expectedFrame('cadran', back), 'on return');
      await page.close();
    });
  }
});

// The wall clock on an old tablet of docs/web.md in its form that a tap stops: heurmots.html?loop&fullscreen
// on a small touch screen (the ?kiosk form is tested above).
describe('the wall clock on a tablet', () => {
  it('?loop&fullscreen: the first tap shows a full-screen button and leaves the clock running; in full screen a tap is Esc', async () => {
    const time = '11:22:33.14';
    const page = await tablet.newPage();
    await countWakeLocks(page);
    await page.clock.setFixedTime(dateAt(time));
    await page.goto(new URL('heurmots.html?loop&fullscreen', server.url).href);
    const first = expectedFrame('heurmots', time);
    await assertCanvasShows(page, first, 'at the start');
    assert.equal(await page.evaluate(() => window.wakeLocks), 1, 'the screen wake lock');
    const button = page.locator('#fullscreen');
    assert.equal(await button.isVisible(), false, 'the button shows before a tap');
    await page.touchscreen.tap(180, 300);
    await button.waitFor({state: 'visible'});
    await assertCanvasShows(page, first, 'after the first tap');
    await button.tap();
    await page.waitForFunction(() => document.fullscreenElement !== null, null, {polling: 50});
    assert.equal(await button.isVisible(), false, 'the button stays in full screen');
    await page.touchscreen.tap(180, 300);
    await assertResting(page, 'after a tap in full screen', pausePrompt);
    // A tap during the pause keeps it stopped; the next one starts it again.
    await page.touchscreen.tap(180, 300);
    await assertResting(page, 'after a tap in the pause');
    await page.locator('#hint').waitFor({state: 'visible'});
    await page.touchscreen.tap(180, 300);
    await assertCanvasShows(page, first, 'after a tap on the restart prompt');
    await page.evaluate(() => document.exitFullscreen());
    await page.close();
  });
});
