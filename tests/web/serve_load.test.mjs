// Load tests of the static server on the loopback interface: clients that send nothing, send too
// little or read slowly cannot take the place of others. Each client comes from an address of its
// group (127.0.0.0/8 is all loopback), so that the limit per address is seen as from real hosts.
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {connect} from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {Worker} from 'node:worker_threads';

import {serve} from '../../web/serve.mjs';

const small = 'a small file\n';
const largeSize = 16 * 1024 * 1024;  // more than the kernel's buffers hold for one connection

function makeSite() {
  const top = mkdtempSync(path.join(tmpdir(), 'ecrans-load-'));
  writeFileSync(path.join(top, 'small.txt'), small);
  writeFileSync(path.join(top, 'large.bin'), Buffer.alloc(largeSize, 7));
  return top;
}

// One GET of /small.txt from `address`: resolves to {status, body, milliseconds} when the server has
// answered and closed, or to status 0 when the connection was refused or reset.
function timedRequest(port, address) {
  const started = performance.now();
  return new Promise(resolve => {
    const socket = connect({port, host: '127.0.0.1', localAddress: address});
    const chunks = [];
    socket.on('connect', () => socket.write('GET /small.txt HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n'));
    socket.on('data', chunk => chunks.push(chunk));
    socket.on('error', () => {});
    socket.on('close', () => {
      const all = Buffer.concat(chunks).toString('latin1');
      resolve({status: Number(/^HTTP\/1\.1 (\d{3})/.exec(all)?.[1] ?? 0), body: all.slice(all.indexOf('\r\n\r\n') + 4),
               milliseconds: performance.now() - started});
    });
  });
}

// Clients of one kind from one address, each connecting again when its connection ends, until stop()
// (tests/web/load_clients.mjs, in a thread of their own): 'idle', 'partial' or 'slow'. open() is the
// number connected at their last report, received() the bytes they have received in all.
function attackers(port, kind, count, address) {
  const worker = new Worker(new URL('./load_clients.mjs', import.meta.url), {workerData: {port, kind, count, address}});
  let report = {open: 0, received: 0};
  worker.on('message', message => { report = message; });
  return {
    open: () => report.open,
    received: () => report.received,
    stop: async () => {
      const ended = new Promise(resolve => worker.once('exit', resolve));
      worker.postMessage('stop');
      await ended;
    },
  };
}

async function waitFor(condition, what, limit = 10_000) {
  const ends = Date.now() + limit;
  while (!condition()) {
    assert.ok(Date.now() < ends, `waiting for ${what}`);
    await new Promise(resolve => setTimeout(resolve, 20));
  }
}

test('serves a real client within a second while 300 idle and 256 slow clients keep connecting', {timeout: 30_000},
     async () => {
  const site = makeSite();
  const server = await serve(site);  // the limits and deadlines of ./run web
  const port = new URL(server.url).port;
  const idle = attackers(port, 'idle', 300, '127.0.0.2');
  const slow = attackers(port, 'slow', 256, '127.0.0.3');
  try {
    // The server holds as many of each as one address may have (256 / 8), and refuses the others.
    await waitFor(() => idle.open() >= 32 && slow.open() >= 32, 'the attackers to hold their places');
    // Every request is answered, none later than 5 s, and most within a second: on a machine with
    // more runnable threads than processors the first one after the attack's start may take longer.
    const times = [];
    for (let i = 0; i < 5; i++) {
      const answer = await timedRequest(port, '127.0.0.4');
      assert.equal(answer.status, 200);
      assert.equal(answer.body, small);
      assert.ok(answer.milliseconds < 5000, `answered after ${answer.milliseconds} ms`);
      assert.ok(idle.open() >= 32 && slow.open() >= 32, 'the attackers were still connected');
      times.push(answer.milliseconds);
    }
    const median = times.sort((a, b) => a - b)[2];
    assert.ok(median < 1000, `answered after ${times.map(Math.round).join(', ')} ms`);
  } finally {
    await idle.stop();
    await slow.stop();
    await server.close();
    rmSync(site, {recursive: true, force: true});
  }
});

// Every place taken, from several addresses within the limit for each: once the deadline has passed,
// the server has closed those connections on both sides, though the clients keep theirs open, and a
// new client is served.
test('lets go of clients whose headers or whole response take too long, on both sides', {timeout: 30_000},
     async () => {
  const site = makeSite();
  const deadlines = {headersTimeout: 400, requestTimeout: 800, responseTimeout: 800};
  for (const kind of ['idle', 'partial', 'slow']) {
    const server = await serve(site, {maxConnections: 8, maxPerAddress: 2, ...deadlines});
    const port = new URL(server.url).port;
    const groups = ['127.0.1.1', '127.0.1.2', '127.0.1.3', '127.0.1.4'].map(address => attackers(port, kind, 2, address));
    try {
      await waitFor(() => groups.every(group => group.open() === 2), `${kind} clients to take every place`);
      assert.equal((await timedRequest(port, '127.0.1.5')).status, 0, `a ninth ${kind} client is refused`);
      // The attackers reconnect as soon as they are let go, so now and then a place is free.
      const ends = Date.now() + 10_000;
      let answer;
      do {
        answer = await timedRequest(port, '127.0.1.5');
      } while (answer.status !== 200 && Date.now() < ends);
      assert.equal(answer.status, 200, `served beside ${kind} clients`);
      assert.equal(answer.body, small);
    } finally {
      await Promise.all(groups.map(group => group.stop()));
      await server.close();
    }
  }
  rmSync(site, {recursive: true, force: true});
});
