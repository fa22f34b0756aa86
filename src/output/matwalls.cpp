// The materials of walls, foundation walls and rooms: studs and plates, concrete of foundation
// walls, footings and piers, subfloor, joists, sheathing and siding of the building's outline,
// wall board, mouldings and flooring of rooms. Counts are whole numbers cut toward zero.
#include <cmath>
#include <string>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/classcode.h"
#include "geometry/heapcheck.h"
#include "items/fireplace.h"
#include "items/pier.h"
#include "items/service.h"
#include "output/materiallist.h"
#include "plan/curvewall.h"
#include "plan/foundation.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/wall.h"

namespace {


// Still null when the list has no owner and no plan is current, so callers test the result.
plan* defaultsPlan(const materialList* l) { return l && l->owner ? l->owner : currentPlan(); }

// The length of the wall or of the range of it (distances along its chord); a curved wall is
// measured along its curve.
double wallLength(const wall* w, const double* range) {
  // The range is measured on the chord and then stretched by curve over chord: with a chord of 100
  // and a curve of 120, the range 25 to 75 gives 50 / 100 * 120 = 60. A chord of almost nothing
  // skips the division.
  const double chord = w->vGetlength();
  const double L = range ? range[1] - range[0] : chord;
  if (w->which() != cc::curveWall || chord <= 1e-9) return L;
  return L / chord * static_cast<const curveWall*>(w)->curveLength();
}

// No range means the whole wall; an item exactly on either end counts as inside.
bool inRange(double at, const double* range) { return !range || (at >= range[0] && at <= range[1]); }

// The length of a room face along its wall, whole inches.
long faceLength(const roomentry& e) {
  double ss[2];
  e.startStop(ss);
  return matCut(ss[1] - ss[0]);
}

}  // namespace

// The order of the tests decides how a wall is counted: a railing leaves first, even on a
// foundation plan, then a foundation plan hands the wall to loadFoundationWall, and what remains
// is framed here. Openings and services are still counted for an invisible wall.
void materialList::loadWallData(wall* w, const double* range, int side) {
  if (!w) return;
  matBuildingScope building(this);
  const plan* p = defaultsPlan(this);
  // A railing is not framed, also where a room build visits one face of it: its rails, posts and
  // balusters are counted from its railing description.
  if (w->wallFlags & wfRailing) {
    loadRailing(w, range);
    return;
  }
  if (p && p->foundSetup) {
    loadFoundationWall(w, range);
    return;
  }
  const double L = wallLength(w, range);
  // A room-definition wall is a line on the plan, not a framed wall.
  if (!(w->wallFlags & wfInvisible)) {
    // The thickness is in sixteenths, and 0.6 turns the real size into the nominal one: 3.5 inches
    // gives 4.1, cut to 4, and 5.5 gives 6.1, cut to 6.
    const std::string W = matNum(matCut(w->thick / 16.0 + 0.6));
    // One stud of 92.5 inches (1480 sixteenths) for each full 12 inches of wall: a length of 120
    // gives 10.
    matAdd(this, catFraming, "2x" + W + "-" + sixteenthsText(1480) + "\"", 1, 1, "fir, std & better", nullptr,
           matCut(L / 12));
    // Three runs of plate along the wall, in feet, plus one: a length of 120 gives 31.
    matAdd(this, catFraming, "2x" + W + "-12ft+", 1, 1, "fir, std & better", "ft", matCut(L * 3 / 12 + 1));
  }
  loadOpeningData(w, range);
  plistScan scan(w->getServ());
  while (lobject* item = scan.next()) {
    service* s = static_cast<service*>(item);
    // A side above 1 takes the services of both faces; otherwise the service must be on the given
    // one.
    if (!inRange(s->along, range) || !(side > 1 || side == s->side)) continue;
    int before = 0;
    countItem(*s, before);
  }
}

