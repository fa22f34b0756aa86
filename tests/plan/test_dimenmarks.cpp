// Dimension line records read back: a mark naming a wall the plan does not hold is left out and
// counted, so that the reader reports it; the rest of the line keeps measuring.
#include <gtest/gtest.h>

#include "dimenfixture.h"

namespace {

TEST(dimenRecord, aMarkOfAWallThePlanDoesNotHoldIsLeftOutAndCounted) {
  dimenFixture f;
  wall* w[3] = {f.vwall(0), f.vwall(60), f.vwall(150)};
  dimenLine* l = f.manual(-5, 50, 160, 50);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->numMarks, 3);
  std::vector<std::uint8_t> rec = l->record();
  const std::size_t second = 68 + 14 + 10;
  rec[second] = 200, rec[second + 1] = 0, rec[second + 2] = 0, rec[second + 3] = 0;  // wall 199: no such wall
  dimenLine back;
  back.kind = 2;  // not in any list while it is read
  ASSERT_TRUE(back.readRecord(rec.data(), rec.size(), 108, f.p));
  EXPECT_EQ(back.marksDropped, 1);
  ASSERT_EQ(back.numMarks, 2);
  EXPECT_EQ(back.marks[0].item, w[0]);
  EXPECT_EQ(back.marks[1].item, w[2]);
  back.kind = 2;
  ASSERT_TRUE(back.readRecord(l->record().data(), l->record().size(), 108, f.p));
  EXPECT_EQ(back.marksDropped, 0);
  EXPECT_EQ(back.numMarks, 3);
  back.kind = 2;
}

}  // namespace
