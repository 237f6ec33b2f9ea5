// The pages as a wall clock: taps and clicks, ?loop past a program's own end, ?fullscreen, the screen
// wake lock, and the redraw when a page comes back into view.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {assertCanvasShows, assertResting, canvasIndices, compareRows, dateAt, expectedFrame, launchBrowser, later, newContext, openProgram,
        servePages} from './support.mjs';

let browser, server, desktop, tablet;

before(async () => {
  server = await servePages();
  browser = await launchBrowser();
  desktop = await newContext(browser);
  desktop.pagesUrl = server.url;
  // A phone held upright: a small touch screen.
  tablet = await browser.newContext({timezoneId: 'UTC', viewport: {width: 375, height: 667}, hasTouch: true, isMobile: true});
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
async function newLonePage() {
  const context = await newContext(browser);
  const page = await context.newPage();
  page.on('close', () => context.close());
  return page;
}

// The page's clock stands still at `time` and moves only when the test moves it.
async function openOnHeldClock(address, time) {
  const page = await newLonePage();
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

  it('Esc still ends cadran?loop, and a key starts it again', async () => {
    const page = await openProgram(desktop, 'cadran', '10:09:07.00', '?loop');
    await assertCanvasShows(page, expectedFrame('cadran', '10:09:07.00'), 'at the start');
    await page.keyboard.press('Escape');
    await assertResting(page, 'after Esc');
    await page.keyboard.press('Enter');
    await assertCanvasShows(page, expectedFrame('cadran', '10:09:07.00'), 'after the restart');
    await page.close();
  });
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

// The wall clock on an old tablet of docs/web.md: heurmots.html?loop&fullscreen on a small touch screen.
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
    await assertResting(page, 'after a tap in full screen');
    await page.touchscreen.tap(180, 300);
    await assertCanvasShows(page, first, 'after a tap on the restart prompt');
    await page.evaluate(() => document.exitFullscreen());
    await page.close();
  });
});
