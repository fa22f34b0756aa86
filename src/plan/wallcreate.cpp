// Turning a drawn line into a wall joined to the plan at ends, tees and crossings.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "plan/curvewall.h"
#include "plan/planalloc.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "plan/wallgeom.h"
#include "plan/wallindex.h"
#include "plan/wallsnapshot.h"
#include "geometry/anglex.h"
#include "geometry/geometry.h"
#include "shell/shelllink.h"

namespace {

constexpr int kMaxNearWalls = 10;
constexpr int kMaxPasses = 10000;

struct nearWall {
  wall* w;
  int b;        // where the end lies on w: 0 near its start, 1 near its end, 2 beside its middle
  double sine;  // |sine| between w and the drawn line
};

// Whether a point lies within the reach the caller allows on either side of the drawn line.
bool withinLimits(const pvector& L, const location& p, const double* limits) {
  if (!limits) return true;
  const double d = L.DistToLoc(p);  // positive on the right (side 1)
  if (d < 0 && -d > limits[0]) return false;
  if (d > 0 && d > limits[1]) return false;
  return true;
}

// How far X lies beyond the nearer end of w; 0 when X lies within w.
double beyond(const wall* w, const location& X) {
  const double a = w->distAlong(startEnd, X), len = w->vGetlength();
  if (a < 0) return -a;
  if (a > len) return a - len;
  return 0.0;
}

// Whether a direction is exactly the one its standard code names (to the table's precision).
bool codeFits(const vector& v, int code) {
  if (code == 0) return true;
  return std::fabs(v.vGetx() - angleX::unitX(code)) + std::fabs(v.vGety() - angleX::unitY(code)) < 1e-6;
}

// Moves one end of a line to a new point, keeping the other end. The code stays as it was when
// the direction still is the code's; a line turned off it by the move has no code, since every
// exact test by code would otherwise take it for the standard direction it no longer has.
void moveEndTo(subWall& L, int e, const location& p) {
  int code = L.getAngle();
  const location other = L.getLoc(static_cast<whichEnd>(1 - e));
  if (e == 0) {
    L.setlocation(p.x, p.y);
    L.setvector(p, other, code);
  } else {
    L.setvector(other, p, code);
  }
  if (!codeFits(L, code)) L.setAngle(0);
}

void shiftLine(subWall& L, double dx, double dy) { L.setlocation(L.pGetx() + dx, L.pGety() + dy); }

// The box of a segment widened by m. Walls whose box misses it are farther away than the reach of
// every test of a stroke, and are passed by at this price, so that a large plan costs little more
// per stroke than a small one.
struct reachBox {
  double x0, x1, y0, y1;
  reachBox(const pvector& a, double m) {
    const double sx = a.pGetx(), ex = a.eGetx(), sy = a.pGety(), ey = a.eGety();
    x0 = std::min(sx, ex) - m;
    x1 = std::max(sx, ex) + m;
    y0 = std::min(sy, ey) - m;
    y1 = std::max(sy, ey) + m;
  }
  bool meets(const pvector& b) const {
    const double sx = b.pGetx(), ex = b.eGetx();
    if ((sx < x0 && ex < x0) || (sx > x1 && ex > x1)) return false;
    const double sy = b.pGety(), ey = b.eGety();
    return !((sy < y0 && ey < y0) || (sy > y1 && ey > y1));
  }
};

// While a stroke changes walls, the area its changes stay within (that of its snapshot).
plan* gStrokePlan = nullptr;
wallIndex::box gStrokeArea{0, 0, 0, 0};

// The walls that meet a box, in the order of the wall list, from the plan's grid; `sync` first
// brings the grid in step, which a caller may leave out only when no wall changed since the last.
const std::vector<wallIndex::hit>& wallsMeeting(plan* pl, const reachBox& b, bool sync) {
  static thread_local std::vector<wallIndex::hit> hits[2];
  static thread_local int turn = 0;
  wallIndex& g = pl->wallGrid();
  if (sync && pl == gStrokePlan) {
    // Only the stroke changed walls since it brought the grid in step, all of them near it.
    g.refresh(*pl, wallIndex::box{std::min(gStrokeArea.x0, b.x0), std::min(gStrokeArea.y0, b.y0),
                                  std::max(gStrokeArea.x1, b.x1), std::max(gStrokeArea.y1, b.y1)});
  } else if (sync) {
    g.sync(*pl);
  }
  // Two buffers, so that a look-up made while the walls of another are in use does not spoil them.
  std::vector<wallIndex::hit>& out = hits[turn ^= 1];
  g.query(wallIndex::box{b.x0, b.y0, b.x1, b.y1}, out);
  return out;
}

// Whether moving end c of w to `to` pushes it through a wall that it tees into there.
bool throughItsTee(wall* w, whichEnd c, const location& to) {
  const location far = w->getLoc(c == startEnd ? endEnd : startEnd);
  XwallScan s(w, w->vert(c));
  int pos = 0;
  while (wall* x = s.next(pos))
    if (pos >= 2 && x->DistToLoc(far) * x->DistToLoc(to) < 0) return true;
  return false;
}

}  // namespace

