// Trim of openings: casings mitred at the head, linings through the wall, stools with aprons, the
// cases that leave parts out, and the same shapes on walls of every standard direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "build3dfixture.h"
#include "geometry/anglex.h"
#include "plan/wall.h"
#include "view3d/trim3d.h"

namespace {

// A point in the frame of a wall: along it from its start, across toward face 0, and up.
struct wallPoint {
  double along, across, z;
};

wallPoint inWall(const wall* w, const location3& p) {
  const double dx = p.x - w->location::x, dy = p.y - w->location::y;
  return {dx * w->vector::x + dy * w->vector::y, -dx * w->vector::y + dy * w->vector::x, p.z};
}

struct extent {
  double lo[3] = {1e9, 1e9, 1e9};
  double hi[3] = {-1e9, -1e9, -1e9};
  void add(const wallPoint& q) {
    const double v[3] = {q.along, q.across, q.z};
    for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], v[i]), hi[i] = std::max(hi[i], v[i]);
  }
};

extent extentOf(const wall* w, const std::vector<surface*>& s, std::size_t from, std::size_t to) {
  extent e;
  for (std::size_t k = from; k < to; ++k)
    for (int i = 0; i < vertexCountOf(s[k]); ++i) e.add(inWall(w, vertexOf(s[k], i)));
  return e;
}

constexpr double kTol = 2e-3;

// A 240-inch wall of 6 inches at a standard direction with a window 36 wide, sill 36, head 80,
// trim 3-1/2 inches, at 100 along it.
struct windowWall : build3DFixture {
  wall* w = nullptr;
  nwindow* win = nullptr;
  explicit windowWall(int code, int flags = 0) {
    const double c = angleX::unitX(code), s = angleX::unitY(code);
    w = stroke(0, 0, 240 * c, 240 * s, 6.0, flags);
    win = window(w, 100, 36, 36, 80);
    win->trimWidth = 56;
  }
};

}  // namespace

