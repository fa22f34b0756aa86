// The CAD drawing: hit tests with best and runner-up, drawing for screen and print, reference points, the Snap To requests, breaking at a point, and the small figures.
#include <gtest/gtest.h>

#include <cmath>

#include "cadfixture.h"

namespace {
// Compares each axis by itself to 1e-9, for coordinates that should be exact but for rounding.
bool near(const location& a, double x, double y) { return std::fabs(a.x - x) < 1e-9 && std::fabs(a.y - y) < 1e-9; }
}  // namespace

TEST(cadPicture, findObjectTakesTheNearestAndThenTheRunnerUp) {
  cadFixture fx;
  line* a = fx.addLine(-10, 0.2, 10, 0.2);
  line* b = fx.addLine(-10, -0.3, 10, -0.3);
  double d;
  whichEnd e;
  line* part = nullptr;
  const location at(0.0, 0.0);
  // An end of 2 means that the body of the line was hit and neither of its ends.
  EXPECT_EQ(fx.pic->findObject(&at, nullptr, d, e, &part, 0), a);
  EXPECT_NEAR(d, 0.2, 1e-12);  // right of the line, which runs east
  EXPECT_EQ(e, 2);
  // A null location does no new search: it hands out the runner-up kept from the call before, so
  // it must follow directly on the search it belongs to. The distance is negative because the
  // origin lies left of this line.
  EXPECT_EQ(fx.pic->findObject(nullptr, nullptr, d, e, &part, 0), b);
  EXPECT_NEAR(d, -0.3, 1e-12);
  EXPECT_EQ(fx.pic->findObject(&at, a, d, e, &part, 0), b);  // the excepted figure is passed over
  // Exactly at the snap distance is not near.
  const location off(0.0, 1.2);
  // The line at y = 0.2 is 1.0 away, which equals the snap distance. With nothing found the end is
  // 3 and the distance reads as the snap distance itself.
  EXPECT_EQ(fx.pic->findObject(&off, nullptr, d, e, &part, 0), nullptr);
  EXPECT_EQ(e, 3);
  EXPECT_DOUBLE_EQ(d, 1.0);
}

TEST(cadPicture, runnerUpOfAPolylineKeepsItsOwnMemberAndEnd) {
  cadFixture fx;
  fx.draw(0, 0, 10, 0);
  fx.draw(10, 0, 10, 10);
  line* lone = fx.addLine(0, 0.5, 10, 0.5);
  double d;
  whichEnd e;
  line* part = nullptr;
  const location at(8.0, 0.1);
  cadObjectC* best = fx.pic->findObject(&at, nullptr, d, e, &part, 0);
  ASSERT_EQ(best->which(), cc::polyLine);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->listIndex, 0);
  EXPECT_EQ(e, 2);
  EXPECT_EQ(fx.pic->findObject(nullptr, nullptr, d, e, &part, 0), lone);
  // The runner-up belongs to no polyline, so the member left by the first call must be cleared and
  // not carried over.
  EXPECT_EQ(part, nullptr);
  EXPECT_EQ(e, 2);
  EXPECT_NEAR(d, 0.4, 1e-12);
}

TEST(cadPicture, hiddenAndSpecialFigures) {
  cadFixture fx;
  northPoint* n = new northPoint(cadFixture::seg(0, 0, 0, 10));
  double d;
  whichEnd e;
  const location at(0.1, 5.0);
  EXPECT_EQ(fx.pic->findObject(&at, nullptr, d, e, nullptr, 0), n);
  EXPECT_EQ(fx.pic->findObject(&at, nullptr, d, e, nullptr, 1), n);
  // With 2 as the last argument the north point is passed over, though 0 and 1 both find it.
  EXPECT_EQ(fx.pic->findObject(&at, nullptr, d, e, nullptr, 2), nullptr);
  // Clearing this flag hides the north point, and what is hidden cannot be hit.
  fx.pic->showFlags &= ~0x10;
  EXPECT_EQ(fx.pic->findObject(&at, nullptr, d, e, nullptr, 0), nullptr);
  pictframe* f = new pictframe(cadFixture::seg(20, 0, 30, 0), 8);
  fx.pic->frame = f;
  // The frame is 8 high about y = 0, so its top edge is at y = 4, only 0.1 from here. The miss
  // below is due to the flag and not to distance.
  const location edge(25.0, 4.1);
  EXPECT_EQ(fx.pic->findObject(&edge, nullptr, d, e, nullptr, 0), nullptr);
  fx.pic->showFlags |= 0x40;
  EXPECT_EQ(fx.pic->findObject(&edge, nullptr, d, e, nullptr, 1), f);
  EXPECT_EQ(n->makeCopy(), nullptr);
  dimenLine2 dl(cadFixture::seg(0, 0, 1, 0));
  EXPECT_EQ(dl.listIndex, -1);
  EXPECT_EQ(dl.makeCopy(), nullptr);
  cadDelete(f);
  // Deleting the frame also clears the drawing's pointer to it, which would otherwise dangle.
  EXPECT_EQ(fx.pic->frame, nullptr);
}

