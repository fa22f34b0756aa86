// The whole model of a plan and its upkeep: a room with a door and a window built whole, and
// after each edit only the surfaces of the walls it touched made again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <utility>

#include "../plan/roomcheck.h"
#include "build3dfixture.h"
#include "geometry/anglex.h"
#include "plan/roomparam.h"
#include "view3d/wall3d.h"

namespace {

// A box of four walls 240 x 160 turned to one of the standard directions, a door in its first
// wall and a window in its third, with the shared model built whole.
struct builtPlan : planFixture {
  plan3D* m = nullptr;
  std::vector<wall*> walls;
  door* d = nullptr;
  nwindow* win = nullptr;
  location centre;

  explicit builtPlan(int code = 0) {
    const double ux = angleX::unitX(code), uy = angleX::unitY(code);
    auto at = [&](double a, double b) { return location(a * ux - b * uy, a * uy + b * ux); };
    const location c[4] = {at(0, 0), at(240, 0), at(240, 160), at(0, 160)};
    centre = at(120, 80);
    for (int k = 0; k < 4; ++k) walls.push_back(stroke(c[k].x, c[k].y, c[(k + 1) % 4].x, c[(k + 1) % 4].y));
    d = build3DFixture::doorIn(walls[0], 120, 32);
    win = build3DFixture::window(walls[2], 100, 36, 36, 80);
    roomPlan::traceWithOutline(p);
    m = new plan3D(&p, 0);
    p.mainViewAll(0);
  }
  ~builtPlan() { delete m; }

  // Each surface's record address by its owner and part code, to tell kept records from new ones.
  std::multimap<int, surface*> byOwner() {
    std::multimap<int, surface*> out;
    for (surface* s : surfacesOf(*m))
      if (s->partCode != 60 && s->partCode != 61) out.emplace(s->ownerNo, s);
    return out;
  }
};

int countCode(plan3D& m, int lo, int hi) {
  int n = 0;
  for (surface* s : surfacesOf(m)) n += s->partCode >= lo && s->partCode <= hi;
  return n;
}

std::set<surface*> ownedBy(plan3D& m, int owner) {
  std::set<surface*> out;
  for (surface* s : surfacesOf(m))
    if (s->ownerNo == owner && s->partCode >= 40 && s->partCode <= 50) out.insert(s);
  return out;
}

}  // namespace

TEST(BuildModel, ARoomWithADoorAndAWindowIsBuiltWhole) {
  builtPlan f;
  EXPECT_EQ(f.m->modelState, 2);
  EXPECT_EQ(modelCheck::check(*f.m), "");
  EXPECT_GE(countCode(*f.m, 60, 61), 2) << "the room's floor and ceiling";
  room* r = roomPlan::roomAt(f.p, f.centre.x, f.centre.y);
  ASSERT_NE(r, nullptr);
  // Per face: a strip on each side of an opening and its panels (one above the door, one below
  // and one above the window); a plain wall has one strip per face, the box's corners no ends.
  // Outside, the walls reach a foot below the floor: a panel stands below the door too.
  const int strips[2][4] = {{3, 1, 4, 1}, {4, 1, 4, 1}};
  for (int k = 0; k < 4; ++k) {
    wall* w = f.walls[k];
    EXPECT_EQ(f.m->wallMarks[w->wallNo], 1);
    int faces[2] = {0, 0}, inRoom[2] = {0, 0};
    for (surface* s : ownedBy(*f.m, w->wallNo)) {
      if (s->partCode != 50) continue;
      const int side = (s->edgeBits & kEdgeWallSide1) ? 1 : 0;
      ASSERT_TRUE(s->edgeBits & (kEdgeWallSide0 | kEdgeWallSide1));
      ++faces[side];
      inRoom[side] += s->subIndex == r->listIndex;
    }
    const int inside = inRoom[0] ? 0 : 1;
    EXPECT_EQ(inRoom[inside], faces[inside]) << "the inner face of wall " << k << " is the room's";
    EXPECT_EQ(inRoom[1 - inside], 0);
    EXPECT_EQ(faces[inside], strips[0][k]) << "wall " << k;
    EXPECT_EQ(faces[1 - inside], strips[1][k]) << "wall " << k;
    for (surface* s : ownedBy(*f.m, w->wallNo)) {
      // The wall's faces; a door's threshold may sit below the floor.
      if (s->partCode != 50) continue;
      const int side = (s->edgeBits & kEdgeWallSide1) ? 1 : 0;
      float low = 1e9f;
      for (int i = 0; i < s->vertexCount; ++i) low = std::min(low, s->modelVerts()[i].z);
      if (side == inside) EXPECT_GE(low, 0.0f) << "inside, walls stand on the floor";
    }
  }
  for (surface* s : surfacesOf(*f.m))
    if (s->partCode == 60 || s->partCode == 61) EXPECT_EQ(s->subIndex, r->listIndex);
  // Building again changes nothing while the model is built.
  const int before = f.m->numNodes();
  f.p.mainViewAll(0);
  EXPECT_EQ(f.m->numNodes(), before);
}

