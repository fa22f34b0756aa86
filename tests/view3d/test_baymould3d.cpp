// Room mouldings that meet a bay or bow window run round the inside of the unit (or are cut back
// to its windows' casings), and a bay of three equal windows gets one casing round the whole
// unit; rooms turned to every standard direction, the model checked after each build.
#include <gtest/gtest.h>

#include <cmath>

#include "build3dfixture.h"
#include "unitroom.h"
#include "geometry/anglex.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "plan/wall.h"
#include "view3d/bay3d.h"
#include "view3d/mould3d.h"
#include "view3d/trim3d.h"

namespace {

bool same(const location3& a, const location3& b) {
  return std::fabs(a.x - b.x) < 2e-3 && std::fabs(a.y - b.y) < 2e-3 && std::fabs(a.z - b.z) < 2e-3;
}

// The ring edges (across the profile, edges 0 and 2 of each quad) that no other quad shares: a
// moulding that runs on unbroken has none, each cut end of a run has one per profile segment.
int openRingEdges(const std::vector<surface*>& quads) {
  struct edge {
    location3 a, b;
  };
  std::vector<edge> rings;
  for (const surface* t : quads) {
    if (vertexCountOf(t) != 4) continue;
    rings.push_back({vertexOf(t, 0), vertexOf(t, 1)});
    rings.push_back({vertexOf(t, 2), vertexOf(t, 3)});
  }
  int open = 0;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    int shared = 0;
    for (std::size_t j = 0; j < rings.size(); ++j)
      if (i != j && ((same(rings[i].a, rings[j].a) && same(rings[i].b, rings[j].b)) ||
                     (same(rings[i].a, rings[j].b) && same(rings[i].b, rings[j].a))))
        ++shared;
    if (shared == 0) ++open;
  }
  return open;
}

}  // namespace

TEST(BayMould3D, ACrownAboveTheBaysWindowsRunsRoundItWithoutABreak) {
  for (int k = 0; k < 24; k += 5) {
    SCOPED_TRACE(k * 15);
    unitRoom f(k * 15);
    bayWindow* bay = bayIn(f.walls[0], 96, 20, 80);
    ASSERT_GT(bay->width, 0.1);
    f.findRoom();
    f.r->params.crownWidth = 64;
    f.r->params.crownHeight = 92 * 16;
    f.r->makeMoulding();
    const auto m = f.mouldings();
    // Four walls, the bottom one in two runs, and the side, front and side of the bay: the
    // large crown has six quads a piece.
    EXPECT_EQ(m.size(), (5u + 3u) * 6u);
    EXPECT_EQ(openRingEdges(m), 0) << "mitred all the way round the room and the bay";
    // The bay's front piece stands out beyond the wall's outer face.
    float lowest = 1e9f;
    for (const surface* t : m)
      for (int i = 0; i < 4; ++i) lowest = std::min(lowest, f.unturned(vertexOf(t, i)).y);
    EXPECT_LT(lowest, -3.0f);
    for (const surface* t : m) {
      bool ours = false;
      for (wall* w : f.walls) ours = ours || t->ownerNo == w->wallNo;
      EXPECT_TRUE(ours);
      EXPECT_EQ(t->subIndex, f.r->listIndex & 0xFF);
    }
  }
}

TEST(BayMould3D, AChairRailAtTheSideWindowsStopsOneCasingShortOfEach) {
  for (int k = 0; k < 24; k += 7) {
    SCOPED_TRACE(k * 15);
    unitRoom f(k * 15);
    bayWindow* bay = bayIn(f.walls[0], 96, 30, 80);
    f.findRoom();
    f.r->params.chairRailWidth = 40;  // the small profile: three quads a piece
    f.r->params.chairRailHeight = 36 * 16;
    f.r->makeMoulding();
    const auto m = f.mouldings();
    EXPECT_EQ(m.size(), (5u + 2u) * 3u) << "no piece across the front";
    EXPECT_EQ(openRingEdges(m), 2 * 3) << "two cut ends";
    // Each cut end lies one casing width (3.5 in) before a side window's jamb on the room face.
    std::vector<location> jambs;
    for (int i = 0; i < 2; ++i)
      for (int e = 0; e < 2; ++e)
        for (int face = 0; face < 2; ++face) {
          vector n;
          jambs.push_back(bay->bayWinds[i].wcornerLoc(static_cast<whichSide>(face), static_cast<whichSide>(e), n));
        }
    int near = 0;
    for (const surface* t : m)
      for (int i = 0; i < 4; ++i) {
        const location3 v = vertexOf(t, i);
        if (std::fabs(v.z - 36.0f) > 1e-3) continue;
        double best = 1e9;
        for (const location& j : jambs) best = std::min(best, std::hypot(v.x - j.x, v.y - j.y));
        if (std::fabs(best - std::hypot(3.5, 2 / 16.0)) < 0.01) ++near;
      }
    EXPECT_GE(near, 2);
  }
}

