// The bytes the program holds on the heap, counted by the test executable's own operator new/delete.
#pragma once

#include <cstdint>

// The requested bytes of every block allocated through operator new and not yet deleted.
int64_t live_heap_bytes();
// The most live bytes since the last reset_peak_heap_bytes().
int64_t peak_heap_bytes();
// Starts a new peak at the bytes live now.
void reset_peak_heap_bytes();
