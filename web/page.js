// The page side of a program: its settings from the page and its address, its program and data
// files fetched before it starts (each failure said in words), keys, taps and clicks queued for it
// once it runs, the canvas placed on whole device pixels (or filling the window with ?fill, drifting
// with ?drift), the canvas's text alternative, and plain-text messages where the picture cannot show.

(function setUpPage() {
  const canvas = document.getElementById('screen');
  const settings = canvas ? canvas.dataset : {};
  const address = new URLSearchParams(location.search);
  const program = settings.program || document.title;
  // An option of the address: on when named, off when its value is 0, off, no or false.
  const option = name => address.has(name) && !['0', 'off', 'no', 'false'].includes(address.get(name).toLowerCase());
  const kiosk = option('kiosk');

  // A line of plain text over the middle of the canvas (the loading sign and the messages), one at
  // the foot of the window while the program waits for a key, and one at the top of a small upright
  // screen.
  const line = (id, role) => {
    const element = document.createElement('p');
    element.id = id;
    if (role) element.setAttribute('role', role);
    element.hidden = true;
    document.body.appendChild(element);
    return element;
  };
  const status = line('status', 'status');
  const hint = line('hint');
  hint.textContent = 'A tap or a click counts as a key.';
  const turn = line('turn');
  turn.textContent = 'Turn the screen sideways for a larger picture, or add ?fill to the address to fill its width.';
  let messageShown = false;

  // The page's state, shared with the canvas platform: the settings, whether the program has drawn
  // its first picture (keys count only from then on), the keystrokes waiting (key values as in a
  // key-down event), the waking of a sleeping program, the canvas's 2D context once the program has
  // opened it, and the text alternative shown. ?kiosk loops, takes no keys and drifts unless
  // ?drift=off; where the program waits for a key (after a failure's report) a kiosk gives it one
  // after kioskAnswerMs, so that it never waits for good.
  const page = {
    driveFiles: (settings.driveFiles || '').split(/\s+/).filter(name => name !== ''),
    loop: kiosk || option('loop'),
    kiosk,
    kioskAnswerMs: 10_000,
    fullscreen: kiosk || option('fullscreen'),
    fill: option('fill'),
    drift: address.has('drift') ? option('drift') : kiosk,
    running: false,
    words: '',
    keys: [],
    wake: null,
    context: null,
    description: '',
  };
  Module.ecrans = page;

  const wakeProgram = () => { if (page.wake) page.wake(); };
  const queueKey = (key, ctrl = false, alt = false) => {
    if (!page.running || page.kiosk) return;
    page.keys.push({key, ctrl, alt});
    wakeProgram();
  };

  // A message replaces the picture: the canvas is hidden, the text stays.
  page.showMessage = text => {
    if (messageShown) return;
    messageShown = true;
    status.textContent = text;
    status.hidden = false;
    if (canvas) canvas.hidden = true;
  };

  // Why a file could not be fetched, in words: in a sandboxed frame (whose origin is opaque) the
  // browser refuses every fetch that the server does not allow across origins.
  page.fetchFailure = (file, error) => {
    if (self.origin === 'null') {
      return `${program} could not start: it could not fetch ${file}, as this page is in a sandboxed frame. ` +
             'The frame needs sandbox="allow-scripts allow-same-origin", or the server must send ' +
             'Access-Control-Allow-Origin for the page\'s files.';
    }
    return `${program} could not start: it could not fetch ${file} (${error.message}). Reload the page to try again.`;
  };

  // The text alternative names the program and what it shows: the time to the minute for the clocks,
  // so it changes at most once a minute, and the word for a program that names what it draws; it is
  // not a live region and is not announced.
  page.describe = waitingForKey => {
    let text;
    if (waitingForKey) {
      text = `${program} has stopped and waits for a key, a tap or a click`;
    } else {
      // What the program shows, and for the clocks the time, from the page's settings.
      text = `${program}: ${settings.shows || 'a picture'}`;
      // The word the program shows, when it names one.
      if (page.words) text += `, showing "${page.words}"`;
      if (settings.clock === 'TRUE') {
        // The program rounds the time of day to the nearest second.
        const now = new Date(Date.now() + 500);
        text += `, showing ${String(now.getHours()).padStart(2, '0')}:${String(now.getMinutes()).padStart(2, '0')}`;
      }
    }
    if (text !== page.description && canvas) canvas.setAttribute('aria-label', text);
    page.description = text;
    hint.hidden = !waitingForKey || page.kiosk;
  };

  if (location.protocol === 'file:') {
    const file = location.pathname.split('/').pop() || 'index.html';
    page.showMessage(`This page must be served by a web server: opened as a file, it cannot fetch its ` +
                     `program. In the ecrans folder, run ./run web and open http://127.0.0.1:8000/${file}`);
  } else {
    status.textContent = 'Loading…';
    status.hidden = false;
  }
  Module.onAbort = what => page.showMessage(`${program} could not start (${what}). Reload the page to try again.`);

  // The program, fetched and compiled here so that each failure is said: a fetch the browser refuses
  // or the network drops, an error status, or a policy that forbids compiling WebAssembly.
  Module.instantiateWasm = (imports, receive) => {
    const file = `${program}.wasm`;
    fetch(file, {credentials: 'same-origin'})
      .catch(error => { throw new Error(page.fetchFailure(file, error)); })
      .then(response => {
        if (!response.ok) throw new Error(`${program} could not start: the server answered ${response.status} for ${file}. Reload the page to try again.`);
        return response.arrayBuffer();
      })
      .then(bytes => WebAssembly.instantiate(bytes, imports).catch(error => {
        if (/unsafe-eval/.test(error.message)) {
          throw new Error(`${program} could not start: the page's Content-Security-Policy forbids compiling its ` +
                          'WebAssembly program. It needs \'wasm-unsafe-eval\' in script-src (or default-src).');
        }
        throw new Error(`${program} could not start (${error.message}). Reload the page to try again.`);
      }))
      .then(({instance, module}) => receive(instance, module), error => page.showMessage(error.message));
    return {};
  };

  // Keys the browser would act on (scrolling, going back) are kept from it, but not those with Ctrl,
  // Alt or Meta, nor reloading, full screen and the developer tools. Tab, Shift+Tab and F6 move the
  // focus, out of the page when it is embedded: the program never sees them. A kiosk keeps none.
  window.addEventListener('keydown', event => {
    if (event.isComposing || event.key === 'Tab' || event.key === 'F6' || page.kiosk) return;
    const altGraph = event.getModifierState('AltGraph');
    if (!event.ctrlKey && !event.altKey && !event.metaKey && !['F5', 'F11', 'F12'].includes(event.key)) {
      event.preventDefault();
    }
    queueKey(event.key, event.ctrlKey && !altGraph, event.altKey && !altGraph);
  });

  // With ?fullscreen (and ?kiosk), a tap or click while the page is not full screen shows the button
  // that makes it so (a browser grants full screen only in answer to a gesture) instead of reaching
  // the program.
  const fullscreenButton = document.createElement('button');
  fullscreenButton.id = 'fullscreen';
  fullscreenButton.type = 'button';
  fullscreenButton.textContent = 'Full screen';
  fullscreenButton.hidden = true;
  document.body.appendChild(fullscreenButton);
  fullscreenButton.addEventListener('click', () => {
    fullscreenButton.hidden = true;
    const root = document.documentElement;
    if (root.requestFullscreen) root.requestFullscreen().catch(() => {});
  });

  // A tap, or a click of the main button, is Esc: it ends any program and answers the restart prompt.
  // In an embedded page the click that gives the page the focus only does that.
  document.addEventListener('pointerdown', event => {
    if (event.target === fullscreenButton || !event.isPrimary || event.button !== 0) return;
    if (!document.hasFocus()) return;
    if (page.fullscreen && !document.fullscreenElement && document.fullscreenEnabled) {
      fullscreenButton.hidden = false;
      return;
    }
    queueKey('Escape');
  });

  // A page that comes back into view, or a frozen one that resumes, redraws at once instead of at
  // its next timer, which a hidden page's browser may have held back for a minute or more.
  // With ?loop the screen is kept on while the page is visible; the browser lets the lock go when the
  // page is hidden, so it is taken again each time the page shows.
  const takeWakeLock = () => {
    if (!page.loop || document.visibilityState !== 'visible' || !navigator.wakeLock) return;
    navigator.wakeLock.request('screen').catch(error => console.info(`No screen wake lock: ${error.message}`));
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'visible') return;
    wakeProgram();
    takeWakeLock();
  });
  document.addEventListener('resume', wakeProgram);
  window.addEventListener('pageshow', wakeProgram);
  takeWakeLock();

  if (canvas) placeCanvas(canvas, page, turn);

  // The pages, program and data files kept for a reload without the server (not for a page opened
  // as a file, nor in a sandboxed frame, which has no storage of its own).
  try {
    if (location.protocol !== 'file:' && navigator.serviceWorker) {
      navigator.serviceWorker.register('service_worker.js').catch(error => console.info(`No offline copy: ${error.message}`));
    }
  } catch (error) {
    console.info(`No offline copy: ${error.message}`);
  }

  // The first picture ends the loading sign; keys count from then on, and the drift starts.
  page.showFirstFrame = () => {
    if (!messageShown) status.hidden = true;
    page.running = true;
    page.startDrift();
  };
})();

