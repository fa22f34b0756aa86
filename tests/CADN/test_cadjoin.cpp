// Joining lines into polylines as they are drawn, splitting them at a joint, merging collinear lines, and the polyline's offset, fillets and fill.
#include <gtest/gtest.h>

#include <cmath>

#include "cadfixture.h"

namespace {
bool near(const location& a, double x, double y) { return std::fabs(a.x - x) < 1e-9 && std::fabs(a.y - y) < 1e-9; }

// A closed rectangle drawn stroke by stroke from (0, 0) counter-clockwise.
polyLine* rectangle(cadFixture& fx, double w, double h) {
  fx.draw(0, 0, w, 0);
  fx.draw(w, 0, w, h);
  fx.draw(w, h, 0, h);
  cadObjectC* r = fx.draw(0, h, 0, 0);
  return r && r->which() == cc::polyLine ? static_cast<polyLine*>(r) : nullptr;
}
}  // namespace

TEST(cadJoin, strokesFromAFreeEndBuildOnePolylineThatCloses) {
  cadFixture fx;
  fx.draw(0, 0, 10, 0);
  cadObjectC* r = fx.draw(10.3, 0.2, 10, 8);  // starts near the first line's end, at an angle
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->which(), cc::polyLine);
  polyLine* P = static_cast<polyLine*>(r);
  EXPECT_EQ(P->numEdges(), 2);
  // A sharp corner where the two lines cross: both ends moved there.
  const location corner = P->member(0)->vgetLoc(endEnd);
  EXPECT_NEAR(corner.y, 0.0, 1e-9);
  EXPECT_NEAR(corner.x, 10.3 + 0.3 * 0.2 / 7.8, 1e-9);
  EXPECT_LT(corner.DistToLoc(P->member(1)->vgetLoc(P->member(1)->chainStart())), 1e-9);
  EXPECT_EQ(fx.draw(10, 8, 0, 8), P);
  EXPECT_EQ(P->numEdges(), 3);
  EXPECT_FALSE(P->isClosed());
  EXPECT_EQ(fx.draw(0, 8, 0, 0), P);
  EXPECT_EQ(P->numEdges(), 4);
  EXPECT_TRUE(P->isClosed());
  EXPECT_EQ(fx.figures().size(), 1u);
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
}

TEST(cadJoin, startToStartReversesTheSecondLine) {
  cadFixture fx;
  line* a = fx.addLine(0, 0, 10, 0);
  line* b = fx.addLine(0, 0, 0, 10);
  whichEnd be = startEnd;
  cadObjectC* r = a->connect(b, be);
  ASSERT_EQ(r->which(), cc::polyLine);
  polyLine* P = static_cast<polyLine*>(r);
  EXPECT_EQ(P->member(0), b);
  EXPECT_EQ(P->member(1), a);
  EXPECT_TRUE(near(b->vgetLoc(startEnd), 0, 10));  // b turned round
  EXPECT_EQ(be, endEnd);
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
}

TEST(cadJoin, aCollinearStrokeOnwardMergesIntoOneLine) {
  cadFixture fx;
  line* a = fx.addLine(0, 0, 10, 0);
  a->connectNew(fx.win, 1, 1);
  cadObjectC* r = fx.draw(10, 0, 16, 0);
  EXPECT_EQ(r, a);
  ASSERT_EQ(fx.figures().size(), 1u);
  EXPECT_NEAR(a->length, 16.0, 1e-9);
  EXPECT_TRUE(near(a->vgetLoc(endEnd), 16, 0));
  // The line-end point moved on to the far end of the merged line.
  ASSERT_NE(fx.pic->currPoint, nullptr);
  EXPECT_TRUE(near(*fx.pic->currPoint, 16, 0));
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
}

