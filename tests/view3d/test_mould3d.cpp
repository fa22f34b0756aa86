// Room mouldings: base, chair rail and crown swept along every face of a room, one run per
// stretch of wall left free by openings and cabinets, labelled with the wall and the room.
#include <gtest/gtest.h>

#include <cmath>

#include "../plan/roomcheck.h"
#include "build3dfixture.h"
#include "cabinets/cabinet.h"
#include "geometry/anglex.h"
#include "view3d/mould3d.h"

namespace {

room* innerRoom(plan& p) {
  p.makeAllRooms(nullptr);
  for (room* r : roomPlan::rooms(p)) {
    r->setArea();
    if (r->area > 0 && !r->hole) return r;
  }
  return nullptr;
}

struct mouldFixture : build3DFixture {
  // The four walls of a 120-inch square turned by deg about the origin; walls in order bottom,
  // right, top, left of the unturned square.
  std::vector<wall*> walls;
  double c = 1, s = 0;
  void square(double deg) {
    c = std::cos(deg * M_PI / 180), s = std::sin(deg * M_PI / 180);
    const double P[5][2] = {{0, 0}, {120, 0}, {120, 120}, {0, 120}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      const location a = turned(P[i][0], P[i][1]), b = turned(P[i + 1][0], P[i + 1][1]);
      walls.push_back(stroke(a.x, a.y, b.x, b.y));
    }
  }
  location turned(double x, double y) const { return location(x * c - y * s, x * s + y * c); }
  // Back into the unturned square's frame.
  location3 unturned(const location3& p) const {
    return location3(static_cast<float>(p.x * c + p.y * s), static_cast<float>(-p.x * s + p.y * c), p.z);
  }
};

// Each moulding surface in the unturned frame.
std::vector<std::vector<location3>> pieces(mouldFixture& f, int partCode = kMouldPartCode) {
  std::vector<std::vector<location3>> out;
  for (surface* t : f.all()) {
    if (t->partCode != partCode) continue;
    std::vector<location3> v;
    for (int i = 0; i < vertexCountOf(t); ++i) v.push_back(f.unturned(vertexOf(t, i)));
    out.push_back(v);
  }
  return out;
}

// Surfaces lying within `band` inches of the face y = 3 (the bottom wall's inner face).
std::vector<std::vector<location3>> alongBottom(const std::vector<std::vector<location3>>& all, double band = 1.5) {
  std::vector<std::vector<location3>> out;
  for (const auto& v : all) {
    bool near = true;
    for (const location3& p : v) near = near && p.y < 3 + band && p.y > 2.9;
    if (near) out.push_back(v);
  }
  return out;
}

// The x ranges the surfaces near the bottom face cover, joined where they touch.
std::vector<std::pair<double, double>> runsAlongBottom(const std::vector<std::vector<location3>>& all) {
  std::vector<std::pair<double, double>> r;
  for (const auto& v : alongBottom(all)) {
    double lo = 1e9, hi = -1e9;
    for (const location3& p : v) lo = std::min<double>(lo, p.x), hi = std::max<double>(hi, p.x);
    bool merged = false;
    for (auto& q : r)
      if (lo <= q.second + 0.01 && hi >= q.first - 0.01) q = {std::min(q.first, lo), std::max(q.second, hi)}, merged = true;
    if (!merged) r.push_back({lo, hi});
  }
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

TEST(Mould3D, PlanDefaultsGiveTheLargeBaseOnEveryFaceWithWallAndRoomLabels) {
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k * 15);
    mouldFixture f;
    f.square(k * 15);
    room* r = innerRoom(f.p);
    ASSERT_NE(r, nullptr);
    r->makeMoulding();
    const auto all = pieces(f);
    ASSERT_EQ(all.size(), 12u) << "four runs of the three-segment large base";
    for (surface* t : f.all()) {
      EXPECT_EQ(t->subIndex, r->listIndex & 0xFF);
      bool ours = false;
      for (wall* w : f.walls) ours = ours || t->ownerNo == w->wallNo;
      EXPECT_TRUE(ours);
      // What the base shows faces the room: it is seen by someone standing in the middle.
      EXPECT_TRUE(modelCheck::seenFrom(t, location3(f.turned(60, 60), 48)));
    }
    for (const auto& v : all)
      for (const location3& p : v) {
        EXPECT_GE(p.z, 2 / 16.0 - 1e-4);
        EXPECT_LE(p.z, 5.5 + 1e-4);
        EXPECT_GE(std::min(std::min(p.x, p.y), std::min(120 - p.x, 120 - p.y)), 3 - 1e-3) << "inside the room";
        EXPECT_LE(std::min(std::min(p.x - 3, p.y - 3), std::min(117 - p.x, 117 - p.y)), 1 + 1e-3)
            << "no deeper than the profile";
      }
    const auto runs = runsAlongBottom(all);
    ASSERT_EQ(runs.size(), 1u);
    // Mitred into the corners: the profile's innermost point lies 2/16 in off the wall.
    EXPECT_NEAR(runs[0].first, 3.125, 1e-3);
    EXPECT_NEAR(runs[0].second, 116.875, 1e-3);
    f.model.setup();
    EXPECT_EQ(modelCheck::check(f.model), "");
  }
}

