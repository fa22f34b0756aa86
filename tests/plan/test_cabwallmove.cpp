// Cabinets and the walls they stand against: a moved wall stops before its cabinets run into
// what is in front of them and before it runs into cabinets across from it; and random links,
// unlinks, wall moves and deletions at each of the 24 standard directions keep every link
// two-sided and every fitted cabinet on its wall face.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "cabinets/cabinet.h"
#include "../cabinets/cablink.h"
#include "geometry/heapcheck.h"
#include "toolfixture.h"

namespace {

struct CabWallMove : ::testing::Test, toolFixture {
  cabinet* cab(double x, double y, double deg, int w, double depth = 24) {
    const double r = deg * M_PI / 180;
    vector v(std::cos(r), std::sin(r), 0);
    const int code = angleX::closeAngle(&v, 0.0001);
    cabinet* c = cHeapNew(new cabinet(location(x, y), w, static_cast<int>(depth), 36), 33);
    static_cast<vector&>(*c) = vector(v.x, v.y, depth, code);
    c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
    c->defaultFront();
    return c;
  }
  static void link(cabinet* a, int sa, lobject* b, int sb) { linkCabs(a, sa, b, sb); }
};

TEST_F(CabWallMove, AWallStopsWhereItsCabinetMeetsTheWallInFront) {
  wall* w = stroke(10, 100, 130, 100, 6);
  stroke(10, 60, 130, 60, 6);  // face at 63: 10 inches before the front of the cabinet
  cabinet* c = cab(70, 97, 270, 24);
  link(c, 2, w, rightSide);
  ASSERT_TRUE(dragMiddle(70, 100, 0, -30));
  wall* moved = wallAt(70, 90);
  ASSERT_NE(moved, nullptr) << records();
  EXPECT_NEAR(moved->location::y, 90, 1e-6);
  EXPECT_NEAR(c->location::y, 87, 1e-6);
  EXPECT_EQ(cabinetFaults(p), "");
}

TEST_F(CabWallMove, AWallStopsAtACabinetAcrossFromIt) {
  stroke(10, 100, 130, 100, 6);
  cabinet* across = cab(70, 53, 90, 24);  // its front 20 inches below the wall's face
  ASSERT_TRUE(dragMiddle(70, 100, 0, -30));
  EXPECT_NE(wallAt(70, 80), nullptr) << records();
  EXPECT_NEAR(across->location::y, 53, 1e-9);
  // Nothing in the way on the other side.
  ASSERT_TRUE(dragMiddle(70, 80, 0, 15));
  EXPECT_NE(wallAt(70, 95), nullptr) << records();
}

TEST_F(CabWallMove, RandomLinksMovesAndDeletionsKeepTheCabinetsSound) {
  int moved = 0;  // wall moves that really moved the wall
  for (int dir = 0; dir < 24; ++dir) {
    p.clear();
    p.setMin();
    std::mt19937 rng(1000 + dir);
    const double a = dir * 15.0 * M_PI / 180;
    const vector u(std::cos(a), std::sin(a), 0);
    const location mid(70, 70);
    wall* w = stroke(mid.x - u.x * 50, mid.y - u.y * 50, mid.x + u.x * 50, mid.y + u.y * 50, 6);
    ASSERT_NE(w, nullptr) << dir;
    // A run of cabinets against the right face, linked end to end.
    std::uniform_int_distribution<int> width(12, 24), step(0, 5), amount(-6, 6);
    const double faceDeg = dir * 15.0 - 90;
    std::vector<cabinet*> run;
    double along = 4;
    while (along < 90) {
      const int wd = width(rng);
      if (along + wd > 96) break;
      const location at = w->locAlong(along + wd / 2.0, startEnd);
      const vector r = w->unitVectRight();
      cabinet* c = cab(at.x + r.x * 3, at.y + r.y * 3, faceDeg, wd, 12 + step(rng) * 2);
      link(c, 2, w, rightSide);
      // The wall's direction is the cabinet's right; the earlier one lies on its right end.
      if (!run.empty()) link(c, 1, run.back(), 0);
      run.push_back(c);
      along += wd;
    }
    ASSERT_EQ(cabinetFaults(p), "") << dir;
    for (int i = 0; i < 40; ++i) {
      std::ostringstream what;
      what << "dir " << dir << " step " << i << ": ";
      const int kind = std::uniform_int_distribution<int>(0, 6)(rng);
      std::vector<cabinet*> live;
      alistScan s(p.cabList);
      while (lobject* o = s.next()) live.push_back(static_cast<cabinet*>(o));
      cabinet* c = live.empty() ? nullptr : live[static_cast<std::size_t>(rng() % live.size())];
      if (kind == 0 && c) {
        const int side = static_cast<int>(rng() % 4);
        what << "unlink side " << side;
        c->disconnect(side);
      } else if (kind == 1 && c && live.size() > 1) {
        what << "delete " << c->listIndex;
        cHeapDelete(c);
      } else if (kind == 2 && live.size() > 1) {
        // Link two cabinets that stand end to end again.
        for (cabinet* x : live)
          for (cabinet* y : live) {
            if (x == y || x->connect[0] || y->connect[1]) continue;
            const pvector l = x->getSide(0), r = y->getSide(1);
            if (std::hypot(l.location::x - r.eGetx(), l.location::y - r.eGety()) < 1e-6) link(x, 0, y, 1);
          }
        what << "relink";
      } else if (kind == 3 && c && !c->connect[2]) {
        what << "refit " << c->listIndex;
        // Back onto the wall again if it still stands on its face.
        wall* on = static_cast<wall*>(p.wallList.get() ? p.wallList.get()->item : nullptr);
        if (on) {
          const pvector b = c->getSide(2);
          const location m = b.locAlong(b.length / 2, startEnd);
          const double off = on->DistToLoc(m) - on->shalfthick(1);
          const double al = on->distAlong(startEnd, m);
          if (std::fabs(off) < 1e-6 && al > 0 && al < on->vGetlength() && c->getAngle() == on->unitVectRight().getAngle())
            link(c, 2, on, rightSide);
        }
      } else if (kind == 6) {
        what << "mirror twice";
        auto state = [&] {
          std::ostringstream o;
          o.precision(9);
          alistScan cs(p.cabList);
          while (lobject* x = cs.next()) {
            cabinet* k = static_cast<cabinet*>(x);
            o << k->listIndex << ' ' << k->location::x << ',' << k->location::y << ' ' << k->vector::x << ','
              << k->vector::y << ' ' << k->getAngle();
            for (int s = 0; s < 4; ++s) o << ' ' << k->connect[s] << '/' << (k->connect[s] ? k->connectSide[s] : 0);
            o << '\n';
          }
          return o.str();
        };
        const std::string before = state();
        p.vertCount = static_cast<int16>(planCheck::vertices(p).size());
        p.reverse();
        ASSERT_EQ(cabinetFaults(p), "") << what.str() << " (once)";
        p.reverse();
        ASSERT_EQ(state(), before) << what.str();
      } else {
        wall* on = static_cast<wall*>(p.wallList.get() ? p.wallList.get()->item : nullptr);
        if (!on) break;
        const double d = amount(rng);
        const location m = on->locAlong(on->vGetlength() / 2, startEnd);
        const vector n = on->unitVectLeft();
        what << "move wall " << d;
        const location before = on->getLoc(startEnd);
        dragMiddle(m.x, m.y, n.x * d, n.y * d);
        wall* now = static_cast<wall*>(p.wallList.get()->item);
        if (std::hypot(now->location::x - before.x, now->location::y - before.y) > 0.5) ++moved;
      }
      ASSERT_EQ(cabinetFaults(p), "") << what.str();
      ASSERT_EQ(faults(false), "") << what.str();
    }
  }
  EXPECT_GT(moved, 100) << "the walls did move";
}

}  // namespace