void materialList::loadFoundationWall(wall* w, const double* range) {
  const plan* p = defaultsPlan(this);
  if (!w || !p || !p->foundSetup) return;
  const foundation& f = *p->foundSetup;
  const double L = wallLength(w, range);
  // Inches from here on, so volumes come out in cubic inches and are divided by 1728 for cubic
  // feet. The 1 added before the cut keeps a small volume from becoming zero.
  const double t = w->thick / 16.0;
  const int kind = f.foundType;
  if (w->wallFlags & wfBeam) {
    matAdd(this, catFoundation, matNum(matCut(t + 0.6)) + "x8\"", 3, 0, "foundation beam", "ft", matCut(L / 12 + 1));
  } else {
    matAddCode(this, catFoundation, sixteenthsText(w->thick) + "x" + matNum(f.wallHeight) + "\"h", 1, 0,
               kind == 0 ? "concrete found. wall" : "concrete grade beam", unitCubicFeet,
               matCut(t * f.wallHeight * L / 1728 + 1));
  }
  if (kind == 0)
    matAddCode(this, catFoundation, matNum(f.footingWidth) + "x10\"h", 4, 0, "concrete footing", unitCubicFeet,
               matCut(f.footingWidth * 10.0 * L / 1728 + 1));
  double V = 0;
  plistScan scan(w->getOpen());
  while (lobject* item = scan.next()) {
    const opening* o = static_cast<const opening*>(item);
    if (!inRange(o->pos, range)) continue;
    if (o->which() == cc::pierO) {
      const pierO* pier = static_cast<const pierO*>(o);
      const double d = o->width;
      if (pier->pierKind == 1) {
        matAdd(this, catFoundation, matNum(matCut(d + 0.5)) + "\" x " + matNum(f.depth) + "\" deep", 12, 0,
               "drilled pier hole", nullptr, 1);
        // A round hole of diameter d has the area d * d * pi / 4. A 12 inch pier 48 inches deep
        // adds about 5429 cubic inches, or 3.14 cubic feet.
        V += f.depth * d * d * 0.785398163;
      } else if (pier->pierKind == 2) {
        V += d * d;
      }
    } else if (o->which() == cc::firePlaceO) {
      const firePlace& fp = static_cast<const firePlaceO*>(o)->fire;
      // The slab is 24 inches larger than the fireplace each way. It is 12 inches thick, so the
      // division by 1728 shortens to 144: 60 by 60 gives 25 cubic feet, plus 1.
      const long h = matCut(o->width + 24), g = fp.fireboxDepth + fp.backDepth + 24;
      matAddCode(this, catFoundation, matNum(h) + "x" + matNum(g) + "x12\"", 1, 0, "slab for fireplace", unitCubicFeet,
                 matCut(static_cast<double>(g) * h / 144 + 1));
    }
  }
  matAddCode(this, catFoundation, "", kind == 1 ? 8 : 9, 0, kind == 1 ? "concrete for piers" : "post support concrete",
             unitCubicFeet, matCut(V / 1728 + 1));
}

void materialList::loadExtRoomData(room* r) {
  if (!r) return;
  const plan* p = defaultsPlan(this);
  r->setLastArea();
  const double A = r->livingArea;
  // A is in square feet here and a sheet covers 32. An area of 320 gives 11 sheets; below 32 the
  // count is 1 and no line is added.
  const long boards = matCut(A / 32 + 1);
  if (boards >= 2) matAdd(this, catSubfloor, "4x8'x3/4\"", 8, 0, "plywood subfloor", nullptr, boards);
  // The result may be null, r itself or a separate room. A separate one belongs to this method and
  // is deleted at the end, after its faces have been summed.
  room* ext = r->setExtRoom();
  double E = 0;
  for (int i = 0; ext && i < ext->numEntries; ++i) E += faceLength(ext->entries[i]);
  const double ceiling = p ? p->roomDefaults.ceilingHeight / 16.0 : 96.0;
  // Outline in inches times the ceiling height plus 12 inches, in square feet: a ceiling of 96 and
  // an outline of 480 give 108 * 480 / 144 = 360, hence 12 sheathing sheets.
  const double S = (ceiling + 12) * E / 144;
  // Joists 16 inches apart take 12 / 16 foot of board per square foot of floor; one run of the
  // outline is added.
  if (A > 10) matAdd(this, catSubfloor, "2x10\"", 7, 0, "floor joists - fir", "ft", matCut(A * 12 / 16 + E / 12));
  matAdd(this, catSiding, "4x8' sheets", 1, 0, "ext. wall sheathing", nullptr, matCut(S / 32 + 1));
  matAdd(this, catSiding, "", 4, 0, "exterior siding", "sf", matCut(S));
  if (ext && ext != r) cHeapDelete(ext);
}

void materialList::loadFoundRoomData(room* r) {
  if (!r || r->roomClass() != 1) return;
  const double area = std::fabs(r->area);
  const long a = matCut(area / 144 + 0.5);
  // The area is in square inches and the slab 4 inches thick, so 1728 / 4 = 432 yields cubic feet:
  // 57600 gives 133.3, plus 1, cut to 134.
  matAddCode(this, catFoundation, "4\"x" + matNum(a) + " sq ft", r->getFloorType(), 0, "concrete slab", unitCubicFeet,
             matCut(area / 432 + 1));
  matAdd(this, catFoundation, "", 26, 0, "steel mesh for slab", "sf", a);
}

