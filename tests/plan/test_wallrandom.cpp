// Random strokes at standard angles keep every invariant of the wall network after every stroke.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "planfixture.h"

namespace {

// Strokes of 1 to 10 twelve-inch steps in one of the 24 standard directions from points of a
// 12-inch lattice, each start moved by up to `jitter` inches, as a hand on the mouse does.
void randomStrokes(unsigned seed, double jitter, int strokes) {
  planFixture f;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> cell(0, 20), dir(0, 23), len(1, 10);
  std::uniform_real_distribution<double> jit(-jitter, jitter);
  for (int i = 0; i < strokes; ++i) {
    const int d = dir(rng), l = len(rng);
    const double a = d * 3.14159265358979323846 / 12;
    const double x = cell(rng) * 12.0 + (jitter > 0 ? jit(rng) : 0.0);
    const double y = cell(rng) * 12.0 + (jitter > 0 ? jit(rng) : 0.0);
    f.stroke(x, y, x + std::cos(a) * l * 12.0, y + std::sin(a) * l * 12.0);
    ASSERT_EQ(f.faults(true), "") << "seed " << seed << " stroke " << i << " from (" << x << "," << y << ") at "
                                  << d * 15 << " degrees, steps " << l;
  }
}

}  // namespace

TEST(WallRandom, LatticeStrokesKeepTheNetworkWhole) {
  for (unsigned seed = 1; seed <= 20; ++seed) randomStrokes(seed, 0.0, 60);
}

TEST(WallRandom, StrokesBesideTheLatticeKeepTheNetworkWhole) {
  for (unsigned seed = 1; seed <= 80; ++seed) randomStrokes(seed, 4.0, 60);
}
