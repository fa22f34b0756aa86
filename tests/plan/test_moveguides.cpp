// Move guides and limits of a selected wall: which way each end slides, which sides are blocked, and cabinets that move as one.
#include <gtest/gtest.h>

#include "cabinets/cabinet.h"
#include "plan/editwall.h"
#include "toolfixture.h"

namespace {

struct MoveGuides : ::testing::Test, toolFixture {
  editWall* tool = nullptr;
  ~MoveGuides() override {
    if (tool) cHeapDelete(tool);
  }
  // Selects the wall under (x, y) and works out its guides and limits.
  editWall* setUpMove(double x, double y) {
    location q(x, y);
    tool = editWall::startEdit(q, 359);
    EXPECT_NE(tool, nullptr);
    if (!tool) return nullptr;
    EXPECT_EQ(tool->moveSetup(), 0);
    tool->moveLimits();
    return tool;
  }
};

// The selected wall runs from (0, 0) to (100, 0): side 0 is north, side 1 south.
TEST_F(MoveGuides, FreeEndsAndASquareWallGiveGuidesBothWays) {
  stroke(0, 0, 100, 0, 4);
  stroke(100, 0, 100, 60, 4);
  editWall* t = setUpMove(50, 0);
  ASSERT_NE(t, nullptr);
  for (int s = 0; s < 2; ++s) {
    ASSERT_NE(t->guide[0][s], nullptr);
    ASSERT_NE(t->guide[1][s], nullptr);
    // The free start slides along a line square to the wall, the end along the wall there.
    EXPECT_NEAR(std::fabs(t->guide[0][s]->vGety()), 1.0, 1e-9);
    EXPECT_EQ(t->guide[1][s]->which(), 6);
  }
  EXPECT_EQ(t->endWallCount, 1);
  EXPECT_EQ(t->attachedCount, 1);
}

TEST_F(MoveGuides, AWallAt30DegreesBlocksItsSide) {
  stroke(0, 0, 100, 0, 4);
  stroke(100, 0, 100 - 60 * std::cos(M_PI / 6), 60 * std::sin(M_PI / 6), 4);
  editWall* t = setUpMove(50, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->limit[0], -1.0);
  EXPECT_EQ(t->guide[1][0], nullptr);
  EXPECT_GT(t->limit[1], 0.0);
}

TEST_F(MoveGuides, TwoTeesAtOnePointFromOneSideBlockThatSide) {
  stroke(0, 0, 100, 0, 4);
  stroke(50, 0, 20, -52, 4);
  stroke(50, 0, 80, -52, 4);
  editWall* t = setUpMove(30, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->limit[1], -1.0);
  EXPECT_GT(t->limit[0], 0.0);
}

TEST_F(MoveGuides, AWallBetweenInwardLeaningWallsStopsBeforeItIsGone) {
  // End walls that lean in toward the north: the wall gets shorter as it moves north.
  stroke(0, 0, 100, 0, 4);
  stroke(0, 0, 60 * std::cos(M_PI / 3), 60 * std::sin(M_PI / 3), 4);
  stroke(100, 0, 100 - 60 * std::cos(M_PI / 3), 60 * std::sin(M_PI / 3), 4);
  editWall* t = setUpMove(50, 0);
  ASSERT_NE(t, nullptr);
  // Each end moves in by tan(30) per inch: the wall is 1.52 x 4 long after (100 - 6.08) / 1.155.
  ASSERT_LT(t->limit[0], 100.0);
  EXPECT_GT(t->limit[0], 0.0);
  const double left = 100 - 2 * t->limit[0] / std::tan(M_PI / 3);
  EXPECT_GE(left, 1.52 * 4 - 1e-6);
  EXPECT_EQ(t->limit[1], editWall::kUnlimited);
}

TEST_F(MoveGuides, ThreeBaseCabinetsInARowMoveAsOne) {
  wall* w = stroke(0, 0, 120, 0, 4);
  ASSERT_NE(w, nullptr);
  const double widths[3] = {24, 30, 18}, depths[3] = {24, 22, 23.5};
  cabinet* c[3];
  double x = 10;
  for (int i = 0; i < 3; ++i) {
    c[i] = cHeapNew(new cabinet(), 33);
    c[i]->setlocation(x + widths[i] / 2, -2.0);
    c[i]->setvector(vector(0.0, -1.0, depths[i], -2));
    c[i]->width = static_cast<int16>(widths[i]);
    c[i]->connect[2] = w;
    c[i]->connectSide[2] = rightSide;
    w->addCab(c[i], 1);
    x += widths[i];
  }
  for (int i = 0; i < 2; ++i) {
    c[i]->connect[0] = c[i + 1];
    c[i]->connectSide[0] = rightSide;
    c[i + 1]->connect[1] = c[i];
    c[i + 1]->connectSide[1] = leftSide;
  }
  editWall* t = setUpMove(60, 0);
  ASSERT_NE(t, nullptr);
  cabinet* out[50];
  const int n = t->moveCabSetup(rightSide, out);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(out[0]->width, 72);
  EXPECT_NEAR(out[0]->depth(), 24.0, 1e-9);
  EXPECT_EQ(out[0]->dragMark, 255);
  cHeapDelete(out[0]);
  // Two side by side of different depths stay two.
  c[2]->disconnect(1);
  c[2]->disconnect(2);
  EXPECT_EQ(t->moveCabSetup(rightSide, out), 2);
  for (cabinet* k : c) cHeapDelete(k);
}

}  // namespace
