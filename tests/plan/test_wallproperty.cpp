// Random plans drawn with the wall tool on grids of 4, 8 and 24 directions, with random one-inch
// moves of their walls, keep every invariant of the wall network and its rooms after every step.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "networkcheck.h"
#include "plan/editwall.h"
#include "platform/dialog.h"
#include "toolfixture.h"

namespace {

struct WallProperty : ::testing::Test, toolFixture {
  plat::ScriptedDialogs dialogs;  // a press beside the handle picks a dimension number: its dialog is cancelled
  // The pixel nearest a plan point, where the tool puts its handles.
  LPARAM px(double x, double y) {
    const location d = view.toDev(location(x, y));
    return MAKELPARAM(static_cast<int>(std::floor(d.x + 0.5)), static_cast<int>(std::floor(d.y + 0.5)));
  }
  std::string messages() {
    std::string o;
    for (const auto& b : boxes.shown()) o += " [" + b.text + "]";
    return o;
  }
  std::string outlines() {
    std::string o;
    for (wall* w : planCheck::walls(p)) o += std::to_string(w->wallNo) + ":\n" + networkCheck::outline(w);
    return o;
  }
  // Selects the wall with its middle at m and drags that handle by (dx, dy) inches.
  void moveBy(const location& m, double dx, double dy) {
    location q = m;
    editWall* t = editWall::startEdit(q, 359);
    if (!t) return;
    t->armed = 1;
    eState = t;
    if (editPress(win, 0, px(m.x, m.y)) == t) {
      editMove(win, px(m.x + dx, m.y + dy));
      editRelease(win);
    }
    if (eState) cHeapDelete(eState);
    eState = nullptr;
  }

  // Strokes of 1 to 10 feet from points of a one-foot lattice in one of `dirs` directions, each
  // followed by a one-inch move of a random wall to one side or the other now and then.
  void randomPlan(unsigned seed, int dirs, int strokes) {
    p.clear();
    p.setMin();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> cell(0, 16), dir(0, dirs - 1), len(1, 10), coin(0, 2);
    for (int i = 0; i < strokes; ++i) {
      const double a = dir(rng) * 2 * 3.14159265358979323846 / dirs;
      const int l = len(rng);
      const double x = cell(rng) * 12.0, y = cell(rng) * 12.0;
      double ex = x + std::cos(a) * l * 12.0, ey = y + std::sin(a) * l * 12.0;
      std::ostringstream what;
      what << "seed " << seed << " dirs " << dirs << " step " << i << ": stroke (" << x << "," << y << ")-(" << ex << ","
           << ey << ")";
      const std::string was = records();
      stroke(x, y, ex, ey);
      ASSERT_EQ(networkCheck::check(p), "") << what.str() << messages() << "\n" << was << "->\n" << records() << outlines();
      if (coin(rng) == 0 && wallCount() > 0) {
        wall* w = static_cast<wall*>(p.wallList.at(std::uniform_int_distribution<int>(0, wallCount() - 1)(rng)));
        const location m = w->locAlong(w->vGetlength() / 2, startEnd);
        const double side = coin(rng) == 0 ? -1.0 : 1.0;
        const vector left = w->unitVectLeft();
        const std::string before = records();
        moveBy(m, left.vGetx() * side, left.vGety() * side);
        ASSERT_EQ(networkCheck::check(p), "") << what.str() << ", then a move of the wall at (" << m.x << "," << m.y
                                              << ") by " << side << "\n"
                                              << before << "->\n"
                                              << records();
      }
    }
  }
};

TEST_F(WallProperty, RandomPlansOnFourDirectionsKeepEveryInvariant) {
  for (unsigned seed = 1; seed <= 100; ++seed) randomPlan(seed, 4, 40);
}

TEST_F(WallProperty, RandomPlansOnEightDirectionsKeepEveryInvariant) {
  for (unsigned seed = 1; seed <= 100; ++seed) randomPlan(seed, 8, 40);
}

TEST_F(WallProperty, RandomPlansOnTwentyFourDirectionsKeepEveryInvariant) {
  for (unsigned seed = 1; seed <= 100; ++seed) randomPlan(seed, 24, 40);
}

}  // namespace