// Keeps the canvas where the window shows it best: by default the largest whole number of device
// pixels per frame pixel that fits (a window smaller than the frame shrinks it, smoothed, and a small
// upright screen shows the hint to turn it); with ?fill as large as fits, nearest-neighbour at an
// uneven scale. With ?drift, once the program runs, the picture walks inside the border the window
// leaves around it, as the desktop saver modes' pictures do, by their rule (the program's own).
function placeCanvas(canvas, page, turn) {
  canvas.classList.add('placed');
  let driftStart = null;
  const layOut = () => {
    const ratio = window.devicePixelRatio || 1;
    const areaWidth = Math.floor(window.innerWidth * ratio + 1e-6);
    const areaHeight = Math.floor(window.innerHeight * ratio + 1e-6);
    const room = Math.min(areaWidth / 640, areaHeight / 480);
    let width = 640 * Math.floor(room), height = 480 * Math.floor(room);
    if (room < 1 || page.fill) {
      const widthBound = areaWidth * 3 <= areaHeight * 4;
      width = widthBound ? areaWidth : Math.round(areaHeight * 4 / 3);
      height = widthBound ? Math.round(areaWidth * 3 / 4) : areaHeight;
    }
    canvas.classList.toggle('smoothed', room < 1);
    let left = Math.floor((areaWidth - width) / 2), top = Math.floor((areaHeight - height) / 2);
    if (driftStart !== null) {
      const packed = Module._ecrans_drift_corner(performance.now() - driftStart, areaWidth, areaHeight, width, height) >>> 0;
      left = (packed & 0xffff) - 0x8000;
      top = (packed >>> 16) - 0x8000;
    }
    ecransPixelBox.place(canvas, {width, height, left, top}, ratio);
    turn.hidden = page.fill || page.kiosk || window.innerWidth >= 640 || window.innerHeight <= window.innerWidth;
  };
  // One move of the walk at each whole move since the drift started.
  const moveOn = () => {
    layOut();
    const move = Module._ecrans_drift_move_milliseconds();
    setTimeout(moveOn, move - (performance.now() - driftStart) % move);
  };
  page.startDrift = () => {
    if (!page.drift || driftStart !== null) return;
    driftStart = performance.now();
    moveOn();
  };
  window.addEventListener('resize', layOut);
  layOut();
}