TEST(cadPicture, snapDistanceIsOnePercentOfTheViewWidth) {
  devTrans v(800, 600, 40, 30);
  picture::setMin(&v, 1);
  // The view is 40 inches wide, and one percent of that is 0.4.
  EXPECT_NEAR(picture::gSnapDist, 0.4, 1e-12);
  EXPECT_EQ(picture::gI, 1);
  // Both values are static and outlive this test, so they are put back for the tests that count on
  // a snap distance of 1.0.
  picture::gI = 0;
  picture::gSnapDist = 1.0;
}

// The probed pixels follow from 20 pixels an inch with the origin at (400, 300). The frame's top
// edge at y = 3 falls on row 300 - 60 = 240; the point at (8, 8) falls on (560, 140), and (557,
// 137) lies on a diagonal of its cross.
TEST(cadPicture, printingDrawsNeitherPointsNorTheFrame) {
  cadFixture fx;
  fx.pic->showFlags |= 0x40;
  pictframe* f = new pictframe(cadFixture::seg(-5, 0, 5, 0), 6);
  fx.pic->frame = f;
  fx.pic->placePoint(fx.win, location(8.0, 8.0), 1);
  HDC mem = CreateCompatibleDC(nullptr);
  // A fresh memory DC holds a monochrome bitmap, so this one is monochrome too. That is enough
  // here, as the test only tells white from not white.
  HBITMAP bm = CreateCompatibleBitmap(mem, 800, 600);
  SelectObject(mem, bm);
  RECT all{0, 0, 800, 600};
  FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  fx.pic->drawPict(mem, all, 1);
  EXPECT_EQ(GetPixel(mem, 400, 240), RGB(255, 255, 255));  // the frame's top edge
  EXPECT_EQ(GetPixel(mem, 557, 137), RGB(255, 255, 255));  // a stroke of the point's cross
  // The screen pass on the same bitmap proves that the two pixels do lie on the frame and the
  // cross; without it the white results above could come from probing the wrong place.
  fx.pic->drawPict(mem, all, 0);
  EXPECT_NE(GetPixel(mem, 400, 240), RGB(255, 255, 255));
  EXPECT_NE(GetPixel(mem, 557, 137), RGB(255, 255, 255));
  // The DC goes first, because a bitmap cannot be deleted while it is selected into one.
  DeleteDC(mem);
  DeleteObject(bm);
}

// The frame starts at (3, 4), so everything shifts by (-3, -4) and the line's start goes from (5,
// 5) to (2, 1). The view must shift to match, or the device position compared below would jump.
TEST(cadPicture, zeroFrameMovesTheDrawingButNothingOnScreen) {
  cadFixture fx;
  pictframe* f = new pictframe(cadFixture::seg(3, 4, 13, 4), 6);
  fx.pic->frame = f;
  line* l = fx.addLine(5, 5, 8, 9);
  const location before = fx.view.toDev(l->vgetLoc(endEnd));
  fx.pic->zeroFrame();
  EXPECT_TRUE(near(*static_cast<location*>(f), 0, 0));
  EXPECT_TRUE(near(l->vgetLoc(startEnd), 2, 1));
  const location after = fx.view.toDev(l->vgetLoc(endEnd));
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
}