bool crossesAWall(plan* pl, const location& a, const location& b, const wall* w1, const wall* w2, bool wallEnds,
                  bool fromA) {
  const pvector seg(a, b, 0);
  if (seg.vGetlength() < 1e-9) return false;
  const reachBox box(seg, 0.0);
  for (const wallIndex::hit& h : wallsMeeting(pl, box, true)) {
    wall* cw = h.w;
    if (cw == w1 || cw == w2 || cw->which() != cc::wall || !box.meets(*cw)) continue;
    int par = 0;
    const location X = seg.cross(*cw, par);
    if (par) continue;
    const double t = seg.distAlong(startEnd, X), u = cw->distAlong(startEnd, X);
    const double m = wallEnds ? -0.05 : 0.05;
    if (t > (fromA ? -0.05 : 0.05) && t < seg.vGetlength() - 0.05 && u > m && u < cw->vGetlength() - m) return true;
  }
  return false;
}

int wall::crossCheck(subWall& L, vertex** crossVertex) {
  int par = 0;
  const location X = L.cross(*this, par);
  if (par) return 0;
  if (!L.locInPvect(X)) return 0;
  const int c = CloseToLoc(X);
  if (c >= 3) return 0;
  plan* pl = wallPlan();
  const double snap = pl ? pl->snapDist : snapdist;
  if (c == 0 || c == 1) {
    if (wg::dist(X, L.getLoc(endEnd)) < snap) moveEndTo(L, 1, X);
    vertex* cv = vert(c);
    if (cv->wallsHere.numNodes() > 1) *crossVertex = cv;
    return 0;
  }
  if (L.CloseToLoc(X) == 0)
    moveEndTo(L, 0, X);
  else
    moveEndTo(L, 1, X);
  return 1;
}

namespace {

// A line that starts across a curved wall stops at the curve; one that starts at the curve starts
// on it.
void stopAtCurves(plan* pl, subWall& L, double snap) {
  // The curves come from the grid in the order of the list: walking the list for them cost every
  // stroke the whole plan.
  static thread_local std::vector<wall*> curves;
  pl->wallGrid().curves(*pl, curves);
  for (wall* cw : curves) {
    double d[2];
    const curveWall* c = static_cast<const curveWall*>(cw);
    if (c->arc.distToCross(L, d, snap) != 2 || !(d[1] < L.vGetlength())) continue;
    const location X = L.locAlong(d[1], startEnd);
    moveEndTo(L, d[1] < snap ? 0 : 1, X);
  }
}

// What one pass over the walls near an end of the line decided.
enum class nearScan {
  choose,    // the walls near the end are gathered: choose among them
  again,     // the line moved: look again
  refused,   // the stroke cannot be taken
  alongWall  // the line runs back along a wall from its end, and only shortens it
};

// One pass of an end's settling: the walls near the end `e` of the line, each with where the end
// lies on it, and the wall beside whose middle the end stops at the line's side (`sideWall`). A
// start with no entry status first cuts the line at the first wall it crosses.
struct endScan {
  plan* pl;
  subWall& L;
  whichEnd e;
  int entry;
  double snap;
  double* limits;
  vertex** crossVertex;
  int& lastCut;
  std::vector<nearWall>& near;
  wall*& sideWall;
  location R;  // where the end was when the pass began

