// The flight tool's release puts a flight onto the wall faces it was drawn or dragged against
// and keeps those walls' numbers on its sides.
#include <gtest/gtest.h>

#include "cabinets/stairtools.h"
#include "stairfixture.h"

namespace {

LPARAM at(int x, int y) { return static_cast<LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16)); }

}  // namespace

TEST(FlightSnap, ANewFlightDrawnNearAWallFaceLandsOnIt) {
  // Gap between the flight's right side and the wall's face as drawn (the wall's line is 3 inches
  // behind its face, and only a side within 4 inches of that line is snapped); whether it snaps.
  const struct {
    double gap;
    bool snaps;
  } cases[] = {{0, true}, {0.75, true}, {-1.5, true}, {1.5, false}};
  for (const auto& c : cases) {
    stairFixture f;
    editSection* t = editSection::create(546);
    t->initEdit(nullptr, 0, at(20, 60));
    t->execEdit(nullptr, at(120, 60));
    const double width = t->sec->width;
    // The wall runs along x below the flight; its top face at y = 3.
    wall* w = f.stroke(0, 0, 200, 0);
    ASSERT_NE(w, nullptr);
    stairSection* s = t->sec;
    static_cast<pvector&>(*s) = pvector(location(20.0, 3 + width / 2 + c.gap), location(120.0, 3 + width / 2 + c.gap), 1);
    t->finishEdit(nullptr);
    delete t;
    ASSERT_NE(s->stair, nullptr) << c.gap;
    if (c.snaps) {
      EXPECT_EQ(s->sideWall[1], w->wallNo) << c.gap;
      EXPECT_NEAR(s->getSide(1).location::y, 3, 1e-6) << c.gap;
    } else {
      EXPECT_EQ(s->sideWall[1], -1) << c.gap;
      EXPECT_NEAR(s->getSide(1).location::y, 3 + c.gap, 1e-6) << c.gap;
    }
    EXPECT_EQ(s->sideWall[0], -1) << c.gap;
    EXPECT_NEAR(s->width, width, 1e-9) << "a snap moves the flight, it does not resize it";
    EXPECT_EQ(f.stairFaultsNow(), "");
  }
}

TEST(FlightSnap, ADraggedSideSnapsOntoTheFaceItReaches) {
  stairFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  ASSERT_NE(w, nullptr);
  stairSection* s = f.flight(20, 40, 0, 100, 36);  // right side at y = 22
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->sideWall[1], -1);
  location p(70, 22);
  editGen* g = editSection::startEdit(p, 546);
  ASSERT_NE(g, nullptr);
  auto* t = static_cast<editSection*>(g);
  ASSERT_EQ(t->initEdit(nullptr, 0, at(70, 22)), t);
  ASSERT_EQ(t->grabbed, 1);
  t->execEdit(nullptr, at(70, 2));  // an inch into the wall
  t->finishEdit(nullptr);
  delete t;
  EXPECT_EQ(s->sideWall[1], w->wallNo);
  EXPECT_NEAR(s->getSide(1).location::y, 3, 1e-6);
  EXPECT_NEAR(s->getSide(0).location::y, 58, 1e-6) << "the other side stays";
  EXPECT_EQ(f.stairFaultsNow(), "");
}
