// segmots: a random four-letter word in sixteen-segment letters, a new one every second.
#pragma once

#include <string>

#include "machine.h"
#include "word_files.h"

// Everything segmots keeps from one pass to the next.
struct SegmotsState {
  WordTables tables;
  float origin_x = 75, origin_y = 160;  // top left of the first letter
  float minute_changes = 0;             // passes whose minutes digit differed from the previous pass's
  std::string previous_minutes_digit;   // empty before the first pass
};

// The word list entry (1-3665) shown for a random number r in [0, 1): floor(r * 3665) + 1 in double.
int choose_entry(float r);

// The program body: loads the files, then one word per pass; ends on Esc or at the fifteenth count.
void run_segmots(Machine& machine);

// The pass drawing (timed by the benchmarks too): the word's characters 1 to 4 at x = origin, +130,
// +260, +390; a missing character is an empty letter. Fails as draw_letter does.
void draw_word(Screen& screen, const SegmotsState& state, const std::string& word);
