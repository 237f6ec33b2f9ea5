// The page side of a program: its data files fetched into drive C before it starts, and the canvas
// kept at the largest whole number of device pixels per frame pixel that fits the window.

Module.preRun = [function () {
  // Each data file of Module.driveFiles lies beside the page; one the server lacks is missing on
  // drive C, and the program reports it as it would on the desktop.
  const drive = '/drive_c';
  FS.mkdir(drive);
  ENV.ECRANS_DRIVE_C = drive;
  for (const name of Module.driveFiles) {
    addRunDependency('drive C: ' + name);
    fetch(name)
      .then(response => (response.ok ? response.arrayBuffer() : null))
      .catch(() => null)
      .then(bytes => {
        if (bytes) FS.writeFile(drive + '/' + name, new Uint8Array(bytes));
        removeRunDependency('drive C: ' + name);
      });
  }
}];

// A window smaller than the frame shrinks it to fit, smoothed, as whole device pixels cannot show it.
(function fitCanvas() {
  const canvas = document.getElementById('screen');
  if (!canvas) return;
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
})();
