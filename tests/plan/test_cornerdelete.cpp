// A slanted wall drawn with the mouse from a corner joins at the corner, so that deleting it
// leaves the corner as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "networkcheck.h"
#include "plan/editw.h"
#include "plan/editwall.h"
#include "toolfixture.h"

namespace {

struct CornerStroke : ::testing::Test, toolFixture {
  // One stroke of the wall tool from press to release pixel, snapped as the tool snaps it.
  wall* drag(double x0, double y0, double x1, double y1) {
    editW* t = editW::startEdit(360);
    t->initEdit(win, 0, at(x0, y0));
    t->execEdit(win, at((x0 + x1) / 2, (y0 + y1) / 2));
    t->execEdit(win, at(x1, y1));
    t->finishEdit(win);
    lobject* made = t->getObject();
    cHeapDelete(t);
    return static_cast<wall*>(made);
  }
  // Two rooms: a rectangle of 4-inch walls with a partition, drawn as the tool leaves them.
  void rooms() {
    stroke(10, 20, 90, 20, 4);
    stroke(90, 20, 90, 80, 4);
    stroke(90, 80, 10, 80, 4);
    stroke(10, 80, 10, 20, 4);
    stroke(50, 80, 50, 20, 4);
  }
  // The vertex of the plan at (x, y), or null.
  vertex* vertexAt(double x, double y) {
    for (vertex* v : planCheck::vertices(p))
      if (std::fabs(v->x - x) + std::fabs(v->y - y) < 0.001) return v;
    return nullptr;
  }
};

// Presses up to an inch beside each outside corner, 45-degree strokes outward from it: the face
// snapped to the grid moves the line up to an inch beside the corner, and the stroke must still
// start at the corner vertex rather than push a wall's end past the corner.
TEST_F(CornerStroke, ASlantedWallFromACornerStartsThereAndItsDeleteLeavesTheMitre) {
  const struct {
    double x, y, dx, dy;
  } corners[] = {{90, 20, 1, -1}, {90, 20, 1, 1}, {90, 20, -1, -1}, {10, 80, -1, 1}, {10, 80, 1, 1}, {10, 80, -1, -1}};
  g.wallThickness = 4.0;
  for (const auto& c : corners)
    for (int i = -2; i <= 2; ++i)
      for (int j = -2; j <= 2; ++j) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " toward " + std::to_string(c.dx) + "," +
                     std::to_string(c.dy) + " press " + std::to_string(i) + "," + std::to_string(j));
        p.clear();
        p.setDefaults();
        rooms();
        const std::string before = records();
        ASSERT_EQ(networkCheck::check(p), "");
        const double x0 = c.x + i / kScale, y0 = c.y + j / kScale;
        wall* d = drag(x0, y0, x0 + 24 * c.dx, y0 + 24 * c.dy);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(networkCheck::check(p), "");
        vertex* corner = vertexAt(c.x, c.y);
        ASSERT_NE(corner, nullptr) << records();
        EXPECT_EQ(corner->wallsHere.numNodes(), 3) << records();
        EXPECT_EQ(d->vert(0), corner) << records();
        // The select tool's Delete takes the wall out of the plan.
        location mid = d->locAlong(d->vGetlength() / 2, startEnd);
        editWall* t = editWall::startEdit(mid, 359);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->getObject(), d);
        cHeapDelete(t);
        cHeapDelete(d);
        EXPECT_EQ(records(), before);
        EXPECT_EQ(networkCheck::check(p), "");
      }
}

}  // namespace