TEST(cadNorth, arrowTipAndUprightLetter) {
  cadFixture fx;
  northPoint* n = new northPoint(cadFixture::seg(0, 0, 100, 0));  // pointing east
  const auto recs = fx.displayList([&](HDC dc) { n->draw(dc); });
  // The arrow makes 11 records and the letter 3. In each, index 0 is the type, 1 and 2 are the
  // start, 3 and 4 the end.
  ASSERT_EQ(recs.size(), 11u + 3u);
  bool tip = false;
  for (std::size_t i = 0; i < 11; ++i)
    if (std::fabs(recs[i][3] - 100) < 1e-4 && std::fabs(recs[i][4]) < 1e-4) tip = true;
  EXPECT_TRUE(tip);
  // The letter's strokes: up the left, diagonally down, up the right, around (130, 0).
  EXPECT_NEAR(recs[11][1], 125, 1e-4);
  EXPECT_NEAR(recs[11][2], -9, 1e-4);
  EXPECT_NEAR(recs[11][3], 125, 1e-4);
  EXPECT_NEAR(recs[11][4], 9, 1e-4);
  // The last stroke ends at the top right. The letter thus spans 125 to 135 across and -9 to 9 up,
  // so it stands upright although the arrow points east.
  EXPECT_NEAR(recs[13][3], 135, 1e-4);
  EXPECT_NEAR(recs[13][4], 9, 1e-4);
}

TEST(cadPoints, aSecondClickNearTheFirstPointMakesItCurrentAgain) {
  cadFixture fx;
  point* a = fx.pic->placePoint(fx.win, location(1.0, 1.0), 0);
  point* b = fx.pic->placePoint(fx.win, location(5.0, 1.0), 0);
  EXPECT_EQ(fx.pic->currentPoint(), b);
  // This click is 0.2 from the first point, within the snap distance, so that point is returned
  // and no third one is made.
  EXPECT_EQ(fx.pic->placePoint(fx.win, location(1.2, 1.0), 0), a);
  EXPECT_EQ(fx.pic->currentPoint(), a);
  EXPECT_EQ(fx.pic->points.numNodes(), 2);
  EXPECT_EQ(b->current, 0);
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
}

TEST(cadPoints, withoutObjectSnapTheGridPlacesThePoint) {
  cadFixture fx;
  picture::gSnapType = 0;
  picture::mGrid[0] = 16;
  point* p = fx.pic->placePoint(fx.win, location(3.4, 7.6), 0);
  // Each axis rounds to the nearest whole inch: 3.4 to 3 and 7.6 to 8.
  EXPECT_TRUE(near(*p, 3, 8));
}

TEST(cadPoints, deletingTheCurrentPointMakesTheNextCurrent) {
  cadFixture fx;
  point* a = fx.pic->placePoint(fx.win, location(1.0, 1.0), 1);
  fx.pic->placePoint(fx.win, location(5.0, 1.0), 1);
  // The return value is the point that is current after the deletion, not the one deleted.
  EXPECT_EQ(fx.pic->delCurrPoint(fx.win), a);
  EXPECT_EQ(a->current, 1);
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
  point* b = fx.pic->placePoint(fx.win, location(9.0, 1.0), 1);
  // The two points merge. The test uses neither pointer afterwards and checks only the count, so
  // it does not matter which of them survives.
  b->move(fx.win, location(1.0, 1.0));  // onto a: one point stays there
  EXPECT_EQ(fx.pic->points.numNodes(), 1);
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
  fx.pic->delAllPoints(fx.win);
  EXPECT_EQ(fx.pic->points.numNodes(), 0);
}

TEST(cadPoints, theLineEndPointFollowsTheLineDrawnLast) {
  cadFixture fx;
  fx.draw(0, 0, 10, 0);
  ASSERT_NE(fx.pic->currPoint, nullptr);
  EXPECT_TRUE(near(*fx.pic->currPoint, 10, 0));
  fx.draw(10, 0, 10, 6);
  ASSERT_NE(fx.pic->currPoint, nullptr);
  EXPECT_TRUE(near(*fx.pic->currPoint, 10, 6));
  // The second stroke leaves no point behind at (10, 0): there is one line-end point, and it is
  // now at (10, 6).
  EXPECT_EQ(fx.pic->points.numNodes(), 1);
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
}