TEST(BuildModel, AWallAlreadyBuiltIsNotBuiltAgain) {
  builtPlan f;
  const int before = f.m->numNodes();
  f.walls[1]->makeWall3D(f.m);
  EXPECT_EQ(f.m->numNodes(), before);
}

TEST(UpdateModel, AnEditOfAWallReplacesItsAndItsNeighboursSurfacesAndKeepsTheRest) {
  builtPlan f;
  const std::multimap<int, surface*> before = f.byOwner();
  const int count = f.p.changeCount;
  wall* w = f.walls[1];
  f.p.update3D(w, 1, 1);
  w->changeThickness(10);
  f.p.update3D(w, 2, 1);
  EXPECT_EQ(f.p.changeCount, count + 1);
  EXPECT_EQ(modelCheck::check(*f.m), "");
  const std::set<int> touched = {f.walls[0]->wallNo, f.walls[1]->wallNo, f.walls[2]->wallNo};
  const std::multimap<int, surface*> after = f.byOwner();
  // The wall across the room keeps every record it had; the three touched walls have theirs anew.
  std::set<surface*> was, is;
  for (auto& [o, s] : before)
    if (o == f.walls[3]->wallNo) was.insert(s);
  for (auto& [o, s] : after)
    if (o == f.walls[3]->wallNo) is.insert(s);
  EXPECT_EQ(was, is);
  for (int no : touched) {
    EXPECT_FALSE(ownedBy(*f.m, no).empty());
    EXPECT_EQ(f.m->wallMarks[no], 1);
  }
  EXPECT_EQ(before.size(), after.size());
}

TEST(UpdateModel, DeletingAWallRemovesItsSurfacesAndMovingADoorRebuildsItsWallOnly) {
  builtPlan f;
  // The door slides along its wall: only that wall's surfaces are new.
  const std::set<surface*> w2 = ownedBy(*f.m, f.walls[2]->wallNo);
  f.p.update3D(f.d, 1, 1);
  f.d->pos = 60;
  f.walls[0]->regen = 1;
  f.p.update3D(f.d, 2, 1);
  EXPECT_EQ(ownedBy(*f.m, f.walls[2]->wallNo), w2) << "a wall not meeting the door's keeps its records";
  EXPECT_EQ(modelCheck::check(*f.m), "");
  // The wall goes.
  wall* gone = f.walls[3];
  const int no = gone->wallNo;
  f.p.update3D(gone, 1, 1);
  gone->remove();
  f.p.wallList.pRem(gone);
  f.p.wallArray.pRem(gone);
  delete gone;
  f.p.update3D(nullptr, 2, 1);
  EXPECT_TRUE(ownedBy(*f.m, no).empty());
  EXPECT_EQ(f.m->wallMarks[no], 0);
  EXPECT_EQ(modelCheck::check(*f.m), "");
}

TEST(UpdateModel, NothingProceedsWithoutAnItemAfterAReset) {
  builtPlan f;
  const int count = f.p.changeCount, n = f.m->numNodes();
  f.p.update3D(nullptr, 100, 0);
  f.p.update3D(nullptr, 2, 0);
  EXPECT_EQ(f.p.changeCount, count);
  EXPECT_EQ(f.m->numNodes(), n);
}

TEST(UpdateModel, RandomEditsAtEveryDirectionKeepTheModelSound) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    builtPlan f(code);
    std::mt19937 rng(1000 + k);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int step = 0; step < 12; ++step) {
      const int count = f.p.changeCount;
      const int what = pick(3);
      std::vector<wall*> live;
      for (wall* w : f.walls)
        if (w) live.push_back(w);
      if (live.empty()) break;
      wall* w = live[pick(static_cast<int>(live.size()))];
      if (what == 0) {
        f.p.update3D(w, 1, 1);
        w->changeThickness(4 + pick(8));
        f.p.update3D(w, 2, 1);
      } else if (what == 1 && f.d) {
        f.p.update3D(f.d, 1, 1);
        f.d->pos = 40 + pick(160);
        static_cast<wall*>(f.d->owner)->regen = 1;
        f.p.update3D(f.d, 2, 1);
      } else {
        const int no = w->wallNo;
        if (f.d && f.d->owner == w) f.d = nullptr;
        if (f.win && f.win->owner == w) f.win = nullptr;
        f.p.update3D(w, 1, 1);
        w->remove();
        f.p.wallList.pRem(w);
        f.p.wallArray.pRem(w);
        delete w;
        for (wall*& x : f.walls)
          if (x == w) x = nullptr;
        f.p.update3D(nullptr, 2, 1);
        EXPECT_TRUE(ownedBy(*f.m, no).empty()) << "direction " << code << " step " << step;
      }
      EXPECT_EQ(f.p.changeCount, count + 1) << "direction " << code << " step " << step;
      ASSERT_EQ(modelCheck::check(*f.m), "") << "direction " << code << " step " << step;
      for (wall* x : f.walls)
        if (x) EXPECT_FALSE(ownedBy(*f.m, x->wallNo).empty()) << "direction " << code << " step " << step;
    }
  }
}