TEST(OpeningTrim, AWindowGetsMitredCasingsAStoolAndALiningAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    windowWall f(code);
    ASSERT_NE(f.w, nullptr);
    for (int side : {0, 1}) {
      f.model.clear3D(0);
      gSideNo = static_cast<int16>(side);
      const double face = side == 0 ? 3 : -3, out = side == 0 ? 1 : -1;
      fixTrimWidth(&gtrimTab, f.win, &f.model);
      makeTrim(static_cast<whichSide>(side), &gtrimTab, f.win, 1);
      const std::vector<surface*> s = f.all();
      ASSERT_EQ(s.size(), 14u) << "code " << code << ": two legs and a head of three faces, a stool of five";
      for (surface* t : s) {
        EXPECT_EQ(t->ownerNo, 7);
        EXPECT_EQ(t->partCode, 40);
        EXPECT_EQ(t->subIndex, 2);
      }
      // Legs: beside the opening, from the sill to the mitre, standing out of the face.
      const extent leg0 = extentOf(f.w, s, 0, 3), leg1 = extentOf(f.w, s, 3, 6);
      // Corner 0 lies toward the wall's end on face 0 and toward its start on face 1.
      const double near0 = side == 0 ? 118 : 82, near1 = side == 0 ? 82 : 118;
      for (const extent* e : {&leg0, &leg1}) {
        EXPECT_NEAR(e->lo[2], 36, kTol) << "code " << code;
        EXPECT_NEAR(e->hi[2], 83.5, kTol) << "code " << code;
        EXPECT_NEAR(std::min(std::fabs(e->lo[1]), std::fabs(e->hi[1])), 3, kTol);
        EXPECT_NEAR(std::max(std::fabs(e->lo[1]), std::fabs(e->hi[1])), 3 + 17 / 16.0, kTol);
        EXPECT_GT(e->lo[1] * out, 0) << "out of face " << side;
      }
      const extent* left = near0 < near1 ? &leg0 : &leg1;
      const extent* right = near0 < near1 ? &leg1 : &leg0;
      EXPECT_NEAR(left->lo[0], 78.5, kTol) << "code " << code << " side " << side;
      EXPECT_NEAR(left->hi[0], 82, kTol);
      EXPECT_NEAR(right->lo[0], 118, kTol);
      EXPECT_NEAR(right->hi[0], 121.5, kTol);
      // The mitre rises away from the opening: the outer edge's top is 3-1/2 above the head.
      for (int i = 0; i < vertexCountOf(s[0]); ++i) {
        const wallPoint q = inWall(f.w, vertexOf(s[0], i));
        if (q.z > 37) {
          EXPECT_NEAR(q.z, 80 + std::fabs(q.along - near0), kTol) << "code " << code;
        }
      }
      const extent head = extentOf(f.w, s, 6, 9);
      EXPECT_NEAR(head.lo[0], 78.5, kTol);
      EXPECT_NEAR(head.hi[0], 121.5, kTol);
      EXPECT_NEAR(head.lo[2], 80, kTol);
      EXPECT_NEAR(head.hi[2], 83.5, kTol);
      // Stool 2-1/2 deep and an apron 3-1/2 down, running 3-1/2 past each side.
      const extent stool = extentOf(f.w, s, 9, 14);
      EXPECT_NEAR(stool.lo[0], 78.5, kTol);
      EXPECT_NEAR(stool.hi[0], 121.5, kTol);
      EXPECT_NEAR(stool.hi[2], 36, kTol);
      EXPECT_NEAR(stool.lo[2], 32.5, kTol);
      EXPECT_NEAR(side == 0 ? stool.lo[1] : -stool.hi[1], face * out, kTol);
      EXPECT_NEAR(side == 0 ? stool.hi[1] : -stool.lo[1], 3 + 2.5, kTol);
      // Side bits by face, none on the segment seen from both sides.
      const uint16 bit = side == 0 ? 0x4000 : 0x8000;
      EXPECT_EQ(s[0]->edgeBits & 0xE000, bit);
      EXPECT_EQ(s[2]->edgeBits & 0xE000, 0) << "the casing's edge toward the opening";

      if (side == 0) {
        // The lining: both jambs, the head and the sill, through the whole wall.
        f.model.clear3D(0);
        fixCaseThickness(&gcaseTab, f.win, &f.model);
        makeTrim(leftSide, &gcaseTab, f.win, 1);
        const std::vector<surface*> l = f.all();
        ASSERT_EQ(l.size(), 4u) << "code " << code;
        const extent jamb0 = extentOf(f.w, l, 0, 1), lhead = extentOf(f.w, l, 2, 3), lsill = extentOf(f.w, l, 3, 4);
        EXPECT_NEAR(jamb0.lo[0], 118, kTol) << "corner 0 of face 0";
        EXPECT_NEAR(jamb0.hi[0], 118, kTol);
        EXPECT_NEAR(jamb0.lo[1], -3, kTol);
        EXPECT_NEAR(jamb0.hi[1], 3, kTol);
        EXPECT_NEAR(jamb0.lo[2], 36, kTol);
        EXPECT_NEAR(jamb0.hi[2], 80, kTol);
        EXPECT_NEAR(lhead.lo[0], 82, kTol);
        EXPECT_NEAR(lhead.hi[0], 118, kTol);
        EXPECT_NEAR(lhead.lo[2], 80, kTol);
        EXPECT_NEAR(lhead.hi[2], 80, kTol);
        EXPECT_NEAR(lsill.lo[2], 36, kTol);
        EXPECT_NEAR(lsill.hi[2], 36, kTol);
        EXPECT_NEAR(lsill.lo[1], -3, kTol);
        EXPECT_NEAR(lsill.hi[1], 3, kTol);
        for (surface* t : l) EXPECT_EQ(t->edgeBits & 0xE000, 0) << "a lining is seen from both sides";
        EXPECT_EQ(l[3]->edgeBits & 0xF, 0x5) << "the casing covers the lining's sill edges";
      }
    }
  }
}

TEST(OpeningTrim, TheLegsDrawTheirRingEdgesAtTheSillAndWhereTheProfileAsksAtTheMitre) {
  windowWall f(1);
  fixTrimWidth(&gtrimTab, f.win, &f.model);
  makeTrim(leftSide, &gtrimTab, f.win, 1);
  const std::vector<surface*> s = f.all();
  ASSERT_EQ(s.size(), 14u);
  EXPECT_EQ(s[0]->edgeBits & 0xF, 0xF);
  EXPECT_EQ(s[1]->edgeBits & 0xF, 0xB) << "the face of the casing shows no edge at the mitre";
  EXPECT_EQ(s[2]->edgeBits & 0xF, 0xF);
  // The head carries the marked ring edges at both mitres, the stool every ring edge.
  EXPECT_EQ(s[6]->edgeBits & 0x5, 0x5);
  EXPECT_EQ(s[7]->edgeBits & 0x5, 0);
  for (std::size_t i = 9; i < 14; ++i) EXPECT_EQ(s[i]->edgeBits & 0x5, 0x5);
}

