// rayures's whole sessions on the simulated clock, for the long-run test: from an ordinary start and
// across midnight.
#include "rayures.h"
#include "long_run.h"

namespace {

// rayures: the first pass raises its counter to 1, each pass whose minutes units digit differs
// from the previous pass's adds 1, and the pass after the one that made 15 ends after its wait.
const Session sessions[] = {
    // 10:00:30: the passes reading 10:01:00 ... 10:14:00 make 2 ... 15; the next pass reads
    // 10:14:01 (at 10:14:00.50) and its wait ends at 10:14:01.50.
    {"ordinary", run_rayures, "rayures", {10, 0, 30, 0}, 0, {10, 14, 1, 50}},
    // 23:52:30: 1 at start, 23:53:00 ... 23:59:00 make 2 ... 8, 24:00:00 makes 9, 00:01:00 ...
    // 00:06:00 make 10 ... 15; the next pass reads 00:06:01 and its wait ends at 00:06:01.50.
    {"midnight", run_rayures, "rayures", {23, 52, 30, 0}, 1, {0, 6, 1, 50}},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(rayures, LongRun, ::testing::ValuesIn(sessions), session_name);
