// The area move: the least box, which walls the box takes and where it cuts them, a cut wall
// joined again when the move runs along it, outlets at the border, cabinets a moved wall now
// overlaps (free-standing fireplaces as cabinets), staircases carried when half their flights
// are inside, the snap of the move, and the wall network and cabinet links checked after every
// step.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "../cabinets/stairfixture.h"
#include "cabinets/cabinet.h"
#include "cabinets/fireplacec.h"
#include "geometry/geometry.h"
#include "items/service.h"
#include "plan/groupmove.h"
#include "toolfixture.h"

namespace {

struct AreaMove : ::testing::Test, toolFixture {
  void SetUp() override {
    p.setDefaults();
    p.setMin();
  }
  RECT box(double x0, double y0, double x1, double y1) {
    const location a = view.toDev(location(x0, y1)), b = view.toDev(location(x1, y0));
    return RECT{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), static_cast<int>(std::lround(b.x)),
                static_cast<int>(std::lround(b.y))};
  }
  groupMove* tool(double x0, double y0, double x1, double y1) {
    RECT r = box(x0, y0, x1, y1);
    groupMove* g = groupMove::startEdit(r);
    if (g) eState = g;
    return g;
  }
  // A move by (dx, dy) inches through the steps, with the network checked after each.
  void moveBy(groupMove* g, double dx, double dy) {
    g->move = vector(dx, dy, 0);
    g->move.angle = static_cast<int16>(dimenFixture::code(dx, dy));
    g->wallMarks.assign(static_cast<std::size_t>(p.wallArray.lastSlot() + 16), 0);
    const struct {
      const char* name;
      void (groupMove::*step)();
    } steps[] = {{"cut", &groupMove::cutWalls},
                 {"walls", &groupMove::groupMoveWall},
                 {"cabinets", &groupMove::groupMoveCab},
                 {"electrical", &groupMove::groupMoveServ},
                 {"text", &groupMove::groupMoveText},
                 {"splice", &groupMove::groupSpliceWalls},
                 {"truncate", &groupMove::groupTruncateWall},
                 {"reconnect", &groupMove::groupReconnectWall},
                 {"cabinets left on walls", &groupMove::groupOverlapWallCab},
                 {"staircases", &groupMove::groupMoveStairs}};
    // Until the trimming step, a moved wall may still run across a standing one.
    bool trimmed = false;
    for (const auto& s : steps) {
      (g->*s.step)();
      trimmed = trimmed || s.step == &groupMove::groupTruncateWall;
      EXPECT_EQ(trimmed ? faults(false) : withoutCrossings(faults(false)), "") << "after " << s.name;
      // Cabinets against moved walls follow them in the next step.
      if (s.step != &groupMove::groupMoveWall) EXPECT_EQ(cabinetFaults(p), "") << "after " << s.name;
    }
    p.updateRooms(1);
  }
  static std::string withoutCrossings(const std::string& f) {
    std::string out, line;
    for (char c : f) {
      line += c;
      if (c != '\n') continue;
      if (line.find(" cross\n") == std::string::npos) out += line;
      line.clear();
    }
    return out;
  }
  // Lets the tool go and starts again from an empty plan.
  void restart(groupMove* g) {
    eState = nullptr;
    cHeapDelete(g);
    p.clear();
    p.setDefaults();
    p.setMin();
  }
  // A cabinet or a free-standing fireplace from x0 to x1 at y, 24 deep, its back against side 0
  // of wall w (or standing free when w is null).
  cabinet* itemAt(bool fire, wall* w, double x0, double x1, double y) {
    cabinet* c = fire ? new firePlaceC : new cabinet;
    static_cast<pvector&>(*c) = pvector(location((x0 + x1) / 2, y), vector(0, 1, 24, 2));
    c->width = static_cast<int16>(x1 - x0);
    c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
    if (w) {
      c->connect[2] = w;
      c->connectSide[2] = leftSide;
      w->addCab(c, 0);
    }
    return c;
  }
  int inBox(wall* w, double x0, double y0, double x1, double y1, double* t, int& n) {
    pvector e[4];
    tagFRECT r{x0, y1, x1, y0};
    frectToPvect(e, r);
    int endIn[2];
    return p.wallInBox(w, e, t, endIn, n);
  }
};

