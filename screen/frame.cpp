// The fixed 16-colour palette of the graphics screen.
#include "frame.h"

const std::array<PaletteEntry, 16> palette{{
    {0, 0, 0},     // black
    {0, 0, 42},    // blue
    {0, 42, 0},    // green
    {0, 42, 42},   // cyan
    {42, 0, 0},    // red
    {42, 0, 42},   // magenta
    {42, 21, 0},   // brown
    {42, 42, 42},  // light grey
    {21, 21, 21},  // dark grey
    {21, 21, 63},  // light blue
    {21, 63, 21},  // light green
    {21, 63, 63},  // light cyan
    {63, 21, 21},  // light red
    {63, 21, 63},  // light magenta
    {63, 63, 21},  // yellow
    {63, 63, 63},  // white
}};
