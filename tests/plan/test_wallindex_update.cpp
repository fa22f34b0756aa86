// The wall grid kept in step from the changes the program notes as it makes them: after strokes,
// end moves, breaks, joins, area moves, mirrors, deletes and undone changes it answers the same
// walls in the same order and places as a walk over the whole list, without walking it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/geometry.h"
#include "plan/groupmove.h"
#include "plan/planalloc.h"
#include "plan/wallindex.h"
#include "plan/wallsnapshot.h"
#include "toolfixture.h"
#include "wallscan.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The places must match too, over boxes on every side of the origin (the frame is turned).
std::string compare(plan& p, std::mt19937& rng) { return wallScan::compare(p, rng, true, -300); }

struct GridUpdate : ::testing::Test, toolFixture {
  void SetUp() override {
    p.setDefaults();
    p.setMin();
  }
  wall* wallAt(int i) { return static_cast<wall*>(p.wallList.at(i)); }
  // An area move of the walls in a box, through the tool's steps.
  void areaMove(double x0, double y0, double x1, double y1, double dx, double dy) {
    const location a = view.toDev(location(x0, y1)), b = view.toDev(location(x1, y0));
    RECT r{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), static_cast<int>(std::lround(b.x)),
           static_cast<int>(std::lround(b.y))};
    groupMove* g = groupMove::startEdit(r);
    if (!g) return;
    g->move = vector(dx, dy, 0);
    g->move.angle = static_cast<int16>(dimenFixture::code(dx, dy));
    g->wallMarks.assign(static_cast<std::size_t>(p.wallArray.lastSlot() + 16), 0);
    g->cutWalls();
    g->groupMoveWall();
    g->groupMoveCab();
    g->groupMoveServ();
    g->groupMoveText();
    g->groupSpliceWalls();
    g->groupTruncateWall();
    g->groupReconnectWall();
    cHeapDelete(g);
    p.updateRooms(1);
  }
};

