// The walk of the drifting picture: a to-and-fro sweep of the room's places, one stride at a time.
#include "drift.h"

#include <algorithm>

namespace {

// The places along one direction of a room: 1 for a room narrower than a stride.
int place_count(int room) { return room / drift_stride + 1; }

// The pixel of place i of n along a room: evenly spread from 0 to the whole room, the middle for n = 1.
int place_pixel(int i, int n, int room) { return n == 1 ? room / 2 : i * drift_stride + (i == n - 1 ? room % drift_stride : 0); }

// The place at position k of the sweep (rows in turn, every other row backwards).
DriftOffset sweep_place(int64_t k, int columns, int rows, int room_width, int room_height) {
  const int row = static_cast<int>(k / columns);
  const int along = static_cast<int>(k % columns);
  const int column = row % 2 == 0 ? along : columns - 1 - along;
  return {place_pixel(column, columns, room_width), place_pixel(row, rows, room_height)};
}

}  // namespace

DriftOffset drift_offset(int64_t step, int room_width, int room_height) {
  room_width = std::max(room_width, 0);
  room_height = std::max(room_height, 0);
  const int columns = place_count(room_width), rows = place_count(room_height);
  const int64_t places = static_cast<int64_t>(columns) * rows;
  if (places == 1) return {room_width / 2, room_height / 2};
  // Out along the sweep and back again: a period of 2 (places - 1) moves.
  const int64_t period = 2 * (places - 1);
  const int middle_row = rows / 2;
  const int middle_along = middle_row % 2 == 0 ? columns / 2 : columns - 1 - columns / 2;
  const int64_t start = static_cast<int64_t>(middle_row) * columns + middle_along;
  int64_t k = (start + step % period + period) % period;
  if (k >= places) k = period - k;
  return sweep_place(k, columns, rows, room_width, room_height);
}
