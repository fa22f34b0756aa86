// Railings in the materials list: rails, shoes, balusters and posts of a run, and a railing wall
// counted from its railing style.
#include <gtest/gtest.h>

#include "matfixture.h"
#include "items/opening.h"
#include "plan/wall.h"
#include "view3d/railing3d.h"

namespace {

struct Railings : ::testing::Test, matFixture {};

TEST_F(Railings, ExteriorRunListsPostsBalustersAndRailInInches) {
  railSpecify s;
  railSetup(1, 2.0, s);
  s.exterior = 1;
  s.postSpacing = 48 * 16;
  s.balusterSpacing = 4 * 16;
  const int kinds[2] = {freeEnd, freeEnd};
  list->railSecLoad(0, 120, 120, kinds, &s);
  EXPECT_EQ(lines(), sorted({"25|4\" wide|ext. railing|120|in*", "25|4\" wide|railing shoe|120|in*",
                             "25|2\" diam|baluster|28|", "25|4\" square|rail post|4|"}));
}

TEST_F(Railings, InteriorRunAgainstAWallListsHalfPostsAndInches) {
  railSpecify s;
  railSetup(0x02, 2.0, s);
  const int kinds[2] = {atWall, atGap};
  list->railSecLoad(10, 70, 100, kinds, &s);
  // One end post at the gap, one half post at the wall; no intermediate post in 60 in.
  EXPECT_EQ(lines(), sorted({"16|4\" wide|int. railing|60|in", "16|4\" wide|middle rail|60|in",
                             "16|4\" wide|railing shoe|60|in", "16|4\" square|newel post|1|",
                             "16|4\" square|half newel post|1|"}));
}

TEST_F(Railings, BeamSpansTheGapAfterTheRun) {
  railSpecify s;
  railSetup(0x10, 2.0, s);
  const int kinds[2] = {freeEnd, atGap};
  list->railSecLoad(0, 50, 86, kinds, &s);
  EXPECT_EQ(count(catIntTrim, "4x8 in", "beam over rail"), 86);
  EXPECT_EQ(count(catIntTrim, "4\" square", "support post"), 2);
}

TEST_F(Railings, OddSpacingsGiveCountsThatEnd) {
  railSpecify s;
  railSetup(1, 2.0, s);
  s.postSpacing = 0;
  s.balusterSpacing = 0;
  const int kinds[2] = {freeEnd, freeEnd};
  list->railSecLoad(0, 1e9, 1e9, kinds, &s);
  EXPECT_EQ(count(catIntTrim, "2\" diam", "baluster"), 0);
  EXPECT_EQ(count(catIntTrim, "4\" square", "newel post"), 2);
}

TEST_F(Railings, RailingWallIsCountedFromItsStyleAndOpenings) {
  wall* r = stroke(0, 300, 120, 300, 4, wfRailing);
  ASSERT_NE(r, nullptr);
  r->railStyle = 1;
  list->loadWallData(r, nullptr, 4);
  EXPECT_EQ(lines(), sorted({"16|4\" wide|int. railing|120|in", "16|4\" wide|railing shoe|120|in",
                             "16|2\" diam|baluster|9|", "16|4\" square|newel post|3|"}));
}

}  // namespace

namespace {

TEST_F(Railings, OpeningSplitsARailingWallIntoRuns) {
  wall* r = stroke(0, 300, 240, 300, 4, wfRailing);
  ASSERT_NE(r, nullptr);
  r->railStyle = 0;
  auto* o = new opening(100, 40, 0);
  r->openAdd(o);
  list->loadWallData(r, nullptr, 4);
  // Runs of 80 and 120 in; two end posts each and one intermediate post in the longer run.
  EXPECT_EQ(count(catIntTrim, "4\" wide", "int. railing"), 80 + 120);
  EXPECT_EQ(count(catIntTrim, "4\" square", "newel post"), 2 + 3);
}

}  // namespace
