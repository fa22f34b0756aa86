// Stair railings in 3D: the rail and balusters that climb each tread of a flight on its open
// sides, their sizes for the 2-inch and 4-inch railing, and no railing along a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "../cabinets/stairfixture.h"
#include "build3dfixture.h"
#include "modelcheck.h"
#include "view3d/railing3d.h"

namespace {

struct stairRail3D : build3DFixture, ::testing::Test {
  stairRail3D() { p.roomDefaults.ceilingHeight = 96 * 16; }

  // A flight of ten 10-inch treads from (0, 0) up the x axis, 36 in wide, risers of 7.5 in.
  stairSection* straight(int railSize = 32) {
    stairSection* f = newFlight(p, 0, 0, 0, 100);
    f->stair->riserHeight = 7.5;
    f->stair->railSize = static_cast<int16>(railSize);
    f->setTreads();
    return f;
  }

  void railAll(stairSection* f, whichEnd end) {
    for (int k = 0; k < f->treads; ++k) f->step(k)->makeRailing(end);
  }

  std::vector<surface*> coded(int code) {
    std::vector<surface*> out;
    for (surface* s : all())
      if (s->partCode == code) out.push_back(s);
    return out;
  }
};

struct box3 {
  float lo[3] = {1e9f, 1e9f, 1e9f};
  float hi[3] = {-1e9f, -1e9f, -1e9f};
  void add(const location3& v) {
    const float c[3] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], c[i]), hi[i] = std::max(hi[i], c[i]);
  }
};

// The boxes around each run of `faces` consecutive surfaces.
std::vector<box3> pieces(const std::vector<surface*>& s, int faces) {
  std::vector<box3> out;
  for (size_t i = 0; i + faces <= s.size(); i += faces) {
    box3 b;
    for (int k = 0; k < faces; ++k)
      for (int v = 0; v < vertexCountOf(s[i + k]); ++v) b.add(vertexOf(s[i + k], v));
    out.push_back(b);
  }
  return out;
}

}  // namespace

TEST_F(stairRail3D, TwoInchRailingHasTwoBalustersPerTreadUnderARailTwoInchesSquare) {
  stairSection* f = straight(32);
  ASSERT_EQ(f->treads, 10);
  ASSERT_NEAR(f->treadWidth, 10.0, 1e-9);
  f->step(0)->makeRailing(startEnd);
  const float H = static_cast<float>(f->step(0)->height / 16.0);

  const auto bal = pieces(coded(58), 4);
  ASSERT_EQ(bal.size(), 2u);
  const double centres[2] = {1.75, 6.75};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR((bal[i].lo[0] + bal[i].hi[0]) / 2, centres[i], 1e-4);
    EXPECT_NEAR(bal[i].hi[0] - bal[i].lo[0], 1.0, 1e-4);  // 1 in square
    EXPECT_NEAR(bal[i].hi[1] - bal[i].lo[1], 1.0, 1e-4);
    EXPECT_NEAR((bal[i].lo[1] + bal[i].hi[1]) / 2, 17.5, 1e-4);  // on the rail's centre line
    EXPECT_NEAR(bal[i].lo[2], H, 1e-4);
    // Up to the rail's underside, which climbs one riser over the tread.
    EXPECT_NEAR(bal[i].hi[2], H + 26.5 + (centres[i] + 0.5) * 0.75, 1e-3);
  }

  // One rail piece with a cap at the foot of the flight: 2 in wide, its outer face 0.5 in
  // outside the step's end, from 26.5 in over the tread's front to one riser more at its back.
  const auto rail = coded(56);
  ASSERT_EQ(rail.size(), 5u);
  box3 r;
  for (surface* s : rail)
    for (int v = 0; v < vertexCountOf(s); ++v) r.add(vertexOf(s, v));
  EXPECT_NEAR(r.lo[1], 16.5, 1e-4);
  EXPECT_NEAR(r.hi[1], 18.5, 1e-4);
  EXPECT_NEAR(r.lo[0], 0.0, 1e-4);
  EXPECT_NEAR(r.hi[0], 10.0, 1e-4);
  EXPECT_NEAR(r.lo[2], H + 26.5, 1e-4);
  EXPECT_NEAR(r.hi[2], H + 26.5 + 7.5 + 2, 1e-4);
  // The rail and the balusters are seen from outside: every face's normal points into its piece.
  for (surface* s : rail) EXPECT_TRUE(modelCheck::facesOutOf(s, location3(5, 17.5f, H + 26.5f + 3.75f + 1)));
  const std::vector<surface*> balusters = coded(58);
  for (std::size_t i = 0; i < balusters.size(); ++i) {
    const box3& b = bal[i / 4];
    const location3 mid((b.lo[0] + b.hi[0]) / 2, (b.lo[1] + b.hi[1]) / 2, (b.lo[2] + b.hi[2]) / 2);
    EXPECT_TRUE(modelCheck::facesOutOf(balusters[i], mid)) << "baluster face " << i;
  }
  for (surface* s : all()) {
    EXPECT_EQ(s->ownerNo, f->stair->stairNo);
    EXPECT_EQ(s->subIndex, 0);
  }
}

