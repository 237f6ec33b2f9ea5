// The web page platform: presents changed frame rows with putImageData, sleeps through Asyncify.
#include "page_platform.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "clock.h"
#include "failure.h"
#include "web_keys.h"

namespace {

constexpr int rgba_row_bytes = frame_width * 4;
constexpr int longest_key_value = 64;  // bytes of UTF-8, the terminating zero included
constexpr int settle_ms = 300;         // the pause before a key is taken as the answer

// Finds the canvas and makes it opaque black; false without the canvas. The page's own script has
// set up the key queue and the rest of the page state.
EM_JS(int, web_open, (), {
  const page = Module.ecrans;
  if (page.context) return 1;
  const canvas = document.getElementById('screen');
  if (!canvas || !canvas.getContext) return 0;
  page.context = canvas.getContext('2d', {alpha: false});
  return 1;
});

// Whether the page's address asks for ?loop.
EM_JS(int, web_loops, (), { return Module.ecrans.loop ? 1 : 0; });

// Brings the canvas's text alternative and the page's hint up to date: the program running, or
// waiting for a key.
EM_JS(void, web_describe, (int waiting_for_key), { Module.ecrans.describe(waiting_for_key !== 0); });

// Names the word or words the picture shows in the canvas's text alternative, from the next
// description on (`words` UTF-8, zero-terminated).
EM_JS(void, web_note_words, (const char* words), { Module.ecrans.words = UTF8ToString(words); });

// The local time of day in hundredths of a second since midnight.
EM_JS(int, web_hundredths_of_day, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 +
         Math.floor(now.getMilliseconds() / 10);
});

// Takes the oldest queued key-down: its key value into `key` (UTF-8, zero-terminated), its Ctrl and
// Alt into `modifiers` (bits 0 and 1). False when none waits.
EM_JS(int, web_take_key_down, (char* key, int size, int* modifiers), {
  const down = Module.ecrans.keys.shift();
  if (!down) return 0;
  stringToUTF8(down.key, key, size);
  HEAP32[modifiers >> 2] = (down.ctrl ? 1 : 0) | (down.alt ? 2 : 0);
  return 1;
});

// Puts rows first .. first + count - 1 of the RGBA picture at `rgba` on the canvas.
EM_JS(void, web_put_rows, (const uint8_t* rgba, int first, int count), {
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba + first * 2560, count * 2560);
  Module.ecrans.context.putImageData(new ImageData(bytes, 640, count), 0, first);
});

// Marks the first present in the page's performance timeline, for measuring the start-up.
EM_JS(void, web_mark_first_frame, (), {
  performance.mark('ecrans first frame');
  Module.ecrans.showFirstFrame();
});

// Sleeps until a key-down arrives or until the next x.50 s of the clock, when the time string,
// which rounds to the nearest second, changes (at x.50 itself it has just changed: a second later).
EM_ASYNC_JS(void, web_sleep_until_key_or_half_second, (), {
  const state = Module.ecrans;
  if (state.keys.length > 0) return;
  const ms = 1000 - (new Date().getMilliseconds() + 500) % 1000;
  await new Promise(resolve => {
    const timer = setTimeout(() => { state.wake = null; resolve(); }, ms);
    state.wake = () => { clearTimeout(timer); state.wake = null; resolve(); };
  });
});

// Sleeps until a key-down arrives. A kiosk takes no keys, so there the page itself gives one (Enter)
// after its kioskAnswerMs: a failure's report, which waits for a key, then ends.
EM_ASYNC_JS(void, web_sleep_until_key, (), {
  const state = Module.ecrans;
  if (state.keys.length > 0) return;
  await new Promise(resolve => {
    const answer = () => { state.keys.push({key: 'Enter', ctrl: false, alt: false}); state.wake(); };
    const timer = state.kiosk ? setTimeout(answer, state.kioskAnswerMs) : undefined;
    state.wake = () => { clearTimeout(timer); state.wake = null; resolve(); };
  });
});

class WebCanvasPlatform : public Platform {
 public:
  WebCanvasPlatform() : rgba_(static_cast<size_t>(rgba_row_bytes) * frame_height) {
    for (size_t i = 0; i < palette.size(); ++i) {
      colours_[i] = {channel_8bit(palette[i].red), channel_8bit(palette[i].green), channel_8bit(palette[i].blue), 255};
    }
  }

  void open(std::string_view) override {
    if (web_open() == 0) fail("No display could be opened (the page has no canvas with the id \"screen\")");
    open_ = true;
  }

  bool is_open() const override { return open_; }
  bool is_interactive() const override { return true; }

  TimeOfDay read_clock() override {
    return from_hundredths(web_hundredths_of_day());
  }

  // Key-downs that give no keystroke (Shift alone, a dead key) are passed over.
  std::optional<std::string> take_key() override {
    std::array<char, longest_key_value> key;
    int modifiers = 0;
    while (web_take_key_down(key.data(), static_cast<int>(key.size()), &modifiers) != 0) {
      std::string keystroke = keystroke_from_web_key(key.data(), (modifiers & 1) != 0, (modifiers & 2) != 0);
      if (!keystroke.empty()) return keystroke;
    }
    return std::nullopt;
  }

  void wait_briefly(const Frame& frame) override {
    present(frame);
    web_describe(0);
    web_sleep_until_key_or_half_second();
  }

  void describe_picture(std::string_view words) override { web_note_words(std::string(words).c_str()); }

  // The pause comes first and the frame afterwards, so that what it shows is ready for the key.
  void wait_for_any_key(const Frame& frame) override {
    emscripten_sleep(settle_ms);
    while (take_key()) {
    }
    present(frame);
    web_describe(1);
    while (!take_key()) web_sleep_until_key();
    while (take_key()) {
    }
  }

 private:
  // Converts the rows that differ from the shown frame and puts each run of them on the canvas;
  // the first time, every row.
  void present(const Frame& frame) {
    int run_start = -1;
    for (int y = 0; y <= frame_height; ++y) {
      const bool changed = y < frame_height && (everything_ || std::memcmp(&frame.pixels[y * frame_width],
                                                                           &shown_.pixels[y * frame_width], frame_width) != 0);
      if (changed) {
        std::memcpy(&shown_.pixels[y * frame_width], &frame.pixels[y * frame_width], frame_width);
        convert_row(frame, y);
        if (run_start < 0) run_start = y;
      } else if (run_start >= 0) {
        web_put_rows(rgba_.data(), run_start, y - run_start);
        run_start = -1;
      }
    }
    if (everything_) web_mark_first_frame();
    everything_ = false;
  }

  void convert_row(const Frame& frame, int y) {
    uint8_t* out = &rgba_[static_cast<size_t>(y) * rgba_row_bytes];
    for (int x = 0; x < frame_width; ++x, out += 4) {
      std::memcpy(out, colours_[frame.pixels[y * frame_width + x] & 15].data(), 4);
    }
  }

  bool open_ = false;
  bool everything_ = true;
  Frame shown_;
  std::vector<uint8_t> rgba_;
  std::array<std::array<uint8_t, 4>, 16> colours_{};
};

}  // namespace

std::unique_ptr<Platform> make_page_platform() { return std::make_unique<WebCanvasPlatform>(); }

bool page_asks_for_loop() { return web_loops() != 0; }
