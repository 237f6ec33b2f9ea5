// cadran's whole sessions on the simulated clock, for the long-run test: from an ordinary start and
// across midnight.
#include "cadran.h"
#include "long_run.h"

namespace {

// cadran ends at the 15th change of the minutes field, seen right after a wait.
const Session sessions[] = {
    // 10:20:30: the changes to minutes 21 ... 35 are the 1st to 15th; 35 shows at 10:34:59.50.
    {"ordinary", run_cadran, "cadran", {10, 20, 30, 0}, 0, {10, 34, 59, 50}},
    // 23:52:30: 53 ... 59 are seven changes, 24:00:00 (at 23:59:59.50) the 8th, 01 ... 07 the 9th
    // to 15th; 07 shows at 00:06:59.50.
    {"midnight", run_cadran, "cadran", {23, 52, 30, 0}, 1, {0, 6, 59, 50}},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(cadran, LongRun, ::testing::ValuesIn(sessions), session_name);