TEST(Mould3D, ADoorBreaksTheBaseAndACabinetStopsItThreeInchesUnderItsEnd) {
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k * 15);
    mouldFixture f;
    f.square(k * 15);
    door* d = build3DFixture::doorIn(f.walls[0], 40, 32);
    (void)d;
    room* r = innerRoom(f.p);
    ASSERT_NE(r, nullptr);
    // A 24-inch base cabinet with its back on the bottom face, centred at x = 96.
    auto* cab = new cabinet(f.turned(96, 3), 24, 24, 36);
    vector dv(-f.s, f.c, 0);
    dv.setAngle(angleX::closeAngle(&dv, 0.0001));
    dv.length = 24;
    static_cast<vector&>(*cab) = dv;
    int side = -1;
    for (int i = 0; i < r->numEntries; ++i)
      if (r->entries[i].entryWall == f.walls[0]) side = r->entries[i].side ? 0 : 1;
    ASSERT_GE(side, 0);
    f.walls[0]->cabs[side].pAddEnd(cab);
    r->params.chairRailWidth = 40;
    r->params.crownWidth = 64;
    r->makeMoulding();
    f.walls[0]->cabs[side].pRem(cab);
    delete cab;

    std::vector<std::vector<location3>> base, chair, crown;
    for (const auto& v : pieces(f)) {
      double hi = -1e9;
      for (const location3& p : v) hi = std::max<double>(hi, p.z);
      (hi < 10 ? base : hi < 40 ? chair : crown).push_back(v);
    }
    // Door: centre 40, half width 16, casing 3.5: open from 20.5 to 59.5. Cabinet 84..108.
    const auto b = runsAlongBottom(base);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_NEAR(b[0].first, 3.125, 1e-3);
    EXPECT_NEAR(b[0].second, 20.5, 0.07);
    EXPECT_NEAR(b[1].first, 59.5, 0.07);
    // Cabinet ends are truncated to whole sixteenths twice (its centre, then its ends).
    constexpr double cabTol = 0.13;
    EXPECT_NEAR(b[1].second, 87, cabTol) << "three inches under the cabinet";
    EXPECT_NEAR(b[2].first, 105, cabTol);
    EXPECT_NEAR(b[2].second, 116.875, 1e-3);
    // The chair rail at 36 inches: the door (head 80) and the cabinet (top 36) both cover it.
    const auto c = runsAlongBottom(chair);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_NEAR(c[1].first, 59.5, 0.07);
    EXPECT_NEAR(c[1].second, 84, cabTol) << "at the cabinet's side";
    EXPECT_NEAR(c[2].first, 108, cabTol);
    for (const auto& v : chair)
      for (const location3& p : v) EXPECT_NEAR(p.z, 36 - 1.25, 1.25 + 1e-3);
    // The crown under the 96-inch ceiling runs the whole face.
    const auto cr = runsAlongBottom(crown);
    ASSERT_EQ(cr.size(), 1u);
    for (const auto& v : crown)
      for (const location3& p : v) EXPECT_NEAR(p.z, 96 - 2, 2 + 1e-3);
    EXPECT_EQ(base.size(), 4u * 3 + 2 * 3);
    f.model.setup();
    EXPECT_EQ(modelCheck::check(f.model), "");
  }
}