TEST_F(stairRail3D, FourInchRailingHasOneBalusterPerTreadUnderAFourInchRail) {
  stairSection* f = straight(64);
  f->step(3)->makeRailing(endEnd);
  const auto bal = pieces(coded(58), 4);
  ASSERT_EQ(bal.size(), 1u);
  EXPECT_NEAR((bal[0].lo[0] + bal[0].hi[0]) / 2, 30 + 4.25, 1e-4);
  EXPECT_NEAR(bal[0].hi[1] - bal[0].lo[1], 2.0, 1e-4);
  // End 1 is the flight's side 1 at y = -18; the rail stands 1.5 in inside it, 4 in wide.
  EXPECT_NEAR((bal[0].lo[1] + bal[0].hi[1]) / 2, -16.5, 1e-4);
  const auto rail = coded(56);
  ASSERT_EQ(rail.size(), 4u);  // a middle tread: no cap
  box3 r;
  for (surface* s : rail)
    for (int v = 0; v < vertexCountOf(s); ++v) r.add(vertexOf(s, v));
  EXPECT_NEAR(r.lo[1], -18.5, 1e-4);
  EXPECT_NEAR(r.hi[1], -14.5, 1e-4);
}

TEST_F(stairRail3D, ExteriorColoursGiveBalustersTheRailCode) {
  stairSection* f = straight(32);
  f->stair->style[5] = 1;
  f->step(0)->makeRailing(startEnd);
  EXPECT_TRUE(coded(58).empty());
  EXPECT_EQ(coded(56).size(), 5u + 8u);
}

// Ten treads: four faces a rail piece and a cap at each end of each side's rail; four faces a
// baluster, two balusters a tread.
void railedSides(stairRail3D& t, bool wallAlongSide1) {
  stairSection* f = t.straight(32);
  if (wallAlongSide1) {
    wall* w = t.stroke(-20, -21, 120, -21);
    ASSERT_NE(w, nullptr);
    f->sideWall[1] = w->wallNo;
    f->setTreads();
    for (int k = 0; k <= f->treads; ++k) ASSERT_GE(f->step(k)->wallAt[1], 0);
  }
  t.railAll(f, startEnd);
  t.railAll(f, endEnd);
  const size_t sides = wallAlongSide1 ? 1 : 2;
  EXPECT_EQ(t.coded(56).size(), sides * (40 + 2));
  EXPECT_EQ(t.coded(58).size(), sides * 80);
  float top = -1e9f;
  for (surface* s : t.coded(56))
    for (int v = 0; v < vertexCountOf(s); ++v) {
      const location3 q = vertexOf(s, v);
      if (wallAlongSide1) EXPECT_GT(q.y, 0);
      EXPECT_GE(q.x, -1e-4);
      EXPECT_LE(q.x, 100 + 1e-4);
      top = std::max(top, q.z);
    }
  // The rail's top at the head of the flight: ten risers over the first tread's rail.
  EXPECT_NEAR(top, f->step(0)->height / 16.0 + 26.5 + 10 * 7.5 + 2, 1e-3);
  t.model.setup();
  EXPECT_EQ(modelCheck::check(t.model), "");
}

TEST_F(stairRail3D, FlightWithBothSidesOpenHasARailOnEach) { railedSides(*this, false); }

TEST_F(stairRail3D, FlightSideAgainstAWallHasNoRailing) { railedSides(*this, true); }

TEST_F(stairRail3D, SizesNoRailingCanHaveBuildNothing) {
  const struct {
    int railSize;
    double riser;
  } cases[] = {{0, 7.5}, {-32, 7.5}, {32, 0.0}, {32, std::nan("")}, {32, -7.5}};
  stairSection* f = straight(32);
  for (const auto& c : cases) {
    f->stair->railSize = static_cast<int16>(c.railSize);
    f->stair->riserHeight = c.riser;
    railAll(f, startEnd);
    EXPECT_TRUE(all().empty()) << c.railSize << " " << c.riser;
  }
}
