// segmots: loads its files, then once a second clears the screen and draws a random word.
#include "segmots.h"

#include <array>
#include <cmath>
#include <string>

#include "letter.h"
#include "word_files.h"

namespace {

// The word file's test counts 3680 entries, so its last 15 are never chosen.
constexpr int choosable_entries = 3665;
constexpr float minute_changes_to_end = 15;
constexpr std::string_view escape_key = "\x1b";

}  // namespace

void draw_word(Screen& screen, const SegmotsState& state, const std::string& word) {
  constexpr std::array<float, 4> letter_offsets{0, 130, 260, 390};
  // Runs over the four offsets, not the word: "ab" draws two letters and then fails on the empty
  // third, and characters past the fourth are ignored.
  for (size_t k = 0; k < letter_offsets.size(); ++k) {
    const std::string_view letter = k < word.size() ? std::string_view(word).substr(k, 1) : std::string_view();
    draw_letter(screen, state.tables, state.origin_x + letter_offsets[k], state.origin_y, letter);
  }
}

int choose_entry(float r) {
  // r = 0.5 gives floor(1832.5) + 1 = 1833; r just below 1 gives 3665.
  return static_cast<int>(std::floor(static_cast<double>(r) * choosable_entries)) + 1;
}

void run_segmots(Machine& machine) {
  set_graphics_screen(machine.screen);
  seed_random(machine.random, static_cast<double>(read_seconds_counter(machine)));
  SegmotsState state;
  load_word_files(machine, state.tables);

  for (;;) {
    const std::string time = read_time_string(machine);
    const std::string minutes_digit = cut_field(time, time_field::minutes_units);
    const std::string seconds = cut_field(time, time_field::seconds);

    clear_screen(machine.screen);
    const int entry = choose_entry(next_random(machine.random));
    const std::string& word = state.tables.words[static_cast<size_t>(entry) - 1];
    draw_word(machine.screen, state, word);
    describe_picture(machine, word);

    const std::string key = wait_for_change_or_key(machine, time_field::seconds, seconds);
    // The previous digit starts empty, so the first pass already counts. Started at 10:00:30, the
    // count becomes 2 at 10:01 and reaches 15 on the first pass of 10:14, which ends the run.
    if (minutes_digit != state.previous_minutes_digit) state.minute_changes += 1;
    if (key == escape_key) return;
    if (state.minute_changes == minute_changes_to_end) return;
    // Stored only after the comparison above has used the old digit.
    state.previous_minutes_digit = minutes_digit;
  }
}
