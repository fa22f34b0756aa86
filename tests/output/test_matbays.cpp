// Bay and bow windows: a header over each window of a bay as high as the ceiling allows, the trim
// of its three windows each on its own or, where they stand tight in their segments, as one; a
// bow window's units.
#include <gtest/gtest.h>

#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "matfixture.h"

namespace {

struct MatBays : ::testing::Test, matFixture {
  wall* w = nullptr;
  bayWindow* b = nullptr;
  MatBays() {
    w = stroke(0, 0, 480, 0, 6);
    b = new bayWindow(200, 100, rightSide, w);
    w->openAdd(b);
  }
};

TEST_F(MatBays, ABayWithRoomBesideItsWindowsTrimsEachOne) {
  // A 50-inch bay: side windows 8 wide, the front one 16, each 36 high (80 over 44).
  ASSERT_DOUBLE_EQ(b->width, 50);
  ASSERT_EQ(b->top, 96);  // not below the 96-inch ceiling less 6: no header of its own
  list->loadOpeningData(w, nullptr);
  EXPECT_EQ(lines(), sorted({
                         "6|4x12\"|door/window header|47|in*",  // 13 + 13 + 21
                         "8||exterior sill|53|in*",            // 15 + 15 + 23
                         "8||ext. window casing|296|in*",      // 96 + 96 + 104
                         "13|8x36|double hung|2|",
                         "13|16x36|double hung|1|",
                         "16|1x4-12ft+|window apron|53|in*",
                         "16|1x2-12ft+|sill|53|in*",
                         "16|1x4-16ft+|interior casing|296|in*",
                     }));
}

TEST_F(MatBays, WindowsTightInTheirSegmentsShareOneInteriorTrim) {
  b->bayWinds[0].width = 15;
  b->bayWinds[1].width = 15;
  b->bayWinds[2].width = 21.5;
  list->loadOpeningData(w, nullptr);
  // Inside: one apron and sill over the 51.5 inches of windows, one casing, joint trim for the
  // four sides of the bay (4 x 36, M = 4). Outside: each window's own sill and casing.
  EXPECT_EQ(lines(), sorted({
                         "6|4x12\"|door/window header|66|in*",    // 20 + 20 + 26
                         "8||exterior sill|72|in*",               // 22 + 22 + 28
                         "8||ext. window casing|315|in*",         // 103 + 103 + 109
                         "13|15x36|double hung|2|",
                         "13|21x36|double hung|1|",
                         "16|1x4-12ft+|window apron|58|in*",      // 51.5 + 7
                         "16|1x2-12ft+|sill|58|in*",
                         "16|1x4-16ft+|interior casing|139|in*",  // 2 x 36 + 51.5 + 16
                         "16|1x4-12ft+|between window trim|320|in*",  // 2 x (144 + 16)
                     }));
}

TEST_F(MatBays, ALowBayCarriesTheOneHeader) {
  b->top = 84;
  list->loadOpeningData(w, nullptr);
  EXPECT_EQ(count(catFraming, "4x12\""), 55);  // 50 + 5, none over its windows
}

TEST(MatBows, ABowListsItsWindowOncePerSection) {
  matFixture f;
  wall* w = f.stroke(0, 0, 480, 0, 6);
  bowWindow* b = new bowWindow(200, 120, rightSide, w, 5);
  w->openAdd(b);
  ASSERT_GT(b->width, 0);
  f.list->loadOpeningData(w, nullptr);
  const std::vector<std::string> windows = f.lines(catWindows);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].substr(windows[0].rfind('|', windows[0].size() - 2)), "|5|");
  EXPECT_TRUE(f.lines(catIntTrim).empty());
}

}  // namespace
