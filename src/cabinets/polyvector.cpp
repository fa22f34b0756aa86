// The polygon shape: a ring of edges running with the outside on their left, whose edges move
// sideways one at a time while their neighbours follow.
#include <cmath>
#include <sstream>
#include <vector>

#include "cabinets/box2.h"
#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

namespace {

constexpr double kParallel = 0.0001;
// Within this an edge has shrunk away, or a corner lies on a line.
constexpr double kReach = 0.1;

bool parallel(const pvector& a, const pvector& b) { return a.unitVector().parallelTo(b.unitVector(), kParallel); }

// The line through at along the unit direction dir.
pvector guideLine(const location& at, const vector& dir) { return pvector(at, vector(dir.x, dir.y, 1.0, dir.angle)); }

// The edge brought to run from a to b along its own line: its direction and code are kept, so
// that parallel tests keep seeing it as it was; a point off the line is taken where it lies
// along it.
void rebuild(pvector& e, const location& a, const location& b) {
  const double unit2 = e.vector::x * e.vector::x + e.vector::y * e.vector::y;
  if (unit2 <= 0) {
    vector v(a, b, 0);
    v.setAngle(angleX::closeAngle(&v, 0.0001));
    e = pvector(a, v);
    return;
  }
  const double along = ((b.x - a.x) * e.vector::x + (b.y - a.y) * e.vector::y) / unit2;
  e.location::x = a.x;
  e.location::y = a.y;
  e.length = std::max(along, 0.0);
}

// Mirroring through an axis of a standard direction (whose table values carry nine digits)
// leaves a direction a little off unit length; repeated, that opens the corners of a ring.
void unitAgain(pvector& e) {
  const double n = std::hypot(e.vector::x, e.vector::y);
  if (n > 0) {
    e.vector::x /= n;
    e.vector::y /= n;
  }
}

// The edge made to run from a to b exactly, turned if need be; it keeps its code only while its
// direction still is that code's.
void joinTo(pvector& e, const location& a, const location& b) {
  vector v(a, b, 0);
  if (v.length <= 0) {
    e.location::x = a.x;
    e.location::y = a.y;
    e.length = 0;
    return;
  }
  const int code = e.getAngle();
  if (code && std::fabs(v.x - angleX::unitX(code)) < 1e-9 && std::fabs(v.y - angleX::unitY(code)) < 1e-9) v.setAngle(code);
  e = pvector(a, v);
}

void endTo(pvector& e, const location& p) { rebuild(e, e.getLoc(startEnd), p); }
void startTo(pvector& e, const location& p) { rebuild(e, p, e.getLoc(endEnd)); }

}  // namespace

polyVector::polyVector(const pvector* lines, int count, int isClosed) {
  closed = static_cast<int16>(isClosed != 0 ? 1 : 0);
  width = 0;
  length = 0;
  for (int i = 0; i < count; ++i) edges.pAdd(cHeapNew(new pvEdge(lines[i], 0), 71));
}

polyVector::~polyVector() {
  for (int i = edges.lastSlot(); i >= 0; --i)
    if (pvEdge* e = edge(i)) {
      edges.pRemNo(i);
      cHeapDelete(e);
    }
}

int16 polyVector::which() const { return cc::polyVector; }

pvEdge* polyVector::edge(int i) const { return static_cast<pvEdge*>(edges.at(i)); }

pvector polyVector::getSide(int i) const {
  const int n = numEdges();
  if (n <= 0) return pvector();
  if (i < 0) i = n - 1;
  if (i >= n) i = 0;
  const pvEdge* e = edge(i);
  return e ? pvector(*e) : pvector();
}

int polyVector::removeSide(int i) {
  if (i < 0 || i > edges.lastSlot() || !edge(i)) return -1;
  edges.pRemNoComp(i);
  return i;
}

pvEdge* polyVector::addSide(int i, const pvector& line) {
  pvEdge* e = cHeapNew(new pvEdge(line, 0), 72);
  if (edges.pAddNo(e, i + 1) < 0) {
    cHeapDelete(e);
    return nullptr;
  }
  return e;
}

