#include "view3d/floor3d.h"

#include <cmath>

#include "geometry/anglex.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"
#include "view3d/walllines.h"

namespace {

constexpr int kLevels = 28;      // slots of the work stack
constexpr int kLastCut = 26;     // a piece on this level is emitted whole
constexpr int kMaxVertices = 64;
constexpr int kPieceSite = 7130;

pvector* newPiece(int n) {
  pvector* p = new pvector[n > 0 ? n : 1];
  if (cHeap) cHeap->newcheck(p, kPieceSite, sizeof(pvector) * (n > 0 ? n : 1));
  return p;
}

void freePiece(pvector*& p) { freeFloorPiece(p); }

// Turn in whole degrees from edge a to edge b, -179..180; positive at a re-entrant corner.
int turnOf(const pvector& a, const pvector& b) {
  int t = angleX::getAngle(static_cast<const vector&>(b)) - angleX::getAngle(static_cast<const vector&>(a));
  if (t > 180) t -= 360;
  if (t <= -180) t += 360;
  return t;
}

// Whether x lies on edge e, its ends included. A crossing at the edge's corner must count even
// when rounding puts it a hair beyond: off the axes, cuts through corners are the rule.
bool onEdge(const pvector& e, const location& x) {
  constexpr double tol = 0.001;
  const double t = e.distAlong(startEnd, x);
  return t >= -tol && t <= e.vGetlength() + tol;
}

// Joins collinear edges and edges that double back; removes spikes that have no width.
void cleanOutline(pvector* e, int& n) {
  // An edge without length (a cut through a corner leaves one) has no direction to turn by.
  int kept = 0;
  for (int k = 0; k < n; ++k)
    if (e[k].vGetlength() > 0.001) e[kept++] = e[k];
  n = kept;
  int i = 0;
  while (i < n && n >= 3) {
    const int next = i + 1 == n ? 0 : i + 1;
    const int t = turnOf(e[i], e[next]);
    if (t != 0 && t != 180) {
      ++i;
      continue;
    }
    const double li = e[i].vGetlength(), ln = e[next].vGetlength();
    // An edge that doubles back over a longer one runs the other way once they are joined.
    const int code = t == 180 && li < ln ? -e[i].getAngle() : e[i].getAngle();
    const pvector merged(e[i].getLoc(startEnd), e[next].getLoc(endEnd), code);
    if (next > 0) {
      e[i] = merged;
      for (int k = next + 1; k < n; ++k) e[k - 1] = e[k];
    } else {
      e[0] = merged;
    }
    --n;
    if (t == 180 && std::fabs(li - ln) < 0.1) {
      for (int k = next > 0 ? next : 1; k < n; ++k) e[k - 1] = e[k];
      --n;
      if (i > 0) --i;
      if (i == n) --i;
      if (i < 0) i = 0;
    }
  }
}

}  // namespace

void freeFloorPiece(pvector*& piece) {
  cHeapDeleteArray(piece);
  piece = nullptr;
}

void extendEdge(const pvector* e, int n, int& reflex, int& hit, location& at) {
  reflex = -1;
  hit = -1;
  double best = -32766.0;
  for (int i = 0; i < n; ++i) {
    if (turnOf(e[i], e[(i + 1) % n]) > 0) {
      reflex = i;
      break;
    }
  }
  if (reflex < 0) return;
  const pvector& r = e[reflex];
  const int rAngle = angleX::getAngle(static_cast<const vector&>(r));
  bool armed = true;
  for (int k = 1; k < n; ++k) {
    const int i = (reflex + k) % n;
    const double d = r.DistToLoc(e[i].getLoc(endEnd));
    if ((angleX::getAngle(static_cast<const vector&>(e[i])) - rAngle) % 180 == 0) continue;
    if (armed && d > -0.001) {
      int parallel = 0;
      const location x = r.cross(e[i], parallel);
      if (parallel) continue;
      // Distance back from the corner: negative beyond it.
      const double t = r.distAlong(endEnd, x);
      if (t < 1 && t > best && onEdge(e[i], x)) {
        best = t;
        hit = i;
        at = x;
        armed = false;
      }
    } else if (!armed && d < 0) {
      armed = true;
    }
  }
  if (hit < 0) reflex = -1;
}

