// Random placing, sliding, resizing and swinging of doors, windows, bays and bows, wall end moves, breaks
// and deletions, on walls in each of the 24 standard directions, keep every opening invariant.
#include <gtest/gtest.h>

#include <random>

#include "../plan/planfixture.h"
#include "geometry/anglex.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/editopening.h"
#include "items/nwindow.h"
#include "openingcheck.h"
#include "plan/planalloc.h"

namespace {

// A plan changed by random steps. Each step picks its own wall or opening and returns a line
// saying what it did or why it did nothing, which run() puts into the failure text. All random
// numbers come from rng, so the same seed repeats the same sequence; a draw added or moved changes
// everything after it.
struct scenario : planFixture {
  std::mt19937 rng;
  int placed = 0, dragged = 0, joined = 0, bays = 0, bows = 0;
  explicit scenario(unsigned seed) : rng(seed) { p.roomDefaults.trimWidth = 40; }

  // Gives 0 to n - 1, so n must be at least 1; callers test for an empty list first.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

  // A copy of the list as it is now. Steps add and delete walls, so it is fetched anew in each
  // step and not kept.
  std::vector<wall*> walls() {
    std::vector<wall*> out;
    for (pnode* n = p.wallList.get(); n; n = n->next) out.push_back(static_cast<wall*>(n->item));
    return out;
  }
  std::vector<std::pair<wall*, opening*>> openings() {
    std::vector<std::pair<wall*, opening*>> out;
    for (wall* w : walls())
      for (pnode* n = w->openList.get(); n; n = n->next) out.emplace_back(w, static_cast<opening*>(n->item));
    return out;
  }

  std::string place() {
    std::vector<wall*> ws = walls();
    if (ws.empty()) return "place: no wall";
    wall* w = ws[pick(static_cast<int>(ws.size()))];
    const int modes[] = {335, 336, 337, 338, 339, 341, 342, 343, 344, 345, 346, 347, 457, 351, 352, 355};
    const int mode = modes[pick(16)];
    // A point up to 2 inches to either side of the wall's line, like a click that is not quite on
    // it.
    const location at = w->locAlong(real(0, w->vGetlength()), startEnd);
    const vector r = w->unitVectRight();
    const double off = real(-2, 2);
    editOpening* tool = nullptr;
    // Bay, box and bow modes turn off here, before newOpening is asked.
    if (mode >= 342 && mode <= 347) return placeBay(w, mode);
    opening* o = w->newOpening(location(at.x + r.x * off, at.y + r.y * off), mode, tool);
    if (o) {
      w->openAdd(o);
      ++placed;
    }
    // A tool may be handed back whether or not an opening was made; it is finished first and then
    // deleted here.
    if (tool) {
      tool->finishEdit(nullptr);
      cHeapDelete(tool);
    }
    return "place " + std::to_string(mode);
  }

  // These walls bound no rooms, so that no face is outside: a bay or bow is set in on a face
  // picked here.
  std::string placeBay(wall* w, int mode) {
    const double x = real(0, w->vGetlength());
    double lo = 0, hi = 0;
    // Bow modes 344, 345, 346 and 347 give 5, 7, 9 and 11 segments; 342 and 343 give 0, a bay or
    // box.
    const int segs = mode >= 344 ? 2 * mode - 683 : 0;
    // The stretch must hold 8 inches for each segment and never less than 28: 5 segments need 40,
    // 11 need 88, a bay 28.
    if (!w->checkOpening(nullptr, x, lo, hi, mode) || hi - lo < std::max(28, 8 * segs)) return "bay: no room";
    const auto face = static_cast<whichSide>(pick(2));
    opening* b = nullptr;
    if (segs) {
      b = cHeapNew(new bowWindow(x, hi - lo, face, w, segs), 9102);
      ++bows;
    } else {
      auto* bay = cHeapNew(new bayWindow(x, hi - lo, face, w), 9101);
      // A cosine of 0 stands the sides square to the wall, which makes the box. setup() follows
      // because the angle and depth were changed after construction.
      if (mode == 343) {
        bay->cosAngle = 0;
        bay->depth = 18;
        bay->setup();
      }
      b = bay;
    }
    // The window was made as wide as the whole stretch but centred on a random point, so it can
    // stick out at one end. With a stretch of 50..150 and x at 60 it would begin at 10, and is
    // moved to 100.
    if (b->pos - b->width / 2 < lo) b->pos = lo + b->width / 2;
    if (b->pos + b->width / 2 > hi) b->pos = hi - b->width / 2;
    b->adjust();
    w->openAdd(b);
    ++placed;
    // Bows are counted here too, so bays is the total of both kinds and bows a part of it.
    ++bays;
    return "place bay or bow " + std::to_string(mode);
  }

