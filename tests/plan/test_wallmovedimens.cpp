// A refused move of a wall through the wall tool leaves the dimension marks on it as they were.
#include <gtest/gtest.h>

#include "plan/editwall.h"
#include "toolfixture.h"

namespace {

struct RefusedMove : ::testing::Test, toolFixture {};

TEST_F(RefusedMove, TheMovedWallsDimensionMarksStayWhereTheyWere) {
  // The moved wall would run along the short parallel wall beside it, which the plan refuses.
  stroke(0, 0, 100, 0, 4);
  stroke(20, 11, 80, 11, 4);
  wall* picked = wallAt(50, 0);
  ASSERT_NE(picked, nullptr);
  dimenLine* d = manual(50, -40, 50, 60);
  ASSERT_NE(d, nullptr);
  std::vector<float> before;
  for (int i = 0; i < d->numMarks; ++i) before.push_back(d->marks[i].pos);
  bool marksWall = false;
  for (int i = 0; i < d->numMarks; ++i) marksWall = marksWall || d->marks[i].item == picked;
  ASSERT_TRUE(marksWall);
  ASSERT_TRUE(dragMiddle(50, 0, 0, 1));
  ASSERT_TRUE(shown(14103));
  ASSERT_EQ(d->numMarks, static_cast<int>(before.size()));
  for (int i = 0; i < d->numMarks; ++i) EXPECT_FLOAT_EQ(d->marks[i].pos, before[static_cast<std::size_t>(i)]) << i;
}

}  // namespace
