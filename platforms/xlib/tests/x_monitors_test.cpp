// The X display's monitors as --list-displays writes them and --display chooses them.
// Google Test first: X11's headers define None, a name Google Test uses.
#include <gtest/gtest.h>

#include "failure.h"
#include "xlib/x_monitors.h"

namespace {

const std::vector<XMonitor> two_monitors = {{{0, 0, 1920, 1080}, "HDMI-1"}, {{1920, 0, 1280, 1024}, ""}};

TEST(XMonitors, EachMonitorIsOneLineNumberedFromZeroWithItsNameWhenItHasOne) {
  EXPECT_EQ(describe_monitors(two_monitors),
            (std::vector<std::string>{"0: 1920x1080 at 0,0 (HDMI-1)", "1: 1280x1024 at 1920,0"}));
  EXPECT_TRUE(describe_monitors({}).empty());
}

TEST(XMonitors, DisplayNamesAMonitorOrIsRefusedWithTheRange) {
  EXPECT_EQ(choose_monitor(two_monitors, std::nullopt).name, "HDMI-1");
  EXPECT_EQ(choose_monitor(two_monitors, 1).area.x, 1920);
  try {
    choose_monitor(two_monitors, 2);
    FAIL() << "display 2 of two was taken";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message, "There is no display 2: the displays are 0 to 1 (see --list-displays)");
  }
}

}  // namespace
