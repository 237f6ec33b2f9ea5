// Tests of the analog clock: the pictures of known times and when the loop ends on the simulated clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadran.h"
#include "runners.h"

namespace {

using colour::black;
using colour::white;

struct PixelCheck {
  int x, y;
  uint8_t colour;
  const char* what;
};

void expect_pixels(const Frame& frame, const std::vector<PixelCheck>& checks, const std::string& context) {
  for (const auto& c : checks) {
    EXPECT_EQ(frame.at(c.x, c.y), c.colour) << context << ": " << c.what << " at (" << c.x << ", " << c.y << ")";
  }
}

// Pixels of the hub that every picture shares: the white ring from radius 7 to 15 and its black centre.
const std::vector<PixelCheck> hub_pixels = {
    {320, 253, white, "hub seed"},      {320, 233, white, "inner circle, top"}, {327, 240, white, "inner circle, right"},
    {335, 240, white, "outer circle"},  {320, 225, white, "outer circle, top"}, {311, 240, white, "ring, radius 9"},
    {320, 240, black, "centre"},         {320, 234, black, "centre disc"},       {316, 236, black, "centre disc"},
    {314, 240, black, "centre disc"},    {320, 246, black, "centre disc"},
};

// 00:00:00: all three hands straight up, the tail straight down.
const std::vector<PixelCheck> midnight_pixels = {
    {320, 70, white, "minute tip"},         {325, 231, white, "minute side line"}, {325, 70, white, "minute side line"},
    {315, 231, white, "minute side line"},  {315, 70, white, "minute side line"},  {320, 155, white, "minute body seed"},
    {318, 100, white, "minute body"},       {322, 200, white, "minute body"},      {324, 220, white, "minute body"},
    {316, 220, white, "minute body"},      {320, 140, white, "hour tip"},
    {325, 140, white, "hour side line"},    {315, 140, white, "hour side line"},   {324, 145, white, "hour seed"},
    {316, 145, white, "hour seed"},         {320, 10, white, "second tip"},        {320, 9, white, "second tip disc"},
    {323, 228, white, "second side line"},  {323, 10, white, "second side line"},  {317, 228, white, "second side line"},
    {317, 10, white, "second side line"},   {320, 33, white, "second body seed"},  {318, 40, white, "second body"},
    {320, 64, white, "second body"},        {320, 290, white, "tail circle"},      {317, 252, white, "tail side line"},
    {317, 290, white, "tail side line"},    {323, 252, white, "tail side line"},   {323, 290, white, "tail side line"},
    {322, 287, white, "tail seed"},         {318, 287, white, "tail seed"},        {320, 260, white, "tail body"},      {318, 280, white, "tail body"},
    {326, 150, black, "right of the minute hand"}, {314, 150, black, "left of the minute hand"},
    {326, 70, black, "right of the minute tip"},   {314, 70, black, "left of the minute tip"},
    {320, 6, black, "above the second tip"},       {324, 10, black, "right of the second tip"},
    {316, 10, black, "left of the second tip"},    {320, 294, black, "below the tail"},
    {324, 270, black, "right of the tail"},        {316, 270, black, "left of the tail"},
    {336, 240, black, "right of the hub"},         {304, 240, black, "left of the hub"},
};

// 03:00:15: hour and second hands to the right, tail to the left, minute hand 1.5 degrees past the top.
const std::vector<PixelCheck> three_pixels = {
    {420, 240, white, "hour tip"},          {329, 245, white, "hour side line"},   {420, 245, white, "hour side line"},
    {329, 235, white, "hour side line"},    {420, 235, white, "hour side line"},   {415, 244, white, "hour seed"},
    {415, 236, white, "hour seed"},         {380, 236, white, "hour body"},        {380, 244, white, "hour body"},        {340, 236, white, "hour body"},
    {340, 244, white, "hour body"},
    {550, 240, white, "second tip"},        {332, 243, white, "second side line"}, {550, 243, white, "second side line"},
    {332, 237, white, "second side line"},  {550, 237, white, "second side line"}, {527, 240, white, "second body seed"},
    {500, 238, white, "second body"},       {500, 242, white, "second body"},      {270, 240, white, "tail circle"},
    {308, 237, white, "tail side line"},    {270, 237, white, "tail side line"},   {308, 243, white, "tail side line"},
    {270, 243, white, "tail side line"},    {273, 238, white, "tail seed"},        {273, 242, white, "tail seed"},
    {300, 239, white, "tail body"},       {280, 241, white, "tail body"},         {324, 70, white, "minute tip"},        {325, 231, white, "minute side line"},
    {329, 70, white, "minute side line"},   {315, 231, white, "minute side line"}, {319, 70, white, "minute side line"},
    {322, 155, white, "minute body seed"},
    {380, 234, black, "above the hour hand"},   {380, 246, black, "below the hour hand"},
    {500, 236, black, "above the second hand"}, {500, 244, black, "below the second hand"},
    {554, 240, black, "beyond the second tip"}, {290, 236, black, "above the tail"},
    {290, 244, black, "below the tail"},        {266, 240, black, "beyond the tail circle"},
    {330, 150, black, "right of the minute hand"}, {314, 150, black, "left of the minute hand"},
    {320, 10, black, "where a second hand at 0 would point"},
};

// A cleared graphics screen with one clock drawn on it.
std::unique_ptr<Screen> clock_picture(const char* hours, const char* minutes, const char* seconds) {
  auto screen = std::make_unique<Screen>();
  set_graphics_screen(*screen);
  clear_screen(*screen);
  draw_clock(*screen, hours, minutes, seconds);
  return screen;
}

struct PictureCase {
  const char* hours;
  const char* minutes;
  const char* seconds;
  const std::vector<PixelCheck>& pixels;
};

TEST(DrawClock, DrawsTheHubAndTheHandsOfKnownTimes) {
  // Hours 24 (the last half second of the day) point up like hours 00; hours 15 point like hours 03.
  const PictureCase cases[] = {{"00", "00", "00", midnight_pixels},
                               {"24", "00", "00", midnight_pixels},
                               {"03", "00", "15", three_pixels},
                               {"15", "00", "15", three_pixels}};
  for (const auto& c : cases) {
    const auto screen = clock_picture(c.hours, c.minutes, c.seconds);
    const std::string time = std::string(c.hours) + ":" + c.minutes + ":" + c.seconds;
    expect_pixels(screen->frame, hub_pixels, time);
    expect_pixels(screen->frame, c.pixels, time);
  }
}

TEST(RunCadran, ShowsTheTimeItReadsFromTheClock) {
  const auto run = run_simulated(run_cadran, "cadran", "/nonexistent", {3, 0, 15, 0}, {3, 0, 15, 20});
  EXPECT_FALSE(run.ended);
  expect_pixels(run.frame, hub_pixels, "03:00:15");
  expect_pixels(run.frame, three_pixels, "03:00:15");
}

TEST(RunCadran, EndsByItselfAtTheFifteenthMinuteChange) {
  // The minutes field changes when the clock reaches hh:mm:59.50, which reads as the next minute:
  // the first change at 10:20:59.50, the fifteenth at 10:34:59.50, before that second is drawn.
  const auto run = run_simulated(run_cadran, "cadran", "/nonexistent", {10, 20, 30, 0}, {10, 40, 0, 0});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(to_hundredths(run.at), to_hundredths({10, 34, 59, 50}));
  // The last picture is that of 10:34:59.
  expect_pixels(run.frame,
                {{296, 11, white, "second tip at 59 s"},
                 {235, 387, white, "minute tip at 34 min 59 s"},
                 {252, 167, white, "hour tip at 10:34"},
                 {320, 10, black, "second tip at 0 s"}},
                "10:34:59");
}

TEST(RunCadran, CountsTheChangeToTheLastHalfSecondOfTheDay) {
  // Nine changes up to 23:58:59.50, the tenth at 23:59:59.50 (reading 24:00:00; the following
  // 00:00:00 is no change), then 00:00:59.50 to 00:04:59.50 are the eleventh to the fifteenth.
  const auto run = run_simulated(run_cadran, "cadran", "/nonexistent", {23, 50, 0, 0}, {0, 10, 0, 0});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(to_hundredths(run.at), to_hundredths({0, 4, 59, 50}));
}

TEST(RunCadran, AnyKeyEndsItAtTheFirstPollAfterARedraw) {
  struct KeyCase {
    const char* name;
    TimeOfDay key_at;
    std::string key;
    std::vector<PixelCheck> picture;
  };
  const KeyCase cases[] = {
      // Waiting before the first redraw: that redraw happens, the first poll after it ends the program.
      {"key at the start", {12, 0, 0, 0}, "x", {{320, 10, white, "second tip at 0 s"}}},
      // Arriving while the program waits for 12:00:06: the picture of 12:00:05 stays.
      {"Esc during a wait",
       {12, 0, 5, 20},
       "\x1b",
       {{435, 41, white, "second tip at 5 s"}, {455, 54, black, "second tip at 6 s"}}},
      // Polled together with the change to 12:00:05: no redraw for 12:00:05.
      {"function key at a change of second",
       {12, 0, 4, 50},
       std::string("\0;", 2),
       {{414, 30, white, "second tip at 4 s"}, {435, 41, black, "second tip at 5 s"}}},
  };
  for (const auto& c : cases) {
    const auto run =
        run_simulated(run_cadran, "cadran", "/nonexistent", {12, 0, 0, 0}, {12, 1, 0, 0}, {{c.key_at, c.key}});
    ASSERT_TRUE(run.ended) << c.name;
    EXPECT_EQ(run.outcome.status, 0) << c.name;
    EXPECT_EQ(to_hundredths(run.at), to_hundredths(c.key_at)) << c.name;
    expect_pixels(run.frame, hub_pixels, c.name);
    expect_pixels(run.frame, c.picture, c.name);
  }
}

}  // namespace
