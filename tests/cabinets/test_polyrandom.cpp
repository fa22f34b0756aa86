// Random editing of box and polygon shapes in each of the 24 standard directions: edges dragged
// as the polygon tool drags them and closed at the release, edges moved by any amount, whole
// moves, snaps onto wall faces, mirroring; every ring and box stays sound after every step.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "boxfixture.h"

namespace {

// The faults of a box: its sides chained corner to corner, sizes that are sizes, wall links that
// name walls.
std::string boxFaults(plan& p, const box2& b) {
  std::ostringstream out;
  if (!allFinite({b.location::x, b.location::y, b.length, b.width})) out << "box not finite\n";
  if (b.width < 0 || b.length < 0) out << "box of negative size\n";
  const int next[4] = {3, 2, 0, 1};  // side 0 ends where side 3 starts, and so on round the box
  for (int i = 0; i < 4; ++i) {
    const pvector s = b.getSide(i), t = b.getSide(next[i]);
    if (std::hypot(s.eGetx() - t.location::x, s.eGety() - t.location::y) > 1e-6) out << "box side " << i << " open\n";
    if (b.sideWall[i] >= 0 && !p.wallArray.at(b.sideWall[i])) out << "box side " << i << " names no wall\n";
  }
  return out.str();
}

std::string wallLinkFaults(plan& p, const polyVector& g) {
  std::ostringstream out;
  for (int i = 0; i < g.numEdges(); ++i)
    if (const pvEdge* e = g.edge(i); e && e->wallNo >= 0 && !p.wallArray.at(e->wallNo))
      out << "edge " << i << " names no wall\n";
  return out.str();
}

// The ring's faults while edge i is being dragged: the corners next to a neighbour parallel to
// it may stand open until the release.
std::string dragFaults(const polyVector& g, int i, bool pPar, bool nPar) {
  std::istringstream in(polyFaults(g));
  std::string line, out;
  const int prev = i == 0 ? g.numEdges() - 1 : i - 1;
  while (std::getline(in, line)) {
    if (pPar && line == "gap after edge " + std::to_string(prev)) continue;
    if (nPar && line == "gap after edge " + std::to_string(i)) continue;
    out += line + "\n";
  }
  return out;
}

struct scenario : boxFixture {
  std::mt19937 rng;
  vector u, n;
  polyVector* g = nullptr;
  box2* b = nullptr;
  int steps = 0, made = 0, collapsed = 0, linksAdded = 0, edgesRemoved = 0, snapped = 0;

  scenario(int code, unsigned seed) : rng(seed), u(code) {
    u.length = 1;
    n = u.unitVectLeft();
    p.snapUnit = pick(2) ? 16 : 0;
    // Walls along both directions of the frame, some of them near where the shapes start.
    for (int k = 0; k < 4; ++k) {
      const double off = rnd(-60, 100), thick = 4 + 2 * pick(3);
      location a = at(-150, off), c = at(250, off);
      if (pick(2)) std::swap(a, c);
      wallAlong(a, c, thick);
      location d = at(off + 40, -150), e = at(off + 40, 250);
      if (pick(2)) std::swap(d, e);
      wallAlong(d, e, thick);
    }
  }
  double rnd(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }
  location at(double a, double c) const { return location(u.x * a + n.x * c, u.y * a + n.y * c); }
  void wallAlong(const location& a, const location& c, double thick) {
    vector d(a, c, 0);
    FormNewWall(nullptr, a, c, angleX::closeAngle(&d, 0.0001), thick / 2, p.snapDist, 0, nullptr);
  }

  // An outline in the frame whose far side is two or three edges in line, so that drags make steps.
  void newPoly() {
    const double x = rnd(-20, 60), y = rnd(-20, 60), w = rnd(30, 90), h = rnd(30, 90);
    std::vector<location> pts = {at(x, y)};
    // Clockwise in the frame: along n first (the frame's "up"), then along u.
    pts.push_back(at(x, y + h));
    const int parts = 2 + pick(2);
    for (int k = 1; k < parts; ++k) pts.push_back(at(x + w * k / parts, y + h));
    pts.push_back(at(x + w, y + h));
    pts.push_back(at(x + w, y));
    // The frame's n is to the left of u, so "up then right" runs clockwise only when the frame
    // is taken as (u, n); keep the ring as made.
    g = poly(pts);
    ++made;
  }
  std::string dump() const {
    std::ostringstream o;
    o.precision(17);
    for (int i = 0; i < g->numEdges(); ++i) {
      const pvEdge* e = g->edge(i);
      o << i << ": (" << e->location::x << ", " << e->location::y << ") -> (" << e->eGetx() << ", " << e->eGety()
        << ") code " << e->getAngle() << "\n";
    }
    return o.str();
  }
  void newBox() {
    vector d = u;
    if (pick(2)) d = n;
    b = box(0, 0, 1, 1, 1);
    static_cast<pvector&>(*b) = pvector(at(rnd(-20, 60), rnd(-20, 60)), vector(d.x, d.y, rnd(20, 80), d.angle));
    b->width = rnd(12, 40);
  }

