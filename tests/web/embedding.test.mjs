// A page inside another: the focus moves in and out with Tab and Shift+Tab, and the pages run under
// a strict Content-Security-Policy.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {assertCanvasShows, assertResting, browseSite, expectedFrame} from './support.mjs';

const session = browseSite();

// The example of docs/web.md between two links, as a page of the site embedding the program.
const hostPage = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>host</title></head><body>
<a id="before" href="#before">before</a>
<iframe src="heurmots.html" width="640" height="480" title="heurmots" style="border: 0"></iframe>
<a id="after" href="#after">after</a>
</body></html>`;

// The host page in a new tab, its clock held at `time`, and the program's frame in it.
const time = '11:22:33.14';
async function openHostPage() {
  const page = await session.context.newPage();
  await page.clock.setFixedTime(new Date('2027-01-15T11:22:33.140Z'));
  await page.route('**/host.html', route => route.fulfill({contentType: 'text/html; charset=utf-8', body: hostPage}));
  await page.goto(new URL('host.html', session.server.url).href);
  return {page, frame: page.frame({url: /heurmots\.html$/})};
}

describe('an embedded page', () => {
  it('takes the focus with Tab, takes keys, and gives the focus back with Tab and Shift+Tab', async () => {
    const {page, frame} = await openHostPage();
    await assertCanvasShows(frame, expectedFrame('heurmots', time), 'in the frame');

    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    await page.focus('#before');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'IFRAME', 'Tab from the first link');
    assert.equal(await frame.evaluate(() => document.activeElement.id), 'screen', 'the canvas has not the focus');
    await page.keyboard.press('Escape');
    await assertResting(frame, 'after Esc in the frame');

    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'after', 'Tab from the frame');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(), 'IFRAME', 'Shift+Tab from the last link');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(), 'before', 'Shift+Tab from the frame');
    // The Tabs went to the browser, not to the resting program: it still waits for its key.
    await assertResting(frame, 'after the Tabs');
    await page.close();
  });

  it('takes the focus with a first click, which does not end the program; the next click is Esc', async () => {
    const {page, frame} = await openHostPage();
    const first = expectedFrame('heurmots', time);
    await assertCanvasShows(frame, first, 'in the frame');
    await page.focus('#before');
    // Every keystroke the page queues for the program is counted; the handlers of a click have run
    // when the click returns.
    await frame.evaluate(() => {
      const keys = Module.ecrans.keys;
      window.queued = [];
      const push = keys.push.bind(keys);
      keys.push = (...items) => { window.queued.push(...items.map(item => item.key)); return push(...items); };
    });
    const box = await page.locator('iframe').boundingBox();
    await page.mouse.click(box.x + 320, box.y + 240);
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'IFRAME', 'the click did not focus the frame');
    assert.deepEqual(await frame.evaluate(() => window.queued), [], 'the focusing click reached the program');
    await assertCanvasShows(frame, first, 'after the focusing click');
    await page.mouse.click(box.x + 320, box.y + 240);
    await assertResting(frame, 'after the second click');
    await page.close();
  });
});

// A new page whose every answer carries the policy, noting `noted` (a field of the event, such as
// its violatedDirective) of each violation in window.violations.
async function newPageUnderPolicy(policy, noted) {
  const page = await session.context.newPage();
  await page.addInitScript(field => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', event => window.violations.push(event[field]));
  }, noted);
  // The body comes here decoded: it is sent on as it is, without the server's encoding and length.
  await page.route('**/*', async route => {
    const response = await route.fetch();
    const headers = {...response.headers(), 'content-security-policy': policy};
    delete headers['content-encoding'];
    delete headers['content-length'];
    await route.fulfill({response, body: await response.body(), headers});
  });
  return page;
}

describe('a strict Content-Security-Policy', () => {
  const policy = "script-src 'self' 'wasm-unsafe-eval'";
  for (const program of ['cadran', 'segmots']) {
    it(`${program} runs under ${policy}`, async () => {
      const page = await newPageUnderPolicy(policy, 'violatedDirective');
      const errors = [];
      page.on('pageerror', error => errors.push(error.message));
      const time = '11:22:33.14';
      await page.clock.setFixedTime(new Date('2027-01-15T11:22:33.140Z'));
      await page.goto(new URL(`${program}.html`, session.server.url).href);
      await assertCanvasShows(page, expectedFrame(program, time), `${program} under the policy`);
      assert.deepEqual(await page.evaluate(() => window.violations), []);
      assert.deepEqual(errors, []);
      // The policy is in force: an inline script of the test's own is refused and reported.
      await page.evaluate(() => {
        const script = document.createElement('script');
        script.textContent = 'window.inlineRan = true;';
        document.body.appendChild(script);
      });
      await page.waitForFunction(() => window.violations.length > 0, null, {polling: 50});
      assert.equal(await page.evaluate(() => window.inlineRan), undefined);
      await page.close();
    });
  }
});

// A frame that may not run scripts, or runs them without an origin of its own, and policies that
// forbid compiling WebAssembly: each says so in words, on the page's own style, instead of staying
// black or loading forever.
describe('a page that cannot run its program says why', () => {
  // The host page holds a frame of the program with the given sandbox.
  async function openSandboxed(sandbox) {
    const page = await session.context.newPage();
    const host = `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>host</title></head><body>
