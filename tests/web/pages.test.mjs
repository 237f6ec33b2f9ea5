// The pages in headless Chromium: each program's canvas against snapshot's frame at the same time,
// the keys that end a program, the restart prompt, a data file the server lacks, and the index page.
import assert from 'node:assert/strict';
import {mkdtempSync, copyFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {describe, it} from 'node:test';

import {assertCanvasShows, assertResting, browseSite, compareRows, dateAt, expectedFrame, height, later,
        listedPrograms, nativeDriveC, openProgram, pageCases, snapshot, waitForCanvas, width} from './support.mjs';

const session = browseSite();

// Programs that seed their random numbers from the time seed them from its hundredths as well.
const programs = listedPrograms.map(({name}) => ({name, ...pageCases(name)}));
const programTimes = programs.flatMap(({name, times}) => times.map(time => [name, time]));

describe('each page shows exactly the frame snapshot draws at the same time of day', () => {
  for (const [program, time] of programTimes) {
    it(`${program} at ${time}`, async () => {
      const page = await openProgram(session.context, program, time);
      await assertCanvasShows(page, expectedFrame(program, time), `${program} at ${time}`);
      await page.close();
    });
  }
});

describe('keys reach the program: its ending key ends it, a key then starts it again', () => {
  const endings = programs.flatMap(({name, endingKeys}) => endingKeys.map(key => [name, key]));
  for (const [program, key] of endings) {
    it(`${key} ends ${program}; the prompt shows; a key runs it again from the start`, async () => {
      const time = '11:22:33.14';
      const page = await openProgram(session.context, program, time);
      const first = expectedFrame(program, time);
      await assertCanvasShows(page, first, 'before the key');
      await page.keyboard.press(key);
      await assertResting(page, `after ${key}`);
      await page.keyboard.press('Enter');
      await assertCanvasShows(page, first, 'after the restart');
      await page.close();
    });
  }

  // Another key ends the wait early, and the program redraws what that key redraws in snapshot.
  for (const program of programs.filter(({otherKeyActs}) => otherKeyActs).map(({name}) => name)) {
    it(`a key other than Esc keeps ${program} running and acts as in snapshot`, async () => {
      const time = '11:22:33.14';
      const page = await openProgram(session.context, program, time);
      await assertCanvasShows(page, expectedFrame(program, time), 'before the key');
      await page.keyboard.press('x');
      await assertCanvasShows(page, expectedFrame(program, time, [`${later(time, 5)}=x`]), 'after x');
      await page.close();
    });
  }
});

describe('an idle page', () => {
  it('sleeps between the changes of the time string instead of polling', async () => {
    // Every timer the page sets is counted; on the real clock a program wakes once a second, and on
    // a busy machine a timer that fires a moment early costs one more; a polling page sets hundreds.
    const page = await session.context.newPage();
    await page.addInitScript(() => {
      const setTimer = window.setTimeout;
      window.timersSet = 0;
      window.setTimeout = (...args) => { ++window.timersSet; return setTimer(...args); };
    });
    await page.goto(new URL(`${programs[0].name}.html`, session.server.url).href);
    await waitForCanvas(page, indices => indices.some(p => p !== 0));
    const before = await page.evaluate(() => window.timersSet);
    await page.waitForTimeout(3000);
    const woken = (await page.evaluate(() => window.timersSet)) - before;
    assert.ok(woken >= 2 && woken <= 12, `${woken} timers in 3 seconds`);
    await page.close();
  });
});

// A host that lacks a file may answer with an error, or with a page of its own and status 200: the
// program is told the file is missing either way, as it would be on the desktop.
describe('a data file the server has not got', () => {
  const answers = [
    ['a 404', {status: 404, contentType: 'text/plain', body: 'not found'}],
    ['an HTML page with status 200', {status: 200, contentType: 'text/html; charset=utf-8', body: '<!doctype html><title>Oops</title><p>No such page'}],
    ['a file of another type', {status: 200, contentType: 'application/json', body: '["abcd"]'}],
  ];
  for (const {name, missingFile} of programs.filter(({missingFile}) => missingFile)) {
    for (const [what, answer] of answers) {
      it(`${name}'s ${missingFile.file} answered with ${what}: the report line as snapshot shows it, a key, then a restart`,
         async () => {
        const drive = mkdtempSync(path.join(tmpdir(), 'ecrans-web-drive-'));
        try {
          const listed = listedPrograms.find(entry => entry.name === name);
          for (const file of listed.data.filter(file => file !== missingFile.file)) {
            copyFileSync(path.join(nativeDriveC, file), path.join(drive, file));
          }
          const time = missingFile.at;
          const simulated = snapshot(name, {start: time, until: later(time, 20), drive});
          assert.equal(simulated.printed[0], `ended with status 255 at ${time}`);
          const report = simulated.printed[1];
          assert.match(report, new RegExp(`^File not found in module ${name.toUpperCase()}  at address [0-9A-F]{4}:[0-9A-F]{4}$`));

          const page = await session.context.newPage();
          const messages = [];
          page.on('console', message => messages.push(message.text()));
          await page.route(`**/${missingFile.file}`, route => route.fulfill(answer));
          await page.clock.setFixedTime(dateAt(time));
          await page.goto(new URL(`${name}.html`, session.server.url).href);

          // The loading line and the report are the simulated frame's lit rows; on the page a blank row
          // and "Hit any key to return to system" follow them.
          let lastLit = height - 1;
          while (lastLit > 0 && simulated.frame.subarray(lastLit * width, (lastLit + 1) * width).every(p => p === 0)) --lastLit;
          const reportBottom = (Math.floor(lastLit / 16) + 1) * 16 - 1;
          const hitAnyKey = {top: reportBottom + 17, bottom: reportBottom + 32};
          const shown = await waitForCanvas(page, indices => compareRows(indices, simulated.frame, 0, reportBottom).count === 0 &&
                                                             indices.subarray(hitAnyKey.top * width, (hitAnyKey.bottom + 1) * width).some(p => p === 15));
          const {count} = compareRows(shown, simulated.frame, 0, reportBottom);
          assert.equal(count, 0, 'the rows down to the report line differ from the simulated frame');
          assert.ok(shown.subarray((reportBottom + 1) * width, hitAnyKey.top * width).every(p => p === 0), 'the row after the report is blank');
          assert.ok(shown.subarray(hitAnyKey.top * width, (hitAnyKey.bottom + 1) * width).some(p => p === 15), 'no "Hit any key" line');
          assert.ok(messages.includes(report), `the console has not the report line: ${JSON.stringify(messages)}`);

          await page.keyboard.press('Space');
          await assertResting(page, 'after the key that answers the report');
          await page.close();
        } finally {
          rmSync(drive, {recursive: true, force: true});
        }
      });
    }
  }
});

describe('the index page', () => {
  it('shows every program\'s picture and links to every page, all found beneath its folder', async () => {
    const page = await session.context.newPage();
    const failed = [];
    page.on('response', response => { if (!response.ok()) failed.push(response.url()); });
    await page.goto(session.server.url);
    await page.waitForFunction(() => [...document.images].every(image => image.complete));
    const pictures = await page.$$eval('img', images => images.map(image => [image.getAttribute('src'), image.naturalWidth, image.naturalHeight]));
    assert.deepEqual(pictures, listedPrograms.map(({name}) => [`${name}.png`, 640, 480]));
    // Each picture keeps its 4:3 shape at the width of its column (within a pixel of rounding).
    const boxes = await page.$$eval('img', images => images.map(image => [image.clientWidth, image.clientHeight]));
    for (const [shownWidth, shownHeight] of boxes) {
      assert.ok(Math.abs(shownWidth * 3 / 4 - shownHeight) <= 1, `a picture shown ${shownWidth} x ${shownHeight}`);
    }
    const links = await page.$$eval('a', anchors => anchors.map(anchor => anchor.href));
    for (const link of links) {
      assert.ok(link.startsWith(session.server.url), `${link} leaves the folder`);
      assert.equal((await page.request.get(link)).status(), 200, link);
    }
    assert.deepEqual(failed, []);
    await page.close();
  });
});
