// Curved faces of cabinet ends and the curved leaves on them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "build3dfixture.h"
#include "cabfaces.h"
#include "cabinets/cabinet.h"
#include "geometry/anglex.h"
#include "geometry/messages.h"
#include "view3d/cab3dparts.h"

namespace {

using cabFaces::facing;
using cabFaces::faultsOf;

struct CurveFace : ::testing::Test, build3DFixture {
  wallLinOS bundle;
  location work[36];
  int16 workCount = 0;
  CurveFace() {
    errorStacked = 0;
    bundle.lower = 0;
    bundle.upper = 30;
    bundle.workPoints = work;
    bundle.workCount = &workCount;
  }
  ~CurveFace() override { errorStacked = 0; }

  // A clockwise arc from direction code `from` around `steps` standard angles, starting at
  // `run` before the arc and ending `endRun` past it.
  void quarter(location c, double r, int from, int steps, double run, double endRun, int sub = 0) {
    vector s(from);
    int to = from;
    for (int i = 0; i < steps; ++i) to = angleX::nextCW(to);
    bundle.endDir = vector(to);
    const vector t(s.y, -s.x, 1.0, 0), te(bundle.endDir.y, -bundle.endDir.x, 1.0, 0);
    location start = c + s * r - t * run;
    bundle.endPoint = c + bundle.endDir * r + te * endRun;
    genCurveSurf(c, r, 0, leftSide, 5, 31, static_cast<whichSide>(sub), start, s, 1, &bundle);
  }
  bool queued(int n) const {
    for (int i = 0; i < errorStacked; ++i)
      if (errorArray[i] == n) return true;
    return false;
  }
};

double planDist(const location& a, const location& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

TEST_F(CurveFace, QuarterArcGivesSixFacetsOfAFifteenDegreeStepAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    SCOPED_TRACE(code);
    model.clear3D(0);
    workCount = 0;
    const location c(40, -20);
    quarter(c, 23, code, 6, 0, 0);
    const std::vector<surface*> m = all();
    ASSERT_EQ(m.size(), 6u);
    ASSERT_EQ(workCount, 7);
    for (int i = 0; i + 1 < workCount; ++i) {
      // Along the arc each facet covers pi/12 x 23 of path; its chord is a hair shorter.
      EXPECT_NEAR(planDist(work[i], work[i + 1]), 2 * 23 * std::sin(std::numbers::pi / 24), 1e-6);
      EXPECT_NEAR(planDist(work[i], c), 23, 1e-6);
    }
    for (surface* s : m) {
      EXPECT_EQ(faultsOf(s), "");
      EXPECT_LT(facing(s, location3(c, 15), true), -0.99) << "faces away from the centre";
      EXPECT_EQ(s->ownerNo, 5);
      EXPECT_EQ(s->partCode, 31);
      EXPECT_EQ(s->subIndex, 0);
      EXPECT_EQ(s->edgeBits & kEdgeWallFace, 0);
      EXPECT_EQ(s->edgeBits & 0xF, 0xF) << "facet joints drawn, first and last edge asked for";
      EXPECT_EQ(cabFaces::minZ(s), 0);
      EXPECT_EQ(cabFaces::maxZ(s), 30);
    }
  }
  EXPECT_EQ(errorStacked, 0);
}

TEST_F(CurveFace, RunsJoinTheArcAndTheSubIndexTurnsAfterNinetyDegrees) {
  // Arc from west (straight run along it first) clockwise to north, then a run eastward.
  quarter(location(0, 0), 10, angleX::angOrder[12], 6, 5, 3, 0);
  const std::vector<surface*> m = all();
  ASSERT_EQ(m.size(), 8u);
  EXPECT_EQ(workCount, 9);
  EXPECT_NEAR(planDist(work[0], work[1]), 5, 1e-6);
  EXPECT_NEAR(planDist(work[7], work[8]), 3, 1e-6);
  for (std::size_t i = 0; i < m.size(); ++i) {
    EXPECT_EQ(faultsOf(m[i]), "");
    EXPECT_EQ(m[i]->subIndex, i < 7 ? 0 : 3) << i;
  }
  EXPECT_EQ(errorStacked, 0);
}

TEST_F(CurveFace, RunOnTheWrongSideIsReportedAndStillBuilt) {
  quarter(location(0, 0), 10, angleX::angOrder[0], 6, -4, 0);
  EXPECT_TRUE(queued(436));
  EXPECT_FALSE(queued(437));
  errorStacked = 0;
  quarter(location(0, 0), 10, angleX::angOrder[0], 6, 0, -4);
  EXPECT_TRUE(queued(437));
  EXPECT_EQ(all().size(), 14u);
  cabFaces::expectSound(all(), "wrong-side runs");
}

TEST_F(CurveFace, OpeningReachesCountFromEachEndOfThePath) {
  // Run 40 - 6 pi, arc of radius 12: the path is 40 long; the opening spans 1 to 39.
  const double arc = 12 * std::numbers::pi / 2;
  opRect r;
  r.bottom = 10;
  r.top = 20;
  r.startReach = 1.0f;
  r.endReach = -1.0f;
  bundle.rects = &r;
  bundle.rectCount = 1;
  quarter(location(0, 0), 12, angleX::angOrder[6], 6, 40 - arc, 0);
  ASSERT_EQ(workCount, 10);  // the start, the opening's start, the 7 joints, the opening's end
  EXPECT_NEAR(planDist(work[0], work[1]), 1, 1e-5);
  EXPECT_EQ(bundle.opFirst[0], 1);
  EXPECT_EQ(bundle.opLast[0], 8);
  const std::vector<surface*> m = all();
  // The first inch whole, then below and above the opening on the rest of the run and each
  // facet up to the opening's end 1 in before the arc's end; that last inch whole.
  int whole = 0, below = 0, above = 0;
  for (surface* s : m) {
    EXPECT_EQ(faultsOf(s), "");
    const double lo = cabFaces::minZ(s), hi = cabFaces::maxZ(s);
    if (lo == 0 && hi == 30) ++whole;
    else if (lo == 0 && hi == 10) ++below;
    else if (lo == 20 && hi == 30) ++above;
    else ADD_FAILURE() << "face from " << lo << " to " << hi;
  }
  EXPECT_EQ(whole, 2);
  EXPECT_EQ(below, 7);
  EXPECT_EQ(above, 7);
}

TEST_F(CurveFace, OpeningFromTheBottomLeavesNoPanelBelowIt) {
  opRect r;
  r.bottom = 0.02;
  r.top = 29.97;
  r.startReach = 0;
  r.endReach = -0.0001f;  // to the path's end: no sliver face before it
  bundle.rects = &r;
  bundle.rectCount = 1;
  quarter(location(0, 0), 12, angleX::angOrder[6], 6, 0, 0);
  EXPECT_EQ(workCount, 7);
  EXPECT_TRUE(all().empty()) << "the opening takes the whole face";
}

TEST_F(CurveFace, NoRadiusGivesTheRunsAloneAndNoSliver) {
  // Mended: a curve of no radius; the runs meet at the centre.
  bundle.endDir = vector(angleX::angOrder[0]);
  bundle.endPoint = location(0, -10);
  vector s(angleX::angOrder[6]);
  location c(0, 0), start(-10, 0);
  genCurveSurf(c, 0.0, 0, leftSide, 5, 33, leftSide, start, s, 1, &bundle);
  const std::vector<surface*> m = all();
  ASSERT_EQ(m.size(), 2u);
  cabFaces::expectSound(m, "no radius");
  EXPECT_EQ(workCount, 3);
  genCurveSurf(c, std::nan(""), 0, leftSide, 5, 33, leftSide, start, s, 1, &bundle);
  EXPECT_EQ(all().size(), 4u);
}

TEST_F(CurveFace, LeafRunsAboveATenthOfAnInchBecomeStraightPieces) {
  struct Case {
    double runs;
    std::size_t facets;
  } cases[] = {{0.05, 6}, {3, 8}};
  for (const Case& t : cases) {
    model.clear3D(0);
    cabinet c(location(0, 0), 24, 24, 36);
    c.listIndex = 4;
    location centre(0, 0);
    curveCabDoor(&c, centre, 10, vector(angleX::angOrder[6]), t.runs, vector(angleX::angOrder[0]), t.runs, 30, 20,
                 leftSide);
    const std::vector<surface*> m = all();
    ASSERT_EQ(m.size(), 3 * t.facets) << "a top, a bottom and an outer face per facet";
    int tops = 0, bottoms = 0, outer = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
      surface* s = m[i];
      EXPECT_EQ(faultsOf(s), "");
      EXPECT_EQ(s->ownerNo, 4);
      EXPECT_EQ(s->partCode, 32);
      const cabFaces::normal3 n = cabFaces::lookOf(s);
      if (s->subIndex == 8) {
        (n.z > 0 ? tops : bottoms)++;
        EXPECT_NEAR(std::abs(n.z), n.len, 1e-6);
        EXPECT_EQ(n.z > 0 ? cabFaces::minZ(s) : cabFaces::maxZ(s), n.z > 0 ? 30 : 20);
      } else {
        ++outer;
        EXPECT_LT(facing(s, location3(-1, -1, 25), true), 0) << "faces out";
        const location3 g = cabFaces::centroidOf(s);
        EXPECT_GT(std::hypot(g.x, g.y), 10.9);
      }
    }
    EXPECT_EQ(tops, int(t.facets));
    EXPECT_EQ(bottoms, int(t.facets));
    EXPECT_EQ(outer, int(t.facets));
  }
}

TEST_F(CurveFace, GlassCabinetLeavesAreGlassForDrawersToo) {
  cabinet c(location(0, 0), 24, 24, 36);
  c.frontInfo = fiGlass | 1;
  c.front[0] = cabFront::make(cabFront::drawer, 34 * 16);
  location centre(0, 0);
  curveCabDoor(&c, centre, 10, vector(angleX::angOrder[6]), 0, vector(angleX::angOrder[0]), 0, 30, 20, leftSide);
  for (surface* s : all()) EXPECT_EQ(s->partCode, 35);
}
