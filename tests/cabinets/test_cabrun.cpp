// A new cabinet pressed so that it overlaps a cabinet already standing against the same wall is
// moved clear of it and joins the run, next to a straight cabinet and next to a corner cabinet.
#include <gtest/gtest.h>

#include "cabtoolfixture.h"

namespace {

// A new cabinet at the press point, released where it was made; null when none was placed.
cabinet* press(int x, int y) {
  location p(x, y);
  cabMove* t = cabMove::create(p, 330, nullptr);
  if (!t) return nullptr;
  cabinet* c = t->cab;
  t->armed = 1;
  t->initEdit(nullptr, 0, at(x, y));
  t->execEdit(nullptr, at(x, y));
  t->finishEdit(nullptr);
  cHeapDelete(t);
  return c;
}

}  // namespace

TEST(CabRun, ANewCabinetOverlappingItsNeighbourIsMovedAgainstIt) {
  // The wall's room face is at y = -3; the first cabinet spans x 8 to 32.
  const struct {
    bool corner;  // the first cabinet is the corner cabinet of a second wall at x = 0
    int x;        // press point of the second cabinet
    double left;  // where its right end (toward the first cabinet) must stand
  } cases[] = {{false, 43, 32}, {false, 40, 32}, {false, 34, 32}, {true, 50, 39}, {true, 44, 39}, {true, 40, 39}};
  for (const auto& k : cases) {
    cabToolFixture f;
    f.stroke(-100, 0, 200, 0);
    if (k.corner) f.stroke(0, 0, 0, -200);
    cabinet* a = press(k.corner ? 5 : 20, -8);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->cornerSize != 0, k.corner);
    cabinet* b = press(k.x, -6);
    ASSERT_NE(b, nullptr) << k.x << (f.boxes.shown().empty() ? "" : " " + f.boxes.shown()[0].text);
    EXPECT_TRUE(f.boxes.shown().empty()) << k.x;
    EXPECT_EQ(b->width, 24) << k.x;
    EXPECT_EQ(b->getAngle(), -2) << k.x << ": the back stays on the wall";
    EXPECT_NEAR(b->location::y, -3, 1e-9) << k.x;
    EXPECT_NEAR(b->location::x - 12, k.left, 1e-9) << k.x;
    EXPECT_EQ(b->connect[1], a) << k.x;
    EXPECT_EQ(f.cabCount(), 2);
  }
}
