// The frame drawn into a window's context with the device-independent bitmap calls.
#include "bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The loop in changed_boxes takes whole bands and does not check the last one against
// frame_height, so frame_height must stay a multiple of this.
constexpr int band_rows = 16;  // the frame rows of one band of a present

// An 8-bit device-independent bitmap header in the library's palette, for rows of `width` pixels.
struct PaletteBitmap {
  // The colours must follow the header with no gap: the struct is handed to GDI as a BITMAPINFO,
  // whose colour table starts right after the header.
  BITMAPINFOHEADER header;
  std::array<RGBQUAD, 16> colours;
};

PaletteBitmap palette_bitmap(int width, int rows) {
  PaletteBitmap bitmap{};
  bitmap.header.biSize = sizeof bitmap.header;
  bitmap.header.biWidth = width;
  bitmap.header.biHeight = -rows;  // from the top down
  bitmap.header.biPlanes = 1;
  bitmap.header.biBitCount = 8;
  bitmap.header.biCompression = BI_RGB;
  // Zero would mean the full 256 colours of an 8-bit bitmap, and GDI would then read past the 16
  // entries held here.
  bitmap.header.biClrUsed = 16;
  for (size_t i = 0; i < palette.size(); ++i) {
    const PaletteEntry& colour = palette[i];
    bitmap.colours[i] = {channel_8bit(colour.blue), channel_8bit(colour.green), channel_8bit(colour.red), 0};
  }
  return bitmap;
}

// The pixel bytes of an 8-bit bitmap in the library's palette: each colour's own index.
const ColourBytes palette_indices = colour_bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 1, true);

}  // namespace

void View::resize(int new_width, int new_height, std::optional<int64_t> drift_step) {
  width = new_width;
  height = new_height;
  place = place_picture(width, height, drift_step);
}

// The bands run from the top down, so the boxes come out in that order and never overlap. If
// changed_span reports columns 5 to 9 in row 18 and 2 to 3 in row 20, the band of rows 16 to 31
// gives the box {2, 18, 9, 20}, unchanged row 19 included.
std::vector<FrameBox> changed_boxes(const Frame& frame, const Frame& shown) {
  std::vector<FrameBox> boxes;
  for (int band = 0; band < frame_height; band += band_rows) {
    std::optional<FrameBox> box;
    for (int y = band; y < band + band_rows; ++y) {
      int first = 0, last = frame_width - 1;
      if (!changed_span(frame, shown, y, first, last)) continue;
      if (!box) box = FrameBox{first, y, last, y};
      box->left = std::min(box->left, first);
      box->right = std::max(box->right, last);
      box->bottom = y;
    }
    if (box) boxes.push_back(*box);
  }
  return boxes;
}

void draw_box(const View& view, HDC context, const Frame& frame, const FrameBox& box) {
  const int rows = box.bottom - box.top + 1, columns = box.right - box.left + 1;
  const PaletteBitmap bitmap = palette_bitmap(frame_width, rows);
  SetStretchBltMode(context, COLORONCOLOR);
  // The pixel pointer already starts at row box.top, so the source row is 0, while the source
  // column is still box.left because the bitmap spans full frame rows. At scale 2 the box {8, 16,
  // 15, 31} fills 16x32 window pixels, 16 right of and 32 below the picture's corner.
  StretchDIBits(context, view.place.x + box.left * view.place.scale, view.place.y + box.top * view.place.scale,
                columns * view.place.scale, rows * view.place.scale, box.left, 0, columns, rows,
                &frame.pixels[static_cast<size_t>(box.top) * frame_width], reinterpret_cast<const BITMAPINFO*>(&bitmap),
                DIB_RGB_COLORS, SRCCOPY);
}

void draw_shrunk(const View& view, HDC context, const Frame& frame) {
  const int width = view.place.shrunk_width, height = view.place.shrunk_height;
  // A width of 13 gives a stride of 16; GDI works out the same row length from biWidth.
  const int stride = (width + 3) / 4 * 4;  // bitmap rows are whole 32-bit words
  std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height);
  Placement at = view.place;
  // The buffer holds the picture alone, so it is converted at the origin; the place in the window
  // is applied once, by SetDIBitsToDevice.
  at.x = at.y = 0;
  Frame converted;
  convert_changes(frame, converted, PixelImage{pixels.data(), width, height, stride, 1}, at, palette_indices, true);
  const PaletteBitmap bitmap = palette_bitmap(width, height);
  SetDIBitsToDevice(context, view.place.x, view.place.y, width, height, 0, 0, 0, height, pixels.data(),
                    reinterpret_cast<const BITMAPINFO*>(&bitmap), DIB_RGB_COLORS);
}

void paint_view(const View& view, HDC context, const Frame& frame) {
  const int width = view.place.shrunk_width != 0 ? view.place.shrunk_width : frame_width * view.place.scale;
  const int height = view.place.shrunk_height != 0 ? view.place.shrunk_height : frame_height * view.place.scale;
  const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // The strips above and below take the full width, those at the sides only the picture's rows. A
  // 640x400 picture at 30,50 in a 700x500 view leaves 50 rows above and below and 30 columns on
  // each side.
  const RECT around[] = {{0, 0, view.width, view.place.y},
                         {0, view.place.y + height, view.width, view.height},
                         {0, view.place.y, view.place.x, view.place.y + height},
                         {view.place.x + width, view.place.y, view.width, view.place.y + height}};
  for (const RECT& rect : around) {
    // A strip is empty where the picture touches that edge, and inverted where it reaches past it.
    if (rect.right > rect.left && rect.bottom > rect.top) FillRect(context, &rect, black);
  }
  if (view.place.shrunk_width != 0) {
    draw_shrunk(view, context, frame);
  } else {
    draw_box(view, context, frame, FrameBox{0, 0, frame_width - 1, frame_height - 1});
  }
}