  nearScan run(const reachBox& box, wall** w) {
    double sideDist = 1e30;
    // No wall changes while the ends are settled: the stroke brought the grid in step before.
    for (const wallIndex::hit& h : wallsMeeting(pl, box, false)) {
      const int k = h.pos;
      wall* cw = h.w;
      if (!box.meets(*cw)) continue;
      if (cw->which() != cc::wall) continue;  // curved walls are not drawn yet
      if (e == startEnd && entry == 0 && k > lastCut) {
        if (wg::parallelDirs(*cw, L)) {
          if (std::fabs(cw->DistToLoc(R)) < 11 && L.CloseToLoc(cw->getLoc(startEnd)) == 2 &&
              L.CloseToLoc(cw->getLoc(endEnd)) == 2)
            return nearScan::refused;  // the line would swallow a collinear wall
        } else if (cw->crossCheck(L, crossVertex)) {
          if (*crossVertex && !withinLimits(L, **crossVertex, limits)) *crossVertex = nullptr;
          lastCut = k;
          return nearScan::again;
        }
        if (*crossVertex && !withinLimits(L, **crossVertex, limits)) *crossVertex = nullptr;
      }
      if (std::fabs(cw->DistToLoc(R)) >= snap) continue;
      int b = cw->CloseToLoc(R);
      if (b > 2) continue;
      const double sn = wg::sine(*cw, L), c = wg::cosine(*cw, L);
      if (std::fabs(sn) < 0.1) {
        if (b == 0 || b == 1) {
          const whichEnd be = static_cast<whichEnd>(b);
          const double dR = cw->distAlong(be, R);
          const double dO = cw->distAlong(be, L.getLoc(static_cast<whichEnd>(1 - e)));
          if (std::fabs(dO) < std::fabs(dR)) {
            if (dR <= 0) continue;
            b = 2;
          }
        }
        if ((b == 0 || b == 1) && ((c > 0 && e == b) || (c < 0 && e != b)) && runsAlong(*cw, b)) {
          if (e == endEnd) return nearScan::refused;
          *w = cw;
          return nearScan::alongWall;
        }
        if (b == 2) {
          const int tgt = c < 0 ? e : 1 - e;
          const location T = cw->getLoc(static_cast<whichEnd>(tgt));
          const vector mv = L.project(T - R);
          if (L.vGetlength() <= mv.vGetlength() + 0.001) return nearScan::refused;
          moveEndTo(L, e, wg::along(R, mv));
          return nearScan::again;
        }
      } else if (b == 2 && std::fabs(cw->DistToLoc(R)) < sideDist) {
        const int s = L.sideOf(*cw);
        const vector into = L.unitVector(e);
        const double dd = into.coswith(cw->unitVectRight());
        const int t = dd > 0.1 ? 0 : dd < -0.1 ? 1 : 4;
        if (s != 4 && otherSide(t) == s) {
          sideWall = cw;
          sideDist = std::fabs(cw->DistToLoc(R));
        }
      }
      near.push_back({cw, b, std::fabs(sn)});
      if (static_cast<int>(near.size()) > kMaxNearWalls) {
        userErr(10501, nullptr);
        return nearScan::refused;
      }
    }
    return nearScan::choose;
  }

  // Only a line that runs along the wall shortens it or is refused as lying on it: one without a
  // standard direction that leaves the wall's thickness a few degrees off it is a wall of its own,
  // and must not take the wall away.
  bool runsAlong(const wall& cw, int b) const {
    if (wg::parallelDirs(cw, L)) return true;
    const location far = cw.getLoc(static_cast<whichEnd>(1 - b));
    return std::fabs(cw.DistToLoc(L.getLoc(static_cast<whichEnd>(1 - e)))) <= cw.halfthick() ||
           (L.locInPvect(far) && std::fabs(L.DistToLoc(far)) <= L.halfthick());
  }
};

// Choosing where an end goes among the walls near it: the nearest crossing (S), the first crossing
// reached along the line (A), a vertex the end takes (v0 on a wall in line, v2 at a junction
// turning twice, cand3 a vertex of the side wall).
struct endChoice {
  const subWall& L;
  whichEnd e;
  int entry;
  double baseSnap;
  double* limits;
  wall* sideWall;
  vertex** crossVertex;
  location R;

  wall* S = nullptr;
  double Sscore = 1e30;
  vertex* SY = nullptr;
  location SX;
  wall* A = nullptr;
  double Ax = 1e30;
  bool aWithin = false;
  location AX;
  vertex* v0 = nullptr;
  wall* w0 = nullptr;
  vertex* v2 = nullptr;
  vertex* cand3 = nullptr;
  bool dropped = false;

  bool crossing(const wall* cw, location& X) const {
    int par = 0;
    X = L.cross(*cw, par);
    return par == 0;
  }

  // The side wall, when there is one, is the first choice of both crossings.
  void startFromSideWall() {
    S = A = sideWall;
    if (!S) return;
    if (crossing(S, SX)) {
      Sscore = wg::dist(SX, R) + beyond(S, SX);
      AX = SX;
      Ax = -L.distAlong(e, SX);
      aWithin = S->locInPvect(SX) != 0;
    } else {
      S = nullptr;
      A = nullptr;
    }
  }

