// Cabinets in the whole model of a plan: built with the walls at every direction, labelled with
// their own numbers so that an edit frees and rebuilds exactly their surfaces.
#include <gtest/gtest.h>

#include "cab3dfixture.h"
#include "CADN/fixtheader.h"
#include "geometry/heapcheck.h"
#include "plan/wall.h"
#include "view3d/buildhooks.h"

namespace {

int ownedCabinetSurfaces(plan3D& m, int cabNo) {
  int n = 0;
  for (surface* s : surfacesOf(m)) n += s->ownerNo == cabNo && s->partCode >= 1 && s->partCode <= 37;
  return n;
}

TEST(CabinetModel, CabinetsAlongAWallBuildWithThePlanAndRebuildAloneAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    cab3DFixture f;
    const double ux = angleX::unitX(code), uy = angleX::unitY(code);
    auto at = [&](double a, double b) { return location(a * ux - b * uy, a * uy + b * ux); };
    const location c[4] = {at(0, 0), at(240, 0), at(240, 160), at(0, 160)};
    std::vector<wall*> walls;
    for (int i = 0; i < 4; ++i) walls.push_back(f.stroke(c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y));
    // Into the room, away from the first wall, which has the room on its left (side 0).
    const int into = vector(ux, uy, 1.0, code).unitVectLeft().angle;
    cabinet* a = f.cab(at(45, 3), into, 30, 24, 36);
    cabinet* b = f.cab(at(75, 3), into, 30, 24, 36);
    cabinet* up = f.cab(at(60, 3), into, 30, 12, 84, 2, 54);
    cabinet* free = f.cab(at(150, 80), into, 24, 24, 36);
    cab3DFixture::front(a, {{cabFront::drawer, 34.5}, {cabFront::dblDoorL, 28.5}});
    cab3DFixture::front(b, {{cabFront::shelves, 34.5}});
    cab3DFixture::front(up, {{cabFront::dblDoorR, 83}});
    for (cabinet* x : {a, b, up}) {
      x->connect[2] = walls[0], x->connectSide[2] = leftSide;
      walls[0]->cabs[0].pAddEnd(x);
    }
    a->connect[0] = b, a->connectSide[0] = rightSide;
    b->connect[1] = a, b->connectSide[1] = leftSide;
    f.p.makeAllRooms(nullptr);
    plan3D* m = new plan3D(&f.p, 0);
    f.p.mainViewAll(0);
    EXPECT_EQ(modelCheck::check(*m), "") << "code " << code;
    int counts[4];
    int i = 0;
    for (cabinet* x : {a, b, up, free}) {
      counts[i] = ownedCabinetSurfaces(*m, x->listIndex);
      EXPECT_GT(counts[i], 8) << "code " << code << " cabinet " << i;
      ++i;
    }
    // No surface of a cabinet carries a wall's label.
    for (surface* s : surfacesOf(*m)) {
      if (s->partCode < 30 || s->partCode > 37) continue;
      EXPECT_LT(s->ownerNo, 4) << "code " << code;
      EXPECT_EQ(s->edgeBits & (kEdgeWallFace | kEdgeWallSide0 | kEdgeWallSide1), 0) << "code " << code;
    }
    // An edit of one cabinet frees its surfaces and builds the same again; the others stay.
    i = 0;
    for (cabinet* x : {a, b, up, free}) {
      const std::size_t before = surfacesOf(*m).size();
      m->delSurfaces(x);
      EXPECT_EQ(ownedCabinetSurfaces(*m, x->listIndex), 0);
      EXPECT_EQ(surfacesOf(*m).size(), before - counts[i]);
      m->replaceSurfaces(x);
      EXPECT_EQ(ownedCabinetSurfaces(*m, x->listIndex), counts[i]) << "code " << code << " cabinet " << i;
      EXPECT_EQ(surfacesOf(*m).size(), before);
      EXPECT_EQ(modelCheck::check(*m), "") << "code " << code;
      ++i;
    }
    delete m;
  }
}

}  // namespace

namespace {

std::vector<int> symbolOrder;
int recordSymbol(cabinet* c) {
  symbolOrder.push_back(c->listIndex);
  return 0;
}

TEST(CabinetModel, FurnitureIsBuiltAfterCabinetsAndFixtures) {
  cab3DFixture f;
  const int types[3] = {150, 50, 100};
  for (int i = 0; i < 3; ++i) {
    cabinet* c = f.cab(location(60.0 * i, 0.0), -2, 24, 24, 30);
    c->fixture = cHeapNew(new fixtHeader, 9102);
    c->fixture->type = static_cast<BYTE>(types[i]);
  }
  auto* saved = libSymbol3D;
  libSymbol3D = recordSymbol;
  symbolOrder.clear();
  plan3D* m = new plan3D(&f.p, 0);
  f.p.mainViewAll(0);
  EXPECT_EQ(symbolOrder, (std::vector<int>{1, 0, 2}));
  libSymbol3D = saved;
  delete m;
}

}  // namespace