TEST(BayMould3D, ABaseBelowABoxWindowsSillRunsStraightAlongTheWall) {
  unitRoom f(30);
  bayWindow* bay = bayIn(f.walls[0], 80, 20, 80);
  bay->cosAngle = 0;  // a box window
  bay->setup();
  bay->adjust();
  f.findRoom();
  f.r->params.baseWidth = 88;
  f.r->makeMoulding();
  const auto m = f.mouldings();
  EXPECT_EQ(m.size(), 4u * 3u) << "one run a wall";
  EXPECT_EQ(openRingEdges(m), 0);
  for (const surface* t : m)
    for (int i = 0; i < 4; ++i) EXPECT_GE(f.unturned(vertexOf(t, i)).y, 3.0f - 1e-3f) << "inside the room";
}

TEST(BayMould3D, ABowOfFiveSectionsGivesElevenPiecesAndTheRunAfterItStartsWhereItEnds) {
  for (int k = 0; k < 24; k += 5) {
    SCOPED_TRACE(k * 15);
    unitRoom f(k * 15);
    bowWindow* bow = bowIn(f.walls[0], 20, 80);
    ASSERT_GT(bow->width, 0.1);
    f.findRoom();
    f.r->params.crownWidth = 64;
    f.r->params.crownHeight = 92 * 16;
    f.r->makeMoulding();
    const auto m = f.mouldings();
    EXPECT_EQ(m.size(), (5u + 11u) * 6u);
    EXPECT_EQ(openRingEdges(m), 0) << "the wall runs meet the bow's first and last points";
  }
}

TEST(BayMould3D, AChairRailAtABowsWindowMakesTwoShortPieces) {
  unitRoom f(45);
  bowIn(f.walls[0], 30, 80);
  f.findRoom();
  f.r->params.chairRailWidth = 40;
  f.r->params.chairRailHeight = 36 * 16;
  f.r->makeMoulding();
  const auto m = f.mouldings();
  EXPECT_EQ(m.size(), (5u + 2u) * 3u);
  EXPECT_EQ(openRingEdges(m), 2 * 3);
}

TEST(BayMould3D, AMouldingInTheRoomOutsideTheBayStopsAtItsEnds) {
  // The bay stands out into the room: the moulding stops square either side of it.
  unitRoom f(0);
  auto* bay = new bayWindow(60, 48, leftSide, f.walls[0]);
  bay->top = 96, bay->bottom = 0;
  for (nwindow& win : bay->bayWinds) win.top = 80, win.bottom = 20;
  f.walls[0]->openAdd(bay);
  f.findRoom();
  f.r->params.crownWidth = 64;
  f.r->params.crownHeight = 92 * 16;
  f.r->makeMoulding();
  const auto m = f.mouldings();
  EXPECT_EQ(m.size(), 5u * 6u);
  EXPECT_EQ(openRingEdges(m), 2 * 6);
}

namespace {

vector3 normalOf(const surface* t) {
  const location3 a = vertexOf(t, 0), b = vertexOf(t, 1), c = vertexOf(t, 2);
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - b.x, vy = c.y - b.y, vz = c.z - b.z;
  return vector3(static_cast<float>(uy * vz - uz * vy), static_cast<float>(uz * vx - ux * vz),
                 static_cast<float>(ux * vy - uy * vx));
}
location3 centreOf(const surface* t) {
  location3 m(0, 0, 0);
  const int n = vertexCountOf(t);
  for (int i = 0; i < n; ++i) m.x += vertexOf(t, i).x / n, m.y += vertexOf(t, i).y / n, m.z += vertexOf(t, i).z / n;
  return m;
}
// Which way a surface faces relative to a point: +1 towards it, -1 away.
int facing(const surface* t, const location& to) {
  const vector3 n = normalOf(t);
  const location3 c = centreOf(t);
  return n.x * (to.x - c.x) + n.y * (to.y - c.y) > 0 ? 1 : -1;
}

}  // namespace

