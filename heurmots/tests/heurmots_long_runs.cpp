// heurmots's whole sessions on the simulated clock, for the long-run test: from an ordinary start and
// across midnight.
#include "heurmots.h"
#include "long_run.h"

namespace {

// heurmots ends at the end of its 16th pass; undisturbed, a pass ends at each minute change.
const Session sessions[] = {
    // 13:07:42: the changes to 08 ... 23 end passes 1 to 16; 23 shows at 13:22:59.50.
    {"ordinary", run_heurmots, "heurmots", {13, 7, 42, 0}, 0, {13, 22, 59, 50}},
    // 23:52:30: 53 ... 59 end passes 1 to 7, 24:00:00 pass 8 (at 23:59:59.50), 01 ... 08 passes 9
    // to 16; 08 shows at 00:07:59.50.
    {"midnight", run_heurmots, "heurmots", {23, 52, 30, 0}, 1, {0, 7, 59, 50}},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(heurmots, LongRun, ::testing::ValuesIn(sessions), session_name);
