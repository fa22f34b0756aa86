// Random sessions with the mouse tools of CAD mode at each of the 24 standard directions:
// figures drawn with the create tools, moved, turned, offset and resized through the select
// tool, and the drawing saved and read back now and then, its invariants checked after every step.
#include <gtest/gtest.h>

#include <random>

#include "CADN/cadcreate.h"
#include "CADN/modclass.h"
#include "cadfilecase.h"
#include "geometry/heapcheck.h"

namespace {

// Plays random user actions against one drawing and reports each as a short text for the failure
// message. The seed fixes the sequence, and the heading turns the drawn shapes to the direction
// under test. Each call of step picks an action; drawing and modifying build a tool and a path of
// plan points, which drive feeds to the tool as mouse positions. The picture's static settings are
// shared by the whole program, so the destructor puts back the three it saved.
struct toolSession {
  cadFileCase& fc;
  std::mt19937 rng;
  double heading;
  // Member initialisers run before the constructor body, so these hold the settings from before
  // the session changes them.
  int16 savedRangle = picture::mRangle;
  int16 savedState = picture::mState, savedPoly = picture::mPoly;

  toolSession(cadFileCase& c, int code, unsigned seed) : fc(c), rng(seed) {
    heading = std::atan2(angleX::unitY(code), angleX::unitX(code));
    picture::mRangle = 1;
    picture::mGrid[0] = 16;
  }
  ~toolSession() {
    picture::mRangle = savedRangle;
    picture::mState = savedState;
    picture::mPoly = savedPoly;
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  // Tools expect a mouse position in whole window pixels, so a plan point is converted and rounded
  // here. The tool therefore works on a point slightly off the one chosen.
  LPARAM at(const location& p) {
    const location d = fc.fx.view.toDev(p);
    return MAKELPARAM(static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)));
  }
  location somewhere() { return location(uni(-12, 12), uni(-9, 9)); }
  location along(const location& from, double len, double turn) {
    const double a = heading + turn;
    return location(from.x + len * std::cos(a), from.y + len * std::sin(a));
  }

  int16 lastEdit = 0;
  // Takes over the tool and deletes it whether or not the press is accepted. The path needs at
  // least one point, since its front is the press; the others become moves. editType has to be
  // copied while the tool still exists.
  void drive(editGen* t, const std::vector<location>& path) {
    lastEdit = 0;
    if (t->initEdit(fc.fx.win, 0, at(path.front()))) {
      if (t->which() == cc::modClass) lastEdit = static_cast<modClass*>(t)->editType;
      for (std::size_t i = 1; i < path.size(); ++i) t->execEdit(fc.fx.win, at(path[i]));
      t->finishEdit(fc.fx.win);
    }
    cHeapDelete(t);
  }

  // Of seven equal chances, two draw with a create tool, one draws an arc, three modify a figure
  // and one saves and reads. The caller compares the result with "lost figures", so that text must
  // stay the same in both places.
  std::string step() {
    picture* pic = fc.fx.pic;
    switch (pick(7)) {
      case 0:
      case 1: {
        static const int modes[] = {202, 202, 205, 206, 207};
        const int mode = modes[pick(5)];
        // The turn is a multiple of 90 degrees plus 0, 15 or 30, for example 90 + 30 = 120 from
        // the heading. The length may come close to 0, which tries very short figures too.
        const location a = somewhere(), b = along(a, uni(0, 8), pick(4) * M_PI / 2 + pick(3) * M_PI / 12);
        drive(editC::startEdit(mode, pic), {a, location((a.x + b.x) / 2, (a.y + b.y) / 2), b});
        return "draw " + std::to_string(mode);
      }
      case 2: {
        const location a = somewhere(), b = along(a, uni(2, 8), pick(4) * M_PI / 2);
        const location m((a.x + b.x) / 2 + uni(-2, 2), (a.y + b.y) / 2 + uni(-2, 2));
        drive(editCir::startEdit(203, pic), {a, m, b});
        return "arc";
      }
      case 3:
      case 4:
      case 5: {
        std::vector<cadObjectC*> fs = fc.fx.figures();
        if (fs.empty()) return "no figure";
        cadObjectC* f = fs[static_cast<std::size_t>(pick(static_cast<int>(fs.size())))];
        // The press point is the start of the chosen figure, but where figures share a point the
        // tool may take another one. The class reported below is therefore read from the tool's
        // own figure.
        const location on = f->getLoc(startEnd);
        // Each corner edit of the setup, and now and then polyline members edited on their own.
        static const int16 cornerEdits[] = {252, 253, 255};
        picture::mState = cornerEdits[pick(3)];
        picture::mPoly = static_cast<int16>(pick(4) == 0);
        modClass* t = modClass::nextCadItem(fc.fx.win, on, nullptr, pic);
        if (!t) return "nothing under the start";
        if (t->numHandles > 0) t->currHandle = static_cast<int16>(pick(t->numHandles));
        // Handles are in window pixels, so the grabbed one is converted to plan coordinates before
        // the path is built from it. Without a current handle the path starts at pixel 0,0.
        const POINT h{t->currHandle >= 0 ? t->handles[t->currHandle].x : 0,
                      t->currHandle >= 0 ? t->handles[t->currHandle].y : 0};
        const location from = fc.fx.view.toLog(location(h.x, h.y));
        // Has to be read before drive, which deletes the tool.
        const int code = t->figure->which();
        drive(t, {from, along(from, uni(0, 3), uni(-M_PI, M_PI)), along(from, uni(0, 6), uni(-M_PI, M_PI))});
        return "modify class " + std::to_string(code) + " edit " + std::to_string(lastEdit);
      }
      default: {
        if (fc.save().empty()) return "save";
        picture* q = fc.load();
        if (q->figures.numNodes() != pic->figures.numNodes()) return "lost figures";
        return "save and read";
      }
    }
  }
};

}  // namespace

// Each direction gets a new drawing and its own seed, 2000 + k, and runs 120 steps. Checking after
// each step makes the message name the action that broke an invariant, not a later one that
// stumbled over it.
TEST(cadToolScenario, invariantsHoldAfterEveryToolStepAtEveryStandardDirection) {
  angleX::angOrdSet();
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    cadFileCase fc;
    toolSession s(fc, code, static_cast<unsigned>(2000 + k));
    for (int i = 0; i < 120; ++i) {
      const std::string what = s.step();
      ASSERT_NE(what, "lost figures") << "direction " << code << " step " << i;
      const std::string bad = cadCheck::check(*fc.fx.pic);
      ASSERT_EQ(bad, "") << "direction " << code << " step " << i << " (" << what << ")\n"
                         << cadCheck::describe(*fc.fx.pic);
    }
    // Checks on an empty drawing would prove little, so the session must have left at least one
    // figure.
    EXPECT_GT(fc.fx.pic->figures.numNodes(), 0) << "direction " << code;
  }
}
