// Measures each page on the real clock beside a minimal hand-written canvas clock, one page after
// another in one run, all served by serve.mjs with their .gz and .br copies: the bytes transferred
// on a first load and on a second one with the browser's cache (answered 304 where unchanged), the
// time to the first frame of each, and the tab's processor time while it runs idle (Chromium's own
// TaskDuration metric) over SECONDS (default 30); each also as a ratio to the minimal clock's. Then
// the sizes of each program's files, plain, with gzip and with Brotli. With EARLIER_SITE (another
// build's site folder, such as a copy made before a change) its pages are measured too.
// Usage: node tests/web/measure.mjs [SECONDS] [EARLIER_SITE]
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {brotliCompressSync, gzipSync} from 'node:zlib';

import {serve} from '../../web/serve.mjs';
import {launchBrowser, listedPrograms, newContext, servePages, site} from './support.mjs';

const seconds = Number(process.argv[2] ?? 30);
const earlierSite = process.argv[3];
const programs = Object.fromEntries(listedPrograms.map(({name, data}) => [name, data]));

// The yardstick: a page that draws the time on a canvas at each change of the second, nothing more.
const minimalClockPage = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>clock</title></head>
<body style="margin:0;background:#000"><canvas id="c" width="640" height="480"></canvas>
<script>
const context = document.getElementById('c').getContext('2d', {alpha: false});
let first = true;
function draw() {
  const now = new Date();
  context.fillStyle = '#000';
  context.fillRect(0, 0, 640, 480);
  context.fillStyle = '#fff';
  context.font = '48px monospace';
  context.fillText(now.toTimeString().slice(0, 8), 220, 250);
  if (first) performance.mark('ecrans first frame');
  first = false;
  setTimeout(draw, 1000 - now.getMilliseconds());
}
draw();
</script></body></html>
`;

// One load of the page in the context: bytes transferred (headers and bodies as they came over the
// wire) and the time to the first frame.
async function load(page, cdp, action) {
  let transferred = 0;
  const count = event => { transferred += event.encodedDataLength; };
  cdp.on('Network.loadingFinished', count);
  await action();
  await page.waitForFunction(() => performance.getEntriesByName('ecrans first frame').length > 0);
  const firstFrame = await page.evaluate(() => performance.getEntriesByName('ecrans first frame')[0].startTime);
  await page.waitForLoadState('networkidle');
  cdp.off('Network.loadingFinished', count);
  return {transferred, firstFrame};
}

// A first load and a second one with the cache (the service worker left out: it would fetch every
// page of the site on the first visit), then the idle processor time.
async function measure(browser, url) {
  const context = await newContext(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const first = await load(page, cdp, () => page.goto(url));
  const second = await load(page, cdp, () => page.reload());
  await page.waitForTimeout(2000);  // past the start-up
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  await page.waitForTimeout(seconds * 1000);
  const busy = (await taskSeconds()) - before;
  await context.close();
  return {first, second, cpuPercent: (100 * busy) / seconds};
}

// The minimal clock in a folder of its own, with its compressed copies, served the same way.
const clockFolder = mkdtempSync(path.join(tmpdir(), 'ecrans-minimal-clock-'));
writeFileSync(path.join(clockFolder, 'minimal-clock.html'), minimalClockPage);
writeFileSync(path.join(clockFolder, 'minimal-clock.html.gz'), gzipSync(minimalClockPage, {level: 9}));
writeFileSync(path.join(clockFolder, 'minimal-clock.html.br'), brotliCompressSync(minimalClockPage));

const server = await servePages();
const clockServer = await serve(clockFolder);
const earlier = earlierSite ? await serve(earlierSite, {prefix: '/some/folder/ecrans/'}) : null;
const browser = await launchBrowser();
try {
  const runs = [['minimal-clock', new URL('minimal-clock.html', clockServer.url).href],
                ...Object.keys(programs).map(name => [name, new URL(`${name}.html`, server.url).href])];
  if (earlier) runs.push(...Object.keys(programs).map(name => [`${name} (earlier)`, new URL(`${name}.html`, earlier.url).href]));
  // One page at a time, so that each start-up has the machine to itself.
  const results = [];
  for (const [, url] of runs) results.push(await measure(browser, url));
  const clock = results[0];
  const kib = bytes => (bytes / 1024).toFixed(1);
  const times = (value, yardstick) => `${(value / yardstick).toFixed(1)}×`;
  console.log(`Idle over ${seconds} s; ratios to the minimal clock in brackets.\n`);
  console.log('| page | first load KiB | second load KiB | first frame ms | first frame ms, second load | idle CPU % of a core |');
  console.log('|---|---|---|---|---|---|');
  runs.forEach(([name], i) => {
    const {first, second, cpuPercent} = results[i];
    const cell = (value, yardstick, format) => (i === 0 ? format(value) : `${format(value)} (${times(value, yardstick)})`);
    console.log(`| ${name} | ${cell(first.transferred, clock.first.transferred, kib)} | ` +
                `${cell(second.transferred, clock.second.transferred, kib)} | ` +
                `${cell(first.firstFrame, clock.first.firstFrame, v => v.toFixed(0))} | ` +
                `${cell(second.firstFrame, clock.second.firstFrame, v => v.toFixed(0))} | ` +
                `${cell(cpuPercent, clock.cpuPercent, v => v.toFixed(3))} |`);
  });
  const size = file => (existsSync(file) ? readFileSync(file).length : 0);
  console.log('\n| file | KiB | .gz KiB | .br KiB |');
  console.log('|---|---|---|---|');
  for (const name of Object.keys(programs)) {
    for (const file of [`${name}.wasm`, `${name}.js`, `${name}.html`]) {
      const at = path.join(site, file);
      console.log(`| ${file} | ${kib(size(at))} | ${kib(size(`${at}.gz`))} | ${kib(size(`${at}.br`))} |`);
    }
  }
} finally {
  await browser.close();
  await server.close();
  await clockServer.close();
  await earlier?.close();
  rmSync(clockFolder, {recursive: true, force: true});
}
