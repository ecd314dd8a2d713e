/*
 * Runs formatClock over a table of second counts and compares its text, as UTF-8, with hours,
 * minutes and seconds, each led by a space or a minus sign.
 */
#include <gtest/gtest.h>

#include "clock.h"
#include "recording_view.h"

namespace porukano {
namespace {

struct ClockCase {
    std::int16_t seconds;
    const char* text;
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.seconds; }

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, FormatsEachFieldWithItsOwnSignPosition)
{
    EXPECT_EQ(utf8(formatClock(GetParam().seconds)), GetParam().text);
}

// 32767, the most an int16_t holds, is 9 hours, 6 minutes and 7 seconds. Below zero, hours and
// minutes round down while seconds keep the remainder: -61 gives -1, -2 and -1.
INSTANTIATE_TEST_SUITE_P(Clock, ClockTextTest,
                         ::testing::Values(ClockCase{-1, "-1:-1:-1"}, ClockCase{0, " 0: 0: 0"},
                                           ClockCase{7, " 0: 0: 7"}, ClockCase{59, " 0: 0: 59"},
                                           ClockCase{60, " 0: 1: 0"}, ClockCase{65, " 0: 1: 5"},
                                           ClockCase{599, " 0: 9: 59"}, ClockCase{3599, " 0: 59: 59"},
                                           ClockCase{3600, " 1: 0: 0"}, ClockCase{3660, " 1: 1: 0"},
                                           ClockCase{3725, " 1: 2: 5"}, ClockCase{32767, " 9: 6: 7"},
                                           // Not produced by the game, but the rule holds below -1 too.
                                           ClockCase{-61, "-1:-2:-1"}, ClockCase{-3600, "-1: 0: 0"}));

}  // namespace
}  // namespace porukano
