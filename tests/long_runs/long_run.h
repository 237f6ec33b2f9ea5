// A whole session of a program on the simulated clock, as each program's folder lists them for the
// long-run test (tests/*_long_runs.cpp there, registered with INSTANTIATE_TEST_SUITE_P on LongRun).
//
// The simulated clock moves one hundredth per wait and the time string rounds to the nearest second,
// so the string's seconds change at every half second (hh:mm:ss.50 reads ss + 1) and a wait ends at
// the very poll that sees the change: every end falls on a .50. From 23:59:59.50 to midnight the
// string reads 24:00:00; at 00:00:00.50 it reads 00:00:01 with minutes still 00, so midnight brings
// exactly one minute change (59 to 00), and a wrong count would move the end by a minute.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "machine.h"

struct Session {
  const char* name;
  ProgramBody body;
  const char* program;
  TimeOfDay start;
  int end_day;       // 0 the start day, 1 the next
  TimeOfDay end_at;  // the instant the program returns
};

// Names the session in failure messages.
inline void PrintTo(const Session& session, std::ostream* out) { *out << session.name; }

// Names the session's test.
inline std::string session_name(const ::testing::TestParamInfo<Session>& info) { return info.param.name; }

// The test of one session: the program ends by itself at `end_at` with status 0 and its heap stays put.
class LongRun : public ::testing::TestWithParam<Session> {};
