// The select tool's polyline side moves and corner fillets, driven as the shell drives them.
#include <gtest/gtest.h>

#include <cmath>

#include "CADN/modclass.h"
#include "geometry/heapcheck.h"
#include "modcase.h"

TEST(cadModifyParts, aPolylineSideBetween45DegreeNeighboursStopsAtOneInch) {
  modCase fc;
  polyLine* P = fc.trapezoid();
  ASSERT_TRUE(fc.drag(location(5.0, 0.0), 0, location(5.0, 0.0), location(5.0, 20.0)));
  line* bottom = P->member(0);
  EXPECT_NEAR(bottom->length, 1.0, 1e-6);
  EXPECT_NEAR(bottom->location::y, 4.5, 1e-6);
  // The neighbours' touching ends followed; their far ends stayed.
  EXPECT_NEAR(P->member(1)->getLoc(startEnd).x, bottom->getLoc(endEnd).x, 1e-6);
  EXPECT_NEAR(P->member(1)->getLoc(endEnd).x, 5.4, 1e-9);
  EXPECT_NEAR(P->member(3)->getLoc(endEnd).x, bottom->getLoc(startEnd).x, 1e-6);
  EXPECT_EQ(cadCheck::check(*fc.pic), "");
}

TEST(cadModifyParts, aPolylineSideMovedOutwardGrowsOnTheGrid) {
  modCase fc;
  polyLine* P = fc.trapezoid();
  ASSERT_TRUE(fc.drag(location(5.0, 0.0), 0, location(5.0, 0.0), location(5.0, -2.3)));
  line* bottom = P->member(0);
  EXPECT_NEAR(bottom->location::y, -2.0, 1e-6) << "snapped to whole inches";
  EXPECT_NEAR(bottom->length, 14.0, 1e-6);
  EXPECT_EQ(cadCheck::check(*fc.pic), "");
}

TEST(cadModifyParts, aSideAlongItsNeighbourIsRefused) {
  modCase fc;
  // The second member runs on in nearly the same direction as the first.
  fc.chain({fc.addLine(0, 0, 10, 0), fc.addLine(10, 0, 20, 0.5)});
  EXPECT_FALSE(fc.drag(location(5.0, 0.0), 0, location(5.0, 0.0), location(5.0, 3.0)));
}

TEST(cadModifyParts, theFilletOfACircleOrOvalIsRefusedAndABoxCornerRounds) {
  modCase fc;
  picture::mState = 255;
  circle* c = new circle(cadFixture::seg(-30, 0, -20, 0));
  (void)c;
  const int n = 4;  // corner handles follow the n side handles
  EXPECT_FALSE(fc.drag(location(-25.0, 5.0), n, location(-30.0, 5.0), location(-28.0, 3.0)));
  box* b = new box(cadFixture::seg(0, 0, 10, 0), 10);
  // The corner at (0, 5): the guide runs inward, toward (1, -1).
  ASSERT_TRUE(fc.drag(location(5.0, 5.0), n, location(0.0, 5.0), location(2.0, 3.0)));
  EXPECT_NEAR(b->cornerRadius, 0.5 * std::sqrt(8.0), 1e-6);
}

TEST(cadModifyParts, aResizeCornerScalesAboutTheCentreAndRestoresTheView) {
  modCase fc;
  picture::mState = 252;
  box* b = new box(cadFixture::seg(0, 0, 10, 0), 4);
  const transform before = fc.view.toDevT;
  // Corner handle at (0, 2); the press 5 inches along from the middle, the drag 5 more outward.
  ASSERT_TRUE(fc.drag(location(5.0, 2.0), 4, location(0.0, 2.0), location(-5.0, 2.0)));
  // Device pixels carry the drag, so the factor is 2 to within a pixel.
  EXPECT_NEAR(b->length, 20.0, 0.1);
  EXPECT_NEAR(b->length / b->height, 2.5, 1e-9) << "both ways by one factor";
  EXPECT_NEAR(b->location::x + b->vector::x * b->length / 2, 5.0, 1e-6) << "the centre stays";
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(fc.view.toDevT.matrix[i][j], before.matrix[i][j]);
}

TEST(cadModifyParts, aLineMovedOntoAnotherLinesEndJoinsIt) {
  modCase fc;
  picture::gSnapType = 1;
  fc.addLine(0, 0, 10, 0);
  fc.addLine(12, 0, 12, 10);
  ASSERT_TRUE(fc.drag(location(5.0, 0.0), 2, location(5.0, 0.0), location(7.0, 0.0)));
  ASSERT_EQ(fc.polylines().size(), 1u);
  EXPECT_EQ(fc.polylines()[0]->numEdges(), 2);
  EXPECT_EQ(cadCheck::check(*fc.pic), "");
}

TEST(cadModifyParts, anArcsEndHandleMovesThatEndAlone) {
  modCase fc;
  cirArc* a = fc.arc(cadFixture::seg(0, 0, 10, 0), location(5.0, 0.0), rightSide);
  const location start = a->vgetLoc(startEnd);
  // The end handle dragged 4 inches on along the chord: the chord and radius grow by 1.4.
  ASSERT_TRUE(fc.drag(location(5.0, -5.0), 1, a->vgetLoc(endEnd), location(14.0, 0.0)));
  EXPECT_NEAR(a->vgetLoc(startEnd).x, start.x, 1e-9);
  EXPECT_NEAR(a->vgetLoc(endEnd).x, 14.0, 0.06);
  EXPECT_NEAR(a->getRadius(startEnd), 7.0, 0.05);
  // Dragged back past the start, the end stops short of it.
  ASSERT_TRUE(fc.drag(location(7.0, -7.0), 1, a->vgetLoc(endEnd), location(-3.0, 0.0)));
  EXPECT_GT(a->length, 0.09);
  EXPECT_EQ(cadCheck::check(*fc.pic), "");
}
