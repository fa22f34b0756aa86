// Random plans of straight and curved walls in each of the 24 standard directions, with straight
// walls moved sideways and curve ends dragged, keep every invariant of the wall network after
// every step.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <vector>

#include "plan/curvewall.h"
#include "plan/editcurve.h"
#include "toolfixture.h"

namespace {

// Builds a 24 inch stroke from (x, y) in direction a (radians), paired with the angle that
// closeAngle finds for it. Both strokes of a curve are built with the same a, so they run
// parallel.
pvector strokeLine(double x, double y, double a) {
  const location s(x, y), e(x + std::cos(a) * 24, y + std::sin(a) * 24);
  vector d(s, e, 0);
  return pvector(s, e, angleX::closeAngle(&d, 0.0001));
}

struct CurveMoveRandom : ::testing::Test, toolFixture {
  // Gathers the walls that pick accepts and returns one by std::rand, or null when none qualifies,
  // so callers must test the result.
  template <class Pick>
  wall* pickWall(Pick pick) {
    std::vector<wall*> ws;
    for (pnode* n = p.wallList.get(); n; n = n->next)
      if (pick(static_cast<wall*>(n->item))) ws.push_back(static_cast<wall*>(n->item));
    return ws.empty() ? nullptr : ws[static_cast<std::size_t>(std::rand()) % ws.size()];
  }
};

}  // namespace

TEST_F(CurveMoveRandom, MovesAndEndDragsKeepTheNetworkWhole) {
  constexpr double kPi = 3.14159265358979323846;
  p.snapDist = 5.5;
  // One fixture serves all 24 directions. The emptying loop ends only because deleting a wall also
  // takes it off wallList.
  for (int dir = 0; dir < 24; ++dir) {
    // Each direction starts from an empty plan.
    while (pnode* n = p.wallList.get()) cHeapDelete(static_cast<wall*>(n->item));
    // Two generators are in play, std::rand for pickWall and rng for the rest, so both are seeded
    // from dir.
    std::srand(77u + static_cast<unsigned>(dir));
    std::mt19937 rng(2000u + static_cast<unsigned>(dir));
    std::uniform_int_distribution<int> cell(1, 9), len(2, 6), kind(0, 4), shift(-3, 3);
    const double a = dir * 2 * kPi / 24;
    int moved = 0, dragged = 0;
    for (int step = 0; step < 24; ++step) {
      const double x = cell(rng) * 12.0, y = cell(rng) * 12.0;
      const int l = len(rng), k = kind(rng);
      std::ostringstream what;
      what << "dir " << dir << " step " << step;
      if (k == 0) {
        // Now and then from a curve's end, square to the curves or along them.
        double sx = x, sy = y, b = a;
        // On even steps the wall starts at a curve's end if there is a curve. Step 10, for
        // example, takes vert(1) (10 % 4 is 2) and turns b by 90 degrees (10 % 3 is 1).
        if (step % 2 == 0)
          if (curveWall* c = static_cast<curveWall*>(pickWall([](wall* w) { return w->which() == cc::curveWall; }))) {
            const vertex* v = c->vert(step % 4 == 0 ? 0 : 1);
            sx = v->x, sy = v->y, b = a + (step % 3) * kPi / 2;
          }
        stroke(sx, sy, sx + std::cos(b) * l * 12.0, sy + std::sin(b) * l * 12.0, 4);
        what << " straight";
      } else if (k == 1 || k == 2) {
        const double across = a + kPi / 2;
        // The result is not checked: a pair of strokes that forms no curve is still a valid step,
        // and the network is tested after it.
        FormCurveWall(strokeLine(x, y, a),
                      strokeLine(x + std::cos(across) * l * 12.0, y + std::sin(across) * l * 12.0, a));
        what << " curve";
      } else if (k == 3) {
        // A straight wall that a curve meets, moved sideways.
        wall* w = pickWall([](wall* w) {
          if (w->which() != cc::wall || w->vGetlength() < 30) return false;
          // Goes through all the wall's vertices, not just its two ends, so a curve that tees into
          // its middle counts too.
          for (int i = 0; i < w->numVerts(); ++i)
            for (pnode* n = w->vert(i)->wallsHere.get(); n; n = n->next)
              if (n->item->which() == cc::curveWall) return true;
          return false;
        });
        if (!w) continue;
        const location mid = w->locAlong(w->vGetlength() / 2, startEnd);
        const vector left = w->unitVectLeft();
        // Between -18 and 18 inches along the wall's left normal; 0 can come up.
        const double by = shift(rng) * 6.0;
        if (dragMiddle(mid.x, mid.y, left.vGetx() * by, left.vGety() * by)) ++moved;
        // An edit still open here would carry over into the next step.
        if (eState) {
          cHeapDelete(eState);
          eState = nullptr;
        }
        what << " move by " << by;
      } else {
        // A curve's end dragged and let go.
        curveWall* c = static_cast<curveWall*>(pickWall([](wall* w) { return w->which() == cc::curveWall; }));
        if (!c) continue;
        const int e = step % 2;
        location E = c->arc.endLine[e].getLoc(startEnd);
        // The edit is started from a point one inch from the end along its tangent, while the
        // press below lands on the end itself.
        location q = E + c->arc.endLine[e].unitVector() * 1.0;
        editCurve* t = editCurve::startEdit(q, 359);
        if (!t) continue;
        t->armed = 1;
        eState = t;
        // The drag goes ahead, and is counted, only if the press is taken by this same edit.
        if (editPress(win, 0, at(E.x, E.y)) == t) {
          editMove(win, at(E.x + shift(rng) * 4.0, E.y + shift(rng) * 4.0));
          editRelease(win);
          ++dragged;
        }
        if (eState) {
          cHeapDelete(eState);
          eState = nullptr;
        }
        what << " drag end " << e;
      }
      ASSERT_EQ(faults(false), "") << what.str() << "\n" << records();
    }
    // Steps that find no suitable wall are skipped, so this makes sure that at least one move or
    // drag took place.
    EXPECT_GT(moved + dragged, 0) << "dir " << dir;
  }
}