  void weighCrossing(const nearWall& nw) {
    wall* cw = nw.w;
    if (nw.sine < 0.1) return;
    location X;
    if (!crossing(cw, X)) return;
    const double score = wg::dist(X, R) + beyond(cw, X);
    if (score < Sscore) {
      S = cw;
      Sscore = score;
      SX = X;
      SY = nw.b <= 1 ? cw->vert(nw.b) : nullptr;
    }
    const double past = beyond(cw, X);
    if (!(past < baseSnap)) return;
    const double x = -L.distAlong(e, X);
    const bool within = cw->locInPvect(X) != 0;
    bool take = false;
    if (within && !aWithin) {
      take = true;
    } else if (within == aWithin && x < Ax) {
      take = within || !sideWall;
    }
    if (take) {
      A = cw;
      Ax = x;
      AX = X;
      aWithin = within;
    }
  }

  void weighVertex(const nearWall& nw) {
    wall* cw = nw.w;
    if (nw.b > 1) return;
    vertex* Y = cw->vert(nw.b);
    if (!withinLimits(L, *Y, limits)) return;
    if (v0 || v2) return;
    const double off = std::fabs(L.DistToLoc(*Y));
    bool offline = entry != 0 && off > 0.0001;
    if (nw.sine < 0.1 && !offline) {
      if (!sideWall) {
        v0 = Y;
        w0 = cw;
      } else if (sideWall->vertList.position(Y) >= 0 && off < 0.5) {
        cand3 = Y;
      }
    }
    offline = offline || off > 0.5;
    if (!v0) weighJunction(Y, off);
    if (offline && (v2 || cand3)) {
      // A free stroke whose own thickness covers the junction beside its end is taken through it
      // (as a crossing vertex, which moves the whole line there), not to a crossing just past it:
      // that would push the crossed wall's end past the corner and leave a stub there. Snapping
      // a slanted stroke's face to the grid easily puts its line an inch beside the corner it
      // was started at.
      if (entry == 0 && v2 && std::fabs(L.DistToLoc(*v2)) <= L.halfthick())
        *crossVertex = v2;
      else if (*crossVertex && *crossVertex == v2)
        *crossVertex = nullptr;
      v2 = nullptr;
      cand3 = nullptr;
      dropped = true;
    } else if (v2) {
      dropped = false;
    }
  }

  // A vertex where the walls turn twice is a junction the end takes (v2); one where they turn
  // once more past the side wall is a vertex of the side wall it may take (cand3).
  void weighJunction(vertex* Y, double off) {
    const int lside = sideWall ? L.sideOf(*sideWall) : onLine;
    int sideCount = 0, changes = 0;
    const vector* prev = nullptr;
    plistScan ys(Y->wallsHere);
    while (lobject* o = ys.next()) {
      wall* yw = static_cast<wall*>(o);
      if (yw->which() != cc::wall) continue;
      if (sideWall && off < 0.5 && yw != sideWall && yw->sideOf(*sideWall) != lside &&
          yw->sideOf(*sideWall) != onLine) {
        ++sideCount;
        continue;
      }
      if (!prev || !wg::parallelDirs(*prev, *yw)) ++changes;
      prev = yw;
    }
    if (changes >= 2) {
      v2 = Y;
    } else if (sideCount + changes >= 2) {
      cand3 = Y;
    }
  }

  // The end's status, what it joins, and how far it moves to get there.
  void settle(vertex** v, wall** w, vector& adjust, int& status) const {
    if (v0) {
      status = 0;
      *v = v0;
      *w = w0;
    } else if (v2) {
      status = 2;
      *v = v2;
    } else if (cand3 && sideWall && sideWall->vertList.position(cand3) >= 0) {
      status = 3;
      *v = cand3;
      *w = S;
    } else if (dropped) {
      if (A) {
        status = aWithin ? 5 : 4;
        *w = A;
      } else {
        status = 6;
      }
    } else if (S) {
      status = SY ? 4 : 5;
      *w = S;
      *v = SY;
    } else {
      status = 6;
    }

    if (entry == 0 && status >= 0 && status <= 3) {
      adjust = **v - R;
    } else if (status == 0 && (!S || std::fabs(L.DistToLoc(**v)) <= 0.0001)) {
      adjust = L.project(**v - R);
    } else if (dropped && A) {
      const vector out = L.unitVector(e);
      adjust = vector(-out.vGetx() * Ax, -out.vGety() * Ax, 0);
      *w = A;
    } else if (S && status != 6) {
      adjust = SX - R;
      *w = S;
    }
  }
};

}  // namespace

