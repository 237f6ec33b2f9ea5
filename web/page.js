// The page side of a program: its settings from the page and its address, its data files fetched
// into drive C before it starts, keys, taps and clicks queued for it, the canvas kept at the
// largest whole number of device pixels per frame pixel that fits the window, the canvas's text
// alternative, and plain-text messages where the picture cannot show.

(function setUpPage() {
  const canvas = document.getElementById('screen');
  const settings = canvas ? canvas.dataset : {};
  const address = new URLSearchParams(location.search);
  const program = settings.program || document.title;

  // A line of plain text over the middle of the canvas (the loading sign and the messages), and one
  // at the foot of the window while the program waits for a key.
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
  let messageShown = false;

  // The page's state, shared with the canvas platform: the settings, the keystrokes waiting (key
  // values as in a key-down event), the waking of a sleeping program, the canvas's 2D context once
  // the program has opened it, and the text alternative shown.
  const page = {
    driveFiles: (settings.driveFiles || '').split(/\s+/).filter(name => name !== ''),
    loop: address.has('loop'),
    fullscreen: address.has('fullscreen'),
    keys: [],
    wake: null,
    context: null,
    description: '',
  };
  Module.ecrans = page;

  const wakeProgram = () => { if (page.wake) page.wake(); };
  const queueKey = (key, ctrl = false, alt = false) => {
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

  // The first picture ends the loading sign.
  page.showFirstFrame = () => { if (!messageShown) status.hidden = true; };

  // The text alternative names the program and what it shows, and the time to the minute for the
  // clocks, so it changes at most once a minute; it is not a live region and is not announced.
  page.describe = waitingForKey => {
    let text;
    if (waitingForKey) {
      text = `${program} has stopped and waits for a key, a tap or a click`;
    } else {
      // What the program shows, and for the clocks the time, from the page's settings.
      text = `${program}: ${settings.shows || 'a picture'}`;
      if (settings.clock === 'TRUE') {
        // The program rounds the time of day to the nearest second.
        const now = new Date(Date.now() + 500);
        text += `, showing ${String(now.getHours()).padStart(2, '0')}:${String(now.getMinutes()).padStart(2, '0')}`;
      }
    }
    if (text !== page.description && canvas) canvas.setAttribute('aria-label', text);
    page.description = text;
    hint.hidden = !waitingForKey;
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

  // Keys the browser would act on (scrolling, going back) are kept from it, but not those with Ctrl,
  // Alt or Meta, nor reloading, full screen and the developer tools. Tab, Shift+Tab and F6 move the
  // focus, out of the page when it is embedded: the program never sees them.
  window.addEventListener('keydown', event => {
    if (event.isComposing || event.key === 'Tab' || event.key === 'F6') return;
    const altGraph = event.getModifierState('AltGraph');
    if (!event.ctrlKey && !event.altKey && !event.metaKey && !['F5', 'F11', 'F12'].includes(event.key)) {
      event.preventDefault();
    }
    queueKey(event.key, event.ctrlKey && !altGraph, event.altKey && !altGraph);
  });

  // With ?fullscreen, a tap or click while the page is not full screen shows the button that makes
  // it so (a browser grants full screen only in answer to a gesture) instead of reaching the program.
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

  // A page that comes back into view, or a frozen one that resumes, shows the time at once instead
  // of at its next timer, which a hidden page's browser may have held back for a minute or more.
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

  // A window smaller than the frame shrinks it to fit, smoothed, as whole device pixels cannot show it.
  if (canvas) {
    const fit = () => {
      const ratio = window.devicePixelRatio || 1;
      const room = Math.min(window.innerWidth * ratio / 640, window.innerHeight * ratio / 480);
      const scale = room >= 1 ? Math.floor(room) : room;
      canvas.style.width = (640 * scale / ratio) + 'px';
      canvas.style.height = (480 * scale / ratio) + 'px';
      canvas.style.imageRendering = scale < 1 ? 'auto' : '';
    };
    window.addEventListener('resize', fit);
    fit();
  }
})();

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
  // program reports it as it would on the desktop.
  const drive = '/drive_c';
  FS.mkdir(drive);
  ENV.ECRANS_DRIVE_C = drive;
  for (const name of Module.ecrans.driveFiles) {
    addRunDependency('drive C: ' + name);
    fetch(name)
      .then(response => {
        if (isDataFileAnswer(name, response)) return response.arrayBuffer();
        console.warn(`${name}: the server answered ${response.status} ${response.headers.get('Content-Type') || ''}, not the file`);
        return null;
      })
      .catch(() => null)
      .then(bytes => {
        if (bytes) FS.writeFile(drive + '/' + name, new Uint8Array(bytes));
        removeRunDependency('drive C: ' + name);
      });
  }
}];
