// Drafting grid snapping: lattice rounding along a stroke's direction, turned lattices and reference-line offsets.
#include <gtest/gtest.h>

#include <cmath>

#include "CADN/gridsnap.h"
#include "CADN/picture.h"
#include "geometry/anglex.h"

namespace {

struct gridGuard {
  int16 g0 = picture::mGrid[0], g1 = picture::mGrid[1], i = picture::gI;
  double frac = gridFrac;
  ~gridGuard() {
    picture::mGrid[0] = g0, picture::mGrid[1] = g1, picture::gI = i;
    gridFrac = frac;
  }
};

int codeOf(double dx, double dy) {
  vector v(dx, dy, 0);
  return angleX::closeAngle(&v, 0.0001);
}

struct locCase {
  int n;
  double x;      // start x, stroke runs east from the origin's lattice
  double want;
};

TEST(gridSnap, locRoundsAlongDirectionIncludingHalfStepsAndNegatives) {
  const locCase cases[] = {
      {16, 2.5, 3.0},    // half a step rounds up
      {16, -2.5, -2.0},  // and up also below zero
      {16, -2.6, -3.0},
      {8, 1.3, 1.5},     // half-inch lattice
      {8, 1.2, 1.0},
      {32, 3.1, 4.0},    // two-inch lattice
      {0, 2.3, 2.3},     // no grid
      {-4, 2.3, 2.3},
  };
  const vector east(codeOf(1, 0));
  for (const locCase& c : cases) {
    location p(c.x, 7.25);
    gSnapLoc(c.n, location(0.0, 0.0), p, east);
    EXPECT_NEAR(p.x, c.want, 1e-12) << "n " << c.n << " x " << c.x;
    EXPECT_DOUBLE_EQ(p.y, 7.25);  // across the direction nothing moves
  }
}

TEST(gridSnap, locMeasuresFromTheGivenOrigin) {
  location p(5.2, 0.0);
  gSnapLoc(16, location(0.25, 3.0), p, vector(codeOf(1, 0)));
  EXPECT_NEAR(p.x, 5.25, 1e-12);
}

TEST(gridSnap, finalSnapsOntoTheTurnedLatticeAndKeepsTheStroke) {
  const vector d45(codeOf(1, 1));
  location a(1.0, 0.2), b(11.0, 10.2);
  const vector before = b - a;
  gSnapFinal(16, a, b, d45);
  const double along = d45.x * a.x + d45.y * a.y;
  const vector right = d45.unitVectRight();
  const double across = right.x * a.x + right.y * a.y;
  EXPECT_NEAR(along, std::round(along), 1e-9);
  EXPECT_NEAR(across, std::round(across), 1e-9);
  EXPECT_NEAR(along, 1.0, 1e-9);   // 0.849 rounds to 1 step along
  EXPECT_NEAR(across, 1.0, 1e-9);  // 0.566 rounds to 1 step across
  // The start is not put on the screen-aligned grid.
  EXPECT_GT(std::fabs(a.x - std::round(a.x)), 0.1);
  EXPECT_NEAR(b.x - a.x, before.x * before.length, 1e-9);
  EXPECT_NEAR(b.y - a.y, before.y * before.length, 1e-9);
}

TEST(gridSnap, setupGivesTheLinesFractionWithinHalfAStepAndCorrectUsesIt) {
  gridGuard g;
  picture::mGrid[0] = 16;
  picture::gI = 0;
  const pvector line(location(0.0, 2.75), location(10.0, 2.75), codeOf(1, 0));
  gSnapSetup(line);
  EXPECT_NEAR(gridFrac, -0.25, 1e-12);  // 2.75 steps: 0.75 > 0.5, minus one
  double d = 5.1;
  gSnapCorrect(d);
  EXPECT_NEAR(d, 4.75, 1e-12);

  const pvector near(location(0.0, -1.3), location(10.0, -1.3), codeOf(1, 0));
  gSnapSetup(near);  // 1.3 steps the other side of the origin
  EXPECT_NEAR(gridFrac, -0.3, 1e-12);
}

TEST(gridSnap, theActiveEntryChoosesTheStep) {
  gridGuard g;
  picture::mGrid[0] = 16;
  picture::mGrid[1] = 1;
  picture::gI = 1;  // the print layout snaps to sixteenths
  gridFrac = 0.0;
  double d = 5.1;
  gSnapCorrect(d);
  EXPECT_NEAR(d, 5.125, 1e-12);
}

TEST(gridSnap, unrestrictedLeavesEverythingAlone) {
  gridGuard g;
  picture::mGrid[0] = 0;
  picture::gI = 0;
  gridFrac = 0.4;
  gSnapSetup(pvector(location(0.0, 2.75), location(10.0, 2.75), codeOf(1, 0)));
  EXPECT_EQ(gridFrac, 0.0);
  double d = 5.1;
  gSnapCorrect(d);
  EXPECT_EQ(d, 5.1);
  location a(1.3, 2.7), b(4.0, 4.0);
  gSnapFinal(picture::mGrid[0], a, b, vector(codeOf(1, 0)));
  EXPECT_EQ(a.x, 1.3);
  EXPECT_EQ(b.y, 4.0);
}

}  // namespace