int AdjustStart(subWall& L, whichEnd e, vertex** v, wall** w, vector& adjust, vertex** crossVertex, int& status,
                double* limits) {
  plan* pl = wallPlan();
  if (!pl) return 1;
  const double snap = pl->snapDist, baseSnap = pl->baseSnapDist;
  const int entry = status;
  *v = nullptr;
  *w = nullptr;
  adjust = vector(0.0, 0.0, 0.0, 0);
  int lastCut = -1;
  // Nothing farther from the line than this takes part in any test of a pass.
  const double reach = std::max(snap, snapdist + 1.01) + 12.0;
  std::vector<nearWall> near;
  wall* sideWall = nullptr;

  for (int passes = 0;; ++passes) {
    if (passes >= kMaxPasses) {
      error(13507);
      return 1;
    }
    const location R = L.getLoc(e);
    near.clear();
    sideWall = nullptr;
    const reachBox box(L, reach);
    if (e == startEnd) stopAtCurves(pl, L, snap);
    endScan scan{pl, L, e, entry, snap, limits, crossVertex, lastCut, near, sideWall, R};
    switch (scan.run(box, w)) {
      case nearScan::again: continue;
      case nearScan::refused: return 1;
      case nearScan::alongWall: status = -1; return 0;
      case nearScan::choose: break;
    }

    endChoice choice{L, e, entry, baseSnap, limits, sideWall, crossVertex, R};
    choice.startFromSideWall();
    for (const nearWall& nw : near) {
      choice.weighCrossing(nw);
      choice.weighVertex(nw);
    }
    choice.settle(v, w, adjust, status);
    return 0;
  }
}

void newWallConnect(wall& nw, vertex* crossVertex) {
  plan* pl = wallPlan();
  if (!pl) return;
  const double snap = pl->snapDist;
  const double reach = std::max(snap, snapdist + 1.01) + 1.0;
  const reachBox box(nw, reach);
  std::vector<wall*> walls;
  for (const wallIndex::hit& h : wallsMeeting(pl, box, true)) {
    lobject* o = h.w;
    if (o != &nw && box.meets(*h.w) && o->which() == cc::wall) walls.push_back(h.w);
  }
  bool crossUsed = false;
  for (wall* w : walls) {
    if (std::fabs(wg::sine(*w, nw)) < 0.1) continue;
    for (int c = 0; c < 2; ++c) {
      vertex* d = w->vert(c);
      if (!d || d == nw.vert(0) || d == nw.vert(1)) continue;
      if (std::fabs(nw.DistToLoc(*d)) >= snap) continue;
      int near = nw.CloseToLoc(*d);
      if (near > 2) continue;
      bool nearEnd = false;
      if (near == 0 || near == 1) {
        const location he = nw.getLoc(static_cast<whichEnd>(near));
        const int onW = w->CloseToLoc(he);
        if (std::fabs(w->DistToLoc(he)) >= snap || (onW != 0 && onW != 1)) {
          if (wg::dist(*d, he) < 0.3 * snap) continue;
          near = 2;
        } else {
          nearEnd = true;
        }
      }
      int par = 0;
      const location X = nw.cross(*w, par);
      if (par || !nw.locInPvect(X)) continue;
      if (d->wallsHere.numNodes() == 1) {
        const location other = w->getLoc(static_cast<whichEnd>(1 - c));
        if (std::fabs(nw.DistToLoc(other)) <= std::fabs(nw.DistToLoc(*d))) continue;
        // Walls never cross: an end whose way to the new wall is barred stays where it is.
        if (crossesAWall(pl, *d, X, w, &nw, true, true)) continue;
        vector toX = X - *d;
        vector along = w->project(toX);
        w->extendAlong(static_cast<whichEnd>(c), along);
        d = w->vert(c);
      } else {
        if (d != crossVertex || crossUsed) continue;
        crossUsed = true;
      }
      if (nearEnd) {
        vertex* he = nw.vert(near);
        if (he->wallsHere.numNodes() == 2 && w->vertList.position(he) >= 2) {
          nw.extendToLoc(static_cast<whichEnd>(near), *d);
          continue;
        }
      }
      if (nw.vertList.position(d) < 0) nw.vertAdd(d);
    }
  }
}

