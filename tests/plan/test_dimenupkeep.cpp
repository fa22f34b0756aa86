// Dimension line upkeep: deleted and moved walls, strokes that cut lines, order repair, and every window of a plan.
#include <gtest/gtest.h>

#include "dimenfixture.h"
#include "geometry/devtrans.h"
#include "items/door.h"
#include "plan/planalloc.h"
#include "plan/vertex.h"

namespace {

// Three vertical walls at x = 0, 60 and 150 and a manual line across them at y = 50.
struct threeWalls : dimenFixture {
  wall* w[3];
  dimenLine* l = nullptr;
  threeWalls() {
    w[0] = vwall(0);
    w[1] = vwall(60);
    w[2] = vwall(150);
    l = manual(-5, 50, 160, 50);
  }
};

TEST(delDimen, deletingAWallOfAThreeMarkManualLineLeavesTwoMarks) {
  threeWalls f;
  ASSERT_EQ(f.l->numMarks, 3);
  cHeapDelete(f.w[1]);
  ASSERT_EQ(f.lines(), 1);
  ASSERT_EQ(f.l->numMarks, 2);
  EXPECT_EQ(f.l->marks[0].item, f.w[0]);
  EXPECT_EQ(f.l->marks[1].item, f.w[2]);
}

TEST(delDimen, onAnExteriorLineWithThreeMarksTheLineGoes) {
  threeWalls f;
  f.l->kind = 0;
  cHeapDelete(f.w[1]);
  EXPECT_EQ(f.lines(), 0);
}

TEST(delDimen, twoMarksOfOneItemInARowAreBothRemoved) {
  threeWalls f;
  wall* x = f.vwall(100);
  dimenLine* l = f.manual(-5, 30, 160, 30);
  ASSERT_EQ(l->numMarks, 4);
  l->marks[2].item = x;  // the mark at 100 and the one after it both measure x
  l->marks[1].item = x;
  dimenLine::delDimen(nullptr, x);
  ASSERT_EQ(l->numMarks, 2);
  EXPECT_EQ(l->marks[0].item, f.w[0]);
  EXPECT_EQ(l->marks[1].item, f.w[2]);
}

TEST(updateDimenLine, movedWallsCarryTheirMarks) {
  threeWalls f;
  f.w[1]->location::x += 10;
  f.l->updateDimenLine();
  EXPECT_FLOAT_EQ(f.l->marks[1].pos, 70.0f);
  f.w[0]->location::x += 5;  // the first mark moves: the line starts there again
  f.l->updateDimenLine();
  EXPECT_DOUBLE_EQ(f.l->location::x, 5.0);
  EXPECT_FLOAT_EQ(f.l->marks[0].pos, 0.0f);
  EXPECT_FLOAT_EQ(f.l->marks[1].pos, 65.0f);
  EXPECT_DOUBLE_EQ(f.l->length, 145.0);
}

TEST(updateDimenLine, aRemovedVertexMarkDoesNotHideTheOneAfterIt) {
  threeWalls f;
  wall* x = f.vwall(100);
  dimenLine* l = f.manual(-5, 30, 160, 30);
  ASSERT_EQ(l->numMarks, 4);
  l->marks[0].markKind = 4;  // vertex 0 of its wall: stays
  l->marks[1].markKind = 4 + 7;  // walls have two vertices: these two go
  l->marks[2].markKind = 4 + 9;
  l->marks[3].markKind = 5;
  l->updateDimenLine();
  ASSERT_EQ(l->numMarks, 2);
  EXPECT_EQ(l->marks[0].item, f.w[0]);
  EXPECT_EQ(l->marks[1].item, f.w[2]);
  (void)x;
}

TEST(updateAllDimens, movingAWallMovesItsMarksAndRepaintsEveryWindowOfThePlan) {
  threeWalls f;
  // Two more windows: one on the same plan, one on another plan.
  plan other(20, 5, 5, 5);
  f.slots[1] = f.slots[0];
  f.slots[2] = f.slots[0];
  f.slots[2].mPlan = &other;
  HWND fake = reinterpret_cast<HWND>(&f);  // windows are only told apart here, never drawn into
  f.slots[1].hWnd = fake;
  f.slots[2].hWnd = fake;
  f.slots[0].hWnd = nullptr;
  f.slots[0].kind = 4;  // the change comes from a window that is not a plan window
  f.w[1]->location::x += 10;
  f.slots[1].displayed = 0;  // no drawing into the fake window
  dimenLine::updateAllDimens(f.w[1], 0);
  EXPECT_FLOAT_EQ(f.l->marks[1].pos, 70.0f);
  EXPECT_EQ(wAp, &f.slots[0]);  // the current slot is given back
  EXPECT_EQ(cPlan, &f.p);
  EXPECT_EQ(f.l->selMark, -1);

  // From a plan window, with another window on the plan: the other window repaints the line.
  f.slots[0].kind = 1;
  f.slots[0].hWnd = fake;
  f.slots[0].displayed = 0;  // nothing is drawn into the fake windows
  devTrans view(400, 300, 400, 300);
  f.slots[1].displayed = 0x1;
  f.slots[1].conv = &view;
  f.w[1]->location::x += 10;
  dimenLine::updateAllDimens(f.w[1], 0);
  EXPECT_FLOAT_EQ(f.l->marks[1].pos, 70.0f);  // the tool in the current window keeps its lines itself
  EXPECT_EQ(f.slots[1].rectPending, 1);       // the other window of the plan repaints them
  EXPECT_EQ(f.slots[2].rectPending, 0);       // a window on another plan is left alone
  EXPECT_EQ(conv, nullptr);                   // the current view is given back

  // Asked to always update, the lines follow at once.
  f.slots[1].displayed = 0;
  dimenLine::updateAllDimens(f.w[1], 1);
  EXPECT_FLOAT_EQ(f.l->marks[1].pos, 80.0f);
}

TEST(pullDimenLine, aStrokeOverAMiddleSectionSplitsTheLineAndOverTheFirstRemovesAMark) {
  dimenFixture f;
  for (double x : {0.0, 60.0, 100.0, 150.0}) f.vwall(x);
  dimenLine* l = f.manual(-5, 50, 160, 50);
  ASSERT_EQ(l->numMarks, 4);
  const int east = dimenFixture::code(1, 0);
  EXPECT_EQ(dimenLine::pullDimenLine(location(62, 50), location(98, 50), east), nullptr);
  ASSERT_EQ(f.lines(), 2);
  EXPECT_EQ(l->numMarks, 2);
  dimenLine* split = static_cast<dimenLine*>(f.p.dimenList.at(0));
  ASSERT_NE(split, l);
  ASSERT_EQ(split->numMarks, 2);
  EXPECT_FLOAT_EQ(split->marks[0].pos, 0.0f);
  EXPECT_NEAR(split->location::x, 100.0, 1e-6);

  // A stroke drawn the other way over the first section of the split line.
  EXPECT_EQ(dimenLine::pullDimenLine(location(150, 50), location(100, 50), -east), nullptr);
  EXPECT_EQ(f.lines(), 1);
}

TEST(pullDimenLine, aStrokeOverhangingALineTooFarMakesANewLine) {
  dimenFixture f;
  for (double x : {0.0, 60.0, 100.0, 150.0}) f.vwall(x);
  dimenLine* l = f.manual(-5, 50, 70, 50);
  ASSERT_EQ(l->numMarks, 2);
  dimenLine* n = dimenLine::pullDimenLine(location(-5, 50), location(160, 50), dimenFixture::code(1, 0));
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->numMarks, 4);
  EXPECT_EQ(l->numMarks, 2);
  EXPECT_EQ(f.lines(), 2);
}

