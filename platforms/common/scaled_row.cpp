// A frame row written into an image at an integer scale, one loop for each pixel size.
#include "scaled_row.h"

#include <cstring>

namespace {

// Writes `count` frame pixels, each as `scale` image pixels of `Bytes` bytes; the colours are copied
// first, as every byte store could otherwise change them and force a reload. The usual scale 2 has
// its own loop of fixed-size copies.
template <int Bytes>
void scale_row(const uint8_t* in, int count, int scale, const ColourBytes& shared_colours, uint8_t* out) {
  const ColourBytes colours = shared_colours;
  if (scale == 2) {
    for (int x = 0; x < count; ++x, out += 2 * Bytes) {
      const uint8_t* colour = colours[in[x] & 15].data();
      std::memcpy(out, colour, Bytes);
      std::memcpy(out + Bytes, colour, Bytes);
    }
    return;
  }
  for (int x = 0; x < count; ++x) {
    const uint8_t* colour = colours[in[x] & 15].data();
    for (int copy = 0; copy < scale; ++copy, out += Bytes) std::memcpy(out, colour, Bytes);
  }
}

}  // namespace

void write_scaled_row(const uint8_t* in, int count, int scale, int bytes_per_pixel, const ColourBytes& colours,
                      uint8_t* out, size_t pitch) {
  switch (bytes_per_pixel) {
    case 4: scale_row<4>(in, count, scale, colours, out); break;
    case 3: scale_row<3>(in, count, scale, colours, out); break;
    case 2: scale_row<2>(in, count, scale, colours, out); break;
    default: scale_row<1>(in, count, scale, colours, out); break;
  }
  const size_t row_bytes = static_cast<size_t>(count) * scale * bytes_per_pixel;
  for (int copy = 1; copy < scale; ++copy) std::memcpy(out + copy * pitch, out, row_bytes);
}
