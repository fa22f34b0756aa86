// The select tool's sweep handle, concentric corner and arc edits, polyline fillets, the snap of a
// moved polyline side and polyline members edited on their own.
#include <gtest/gtest.h>

#include <cmath>

#include "modcase.h"

namespace {

// A semicircle on the chord (0,0)-(10,0) about (5,0).
cirArc* halfCircle(modCase& fc) { return fc.arc(cadFixture::seg(0, 0, 10, 0), location(5.0, 0.0), rightSide); }

// How far the arc's middle lies from its chord.
double bulge(cirArc* a) {
  // The absolute value gives the same answer whichever side the arc bows to. The semicircle above
  // starts at 5.
  const location m = a->middle();
  return std::fabs(a->getPvect().DistToLoc(m));
}

}  // namespace

// Handle 4 pulls the arc's middle while both ends stay put: a bulge of 5 less 2 leaves 3. The drag
// is carried in device pixels, hence the loose 0.06, while the ends are held to 1e-9.
TEST(cadModifyEdits, theSweepHandleChangesTheBulgeAndKeepsTheChord) {
  modCase fc;
  picture::mRangle = 0;
  cirArc* a = halfCircle(fc);
  const location m = a->middle();
  // The sign of the side the arc bows to, so the drags below go inward or outward without assuming
  // where rightSide put it.
  const double out = m.y > 0 ? 1.0 : -1.0;
  ASSERT_TRUE(fc.dragHandle(m, 4, 0.0, -2.0 * out));
  EXPECT_NEAR(bulge(a), 3.0, 0.06) << "pulled 2 inches toward the chord";
  EXPECT_NEAR(a->vgetLoc(startEnd).x, 0.0, 1e-9);
  EXPECT_NEAR(a->vgetLoc(endEnd).x, 10.0, 1e-9);
  EXPECT_EQ(cadCheck::check(*fc.pic), "");
}

// Handle 3 changes the radius instead of the sweep. The pull of 2.3 counts as 2 on the grid, so
// the radius goes from 5 to 7.
TEST(cadModifyEdits, anArcsMiddleHandleOffsetsItOnTheGridAndNeverTurnsItInsideOut) {
  modCase fc;
  picture::mState = 253;
  cirArc* a = halfCircle(fc);
  const location m = a->middle();
  const double out = m.y > 0 ? 1.0 : -1.0;
  ASSERT_TRUE(fc.dragHandle(m, 3, 0.0, 2.3 * out));
  EXPECT_NEAR(a->radius, 7.0, 1e-6);
  // Unrestricted, dragged onto the centre: the last steps would leave no radius and are not taken.
  picture::mGrid[0] = 0;
  // The first drag moved the middle, so it is read again before it can serve as the next grab
  // point.
  const location m2 = a->middle();
  // Taken in full, this would leave a radius of 7 - 6.98 = 0.02. The lower bound shows that the
  // drag stopped earlier, the upper one that it was followed most of the way and not simply
  // refused.
  ASSERT_TRUE(fc.dragHandle(m2, 3, 0.0, -6.98 * out));
  EXPECT_GT(a->radius, 0.1);
  EXPECT_LT(a->radius, 2.0);
  EXPECT_EQ(cadCheck::check(*fc.pic), "");
}

// The box's middle line runs along y = 0, so with height 4 its corners lie at y = 2 and y = -2.
// The first argument of dragHandle only picks the figure, here on its top edge.
TEST(cadModifyEdits, aConcentricCornerGrowsABoxOnEverySideAboutItsMiddle) {
  modCase fc;
  picture::mState = 253;
  box* b = new box(cadFixture::seg(0, 0, 10, 0), 4);
  // Corner handle 4 (the start of side 0), dragged 1.3 inches out both ways: 1 inch on the grid.
  ASSERT_TRUE(fc.dragHandle(location(5.0, 2.0), 4, -1.3, 1.3));
  // All four sides move out by 1 inch, so each dimension grows by 2: 10 to 12 and 4 to 6.
  EXPECT_NEAR(b->length, 12.0, 1e-6);
  EXPECT_NEAR(b->height, 6.0, 1e-6);
  EXPECT_NEAR(b->centre().x, 5.0, 1e-9);
  EXPECT_NEAR(b->centre().y, 0.0, 1e-9);
}