TEST_F(AreaMove, ABoxUnderTwoFeetIsRefused) {
  EXPECT_EQ(tool(0, 0, 23, 100), nullptr);
  EXPECT_TRUE(shown(20001));
  groupMove* g = tool(0, 0, 24, 100);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->which(), 71);
  EXPECT_NEAR(g->halfSide, 12.0, 0.5);
}

TEST_F(AreaMove, WhichWallsTheBoxTakesAndWhereItCutsThem) {
  const struct {
    double x0, y0, x1, y1;
    int in, n;
    double t0;
  } cases[] = {
      {60, -30, 180, 30, 1, 2, 60},    // through the box: cut twice
      {-30, -30, 100, 30, 1, 1, 100},  // its start inside: cut once
      {10, -30, 180, 30, 1, 1, 180},   // the outside part at the start is under a foot: not cut there
      {-30, -30, 230, 30, 1, 0, 0},    // both outside parts under a foot: the wall lies inside
      {230, -30, 300, 30, 0, 0, 0},    // under a foot inside: the wall lies outside
      {60, 10, 180, 60, 0, 0, 0},      // beside the box
  };
  wall* w = stroke(0, 0, 240, 0);
  for (const auto& c : cases) {
    double t[2] = {0, 0};
    int n = -1;
    EXPECT_EQ(inBox(w, c.x0, c.y0, c.x1, c.y1, t, n), c.in) << c.x0 << "," << c.x1;
    if (!c.in) continue;
    EXPECT_EQ(n, c.n) << c.x0 << "," << c.x1;
    if (n > 0) EXPECT_NEAR(t[0], c.t0, 1e-9);
  }
}

TEST_F(AreaMove, AWallCutAndMovedAlongItselfIsJoinedBackIntoOne) {
  wall* w = stroke(0, 0, 240, 0);
  auto* outlet = new service;
  outlet->along = 62;
  outlet->servAdd(w);
  auto* far = new service;
  far->along = 178;
  far->servAdd(w);
  groupMove* g = tool(60, -30, 180, 30);
  ASSERT_NE(g, nullptr);
  moveBy(g, 24, 0);
  ASSERT_EQ(wallCount(), 1);
  wall* all = static_cast<wall*>(p.wallList.get()->item);
  EXPECT_NEAR(all->location::x, 0.0, 1e-9);
  EXPECT_NEAR(all->vGetlength(), 240.0, 1e-9);
  EXPECT_EQ(all->numVerts(), 2);
  EXPECT_EQ(all->servList.numNodes(), 2) << "the outlets at the border are kept";
  EXPECT_NEAR(outlet->along, 86.0, 1e-4);
  EXPECT_NEAR(far->along, 202.0, 1e-4);
}

TEST_F(AreaMove, ACabinetAgainstTheCutGoesWithOnePieceAndStays) {
  wall* w = stroke(0, 0, 240, 0);
  cabinet* c = cabinetAgainst(w, 48, 72, 3);
  groupMove* g = tool(60, -30, 180, 30);
  ASSERT_NE(g, nullptr);
  moveBy(g, 24, 0);
  ASSERT_EQ(wallCount(), 1);
  ASSERT_EQ(p.cabList.numNodes(), 1) << "the cabinet across the cut is kept";
  wall* all = static_cast<wall*>(p.wallList.get()->item);
  EXPECT_EQ(c->connect[2], all);
  EXPECT_GE(all->cabs[0].position(c), 0);
  EXPECT_TRUE(std::fabs(c->location::x - 60.0) < 1e-9 || std::fabs(c->location::x - 84.0) < 1e-9)
      << "it went with one of the pieces: " << c->location::x;
}

TEST_F(AreaMove, ARoomInsideTheBoxMovesWhole) {
  stroke(0, 0, 120, 0, 4);
  stroke(120, 0, 120, 96, 4);
  stroke(120, 96, 0, 96, 4);
  stroke(0, 96, 0, 0, 4);
  stroke(200, 0, 200, 96, 4);
  ASSERT_EQ(faults(), "");
  groupMove* g = tool(-20, -20, 140, 116);
  ASSERT_NE(g, nullptr);
  moveBy(g, 0, 48);
  EXPECT_EQ(wallCount(), 5);
  wall* top = wallAt(60, 144);
  ASSERT_NE(top, nullptr);
  wall* standing = wallAt(200, 40);
  ASSERT_NE(standing, nullptr);
  EXPECT_NEAR(standing->location::y, 0.0, 1e-9);
  EXPECT_EQ(faults(), "");
}