void polyVector::getMoveLimits(int i, double* limits) const {
  limits[0] = -32766.0;
  limits[1] = 32766.0;
  const int n = numEdges();
  const pvEdge* E = edge(i);
  if (!E || n < 3) return;
  const pvector P = getSide(i - 1), N = getSide(i + 1);
  const bool pPar = parallel(P, *E), nPar = parallel(N, *E);
  location pts[3];
  int count = 0;
  if (!pPar) pts[count++] = P.getLoc(startEnd);
  if (!nPar) pts[count++] = N.getLoc(endEnd);
  if (!pPar && !nPar) {
    int par = 0;
    const location c = P.cross(N, par);
    if (!par) pts[count++] = c;
  }
  for (int k = 0; k < count; ++k) {
    const double d = E->DistToLoc(pts[k]);
    if (d < 0) {
      if (d > limits[0]) limits[0] = d;
    } else if (d < limits[1]) {
      limits[1] = d;
    }
  }
}

namespace {

double orient(const location& p, const location& q, const location& r) {
  return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// Whether the segments ab and cd cross, each passing from one side of the other to the other:
// meeting at an end, or running along one line, is no crossing.
bool segmentsCross(const location& a, const location& b, const location& c, const location& d) {
  constexpr double e = 1e-7;
  const double o1 = orient(c, d, a), o2 = orient(c, d, b), o3 = orient(a, b, c), o4 = orient(a, b, d);
  return ((o1 > e && o2 < -e) || (o1 < -e && o2 > e)) && ((o3 > e && o4 < -e) || (o3 < -e && o4 > e));
}

}  // namespace

double polyVector::clearMove(int i, double x) const {
  const int n = numEdges();
  if (n < 4 || !edge(i) || !std::isfinite(x) || x == 0) return x;
  i = i < 0 ? n - 1 : i % n;
  const pvector E = getSide(i), P = getSide(i - 1), N = getSide(i + 1);
  const bool pPar = parallel(P, E), nPar = parallel(N, E);
  const vector L = E.unitVectLeft(), R = E.unitVectRight();
  const pvector startGuide = pPar ? guideLine(E.getLoc(startEnd), L) : P;
  const pvector endGuide = nPar ? guideLine(N.getLoc(startEnd), R) : N;
  // The fixed far ends of the two stretched neighbours (a parallel neighbour stays and a step
  // joins its old corner to the moved edge). Edges may meet, as an edge that shrinks away meets
  // the far end of its neighbour; they may not cross.
  const location A = pPar ? P.getLoc(endEnd) : P.getLoc(startEnd);
  const location B = nPar ? N.getLoc(startEnd) : N.getLoc(endEnd);
  std::vector<pvector> others;
  for (int k = 2; k < n - 1; ++k) others.push_back(getSide((i + k) % n));
  const auto crosses = [&](double t) {
    pvector moved = E;
    moved.location::x += L.x * x * t;
    moved.location::y += L.y * x * t;
    int par = 0;
    location c1 = moved.cross(startGuide, par);
    if (par) c1 = moved.getLoc(startEnd);
    location c2 = moved.cross(endGuide, par);
    if (par) c2 = moved.getLoc(endEnd);
    for (const pvector& o : others) {
      const location a = o.getLoc(startEnd), b = o.getLoc(endEnd);
      if (segmentsCross(A, c1, a, b) || segmentsCross(c1, c2, a, b) || segmentsCross(c2, B, a, b)) return true;
    }
    return false;
  };
  if (crosses(0)) return x;  // a ring that crosses itself already is not held
  const int steps = static_cast<int>(std::min(4096.0, std::ceil(std::fabs(x) / 0.25)));
  for (int k = 1; k <= steps; ++k) {
    if (!crosses(static_cast<double>(k) / steps)) continue;
    double lo = static_cast<double>(k - 1) / steps, hi = static_cast<double>(k) / steps;
    for (int it = 0; it < 40; ++it) {
      const double mid = (lo + hi) / 2;
      (crosses(mid) ? hi : lo) = mid;
    }
    return x * lo;
  }
  return x;
}

void polyVector::moveSide(int i, double x, int isFinal) {
  if (numEdges() < 3 || !edge(i) || !std::isfinite(x)) return;
  pvEdge* E = edge(i);
  pvEdge* P = edge(i == 0 ? numEdges() - 1 : i - 1);
  pvEdge* N = edge(i == numEdges() - 1 ? 0 : i + 1);
  const bool pPar = parallel(*P, *E), nPar = parallel(*N, *E);
  const vector L = E->unitVectLeft(), R = E->unitVectRight();

  // 1. Guides for the two corners, and the points where an edge would vanish.
  const pvector startGuide = pPar ? guideLine(E->getLoc(startEnd), L) : pvector(*P);
  const pvector endGuide = nPar ? guideLine(N->getLoc(startEnd), R) : pvector(*N);
  location lim[3];
  bool has[3] = {!pPar, !nPar, false};
  if (has[0]) lim[0] = P->getLoc(startEnd);
  if (has[1]) lim[1] = N->getLoc(endEnd);
  {
    int par = 0;
    lim[2] = startGuide.cross(endGuide, par);
    has[2] = !par;
  }

  // 2. The move stops at the nearest point in its way.
  bool reached[3] = {false, false, false};
  double dk[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    if (!has[k]) continue;
    dk[k] = -E->DistToLoc(lim[k]);
    const bool inWay = (dk[k] > 0 && x > 0) || (dk[k] < 0 && x < 0) || std::fabs(dk[k] - x) < kReach;
    if (!inWay || !(std::fabs(x) > std::fabs(dk[k]) - kReach)) continue;
    x = dk[k];
    reached[k] = true;
    for (int j = 0; j < k; ++j)
      if (reached[j] && std::fabs(x) < std::fabs(dk[j]) - kReach) reached[j] = false;
  }

  // 3. The edge moves; its new corners lie on the guides.
  E->location::x += L.x * x;
  E->location::y += L.y * x;
  int par = 0;
  location C1 = E->cross(startGuide, par);
  bool hasC1 = !par;
  // A neighbour too close to parallel for a crossing keeps its corner where it is along the line.
  if (par && !pPar) C1 = E->locAlong(E->distAlong(startEnd, P->getLoc(endEnd)), startEnd), hasC1 = true;
  location C2 = E->cross(endGuide, par);
  bool hasC2 = !par;
  if (par && !nPar) C2 = E->locAlong(E->distAlong(startEnd, N->getLoc(startEnd)), startEnd), hasC2 = true;
  bool shifted = false;
  // A parallel neighbour whose corner lies within a tenth of the moved line: the edge goes onto
  // that neighbour's line, so that no edge is turned by a hair and the ring closes exactly.
  auto ontoCorner = [&](double off) {
    E->location::x += R.x * off;
    E->location::y += R.y * off;
    shifted = true;
  };

  // 4. During a drag the ring keeps its edges.
  if (!isFinal) reached[0] = reached[1] = reached[2] = false;

  // 5. The start corner: a vanished neighbour goes, a step gets its connecting edge.
  if (isFinal) {
    if (reached[0] && numEdges() > 3) {
      const location gone = P->getLoc(startEnd);
      pvEdge* before = edge(P->listIndex == 0 ? numEdges() - 1 : P->listIndex - 1);
      edges.pRemComp(P);
      cHeapDelete(P);
      P = before;
      C1 = E->cross(*P, par);
      // A neighbour in line with the moved edge: the corner is where the removed edge began.
      hasC1 = true;
      if (par) C1 = gone;
    } else if (pPar) {
      const location corner = P->getLoc(endEnd);
      const double off = E->DistToLoc(corner);
      if (std::fabs(off) > kReach) {
        // Positive: the corner lies to the right of the moved line, which it reaches going left.
        const vector dir = off > 0 ? L : R;
        const location to = hasC1 ? C1 : E->getLoc(startEnd);
        pvector link(corner, vector(dir.x, dir.y, 0.0, dir.angle));
        endTo(link, to);
        if (pvEdge* made = addSide(P->listIndex, link)) P = made;
      } else {
        ontoCorner(off);
        C1 = corner;
        hasC1 = true;
        if (nPar) {
          C2 = E->cross(endGuide, par);
          hasC2 = !par;
        } else {
          C2 = E->cross(*N, par);
          if (par) C2 = E->locAlong(E->distAlong(startEnd, N->getLoc(startEnd)), startEnd);
          hasC2 = true;
        }
      }
    }
  }

  // 6. The end corner likewise.
  if (isFinal) {
    if (reached[1] && numEdges() > 3 && N != P) {
      const location gone = N->getLoc(endEnd);
      pvEdge* after = edge(N->listIndex == numEdges() - 1 ? 0 : N->listIndex + 1);
      edges.pRemComp(N);
      cHeapDelete(N);
      N = after;
      C2 = E->cross(*N, par);
      hasC2 = true;
      if (par) C2 = gone;
    } else if (nPar) {
      const location corner = N->getLoc(startEnd);
      const double off = E->DistToLoc(corner);
      if (!shifted && std::fabs(off) <= kReach) {
        ontoCorner(off);
        C2 = corner;
        hasC2 = true;
        C1 = E->cross(*P, par);
        if (par) C1 = P->getLoc(endEnd);
        hasC1 = true;
      } else if (std::fabs(off) > 1e-9) {
        const vector dir = off > 0 ? L : R;
        const location from = hasC2 ? C2 : E->getLoc(endEnd);
        pvector link(from, vector(-dir.x, -dir.y, 0.0, -dir.angle));
        rebuild(link, from, corner);
        if (pvEdge* made = addSide(E->listIndex, link)) N = made;
      }
    }
  }

  // 7. The neighbours meet the moved edge; a parallel one waits for the end of the drag.
  if (hasC1 && (!pPar || isFinal)) endTo(*P, C1);
  if (hasC2 && (!nPar || isFinal)) startTo(*N, C2);

  // 8. An edge whose neighbours met goes; otherwise it spans its new corners.
  if (isFinal && reached[2] && numEdges() > 3) {
    edges.pRemComp(E);
    cHeapDelete(E);
    return;
  }
  const location a = hasC1 ? C1 : E->getLoc(startEnd);
  const location b = hasC2 ? C2 : E->getLoc(endEnd);
  E->location::x = a.x;
  E->location::y = a.y;
  const double unit2 = E->vector::x * E->vector::x + E->vector::y * E->vector::y;
  E->length = std::max(0.0, ((b.x - a.x) * E->vector::x + (b.y - a.y) * E->vector::y) / unit2);
  // A removed edge may have brought two edges together that run straight back along each other
  // (the two sides of a slot that closed): the overlap is no outline at all.
  if (isFinal && (closed & 1))
    for (bool again = true; again;) {
      again = false;
      for (int k = 0; k < numEdges() && !again; ++k)
        again = foldBack(edge(k), edge(k == numEdges() - 1 ? 0 : k + 1));
    }
  // Corners that a removed edge left a little off the moved line (every point within a tenth of
  // where the move stopped counts as reached) are closed by turning the next edge onto them.
  if (isFinal && (closed & 1)) {
    const int m = numEdges();
    for (int k = 0; k < m; ++k) {
      pvEdge* a = edge(k);
      pvEdge* b = edge(k == m - 1 ? 0 : k + 1);
      if (!a || !b || a == b) continue;
      const location end = a->getLoc(endEnd);
      if (std::hypot(b->location::x - end.x, b->location::y - end.y) > 1e-9) joinTo(*b, end, b->getLoc(endEnd));
    }
  }
}

bool polyVector::foldBack(pvEdge* a, pvEdge* b) {
  if (!a || !b || a == b || a->listIndex < 0 || b->listIndex < 0) return false;
  if (!parallel(*a, *b) || a->unitVector().sameAngleAs(b->unitVector(), kParallel)) return false;
  const double la = a->length, lb = b->length;
  const bool both = std::fabs(la - lb) < kReach;
  if (numEdges() - (both ? 2 : 1) < 3) return false;
  if (both) {
    const location from = a->getLoc(startEnd);
    const int bi = b->listIndex;
    pvEdge* after = edge(bi == numEdges() - 1 ? 0 : bi + 1);
    edges.pRemComp(a);
    edges.pRemComp(b);
    cHeapDelete(a);
    cHeapDelete(b);
    if (after) startTo(*after, from);
  } else if (la > lb) {
    endTo(*a, b->getLoc(endEnd));
    edges.pRemComp(b);
    cHeapDelete(b);
  } else {
    startTo(*b, a->getLoc(startEnd));
    edges.pRemComp(a);
    cHeapDelete(a);
  }
  return true;
}

void polyVector::moveObject(const vector& v) {
  for (int i = 0; i <= edges.lastSlot(); ++i)
    if (pvEdge* e = edge(i)) {
      e->location::x += v.x * v.length;
      e->location::y += v.y * v.length;
    }
}

void polyVector::snapTo(int side, int* wallOut) {
  const int n = std::min(numEdges(), maxSnapSides);
  int walls[maxSnapSides];
  double gaps[maxSnapSides] = {};
  int stretch[maxSnapSides][2] = {};
  snapCalc(0, walls, gaps, stretch);
  if (wallOut)
    for (int k = 0; k < n; ++k) wallOut[k] = walls[k];
  std::vector<pvEdge*> at(n);
  for (int k = 0; k < n; ++k) at[k] = edge(k);

  auto link = [&](pvEdge* e, int k, bool keep) {
    if (!e) return;
    e->wallNo = static_cast<int16>(keep ? walls[k] : -1);
    if (keep) {
      e->wallFrom = static_cast<int16>(stretch[k][0]);
      e->wallTo = static_cast<int16>(stretch[k][1]);
    }
  };

  if (side >= 0 && side < n) {
    if (walls[side] >= 0) {
      moveSide(side, gaps[side], 1);
      gaps[side] = 0;
    }
    // The move may have added or removed edges: the results follow the edges, not the places.
    for (int k = 0; k <= edges.lastSlot(); ++k)
      if (pvEdge* e = edge(k)) e->wallNo = -1;
    // An edge that the move deleted is not looked at again: only edges still in the ring are.
    for (int k = 0; k < n; ++k) {
      bool alive = false;
      for (int j = 0; j <= edges.lastSlot() && !alive; ++j) alive = at[k] && edge(j) == at[k];
      if (alive) link(at[k], k, walls[k] >= 0 && std::fabs(gaps[k]) < kReach);
    }
    return;
  }

  // The whole shape: the first edge with a wall puts it on its face; a later edge across it may
  // slide it along the first one onto its own face.
  int first = -1;
  double dx = 0, dy = 0;
  for (int k = 0; k < n; ++k) {
    if (walls[k] < 0 || !at[k]) continue;
    const vector nk = at[k]->unitVectLeft();
    if (first < 0) {
      first = k;
      dx = nk.x * gaps[k];
      dy = nk.y * gaps[k];
      continue;
    }
    const vector u = at[first]->unitVector();
    const double un = u.x * nk.x + u.y * nk.y;
    if (std::fabs(un * gaps[k]) > 0.7) {
      const double s = (gaps[k] - (dx * nk.x + dy * nk.y)) / un;
      dx += u.x * s;
      dy += u.y * s;
      break;
    }
  }
  for (int k = 0; k < n; ++k) {
    if (!at[k]) continue;
    if (walls[k] < 0) {
      link(at[k], k, false);
      continue;
    }
    const vector nk = at[k]->unitVectLeft();
    link(at[k], k, std::fabs(dx * nk.x + dy * nk.y - gaps[k]) < kReach);
  }
  const double d = std::hypot(dx, dy);
  if (d > 0) moveObject(vector(dx / d, dy / d, d, 0));
}

void polyVector::snapEdges(double tol, const pvector* lines, int n) {
  std::vector<pvEdge*> list;
  for (int k = 0; k <= edges.lastSlot(); ++k) list.push_back(edge(k));
  for (pvEdge* e : list) {
    if (!e || e->listIndex < 0) continue;  // removed by an earlier move
    const location m = e->locAlong(e->length / 2, startEnd);
    for (int j = 0; j < n; ++j) {
      const pvector& g = lines[j];
      if (!g.unitVector().sameAngleAs(e->unitVector(), kParallel)) continue;
      const double along = g.distAlong(startEnd, m);
      if (!(along > 1 && along < g.length - 1)) continue;
      const double d = g.DistToLoc(m);
      if (std::fabs(d) >= tol) continue;
      // d is positive to the right of the line; moving the edge left by d puts it on the line.
      moveSide(e->listIndex, d, 1);
      break;
    }
  }
}

int polyVector::locInPoly(const location& p) const {
  if (!(closed & 1)) return 0;
  const pvector ray(p, vector(0.0, 1.0, 1.0, 2));
  int count = 0;
  for (int k = 0; k <= edges.lastSlot(); ++k) {
    const pvEdge* e = edge(k);
    if (!e || std::abs(e->getAngle()) == 2) continue;
    int par = 0;
    const location X = e->cross(ray, par);
    if (par) continue;
    const double along = e->distAlong(startEnd, X);
    if (along > 0 && along < e->length && X.y - p.y > 0) ++count;
  }
  return count & 1;
}

double polyVector::getArea(location& centre) const {
  // The strips under each edge; the centre of each strip is taken exactly, so that the centre of
  // a slanting ring is its true centroid (for rectangles this is the mean of the strips).
  double A = 0, Mx = 0, My = 0;
  for (int k = 0; k <= edges.lastSlot(); ++k) {
    const pvEdge* e = edge(k);
    if (!e) continue;
    const location a = e->getLoc(startEnd), b = e->getLoc(endEnd);
    const double c = b.x * a.y - a.x * b.y;  // twice the signed triangle with the origin, clockwise
    A += c / 2;
    Mx += (a.x + b.x) * c;
    My += (a.y + b.y) * c;
  }
  if (std::fabs(A) < 1.0)
    centre = location(0.0, 0.0);
  else
    centre = location(Mx / (6 * A), My / (6 * A));
  return A;
}

void polyVector::reflect(const pvector& axis) {
  // A mirrored ring runs the other way round: each edge is mirrored and turned end for end, and
  // the order of the list reversed, so that the outside stays on the left. The corners are
  // mirrored once and shared by the two edges that meet there, so the ring stays closed.
  const int n = edges.lastSlot() + 1;
  std::vector<pvEdge*> list;
  for (int i = 0; i < n; ++i)
    if (pvEdge* e = edge(i)) list.push_back(e);
  const int m = static_cast<int>(list.size());
  if (m == 0) return;
  pvector mirror = axis;
  unitAgain(mirror);
  std::vector<location> corner(m);
  for (int i = 0; i < m; ++i) corner[i] = mirror.reflect(list[i]->getLoc(startEnd));
  for (int i = n - 1; i >= 0; --i)
    if (edge(i)) edges.pRemNoComp(i);
  for (int i = m - 1; i >= 0; --i) {
    pvEdge* e = list[i];
    const bool ring = (closed & 1) || i < m - 1;
    const location from = ring ? corner[(i + 1) % m] : mirror.reflect(e->getLoc(endEnd));
    const int code = -angleX::reflect(mirror.getAngle(), e->getAngle());
    vector v(from, corner[i], 0);
    if (v.length > 0) {
      int c = code;
      if (c && (std::fabs(v.x - angleX::unitX(c)) > 1e-6 || std::fabs(v.y - angleX::unitY(c)) > 1e-6)) c = 0;
      if (!c) c = angleX::closeAngle(&v, 0.0001);
      v.setAngle(c);
      static_cast<pvector&>(*e) = pvector(from, v);
    } else {
      // A vanished edge keeps a direction: its own, mirrored and turned round.
      e->pvector::reflect(mirror);
      unitAgain(*e);
      static_cast<pvector&>(*e) = -static_cast<pvector&>(*e);
      e->location::x = from.x;
      e->location::y = from.y;
      e->length = 0;
    }
    // The stretch on the wall is measured from the other end now.
    const int len16 = static_cast<int>(std::trunc(e->length * 16));
    if (e->wallNo >= 0) {
      const int a = len16 - e->wallTo, b = len16 - e->wallFrom;
      e->wallFrom = static_cast<int16>(std::max(a, 0));
      e->wallTo = static_cast<int16>(std::max(b, 0));
    }
    edges.pAdd(e);
  }
}

int polyVector::edgesLongerThan(double len) const {
  int k = 0;
  for (int i = 0; i <= edges.lastSlot(); ++i)
    if (const pvEdge* e = edge(i); e && e->length > len) ++k;
  return k;
}

bool polyVector::collapsed() const {
  location c;
  return edgesLongerThan(1.0) <= 2 || getArea(c) < 1.0;
}

void polyVector::draw(HDC hdc) {
  for (int i = 0; i <= edges.lastSlot(); ++i)
    if (pvEdge* e = edge(i)) drawLine(hdc, e->getLoc(startEnd), e->getLoc(endEnd));
}

void polyVector::tdraw(HWND hwnd, int) { tempDrawInto(hwnd); }

void polyVector::setRect(RECT& r) {
  double xmin = 32766, ymin = 32766, xmax = -32766, ymax = -32766;
  for (int i = 0; i <= edges.lastSlot(); ++i)
    if (const pvEdge* e = edge(i)) {
      xmin = std::min(xmin, e->location::x);
      xmax = std::max(xmax, e->location::x);
      ymin = std::min(ymin, e->location::y);
      ymax = std::max(ymax, e->location::y);
    }
  devTrans* t = dynamic_cast<devTrans*>(conv);
  if (!t) {
    initRect(r);
    addToRect(r, location(xmin - 2, ymax + 2));
    addToRect(r, location(xmax + 2, ymin - 2));
    return;
  }
  const location a = t->toDev(location(xmin - 2, ymax + 2)), b = t->toDev(location(xmax + 2, ymin - 2));
  auto clampDev = [](double v) { return static_cast<int>(std::max(-32767.0, std::min(32767.0, std::trunc(v)))); };
  r.left = clampDev(std::min(a.x, b.x)) - 1;
  r.top = clampDev(std::min(a.y, b.y)) - 1;
  r.right = clampDev(std::max(a.x, b.x)) + 1;
  r.bottom = clampDev(std::max(a.y, b.y)) + 1;
}

std::string polyFaults(const polyVector& p, double minEdge) {
  std::ostringstream out;
  const int n = p.numEdges();
  if (n < 3) out << "only " << n << " edges\n";
  for (int i = 0; i < n; ++i) {
    const pvEdge* e = p.edge(i);
    if (!e) {
      out << "edge " << i << " missing\n";
      continue;
    }
    if (e->listIndex != i) out << "edge " << i << " has list index " << e->listIndex << "\n";
    if (!allFinite({e->location::x, e->location::y, e->vector::x, e->vector::y, e->length}))
      out << "edge " << i << " not finite\n";
    if (std::fabs(std::hypot(e->vector::x, e->vector::y) - 1.0) > 1e-6) out << "edge " << i << " no unit direction\n";
    if (e->getAngle() != 0 && (std::fabs(e->vector::x - angleX::unitX(e->getAngle())) > 1e-6 ||
                               std::fabs(e->vector::y - angleX::unitY(e->getAngle())) > 1e-6))
      out << "edge " << i << " direction differs from its code\n";
    if (e->length < 0 || e->length < minEdge) out << "edge " << i << " of length " << e->length << "\n";
    if ((p.closed & 1) || i < n - 1) {
      const pvEdge* f = p.edge(i == n - 1 ? 0 : i + 1);
      if (f && std::hypot(e->eGetx() - f->location::x, e->eGety() - f->location::y) > 1e-6)
        out << "gap after edge " << i << "\n";
      else if (f && e->length > 0 && f->length > 0 && e->vector::x * f->vector::x + e->vector::y * f->vector::y < -0.9999)
        out << "edge " << i << " turns back along itself\n";
    }
  }
  return out.str();
}
