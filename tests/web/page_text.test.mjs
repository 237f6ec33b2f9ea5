// What a page says in text: its messages where the picture cannot show, the loading sign, the
// canvas's text alternative, the languages, and the restart prompt's contrast.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {describe, it} from 'node:test';
import {pathToFileURL} from 'node:url';

import {assertCanvasShows, assertResting, browseSite, dateAt, expectedFrame, listedPrograms, nativeDriveC, newContext,
        openProgram, pageCases, prompt, site, waitForCanvas} from './support.mjs';

const session = browseSite();

const statusLine = page => page.locator('#status');

describe('messages instead of a black page', () => {
  for (const program of ['cadran', 'segmots']) {
    it(`${program} opened as a file says it must be served, and how`, async () => {
      const page = await session.context.newPage();
      await page.goto(pathToFileURL(path.join(site, `${program}.html`)).href);
      await statusLine(page).waitFor({state: 'visible'});
      const text = await statusLine(page).textContent();
      assert.match(text, /must be served by a web server/);
      assert.ok(text.includes(`./run web and open http://127.0.0.1:8000/${program}.html`), text);
      assert.equal(await page.locator('#screen').isVisible(), false, 'the black canvas still shows');
      await page.close();
    });
  }

  it('a program the server cannot send says it could not start', async () => {
    const page = await session.context.newPage();
    await page.route('**/cadran.wasm', route => route.fulfill({status: 404, body: 'not found'}));
    await page.goto(new URL('cadran.html', session.server.url).href);
    await page.waitForFunction(() => /cadran could not start/.test(document.getElementById('status').textContent), null, {polling: 50});
    assert.equal(await statusLine(page).isVisible(), true);
    await page.close();
  });

  it('shows a loading sign while a data file arrives, and the picture once it has', async () => {
    const page = await session.context.newPage();
    let release;
    const held = new Promise(resolve => { release = resolve; });
    await page.route('**/segmots.txt', async route => { await held; await route.continue(); });
    const time = '12:34:56.14';
    await page.clock.setFixedTime(dateAt(time));
    await page.goto(new URL('segmots.html', session.server.url).href);
    await statusLine(page).waitFor({state: 'visible'});
    assert.equal(await statusLine(page).textContent(), 'Loading…');
    // Unpainted (transparent, 255 here) or black: the program has drawn nothing yet.
    assert.ok((await waitForCanvas(page, () => true)).every(pixel => pixel === 0 || pixel === 255), 'the canvas is drawn on before the data');
    release();
    await assertCanvasShows(page, expectedFrame('segmots', time), 'after the data');
    await statusLine(page).waitFor({state: 'hidden'});
    await page.close();
  });
});

describe('the text alternative', () => {
  // Each program as its folder declares it: what it shows, and the time to the minute for the clocks.
  // A program that names the word it shows names one of its list's words.
  const labels = listedPrograms.map(({name, shows, clock}) => {
    const list = pageCases(name).namesWordOf;
    const words = list ? new Set(readFileSync(path.join(nativeDriveC, list), 'latin1').split(/\s+/)) : null;
    return [name, `${name}: ${shows}${clock ? ', showing 13:07' : ''}`, words];
  });
  for (const [program, label, words] of labels) {
    it(`names ${program} and what it shows; says when it waits for a key`, async () => {
      const time = '13:07:42.00';
      const page = await openProgram(session.context, program, time);
      await assertCanvasShows(page, expectedFrame(program, time), program);
      const canvas = page.locator('#screen');
      assert.equal(await canvas.getAttribute('role'), 'img');
      const shown = await canvas.getAttribute('aria-label');
      if (words) {
        const named = /^(.*), showing "([a-z]+)"$/.exec(shown);
        assert.ok(named && named[1] === label && words.has(named[2]), `${shown} names no word of the list`);
      } else {
        assert.equal(shown, label);
      }
      await page.keyboard.press('Escape');
      await assertResting(page, 'after Esc');
      assert.equal(await canvas.getAttribute('aria-label'), `${program} has stopped and waits for a key, a tap or a click`);
      await page.close();
    });
  }

  it('changes with the minute, not with each second', async () => {
    const lone = await newContext(session.browser);
    const page = await lone.newPage();
    const start = '10:09:58.00';
    await page.clock.install({time: new Date(dateAt(start).getTime() - 1000)});
    await page.clock.pauseAt(dateAt(start));
    await page.addInitScript(() => {
      window.labelChanges = [];
      new MutationObserver(records => { for (const record of records) window.labelChanges.push(record.target.getAttribute('aria-label')); })
        .observe(document, {subtree: true, attributeFilter: ['aria-label']});
    });
    await page.goto(new URL('cadran.html', session.server.url).href);
    await assertCanvasShows(page, expectedFrame('cadran', start), 'at the start');
    await page.clock.fastForward(1000);
    await assertCanvasShows(page, expectedFrame('cadran', '10:09:59.00'), 'a second on');
    await page.clock.fastForward(1000);
    await assertCanvasShows(page, expectedFrame('cadran', '10:10:00.00'), 'two seconds on');
    assert.deepEqual(await page.evaluate(() => window.labelChanges),
                     ['cadran: an analog clock, showing 10:09', 'cadran: an analog clock, showing 10:10']);
    await lone.close();
  });
});

// The relative luminance of an sRGB colour, and the contrast of two.
const luminance = ([r, g, b]) => {
  const linear = c => { const v = c / 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
};
const contrast = (a, b) => (Math.max(luminance(a), luminance(b)) + 0.05) / (Math.min(luminance(a), luminance(b)) + 0.05);

describe('reading the page', () => {
  it('the program page is in English, the index in French, as their texts are', async () => {
    const page = await session.context.newPage();
    await page.goto(new URL('cadran.html', session.server.url).href);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    await page.goto(session.server.url);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'fr');
    await page.close();
  });

  it('the restart prompt stands out from the black at 4.5:1 or more', async () => {
    const page = await openProgram(session.context, 'cadran', '10:09:07.00');
    await assertCanvasShows(page, expectedFrame('cadran', '10:09:07.00'), 'at the start');
    await page.keyboard.press('Escape');
    await assertResting(page, 'after Esc');
    const colours = await page.evaluate(({top, left, right}) => {
      const data = document.getElementById('screen').getContext('2d').getImageData(left, top, right - left + 1, 16).data;
      const seen = new Set();
      for (let i = 0; i < data.length; i += 4) seen.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
      return [...seen].map(text => text.split(',').map(Number));
    }, prompt);
    assert.equal(colours.length, 2, `the prompt's cells hold ${JSON.stringify(colours)}`);
    const ratio = contrast(colours[0], colours[1]);
    assert.ok(ratio >= 4.5, `contrast ${ratio.toFixed(2)}:1`);
    await page.close();
  });
});