TEST_F(AreaMove, ACrossWallCutByTheBoxLeavesItsOutsidePartStanding) {
  stroke(0, 0, 240, 0);
  stroke(120, -60, 120, 0);
  ASSERT_EQ(faults(), "");
  groupMove* g = tool(60, -30, 180, 30);
  ASSERT_NE(g, nullptr);
  moveBy(g, 0, 36);
  EXPECT_EQ(faults(), "");
  EXPECT_NE(wallAt(120, -50), nullptr) << "the outside part of the cross wall stays";
}

TEST_F(AreaMove, TheMouseDragSnapsToTheSnapUnitAndTheSpeed) {
  stroke(0, 0, 240, 0);
  groupMove* g = tool(60, -30, 180, 30);
  ASSERT_NE(g, nullptr);
  p.snapUnit = 16;
  ASSERT_EQ(editPress(win, 0, at(120, 0)), g);
  editMove(win, at(150.4, 0));
  EXPECT_NEAR(g->move.vGetlength(), 30.0, 1e-9);
  EXPECT_EQ(g->move.angle, 1);
  g->magnify = 2;
  editMove(win, at(150.4, 0));
  EXPECT_NEAR(g->move.vGetlength(), 15.0, 1e-9) << "moving speed 2 halves the move";
  editRelease(win);
  eState = nullptr;
  EXPECT_EQ(faults(), "");
}

TEST_F(AreaMove, APressOutsideTheBoxLetsGo) {
  groupMove* g = tool(60, -30, 180, 30);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(editPress(win, 0, at(500, 500)), nullptr);
  eState = nullptr;
}

// A free wall 120 long at y0 moved by (dx, dy) toward a standing wall at y = 0 that has a
// cabinet against it from y = 3 to y = 27: the cabinet goes when the wall ends on it.
TEST_F(AreaMove, ACabinetThatAMovedWallOverlapsIsDeleted) {
  const struct {
    const char* what;
    double y0, dx, dy;
    bool kept;
  } cases[] = {
      {"moved into the cabinet", 60, 0, -40, false},
      {"moved to 7 inches short of it", 60, 0, -20, true},
      {"slid along the cabinet's front it touched", 30, 24, 0, true},
  };
  for (bool fire : {false, true})
    for (const auto& c : cases) {
      const char* kind = fire ? "fireplace " : "cabinet ";
      wall* a = stroke(0, 0, 240, 0);
      wall* b = stroke(60, c.y0, 180, c.y0);
      cabinet* cab = itemAt(fire, a, 100, 124, 3);
      groupMove* g = tool(40, c.y0 - 20, 200, c.y0 + 20);
      ASSERT_NE(g, nullptr) << kind << c.what;
      moveBy(g, c.dx, c.dy);
      EXPECT_NEAR(b->location::y, c.y0 + c.dy, 1e-9) << kind << c.what;
      EXPECT_EQ(p.cabList.numNodes(), c.kept ? 1 : 0) << kind << c.what;
      if (c.kept) {
        EXPECT_NEAR(cab->location::y, 3.0, 1e-9) << kind << c.what << ": it stays where it was";
      }
      restart(g);
    }
}

// A wall at y = 60 with a cabinet or fireplace 24 deep against its upper face; the box takes the
// wall and, or not, the item's middle (at y = 75): an item against a moving wall goes with it.
TEST_F(AreaMove, ACabinetMovingWithItsWallIsKept) {
  const struct {
    const char* what;
    double top;
  } boxes[] = {{"the box takes the item's middle", 120}, {"the item's middle lies outside the box", 66}};
  for (bool fire : {false, true})
    for (const auto& b : boxes) {
      const std::string what = std::string(fire ? "fireplace: " : "cabinet: ") + b.what;
      wall* w = stroke(0, 60, 240, 60);
      cabinet* c = itemAt(fire, w, 100, 124, 63);
      groupMove* g = tool(-20, 40, 260, b.top);
      ASSERT_NE(g, nullptr) << what;
      moveBy(g, 0, -36);
      ASSERT_EQ(p.cabList.numNodes(), 1) << what;
      EXPECT_NEAR(c->location::y, 27.0, 1e-9) << what;
      EXPECT_EQ(c->connect[2], w) << what;
      restart(g);
    }
}