// On a foundation plan the room's slab is all that counts, whatever its type; next, type 0 goes to
// the exterior lines. Other rooms get wall board, mouldings and flooring below, with P the outline
// in inches, R the 48 inch widths of board and F those for the 1hr board.
void room::loadMatData() {
  materialList* l = matTarget();
  if (!l) return;
  const plan* p = currentPlan();
  if (p && p->foundSetup) {
    l->loadFoundRoomData(this);
    return;
  }
  if (roomType == 0) {
    l->loadExtRoomData(this);
    return;
  }
  const int c = roomClass();
  const double A = std::fabs(area);
  long P = 0, R = 0, F = 0;
  for (int i = 0; i < numEntries; ++i) {
    const long f = faceLength(entries[i]);
    P += f;
    if (c == 1) {
      // The part of the face given by lengthOutOpposite is held within 0 and f, so the rest,
      // counted in F, can't be negative. Each part is rounded by itself: with f = 240 and out =
      // 100, R gains 2 and F gains 3.
      long out = matCut(entries[i].lengthOutOpposite());
      if (out > f) out = f;
      if (out < 0) out = 0;
      R += (out + 43) / 48;
      F += (f - out + 43) / 48;
    } else {
      // Rounds up to whole 48 inch widths but forgives up to 4 inches: a face of 100 needs 2, one
      // of 101 needs 3.
      R += (f + 43) / 48;
    }
  }
  const roomParam* d = p ? &p->roomDefaults : nullptr;
  // A room's width equal to planWidth stands for the plan's default; without a plan it becomes 0,
  // which drops that moulding.
  auto width = [&](BYTE own, BYTE roomParam::*field) -> int {
    return own != roomParam::planWidth ? own : d ? d->*field : 0;
  };
  const int base = width(params.baseWidth, &roomParam::baseWidth);
  const int chair = width(params.chairRailWidth, &roomParam::chairRailWidth);
  const int crown = width(params.crownWidth, &roomParam::crownWidth);
  auto moulding = [&](int w16, int key, const char* what) {
    matAddCode(l, catIntTrim, "1x" + matNum(matBoardSize(w16)) + "-16ft+", key, 0, what, unitInches, P);
  };
  if (base > 0 && c != 2 && c != 0 && c != 1) moulding(base, 11, "base moulding");
  if (chair > 0 && c != 2 && c != 0 && c != 1) moulding(chair, 12, "chair rail");
  if (crown > 0 && c != 0 && c != 1) moulding(crown, 13, "crown moulding");
  // Quarter sheets needed per 48 inch width: 4 up to a height of 96, 5 up to 120, 6 above. A
  // ceiling of 1920 sixteenths over a floor of 0 gives H = 119 and so 5.
  int q = 4;
  if (c != 0) {
    const int ceil16 = params.ceilingHeight != roomParam::planHeight ? params.ceilingHeight : d ? d->ceilingHeight : 1536;
    const int floor16 = params.floorHeight != roomParam::planHeight ? params.floorHeight : d ? d->floorHeight : 0;
    const int H = (ceil16 - floor16) / 16 - 1;
    q = H > 120 ? 6 : H > 96 ? 5 : 4;
  }
  // The cabinet list is filled for this scan and cleared after it. Widths taken by the wp board
  // are subtracted from R so that the same wall isn't boarded twice; R can fall below zero here,
  // hence the test that follows.
  if (c == 5) {
    tagFRECT box;
    setFRect(box);
    setCabList(box);
    plistScan scan(cabinets);
    while (lobject* item = scan.next()) {
      const cabinet* cab = static_cast<const cabinet*>(item);
      if (!cab->fixture || cab->fixture->type < 5 || cab->fixture->type > 7) continue;
      const long r = matCut((2.0 * cab->width + cab->depth() + 44) / 48);
      matAdd(l, catWallBoard, "4x8'-1/2\"", 5, 0, "wp wall board", nullptr, (r * q + 3) / 4);
      R -= r;
    }
    cabinets.clearList();
  }
  if (R < 0) R = 0;
  // Integer division rounds the wall's quarter sheets up, then the ceiling adds one sheet per 4608
  // square inches. R = 10, q = 5 and A = 23040 give 13 + 5 + 1 = 19.
  if (c != 0)
    matAdd(l, catWallBoard, "4x8'-1/2\"", 1, 0, "wall board", nullptr, matCut((R * q + 3) / 4 + A / 4608 + 1));
  if (c == 1 && F > 0) matAdd(l, catWallBoard, "4x8'-5/8\"", 3, 0, "1hr wall board", nullptr, (F * q + 3) / 4);
  if (roomType == 4) matAdd(l, catDecks, "2x8", 1, 0, "deck joists - fir", "ft", matCut(A / 12 / 16 + P / 12.0 + 1));
  const int m = getFloorType();
  // Floor types 11 and 12 are counted as planks in feet, 3 per square foot for 2x4 and 2 for 2x6,
  // in place of the flooring line.
  if (m == 11 || m == 12) {
    matAdd(l, catDecks, m == 11 ? "2x4-12ft+" : "2x6-12ft'+", m, 0, "redwood deck planks", "ft",
           matCut((m == 11 ? 3 : 2) * A / 144));
  } else if (c != 1 && c != 2) {
    matAdd(l, catFlooring, "", m, 0, floorString(static_cast<BYTE>(m)), "sf", matCut(A / 144));
  }
}
