// A bow window is found under the mouse away from its wall line, by its arc, with the part of it
// that the point lies over.
#include <gtest/gtest.h>

#include <cmath>

#include "../plan/planfixture.h"
#include "items/bowwindow.h"
#include "items/editopening.h"
#include "plan/planalloc.h"

namespace {

struct pickFixture : planFixture {
  wall* w = nullptr;
  bowWindow* bow = nullptr;
  pickFixture() {
    p.roomDefaults.trimWidth = 40;
    w = stroke(0, 0, 240, 0, 6.0);
  }
  void place(int side) {
    bow = new bowWindow(120, 70, static_cast<whichSide>(side), w, 5);
    w->openAdd(bow);
  }
  // A point on the bow's outer arc, at angle a from the line through its centre across the wall.
  location onArc(double a) const {
    const vector u = w->unitVector(), out = bow->side == 0 ? w->unitVectLeft() : w->unitVectRight();
    const double r = bow->radius;
    return location(bow->centre.x + (out.x * std::cos(a) + u.x * std::sin(a)) * r,
                    bow->centre.y + (out.y * std::cos(a) + u.y * std::sin(a)) * r);
  }
};

}  // namespace

TEST(BowWindow, FoundByItsArcWithThePartUnderThePoint) {
  for (int side : {0, 1}) {
    pickFixture f;
    f.place(side);
    struct {
      double angle;
      int part;
    } cases[] = {{0.0, 2}, {-0.6, 0}, {0.6, 1}};
    for (const auto& c : cases) {
      opening* found = nullptr;
      int part = 3;
      double d = 0;
      EXPECT_EQ(f.p.findBayWall(f.onArc(c.angle), found, part, d, 3.0), f.w) << side << " " << c.angle;
      EXPECT_EQ(found, f.bow);
      EXPECT_EQ(part, c.part) << side << " " << c.angle;
    }
    // Away from the arc, or far behind the wall on the room's side, nothing is found.
    opening* found = nullptr;
    int part = 3;
    double d = 0;
    const location mid = f.onArc(0.0), c = f.bow->centre;
    const location off(c.x + (mid.x - c.x) * 0.7, c.y + (mid.y - c.y) * 0.7);
    EXPECT_EQ(f.p.findBayWall(off, found, part, d, 3.0), nullptr);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(d, 32766.0);
  }
}

TEST(BowWindow, TheWindowCommandTakesTheWindowOfTheBowTheOthersTheBow) {
  pickFixture f;
  f.place(0);
  struct {
    int mode;
    bool window;
  } cases[] = {{341, true}, {342, false}, {359, false}};
  for (const auto& c : cases) {
    location at = f.onArc(0.0);
    int refused = 0;
    editOpening* t = editOpening::startEdit(at, c.mode, refused);
    ASSERT_NE(t, nullptr) << c.mode;
    EXPECT_EQ(t->item, c.window ? static_cast<opening*>(&f.bow->bowWind) : f.bow) << c.mode;
    t->finishEdit(nullptr);
    cHeapDelete(t);
    EXPECT_EQ(f.bow->bowWind.owner, &f.bow->bowWall);
  }
}
