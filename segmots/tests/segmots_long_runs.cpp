// segmots's whole sessions on the simulated clock, for the long-run test: from an ordinary start and
// across midnight.
#include "segmots.h"
#include "long_run.h"

namespace {

// segmots counts its first pass and each pass whose minutes digit differs from the previous
// pass's, and ends after the wait of the pass that makes 15.
const Session sessions[] = {
    // 10:00:30.20: the passes reading 10:01:00 ... 10:14:00 make 2 ... 15; the last began at
    // 10:13:59.50 and its wait ends at 10:14:00.50.
    {"ordinary", run_segmots, "segmots", {10, 0, 30, 20}, 0, {10, 14, 0, 50}},
    // 23:52:30: 1 at start, 23:53 ... 23:59 make 2 ... 8, 24:00:00 makes 9, 00:01 ... 00:06 make
    // 10 ... 15; the pass reading 00:06:00 ends its wait at 00:06:00.50.
    {"midnight", run_segmots, "segmots", {23, 52, 30, 0}, 1, {0, 6, 0, 50}},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(segmots, LongRun, ::testing::ValuesIn(sessions), session_name);
