// Railings of staircases in 3D: the rail and balusters that climb a flight tread by tread, and
// the level railings around the open edges of its landings, which are built as railing bays.
#include <algorithm>
#include <cmath>

#include "output/materiallist.h"
#include "plan/roomquery.h"
#include "view3d/plan3d.h"
#include "view3d/railing3d.h"
#include "view3d/stair3d.h"
#include "view3d/surface.h"
#include "view3d/trim3d.h"
#include "view3d/walllines.h"

namespace {

// A rail piece is this high (inches).
constexpr float kRailHigh = 2.0f;

void stampNow(surface* s) {
  if (!s) return;
  s->ownerNo = gWallNo;
  s->partCode = static_cast<BYTE>(gTrimType);
  s->subIndex = static_cast<BYTE>(gTrimNo);
}

// Half the nominal railing size, inches.
double railHalf(const stairCase* s) { return s->railSize / 32.0; }

}  // namespace

void stepObj::makeRailing(whichEnd end) {
  stairSection* flight = owner;
  stairCase* stair = flight ? flight->stair : nullptr;
  if (!stair || wallAt[end] >= 0) return;
  const int k = listIndex;
  stepObj* next = k >= 0 ? flight->step(k + 1) : nullptr;
  if (!next) return;
  gWallNo = stair->stairNo;
  gTrimNo = 0;

  const double hw = railHalf(stair);
  const double R = stair->riserHeight;
  // A staircase read from a damaged file may carry sizes no railing can have.
  if (!(hw > 0) || !std::isfinite(R) || !(R > 0)) return;
  const bool exterior = useExteriorColours(*stair);
  const float H = static_cast<float>(height / 16.0 + gBase);

  // The side line runs up the flight along this end, moved in so the rail's outer face stands
  // half an inch outside the step's end.
  const location a = getLoc(end), b = next->getLoc(end);
  const double run = std::hypot(b.x - a.x, b.y - a.y);
  if (!(run > 0)) return;
  const double ux = (b.x - a.x) / run, uy = (b.y - a.y) / run;
  const double rx = uy, ry = -ux;
  const double in = end == startEnd ? 1.0 : -1.0;  // along the step line, away from this end
  const double sx = vector::x * in, sy = vector::y * in;
  const double inset = hw - 0.5;
  const location s0(a.x + sx * inset, a.y + sy * inset);
  const location s1(b.x + sx * inset, b.y + sy * inset);
  const double slope = R / run;
  // The rail's bottom at the tread's front, 34 in less a riser above the tread to the sixteenth.
  const float railBottom = H + static_cast<float>((std::trunc(16 * (36 - R)) - 32) / 16.0);
  const unsigned char flags[5] = {3, 5, 3, 5, 1};

  gTrimType = static_cast<int16>(exterior ? stairPartRailing : stairPartBaluster);
  const int count = hw < 1.25 ? 2 : 1;
  const double spacing = run / count;
  double c = spacing / 2 - 0.75;
  for (int i = 0; i < count; ++i, c += spacing) {
    const double cx = s0.x + ux * c, cy = s0.y + uy * c;
    location q[4];
    q[0] = location(cx + ux * hw / 2 + rx * hw / 2, cy + uy * hw / 2 + ry * hw / 2);
    q[1] = location(q[0].x - ux * hw, q[0].y - uy * hw);
    q[2] = location(q[1].x - rx * hw, q[1].y - ry * hw);
    q[3] = location(q[2].x + ux * hw, q[2].y + uy * hw);
    const float top = railBottom + static_cast<float>((c - hw / 2) * slope);
    const float lift = static_cast<float>(slope * hw);
    location3 lo[5], hi[5];
    for (int j = 0; j < 4; ++j) {
      lo[j] = location3(q[j], H);
      hi[j] = location3(q[j], top + ((j == 0 || j == 3) ? lift : 0.0f));
    }
    lo[4] = lo[0], hi[4] = hi[0];
    int ew = ewStartRing | ewEndRing;
    makeTrimSurfaces(lo, hi, flags, 5, rightSide, ew);
  }

  gTrimType = stairPartRailing;
  const double wx = sx * hw, wy = sy * hw;
  auto ring = [&](const location& p, float z0, location3 out[5]) {
    out[0] = location3(location(p.x - wx, p.y - wy), z0);
    out[1] = location3(location(p.x + wx, p.y + wy), z0);
    out[2] = location3(location(p.x + wx, p.y + wy), z0 + kRailHigh);
    out[3] = location3(location(p.x - wx, p.y - wy), z0 + kRailHigh);
    out[4] = out[0];
  };
  location3 lower[5], upper[5];
  ring(s0, railBottom, lower);
  ring(s1, railBottom + static_cast<float>(R), upper);
  const int16 drawn[4] = {1, 1, 1, 1};
  int ew = 0;
  // The rail is closed at the foot and at the head of the flight.
  if (k == 0) {
    ew |= ewStartRing;
    stampNow(plan3D::makeGenSurf(buildPlan3D, lower, drawn, 4, otherEnd(end)));
  }
  if (k == flight->treads - 1) {
    ew |= ewEndRing;
    stampNow(plan3D::makeGenSurf(buildPlan3D, upper, drawn, 4, end));
  }
  makeTrimSurfaces(lower, upper, flags, 5, static_cast<whichSide>(otherEnd(end)), ew);
}

