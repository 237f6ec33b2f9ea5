// The interface between the library and the machine: clock, keystrokes, presenting, waiting.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame.h"

// The local time of day.
struct TimeOfDay {
  int hours, minutes, seconds, hundredths;
};

// What a program needs of the machine. The clock and the keystroke queue never block.
class Platform {
 public:
  virtual ~Platform() = default;

  // Makes the display ready, titled with the program's name; Failure when no display can be opened.
  virtual void open(std::string_view title) = 0;
  // Whether open() succeeded.
  virtual bool is_open() const = 0;
  // The time of day now.
  virtual TimeOfDay read_clock() = 0;
  // Removes and returns the oldest waiting keystroke (1 or 2 characters), or nothing.
  virtual std::optional<std::string> take_key() = 0;
  // Presents the frame, then waits briefly: until a keystroke arrives or the time string can change.
  virtual void wait_briefly(const Frame& frame) = 0;
  // Whether a user sits at this platform and can answer "Hit any key".
  virtual bool is_interactive() const { return false; }
  // Presents the frame, empties the key queue and waits for one key (a closed window counts as one).
  virtual void wait_for_any_key(const Frame& frame) = 0;
  // Notes in words what the frames presented from now on show (a page's text alternative names it);
  // a platform with no text alternative ignores it.
  virtual void describe_picture(std::string_view) {}
};

// Thrown by a platform's wait when the user closes the window: the program ends normally.
struct WindowClosed {};
