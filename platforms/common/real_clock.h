// The machine's own clock for the platforms that run in real time: the local time of day, and how
// long until the time string next changes.
#pragma once

#include <cstdint>

#include "platform.h"

// The local time of day now. Never fails.
TimeOfDay read_local_clock();

// Microseconds since the epoch on the clock that read_local_clock reads.
int64_t realtime_microseconds();

// The milliseconds, rounded up, from `microseconds` (since the epoch) to the next x.50 s, when the time
// string (which rounds to the nearest second) changes; at x.50 s itself, a whole second.
int milliseconds_to_half_second(int64_t microseconds);

// The latest x.50 s at or before `microseconds`, in microseconds since the epoch.
int64_t last_half_second(int64_t microseconds);