// Free items side by side, linked and corner partners: the box takes the first one's middle (or
// both); links and corner partnerships between an item that moves and one that stays are dropped
// on both sides, the others kept.
TEST_F(AreaMove, LinksBetweenAMovingAndAStandingItemAreDropped) {
  const struct {
    const char* what;
    bool fireA, fireB, bothInside;
  } cases[] = {
      {"two cabinets, one moves", false, false, false},
      {"a cabinet and a fireplace, the cabinet moves", false, true, false},
      {"a fireplace and a cabinet, the fireplace moves", true, false, false},
      {"two fireplaces, one moves", true, true, false},
      {"a cabinet and a fireplace, both move", false, true, true},
  };
  for (const auto& c : cases) {
    cabinet* a = itemAt(c.fireA, nullptr, 0, 24, 0);
    cabinet* b = itemAt(c.fireB, nullptr, 24, 48, 0);
    a->connect[1] = b;
    a->connectSide[1] = static_cast<whichSide>(0);
    b->connect[0] = a;
    b->connectSide[0] = static_cast<whichSide>(1);
    a->cornerCab[1] = b;
    b->cornerCab[0] = a;
    ASSERT_EQ(cabinetFaults(p), "") << c.what;
    groupMove* g = tool(-20, -20, c.bothInside ? 60 : 30, 40);
    ASSERT_NE(g, nullptr) << c.what;
    moveBy(g, 0, 48);
    EXPECT_NEAR(a->location::y, 48.0, 1e-9) << c.what;
    EXPECT_NEAR(b->location::y, c.bothInside ? 48.0 : 0.0, 1e-9) << c.what;
    const cabinet* linked = c.bothInside ? b : nullptr;
    EXPECT_EQ(a->connect[1], linked) << c.what;
    EXPECT_EQ(a->cornerCab[1], linked) << c.what;
    EXPECT_EQ(b->connect[0], c.bothInside ? a : nullptr) << c.what;
    EXPECT_EQ(b->cornerCab[0], c.bothInside ? a : nullptr) << c.what;
    restart(g);
  }
}

// Three flights of 100 along x with landings between them; the box takes the middles of the
// first `inside` flights.
TEST_F(AreaMove, AStaircaseMovesWholeWhenHalfItsFlightsAreInside) {
  for (int inside : {1, 2, 3}) {
    std::vector<stairSection*> flights;
    for (int i = 0; i < 3; ++i) flights.push_back(newFlight(p, i * 130.0, 0, 0, 100));
    for (int i = 0; i < 2; ++i) ASSERT_NE(landing::makeLanding(location(i * 130.0 + 115, 0.0)), nullptr);
    stairCase* s = flights[0]->stair;
    ASSERT_EQ(s->last(), 4);
    std::vector<location> before;
    for (int i = 0; i <= s->last(); ++i) before.push_back(s->part(i)->getSide(0).getLoc(startEnd));
    const location step0 = *flights[1]->step(0);
    groupMove* g = tool(-20, -40, 130.0 * (inside - 1) + 60, 40);
    ASSERT_NE(g, nullptr);
    moveBy(g, 0, 48);
    const double dy = inside >= 2 ? 48 : 0;
    for (int i = 0; i <= s->last(); ++i) {
      const location now = s->part(i)->getSide(0).getLoc(startEnd);
      EXPECT_NEAR(now.x, before[i].x, 1e-6) << inside << " inside, part " << i;
      EXPECT_NEAR(now.y, before[i].y + dy, 1e-6) << inside << " inside, part " << i;
    }
    ASSERT_NE(flights[1]->step(0), nullptr);
    EXPECT_NEAR(flights[1]->step(0)->location::y, step0.y + dy, 1e-6) << "the treads are laid out again";
    EXPECT_EQ(stairFaults(p), "") << inside;
    restart(g);
  }
}