namespace {

// Where the two ends of a stroke settled: the vertex and wall each joins, its status (as
// AdjustStart gives it), the move it still asks and whether that move is pending, and whether the
// end is marked to join its wall loosely.
struct strokeEnds {
  vertex* v[2] = {nullptr, nullptr};
  wall* w[2] = {nullptr, nullptr};
  vector adj[2];
  int stat[2] = {0, 0};
  bool marked[2] = {false, false};
  bool pending[2] = {false, false};
  vertex* crossV = nullptr;
};

// What settling the ends of a stroke decided.
enum class endsSettled { joined, refused, shortensWall };

// The first wall that the line still crosses between its ends, by distance from its start.
bool firstCrossing(plan* pl, const subWall& L, location& cut) {
  double bestT = 1e30;
  const reachBox box(L, 0.0);
  // Nothing changed a wall since the look-ups of AdjustStart.
  for (const wallIndex::hit& h : wallsMeeting(pl, box, false)) {
    wall* cw = h.w;
    if (!box.meets(*cw) || cw->which() != cc::wall) continue;
    int par = 0;
    const location X = L.cross(*cw, par);
    if (par) continue;
    const double t = L.distAlong(startEnd, X), a = cw->distAlong(startEnd, X);
    if (t > 0.05 && t < L.vGetlength() - 0.05 && a > 0.05 && a < cw->vGetlength() - 0.05 && t < bestT) {
      bestT = t;
      cut = X;
    }
  }
  return bestT < 1e30;
}

// Settles both ends of the line against the walls they meet, moving and cutting it as they ask,
// until neither end moves it again.
endsSettled settleEnds(plan* pl, subWall& L, double minLen, double* limits, strokeEnds& s) {
  bool crossHandled = false;
  int cuts = 0;
  int startEntry = 0;
  for (;;) {
    s.stat[0] = startEntry;
    if (AdjustStart(L, startEnd, &s.v[0], &s.w[0], s.adj[0], &s.crossV, s.stat[0], limits))
      return endsSettled::refused;
    if (s.stat[0] == -1) return endsSettled::shortensWall;
    moveEndTo(L, 0, wg::along(L.getLoc(startEnd), s.adj[0]));
    if (L.vGetlength() < minLen) return endsSettled::refused;
    s.stat[1] = (s.stat[0] >= 0 && s.stat[0] <= 2) ? 1 : 0;
    if (AdjustStart(L, endEnd, &s.v[1], &s.w[1], s.adj[1], &s.crossV, s.stat[1], limits))
      return endsSettled::refused;
    s.marked[0] = s.marked[1] = false;
    const int sStat = s.stat[0], eStat = s.stat[1];
    const bool step8 = ((eStat >= 0 && eStat <= 2) && sStat > 2) || (eStat <= 3 && sStat > 3 && !s.crossV);
    if (step8) {
      const vector& eAdj = s.adj[1];
      shiftLine(L, eAdj.vGetx() * eAdj.vGetlength(), eAdj.vGety() * eAdj.vGetlength());
      const bool was3 = sStat == 3;
      s.stat[0] = 2;
      if (AdjustStart(L, startEnd, &s.v[0], &s.w[0], s.adj[0], &s.crossV, s.stat[0], nullptr))
        return endsSettled::refused;
      if (was3) s.marked[0] = true;
      s.pending[0] = true;
      s.pending[1] = false;
    } else {
      if (eStat <= 3) s.marked[1] = true;
      s.pending[0] = false;
      s.pending[1] = true;
    }
    if (s.crossV) {
      if (!crossHandled && s.stat[0] >= 3 && s.stat[1] >= 3) {
        crossHandled = true;
        const double d = L.DistToLoc(*s.crossV);
        const vector r = L.unitVectRight();
        shiftLine(L, r.vGetx() * d, r.vGety() * d);
        startEntry = 1;
        continue;
      }
      crossHandled = true;
      // Also a crossing vertex found again in a later round is kept only on the line.
      if (std::fabs(L.DistToLoc(*s.crossV)) > 0.0001) s.crossV = nullptr;
    }
    // Walls never cross. A line that passes a junction closely is not cut at the wall there,
    // since it is meant to go through the junction; when it cannot (its vertex was dropped or
    // forgotten), it would cross that wall. It ends at the first wall it still crosses instead,
    // as at any other crossing, and its ends are joined again.
    if (cuts >= 10) return endsSettled::refused;
    const location X0 = L.getLoc(startEnd);
    location cut;
    if (!firstCrossing(pl, L, cut)) return endsSettled::joined;
    ++cuts;
    moveEndTo(L, 1, cut);
    if (L.vGetlength() < minLen || wg::manhattan(X0, cut) <= minLen) return endsSettled::refused;
  }
}

// Applies the moves still pending at the ends and picks the vertices the ends take (`use`);
// false when the stroke cannot be taken.
bool pickEndVertices(plan* pl, subWall& L, double minLen, strokeEnds& s, vertex* use[2]) {
  for (int e = 0; e < 2; ++e) {
    if (s.stat[e] < 0 || s.stat[e] > 5) continue;
    if (s.pending[e]) {
      moveEndTo(L, e, wg::along(L.getLoc(static_cast<whichEnd>(e)), s.adj[e]));
      if (L.vGetlength() < minLen) return false;
    }
    if (s.stat[e] == 4 && s.w[e]) {
      // The end takes the vertex at the crossing; when the wall refuses to move there is none,
      // and the wall's own end vertex, away from the line, is no place for this end either. Nor
      // is a wall extended across another one to get there.
      int par = 0;
      const location X = s.w[e]->cross(L, par);
      const whichEnd near = s.w[e]->distAlong(startEnd, X) < s.w[e]->vGetlength() / 2 ? startEnd : endEnd;
      if (!par && crossesAWall(pl, s.w[e]->getLoc(near), X, s.w[e], nullptr))
        s.v[e] = nullptr;
      else
        s.v[e] = s.w[e]->extendToCross(L);
    }
    if (s.stat[e] <= 4 && s.v[e]) {
      const double off = wg::manhattan(*s.v[e], L.getLoc(static_cast<whichEnd>(e)));
      bool ok = !s.marked[e] || off < 0.0001;
      // A wall's ends lie on its vertices: a vertex a little beside the end takes the end, turning
      // the line by as little; one farther away is no place for it.
      if (ok && off > 0.0001) {
        if (off <= 0.5)
          moveEndTo(L, e, *s.v[e]);
        else
          ok = false;
      }
      if (ok) {
        use[e] = s.v[e];
        s.marked[e] = false;
        plistScan sc(use[e]->wallsHere);
        while (lobject* o = sc.next()) static_cast<wall*>(o)->invalidateRoom();
      }
    }
  }
  return true;
}

// The walls the new wall's ends meet at a tee, or join loosely, take its end vertices.
void joinEndWalls(plan* pl, const strokeEnds& s, wall* nw) {
  for (int e = 0; e < 2; ++e) {
    wall* jw = s.w[e];
    if (!jw) continue;
    const bool tee = s.stat[e] == 5;
    const bool loose = s.stat[e] >= 0 && s.stat[e] <= 3 && s.marked[e] && std::fabs(wg::sine(*jw, *nw)) > 0.1;
    if (!tee && !loose) continue;
    vertex* nv = nw->vert(e);
    if (jw->vertList.position(nv) < 0) {
      if (jw->locInPvect(*nv)) {
        jw->vertAdd(nv);
      } else {
        // Walls never cross: a wall whose way to the new end is barred stays as it is.
        const whichEnd c = jw->closer(*nv);
        if (!crossesAWall(pl, jw->getLoc(c), *nv, jw, nw) && !throughItsTee(jw, c, *nv)) jw->extendToLoc(c, *nv);
      }
    }
    plistScan sc(nv->wallsHere);
    while (lobject* o = sc.next()) static_cast<wall*>(o)->regen = 1;
  }
}

// A new wall that continues a wall in line at an end it took from it is that wall, lengthened;
// one of another thickness keeps its face in line with the wall's. Returns the wall that stands.
wall* continueWallInLine(const strokeEnds& s, wall* nw) {
  for (int e = 0; e < 2; ++e) {
    if (s.stat[e] != 0) continue;
    if (s.marked[e]) break;
    wall* w = s.w[e];
    if (!w || !wg::parallelDirs(*w, *nw)) continue;
    // An end moved onto the vertex of a wall beside the line turns the new wall a little: it
    // continues that wall only when its far end lies on the wall's line too; merged otherwise, the
    // far vertex would lie off the wall.
    if (std::fabs(w->DistToLoc(nw->getLoc(static_cast<whichEnd>(1 - e)))) > 0.01) continue;
    if (std::fabs(w->halfthick() - nw->halfthick()) < 0.01 && w->wallFlags == nw->wallFlags) {
      w->spliceWalls(nw, nw->vert(e));
      return w;
    }
    if (nw->halfthick() > 0.99 && w->halfthick() > 1.99 && (w->kind() == nw->kind() || nw->kind() != 0)) {
      vertex* sv2 = nw->vert(e);
      int side = -1;
      plistScan ss(sv2->wallsHere);
      while (lobject* o = ss.next()) {
        wall* x = static_cast<wall*>(o);
        if (x == nw || x == w || x->halfthick() <= 1.99) continue;
        const int xs = x->sideOf(*nw);
        if (xs == onLine || (side >= 0 && xs != side)) {
          side = onLine;
          break;
        }
        side = xs;
      }
      if (side == 0 || side == 1) {
        int off = side == 0 ? w->thick - nw->thick : nw->thick - w->thick;
        if (w->refOffset != 0) off += wg::cosine(*w, *nw) > 0 ? w->refOffset : -w->refOffset;
        nw->refOffset = static_cast<int16>(off);
        nw->regen = 1;
      }
    }
  }
  return nw;
}

}  // namespace

