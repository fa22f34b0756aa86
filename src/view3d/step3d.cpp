// The treads of a flight in 3D: the slab with its nosing, the riser or the open-riser
// carriages under it, the stringer sides and soffit where the flight is open, the cap that
// closes a stringer at the top, and the support walls under an open side.
#include <algorithm>
#include <cmath>

#include "view3d/fire3d.h"
#include "view3d/plan3d.h"
#include "view3d/stair3d.h"
#include "view3d/walllines.h"

namespace {

location moved(const location& p, const vector& dir, double d) { return location(p.x + dir.x * d, p.y + dir.y * d); }

location3 movedUp(const location3& p, const vector& dir, double d, double dz) {
  return location3(static_cast<float>(p.x + dir.x * d), static_cast<float>(p.y + dir.y * d),
                   static_cast<float>(p.z + dz));
}

void stamp(surface* s, int owner, int part) {
  if (!s) return;
  s->ownerNo = static_cast<int16>(owner);
  s->partCode = static_cast<BYTE>(part);
  s->subIndex = 0;
}

// Builds into model for as long as it lives: the extrusion builder adds to buildPlan3D.
struct buildInto {
  plan3D* kept;
  explicit buildInto(plan3D* m) : kept(buildPlan3D) { buildPlan3D = m; }
  ~buildInto() { buildPlan3D = kept; }
};

// What one tread of a flight needs to know of where it stands.
struct treadAt {
  const stepObj* step;
  const stepObj* next;
  const stairSection* flight;
  const stairCase* stair;
  int k, N;
  bool firstFlight;
  double H, L, D;  // model heights: tread top, riser bottom, one riser below that

  explicit treadAt(const stepObj* s) : step(s) {
    flight = s->owner;
    stair = flight ? flight->stair : nullptr;
    k = s->listIndex;
    N = flight ? flight->treads : 0;
    next = flight && k + 1 <= flight->steps.lastSlot() ? flight->step(k + 1) : nullptr;
    firstFlight = flight && flight->listIndex == 0;
    const double R = stair ? stair->riserHeight : 0;
    H = s->height / 16.0 + gBase;
    const stepObj* prev = k > 0 && flight ? flight->step(k - 1) : nullptr;
    L = k == 0 || !prev ? H - R : prev->height / 16.0 + gBase;
    D = L - R;
  }
  bool usable() const { return stair && next && k >= 0 && k < N; }
  bool last() const { return k == N - 1; }
  bool open(int e) const { return step->wallAt[e] < 0; }
};

}  // namespace

void stepObj::makeStep3D(plan3D* model) {
  const treadAt t(this);
  if (!model || !t.usable()) return;
  buildInto into(model);
  const stairCase& s = *t.stair;
  const vector along = unitVector();
  const vector fwd = unitVectRight();
  const double nose = s.nosing;
  location P[4] = {moved(getLoc(startEnd), fwd, nose), moved(getLoc(endEnd), fwd, nose), t.next->getLoc(endEnd),
                   t.next->getLoc(startEnd)};
  // The tread overhangs an open side by the nosing.
  if (t.open(0)) P[0] = moved(P[0], along, -nose), P[3] = moved(P[3], along, -nose);
  if (t.open(1)) P[1] = moved(P[1], along, nose), P[2] = moved(P[2], along, nose);
  const double T = s.treadThick / 16.0;
  polyVertSurface(P, 4, static_cast<float>(t.H - gBase), static_cast<float>(t.H - T - gBase), 1, 0x1 | 0x2,
                  s.stairNo, stairPartTread, nullptr, 0);

  const int part = riserPart(s);
  if (!openRisers(s)) {
    location a[2] = {getLoc(startEnd), getLoc(endEnd)};
    location b[2] = {t.next->getLoc(startEnd), t.next->getLoc(endEnd)};
    makeRiser(model, part, a, b);
  } else {
    // Three carriages 1.5 inches wide: 2 inches in from end 0, in the middle and on end 1.
    const double W = length;
    const double gap = (W - 2.0) * 0.5;
    double c = 2.0;
    for (int i = 0; i < 3; ++i, c += gap) {
      location a[2] = {locAlong(c - 0.75, startEnd), locAlong(c + 0.75, startEnd)};
      location b[2] = {t.next->locAlong(c - 0.75, startEnd), t.next->locAlong(c + 0.75, startEnd)};
      makeRiser(model, part, a, b);
    }
  }
  if (hasRailing(s)) {
    makeRailing(startEnd);
    makeRailing(endEnd);
  }
}

