// Random strokes at standard angles keep every invariant of the wall network after every stroke.
#include <gtest/gtest.h>

#include <random>

#include "planfixture.h"

namespace {

// Strokes of 1 to 10 twelve-inch steps east, north or along a diagonal from points of a 12-inch
// lattice, each start moved by up to `jitter` inches, as a hand on the mouse does.
void randomStrokes(unsigned seed, double jitter, int strokes, bool outlines) {
  planFixture f;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> cell(0, 20), dir(0, 3), len(1, 10);
  std::uniform_real_distribution<double> jit(-jitter, jitter);
  const int dx[4] = {1, 0, 1, 1}, dy[4] = {0, 1, 1, -1};
  for (int i = 0; i < strokes; ++i) {
    const int d = dir(rng), l = len(rng);
    const double x = cell(rng) * 12.0 + (jitter > 0 ? jit(rng) : 0.0);
    const double y = cell(rng) * 12.0 + (jitter > 0 ? jit(rng) : 0.0);
    f.stroke(x, y, x + dx[d] * l * 12.0, y + dy[d] * l * 12.0);
    ASSERT_EQ(f.faults(outlines), "") << "seed " << seed << " stroke " << i << " from (" << x << "," << y
                                      << ") dir " << d << " steps " << l;
  }
}

}  // namespace

TEST(WallRandom, LatticeStrokesKeepTheNetworkWhole) {
  for (unsigned seed = 1; seed <= 20; ++seed) randomStrokes(seed, 0.0, 60, true);
}

TEST(WallRandom, StrokesBesideTheLatticeKeepTheNetworkWhole) {
  for (unsigned seed = 1; seed <= 80; ++seed) randomStrokes(seed, 4.0, 60, false);
}
