// Hostile clients of the server load test, run in a worker thread of their own so that their
// connecting and reading load neither the server's event loop nor the timing of the real client.
// workerData: {port, kind, count, address}. Posts every 20 ms the number connected now and the bytes
// received by all of them so far; the message 'stop' closes them all and ends the worker.
import {connect} from 'node:net';
import {parentPort, workerData} from 'node:worker_threads';

const {port, kind, count, address} = workerData;
const sockets = new Set();
let stopped = false;
let receivedByClosed = 0;

// Each client connects again a tenth to half a second after its connection ends, at a random time so
// that the refused ones do not come back all at once, in waves: 'idle' sends nothing,
// 'partial' a part of its headers, 'slow' asks for the large file and reads 100 bytes a second. They
// keep their side open after the server closes its own, as a hostile client does.
function start() {
  if (stopped) return;
  const socket = connect({port, host: '127.0.0.1', localAddress: address, allowHalfOpen: true});
  sockets.add(socket);
  let reader;
  socket.on('connect', () => {
    if (kind === 'partial') socket.write('GET /small.txt HTTP/1.1\r\nHost: x\r\n');
    if (kind === 'slow') {
      socket.write('GET /large.bin HTTP/1.1\r\nHost: x\r\n\r\n');
      socket.pause();
      reader = setInterval(() => socket.read(100), 1000);
    }
  });
  socket.on('error', () => {});
  socket.on('close', () => {
    clearInterval(reader);
    receivedByClosed += socket.bytesRead;
    sockets.delete(socket);
    setTimeout(start, 100 + Math.random() * 400);
  });
}

for (let i = 0; i < count; i++) start();
const report = setInterval(() => {
  const open = [...sockets].filter(socket => !socket.connecting && !socket.destroyed).length;
  const received = [...sockets].reduce((sum, socket) => sum + socket.bytesRead, receivedByClosed);
  parentPort.postMessage({open, received});
}, 20);
parentPort.on('message', () => {
  stopped = true;
  clearInterval(report);
  for (const socket of sockets) socket.destroy();
  parentPort.close();
});
