// Random drafting sessions at each of the 24 standard directions: strokes, arcs, joins, breaks, cuts, offsets, copies, snaps and deletions, with the drawing's invariants checked after every step.
#include <gtest/gtest.h>

#include <random>

#include "cadfixture.h"

namespace {

// One random session on a drawing it does not own, so the fixture must outlive it. The generator
// is seeded by the caller and is the only source of chance, which lets a failing session be run
// again with the same steps.
struct session {
  cadFixture& fx;
  std::mt19937 rng;
  vector base;

  session(cadFixture& f, int code, unsigned seed) : fx(f), rng(seed), base(code) {}

  double uni(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  // Gives 0 to n - 1, and 0 as well for an empty range, so callers must check for an empty list
  // before using the result as an index.
  int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // A direction at a multiple of 90 degrees from the base, now and then 15 degrees off.
  vector direction() {
    // The first part gives 0, 6, 12 or 18 steps, that is 0, 90, 180 or 270 degrees. One time in
    // five a step of -1, 0 or 1 is added, so 6 + 1 = 7 steps would be 105 degrees.
    int turn = pick(4) * 6 + (pick(5) == 0 ? pick(3) - 1 : 0);  // in steps of 15 degrees
    const double a = std::atan2(base.y, base.x) + turn * 15 * 3.14159265358979 / 180;
    vector v(std::cos(a), std::sin(a), 0);
    v.setAngle(angleX::closeAngle(&v, 0.0001));
    return v;
  }

  // Every member and free line or arc.
  std::vector<line*> lines() {
    // Members are reached through their polyline, so each chain is opened up here beside the loose
    // lines and arcs.
    std::vector<line*> out;
    for (cadObjectC* f : fx.figures()) {
      if (isJoinable(f->which())) out.push_back(static_cast<line*>(f));
      if (f->which() == cc::polyLine) {
        polyLine* p = static_cast<polyLine*>(f);
        for (int i = 0; i < p->numEdges(); ++i) out.push_back(p->member(i));
      }
    }
    return out;
  }

  // Somewhere to start: a free end, the current point, or a fresh place.
  location anchor() {
    std::vector<line*> ls = lines();
    const int r = pick(3);
    if (r == 0 && !ls.empty()) {
      line* l = ls[static_cast<std::size_t>(pick(static_cast<int>(ls.size())))];
      // The list includes members, so this may also be an end that is already joined, and a stroke
      // can then start at an inner joint.
      return l->vgetLoc(static_cast<whichEnd>(pick(2)));
    }
    if (r == 1)
      if (point* p = fx.pic->currentPoint()) return location(p->x, p->y);
    // Also reached when the chosen kind of start is not there: no lines, or no current point.
    const location c = location(0.0, 0.0) + base * uni(-10, 10);
    return c + base.unitVectLeft() * uni(-10, 10);
  }

  // Carries out one edit and returns a label for the failure message. Three kinds out of twelve
  // draw strokes, so there is usually something to work on. An edit that lacks what it needs
  // returns a label beginning with "no" and the session goes on.
  std::string step(int kind) {
    switch (kind) {
      case 0:
      case 1:
      case 2: {
        const location a = anchor();
        const location b = a + direction() * uni(2, 14);
        vector d(a, b, 0);
        pvector pv(a, b, angleX::closeAngle(&d, 0.0001));
        (new line(pv))->connectNew(fx.win, picture::gSnapType, picture::mErase);
        return "stroke";
      }
      case 3: {
        const location a = anchor();
        const location b = a + direction() * uni(3, 12);
        cirArc* arc = new cirArc();
        const pvector chord(a, b, 0);
        // The third point lies off the middle of the chord by up to 4 inches on either side, so
        // arcSetup may refuse it when it is nearly on the chord.
        const location t = chord.locAlong(chord.length / 2, startEnd) + chord.unitVectLeft() * uni(-4, 4);
        if (!arc->arcSetup(chord, t, 1)) {
          delete arc;
          return "no arc";
        }
        // The arc enters the drawing only after its setup succeeded, which is why the refused one
        // above could be deleted plainly.
        fx.pic->addA(arc);
        arc->connectNew(fx.win, picture::gSnapType, picture::mErase);
        return "arc";
      }
      case 11: {
        // A double arc from the anchor, leaving along one direction and arriving along another.
        const location a = anchor();
        const vector v = direction();
        // The end is set both ahead and to the right, because a double arc with the same direction
        // at both ends needs a sideways step to bend through.
        const location b = a + v * uni(3, 10) + v.unitVectRight() * uni(2, 8);
        arcc* d = new arcc(pvector(a, v), pvector(b, v));
        if (!d->arcSet()) {
          cadDelete(d);
          return "no double arc";
        }
        d->connectNew(fx.win, picture::gSnapType, picture::mErase);
        return "double arc";
      }
      case 4: {
        std::vector<line*> ls = lines();
        if (ls.empty()) return "no break";
        line* l = ls[static_cast<std::size_t>(pick(static_cast<int>(ls.size())))];
        if (l->which() != cc::line) return "no break";
        // breakItem works at the current point, so one is placed on the line first. It may fall
        // close to an end, which also exercises breaks that split nothing.
        fx.pic->placePoint(fx.win, l->locAlong(uni(0, l->length), startEnd), 1);
        fx.pic->breakItem(nullptr, nullptr);
        return "break";
      }
      case 5: {
        std::vector<polyLine*> ps = fx.polylines();
        if (ps.empty()) return "no cut";
        polyLine* p = ps[static_cast<std::size_t>(pick(static_cast<int>(ps.size())))];
        p->member(pick(p->numEdges()))->disconnect(static_cast<whichEnd>(pick(2)));
        return "disconnect";
      }
      case 6: {
        std::vector<cadObjectC*> all = fx.figures();
        std::vector<line*> ls = lines();
        // Half the time a single line goes, which may be a member in the middle of a chain;
        // otherwise, or without lines, a whole figure goes.
        if (pick(2) == 0 && !ls.empty()) {
          cadDelete(ls[static_cast<std::size_t>(pick(static_cast<int>(ls.size())))]);
          return "delete line";
        }
        if (all.empty()) return "nothing to delete";
        cadDelete(all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))]);
        return "delete figure";
      }
      case 7: {
        std::vector<polyLine*> ps = fx.polylines();
        if (ps.empty()) return "no offset";
        polyLine* p = ps[static_cast<std::size_t>(pick(static_cast<int>(ps.size())))];
        for (int i = 0; i < p->numEdges(); ++i)
          if (p->member(i)->which() != cc::line) return "no offset of arcs";
        // A chain that turns straight back on itself has no offset whose pieces meet.
        for (int i = 0; i + 1 < p->numEdges(); ++i) {
          line* a = p->member(i);
          line* b = p->member(i + 1);
          // Directions are taken from each member's chain start, so reversed members compare
          // correctly. Below -0.999 the two are within about 2.6 degrees of opposite.
          if (unitOf(a->vgetVect(a->chainStart())).coswith(unitOf(b->vgetVect(b->chainStart()))) < -0.999)
            return "no offset of a turn-back";
        }
        p->concentric(pick(2) ? 0.5 : -0.5);
        return "offset";
      }
      case 8: {
        std::vector<cadObjectC*> all = fx.figures();
        if (all.empty()) return "no copy";
        cadObjectC* c = all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))]->makeCopy();
        // Not every figure can be copied, so null is allowed for. The shift keeps the copy from
        // lying exactly on its original.
        if (c) c->move(base * 3.0);
        return "copy";
      }
      case 9: {
        // A snap request needs a current point to move. The types drawn are 4 to 8.
        if (!fx.pic->currentPoint()) fx.pic->placePoint(fx.win, anchor(), 0);
        fx.pic->requestSnap(fx.win, 4 + pick(5), nullptr);
        return "snap request";
      }
      default: {
        if (pick(2)) fx.pic->delCurrPoint(fx.win);
        else fx.pic->placePoint(fx.win, anchor(), pick(2));
        return "points";
      }
    }
  }
};

}  // namespace

TEST(cadScenario, invariantsHoldAfterEveryStepAtEveryStandardDirection) {
  // Fills the table of direction codes that the loop reads.
  angleX::angOrdSet();
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    ASSERT_NE(code, 0);
    cadFixture fx;
    session s(fx, code, static_cast<unsigned>(1000 + k));
    int joins = 0;
    for (int i = 0; i < 300; ++i) {
      // Taken before the step, since the message on failure shows the drawing on both sides of it.
      const std::string before = cadCheck::describe(*fx.pic);
      const std::string what = s.step(s.pick(12));
      const std::string bad = cadCheck::check(*fx.pic);
      ASSERT_EQ(bad, "") << "direction " << code << " step " << i << " (" << what << ")\nbefore:\n"
                         << before << "after:\n" << cadCheck::describe(*fx.pic);
      // Adds up the polylines present after each step. A total of 0 would mean that the checks had
      // only ever seen loose figures.
      joins += static_cast<int>(fx.polylines().size());
      ASSERT_EQ(picture::gSnapType, 1);
      ASSERT_DOUBLE_EQ(picture::gSnapDist, 1.0);
    }
    EXPECT_GT(joins, 0) << "direction " << code << ": the session never joined anything";
  }
}