void splitFloor(pvector* e, int& n, pvector*& a, int& na, pvector*& b, int& nb) {
  a = b = nullptr;
  na = nb = 0;
  cleanOutline(e, n);
  if (n < 3) return;
  int r = -1, h = -1;
  location x;
  extendEdge(e, n, r, h, x);
  if (r < 0) return;
  const location P = e[h].getLoc(endEnd);
  const bool insideH = e[r].DistToLoc(P) > 0.001;
  if (!insideH) x = P;
  const int copied = modPos(h - r, n);
  na = copied + 1;
  a = newPiece(na);
  for (int k = 0; k < copied; ++k) a[k] = e[(r + 1 + k) % n];
  if (insideH) a[copied - 1].setlength(e[h].distAlong(startEnd, x));
  a[copied] = pvector(x, e[r].getLoc(endEnd), -e[r].getAngle());
  nb = n - na + 1 + (insideH ? 1 : 0);
  b = newPiece(nb);
  int m = 0;
  b[m++] = pvector(e[r].getLoc(startEnd), x, e[r].getAngle());
  if (insideH) b[m++] = pvector(x, P, e[h].getAngle());
  for (int i = (h + 1) % n; i != r && m < nb; i = (i + 1) % n) b[m++] = e[i];
}

void floorPieces(const pvector* outline, int n, const std::function<void(const pvector*, int)>& emit) {
  if (n < 3) return;
  pvector* slot[kLevels] = {};
  int count[kLevels] = {};
  slot[0] = newPiece(n);
  for (int i = 0; i < n; ++i) slot[0][i] = outline[i];
  count[0] = n;
  int si = 0;
  while (si >= 0) {
    pvector* a = nullptr;
    int na = 0;
    splitFloor(slot[si], count[si], a, na, slot[si + 1], count[si + 1]);
    if (na > 0 && si < kLastCut) {
      freePiece(slot[si]);
      slot[si] = a;
      count[si] = na;
      ++si;
      continue;
    }
    // Nothing to cut, or too deep to cut again: the piece is emitted as it is.
    if (na > 0) {
      freePiece(a);
      freePiece(slot[si + 1]);
      count[si + 1] = 0;
    }
    if (count[si] >= 3) emit(slot[si], count[si]);
    freePiece(slot[si]);
    --si;
  }
}

void pv2DToSurf(room* r, const pvector* e, int n, double* heights) {
  if (n < 3) return;
  if (n > kMaxVertices) {
    error(232);
    return;
  }
  location3 v[kMaxVertices];
  int16 drawn[kMaxVertices] = {};
  for (int i = 0; i < n; ++i) v[i] = location3(e[i].getLoc(startEnd), static_cast<float>(heights[0]));
  const uint8_t stamp = static_cast<uint8_t>(r->listIndex & 0xFF);
  if (r->roomClass() != 2) {
    if (surface* s = plan3D::makeGenSurf(buildPlan3D, v, drawn, n, 0)) {
      s->partCode = 60;
      s->ownerNo = stamp;
      s->subIndex = stamp;
    }
  }
  if (r->params.ceilingShown != 255) {
    for (int i = 0; i < n; ++i) v[i].z = static_cast<float>(heights[1]);
    // Made in the other order, so that the ceiling faces down.
    if (surface* s = plan3D::makeGenSurf(buildPlan3D, v, drawn, n, 1)) {
      s->partCode = 61;
      s->ownerNo = stamp;
      s->subIndex = stamp;
    }
  }
}

namespace {

bool roomOfPlan(plan* p, const room* r) {
  if (!p) return false;
  alistScan s(p->roomList);
  while (lobject* o = s.next())
    if (o == r) return true;
  return false;
}

}  // namespace

void makeFloor3D(room* r, plan3D* model, double* heights) {
  if (!r || !model) return;
  // The outline of the house and the rings of free-standing boxes inside a room have no floor.
  if (r->roomType == 0 || r->hole) return;
  if (!r->entries) {
    plan* p = model->ownerPlan ? model->ownerPlan : currentPlan();
    if (!p) return;
    p->updateRooms(1);
    // The rebuild may have replaced the room: then it is no longer the plan's and is left alone.
    if (!roomOfPlan(p, r) || !r->entries) return;
  }
  buildPlan3D = model;
  const int n = r->numEntries;
  if (n < 3) return;
  pvector* outline = newPiece(n);
  for (int i = 0; i < n; ++i) outline[i] = r->entries[i].roomEpVC();
  floorPieces(outline, n, [&](const pvector* e, int m) { pv2DToSurf(r, e, m, heights); });
  freePiece(outline);
}
