// A selected landing shows a handle in the middle of each of its edges, as a selected flight
// shows handles on its sides, and a press on a handle drags that edge.
#include <gtest/gtest.h>

#include <cmath>

#include "cabinets/stairtools.h"
#include "stairfixture.h"

namespace {

LPARAM at(int x, int y) { return static_cast<LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16)); }

}  // namespace

TEST(LandingTool, EveryEdgeHasAHandleAtItsMiddleAndPressingOneDragsThatEdge) {
  // A straight run and a quarter turn; the click that makes the landing lies between the flights.
  const struct {
    double upperX, upperY, upperDeg;
    location click;
  } cases[] = {{20, -30, 90, location(20, -35)}, {30, -20, 0, location(20, -20)}};
  for (const auto& c : cases) {
    viewedStairs f;
    f.flight(20, -90, 90, 50, 20);
    f.flight(c.upperX, c.upperY, c.upperDeg, 40, 20);
    landing* l = landing::makeLanding(c.click);
    ASSERT_NE(l, nullptr) << c.upperDeg;
    location inside = c.click;
    auto* t = dynamic_cast<editLanding*>(editSection::startEdit(inside, 546));
    ASSERT_NE(t, nullptr) << c.upperDeg;
    ASSERT_EQ(t->numHandles, l->numEdges()) << c.upperDeg;
    for (int i = 0; i < t->numHandles; ++i) {
      const pvEdge* e = l->edge(i);
      const location mid = f.view.toDev(e->locAlong(e->length / 2, startEnd));
      EXPECT_EQ(t->handles[i].kind, e->length < 0.1 ? 10 : 1) << i;
      EXPECT_EQ(t->handles[i].tag, i);
      EXPECT_EQ(t->handles[i].help, 157);
      EXPECT_NEAR(t->handles[i].x, mid.x, 1) << c.upperDeg << " " << i;
      EXPECT_NEAR(t->handles[i].y, mid.y, 1) << c.upperDeg << " " << i;
    }
    // The handle of the edge that meets the lower flight, pressed and dragged 2 inches down.
    const int lo = l->loEdge;
    ASSERT_GE(lo, 0);
    t->currHandle = static_cast<int16>(lo);
    const editHandle h = t->handles[lo];
    const pvector before = *l->edge(lo);
    ASSERT_EQ(t->initEdit(nullptr, 0, at(h.x, h.y)), t);
    EXPECT_EQ(t->grabbed, lo);
    t->execEdit(nullptr, at(h.x, h.y + 8));
    t->finishEdit(nullptr);
    delete t;
    ASSERT_GE(l->loEdge, 0);
    EXPECT_NEAR(std::fabs(before.DistToLoc(l->edge(l->loEdge)->getLoc(startEnd))), 2.0, 0.01) << c.upperDeg;
    EXPECT_EQ(f.stairFaultsNow(), "") << c.upperDeg;
  }
}
