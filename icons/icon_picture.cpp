// Scaling the frame down by area averaging in linear light.
#include "icon_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

double to_linear(uint8_t channel) {
  const double v = channel / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

uint8_t to_srgb(double linear) {
  const double v = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// One output pixel's share of the input: input index `from` and the weight of each input index after
// it, the weights summing to 1.
struct Span {
  int from;
  std::vector<double> weights;
};

// How each of `out` pixels covers `in` pixels when a line of `in` pixels shrinks to `out`.
std::vector<Span> spans(int in, int out) {
  std::vector<Span> result(out);
  const double step = static_cast<double>(in) / out;
  for (int i = 0; i < out; ++i) {
    const double start = i * step, end = (i + 1) * step;
    Span& span = result[i];
    span.from = static_cast<int>(start);
    for (int k = span.from; k < in && k < end; ++k) {
      span.weights.push_back((std::min(end, k + 1.0) - std::max(start, static_cast<double>(k))) / step);
    }
  }
  return result;
}

}  // namespace

std::vector<uint8_t> scale_to_icon(const Frame& frame, int size) {
  const int height = std::max(1, (size * frame_height + frame_width / 2) / frame_width);
  const int top = (size - height) / 2;
  std::array<std::array<double, 3>, 16> linear;
  for (size_t i = 0; i < palette.size(); ++i) {
    linear[i] = {to_linear(channel_8bit(palette[i].red)), to_linear(channel_8bit(palette[i].green)),
                 to_linear(channel_8bit(palette[i].blue))};
  }
  // Across first: each frame row shrunk to the icon's width; then down.
  const std::vector<Span> across = spans(frame_width, size), down = spans(frame_height, height);
  std::vector<std::array<double, 3>> narrow(static_cast<size_t>(frame_height) * size);
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < size; ++x) {
      std::array<double, 3>& sum = narrow[static_cast<size_t>(y) * size + x];
      sum = {0, 0, 0};
      for (size_t k = 0; k < across[x].weights.size(); ++k) {
        const auto& colour = linear[frame.at(across[x].from + static_cast<int>(k), y) & 15];
        for (int c = 0; c < 3; ++c) sum[c] += across[x].weights[k] * colour[c];
      }
    }
  }
  std::vector<uint8_t> icon(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < size; ++x) {
      std::array<double, 3> sum{0, 0, 0};
      for (size_t k = 0; k < down[y].weights.size(); ++k) {
        const auto& row = narrow[static_cast<size_t>(down[y].from + static_cast<int>(k)) * size + x];
        for (int c = 0; c < 3; ++c) sum[c] += down[y].weights[k] * row[c];
      }
      uint8_t* out = &icon[(static_cast<size_t>(top + y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) out[c] = to_srgb(sum[c]);
      out[3] = 255;
    }
  }
  return icon;
}