<iframe src="heurmots.html" sandbox="${sandbox}" width="640" height="480" title="heurmots"></iframe></body></html>`;
    await page.route('**/host.html', route => route.fulfill({contentType: 'text/html; charset=utf-8', body: host}));
    await page.goto(new URL('host.html', session.server.url).href);
    const frame = page.frame({url: /heurmots\.html$/});
    return {page, frame};
  }

  // The message shows, white on the page's black: the stylesheet was applied.
  async function assertMessage(frame, selector, pattern) {
    const message = frame.locator(selector);
    await message.waitFor({state: 'visible'});
    assert.match(await message.textContent(), pattern);
    const [colour, background] = await message.evaluate(element =>
      [getComputedStyle(element).color, getComputedStyle(document.body).backgroundColor]);
    assert.deepEqual([colour, background], ['rgb(255, 255, 255)', 'rgb(0, 0, 0)'], 'the message is not styled');
    assert.equal(await frame.locator('#screen').isVisible(), false, 'the black canvas still shows');
  }

  it('in a frame sandboxed with allow-scripts alone: what it needs', async () => {
    const {page, frame} = await openSandboxed('allow-scripts');
    await assertMessage(frame, '#status', /sandboxed frame.*allow-scripts allow-same-origin.*Access-Control-Allow-Origin/s);
    await page.close();
  });

  it('in a frame that runs no scripts: that it needs them', async () => {
    const {page, frame} = await openSandboxed('');
    await assertMessage(frame, 'noscript .message', /needs JavaScript and WebAssembly/);
    await page.close();
  });

  for (const [policy, runs] of [["default-src 'self' 'wasm-unsafe-eval'", true], ["default-src 'self'", false]]) {
    it(`under ${policy}: ${runs ? 'runs, styled' : 'says it needs \'wasm-unsafe-eval\''}`, async () => {
      const page = await newPageUnderPolicy(policy, 'blockedURI');
      await page.clock.setFixedTime(new Date('2027-01-15T11:22:33.140Z'));
      await page.goto(new URL('cadran.html', session.server.url).href);
      if (runs) {
        await assertCanvasShows(page, expectedFrame('cadran', time), 'under the policy');
        assert.deepEqual(await page.evaluate(() => window.violations), []);
        assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(0, 0, 0)');
      } else {
        await assertMessage(page, '#status', /Content-Security-Policy.*'wasm-unsafe-eval'/);
        assert.deepEqual(await page.evaluate(() => window.violations), ['wasm-eval']);
      }
      await page.close();
    });
  }
});
