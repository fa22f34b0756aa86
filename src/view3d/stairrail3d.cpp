// Railings of staircases in 3D: the rail and balusters that climb a flight tread by tread, and
// the level railings around the open edges of its landings, which are built as railing bays.
#include <algorithm>
#include <cmath>

#include "cabinets/stairs.h"
#include "view3d/plan3d.h"
#include "view3d/railing3d.h"
#include "view3d/surface.h"
#include "view3d/trim3d.h"
#include "view3d/walllines.h"

namespace {

// Part codes of stair railing surfaces.
constexpr int kStairRail = 56;
constexpr int kStairBaluster = 58;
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
  const bool exterior = stair->style[5] != 0;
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

  gTrimType = static_cast<int16>(exterior ? kStairRail : kStairBaluster);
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

  gTrimType = kStairRail;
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