void stepObj::makeRiser(plan3D* model, int part, location a[2], location b[2]) {
  const treadAt t(this);
  if (!model || !t.usable()) return;
  buildInto into(model);
  const stairCase& s = *t.stair;
  const double T = s.treadThick / 16.0, R = s.riserHeight, S = s.sideInset / 16.0;
  const double H = t.H, L = t.L, D = t.D;
  const int owner = s.stairNo;
  polyVertSurface(a, 2, static_cast<float>(H - T - gBase), static_cast<float>(L - gBase), 0, 0, owner, part, nullptr,
                  0);

  const bool base = t.firstFlight && t.k == 0;
  const bool bigBase = t.firstFlight && t.k == 1 && largeStringerBase(s);
  const bool laterFoot = !t.firstFlight && t.k == 0;
  const vector u = t.flight->unitVector();
  location3 X[2], Y[2];
  for (int e = 0; e < 2; ++e) {
    const whichSide side = static_cast<whichSide>(e);
    const int up = t.flight->isParallel(endEnd, side);
    const int down = t.flight->isParallel(startEnd, side);
    const location& A = a[e];
    const location& B = b[e];
    auto at = [](const location& p, double z) { return location3(p, static_cast<float>(z)); };
    location3 V[6];
    int16 flags[6] = {};
    int nv;
    if (base) {
      nv = 4;
      const location3 v[4] = {at(B, H - T), at(A, H - T), at(A, L), at(B, L)};
      const int16 f[4] = {1, 1, 1, 0};
      std::copy(v, v + 4, V), std::copy(f, f + 4, flags);
    } else if (bigBase) {
      nv = 6;
      const location3 v[6] = {at(B, H - T), at(A, H - T), at(A, L - T), at(A, D), at(B, D), at(B, L)};
      const int16 f[6] = {1, 1, 0, 1, 1, 0};
      std::copy(v, v + 6, V), std::copy(f, f + 6, flags);
    } else {
      nv = 5;
      const location3 v[5] = {at(B, H - T), at(A, H - T), at(A, laterFoot ? L : L - T), at(A, D), at(B, L)};
      const int16 f[5] = {1, 1, static_cast<int16>(laterFoot ? 1 : 0), 1, 0};
      std::copy(v, v + 5, V), std::copy(f, f + 5, flags);
    }
    // At the top the stringer's lower edge runs on at the flight's slope to the underside of
    // the top tread where the side goes on straight or nothing closes the flight underneath.
    // Only a sloped stringer has such an edge: the solid blocks at the foot keep their shape
    // (moving the block's bottom corner folded its outline back over itself).
    if (t.last() && nv == 5 && (up || openUnderneath(s))) {
      const double run = A.DistToLoc(B);
      V[4] = at(moved(B, u, run * (R - T) / R), H - T);
    }
    if (t.open(e)) {
      stamp(plan3D::makeGenSurf(model, V, flags, nv, e), owner, part);
      if (t.last() && !up && !openUnderneath(s)) {
        const location3& top = V[0];
        const location3& low = V[nv - 1];
        const double c = S - 0.125;
        const location3 cap[4] = {top, low, movedUp(low, u, c, 0), movedUp(top, u, c, 0)};
        static constexpr int16 capFlags[4] = {0, 1, 1, 0};
        stamp(plan3D::makeGenSurf(model, cap, capFlags, 4, e), owner, part);
      }
    }
    if (bigBase) {
      X[e] = V[5], Y[e] = V[4];
    } else if (!base) {
      X[e] = V[4], Y[e] = V[3];
    }
    if (t.open(e) && !base && !bigBase) {
      location3 p[2] = {V[3], V[4]};
      makeUnderWall(model, static_cast<whichEnd>(e), p, down, up);
    }
  }
  if (base || (!t.open(0) && !t.open(1))) return;
  const location3 q[4] = {X[0], Y[0], Y[1], X[1]};
  int16 flags[4] = {1, 0, 1, 0};
  if (laterFoot || (t.firstFlight && t.k == (largeStringerBase(s) ? 1 : 0) + 1)) flags[1] = 1;
  if (bigBase) flags[1] = flags[3] = 1;
  if (t.last()) flags[3] = 1;
  stamp(plan3D::makeGenSurf(model, q, flags, 4, 0), owner, part);
}

void stepObj::makeUnderWall(plan3D* model, whichEnd end, location3 p[2], int straightBelow, int straightAbove) {
  const treadAt t(this);
  if (!model || !t.usable()) return;
  const stairCase& s = *t.stair;
  if (!t.open(end) || openUnderneath(s)) return;
  const double S = s.sideInset / 16.0, R = s.riserHeight;
  const vector u = t.flight->unitVector();
  // Inward from the open end: along the step line from end 0, against it from end 1.
  const vector inThis = end == startEnd ? unitVector() : -unitVector();
  const vector inNext = end == startEnd ? t.next->unitVector() : -t.next->unitVector();
  box2* first = t.stair->part(0);
  const double B = (first ? first->baseHeight : t.flight->baseHeight) / 16.0;
  location3 Q[4];
  Q[0] = movedUp(p[1], inNext, S, -0.125);
  Q[1] = movedUp(p[0], inThis, S, -0.125);
  Q[2] = location3(Q[1].x, Q[1].y, static_cast<float>(B + 0.125));
  Q[3] = location3(Q[0].x, Q[0].y, static_cast<float>(B + 0.125));
  int16 flags[4] = {1, 0, 1, 0};
  const double r = t.flight->treadWidth > 0 ? R / t.flight->treadWidth : 0;
  if (t.firstFlight && t.k == (largeStringerBase(s) ? 1 : 0) + 1) {
    flags[1] = 1;
  } else if (t.k == 0) {
    double x = S;
    if (!straightBelow) x = S - 0.125, flags[1] = 1;
    Q[1] = movedUp(Q[1], u, -x, -x * r);
    Q[2] = movedUp(Q[2], u, -x, 0);
  }
  if (t.last()) {
    double x = S;
    if (!straightAbove) x = S - 0.125, flags[3] = 1;
    Q[0] = movedUp(Q[0], u, x, S * r);
    Q[3] = movedUp(Q[3], u, x, 0);
  }
  stamp(plan3D::makeGenSurf(model, Q, flags, 4, end), s.stairNo, stairPartSupport);
}
