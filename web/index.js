// The index's pictures at a whole number of device pixels per picture pixel: as many as make the
// picture at most 640 CSS pixels wide and no wider than the page, at least one; a page narrower
// than the picture at one device pixel per pixel shrinks it to its width. Each link holds the room
// of its picture in the grid; the picture lies in it on the nearest whole device pixel.
(function sizePictures() {
  const pictures = [...document.querySelectorAll('main img')];
  const main = document.querySelector('main');
  const size = () => {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(640, main.clientWidth);
    const scale = Math.floor(room * ratio / 640);
    for (const picture of pictures) {
      const link = picture.parentElement;
      if (scale < 1) {
        link.classList.remove('placed');
        picture.removeAttribute('style');
        picture.style.width = `${room}px`;
        picture.style.height = `${room * 3 / 4}px`;
        continue;
      }
      link.classList.add('placed');
      link.style.width = `${640 * scale / ratio}px`;
      link.style.height = `${480 * scale / ratio}px`;
      const corner = link.getBoundingClientRect();
      const left = Math.round(corner.left * ratio) - corner.left * ratio;
      const top = Math.round(corner.top * ratio) - corner.top * ratio;
      ecransPixelBox.place(picture, {width: 640 * scale, height: 480 * scale, left, top}, ratio);
    }
  };
  window.addEventListener('resize', size);
  size();
})();