TEST(BayCasing3D, ThreeEqualWindowsOnTheRoomFaceGetOneCasingFacingTheRoom) {
  for (int k = 0; k < 24; k += 3) {
    const int code = angleX::angOrder[k];
    SCOPED_TRACE(code);
    build3DFixture f;
    wall* w = f.stroke(0, 0, 200 * angleX::unitX(code), 200 * angleX::unitY(code));
    auto* bay = static_cast<bayWindow*>(unitIn(w, 0));
    fixTrimWidth(&gtrimTab, bay, &f.model);
    ASSERT_TRUE(bayCasingJoined(bay, rightSide, &gtrimTab)) << "casings that would meet round the corners";
    EXPECT_FALSE(bayCasingJoined(bay, leftSide, &gtrimTab)) << "never on the bay's own face";
    createBaySurf(bay, rightSide);
    std::vector<surface*> trim;
    for (surface* t : f.all())
      if (t->partCode == 40) trim.push_back(t);
    // Two jambs of three quads, two faces of four over the corners, the head in three sweeps of
    // three and the stool in three sweeps of five; three separate casings would make 42.
    EXPECT_EQ(trim.size(), 6u + 8u + 9u + 15u);
    // Inside the bay: the middle of the unit, between the opening in the wall and the front.
    const location a = w->locAlong(bay->pos, startEnd), b = bay->bayWalls[2].locAlong(bay->bayWalls[2].vGetlength() / 2, startEnd);
    const location inside((a.x + b.x) / 2, (a.y + b.y) / 2);
    // The faces over the wall between the windows: upright from sill to head, touching no window
    // corner.
    std::vector<location> corners;
    for (nwindow& win : bay->bayWinds)
      for (int e = 0; e < 2; ++e)
        for (int face = 0; face < 2; ++face) {
          vector n;
          corners.push_back(win.wcornerLoc(static_cast<whichSide>(face), static_cast<whichSide>(e), n));
        }
    int faces = 0;
    for (const surface* t : trim) {
      if (vertexCountOf(t) != 4) continue;
      int low = 0, high = 0;
      bool touches = false;
      for (int i = 0; i < 4; ++i) {
        const location3 v = vertexOf(t, i);
        low += std::fabs(v.z - 20) < 1e-3, high += std::fabs(v.z - 80) < 1e-3;
        for (const location& c : corners) touches = touches || std::hypot(v.x - c.x, v.y - c.y) < 0.01;
      }
      if (low != 2 || high != 2 || touches) continue;
      ++faces;
      // The model's faces wind so that their normal points away from the one who sees them, as
      // a wall's face and a window's casing do.
      EXPECT_EQ(facing(t, inside), -1) << "seen from the room";
    }
    EXPECT_EQ(faces, 4);
  }
}

TEST(BayCasing3D, UnequalWindowsOrAMissingOneKeepTheirOwnCasings) {
  build3DFixture f;
  wall* w = f.stroke(0, 0, 200, 0);
  auto* bay = new bayWindow(100, 60, leftSide, w);
  for (nwindow& win : bay->bayWinds) win.top = 80, win.bottom = 20;
  w->openAdd(bay);
  fixTrimWidth(&gtrimTab, bay, &f.model);
  ASSERT_TRUE(bayCasingJoined(bay, rightSide, &gtrimTab));
  bay->bayWinds[2].top = 76;
  EXPECT_FALSE(bayCasingJoined(bay, rightSide, &gtrimTab));
  bay->bayWinds[2].top = 80;
  bay->bayWinds[1].width = 0;
  EXPECT_FALSE(bayCasingJoined(bay, rightSide, &gtrimTab));
}

TEST(BayCasing3D, ABowGetsOneCasingOnEitherFace) {
  for (int face = 0; face < 2; ++face) {
    build3DFixture f;
    wall* w = f.stroke(0, 0, 200, 0);
    auto* bow = new bowWindow(100, 80, leftSide, w, 5);
    bow->top = 80, bow->bottom = 20;
    bow->bowWind.top = 80, bow->bowWind.bottom = 20;
    w->openAdd(bow);
    fixTrimWidth(&gtrimTab, bow, &f.model);
    createBowSurf(bow, static_cast<whichSide>(face));
    int trim = 0;
    for (surface* t : f.all()) trim += t->partCode == 40 ? 1 : 0;
    // Jambs 6, four faces between the five windows 16, the head round eight corners 27 and the
    // stool 45; face 0 adds each section's lining.
    const int casing = 6 + 16 + 27 + 45;
    if (face == 1) EXPECT_EQ(trim, casing);
    else EXPECT_GT(trim, casing);
  }
}