// A data file's answer holds the file only when it succeeded with the file's own type: plain text
// for the word and map files, bytes for the font. A host that answers a missing file with an HTML
// page, or with another type, has not got the file.
function isDataFileAnswer(name, response) {
  if (!response.ok) return false;
  const type = (response.headers.get('Content-Type') || '').split(';')[0].trim().toLowerCase();
  if (type === '') return true;
  return type === (name.toLowerCase().endsWith('.txt') ? 'text/plain' : 'application/octet-stream');
}

Module.preRun = [function fetchDriveFiles() {
  // Each data file of the page lies beside it; one the server lacks is missing on drive C, and the
  // program reports it as it would on the desktop. One that cannot be fetched at all (the network,
  // a sandboxed frame) is said on the page, and the program does not start.
  const drive = '/drive_c';
  const page = Module.ecrans;
  FS.mkdir(drive);
  ENV.ECRANS_DRIVE_C = drive;
  for (const name of page.driveFiles) {
    addRunDependency('drive C: ' + name);
    fetch(name)
      .then(response => {
        if (isDataFileAnswer(name, response)) return response.arrayBuffer();
        console.warn(`${name}: the server answered ${response.status} ${response.headers.get('Content-Type') || ''}, not the file`);
        return null;
      }, error => {
        page.showMessage(page.fetchFailure(name, error));
        return undefined;
      })
      .then(bytes => {
        if (bytes === undefined) return;
        if (bytes) FS.writeFile(drive + '/' + name, new Uint8Array(bytes));
        removeRunDependency('drive C: ' + name);
      });
  }
}];