// The release repaints the box at its old and its new place at once.
TEST_F(AreaMove, TheReleaseRepaintsWhereTheBoxWasAndWhereItWent) {
  stroke(30, 50, 50, 50);
  groupMove* g = tool(20, 20, 60, 80);
  ASSERT_NE(g, nullptr);
  g->move = vector(0, 24, 0);
  g->move.angle = static_cast<int16>(dimenFixture::code(0, 24));
  ValidateRect(win, nullptr);
  g->finishEdit(win);
  RECT got;
  ASSERT_TRUE(GetUpdateRect(win, &got, FALSE));
  const RECT was = box(20, 20, 60, 80), now = box(20, 44, 60, 104);
  for (const RECT& r : {was, now})
    EXPECT_TRUE(got.left <= r.left && got.top <= r.top && got.right >= r.right && got.bottom >= r.bottom)
        << got.left << "," << got.top << " " << got.right << "," << got.bottom;
}

// Random networks in a frame turned to each of the 24 standard directions; boxes of the frame's
// lattice moved along or across the frame, the network checked after every step of each move.
TEST_F(AreaMove, RandomMovesAtEveryDirection) {
  for (int i = 0; i < 24; ++i) {
    const int k = angleX::angOrder[i];
    const double ux = angleX::unitX(k), uy = angleX::unitY(k);
    auto turn = [&](double a, double b) { return location(a * ux - b * uy, a * uy + b * ux); };
    std::mt19937 rng(static_cast<unsigned>(500 + i));
    std::uniform_int_distribution<int> cell(-6, 6), dir(0, 1), len(1, 5), side(2, 5), shift(-3, 3);
    for (int step = 0; step < 20; ++step) {
      const int d = dir(rng), l = len(rng);
      const double a = cell(rng) * 24.0, b = cell(rng) * 24.0;
      const location s0 = turn(a, b), s1 = turn(a + (d == 0 ? l * 24.0 : 0), b + (d == 1 ? l * 24.0 : 0));
      stroke(s0.x, s0.y, s1.x, s1.y);
      ASSERT_EQ(faults(false), "") << "direction " << k << " stroke " << step;
    }
    // Free-standing fireplaces and cabinets at lattice points, some side by side and linked.
    for (int f = 0; f < 6; ++f) {
      const double a = cell(rng) * 24.0 + 12.0, b = cell(rng) * 24.0 + 12.0;
      cabinet* first = itemAt(f % 2 == 0, nullptr, a - 12, a + 12, b);
      if (f % 3 != 0) continue;
      cabinet* next = itemAt(f % 2 != 0, nullptr, a + 12, a + 36, b);
      first->connect[1] = next;
      first->connectSide[1] = static_cast<whichSide>(0);
      next->connect[0] = first;
      next->connectSide[0] = static_cast<whichSide>(1);
    }
    for (int m = 0; m < 8; ++m) {
      // The box's edges run along the plan's axes, so only frames on the axes give boxes of the
      // lattice; the others cut walls at every angle.
      const double bx = cell(rng) * 24.0 + 6.0, by = cell(rng) * 24.0 + 6.0;
      const double w = side(rng) * 24.0, h = side(rng) * 24.0;
      groupMove* g = tool(bx, by, bx + w, by + h);
      ASSERT_NE(g, nullptr);
      const int along = dir(rng);
      const double amount = (shift(rng) + 0.5) * 24.0;
      const location v = turn(along ? amount : 0.0, along ? 0.0 : amount);
      // Every free item whose middle the box takes moves by the move, the others stay, unless a
      // wall now overlaps it.
      std::vector<std::pair<cabinet*, location>> expected;
      for (int c = 0; c <= p.cabList.lastSlot(); ++c) {
        auto* item = static_cast<cabinet*>(p.cabList.at(c));
        if (!item) continue;
        const location mid = item->locAlong(item->vGetlength() / 2, startEnd);
        const bool inside = mid.x >= bx && mid.x <= bx + w && mid.y >= by && mid.y <= by + h;
        expected.emplace_back(item, inside ? location(item->location::x + v.x, item->location::y + v.y)
                                           : location(item->location::x, item->location::y));
      }
      moveBy(g, v.x, v.y);
      ASSERT_EQ(faults(false), "") << "direction " << k << " move " << m;
      for (const auto& [item, at] : expected) {
        if (p.cabList.position(item) < 0) continue;
        EXPECT_LT(item->getLoc(startEnd).RoughDist(at), 1e-6)
            << "direction " << k << " move " << m << " item " << item->listIndex;
      }
      eState = nullptr;
      cHeapDelete(g);
    }
    p.clear();
    p.setDefaults();
    p.setMin();
  }
}

}  // namespace
