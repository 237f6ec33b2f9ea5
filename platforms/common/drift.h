// The slow walk of the picture inside the black border around it, so that no pixel of a panel shows the same thing for hours.
#pragma once

#include <cstdint>

// A place inside the room, in pixels of the area, from its top-left corner.
struct DriftOffset {
  int x, y;
};

// How far apart, in pixels of the area, two neighbouring places of the walk lie.
inline constexpr int drift_stride = 4;

// Where the picture's top-left corner lies, inside the room that the border leaves around it
// (`room_width` x `room_height` pixels beyond the picture, each at least 0), at the `step`th move of
// the walk: the walk starts at the place nearest the middle and sweeps the room row after row, to and
// fro, one stride at a time (the last one of a row or column up to a stride longer, to reach the
// room's far edge), then back the same way, so that every move goes along one axis only and every
// place of the room comes up in turn. A room narrower than a stride in one direction
// keeps the picture in its middle that way; a room of 0 x 0 keeps it in place.
DriftOffset drift_offset(int64_t step, int room_width, int room_height);