TEST(cadJoin, drawingBackOverACollinearLine) {
  struct backCase {
    double otherLength;
    int figuresLeft;
    double leftLength;
  } cases[] = {{4, 0, 0}, {10, 1, 4}};
  for (const backCase& c : cases) {
    cadFixture fx;
    fx.addLine(0, 0, c.otherLength, 0);
    cadObjectC* r = fx.draw(c.otherLength, 0, c.otherLength - 6, 0);  // back over it, 6 long
    EXPECT_EQ(static_cast<int>(fx.figures().size()), c.figuresLeft) << c.otherLength;
    if (c.figuresLeft == 0) {
      EXPECT_EQ(r, nullptr);
    } else {
      ASSERT_NE(r, nullptr);
      EXPECT_NEAR(static_cast<line*>(r)->length, c.leftLength, 1e-9);
    }
    EXPECT_EQ(cadCheck::check(*fx.pic), "");
  }
  // Without the erase flag nothing is cut.
  cadFixture fx;
  fx.addLine(0, 0, 10, 0);
  fx.draw(10, 0, 4, 0, 0);
  EXPECT_EQ(fx.figures().size(), 2u);
}

TEST(cadJoin, disconnectingJoints) {
  struct cutCase {
    int members;
    bool closed;
    int member;  // whose chain end is cut
    int polylines, freeLines;
  } cases[] = {
      {4, false, 1, 2, 0},  // the middle joint: two polylines of two
      {2, false, 0, 0, 2},  // the only joint: two free lines
      {3, false, 0, 1, 1},
      {3, false, 1, 1, 1},
      {4, true, 2, 1, 0},   // a closed chain opens without splitting
      {4, true, 3, 1, 0},   // also at its closing joint
  };
  for (const cutCase& c : cases) {
    cadFixture fx;
    // An open zigzag, or a closed square.
    const double zx[5] = {0, 10, 10, 20, 20}, zy[5] = {0, 0, 10, 10, 20};
    const double sx[5] = {0, 10, 10, 0, 0}, sy[5] = {0, 0, 10, 10, 0};
    const double* xs = c.closed ? sx : zx;
    const double* ys = c.closed ? sy : zy;
    for (int i = 0; i < c.members; ++i) fx.draw(xs[i], ys[i], xs[i + 1], ys[i + 1]);
    ASSERT_EQ(fx.polylines().size(), 1u);
    polyLine* P = fx.polylines().at(0);
    ASSERT_EQ(P->numEdges(), c.members);
    ASSERT_EQ(P->isClosed() != 0, c.closed);
    line* m = P->member(c.member);
    line* after = P->member((c.member + 1) % c.members);
    m->disconnect(otherEnd(m->chainStart()));
    EXPECT_EQ(static_cast<int>(fx.polylines().size()), c.polylines) << c.members << " " << c.member;
    EXPECT_EQ(fx.count(cc::line), c.freeLines) << c.members << " " << c.member;
    if (c.closed) {
      ASSERT_EQ(fx.polylines().size(), 1u);
      EXPECT_FALSE(fx.polylines()[0]->isClosed());
      EXPECT_EQ(fx.polylines()[0]->member(0), after);  // the chain now starts after the cut
    }
    EXPECT_EQ(cadCheck::check(*fx.pic), "") << c.members << " " << c.member;
  }
}

TEST(cadJoin, disconnectOfAReversedMemberCutsItsOwnJoint) {
  cadFixture fx;
  // Three lines in a chain whose middle one runs against it, as a file may hold them.
  line* a = fx.addLine(0, 0, 10, 0);
  line* b = fx.addLine(10, 10, 10, 0);
  line* c = fx.addLine(10, 10, 0, 10);
  b->reversed = 1;
  fx.chain({a, b, c});
  ASSERT_EQ(cadCheck::check(*fx.pic), "");
  whichEnd ne;
  EXPECT_EQ(b->isLinkedTo(endEnd, ne), a);
  // b's end 1, at (10, 0), meets a: cutting there leaves a alone and b with c.
  b->disconnect(endEnd);
  EXPECT_EQ(a->owner, nullptr);
  ASSERT_NE(b->owner, nullptr);
  EXPECT_EQ(b->owner, c->owner);
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
}

