// The index's pictures at a whole number of device pixels per picture pixel: as many as make the
// picture at most 640 CSS pixels wide and no wider than the page, at least one; a page narrower
// than the picture at one device pixel per pixel shrinks it to its width.
(function sizePictures() {
  const pictures = [...document.querySelectorAll('main img')];
  const main = document.querySelector('main');
  const size = () => {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(640, main.clientWidth);
    const scale = Math.floor(room * ratio / 640);
    for (const picture of pictures) {
      if (scale >= 1) {
        ecransPixelBox.place(picture, {width: 640 * scale, height: 480 * scale}, ratio);
      } else {
        picture.style.width = `${room}px`;
        picture.style.height = `${room * 3 / 4}px`;
      }
    }
  };
  for (const picture of pictures) ecransPixelBox.keepExact(picture);
  window.addEventListener('resize', size);
  size();
})();