// Random edits in a frame turned to each of the 24 standard directions; after each the grid is
// brought in step by update alone, which must not fall back on a walk of the whole list except
// after an undone change (also a refused stroke's), which puts walls back in the middle of the list.
TEST_F(GridUpdate, AnswersAsTheFullScanAfterEveryKindOfEdit) {
  int kinds[10] = {};
  for (int i = 0; i < 24; ++i) {
    const int dirCode = angleX::angOrder[i];
    const double ux = angleX::unitX(dirCode), uy = angleX::unitY(dirCode);
    auto turn = [&](double a, double b) { return location(a * ux - b * uy, a * uy + b * ux); };
    std::mt19937 rng(static_cast<unsigned>(500 + i));
    std::uniform_int_distribution<int> cell(-8, 8), dir(0, 3), len(1, 6), what(0, 9);
    const int dx[4] = {1, 0, 1, 1}, dy[4] = {0, 1, 1, -1};
    wallIndex& g = p.wallGrid();
    g.sync(p);
    for (int step = 0; step < 40; ++step) {
      const int n = p.wallList.numNodes();
      const int k = n < 4 ? 0 : what(rng);
      const long syncsBefore = g.syncs();
      bool reordered = false;
      if (k == 1) {
        // An end drawn back along its wall, letting go of the tee points it passes.
        wall* w = wallAt(std::uniform_int_distribution<int>(0, n - 1)(rng));
        const whichEnd e = static_cast<whichEnd>(step % 2);
        w->extendToLoc(e, w->locAlong(w->vGetlength() * (0.5 + 0.05 * len(rng)), e == startEnd ? endEnd : startEnd));
      } else if (k == 2) {
        // A free end of a wall without tee points pulled back along it.
        wall* w = wallAt(std::uniform_int_distribution<int>(0, n - 1)(rng));
        if (w->numVerts() == 2 && w->vert(1)->wallsHere.numNodes() == 1) {
          vector d = -w->unitVector();
          d.setlength(w->vGetlength() * 0.04 * len(rng));
          w->extendAlong(endEnd, d);
        }
      } else if (k == 3) {
        cHeapDelete(wallAt(std::uniform_int_distribution<int>(0, n - 1)(rng)));
      } else if (k == 4) {
        const location c = turn(cell(rng) * 24.0, cell(rng) * 24.0);
        areaMove(c.x - 40, c.y - 40, c.x + 40, c.y + 40, 12.0 * (len(rng) - 3), 12.0 * (len(rng) - 3));
      } else if (k == 5) {
        p.reverse();
      } else if (k == 6) {
        // A change undone: strokes made, then the plan as it was put back.
        wallSnapshot before;
        before.take(p);
        before.finish();
        for (int s = 0; s < 3; ++s) {
          const location a = turn(cell(rng) * 24.0, cell(rng) * 24.0), b = turn(cell(rng) * 24.0, cell(rng) * 24.0);
          stroke(a.x, a.y, b.x, b.y);
        }
        before.restore(p);
        reordered = true;
      } else if (k == 7) {
        // A stroke straight across walls breaks them where it crosses.
        const double b = cell(rng) * 24.0 + 12.0;
        const location s = turn(-220, b), e = turn(220, b);
        reordered = stroke(s.x, s.y, e.x, e.y) == nullptr;
      } else {
        // Strokes that join walls end to end, tee into them and continue them.
        const int d = dir(rng), l = len(rng);
        const double a = cell(rng) * 24.0, b = cell(rng) * 24.0;
        const location s = turn(a, b), e = turn(a + dx[d] * l * 24.0, b + dy[d] * l * 24.0);
        reordered = stroke(s.x, s.y, e.x, e.y) == nullptr;
      }
      ++kinds[k];
      g.update(p);
      if (!reordered) ASSERT_EQ(g.syncs(), syncsBefore) << "direction " << dirCode << " step " << step << " kind " << k;
      ASSERT_EQ(compare(p, rng), "") << "direction " << dirCode << " step " << step << " kind " << k;
      ASSERT_EQ(faults(false), "") << "direction " << dirCode << " step " << step << " kind " << k;
    }
    p.clear();
    p.setDefaults();
    p.setMin();
  }
  for (int k = 0; k < 8; ++k) EXPECT_GT(kinds[k], 0) << "kind " << k;
}

// The oldest notes are dropped once there are many; a grid that had not read them walks the list
// once and then answers as before.
TEST_F(GridUpdate, ManyNotesUnreadGiveOneSync) {
  for (int i = 0; i < 6; ++i) stroke(i * 48.0, 0, i * 48.0, 96);
  wallIndex& g = p.wallGrid();
  g.sync(p);
  wall* w = wallAt(0);
  for (int i = 0; i < 70000; ++i) wallIndex::noteMoved(w);
  w->extendToLoc(endEnd, w->locAlong(140, startEnd));
  const long before = g.syncs();
  g.update(p);
  EXPECT_EQ(g.syncs(), before + 1);
  std::mt19937 rng(7);
  EXPECT_EQ(compare(p, rng), "");
  g.update(p);
  EXPECT_EQ(g.syncs(), before + 1);
}

// Walls made at the head of the list in numbers past the room kept below it are numbered afresh
// without a walk of the list; places still count from the head.
TEST_F(GridUpdate, ManyWallsMadeAtTheHead) {
  wallIndex& g = p.wallGrid();
  g.sync(p);
  const long before = g.syncs();
  std::mt19937 rng(3);
  for (int i = 0; i < 700; ++i) {
    const double x = (i % 30) * 30.0, y = (i / 30) * 30.0;
    stroke(x, y, x + 20, y + 10);
    if (i % 97 == 0) {
      g.update(p);
      ASSERT_EQ(compare(p, rng), "") << i;
    }
  }
  g.update(p);
  EXPECT_EQ(g.syncs(), before);
  EXPECT_EQ(compare(p, rng), "");
}

}  // namespace