  // A drag of one handle with the edit tool, driven in wall terms as the 3D surface editor does.
  std::string drag() {
    // With no opening to drag the step places one instead.
    auto os = openings();
    if (os.empty()) return place();
    auto [w, o] = os[pick(static_cast<int>(os.size()))];
    double lo = 0, hi = 0;
    w->checkOpening(o, o->pos, lo, hi, 0);
    editOpening* t = cHeapNew(new editOpening(w, o, lo, hi), 9100);
    const bool isDoor = o->which() == cc::door;
    // Handles 0 to 2 are tried on every opening; handle 3 only on doors, one time in five.
    t->grabbed = static_cast<int16>(isDoor && pick(5) == 0 ? 3 : pick(3));
    std::string what = "drag handle " + std::to_string(t->grabbed);
    // A refused drag has nothing to finish, so the tool is only deleted.
    if (t->initEdit2D() || !t->item) {
      cHeapDelete(t);
      return what + " refused";
    }
    const double along = real(-80, 80);
    // One drag in six may go up to 40 inches across the wall, with the distance along it cut to a
    // tenth, at most 8; the others stay within 1 inch of the line.
    const bool sideways = pick(6) == 0;
    const double across = sideways ? real(-40, 40) : real(-1, 1);
    const location start = w->locAlong(o->pos, startEnd);
    const vector r = w->unitVectRight();
    // Handle 3 keeps the press point that the tool has after initEdit2D; the others start from the
    // opening's centre.
    t->pressPoint = t->grabbed >= 3 ? t->pressPoint : start;
    const location along0 = w->locAlong(o->pos + along, startEnd);
    t->currentPoint = location(along0.x + r.x * across, along0.y + r.y * across);
    if (t->grabbed >= 3) {
      // No distances are given for handle 3, so the pointer's position in currentPoint describes
      // the drag.
      t->execEdit2D(0, 0);
    } else {
      t->execEdit2D(sideways ? along / 10 : along, across);
    }
    t->finishEdit(nullptr);
    cHeapDelete(t);
    ++dragged;
    return what;
  }

  std::string moveEnd() {
    std::vector<wall*> ws = walls();
    if (ws.empty()) return "move: no wall";
    wall* w = ws[pick(static_cast<int>(ws.size()))];
    const whichEnd e = pick(2) ? endEnd : startEnd;
    // Only free ends move here: a shared end moves other walls too, which is the wall tool's.
    if (w->vert(e)->wallsHere.numNodes() != 1) return "move: shared end";
    // Shortening only, and not past a tee: the wall tool's crossing rules are not under test.
    const double len = w->vGetlength();
    // At least 24 inches of wall remain. Vertices 0 and 1 are the ends, so the loop starts at 2
    // with the tees and stops 12 inches short of the nearest: on a wall of 480 with a tee at 240,
    // 228 is left.
    double room = len - 24;
    for (int i = 2; i < w->numVerts(); ++i) {
      const double t = w->distAlong(startEnd, *w->vert(i));
      room = std::min(room, (e == endEnd ? len - t : t) - 12);
    }
    if (room < 1) return "move: no room";
    // Negative, so that both ends move into the wall. With d at -10 on a wall along x, the end
    // moves by -10 and the start, whose vector is reversed below, by +10.
    const double d = -real(0, std::min(room, 80.0));
    const vector u = w->unitVector();
    vector v(u.x * d, u.y * d, 0);
    if (e == startEnd) v = vector(-u.x * d, -u.y * d, 0);
    w->extendAlong(e, v);
    return "move end " + std::to_string(e) + " by " + std::to_string(d);
  }

  // A stroke that continues a wall from a free end: the wall takes the new line over, openings too.
  std::string extend() {
    std::vector<wall*> ws = walls();
    if (ws.empty()) return "extend: no wall";
    wall* w = ws[pick(static_cast<int>(ws.size()))];
    const whichEnd e = pick(2) ? endEnd : startEnd;
    if (w->vert(e)->wallsHere.numNodes() != 1) return "extend: shared end";
    const location a = w->getLoc(e);
    const vector u = w->unitVector();
    const double d = (e == endEnd ? 1 : -1) * real(12, 60);
    const location b(a.x + u.x * d, a.y + u.y * d);
    // From the start the stroke runs against the wall's direction, and the opposite direction has
    // the negated code.
    const int code = e == endEnd ? w->getAngle() : -w->getAngle();
    const int before = static_cast<int>(walls().size());
    const std::size_t carried = w->openList.numNodes();
    FormNewWall(nullptr, a, b, code, w->halfthick(), p.snapDist, 0, nullptr);
    // An unchanged number of walls means that the stroke became part of an existing wall. Only
    // walls that had openings count, as those are the ones whose openings had to be carried over;
    // both numbers are read before the stroke.
    if (static_cast<int>(walls().size()) == before && carried) ++joined;
    return "extend end " + std::to_string(e);
  }

