// The pages as installed apps and without the server: each page's manifest as the browser reads it,
// with its icons; the service worker's copies answer a reload once the server is gone, and a new
// build served later replaces them.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import {serve} from '../../web/serve.mjs';
import {assertCanvasShows, dateAt, decodePng, expectedFrame, launchBrowser, listedPrograms, newContext, site} from './support.mjs';

let browser, copy;
before(async () => {
  browser = await launchBrowser();
  copy = mkdtempSync(path.join(tmpdir(), 'ecrans-offline-'));
  cpSync(site, copy, {recursive: true});
});
after(async () => {
  await browser?.close();
  rmSync(copy, {recursive: true, force: true});
});

// A new build of the copy: a page that says so in its title, and the worker of a new version.
function rebuild(title) {
  const edit = (file, change) => {
    writeFileSync(path.join(copy, file), change(readFileSync(path.join(copy, file), 'utf8')));
    rmSync(path.join(copy, `${file}.gz`), {force: true});
    rmSync(path.join(copy, `${file}.br`), {force: true});
  };
  edit('cadran.html', text => text.replace(/<title>[^<]*<\/title>/, `<title>${title}</title>`));
  edit('service_worker.js', text => text.replace(/const version = '[^']*'/, `const version = '${title}'`));
}

// The names of the worker's sets of copies that the page's origin holds.
const keptSets = page => page.evaluate(() => caches.keys());

describe('each page\'s web app manifest', () => {
  for (const {name} of listedPrograms) {
    it(`${name}: read without errors, starting ${name}.html?loop full screen on black, with its icons`, async () => {
      const server = await serve(copy, {prefix: '/ecrans/'});
      const context = await newContext(browser);
      try {
        const page = await context.newPage();
        await page.goto(`${server.url}${name}.html`);
        const cdp = await context.newCDPSession(page);
        const {url, errors, data} = await cdp.send('Page.getAppManifest');
        assert.equal(url, `${server.url}${name}.webmanifest`);
        assert.deepEqual(errors, []);
        const manifest = JSON.parse(data);
        assert.equal(manifest.name, name);
        assert.equal(new URL(manifest.start_url, url).href, `${server.url}${name}.html?loop`);
        assert.equal(manifest.display, 'fullscreen');
        assert.deepEqual([manifest.theme_color, manifest.background_color], ['#000000', '#000000']);
        const sizes = [];
        for (const icon of manifest.icons) {
          const answer = await page.request.get(new URL(icon.src, url).href);
          assert.equal(answer.headers()['content-type'], 'image/png', icon.src);
          const {width: iconWidth, height: iconHeight} = decodePng(await answer.body());
          assert.equal(`${iconWidth}x${iconHeight}`, icon.sizes, icon.src);
          sizes.push(icon.sizes);
        }
        assert.deepEqual(sizes.sort(), ['192x192', '512x512']);
      } finally {
        await context.close();
        await server.close();
      }
    });
  }
});

describe('the service worker', () => {
  it('keeps the pages for a reload without the server, and a new build replaces them', {timeout: 120_000}, async () => {
    const time = '11:22:33.14';
    let server = await serve(copy, {prefix: '/ecrans/'});
    const port = Number(new URL(server.url).port);
    const context = await newContext(browser, {serviceWorkers: 'allow'});
    const page = await context.newPage();
    try {
      await page.clock.setFixedTime(dateAt(time));
      await page.goto(`${server.url}cadran.html?loop`);
      await assertCanvasShows(page, expectedFrame('cadran', time), 'served');
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {polling: 50});
      const [first] = await keptSets(page);
      await server.close();

      for (const [address, program] of [['cadran.html?loop', 'cadran'], ['heurmots.html', 'heurmots'], ['', 'index']]) {
        await page.goto(`${server.url}${address}`);
        if (program === 'index') {
          await page.waitForFunction(() => [...document.images].every(image => image.complete && image.naturalWidth === 640));
        } else {
          await assertCanvasShows(page, expectedFrame(program, time), `${program} without the server`);
        }
      }

      rebuild('cadran, new build');
      server = await serve(copy, {prefix: '/ecrans/', port});
      await page.goto(`${server.url}cadran.html`);
      assert.equal(await page.title(), 'cadran, new build', 'the kept page came before the server\'s');
      // The new worker keeps its copies, then removes the old ones.
      let sets = await keptSets(page);
      while (sets.length !== 1 || sets[0] === first) {
        await new Promise(resolve => setTimeout(resolve, 100));
        sets = await keptSets(page);
      }
      assert.match(sets[0], /cadran, new build$/);
      await server.close();
      await page.reload();
      assert.equal(await page.title(), 'cadran, new build', 'the old build\'s page came back without the server');
      await assertCanvasShows(page, expectedFrame('cadran', time), 'the new build without the server');
    } finally {
      await context.close();
      await server.close();
    }
  });
});
