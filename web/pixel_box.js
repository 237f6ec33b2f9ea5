// Places an element on whole device pixels: its box a given number of device pixels wide and high
// with its corner on a given device pixel, so that a picture drawn in it at a whole number of device
// pixels per pixel is shown as it is, without resampling. Shared by the program pages and the index.
//
// A length of CSS pixels cannot say it: layout keeps lengths in 64ths of a CSS pixel, so 640 device
// pixels at a ratio of 3 are 213.328125 or 213.34375 CSS pixels, and a browser that draws the box
// from such a length resamples the picture. The box is therefore laid out in device pixels, its CSS
// width being the number of device pixels, and scaled down by the ratio: every length the browser
// rounds is then a whole number.
window.ecransPixelBox = {
  // Sizes `element` to width x height device pixels at device-pixel ratio `ratio`, its corner at
  // device pixel (left, top) of its containing block (0, 0 when not given).
  place(element, {width, height, left = 0, top = 0}, ratio) {
    element.style.width = `${width}px`;
    element.style.height = `${height}px`;
    element.style.transformOrigin = '0 0';
    element.style.transform = `scale(${1 / ratio}) translate(${left}px, ${top}px)`;
  },
};
