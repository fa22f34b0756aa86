// The foundation floor gets a free-standing fireplace under each fireplace in a wall that no
// foundation wall takes, and a copy of each free-standing fireplace of the floor above.
#include <gtest/gtest.h>

#include <cmath>

#include "cabinets/fireplacec.h"
#include "dimenfixture.h"
#include "items/fireplace.h"
#include "plan/foundation.h"
#include "roomcheck.h"

using namespace roomPlan;

namespace {

// Derives a foundation floor from a 240 x 120 house holding one fireplace, in an inner wall or
// standing free, and checks the free-standing fireplace found in the new plan's cabList. derived()
// leaves the new plan in made, which the destructor deletes while cPlan points to it, so it is
// called once per test.
struct FoundFire : ::testing::Test, dimenFixture {
  plan* made = nullptr;
  ~FoundFire() override {
    if (made) {
      masterPlan* keep = cPlan;
      cPlan = made;
      cHeapDelete(made);
      cPlan = keep;
    }
  }
  std::vector<firePlaceC*> derived() {
    p.updateRooms(1);
    made = p.masterFoundation(new foundation);
    std::vector<firePlaceC*> out;
    alistScan s(made->cabList);
    while (lobject* o = s.next()) {
      // An item of another kind fails the test but is not cast, so the returned pointers are all
      // firePlaceC.
      EXPECT_EQ(o->which(), cc::firePlaceC);
      if (o->which() == cc::firePlaceC) out.push_back(static_cast<firePlaceC*>(o));
    }
    return out;
  }
};

}  // namespace

TEST_F(FoundFire, AFireplaceInAWallWithNoFoundationWallUnderItStandsFree) {
  box(*this, 0, 0, 240, 120);
  wall* inner = stroke(120, 0, 120, 120);
  ASSERT_NE(inner, nullptr);
  auto* o = new firePlaceO(60, 200, rightSide, inner, leftSide);
  inner->openAdd(o);
  // The locator carries a direction as well as a point; the free-standing fireplace must start at
  // that point, face the same way and be as long as the fire's total depth.
  const pvector back = o->getLocator();
  const std::vector<firePlaceC*> got = derived();
  ASSERT_EQ(got.size(), 1u);
  firePlaceC* c = got[0];
  EXPECT_NEAR(c->location::x, back.location::x, 1e-9);
  EXPECT_NEAR(c->location::y, back.location::y, 1e-9);
  EXPECT_NEAR(c->vector::x, back.vector::x, 1e-9);
  EXPECT_NEAR(c->vector::y, back.vector::y, 1e-9);
  EXPECT_EQ(c->width, static_cast<int>(o->width));
  EXPECT_NEAR(c->vGetlength(), o->fire.totalDepth(), 1e-9);
  EXPECT_EQ(c->fire.fireWidth, c->width);
  EXPECT_EQ(c->type, 1);
  EXPECT_GE(c->listIndex, 0);
  // listIndex has to name the slot that holds the item in its own plan's list.
  EXPECT_EQ(made->cabList.at(c->listIndex), c);
}

TEST_F(FoundFire, AFreeStandingFireplaceIsCopiedWithItsRecord) {
  box(*this, 0, 0, 240, 120);
  auto* f = cHeapNew(new firePlaceC(location(100, 60), 48), 5);
  f->listIndex = static_cast<int16>(p.cabList.pAdd(f));
  // Width 60 replaces the 48 given at construction, so a fireplace newly built at 48 instead of
  // copied would fail below.
  f->setWidth(60);
  f->fire.hearthDepth = 30;
  const std::vector<firePlaceC*> got = derived();
  ASSERT_EQ(got.size(), 1u);
  firePlaceC* c = got[0];
  // The two plans must not share the object.
  EXPECT_NE(c, f);
  EXPECT_EQ(c->width, 60);
  EXPECT_EQ(c->fire.hearthDepth, 30);
  EXPECT_DOUBLE_EQ(c->location::x, 100);
  EXPECT_DOUBLE_EQ(c->location::y, 60);
  EXPECT_EQ(p.cabList.numNodes(), 1) << "the floor above keeps its own";
}