TEST(pullDimenLine, aStrokeWhileManualLinesAreHiddenSwitchesThemOn) {
  dimenFixture f;
  f.slots[0].displayed = 0;
  f.vwall(0);
  f.vwall(50);
  ASSERT_NE(dimenLine::pullDimenLine(location(-5, 50), location(60, 50), dimenFixture::code(1, 0)), nullptr);
  EXPECT_EQ(f.slots[0].displayed & 0x1, 0x1u);
}

TEST(checkDimen, reversedMarksTurnTheLineRoundAndKeepTheirPoints) {
  threeWalls f;
  // Put the marks in reverse order, as walls moving past each other would.
  f.l->marks[0].pos = 150, f.l->marks[2].pos = 0;
  std::swap(f.l->marks[0].item, f.l->marks[2].item);
  f.l->marks[1].pos = 60.5f;  // 89.5 from the line's start point
  const location before = f.l->locAlong(60.5, startEnd);
  EXPECT_EQ(f.l->checkDimen(), 2);
  EXPECT_GT(f.l->length, 0.0);
  for (int i = 1; i < f.l->numMarks; ++i) EXPECT_LT(f.l->marks[i - 1].pos, f.l->marks[i].pos);
  bool kept = false;
  for (int i = 0; i < f.l->numMarks; ++i) {
    const location at = f.l->locAlong(f.l->marks[i].pos, startEnd);
    kept = kept || (std::fabs(at.x - before.x) < 1e-4 && std::fabs(at.y - before.y) < 1e-4);
  }
  EXPECT_TRUE(kept);
}

