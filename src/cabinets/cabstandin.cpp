// Stand-ins for the neighbourhood search until it lands: the nearest wall face or cabinet side
// square to each side, and no corner partners. Weak, so that the real search replaces them.
#include <algorithm>
#include <cmath>

#include "cabinets/cabinet.h"
#include "geometry/classcode.h"
#include "plan/plan.h"
#include "plan/wall.h"

namespace {
bool excluded(const plist& l, const lobject* o) { return l.position(o) >= 0; }
}  // namespace

// Fills one entry per side; a side with no neighbour keeps null and 32766. The caller's exclude
// list is changed, since this cabinet is added to it.
__attribute__((weak)) void cabinet::getCabDist(lobject** nb, double* dist, whichSide* nbSide, plist& exclude) {
  if (exclude.position(this) < 0) exclude.pAddEnd(this);
  for (int s = 0; s < 4; ++s) {
    nb[s] = nullptr;
    dist[s] = 32766;
    nbSide[s] = leftSide;
  }
  plan* p = currentPlan();
  if (!p) return;
  const location mid = centre();
  for (int s = 0; s < 4; ++s) {
    const pvector side = getSide(s);
    const vector n = throughSide(s);
    const location A = side.getLoc(startEnd);
    const double L = side.vGetlength(), tx = side.vector::x, ty = side.vector::y;
    // How deep the cabinet is behind this side: sides 0 and 1 are separated by the width, the
    // other two by the length.
    const double reach = s <= 1 ? width : length;
    // Length shared with this side, measured along it; zero or less means none. With L 24, a span
    // from 20 to 40 gives 24 - 20 = 4. The swap allows ends given in either order.
    auto spanOverlap = [&](location a, location b) {
      double u = (a.x - A.x) * tx + (a.y - A.y) * ty, v = (b.x - A.x) * tx + (b.y - A.y) * ty;
      if (u > v) std::swap(u, v);
      return std::min(v, L) - std::max(u, 0.0);
    };
    alistScan ws(p->wallArray);
    while (lobject* o = ws.next()) {
      if (o->which() != cc::wall) continue;
      auto* w = static_cast<wall*>(o);
      if (std::fabs(w->vector::x * n.x + w->vector::y * n.y) > 0.0001) continue;
      // The wall face on the cabinet's side is the one to measure to: 1 on the wall's right, 0 on
      // its left, where the offset is negative.
      const int face = w->DistToLoc(mid) >= 0 ? 1 : 0;
      const vector r = w->unitVectRight();
      const double off = face == 1 ? w->halfthick(1) : -w->halfthick(0);
      const location a = w->getLoc(startEnd) + r * off, b = w->getLoc(endEnd) + r * off;
      if (spanOverlap(a, b) <= 0) continue;
      const double d = (a.x - A.x) * n.x + (a.y - A.y) * n.y;
      const location w0 = w->getLoc(startEnd);
      if ((w0.x - mid.x) * n.x + (w0.y - mid.y) * n.y <= 0) continue;
      // A negative distance means the side already lies past the face, which is accepted up to the
      // cabinet's own depth. On a tie the earlier find stays, so a wall wins over a cabinet.
      if (d <= -reach || d >= dist[s]) continue;
      dist[s] = d;
      nb[s] = w;
      nbSide[s] = static_cast<whichSide>(face);
    }
    for (int i = 0; i <= p->cabList.lastSlot(); ++i) {
      auto* c = static_cast<cabinet*>(p->cabList.at(i));
      if (!c || c == this || c->which() != cc::cabinet) continue;
      // The exclude list hides only cabinets at the same angle; one turned differently still
      // counts as a neighbour.
      if (c->getAngle() == getAngle() && excluded(exclude, c)) continue;
      const bool baseHere = type == 0, baseThere = c->type == 0;
      // Type 0 and types 2 or 3 ignore each other whatever their heights.
      if ((baseHere && (c->type == 2 || c->type == 3)) || (baseThere && (type == 2 || type == 3))) continue;
      if (topHeight <= c->bottomHeight || c->topHeight <= bottomHeight) continue;
      for (int k = 0; k < 4; ++k) {
        const vector m = c->throughSide(k);
        // Only a side facing straight back at this one can be its neighbour.
        if (m.x * n.x + m.y * n.y > -0.9999) continue;
        location e[2];
        c->getEnds(k, e, 0);
        const double over = spanOverlap(e[0], e[1]);
        if (over <= 0) continue;
        const double d = (e[0].x - A.x) * n.x + (e[0].y - A.y) * n.y;
        // An overlapping cabinet that shares less than 1 along the side is passed over.
        if (d < 0 && over < 1) continue;
        const location cm = c->centre();
        if ((cm.x - mid.x) * n.x + (cm.y - mid.y) * n.y <= 0) continue;
        if (d <= -reach || d >= dist[s]) continue;
        dist[s] = d;
        nb[s] = c;
        nbSide[s] = static_cast<whichSide>(k);
      }
    }
  }
}

// Both ends are written, so the caller can read all three arrays after the call.
__attribute__((weak)) void cabinet::cornerCabs(cabinet** partner, double* along, double* across) {
  for (int e = 0; e < 2; ++e) {
    partner[e] = nullptr;
    along[e] = across[e] = 0;
  }
}