// Corner handles follow the n side handles, so n + i is the corner where side i starts.
TEST(cadModifyEdits, aPolylineCornerBetweenTwoLinesRoundsAndOneWithAnArcIsRefused) {
  modCase fc;
  picture::mState = 255;
  polyLine* P = fc.chain({fc.addLine(0, 0, 10, 0), fc.addLine(10, 0, 10, 10)});
  const int n = P->numEdges();
  ASSERT_EQ(n, 2);
  // The corner at (10, 0) starts side 1; its guide runs into the bend.
  ASSERT_TRUE(fc.dragHandle(location(5.0, 0.0), n + 1, -2.0, 2.0));
  // Which of the two radii is set depends on the way the chain turns, so the test takes either and
  // requires the other to stay negative. The drag is sqrt(8) long and the radius is half of that,
  // sqrt(2).
  const bool outer = P->outerRadius > 0;
  EXPECT_NEAR(outer ? P->outerRadius : P->innerRadius, std::sqrt(2.0), 0.06);
  EXPECT_LT(outer ? P->innerRadius : P->outerRadius, 0.0) << "only one of the radii";
  EXPECT_EQ(cadCheck::check(*fc.pic), "");

  modCase fa;
  fa.arc(cadFixture::seg(0, 0, 10, 0), location(5.0, 0.0), rightSide);
  line* up = fa.addLine(10, 0, 10, 10);
  (void)up;
  // The arc and the line are taken back from the drawing as figures; the count is checked before
  // they are indexed.
  std::vector<cadObjectC*> fs = fa.figures();
  ASSERT_EQ(fs.size(), 2u);
  polyLine* Q = fa.chain({static_cast<line*>(fs[0]), static_cast<line*>(fs[1])});
  EXPECT_FALSE(fa.dragHandle(location(10.0, 5.0), Q->numEdges() + 1, -2.0, 2.0));
}

// Side 0 moves down 3 inches, which brings its free start from (0, 0) to (0, -3), exactly where
// the loose line begins. The two members and that line become one chain of three, and no loose
// line remains.
TEST(cadModifyEdits, aMovedPolylineSideJoinsWhatItsFreeEndNowTouches) {
  modCase fc;
  picture::gSnapType = 1;
  fc.chain({fc.addLine(0, 0, 10, 0), fc.addLine(10, 0, 10, 10)});
  fc.addLine(0, -3, 0, -10);
  ASSERT_TRUE(fc.dragHandle(location(5.0, 0.0), 0, 0.0, -3.0));
  ASSERT_EQ(fc.polylines().size(), 1u);
  EXPECT_EQ(fc.polylines()[0]->numEdges(), 3);
  EXPECT_EQ(fc.count(cc::line), 0);
  EXPECT_EQ(cadCheck::check(*fc.pic), "");
}

TEST(cadModifyEdits, withPolylinePartsAMemberIsSelectedMovedAndLeavesItsPolyline) {
  modCase fc;
  picture::mPoly = 1;
  fc.chain({fc.addLine(0, 0, 10, 0), fc.addLine(10, 0, 10, 10)});
  modClass* t = modClass::nextCadItem(fc.win, location(5.0, 0.0), nullptr, fc.pic);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->figure->which(), cc::line);
  EXPECT_EQ(t->polyPart, 1);
  cHeapDelete(t);
  // Handle 2 moves the whole line. With the member gone, one line is left of the chain, which is
  // no polyline any more, so two loose lines are expected.
  ASSERT_TRUE(fc.dragHandle(location(5.0, 0.0), 2, 0.0, -3.0));
  EXPECT_TRUE(fc.polylines().empty());
  ASSERT_EQ(fc.count(cc::line), 2);
  bool moved = false;
  // The order of the figures is not assumed: one start at y = -3 is enough.
  for (cadObjectC* f : fc.figures()) moved = moved || std::fabs(f->getLoc(startEnd).y + 3.0) < 1e-6;
  EXPECT_TRUE(moved);
  EXPECT_EQ(cadCheck::check(*fc.pic), "");
}