// Two windows 3 in apart: with equal heights one casing goes round both (the second has none of
// its own on the face where the group keeps the first's number), with different sills each is
// trimmed alone.
TEST(BuildModel, WindowsCloseTogetherWithEqualHeightsAreTrimmedAsOneGroup) {
  auto trimOfSecond = [](int secondSill) {
    build3DFixture f;
    wall* w = f.stroke(0, 0, 200, 0);
    build3DFixture::window(w, 60, 30, 36, 80);
    nwindow* b = build3DFixture::window(w, 93, 30, secondSill, 80);
    const int second = w->openList.position(b);
    w->makeWall3D(&f.model);
    int n = 0;
    for (surface* s : f.all()) n += s->partCode == 40 && s->subIndex == second;
    return n;
  };
  const int grouped = trimOfSecond(36);
  const int alone = trimOfSecond(30);
  EXPECT_GT(alone, 0);
  EXPECT_GT(grouped, 0) << "its lining stays its own";
  EXPECT_LT(grouped, alone);
}

// An edit of a door rebuilds the surfaces of its own wall only: the walls meeting that wall keep
// their records, and the model stays what a whole build of the edited plan gives.
namespace {

// A record freed and made again may come back at the same address, so the records standing
// before an edit are told by a mark that a new record never carries (no view loads them here).
constexpr BYTE kOld = 0xA5;
void markAll(plan3D& m) {
  for (surface* s : surfacesOf(m)) s->devStamp = kOld;
}
// The wall records of w: how many there are and how many stood before the edit.
std::pair<int, int> recordsOf(plan3D& m, const wall* w) {
  int all = 0, old = 0;
  for (surface* s : surfacesOf(m))
    if (s->ownerNo == w->wallNo && s->partCode >= 38 && s->partCode <= 63 && s->partCode != 60 && s->partCode != 61) {
      ++all;
      old += s->devStamp == kOld;
    }
  return {all, old};
}
// Every surface as owner, part, sub-index and its vertices to a hundredth of an inch, sorted:
// two models with the same shapes give the same list whatever order they were built in.
using shape = std::tuple<int, int, int, std::vector<long>>;
std::vector<shape> shapes(plan3D& m) {
  std::vector<shape> out;
  for (surface* s : surfacesOf(m)) out.emplace_back(s->ownerNo, s->partCode, s->subIndex, hundredthsOf(s));
  std::sort(out.begin(), out.end());
  return out;
}
// The model built again from nothing.
std::vector<shape> wholeBuild(plan3D& m) {
  m.regen(0);
  return shapes(m);
}

}  // namespace

TEST(OpeningUpdate3D, MovingADoorAlongItsWallKeepsTheWallsMeetingIt) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    builtPlan f(code);
    markAll(*f.m);
    const auto side1 = recordsOf(*f.m, f.walls[1]), side3 = recordsOf(*f.m, f.walls[3]);
    ASSERT_GT(side1.first, 0);
    f.p.update3D(f.d, 1, 1);
    f.d->pos = 60;
    f.walls[0]->regen = 1;
    f.p.update3D(f.d, 2, 1);
    ASSERT_EQ(modelCheck::check(*f.m), "") << "direction " << code;
    EXPECT_EQ(recordsOf(*f.m, f.walls[1]), side1) << "a wall meeting the door's wall is not rebuilt, direction " << code;
    EXPECT_EQ(recordsOf(*f.m, f.walls[3]), side3) << "direction " << code;
    const auto own = recordsOf(*f.m, f.walls[0]);
    EXPECT_GT(own.first, 0) << "direction " << code;
    EXPECT_EQ(own.second, 0) << "the door's own wall is built again, direction " << code;
    const auto updated = shapes(*f.m);
    EXPECT_EQ(updated, wholeBuild(*f.m)) << "direction " << code;
  }
}

TEST(OpeningUpdate3D, MovingADoorToTheWallAcrossRebuildsBothWallsAndNeitherNeighbour) {
  builtPlan f(0);
  markAll(*f.m);
  const auto side1 = recordsOf(*f.m, f.walls[1]), side3 = recordsOf(*f.m, f.walls[3]);
  f.p.update3D(f.d, 1, 1);
  f.walls[0]->openList.pRem(f.d);
  f.d->pos = 190;
  f.walls[2]->openAdd(f.d);
  f.walls[0]->regen = 1;
  f.walls[2]->regen = 1;
  f.p.update3D(f.d, 2, 1);
  ASSERT_EQ(modelCheck::check(*f.m), "");
  EXPECT_EQ(recordsOf(*f.m, f.walls[1]), side1);
  EXPECT_EQ(recordsOf(*f.m, f.walls[3]), side3);
  for (int w : {0, 2}) {
    EXPECT_GT(recordsOf(*f.m, f.walls[w]).first, 0) << "wall " << w;
    EXPECT_EQ(recordsOf(*f.m, f.walls[w]).second, 0) << "wall " << w << " is built again";
  }
  const auto updated = shapes(*f.m);
  EXPECT_EQ(updated, wholeBuild(*f.m));
}
