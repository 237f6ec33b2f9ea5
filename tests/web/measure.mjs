// Measures each page on the real clock: bytes transferred, time to the first frame, and the tab's
// processor time while it runs idle (Chromium's own TaskDuration metric) over SECONDS (default 30),
// one page after another, beside a minimal hand-written canvas clock measured the same way in the
// same run, and beside the pages of EARLIER_SITE (another build's site folder, such as a copy made
// before a change) if given.
// Usage: node tests/web/measure.mjs [SECONDS] [EARLIER_SITE]
import {existsSync, readFileSync} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {serve} from '../../web/serve.mjs';
import {launchBrowser, listedPrograms, servePages, site} from './support.mjs';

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

// What a server sends of a file of `folder` when the browser accepts gzip: its .gz beside it, if any.
function gzippedSize(folder, name) {
  const file = path.join(folder, name);
  if (!existsSync(file)) return 0;
  return readFileSync(existsSync(`${file}.gz`) ? `${file}.gz` : file).length;
}

async function measure(browser, url, folder, name) {
  const context = await browser.newContext({viewport: {width: 1280, height: 960}});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  let transferred = 0, withGzip = 0;
  const urls = new Map();
  await cdp.send('Network.enable');
  cdp.on('Network.requestWillBeSent', event => urls.set(event.requestId, event.request.url));
  cdp.on('Network.loadingFinished', event => {
    transferred += event.encodedDataLength;
    withGzip += gzippedSize(folder, new URL(urls.get(event.requestId)).pathname.split('/').pop());
  });
  await page.route('**/minimal-clock.html', route => route.fulfill({contentType: 'text/html; charset=utf-8', body: minimalClockPage}));
  await page.goto(new URL(`${name}.html`, url).href);
  await page.waitForFunction(() => performance.getEntriesByName('ecrans first frame').length > 0);
  const firstFrame = await page.evaluate(() => performance.getEntriesByName('ecrans first frame')[0].startTime);
  await page.waitForTimeout(2000);  // past the start-up
  await cdp.send('Performance.enable');
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  await page.waitForTimeout(seconds * 1000);
  const busy = (await taskSeconds()) - before;
  await context.close();
  return {transferred, withGzip, firstFrame, cpuPercent: (100 * busy) / seconds};
}

const server = await servePages();
const earlier = earlierSite ? await serve(earlierSite, {prefix: '/some/folder/ecrans/'}) : null;
const browser = await launchBrowser();
try {
  const runs = [...Object.keys(programs), 'minimal-clock'].map(name => [name, site, server.url]);
  if (earlier) runs.push(...Object.keys(programs).map(name => [name, earlierSite, earlier.url]));
  // One page at a time, so that each start-up has the machine to itself.
  const results = [];
  for (const [name, folder, url] of runs) results.push(await measure(browser, url, folder, name));
  const size = (folder, name) => readFileSync(path.join(folder, name)).length;
  const gzip = (folder, name) => gzipSync(readFileSync(path.join(folder, name)), {level: 9}).length;
  const kib = bytes => (bytes / 1024).toFixed(1);
  console.log('| page | wasm KiB (gzip) | JavaScript KiB (gzip) | data KiB | transferred KiB | with .gz KiB | first frame ms | idle CPU % of a core |');
  console.log('|---|---|---|---|---|---|---|---|');
  runs.forEach(([name, folder], i) => {
    const {transferred, withGzip, firstFrame, cpuPercent} = results[i];
    let files = '| — | — | — ';
    if (programs[name]) {
      const data = programs[name].reduce((total, file) => total + size(folder, file), 0);
      files = `| ${kib(size(folder, `${name}.wasm`))} (${kib(gzip(folder, `${name}.wasm`))}) | ` +
              `${kib(size(folder, `${name}.js`))} (${kib(gzip(folder, `${name}.js`))}) | ${kib(data)} `;
    }
    const label = folder === site ? name : `${name} (earlier)`;
    const gz = programs[name] ? kib(withGzip) : '—';
    console.log(`| ${label} ${files}| ${kib(transferred)} | ${gz} | ${firstFrame.toFixed(0)} | ${cpuPercent.toFixed(3)} |`);
  });
} finally {
  await browser.close();
  await server.close();
  await earlier?.close();
}