namespace {

// End codes and corners of the landing railing run built last, which the next run of the same
// side starts from when it continues it.
int railEndCodes[2] = {freeEnd, freeEnd};
location railEndCorners[2];

// A landing railing run joins the next outline record only at a landing edge that is open, or
// whose wall leaves more than 2 in free at its start.
bool railJoinsAt(const stairCase* s, const stairEdge& rec) {
  const box2* b = s->part(rec.partNo);
  if (!b || b->which() != cc::landing) return false;
  const pvEdge* e = static_cast<const landing*>(b)->edge(rec.edgeNo);
  if (!e) return false;
  return e->wallNo < 0 || (e->wallFrom > 32 && e->wallFrom < e->wallTo);
}

// The line moved by d to its right.
pvector movedRight(const pvector& v, double d) {
  pvector m = v;
  m.location::x += v.vector::y * d;
  m.location::y -= v.vector::x * d;
  return m;
}

}  // namespace

void landing::railSection3D(railSpecify& rail, int index, whichSide side, pvector run, pvEdge* previous,
                            materialList* list) {
  stairCase* s = stair;
  if (!s || !wholeSide[side] || index < 0 || index >= wholeCount[side]) return;
  const stairEdge& rec = wholeSide[side][index];
  const double hw = s->railSize / 32.0;
  if (!(hw > 0)) return;
  const double ox = run.vector::y * hw, oy = -run.vector::x * hw;  // to the right, into the stair
  const pvector centre = movedRight(run, hw / 2);
  int codes[2];
  location start[2], end[2];
  // The rail straddles the centre line, hw / 2 inside the outline.
  const location a = centre.getLoc(startEnd), b = centre.getLoc(endEnd);
  if (!previous) {
    codes[0] = freeEnd;
    start[0] = location(a.x - ox, a.y - oy), start[1] = location(a.x + ox, a.y + oy);
  } else {
    const int c = railEndCodes[1];
    codes[0] = c == bayEnd ? bayStart : c == railCornerSecond ? railCornerFirst : freeEnd;
    start[0] = railEndCorners[0], start[1] = railEndCorners[1];
  }
  const bool reachesEnd = std::hypot(run.eGetx() - rec.eGetx(), run.eGety() - rec.eGety()) < 0.01;
  const bool joins = reachesEnd && index + 1 < wholeCount[side] && railJoinsAt(s, wholeSide[side][index + 1]);
  codes[1] = freeEnd;
  end[0] = location(b.x - ox, b.y - oy), end[1] = location(b.x + ox, b.y + oy);
  if (joins) {
    const pvector& next = wholeSide[side][index + 1];
    const pvector nextCentre = movedRight(next, hw / 2);
    int parallel = 0;
    const location c = centre.cross(nextCentre, parallel);
    if (parallel) {
      codes[1] = bayEnd;
    } else {
      codes[1] = railCornerSecond;
      end[0] = getCorner(c, run.unitVector(), -hw, next.unitVector(), -hw);
      end[1] = getCorner(c, run.unitVector(), hw, next.unitVector(), hw);
    }
  }
  railEndCodes[0] = codes[0], railEndCodes[1] = codes[1];
  railEndCorners[0] = end[0], railEndCorners[1] = end[1];
  if (list) {
    const double to = centre.distAlong(startEnd, end[0]);
    list->railSecLoad(centre.distAlong(startEnd, start[0]), to, to, codes, &rail);
    return;
  }
  pvector line = centre;
  railSection2(&line, start, end, end, topHeight + gBase * 16, codes, &rail);
}

void stairCase::landRail3D(plan3D* model, whichSide side, railSpecify& rail, materialList* list) {
  (void)model;  // the runs build into buildPlan3D, which the driver set to it
  gWallNo = stairNo;
  gTrimNo = 0;
  pvEdge* previous = nullptr;
  const int n = wholeSide[side] ? wholeCount[side] : 0;
  for (int i = 0; i < n; ++i) {
    stairEdge& rec = wholeSide[side][i];
    box2* b = part(rec.partNo);
    if (!b || b->which() != cc::landing) {
      previous = nullptr;
      continue;
    }
    landing* L = static_cast<landing*>(b);
    const pvEdge* e = L->edge(rec.edgeNo);
    if (!e) {
      previous = nullptr;
      continue;
    }
    const pvector whole = rec;
    if (e->wallNo < 0) {
      L->railSection3D(rail, i, side, whole, previous, list);
      previous = &rec;
      continue;
    }
    const double len = rec.vGetlength();
    const double d = rec.distAlong(startEnd, e->getLoc(startEnd));
    const double s = std::max(0.0, e->wallFrom / 16.0 + d), t = std::min(len, e->wallTo / 16.0 + d);
    if (s >= t) {
      // The wall lies beside this record, not on it: the record is railed whole, as an open one.
      L->railSection3D(rail, i, side, whole, previous, list);
      previous = &rec;
      continue;
    }
    if (s > 2) {
      pvector before = rec;
      before.extendEnd(endEnd, s - len);
      L->railSection3D(rail, i, side, before, previous, list);
    }
    previous = nullptr;
    if (len - 2 > t) {
      pvector after = rec;
      after.extendEnd(startEnd, -t);
      L->railSection3D(rail, i, side, after, nullptr, list);
      previous = &rec;
    }
  }
}