TEST(OpeningTrim, DoorsTrimWidthsRailingsAndTrimOffLeaveOutTheirParts) {
  const struct {
    const char* what;
    int kind;  // 0 window, 1 door
    int trim;
    int railing;
    int trimOn;
    std::size_t casing, lining;
  } cases[] = {
      {"door: no stool", 1, 56, 0, 1, 9, 3},
      {"trim width 0: no casing", 0, 0, 0, 1, 0, 4},
      {"trim width 1: the stool alone", 0, 1, 0, 1, 5, 4},
      {"railing: square-capped legs only", 0, 56, 1, 1, 8, 2},
      {"trim building off", 0, 56, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    windowWall f(1, c.railing ? wfRailing : 0);
    opening* o = f.win;
    if (c.kind == 1) {
      f.w->openList.pRem(f.win);
      delete f.win;
      o = build3DFixture::doorIn(f.w, 100, 36);
    }
    o->trimWidth = static_cast<BYTE>(c.trim);
    debugVal[2] = static_cast<int16>(c.trimOn);
    fixTrimWidth(&gtrimTab, o, &f.model);
    makeTrim(leftSide, &gtrimTab, o, 1);
    EXPECT_EQ(f.all().size(), c.casing) << c.what;
    f.model.clear3D(0);
    fixCaseThickness(&gcaseTab, o, &f.model);
    makeTrim(leftSide, &gcaseTab, o, 1);
    const std::vector<surface*> l = f.all();
    EXPECT_EQ(l.size(), c.lining) << c.what;
    if (c.trim == 0 && l.size() == 4) {
      EXPECT_EQ(l[3]->edgeBits & 0xF, 0xF) << "bare lining sill shows its edges";
    }
    if (c.railing) {
      f.model.clear3D(0);
      makeTrim(leftSide, &gtrimTab, o, 1);
      const std::vector<surface*> r = f.all();
      ASSERT_EQ(r.size(), 8u);
      EXPECT_EQ(heightsOf(r[3]), (std::vector<float>(4, 80.0f))) << "the cap closes the leg level at the head";
    }
  }
}

TEST(TrimSweep, ATurnOfZeroWithoutSectionsCutsLevelAndCloses) {
  build3DFixture f;
  location3 p[3] = {{0, 0, 10}, {2, 0, 10}, {2, 1, 10}};
  const unsigned char flags[3] = {1, 1, 1};
  int ew = 0x01;
  makeTrimSections(p, flags, 3, vector3(0, 0, 1, 1), 0.0, location3(0, 0, 30), vector3(0, 1, 0, 1), 0, ew, leftSide);
  const std::vector<surface*> s = f.all();
  ASSERT_EQ(s.size(), 3u) << "two faces and the cap";
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(p[i].z, 30) << "the last copy comes back";
  EXPECT_EQ(vertexCountOf(s[2]), 3);
  EXPECT_EQ(heightsOf(s[2]), (std::vector<float>(3, 30.0f)));
  EXPECT_EQ(s[2]->edgeBits & 0x7, 0x7);
  EXPECT_EQ(ew, 0x04 | 0x08 | 0x10 | 0x20) << "the end's requests carry on to the next sweep";
}

TEST(TrimSweep, APolylineSweepTurnsAtEachCornerAndEndsOnTheLastCopy) {
  build3DFixture f;
  // A 2-point profile along +x, turned right twice round the corners of a square.
  location3 start[2] = {{0, 0, 0}, {0, 0, 1}};
  location3 end[2] = {{100, -100, 0}, {100, -100, 1}};
  const location corners[2] = {{100.0, 0.0}, {100.0, -100.0}};
  const unsigned char flags[2] = {1, 1};
  makeMultiTrim(start, end, flags, 2, vector3(1, 0, 0, 1), corners, 1, std::numbers::pi / 2, 0x03);
  const std::vector<surface*> s = f.all();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_NEAR(vertexOf(s[0], 2).x, 100, 1e-4) << "the first run stops at the corner";
  EXPECT_NEAR(vertexOf(s[1], 2).y, -100, 1e-4) << "the second runs down to the end";
}
