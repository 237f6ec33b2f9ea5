// Places an element on whole device pixels: its box a given number of device pixels wide and high at
// a given device-pixel corner, so that a picture drawn in it at a whole number of device pixels per
// pixel is shown as it is, without resampling. Shared by the program pages and the index.
window.ecransPixelBox = (() => {
  // Layout keeps lengths in 64ths of a CSS pixel, cutting finer ones off: the length in CSS pixels
  // that covers `device` device pixels at `ratio`, rounded up to the next 64th, so that the box
  // reaches the last device pixel instead of falling a fraction short of it.
  const cssLength = (device, ratio) => Math.ceil(device / ratio * 64 - 1e-6) / 64;

  // The device pixels a box covers, as the browser reports them after layout, for each observed
  // element (where the browser has no device-pixel box, nothing is reported and the rounding above
  // stands alone).
  const reported = new WeakMap();
  const corrections = new WeakMap();
  let observer = null;
  const observe = (element, onReport) => {
    if (observer === null) {
      observer = new ResizeObserver(entries => {
        for (const entry of entries) {
          const box = entry.devicePixelContentBoxSize?.[0];
          if (!box) continue;
          reported.set(entry.target, {width: box.inlineSize, height: box.blockSize});
          entry.target.dispatchEvent(new Event('ecrans-device-box'));
        }
      });
    }
    try {
      observer.observe(element, {box: 'device-pixel-content-box'});
    } catch {
      observer.observe(element);
    }
    element.addEventListener('ecrans-device-box', onReport);
  };

  // Sizes `element` to width x height device pixels at `ratio` (and, with a corner, places it
  // there, its position fixed). A box the browser reports a device pixel off is lengthened or
  // shortened by a 64th of a CSS pixel per pixel, at most four times, and kept so for that size.
  const place = (element, {width, height, left, top}, ratio) => {
    const key = `${width}x${height}@${ratio}`;
    const correction = corrections.get(element);
    const fix = correction && correction.key === key ? correction : {key, width: 0, height: 0, tries: 0};
    corrections.set(element, fix);
    element.style.width = `${cssLength(width, ratio) + fix.width / 64}px`;
    element.style.height = `${cssLength(height, ratio) + fix.height / 64}px`;
    if (left !== undefined) {
      element.style.left = `${cssLength(left, ratio)}px`;
      element.style.top = `${cssLength(top, ratio)}px`;
    }
    element.ecransWanted = {width, height, left, top, ratio};
  };

  // Keeps `element` at the device size it was last placed at: called when the browser reports it.
  const keepExact = element => observe(element, () => {
    const wanted = element.ecransWanted;
    const got = reported.get(element);
    const fix = corrections.get(element);
    if (!wanted || !got || !fix || fix.tries >= 4) return;
    if (got.width === wanted.width && got.height === wanted.height) return;
    fix.width += Math.sign(wanted.width - got.width);
    fix.height += Math.sign(wanted.height - got.height);
    fix.tries += 1;
    place(element, wanted, wanted.ratio);
  });

  return {place, keepExact, reported: element => reported.get(element)};
})();