TEST(Mould3D, StretchesMergeOnlyWhenCloseAndOfOneKind) {
  struct kase {
    int gapA, kindB, merged;
  } cases[] = {{64, 4, 1}, {65, 4, 0}, {10, 1, 0}};
  for (const kase& k : cases) {
    layOutStruct list[3];
    int n = 0;
    layOutStruct a{4, nullptr, 100, 200, 576, 0}, b{static_cast<int16>(k.kindB), nullptr,
                                                    static_cast<int16>(200 + k.gapA), 400, 576, 0};
    layOutIns(list, n, b);
    layOutIns(list, n, a);
    ASSERT_EQ(list[0].start, 100);
    layOutMerge(list, n);
    EXPECT_EQ(n, k.merged ? 1 : 2) << k.gapA;
    if (k.merged) EXPECT_EQ(list[0].end, 400);
  }
}

TEST(Mould3D, TheRoomClassAndTheWidthsChooseWhichMouldingsAndProfiles) {
  struct kase {
    int type, baseW, crownW;
    size_t pieces;  // surfaces over the four faces
    float top;      // highest point
  } cases[] = {
      {255, 88, 0, 4 * 3, 5.5f},         // the plan defaults: the large base
      {255, 40, 0, 4 * 2, 3.5f},         // small base: its own 3.5-inch profile, not a scaled one
      {7, 88, 40, 4 * 4, 96 - 2 / 16.f},  // open below: the crown only
      {26, 88, 40, 0, 0},                 // garage: none
      {0, 88, 40, 0, 0},                  // outdoor: none
  };
  for (const kase& k : cases) {
    SCOPED_TRACE(k.type);
    mouldFixture f;
    f.square(0);
    room* r = innerRoom(f.p);
    ASSERT_NE(r, nullptr);
    r->roomType = static_cast<BYTE>(k.type);
    r->params.baseWidth = static_cast<BYTE>(k.baseW);
    r->params.crownWidth = static_cast<BYTE>(k.crownW);
    r->params.crownHeight = 200 * 16;  // above the ceiling: brought down to it
    r->makeMoulding();
    const auto all = pieces(f);
    EXPECT_EQ(all.size(), k.pieces);
    float top = 0;
    for (const auto& v : all)
      for (const location3& p : v) top = std::max(top, p.z);
    EXPECT_NEAR(top, k.top, 1e-4);
    f.model.setup();
    EXPECT_EQ(modelCheck::check(f.model), "");
  }
}

TEST(Mould3D, TheBaseWrapsRoundTheFreeEndOfAStubWithoutSideBits) {
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k * 15);
    mouldFixture f;
    f.square(k * 15);
    const location a = f.turned(60, 0), b = f.turned(60, 60);
    wall* stub = f.stroke(a.x, a.y, b.x, b.y);
    room* r = innerRoom(f.p);
    ASSERT_NE(r, nullptr);
    r->makeMoulding();
    int acrossEnd = 0;
    for (surface* t : f.all()) {
      if (t->partCode != kMouldPartCode || t->ownerNo != stub->wallNo) continue;
      bool beyond = true;
      for (int i = 0; i < vertexCountOf(t); ++i) beyond = beyond && f.unturned(vertexOf(t, i)).y > 60 - 1e-3;
      if (!beyond) continue;
      ++acrossEnd;
      EXPECT_EQ(t->edgeBits & (kEdgeWallSide0 | kEdgeWallSide1), 0) << "across the wall's end";
    }
    EXPECT_EQ(acrossEnd, 3) << "one large-base run across the end";
    f.model.setup();
    EXPECT_EQ(modelCheck::check(f.model), "");
  }
}

TEST(Mould3D, AWindowBreaksTheChairRailOnlyWhenItsCasingReachesTheRailHeight) {
  struct kase {
    int sill;
    size_t chairRuns;
  } cases[] = {{36, 2}, {40, 1}};
  for (const kase& k : cases) {
    SCOPED_TRACE(k.sill);
    mouldFixture f;
    f.square(0);
    build3DFixture::window(f.walls[0], 60, 36, k.sill, 80);
    room* r = innerRoom(f.p);
    ASSERT_NE(r, nullptr);
    r->params.chairRailWidth = 40;
    r->makeMoulding();
    std::vector<std::vector<location3>> base, chair;
    for (const auto& v : pieces(f)) {
      double hi = -1e9;
      for (const location3& p : v) hi = std::max<double>(hi, p.z);
      (hi < 10 ? base : chair).push_back(v);
    }
    EXPECT_EQ(runsAlongBottom(base).size(), 1u) << "the base runs under the window";
    EXPECT_EQ(runsAlongBottom(chair).size(), k.chairRuns);
    f.model.setup();
    EXPECT_EQ(modelCheck::check(f.model), "");
  }
}