  std::string breakWall() {
    std::vector<wall*> ws = walls();
    // Above six walls no more are broken, which limits how far the plan splits up.
    if (ws.empty() || ws.size() > 6) return "break: none";
    wall* w = ws[pick(static_cast<int>(ws.size()))];
    // A break lies 20 inches inside both ends; a shorter wall is not broken.
    if (w->vGetlength() < 41) return "break: too short";
    location at = w->locAlong(real(20, w->vGetlength() - 20), startEnd);
    p.wallBreak(nullptr, at, w);
    return "break";
  }

  std::string remove() {
    // One time in four a wall goes, but never the last one; otherwise control falls through to
    // deleting an opening.
    if (pick(4) == 0) {
      std::vector<wall*> ws = walls();
      if (ws.size() > 1) {
        cHeapDelete(ws[pick(static_cast<int>(ws.size()))]);
        return "delete wall";
      }
    }
    auto os = openings();
    if (os.empty()) return "delete: none";
    cHeapDelete(os[pick(static_cast<int>(os.size()))].second);
    return "delete opening";
  }
};

// Sums over all runs, read once at the end of the test to show that the steps really did their
// work.
int totalPlaced = 0, totalDragged = 0, totalJoined = 0, totalBays = 0, totalBows = 0;

// Starts from a wall of 480 in the given direction with another of 120 standing square on its
// middle, so that there is a tee from the first step. The plan is checked before the steps and
// after each one, so a failure names the very step that caused it.
void run(int code, unsigned seed, int steps) {
  scenario s(seed);
  const vector u(code);
  const location a(0, 0), b(u.x * 480, u.y * 480);
  FormNewWall(nullptr, a, b, code, 3.0, s.p.snapDist, 0, nullptr);
  const vector n(angleX::perpAng(code));
  const location m(u.x * 240, u.y * 240);
  FormNewWall(nullptr, m, location(m.x + n.x * 120, m.y + n.y * 120), angleX::perpAng(code), 3.0, s.p.snapDist, 0,
              nullptr);
  ASSERT_EQ(s.faults(false), "") << "code " << code;
  for (int i = 0; i < steps; ++i) {
    std::string what;
    // Out of ten steps on average three place, three drag, two move an end, one deletes, and one
    // either breaks or extends a wall.
    switch (s.pick(10)) {
      case 0: case 1: case 2: what = s.place(); break;
      case 3: case 4: case 5: what = s.drag(); break;
      case 6: case 7: what = s.moveEnd(); break;
      case 8: what = s.pick(2) ? s.breakWall() : s.extend(); break;
      default: what = s.remove(); break;
    }
    // A failed assertion leaves run() only: this run adds nothing to the totals and the remaining
    // runs still take place.
    ASSERT_EQ(openingCheck::check(s.p), "") << "code " << code << " seed " << seed << " step " << i << ": " << what;
    ASSERT_EQ(s.faults(false), "") << "code " << code << " seed " << seed << " step " << i << ": " << what;
  }
  totalPlaced += s.placed;
  totalDragged += s.dragged;
  totalJoined += s.joined;
  totalBays += s.bays;
  totalBows += s.bows;
}

}  // namespace

TEST(OpeningRandom, EveryStandardDirectionKeepsTheOpeningsWhole) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    // 0 is the code of a wall in no standard direction.
    ASSERT_NE(code, 0);
    // That makes 144 runs of 80 steps. As k stays below 97, each pair of seed and k gives a
    // different number, from 97 to 605.
    for (unsigned seed = 1; seed <= 6; ++seed) run(code, seed * 97 + static_cast<unsigned>(k), 80);
  }
  // The scenarios did place and drag openings, in every direction.
  EXPECT_GT(totalPlaced, 24 * 6 * 5);
  // More than 720, an average above 5 for each run.
  EXPECT_GT(totalDragged, 24 * 6 * 5);
  EXPECT_GT(totalJoined, 24) << "walls with openings were continued by strokes";
  EXPECT_GT(totalBays, 24 * 6) << "bay, box and bow windows were placed";
  EXPECT_GT(totalBows, 24 * 2) << "bow windows were placed";
}