TEST(cadSnap, snapRequests) {
  // A request reaches 100 inches: the nearest figure is the line along y = 0, except for the
  // intersection, where the second line crosses it.
  struct snapCase {
    int type;
    double px, py;  // the current point before
    double wx, wy;  // after
    // At 40 the second line is much farther off than the first and does not affect the result. At
    // 10 it crosses the first line at (10, 0), which gives the intersection.
    double secondX;
  } cases[] = {
      {5, 9.0, 3.0, 10, 0, 40},   // item end
      {6, 4.0, 3.0, 4, 0, 40},    // item
      {7, 9.0, 3.0, 5, 0, 40},    // line midpoint
      {8, 11.0, 2.0, 10, 0, 10},  // intersection of the two nearest figures
      {4, 7.5, 7.5, 8, 8, 40},    // another point
  };
  for (const snapCase& c : cases) {
    cadFixture fx;
    fx.addLine(0, 0, 10, 0);
    fx.addLine(c.secondX, -5, c.secondX, 5);
    // This point is there in every case, but only type 4 looks for it.
    fx.pic->placePoint(fx.win, location(8.0, 8.0), 1);
    point* p = fx.pic->placePoint(fx.win, location(c.px, c.py), 1);
    fx.pic->requestSnap(fx.win, c.type, nullptr);
    EXPECT_TRUE(near(*p, c.wx, c.wy)) << c.type << ": " << p->x << "," << p->y;
    // A request works with its own snap type and reach; if these stayed behind, every later hit
    // test would be changed.
    EXPECT_EQ(picture::gSnapType, 1) << "restored";
    EXPECT_DOUBLE_EQ(picture::gSnapDist, 1.0) << "restored";
    EXPECT_EQ(cadCheck::check(*fx.pic), "");
  }
  // Snap To Point without another point leaves it where it was.
  cadFixture fx;
  point* p = fx.pic->placePoint(fx.win, location(3.0, 3.0), 1);
  fx.pic->requestSnap(fx.win, 4, nullptr);
  EXPECT_TRUE(near(*p, 3, 3));
}

TEST(cadSnap, itemEndAttachesAFreePointUnlessTheEndIsJoined) {
  cadFixture fx;
  line* l = fx.addLine(0, 0, 10, 0);
  point* p = fx.pic->placePoint(fx.win, location(9.0, 2.0), 1);
  fx.pic->requestSnap(fx.win, 5, nullptr);
  EXPECT_EQ(p->owner, l);
  EXPECT_EQ(p->ownerEnd, 1);
  // The attached point now drags the end with it onto another point.
  fx.pic->placePoint(fx.win, location(12.0, 2.0), 1);
  // Placing the target made it current, and a request acts on the current point. Clicking 0.1 from
  // the attached point makes that one current again.
  EXPECT_EQ(fx.pic->placePoint(fx.win, location(10.0, 0.1), 0), p);
  fx.pic->requestSnap(fx.win, 4, nullptr);
  EXPECT_TRUE(near(l->vgetLoc(endEnd), 12, 2));
  // The attached point landed on the target, and only one point stays at a place.
  EXPECT_EQ(fx.pic->points.numNodes(), 1);
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
  cadFixture fy;
  fy.draw(0, 0, 10, 0);
  fy.draw(10, 0, 10, 10);
  point* q = fy.pic->placePoint(fy.win, location(9.5, 0.5), 1);
  fy.pic->requestSnap(fy.win, 5, nullptr);
  EXPECT_TRUE(near(*q, 10, 0));
  // Two members meet at (10, 0), so the point moves there but is attached to neither.
  EXPECT_EQ(q->owner, nullptr);
}

TEST(cadSnap, aMarkedItemMovesOntoTheCurrentPoint) {
  cadFixture fx;
  line* l = fx.addLine(0, 0, 10, 0);
  fx.pic->placePoint(fx.win, location(20.0, 20.0), 1);
  // With an item given, the item moves and the point stays. The midpoint (5, 0) goes to (20, 20),
  // a shift of (15, 20) for both ends.
  fx.pic->requestSnap(fx.win, 7, l);
  EXPECT_TRUE(near(l->vgetLoc(startEnd), 15, 20));
  EXPECT_TRUE(near(l->vgetLoc(endEnd), 25, 20));
}

TEST(cadBreak, breakingALineAtThePoint) {
  struct breakCase {
    double at;
    int lines;
  } cases[] = {{0.3, 1}, {5.0, 2}, {9.6, 1}};
  for (const breakCase& c : cases) {
    cadFixture fx;
    fx.addLine(0, 0, 10, 0);
    fx.pic->placePoint(fx.win, location(c.at, 0.0), 1);
    EXPECT_EQ(fx.pic->breakItem(nullptr, nullptr), c.lines == 2 ? 1 : 0) << c.at;
    EXPECT_EQ(fx.count(cc::line), c.lines) << c.at;
    if (c.lines == 2) {
      for (cadObjectC* f : fx.figures()) EXPECT_NEAR(f->length, 5.0, 1e-12);
    }
    EXPECT_EQ(cadCheck::check(*fx.pic), "");
  }
  cadFixture fx;
  EXPECT_EQ(fx.pic->breakItem(nullptr, nullptr), 0);  // no current point
}

