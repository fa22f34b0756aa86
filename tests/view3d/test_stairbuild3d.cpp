// Building whole staircases in 3D: the staircase's surfaces are numbered for it, the model is
// let go after the build, an edit replaces only its own staircase, and a flight comes out the
// same at every standard direction.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../cabinets/stairfixture.h"
#include "build3dfixture.h"
#include "view3d/buildhooks.h"

namespace {

struct stairBuild3D : build3DFixture, ::testing::Test {
  stairBuild3D() { p.roomDefaults.ceilingHeight = 96 * 16; }

  std::map<int, int> codesOwnedBy(int owner) {
    std::map<int, int> n;
    for (surface* s : all())
      if (s->ownerNo == owner) ++n[s->partCode];
    return n;
  }
};

}  // namespace

TEST_F(stairBuild3D, BuildStampsEverySurfaceWithTheStaircaseAndLetsTheModelGo) {
  stairSection* f = newFlight(p, 0, 0, 0, 100);
  ASSERT_NE(f, nullptr);
  stairCase* s = f->stair;
  makeStair3D(s, &model);
  EXPECT_EQ(buildPlan3D, nullptr);
  ASSERT_FALSE(all().empty());
  for (surface* x : all()) {
    EXPECT_EQ(x->ownerNo, s->stairNo);
    EXPECT_GE(x->partCode, 52);
    EXPECT_LE(x->partCode, 58);
  }
  // A new staircase has the railing: both sides of the flight are railed.
  const auto n = codesOwnedBy(s->stairNo);
  EXPECT_EQ(n.at(56), 2 * (4 * f->treads + 2));
  EXPECT_EQ(n.at(58), 2 * 4 * 2 * f->treads);
  buildPlan3D = &model;
}

TEST_F(stairBuild3D, WithoutTheRailingOptionNoRailIsBuilt) {
  stairSection* f = newFlight(p, 0, 0, 0, 100);
  f->stair->style[3] = 0;
  f->stair->makeStair3D(&model, nullptr);
  EXPECT_EQ(codesOwnedBy(f->stair->stairNo).count(56), 0u);
  EXPECT_EQ(codesOwnedBy(f->stair->stairNo).count(58), 0u);
  buildPlan3D = &model;
}

TEST_F(stairBuild3D, DeletingAFlightsSurfacesTakesItsStaircaseOnlyAndRebuildsItOnce) {
  stairSection* a = newFlight(p, 0, 0, 0, 100);
  stairSection* b = newFlight(p, 0, 100, 0, 100);
  ASSERT_NE(a->stair->stairNo, b->stair->stairNo);
  a->stair->makeStair3D(&model, nullptr);
  b->stair->makeStair3D(&model, nullptr);
  const auto before = codesOwnedBy(b->stair->stairNo);
  const size_t total = all().size();
  model.delSurfaces(a);  // a flight stands for its staircase
  model.cleanup();
  EXPECT_TRUE(codesOwnedBy(a->stair->stairNo).empty());
  EXPECT_EQ(codesOwnedBy(b->stair->stairNo), before);
  model.replaceSurfaces(a);
  EXPECT_EQ(all().size(), total);
  buildPlan3D = &model;
}

TEST_F(stairBuild3D, AFlightIsTheSameAtEveryStandardDirection) {
  std::map<int, int> first;
  double firstTop = 0;
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE("direction " + std::to_string(15 * i));
    model.clear3D(0);
    const double r = 15 * i * M_PI / 180;
    const location o(40 + 10 * i, -30 + 5 * i);
    stairSection* f = newFlight(p, o.x, o.y, 15 * i, 100);
    ASSERT_NE(f, nullptr);
    f->stair->makeStair3D(&model, nullptr);
    const auto n = codesOwnedBy(f->stair->stairNo);
    if (i == 0) first = n;
    EXPECT_EQ(n, first);
    // Everything stands over the flight: treads overhang its foot and open sides by the nosing.
    const double ux = std::cos(r), uy = std::sin(r);
    double top = -1e9;
    for (surface* s : all())
      for (int v = 0; v < vertexCountOf(s); ++v) {
        const location3 q = vertexOf(s, v);
        const double along = (q.x - o.x) * ux + (q.y - o.y) * uy;
        const double across = -(q.x - o.x) * uy + (q.y - o.y) * ux;
        EXPECT_GE(along, -1 - 1e-3);
        EXPECT_LE(along, 100 + 1e-3);
        EXPECT_LE(std::fabs(across), 19 + 1e-3);
        top = std::max(top, double(q.z));
      }
    if (i == 0) firstTop = top;
    EXPECT_NEAR(top, firstTop, 1e-3);
    model.setup();
    EXPECT_EQ(modelCheck::check(model), "");
    stairCase* s = f->stair;
    s->pRem(&p);
    cHeapDelete(s);
  }
  buildPlan3D = &model;
}