TEST(checkDimen, marksCloserThanAnInchCollapseAndTooFewMarksDeleteTheLine) {
  threeWalls f;
  f.l->marks[1].pos = 0.5f;
  EXPECT_EQ(f.l->checkDimen(), 2);
  EXPECT_EQ(f.l->numMarks, 2);
  f.l->marks[1].pos = 0.8f;
  EXPECT_EQ(f.l->checkDimen(), 1);
  plist lines;
  lines.pAddEnd(f.l);
  dimenLine::checkAllDimen(lines);
  EXPECT_EQ(lines.numNodes(), 0);
  EXPECT_EQ(f.lines(), 0);
}

TEST(fixMarks, theOuterLinesExtensionStopsAtTheInnerLine) {
  dimenFixture f;
  f.vwall(0, 0, 100);
  f.vwall(80, 0, 100);
  f.p.manualReach = 100;
  dimenLine* inner = f.manual(-5, 110, 90, 110);
  dimenLine* outer = f.manual(-5, 130, 90, 130);
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->marks[0].extension, 30);
  outer->updateDimenLine();
  EXPECT_EQ(outer->marks[0].extension, 20);
  EXPECT_EQ(inner->marks[0].extension, 10);
}

TEST(dimenTransFrom, marksOfAReplacedWallMoveToItsSuccessor) {
  threeWalls f;
  wall* nw = f.vwall(61, 0, 40);
  nw->dimenTransFrom(f.w[1]);
  EXPECT_EQ(f.l->marks[1].item, nw);
  // A two-mark line that would measure one wall twice goes.
  dimenLine* two = f.manual(-5, 20, 10, 20);
  ASSERT_EQ(two, nullptr);
}

TEST(moveDimen, anOpeningDragShowsALineOutsideItsWallBetweenTheNearestWalls) {
  dimenFixture f;
  f.p.manualReach = 100;
  f.vwall(0, -50, 100);
  f.vwall(200, -50, 100);
  f.vwall(400, -50, 100);
  wall* outside = f.plain(0, 0, 400, 0, 6.0);
  door* d = new door(120, 36, leftSide, outside, 335);
  outside->openAdd(d);
  d->side = 1;  // outside is to the right of the wall: south
  d->depth = 4;
  plist lines;
  ASSERT_EQ(dimenLine::moveDimen(location(120, 0), vector(dimenFixture::code(0, 1)), d, lines), 1);
  ASSERT_EQ(lines.numNodes(), 1);
  dimenLine* l = static_cast<dimenLine*>(lines.at(0));
  EXPECT_NEAR(l->location::y, -22.0, 1e-9);  // 18 plus the door's depth outside the wall
  ASSERT_EQ(l->numMarks, 3);
  EXPECT_FLOAT_EQ(l->marks[0].pos, 0.0f);
  EXPECT_FLOAT_EQ(l->marks[2].pos, 200.0f);
  EXPECT_EQ(l->selMark, 1);
  EXPECT_EQ(l->marks[1].item, d);
  dimenLine::fixDimen(vector(12, 0, dimenFixture::code(1, 0)), lines);
  EXPECT_FLOAT_EQ(l->marks[1].pos, 132.0f);
  dimenLine::eraseDimen(bTrue, lines);
  EXPECT_EQ(f.lines(), 0);
}

}  // namespace