TEST(cadPolyline, offsetOfAClosedRectangleGrowsItAndItsRadii) {
  cadFixture fx;
  polyLine* P = rectangle(fx, 10, 5);
  ASSERT_NE(P, nullptr);
  ASSERT_TRUE(P->isClosed());
  P->outerRadius = 2;
  P->innerRadius = 2;
  P->concentric(1.0);
  EXPECT_NEAR(P->outerRadius, 3.0, 1e-12);
  EXPECT_NEAR(P->innerRadius, 1.0, 1e-12);
  double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
  for (int i = 0; i < 4; ++i)
    for (int e = 0; e < 2; ++e) {
      const location q = P->member(i)->vgetLoc(static_cast<whichEnd>(e));
      lo[0] = std::min(lo[0], q.x), lo[1] = std::min(lo[1], q.y), hi[0] = std::max(hi[0], q.x), hi[1] = std::max(hi[1], q.y);
    }
  EXPECT_NEAR(lo[0], -1, 1e-9);
  EXPECT_NEAR(lo[1], -1, 1e-9);
  EXPECT_NEAR(hi[0], 11, 1e-9);
  EXPECT_NEAR(hi[1], 6, 1e-9);
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
  // Offsetting back inward restores it.
  P->concentric(-1.0);
  EXPECT_NEAR(P->member(0)->length, 10.0, 1e-9);
}

TEST(cadPolyline, parallelPiecesMeetHalfWayInsteadOfJumpingToTheSentinel) {
  {
    cadFixture fx;
    line* a = fx.addLine(0, 0, 5, 0);
    line* b = fx.addLine(5.2, 0, 10, 0);
    polyLine P(4);
    P.conIntersect(b, startEnd, a, endEnd);
    EXPECT_TRUE(near(a->vgetLoc(endEnd), 5.1, 0));
    EXPECT_TRUE(near(b->vgetLoc(startEnd), 5.1, 0));
  }
  // A polyline holding a line in two collinear pieces, offset: the pieces stay joined.
  cadFixture fx;
  line* a = fx.addLine(0, 0, 5, 0);
  line* b = fx.addLine(5, 0, 10, 0);
  line* c = fx.addLine(10, 0, 10, 10);
  polyLine* P = fx.chain({a, b, c});
  P->concentric(1.0);
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
  EXPECT_NEAR(a->vgetLoc(endEnd).x, 5.0, 1e-9);
  EXPECT_NEAR(b->vgetLoc(startEnd).x, 5.0, 1e-9);
  EXPECT_NEAR(std::fabs(a->vgetLoc(endEnd).y), 1.0, 1e-9);
}

TEST(cadPolyline, concentricArcsDoNotDivideByZero) {
  cadFixture fx;
  // Two quarter arcs of one circle, joined at (0, 1).
  cirArc* a = fx.arc(cadFixture::seg(1, 0, 0, 1), location(0, 0), rightSide);
  cirArc* b = fx.arc(cadFixture::seg(0, 1, -1, 0), location(0, 0), rightSide);
  whichEnd be = startEnd;
  cadObjectC* r = a->connect(b, be);
  ASSERT_EQ(r->which(), cc::polyLine);
  polyLine* P = static_cast<polyLine*>(r);
  P->concentric(0.5);
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
  const location j0 = a->vgetLoc(otherEnd(a->chainStart())), j1 = b->vgetLoc(b->chainStart());
  EXPECT_LT(j0.DistToLoc(j1), 1e-9);
  EXPECT_TRUE(std::isfinite(j0.x) && std::isfinite(j0.y));
}

