// The foundation floor takes the bay and bow windows and the fireplaces of the floor above: a bay or bow of the
// same width and depth on the foundation wall under it, a fireplace whose back stays in place.
#include <gtest/gtest.h>

#include <cmath>

#include "dimenfixture.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/fireplace.h"
#include "plan/foundation.h"
#include "roomcheck.h"

using namespace roomPlan;

namespace {

// Each test puts a bay, fireplace or bow in the bottom wall of a 240 x 120 house in p and compares
// it with the openings of the floor derived from that plan. The derived plan is held in made, and
// the destructor deletes it with cPlan switched to it for the while. derived() overwrites made, so
// a test may call it once.
struct FoundBays : ::testing::Test, dimenFixture {
  plan* made = nullptr;
  ~FoundBays() override {
    if (made) {
      masterPlan* keep = cPlan;
      cPlan = made;
      cHeapDelete(made);
      cPlan = keep;
    }
  }
  // Both ends must lie within 0.01 of y = 0, but the wall may run either way, so callers test its
  // start x before choosing a side.
  wall* bottomWall() {
    alistScan s(p.wallArray);
    while (lobject* o = s.next()) {
      wall* w = static_cast<wall*>(o);
      if (std::fabs(w->location::y) < 0.01 && std::fabs(w->eGety()) < 0.01) return w;
    }
    return nullptr;
  }
  // Gathers the openings of every derived wall, so a size of 1 also shows that no other wall got
  // one.
  std::vector<opening*> derived() {
    p.updateRooms(1);
    made = p.masterFoundation(new foundation);
    std::vector<opening*> out;
    alistScan s(made->wallArray);
    while (lobject* o = s.next())
      for (pnode* n = static_cast<wall*>(o)->openList.get(); n; n = n->next)
        out.push_back(static_cast<opening*>(n->item));
    return out;
  }
};

}  // namespace

TEST_F(FoundBays, ABayComesOverWithItsWidthDepthAndAngle) {
  box(*this, 0, 0, 240, 120);
  wall* bottom = bottomWall();
  ASSERT_NE(bottom, nullptr);
  // Outside is south: to the right of a wall starting at x = 0, to the left of one starting at
  // 240. Position 120 is the middle either way.
  auto* b = new bayWindow(120, 60, bottom->location::x < 1 ? rightSide : leftSide, bottom);
  b->cosAngle = 0;  // a box window
  b->depth = 18;
  b->setup();
  bottom->openAdd(b);
  const std::vector<opening*> got = derived();
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0]->which(), cc::bayWindow);
  auto* f = static_cast<bayWindow*>(got[0]);
  EXPECT_DOUBLE_EQ(f->width, b->width);
  EXPECT_NEAR(f->depth, 18.0, 0.0005);
  EXPECT_EQ(f->cosAngle, 0.0);
  EXPECT_EQ(f->foundMark, 255);
}

TEST_F(FoundBays, AFireplaceKeepsItsBackWhereItWas) {
  box(*this, 0, 0, 240, 120);
  wall* bottom = bottomWall();
  ASSERT_NE(bottom, nullptr);
  const int inside = bottom->location::x < 1 ? 0 : 1;  // the room lies to the left of a wall running east
  auto* o = new firePlaceO(120, 200, static_cast<whichSide>(1 - inside), bottom, static_cast<whichSide>(inside));
  bottom->openAdd(o);
  o->setDepth(10);
  // Read only after the depth is set, so it is the back of the fireplace as derived() meets it.
  const location back = o->getLocator();
  const std::vector<opening*> got = derived();
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0]->which(), cc::firePlaceO);
  auto* f = static_cast<firePlaceO*>(got[0]);
  EXPECT_EQ(f->width, 48);
  EXPECT_EQ(f->foundMark, 255);
  const location fb = f->getLocator();
  EXPECT_NEAR(fb.x, back.x, 1e-6);
  EXPECT_NEAR(fb.y, back.y, 1e-6);
}

TEST_F(FoundBays, ABowComesOverWithItsWidthDepthAndSegments) {
  box(*this, 0, 0, 240, 120);
  wall* bottom = bottomWall();
  ASSERT_NE(bottom, nullptr);
  auto* b = new bowWindow(120, 90, bottom->location::x < 1 ? rightSide : leftSide, bottom, 7);
  b->setDepth(20);
  bottom->openAdd(b);
  const std::vector<opening*> got = derived();
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0]->which(), cc::bowWindow);
  auto* f = static_cast<bowWindow*>(got[0]);
  EXPECT_EQ(f->segments, 7);
  EXPECT_DOUBLE_EQ(f->width, b->width);
  // Measured against the depth the source holds after setDepth, not against the 20 passed in.
  EXPECT_NEAR(f->depth, b->depth, 0.0005) << "the projection, not the arc height, is matched";
  EXPECT_EQ(f->foundMark, 255);
}