  // Edge i dragged to a few places as the polygon tool drags it, then released.
  void dragEdge() {
    const int i = pick(g->numEdges());
    const pvector E0 = g->getSide(i);
    const bool pPar = g->getSide(i - 1).unitVector().parallelTo(E0.unitVector(), 0.0001);
    const bool nPar = g->getSide(i + 1).unitVector().parallelTo(E0.unitVector(), 0.0001);
    double lim[2];
    g->getMoveLimits(i, lim);
    for (int k = 0; k < 3; ++k) {
      const pvector E = g->getSide(i);
      double d = rnd(-40, 40) - E0.DistToLoc(E.getLoc(startEnd));
      snapPvector(E, d);
      const double e = E0.DistToLoc(E.getLoc(startEnd));
      if (e + d > lim[1])
        d = lim[1] - e;
      else if (e + d < lim[0])
        d = lim[0] - e;
      const std::string was = dump();
      g->moveSide(i, -d, 0);
      const std::string f = dragFaults(*g, i, pPar, nPar);
      ASSERT_EQ(f, "") << "during the drag of edge " << i << " by " << d << " step " << k << " limits " << lim[0] << " " << lim[1] << " e " << e << "\n" << was << "\n" << dump();
    }
    release(i);
  }
  // Any move of any edge, limited only by the move itself.
  void moveEdge() {
    const int i = pick(g->numEdges());
    g->moveSide(i, rnd(-60, 60), 0);
    release(i);
  }
  void release(int i) {
    const int before = g->numEdges();
    g->moveSide(i, 0, 1);
    if (g->numEdges() > before) ++linksAdded;
    if (g->numEdges() < before) ++edgesRemoved;
    if (g->collapsed()) {
      cHeapDelete(g);
      ++collapsed;
      newPoly();
    }
  }
  void moveWhole() {
    vector v(rnd(-1, 1), rnd(-1, 1), 0);
    v.length = rnd(1, 30);
    const double l = std::hypot(v.x, v.y);
    if (l < 1e-3) return;
    v.x /= l;
    v.y /= l;
    g->moveObject(v);
    b->moveObject(v);
  }
  void snap() {
    const int side = pick(3) ? -1 : pick(g->numEdges());
    g->snapTo(side, nullptr);
    b->snapTo(pick(2) ? -1 : pick(4), nullptr);
    for (int i = 0; i < g->numEdges(); ++i) snapped += g->edge(i)->wallNo >= 0;
    if (g->collapsed()) {
      cHeapDelete(g);
      ++collapsed;
      newPoly();
    }
  }
  void mirror() {
    const pvector axis(at(0, rnd(-50, 50)), vector(u.x, u.y, 10, u.angle));
    g->reflect(axis);
    b->reflect(axis);
    ASSERT_EQ(polyFaults(*g), "") << "mirrored";
    g->reflect(axis);
    b->reflect(axis);
  }
  void boxSide() {
    const int s = pick(4);
    const double d = rnd(-5, 15);
    if ((s < 2 ? b->width : b->length) + d < 2) return;
    b->moveSide(s, d, 0);
  }

  void run(int count) {
    newPoly();
    newBox();
    for (int k = 0; k < count; ++k) {
      const std::string before = dump();
      const int op = pick(8);
      switch (op) {
        case 0: case 1: case 2: dragEdge(); break;
        case 3: moveEdge(); break;
        case 4: moveWhole(); break;
        case 5: snap(); break;
        case 6: mirror(); break;
        default: boxSide(); break;
      }
      if (::testing::Test::HasFatalFailure()) return;
      if (g->numEdges() > 30) {
        cHeapDelete(g);
        newPoly();
      }
      ++steps;
      ASSERT_EQ(polyFaults(*g, 0.01), "") << "step " << k << " op " << op << "\nbefore\n" << before << "after\n" << dump();
      ASSERT_EQ(wallLinkFaults(p, *g), "") << "step " << k;
      ASSERT_EQ(boxFaults(p, *b), "") << "step " << k;
      ASSERT_EQ(p.stairParts.numNodes(), 2);
    }
  }
};

}  // namespace

TEST(PolyRandom, EveryDirectionEveryStepKeepsRingsAndBoxesSound) {
  int links = 0, removed = 0, collapsed = 0, snapped = 0;
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    for (unsigned seed = 1; seed <= 4; ++seed) {
      scenario s(code, seed * 131 + k);
      s.run(150);
      links += s.linksAdded;
      removed += s.edgesRemoved;
      collapsed += s.collapsed;
      snapped += s.snapped;
      if (::testing::Test::HasFatalFailure()) {
        ADD_FAILURE() << "direction " << k << " seed " << seed;
        return;
      }
    }
  }
  // The scenario does reach the operations that change the ring.
  EXPECT_GT(links, 24 * 4);
  EXPECT_GT(removed, 24 * 4);
  EXPECT_GT(collapsed, 24);
  EXPECT_GT(snapped, 24 * 4);
}
