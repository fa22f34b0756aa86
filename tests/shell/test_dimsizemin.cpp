// The least size of dimension text follows the active plan window's "Min. Number Size", at most
// 40, whatever the plan's number height.
#include "shellfixture.h"

#include "geometry/fontclass.h"

namespace {

struct DimSizeMin : shellFixture {
  const int16 kept = fontclass::dimSizeMin;
  ~DimSizeMin() override { fontclass::dimSizeMin = kept; }
};

TEST_F(DimSizeMin, ActivatingAPlanWindowTakesItsMinimumNumberSize) {
  planOf(0)->changeCount = 1;   // so that the first window stays beside the new plan's
  command(101);
  ASSERT_TRUE(wA[0].hWnd);
  ASSERT_TRUE(wA[1].hWnd);
  ASSERT_NE(planOf(0), planOf(1));
  planOf(0)->minNumberSize = 24;
  planOf(0)->dimNumHeight = 5;
  planOf(1)->minNumberSize = 70;
  planOf(1)->dimNumHeight = 12;
  const struct {
    int slot, want;
  } steps[] = {{0, 24}, {1, 40}, {0, 24}};
  for (const auto& s : steps) {
    fontclass::dimSizeMin = 0;
    SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[s.slot].hWnd), 0);
    plat::pumpMessages();
    EXPECT_EQ(fontclass::dimSizeMin, s.want) << "slot " << s.slot;
  }
}

}  // namespace