TEST(cadModifyEdits, aPolylinesArcHandleChangesThatMembersSweepAndTheChainStaysJoined) {
  modCase fc;
  picture::mRangle = 0;
  line* first = fc.addLine(-10, 0, 0, 0);
  cirArc* a = fc.arc(cadFixture::seg(0, 0, 10, 0), location(5.0, 0.0), rightSide);
  polyLine* P = fc.chain({first, a});
  const int n = P->numEdges();
  ASSERT_EQ(n, 2);
  // The arc handle follows the centre and rotate handles and names its member.
  modClass* t = modClass::nextCadItem(fc.win, location(-5.0, 0.0), nullptr, fc.pic);
  ASSERT_NE(t, nullptr);
  // Two sides, two corners, the centre, the rotate handle and one for the single arc make 7, so
  // the arc's handle has index 6. Its tag is the arc's index in the chain.
  ASSERT_EQ(t->numHandles, 2 * n + 3);
  EXPECT_EQ(t->handles[2 * n + 2].tag, 1);
  EXPECT_EQ(t->handles[2 * n + 2].kind, 2);
  cHeapDelete(t);
  const double out = a->middle().y > 0 ? 1.0 : -1.0;
  // The polyline is picked on its straight member, yet the handle bends the arc: 5 - 3 = 2.
  ASSERT_TRUE(fc.dragHandle(location(-5.0, 0.0), 2 * n + 2, 0.0, -3.0 * out));
  EXPECT_NEAR(bulge(a), 2.0, 0.06);
  EXPECT_NEAR(a->vgetLoc(startEnd).x, 0.0, 1e-9);
  EXPECT_NEAR(a->vgetLoc(endEnd).x, 10.0, 1e-9);
  EXPECT_EQ(cadCheck::check(*fc.pic), "");
}

TEST(cadModifyEdits, aPolylinePartSelectedOnItsOwnCanBeDeletedAndTheRestStaysWhole) {
  for (int closed = 0; closed < 2; ++closed)
    for (int which = 0; which < 4; ++which) {
      modCase fc;
      picture::mPoly = 1;
      polyLine* P = fc.chain({fc.addLine(0, 0, 10, 0), fc.addLine(10, 0, 10, 10), fc.addLine(10, 10, 0, 10),
                              fc.addLine(0, 10, 0, 0)});
      // The flag is forced both ways, so the loop covers the open and the closed square whatever
      // chain() made of the touching ends.
      if (closed && !P->isClosed()) P->setClosed(true);
      if (!closed && P->isClosed()) P->setClosed(false);
      const location on[] = {location(5, 0), location(10, 5), location(5, 10), location(0, 5)};
      modClass* t = modClass::nextCadItem(fc.win, on[which], nullptr, fc.pic);
      ASSERT_NE(t, nullptr);
      ASSERT_EQ(t->polyPart, 1);
      // The member is fetched while the tool still exists, since the tool is freed before its
      // item.
      lobject* member = t->getObject();
      cHeapDelete(t);
      // As the shell's Delete does with the selected tool's item.
      cHeapDelete(member);
      EXPECT_EQ(cadCheck::check(*fc.pic), "") << closed << " " << which;
      int edges = 0;
      // A polyline counts its members and any other figure counts one, so the sum is 3 however the
      // rest is divided, for instance into a loose line and a chain of two.
      for (cadObjectC* f : fc.figures()) edges += f->which() == cc::polyLine ? static_cast<polyLine*>(f)->numEdges() : 1;
      EXPECT_EQ(edges, 3) << closed << " " << which;
    }
}

TEST(cadModifyEdits, tabFromAPolylinePartStepsToTheFigureBeneathAndBack) {
  modCase fc;
  picture::mPoly = 1;
  fc.chain({fc.addLine(0, 0, 10, 0), fc.addLine(10, 0, 10, 10)});
  line* under = fc.addLine(2, 0, 8, 0);
  modClass* t = modClass::nextCadItem(fc.win, location(5.0, 0.0), nullptr, fc.pic);
  ASSERT_NE(t, nullptr);
  cadObjectC* first = t->figure;
  // Passing the last figure asks for the next one at the same place. Both lie under (5, 0) at
  // distance 0, so the test does not fix which comes first, only that two steps lead back to it.
  modClass* u = modClass::nextCadItem(fc.win, location(5.0, 0.0), first, fc.pic);
  ASSERT_NE(u, nullptr);
  EXPECT_NE(u->figure, first);
  EXPECT_TRUE(u->figure == under || first == under);
  modClass* v = modClass::nextCadItem(fc.win, location(5.0, 0.0), u->figure, fc.pic);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->figure, first);
  cHeapDelete(t);
  cHeapDelete(u);
  cHeapDelete(v);
}
