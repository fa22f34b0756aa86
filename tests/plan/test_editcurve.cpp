// The curved-wall tool: which end of which curve a press picks, and a dragged end that lets go
// of its wall and joins another wall's end at the release.
#include <gtest/gtest.h>

#include "CADN/editdrive.h"
#include "curvelines.h"
#include "plan/curvewall.h"
#include "plan/editcurve.h"
#include "toolfixture.h"

namespace {

struct EditCurve : ::testing::Test, toolFixture {
  EditCurve() { p.snapDist = 5.5; }
  editCurve* pick(double x, double y) {
    location q(x, y);
    editCurve* t = editCurve::startEdit(q, 359);
    if (t) {
      t->armed = 1;
      eState = t;
    }
    return t;
  }
};

}  // namespace

TEST_F(EditCurve, APressPicksTheEndItLiesBeyondBeforeANearerEndBehindIt) {
  // A half circle from (100, 20) north over (50, 70) to (0, 20).
  curveWall* a = FormCurveWall(endLine(100, 20, 0, 1), endLine(0, 20, 0, 1));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(pick(111, 20), nullptr) << "11 inches from every end";
  // 3 inches behind a's end 0: a's end it is while no other end is in reach.
  editCurve* t = pick(100, 17);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->curve, a);
  EXPECT_EQ(t->editEnd, startEnd);
  EXPECT_EQ(t->numHandles, 2);
  cHeapDelete(t);
  eState = nullptr;
  // A second curve with an end 6 inches from the press, which lies on its curve's side.
  curveWall* b = FormCurveWall(endLine(100, 11, 0, 1), endLine(130, 11, 0, 1));
  ASSERT_NE(b, nullptr);
  t = pick(100, 17);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->curve, b);
  EXPECT_NEAR(b->arc.endLine[t->editEnd].location::x, 100, 1e-9);
}

TEST_F(EditCurve, ADraggedEndLetsGoOfItsWallAndJoinsTheWallItIsReleasedAt) {
  wall* first = stroke(100, -40, 100, 20, 4);
  wall* second = stroke(140, -40, 140, 20, 4);
  ASSERT_TRUE(first && second);
  curveWall* c = FormCurveWall(endLine(100, 20, 0, 1), endLine(0, 20, 0, 1));
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->vert(0), first->vert(1));
  editCurve* t = pick(100, 21);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(editPress(win, 0, at(100, 20)), t);
  EXPECT_EQ(first->vert(1)->wallsHere.numNodes(), 1) << "the end let go of the wall at the press";
  editMove(win, at(120, 21));
  editMove(win, at(139, 22));
  editRelease(win);
  EXPECT_EQ(c->vert(0), second->vert(1)) << "released by the other wall's end, it joins it";
  EXPECT_EQ(second->vert(1)->wallsHere.numNodes(), 2);
  EXPECT_EQ(faults(false), "");
}
