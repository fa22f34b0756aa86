// Building whole staircases in 3D: the staircase's surfaces are numbered for it, the outline and
// the model are let go after the build, an edit replaces only its own staircase, and a
// staircase comes out the same at every standard direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "cabinets/fireplacec.h"
#include "stair3dfixture.h"
#include "output/materiallist.h"
#include "view3d/buildhooks.h"

namespace {

std::map<int, int> codesOwnedBy(stair3DFixture& f, int owner) {
  std::map<int, int> n;
  for (surface* s : f.all())
    if (s->ownerNo == owner) ++n[s->partCode];
  return n;
}

// A flight, a 36-inch square landing and a flight turning a quarter to the left, turned by deg
// about the origin and moved by (dx, dy).
stairCase* quarterTurn(stair3DFixture& f, double deg, double dx = 0, double dy = 0) {
  f.s = nullptr;  // a staircase of its own
  f.addFlight(turned(0, 0, deg, dx, dy), turned(100, 0, deg, dx, dy));
  f.addLanding({turned(100, -18, deg, dx, dy), turned(100, 18, deg, dx, dy), turned(136, 18, deg, dx, dy),
                turned(136, -18, deg, dx, dy)},
               0, 1);
  f.addFlight(turned(118, 18, deg, dx, dy), turned(118, 118, deg, dx, dy));
  return f.s;
}

}  // namespace

TEST(StairBuild3D, BuildStampsEverySurfaceWithTheStaircaseAndLetsGoOfOutlineAndModel) {
  stair3DFixture f;
  stairCase* s = quarterTurn(f, 0);
  makeStair3D(s, &f.model);  // as the whole-plan build calls it
  EXPECT_EQ(buildPlan3D, nullptr);
  EXPECT_EQ(wholeSide[0], nullptr);
  EXPECT_EQ(wholeSide[1], nullptr);
  ASSERT_FALSE(f.all().empty());
  for (surface* x : f.all()) {
    EXPECT_EQ(x->ownerNo, s->stairNo);
    EXPECT_GE(x->partCode, 52);
    EXPECT_LE(x->partCode, 58);
  }
  // A new staircase has the railing: the landing's outer corner is railed, posts and all.
  const auto n = codesOwnedBy(f, s->stairNo);
  EXPECT_EQ(n.at(57), 3 * 4);
  EXPECT_GT(n.at(58), 0);
  buildPlan3D = &f.model;
}

TEST(StairBuild3D, WithoutTheRailingOptionNoRailIsBuiltOrCounted) {
  stair3DFixture f;
  stairCase* s = quarterTurn(f, 0);
  s->style[3] = 0;
  s->makeStair3D(&f.model, nullptr);
  const auto n = codesOwnedBy(f, s->stairNo);
  EXPECT_EQ(n.count(56) + n.count(57) + n.count(58), 0u);
  materialList list;
  s->makeStair3D(nullptr, &list);
  for (int c = 0; c < kMatCategories; ++c)
    for (int i = 0; const matRecord* r = list.record(c, i); ++i)
      if (r->count > 0) {
        EXPECT_EQ(std::string(r->itemText).find("rail"), std::string::npos) << r->itemText;
        EXPECT_NE(std::string(r->itemText), "baluster");
        EXPECT_EQ(std::string(r->itemText).find("post"), std::string::npos) << r->itemText;
      }
  buildPlan3D = &f.model;
}

TEST(StairBuild3D, AnEditOfAFlightReplacesItsOwnStaircaseOnly) {
  stair3DFixture f;
  stairCase* a = quarterTurn(f, 0);
  stairCase* b = quarterTurn(f, 0, 0, 300);
  ASSERT_NE(a->stairNo, b->stairNo);
  a->makeStair3D(&f.model, nullptr);
  b->makeStair3D(&f.model, nullptr);
  const auto before = codesOwnedBy(f, b->stairNo);
  const auto mine = codesOwnedBy(f, a->stairNo);
  ASSERT_FALSE(mine.empty());
  f.model.delSurfaces(a->part(0));  // a flight stands for its staircase
  f.model.cleanup();
  EXPECT_TRUE(codesOwnedBy(f, a->stairNo).empty());
  EXPECT_EQ(codesOwnedBy(f, b->stairNo), before);
  f.model.replaceSurfaces(a->part(1));  // so does a landing
  EXPECT_EQ(codesOwnedBy(f, a->stairNo), mine);
  buildPlan3D = &f.model;
}