TEST(cadPolyline, filletIsCappedAtHalfTheShorterMember) {
  cadFixture fx;
  fx.draw(0, 0, 4, 0);
  cadObjectC* r = fx.draw(4, 0, 4, 10);
  ASSERT_EQ(r->which(), cc::polyLine);
  polyLine* P = static_cast<polyLine*>(r);
  P->outerRadius = P->innerRadius = 5;
  const auto recs = fx.displayList([&](HDC dc) { P->draw(dc); });
  int arcs = 0;
  for (const auto& rec : recs) {
    if (rec[0] != cc::arcc) continue;
    ++arcs;
    const location s(rec[1], rec[2]), e(rec[3], rec[4]);
    EXPECT_NEAR(rec[7], 2.0, 1e-5);  // the radius shrank with the tangent
    EXPECT_NEAR(s.DistToLoc(location(4.0, 0.0)), 2.0, 1e-5);
    EXPECT_NEAR(e.DistToLoc(location(4.0, 0.0)), 2.0, 1e-5);
  }
  EXPECT_EQ(arcs, 1);
  // Lines stop where the fillet starts.
  int lines = 0;
  for (const auto& rec : recs)
    if (rec[0] == cc::line) ++lines;
  EXPECT_EQ(lines, 2);
}

TEST(cadPolyline, closedSquareIsFilledOnlyWithoutFillets) {
  cadFixture fx;
  polyLine* P = rectangle(fx, 6, 6);
  ASSERT_NE(P, nullptr);
  P->fillPattern = 16;
  P->fillColor = 4;
  HDC dc = GetDC(fx.win);
  P->draw(dc);
  EXPECT_EQ(GetPixel(dc, 400 + 60, 300 - 60), graphics::getColor(4));
  ReleaseDC(fx.win, dc);
  P->outerRadius = 2;
  const auto recs = fx.displayList([&](HDC h) { P->draw(h); });
  int arcs = 0;
  for (const auto& rec : recs) arcs += rec[0] == cc::arcc;
  EXPECT_EQ(arcs, 4);
}

TEST(cadPolyline, scanVisitsEveryMemberOnceFromAnyStart) {
  cadFixture fx;
  polyLine* P = rectangle(fx, 10, 5);
  ASSERT_NE(P, nullptr);
  polyScan s(P->member(2), startEnd);
  std::vector<int> seen;
  while (line* m = s.next()) seen.push_back(m->listIndex);
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 1}));
  polyScan back(P->member(1), endEnd);
  seen.clear();
  while (line* m = back.next()) seen.push_back(m->listIndex);
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 3, 2}));
  // Sides run with the chain and wrap at both ends.
  EXPECT_TRUE(near(P->getSide(-1).getLoc(startEnd), 0, 5));
  EXPECT_TRUE(near(P->getSide(9).getLoc(startEnd), 0, 0));
}

TEST(cadPolyline, hitNamesTheMemberAndSkipsTheOneGiven) {
  cadFixture fx;
  polyLine* P = rectangle(fx, 10, 5);
  ASSERT_NE(P, nullptr);
  whichEnd e;
  line* part = nullptr;
  P->DistToLoc(location(5.0, 0.3), e, &part);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->listIndex, 0);
  line* first = part;
  P->DistToLoc(location(5.0, 0.3), e, &part);
  EXPECT_NE(part, first);
  EXPECT_EQ(part->listIndex, 2);  // the top side, the next nearest
}

TEST(cadPolyline, copyIsAnIndependentClosedChain) {
  cadFixture fx;
  polyLine* P = rectangle(fx, 10, 5);
  ASSERT_NE(P, nullptr);
  cadObjectC* c = P->makeCopy();
  ASSERT_NE(c, nullptr);
  c->move(vector(1.0, 0.0, 20.0, 1));
  EXPECT_EQ(cadCheck::check(*fx.pic), "");
  EXPECT_TRUE(static_cast<polyLine*>(c)->isClosed());
  EXPECT_TRUE(near(P->member(0)->vgetLoc(startEnd), 0, 0));
}