TEST(cadBreak, breakingAMemberSplitsTheChainAtThePoint) {
  for (int reversedMiddle = 0; reversedMiddle < 2; ++reversedMiddle) {
    cadFixture fx;
    line* a = fx.addLine(0, 0, 10, 0);
    line* b = reversedMiddle ? fx.addLine(10, 10, 10, 0) : fx.addLine(10, 0, 10, 10);
    line* c = fx.addLine(10, 10, 0, 10);
    // The flag has to agree with the way the line was drawn: this member runs from (10, 10) to
    // (10, 0), but the chain passes through it the other way. Both passes therefore describe the
    // same outline.
    b->reversed = static_cast<BYTE>(reversedMiddle);
    fx.chain({a, b, c});
    fx.pic->placePoint(fx.win, location(10.0, 4.0), 1);
    EXPECT_EQ(fx.pic->breakItem(nullptr, nullptr), 1);
    EXPECT_EQ(fx.polylines().size(), 2u) << reversedMiddle;
    // The break at (10, 4) leaves the first line with one piece and the last line with the other,
    // in separate polylines.
    EXPECT_EQ(a->owner == c->owner, false);
    EXPECT_EQ(cadCheck::check(*fx.pic), "") << reversedMiddle;
  }
  // Near a joint the break cuts the joint instead.
  cadFixture fx;
  fx.draw(0, 0, 10, 0);
  fx.draw(10, 0, 10, 10);
  fx.pic->placePoint(fx.win, location(9.8, 0.0), 1);
  // The result is 0 because no line was split, yet the joint 0.2 away has been cut and both
  // members are loose lines again.
  EXPECT_EQ(fx.pic->breakItem(nullptr, nullptr), 0);
  EXPECT_EQ(fx.polylines().size(), 0u);
  EXPECT_EQ(fx.count(cc::line), 2);
}

TEST(cadDisplayList, recordsHaveTheirStoredLengths) {
  cadFixture fx;
  line* l = fx.addLine(0, 0, 3, 4);
  cirArc* a = fx.arc(cadFixture::seg(1, 0, -1, 0), location(0, 0), rightSide);
  circle* c = new circle(cadFixture::seg(0, 0, 4, 0));
  box* b = new box(cadFixture::seg(0, 0, 10, 0), 4.0);
  const auto recs = fx.displayList([&](HDC dc) {
    l->draw(dc);
    a->draw(dc);
    c->draw(dc);
    b->draw(dc);
  });
  ASSERT_EQ(recs.size(), 4u);
  // Type, then the floats: 21, 33, 17 and 29 bytes with the length, type and pad byte.
  const std::size_t floats[4] = {4, 7, 3, 6};
  const int types[4] = {cc::line, cc::arcc, cc::circle, cc::box};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<int>(recs[i][0]), types[i]);
    // Index 0 is the type, so the rest are the floats. The line's 4 take 16 bytes, and 5 more make
    // the 21.
    EXPECT_EQ(recs[i].size() - 1, floats[i]);
  }
  EXPECT_FLOAT_EQ(recs[1][7], 1.0f);  // the arc's radius
  EXPECT_FLOAT_EQ(recs[3][5], 4.0f);  // the box's height
}

TEST(cadDisplayList, anOvalsFourArcsCloseRound) {
  cadFixture fx;
  oval* o = new oval(cadFixture::seg(2, 1, 14, 7), 5.0);
  const auto recs = fx.displayList([&](HDC dc) { o->draw(dc); });
  ASSERT_EQ(recs.size(), 4u);
  auto start = [&](int i) { return location(recs[i][1], recs[i][2]); };
  auto end = [&](int i) { return location(recs[i][3], recs[i][4]); };
  // Drawn in the order end arc, far end arc, right side, left side; each ends where the next
  // one round the outline begins.
  EXPECT_LT(end(0).DistToLoc(start(2)), 1e-4);
  EXPECT_LT(end(2).DistToLoc(start(1)), 1e-4);
  EXPECT_LT(end(1).DistToLoc(start(3)), 1e-4);
  // The records link up in the order 0, 2, 1, 3 and back to 0. The tolerance is wide because they
  // hold floats.
  EXPECT_LT(end(3).DistToLoc(start(0)), 1e-4);
  for (int i = 0; i < 4; ++i) {
    const location c(recs[i][5], recs[i][6]);
    EXPECT_NEAR(start(i).DistToLoc(c), recs[i][7], 1e-4);
    EXPECT_NEAR(end(i).DistToLoc(c), recs[i][7], 1e-4);
  }
}