TEST(StairBuild3D, AStaircaseIsTheSameAtEveryStandardDirection) {
  stair3DFixture f;
  std::map<int, int> first;
  float lo0[3], hi0[3];
  for (int i = 0; i < 24; ++i) {
    const int deg = 15 * i;
    SCOPED_TRACE("direction " + std::to_string(deg));
    f.model.clear3D(0);
    const double dx = 40 + 10 * i, dy = -30 + 5 * i;
    stairCase* s = quarterTurn(f, deg, dx, dy);
    s->makeStair3D(&f.model, nullptr);
    const auto n = codesOwnedBy(f, s->stairNo);
    if (i == 0) first = n;
    EXPECT_EQ(n, first);
    // The extent of the model, turned back into the staircase's own frame.
    const double r = -deg * M_PI / 180, c = std::cos(r), sn = std::sin(r);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (surface* x : f.all())
      for (int v = 0; v < vertexCountOf(x); ++v) {
        const location3 q = vertexOf(x, v);
        const float p[3] = {float((q.x - dx) * c - (q.y - dy) * sn), float((q.x - dx) * sn + (q.y - dy) * c), q.z};
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
      }
    if (i == 0) std::copy(lo, lo + 3, lo0), std::copy(hi, hi + 3, hi0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lo[k], lo0[k], 1e-3) << "axis " << k;
      EXPECT_NEAR(hi[k], hi0[k], 1e-3) << "axis " << k;
    }
    f.model.setup();
    EXPECT_EQ(modelCheck::check(f.model), "");
    s->pRem(&f.p);
    cHeapDelete(s);
    f.s = nullptr;
  }
  EXPECT_FALSE(first.empty());
}

TEST(StairBuild3D, AStraightFlightIsRailedTreadByTreadOnBothSides) {
  stair3DFixture f;
  f.addFlight({0.0, 0.0}, {100.0, 0.0});
  stairSection* a = static_cast<stairSection*>(f.s->part(0));
  ASSERT_EQ(a->treads, 10);
  f.s->makeStair3D(&f.model, nullptr);
  const auto n = codesOwnedBy(f, f.s->stairNo);
  EXPECT_EQ(n.at(58), 2 * 2 * 4 * 10);  // two 1-inch balusters a tread a side, four faces each
  EXPECT_EQ(n.count(57), 0u);            // no landing, no posts
  EXPECT_GT(n.at(52), 0);
  buildPlan3D = &f.model;
}

TEST(StairBuild3D, TheWholePlanBuildHasTheStaircaseAndAnEditOfItsPartsRebuildsItOnce) {
  stair3DFixture f;
  stairCase* a = quarterTurn(f, 0);
  stairCase* b = quarterTurn(f, 0, 0, 300);
  plan3D* m = new plan3D(&f.p, 0);
  f.p.mainViewAll(0);
  auto owned = [&](int no) {
    std::map<int, int> n;
    for (surface* s : surfacesOf(*m))
      if (s->ownerNo == no) ++n[s->partCode];
    return n;
  };
  const auto mine = owned(a->stairNo), theirs = owned(b->stairNo);
  ASSERT_FALSE(mine.empty());
  EXPECT_EQ(mine, theirs);  // the same staircase, moved
  // A landing and both flights around it, noted before and after the edit: one rebuild.
  for (int k = 0; k < 3; ++k) f.p.update3D(a->part(k), 1, 1);
  EXPECT_TRUE(owned(a->stairNo).empty());
  for (int k = 0; k < 3; ++k) f.p.update3D(a->part(k), 0, 1);
  f.p.update3D(nullptr, 2, 1);
  EXPECT_EQ(owned(a->stairNo), mine);
  EXPECT_EQ(owned(b->stairNo), theirs);
  m->setup();
  EXPECT_EQ(modelCheck::check(*m), "");
  delete m;
  buildPlan3D = &f.model;
}

TEST(StairBuild3D, AFreeStandingFireplaceBuiltAfterTheStaircasesStillGetsItsSurfaces) {
  stair3DFixture f;
  quarterTurn(f, 0);
  auto* c = cHeapNew(new firePlaceC(location(300, 60), 48), 5);
  c->listIndex = static_cast<int16>(f.p.cabList.pAdd(c));
  plan3D* m = new plan3D(&f.p, 0);
  f.p.mainViewAll(0);
  int fire = 0, stair = 0;
  for (surface* s : surfacesOf(*m)) fire += s->partCode == 39, stair += s->partCode >= 52 && s->partCode <= 58;
  EXPECT_GT(stair, 0);
  EXPECT_EQ(fire, 17);
  delete m;
  buildPlan3D = &f.model;
}
