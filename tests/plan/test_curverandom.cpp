// Random plans of straight and curved walls, the curves drawn in each of the 24 standard
// directions, keep every invariant of the wall network after every step.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "geometry/anglex.h"
#include "plan/curvewall.h"
#include "planfixture.h"

namespace {

pvector strokeLine(double x, double y, double a) {
  const location s(x, y), e(x + std::cos(a) * 24, y + std::sin(a) * 24);
  vector d(s, e, 0);
  return pvector(s, e, angleX::closeAngle(&d, 0.0001));
}

}  // namespace

TEST(CurveRandom, CurvesAndStraightWallsKeepTheNetworkWhole) {
  constexpr double kPi = 3.14159265358979323846;
  for (int dir = 0; dir < 24; ++dir) {
    planFixture f;
    f.p.snapDist = 5.5;
    std::mt19937 rng(1000u + static_cast<unsigned>(dir));
    std::uniform_int_distribution<int> cell(0, 12), len(2, 10), kind(0, 3);
    const double a = dir * 2 * kPi / 24;
    int curves = 0;
    for (int step = 0; step < 30; ++step) {
      const double x = cell(rng) * 24.0, y = cell(rng) * 24.0;
      const int l = len(rng);
      std::ostringstream what;
      what << "dir " << dir << " step " << step;
      if (kind(rng) == 0) {
        // A straight wall, now and then from or to a curve's end.
        double sx = x, sy = y;
        if (curves > 0) {
          for (pnode* n = f.p.wallList.get(); n; n = n->next)
            if (n->item->which() == cc::curveWall) {
              const vertex* v = static_cast<curveWall*>(n->item)->vert(step % 2);
              sx = v->x, sy = v->y;
              break;
            }
        }
        f.stroke(sx, sy, sx + std::cos(a) * l * 12.0, sy + std::sin(a) * l * 12.0);
        what << " straight";
      } else {
        // Two strokes in the same direction, the second beside the first across it.
        const double across = a + kPi / 2;
        const pvector s0 = strokeLine(x, y, a);
        const pvector s1 = strokeLine(x + std::cos(across) * l * 12.0, y + std::sin(across) * l * 12.0, a);
        if (FormCurveWall(s0, s1)) ++curves;
        what << " curve";
      }
      ASSERT_EQ(f.faults(false), "") << what.str();
    }
    EXPECT_GT(curves, 0) << "dir " << dir;
  }
}
