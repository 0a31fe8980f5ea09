// Keeping a window inside a monitor's work area.
#include "toolkit/WorkArea.h"

#include <gtest/gtest.h>

using namespace Tavrik;

namespace {

// One row of the table: a label printed with any failing check, the window's frame before, and the
// frame expected after.
struct Case {
    const char* what;
    RECT frame;
    RECT expected;
};

TEST(WorkArea, KeptInsideMovesAWindowByAsLittleAsItTakes) {
    const RECT area = {0, 0, 1366, 728};
    // For example, "bottom off" has a frame reaching down to 800 against an area ending at 728, so
    // it moves up by 72, from top 100 to 28, and keeps its height.
    const Case cases[] = {
        {"inside: unchanged", {100, 100, 756, 619}, {100, 100, 756, 619}},
        {"bottom off: up", {100, 100, 1046, 800}, {100, 28, 1046, 728}},
        {"right off: left", {900, 10, 1556, 529}, {710, 10, 1366, 529}},
        {"above and left: down and right", {-20, -5, 636, 514}, {0, 0, 656, 519}},
        {"taller than the area: top on the area's", {10, 50, 666, 900}, {10, 0, 666, 850}},
        {"wider than the area: left on the area's", {-40, 10, 1400, 400}, {0, 10, 1440, 400}},
        {"exactly the area", {0, 0, 1366, 728}, {0, 0, 1366, 728}},
    };
    // Each edge is checked on its own, so a failure names both the edge and the case.
    for (const Case& c : cases) {
        const RECT got = KeptInside(c.frame, area);
        EXPECT_EQ(got.left, c.expected.left) << c.what;
        EXPECT_EQ(got.top, c.expected.top) << c.what;
        EXPECT_EQ(got.right, c.expected.right) << c.what;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.what;
    }
}

TEST(WorkArea, AreaOfNoWindowIsThePrimaryMonitorsWorkArea) {
    RECT expected = {};
    // The system's work area of the primary monitor, read directly to compare with what WorkAreaOf
    // gives for no window.
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &expected, 0));
    const RECT got = WorkAreaOf(nullptr);
    EXPECT_TRUE(EqualRect(&got, &expected));
}

} // namespace