wall* FormNewWall(HDC hdc, location start, location end, int angleCode, double halfThick, double minLen,
                  int kindFlags, double* limits) {
  (void)hdc;
  plan* pl = wallPlan();
  if (!pl) return nullptr;
  subWall L(start, end);
  L.setAngle(angleCode);
  L.thick = static_cast<int16>(std::trunc(halfThick * 32.0001));
  const double savedSnap = pl->snapDist, savedGlobal = snapdist;
  pl->snapDist = std::min({savedSnap, 0.4 * L.vGetlength(), 1.2 * minLen});
  snapdist = pl->snapDist;
  // A stroke is all or nothing: once it starts changing the plan, a refusal puts every wall back.
  std::unique_ptr<wallSnapshot> before;

  auto finish = [&](wall* res) -> wall* {
    // What the stroke changed near it is taken in now, noted or not, so that the next stroke
    // needs only the notes of what changed since.
    if (gStrokePlan == pl) pl->wallGrid().refresh(*pl, gStrokeArea);
    gStrokePlan = nullptr;
    pl->snapDist = savedSnap;
    snapdist = savedGlobal;
    if (res && pl->minWallLength > 0.001) {
      if (res->checkWall() == 1) {
        if (before) {
          before->restore(*pl);
          return nullptr;
        }
        cHeapDelete(res);
        return nullptr;
      }
    }
    if (!res && before) before->restore(*pl);
    return res;
  };

  if (wg::manhattan(start, end) <= minLen) return finish(nullptr);

  // Walls may have been changed anywhere since the last stroke, each change noted as it was made;
  // none changes until the snapshot.
  pl->wallGrid().update(*pl);
  strokeEnds ends;
  switch (settleEnds(pl, L, minLen, limits, ends)) {
    case endsSettled::refused: return finish(nullptr);
    case endsSettled::shortensWall: {
      wall* sw = ends.w[0];
      pl->update3D(sw, 1, 1);
      pl->update3D(&L, -1, 0);
      vector d = L;
      return finish(sw->contract(d));
    }
    case endsSettled::joined: break;
  }

  {
    // Everything a stroke changes lies within a few feet of its line: its ends' joins, the free
    // ends it pulls, the stubs it cleans up (which reach as far as the shortest wall kept).
    const double m = 60.0 + pl->minWallLength + pl->snapDist;
    const wallSnapshot::area near{std::min(L.pGetx(), L.eGetx()) - m, std::min(L.pGety(), L.eGety()) - m,
                                  std::max(L.pGetx(), L.eGetx()) + m, std::max(L.pGety(), L.eGety()) + m};
    before = std::make_unique<wallSnapshot>();
    before->take(*pl, &near, true);
    before->finish();
    gStrokePlan = pl;
    gStrokeArea = wallIndex::box{near.x0, near.y0, near.x1, near.y1};
  }

  vertex* use[2] = {nullptr, nullptr};
  if (!pickEndVertices(pl, L, minLen, ends, use)) return finish(nullptr);
  if (use[0] && use[0] == use[1]) return finish(nullptr);
  // Walls never cross: an end moved onto a vertex beside the line may turn the line across a
  // wall, and the stroke is then refused.
  if (crossesAWall(pl, L.getLoc(startEnd), L.getLoc(endEnd), nullptr, nullptr, false)) return finish(nullptr);

  wall* nw = static_cast<wall*>(cHeapNew(new wall(L, use[0], use[1], 2 * halfThick), 56));
  nw->wallFlags = static_cast<BYTE>(kindFlags);
  joinEndWalls(pl, ends, nw);
  nw->setAngle(codeFits(*nw, angleCode) ? angleCode : 0);
  const double raise = std::min(1.0, pl->snapUnit / 16.0);
  pl->snapDist += raise;
  snapdist = pl->snapDist;
  newWallConnect(*nw, ends.crossV);
  pl->snapDist -= raise;
  snapdist = pl->snapDist;
  // A join that turned the new wall may have left a tee point it took before beside it: the
  // stroke cannot be taken as drawn.
  for (int i = 2; i < nw->numVerts(); ++i)
    if (std::fabs(nw->DistToLoc(*nw->vert(i))) > 0.01) return finish(nullptr);

  wall* made = finish(continueWallInLine(ends, nw));
  // Last, once the wall stands: the curved walls whose ends it reaches join it.
  if (made) {
    RECT changed{32766, 32766, -32766, -32766};
    made->newCurveConnect(changed);
    if (changed.left < changed.right) invalAllRect(&changed, FALSE);
  }
  return made;
}
