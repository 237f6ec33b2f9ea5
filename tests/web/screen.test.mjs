// What the screen shows, not only the canvas: the page's screenshot against the program's frame at
// every device-pixel ratio in both orientations, ?fill, the hint on an upright phone, and the
// index's pictures at whole device pixels.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import {assertCanvasShows, dateAt, decodeIndexedPng, decodePng, expectedFrame, height, launchBrowser, listedPrograms,
        newContext, palette, servePages, site, width} from './support.mjs';

let browser, server;
before(async () => {
  server = await servePages();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A page in a context of its own (a test ends by closing the context) at a device-pixel ratio and a
// window size (CSS pixels); phones and tablets as touch screens.
async function openAt(ratio, [viewWidth, viewHeight], address) {
  const context = await newContext(browser, {deviceScaleFactor: ratio, viewport: {width: viewWidth, height: viewHeight},
                                             isMobile: ratio > 2, hasTouch: ratio > 2});
  const page = await context.newPage();
  await page.clock.setFixedTime(dateAt('11:22:33.14'));
  await page.goto(new URL(address, server.url).href);
  return page;
}

// The box of an element in device pixels, as layout gives it (fractions kept).
const deviceBox = (page, selector) => page.$eval(selector, element => {
  const box = element.getBoundingClientRect();
  const ratio = window.devicePixelRatio;
  return {left: box.left * ratio, top: box.top * ratio, width: box.width * ratio, height: box.height * ratio};
});

// How many device pixels of the screenshot differ from `picture` (colour indices, 640 x 480) shown
// at `scale` device pixels per pixel with its corner near (left, top): the fewest over the corners a
// device pixel either way, as the browser may snap the box's place but never its scale.
function differingPixels(shot, picture, scale, left, top) {
  let fewest = Infinity;
  for (const dy of [-1, 0, 1]) {
    for (const dx of [-1, 0, 1]) {
      const x0 = Math.round(left) + dx, y0 = Math.round(top) + dy;
      if (x0 < 0 || y0 < 0 || x0 + width * scale > shot.width || y0 + height * scale > shot.height) continue;
      let count = 0;
      for (let y = 0; y < height * scale && count < fewest; ++y) {
        const row = Math.floor(y / scale) * width;
        for (let x = 0; x < width * scale; ++x) {
          const [r, g, b] = palette[picture[row + Math.floor(x / scale)]];
          const at = ((y0 + y) * shot.width + x0 + x) * shot.channels;
          if (shot.samples[at] !== r || shot.samples[at + 1] !== g || shot.samples[at + 2] !== b) ++count;
        }
      }
      fewest = Math.min(fewest, count);
    }
  }
  return fewest;
}

// Desktops at ratios 1 to 1.5, a tablet at 2, phones above: each upright and on its side.
const screens = [[1, [1280, 800]], [1.25, [1280, 800]], [1.5, [1280, 800]], [2, [1024, 768]], [2.625, [915, 412]],
                 [3, [844, 390]], [4, [780, 360]]];

describe('the screen shows the frame exactly, at a whole number of device pixels per pixel', () => {
  const frame = expectedFrame('heurmots', '11:22:33.14');
  for (const [ratio, [long, short]] of screens) {
    for (const size of [[long, short], [short, long]]) {
      it(`at a device-pixel ratio of ${ratio} in a window of ${size.join(' x ')}`, async () => {
        const page = await openAt(ratio, size, 'heurmots.html');
        await assertCanvasShows(page, frame, 'the canvas');
        const box = await deviceBox(page, '#screen');
        const scale = Math.round(box.width / width);
        assert.ok(scale >= 1, `the picture is shrunk: ${JSON.stringify(box)}`);
        assert.ok(Math.abs(box.width - width * scale) < 0.5 && Math.abs(box.height - height * scale) < 0.5,
                  `the box is not ${scale} device pixels per pixel: ${JSON.stringify(box)}`);
        const room = Math.min(size[0] * ratio / width, size[1] * ratio / height);
        assert.equal(scale, Math.floor(room), 'not the largest whole scale that fits');
        const shot = decodePng(await page.screenshot());
        assert.equal(differingPixels(shot, frame, scale, box.left, box.top), 0, 'screen pixels differ from the frame');
        await page.context().close();
      });
    }
  }
});

describe('?fill and the hint on an upright phone', () => {
  // A phone at ratio 3: upright the picture fills the width, on its side the height.
  for (const [size, query, filled, hint] of [
    [[390, 844], '?fill', 'width', false], [[844, 390], '?fill', 'height', false],
    [[390, 844], '', null, true], [[844, 390], '', null, false], [[390, 844], '?kiosk', null, false],
  ]) {
    it(`${size.join(' x ')}${query}: ${filled ? `fills the ${filled}, nearest-neighbour` : 'whole pixels'}; ${hint ? 'a' : 'no'} hint`, async () => {
      const page = await openAt(3, size, `heurmots.html${query}`);
      const frame = expectedFrame('heurmots', '11:22:33.14');
      await assertCanvasShows(page, frame, 'the canvas');
      const box = await deviceBox(page, '#screen');
      if (filled) {
        const side = filled === 'width' ? [box.width, size[0] * 3] : [box.height, size[1] * 3];
        assert.ok(Math.abs(side[0] - side[1]) <= 1, `the ${filled} is ${side[0]}, not ${side[1]}`);
        assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4, `not 4:3: ${JSON.stringify(box)}`);
        // Nearest-neighbour: every screen pixel inside is one of the frame's colours, none a blend.
        const shot = decodePng(await page.screenshot());
        const colours = new Set(palette.map(([r, g, b]) => (r << 16) | (g << 8) | b));
        let blends = 0;
        for (let y = Math.ceil(box.top); y < Math.floor(box.top + box.height); ++y) {
          for (let x = Math.ceil(box.left); x < Math.floor(box.left + box.width); ++x) {
            const at = (y * shot.width + x) * shot.channels;
            if (!colours.has((shot.samples[at] << 16) | (shot.samples[at + 1] << 8) | shot.samples[at + 2])) ++blends;
          }
        }
        assert.equal(blends, 0, 'screen pixels blend the frame\'s colours');
      } else {
        const whole = width * Math.floor(Math.min(size[0] * 3 / width, size[1] * 3 / height));
        assert.ok(Math.abs(box.width - whole) < 0.5, `the box is ${box.width} device pixels wide, not ${whole}`);
      }
      assert.equal(await page.locator('#turn').isVisible(), hint, 'the hint to turn the phone');
      await page.context().close();
    });
  }
});

describe('the index', () => {
  it('names each link once, by the caption of its figure', async () => {
    const page = await openAt(1, [1280, 800], '');
    for (const {name, title} of listedPrograms) {
      // The link's whole name is the caption, said once.
      const caption = `${name}: ${title}`;
      assert.equal(await page.getByRole('link', {name: caption, exact: true}).count(), 1, `${name}'s link`);
      assert.equal(await page.locator(`figure > figcaption`, {hasText: caption}).count(), 1, `${name}'s caption`);
    }
    assert.equal(await page.locator('a figcaption').count(), 0, 'a caption inside a link');
    assert.equal(await page.getByRole('link').count(), listedPrograms.length);
    await page.context().close();
  });

  const pictures = Object.fromEntries(listedPrograms.map(({name}) =>
    [name, decodeIndexedPng(readFileSync(path.join(site, `${name}.png`)))]));
  for (const ratio of [1, 1.25, 2, 3]) {
    it(`shows each picture at a whole number of device pixels per pixel at ratio ${ratio}`, async () => {
      const page = await openAt(ratio, ratio > 2 ? [390, 844] : [1280, 800], '');
      await page.waitForFunction(() => [...document.images].every(image => image.complete));
      const shot = decodePng(await page.screenshot({fullPage: true}));
      for (const {name} of listedPrograms) {
        const box = await deviceBox(page, `img[src="${name}.png"]`);
        const scale = Math.round(box.width / width);
        assert.ok(scale >= 1 && Math.abs(box.width - width * scale) < 0.5, `${name}: ${JSON.stringify(box)}`);
        assert.equal(differingPixels(shot, pictures[name], scale, box.left, box.top), 0, `${name}'s picture is resampled`);
      }
      await page.context().close();
    });
  }
});
