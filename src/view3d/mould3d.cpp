/*
 * Builds a room's base moulding, chair rail and crown as surfaces swept along its wall faces. Each
 * room entry collects the stretches of its face that openings and cabinets cover, sorted and
 * joined, and every moulding then walks that one list at its own height. Between covering
 * stretches a section settles its two ends, square or mitred, and the sweep places the profile at
 * both and joins the copies. Stretches, heights and profiles are in sixteenths of an inch, while
 * placed points are in inches. The wall, trim and side numbers are globals, set before the sweeps
 * and put back afterwards.
 */
#include "view3d/mould3d.h"

#include <algorithm>
#include <cmath>

#include "cabinets/cabinet.h"
#include "geometry/classcode.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "plan/wall.h"
#include "view3d/baymould3d.h"
#include "view3d/plan3d.h"
#include "view3d/walllines.h"

// In these tables x is the height from the moulding's line and y the distance out from the wall.
// This one starts 1/8 inch up and 1 inch out, rises to 3 1/2 inches and returns to 1/8 inch from
// the wall. Crown points have negative x because they hang below their line.
const trimPattern mouldBaseSmall[3] = {{2, 16}, {56, 16}, {56, 2}};
const trimPattern mouldBaseLarge[4] = {{2, 16}, {70, 16}, {88, 10}, {88, 2}};
const trimPattern mouldCrownSmall[5] = {{-40, 2}, {-28, 17}, {-18, 17}, {-9, 40}, {-2, 40}};
const trimPattern mouldCrownLarge[7] = {{-64, 2}, {-48, 18}, {-43, 18}, {-43, 37}, {-23, 37}, {-9, 64}, {-2, 64}};
const trimPattern mouldChairSmall[4] = {{-40, 2}, {-40, 16}, {0, 16}, {0, 2}};
const trimPattern mouldChairLarge[7] = {{-64, 9}, {-53, 16}, {-38, 16}, {-28, 24}, {-10, 24}, {0, 16}, {0, 2}};

namespace {

// Size of the point and flag arrays in mouldSweep; a longer profile needs this raised first.
constexpr int kMaxProfile = 10;

// Plain components of a vector3 whether or not it is kept as a unit direction.
struct dir3 {
  double x = 0, y = 0, z = 0;
};
// A vector marked unit has its length stored apart, so the components are multiplied back: (1, 0,
// 0) with length 5 gives (5, 0, 0).
dir3 plainOf(const vector3& v) {
  const double k = v.unit ? v.length : 1.0;
  return {v.x * k, v.y * k, v.z * k};
}
vector3 toVec(double x, double y, double z) {
  return vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
// A zero vector comes back as zero instead of being divided by its length.
vector3 unitOf(double x, double y, double z) {
  const double l = std::sqrt(x * x + y * y + z * z);
  return l > 0 ? toVec(x / l, y / l, z / l) : toVec(0, 0, 0);
}
location3 offset(const location3& p, const vector3& v, double d) {
  const dir3 a = plainOf(v);
  return location3(static_cast<float>(p.x + a.x * d), static_cast<float>(p.y + a.y * d),
                   static_cast<float>(p.z + a.z * d));
}

// Walls along which no moulding runs, and against which one stops square.
bool stopsMoulding(const wall* w) {
  // An invisible wall stops mouldings whatever its other flags; a railing does so unless bit 0x04
  // of its style is set.
  if (w->wallFlags & wfInvisible) return true;
  return (w->wallFlags & wfRailing) && !(w->railStyle & 0x04);
}

// The direction in which an entry walks its wall.
vector3 entryDir(const roomentry* e) {
  const vector u = e->entryWall->unitVector();
  const double s = e->side ? -1.0 : 1.0;
  return unitOf(u.x * s, u.y * s, 0);
}

// Widths from 64 (4 inches) take the large profile, so 56 is small and 88 large. The width only
// picks the table and does not scale it; n must match the table returned.
const trimPattern* profileFor(int which, int width, int& n) {
  const bool large = width >= 64;
  switch (which) {
    case 0: n = large ? 4 : 3; return large ? mouldBaseLarge : mouldBaseSmall;
    case 1: n = large ? 7 : 5; return large ? mouldCrownLarge : mouldCrownSmall;
    default: n = large ? 7 : 4; return large ? mouldChairLarge : mouldChairSmall;
  }
}

}  // namespace

// One mitred or square copy of the profile at each end of a run, joined by quads.
void mouldSweep(const trimPattern* profile, int n, location3 a, vector3 aIn, vector3 aOut, int aMode, location3 b,
              vector3 bIn, vector3 bOut, int bMode, vector3 side, int edgeWord) {
  // Both copies use the same n and up vector, so point k of one end corresponds to point k of the
  // other.
  location3 first[kMaxProfile], last[kMaxProfile];
  unsigned char flags[kMaxProfile];
  vector3 up = toVec(0, 0, 1);
  getMouldLocs(profile, n, first, a, aIn, side, up, aOut, aMode);
  getMouldLocs(profile, n, last, b, bIn, side, up, bOut, bMode);
  setDrawEdges(profile, n, flags);
  makeTrimSurfaces(first, last, flags, n, rightSide, edgeWord);
}

// Shifts from the back, so entries with equal starts keep their order of arrival. The caller must
// have allocated room for one more.
void layOutIns(layOutStruct* list, int& count, layOutStruct& s) {
  int at = count;
  while (at > 0 && list[at - 1].start > s.start) {
    list[at] = list[at - 1];
    --at;
  }
  list[at] = s;
  ++count;
}

// Relies on the list being sorted by start. The joined stretch keeps the first one's item, which
// later decides how a run ends there.
void layOutMerge(layOutStruct* list, int& count) {
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count;) {
      layOutStruct& a = list[i];
      const layOutStruct& b = list[j];
      // Joins across gaps up to 4 inches when tops differ by at most 2 inches and bottoms by at
      // most 10. A stretch ending at 200 takes in one starting at 264, but not one at 265.
      if (b.kind == a.kind && a.end != 0 && a.end + 64 >= b.start && std::abs(a.top - b.top) <= 32 &&
          std::abs(a.bottom - b.bottom) <= 160) {
        a.end = b.end;
        a.top = std::max(a.top, b.top);
        a.bottom = std::min(a.bottom, b.bottom);
        // j stays put after the removal, because the next entry has moved into its place and must
        // be tested against the enlarged stretch.
        for (int k = j + 1; k < count; ++k) list[k - 1] = list[k];
        --count;
      } else {
        ++j;
      }
    }
  }
}

// A step that changes both height and depth gets both ring flags. The last point has no successor
// and keeps only the sweep flag.
void setDrawEdges(const trimPattern* profile, int n, unsigned char* flags) {
  for (int i = 0; i < n; ++i) {
    flags[i] = trimSweepDrawn;
    if (i + 1 < n) {
      if (profile[i].y != profile[i + 1].y) flags[i] |= trimRing2;
      if (profile[i].x != profile[i + 1].x) flags[i] |= trimRing4;
    }
  }
}

void getMouldLocs(const trimPattern* profile, int n, location3* out, location3 at, vector3& inDir, vector3& side,
                  vector3& up, vector3& outDir, int placeMode) {
  n = std::min(n, kMaxProfile);
  dir3 d = plainOf(side);
  const dir3 u = plainOf(up);
  if (placeMode == 1) {
    const dir3 i = plainOf(inDir), o = plainOf(outDir);
    dir3 w{i.x + o.x, i.y + o.y, i.z + o.z};
    double len = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    // Exactly opposite directions have no mitre; the length is then taken as 1.
    if (len < 0.01) len = 1;
    // Scaling the sum of two unit directions by 2 / len² makes the mitre longer as the corner
    // sharpens, which keeps the profile's distance from both faces. For (1, 0, 0) and (0, 1, 0)
    // the offset is (1, -1, 0), reaching one unit out from each wall; for equal directions it is
    // the plain unit sideways vector.
    const double k = (2 / len) / len;
    w = {w.x * k, w.y * k, w.z * k};
    d = {w.y * u.z - w.z * u.y, w.z * u.x - w.x * u.z, w.x * u.y - w.y * u.x};
  }
  for (int k = 0; k < n; ++k) {
    const double h = profile[k].x / 16.0, o = profile[k].y / 16.0;
    out[k] = location3(static_cast<float>(at.x + u.x * h + d.x * o), static_cast<float>(at.y + u.y * h + d.y * o),
                       static_cast<float>(at.z + u.z * h + d.z * o));
  }
}

// Returns a new array that the caller must release with delete[], and sets face and count. An item
// whose centre lies off the face is left out whole.
layOutStruct* roomentry::getCoveredRects(pvector& face, int& count) {
  wall* w = entryWall;
  face = roomEpV();
  const double L = face.vGetlength();
  const double s0 = face.distAlong(startEnd, w->getLoc(startEnd));
  // Opening positions run from the wall's start, but the face may run the other way. With side
  // set, s0 = 120 and pos = 30, the centre lies at 90.
  const double sign = side ? -1.0 : 1.0;
  const int gSide = side ? 0 : 1;
  plist& opens = w->getOpen();
  plist& cabs = w->cabs[gSide];
  layOutStruct* list = new layOutStruct[opens.numNodes() + cabs.numNodes() + 1];
  count = 0;
  const plan* p = planBeingBuilt();
  for (int i = 0; i < opens.numNodes(); ++i) {
    auto* o = static_cast<opening*>(opens.at(i));
    if (!o) continue;
    const int cls = o->which();
    if (cls == cc::whatch) continue;
    const double u = s0 + sign * o->pos;
    if (u < 0 || u > L) continue;
    // A trim width of 255 stands for the plan's default, or 56 when no plan is being built.
    int cw = o->trimWidth != 255 ? o->trimWidth : p ? p->roomDefaults.trimWidth : 56;
    if (cls == cc::bayWindow || cls == cc::bowWindow) cw = 0;
    const int c = static_cast<int>(u * 16 + 0.01);
    // Width in inches times 8 is half the width in sixteenths. A 36 inch opening with 56 trim
    // centred at 60 inches covers 615 to 1304, casing included.
    const double half = cw + o->width * 8 + 0.01;
    layOutStruct s;
    s.kind = 1;
    s.item = o;
    s.start = static_cast<int16>(c - half);
    s.end = static_cast<int16>(c + half);
    s.top = static_cast<int16>(o->top * 16 + cw);
    s.bottom = static_cast<int16>(o->bottom * 16 - cw);
    layOutIns(list, count, s);
  }
  layOutMerge(list, count);
  for (int i = 0; i < cabs.numNodes(); ++i) {
    auto* cab = static_cast<cabinet*>(cabs.at(i));
    // Shelves and rods hang clear of the mouldings.
    if (!cab || cab->type == 3) continue;
    const location m = cab->locAlong(cab->vGetlength() / 2, startEnd);
    const double u = face.distAlong(startEnd, m);
    if (u < 0 || u > L) continue;
    const int c = static_cast<int>(u * 16);
    // A cabinet turned against the wall covers its width rather than its length.
    const bool along = std::abs(cab->getAngle()) == std::abs(w->getAngle());
    const double extent = along ? cab->vGetlength() : cab->width;
    const double half = extent * 8 + 0.01;
    layOutStruct s;
    // Cabinet kinds begin at 4, which lets makeMouldWall tell them from openings by kind < 4.
    s.kind = static_cast<int16>(4 + cab->type);
    s.item = cab;
    s.start = static_cast<int16>(c - half);
    s.end = static_cast<int16>(c + half);
    s.top = cab->topHeight;
    s.bottom = cab->bottomHeight;
    if (cab->type == 16) {
      s.bottom = 0;
      s.top = static_cast<int16>(gCeiling * 16);
    } else if (!along) {
      // A turned corner cabinet is stretched to where its partners start, so no moulding is fitted
      // in between.
      for (cabinet* partner : cab->cornerCab) {
        if (!partner) continue;
        const int pp = static_cast<int>(face.distAlong(startEnd, partner->getLoc(startEnd)) * 16);
        if (pp < s.start)
          s.start = static_cast<int16>(pp);
        else if (pp > s.end)
          s.end = static_cast<int16>(pp);
      }
    }
    layOutIns(list, count, s);
  }
  layOutMerge(list, count);
  return list;
}

void roomentry::makeMouldWall(const trimPattern* profile, int n, pvector& face, int height, layOutStruct* list,
                              int count) {
  const double z = gBase + height / 16.0;
  // The test height is at least 2 inches. At height 0 an item standing on the floor, with bottom
  // 0, would otherwise fail the bottom < level test and the base would run through it.
  const int level = std::max(height, 32);
  int last = -32, prevKind = 0;
  layOutStruct* before = nullptr;
  for (int i = 0; i < count; ++i) {
    layOutStruct& s = list[i];
    if (!(s.bottom < level && level <= s.top)) continue;
    const int gap = s.start - last;
    // Half an inch is enough for a section beside an opening or at the face's start; between two
    // cabinets the gap must exceed 6 inches.
    if ((gap >= 8 && (prevKind < 4 || s.kind < 4)) || gap > 96) makeMouldSection(face, profile, n, before, &s, z);
    // Stretches can overlap, so one that ends inside an earlier one must not pull the limit back.
    if (s.end > last) {
      before = &s;
      last = s.end;
      prevKind = s.kind;
    }
  }
  // The rest of the face gets a run if half an inch remains. When nothing covers this height,
  // before is still null and the whole face becomes one run.
  const int F = static_cast<int>(face.vGetlength() * 16);
  if (F >= 8 && F - last >= 8) makeMouldSection(face, profile, n, before, nullptr, z);
}

// A null before or after means the run reaches that end of the face, where the neighbouring
// entry's wall decides the joint.
void roomentry::makeMouldSection(pvector& face, const trimPattern* profile, int n, layOutStruct* before,
                                 layOutStruct* after, double z) {
  wall* w = entryWall;
  const vector fu = face.unitVector();
  vector3 along = unitOf(fu.x, fu.y, 0);
  const dir3 a = plainOf(along);
  vector3 side = toVec(a.y, -a.x, 0);
  vector3 back = toVec(-a.x, -a.y, 0);
  const location fs = face.getLoc(startEnd), fe = face.getLoc(endEnd);
  const auto at = [&](const location& l) {
    return location3(static_cast<float>(l.x), static_cast<float>(l.y), static_cast<float>(z));
  };
  // The equality is exact for height 0, since z is then gBase plus zero.
  const bool base = z == gBase;

  location3 A, B;
  vector3 aIn = along, bOut = along;
  int aMode = 0, bMode = 0;
  if (!before) {
    A = at(fs);
    roomentry* prev = getPrev();
    if (prev->entryWall == w) {
      // The room wraps round the wall's free end: a short run across the end first.
      const location3 far = offset(A, side, -2 * w->halfthick());
      // The end piece is swept with gSideNo at 2; the entry's own number must be back before the
      // main run.
      const int16 keepSide = gSideNo;
      gSideNo = 2;
      mouldSweep(profile, n, far, back, side, 1, A, side, along, 1, side, 0x30);
      gSideNo = keepSide;
      aIn = side;
      aMode = 1;
    } else if (stopsMoulding(prev->entryWall)) {
      A = offset(A, along, -prev->entryWall->halfthick());
    } else {
      aIn = entryDir(prev);
      aMode = 1;
    }
  } else if (mouldRoundsUnit(*this, before)) {
    mouldStartAfterUnit(*this, *before, profile, n, z, A, aIn);
    aMode = 1;
  } else {
    double d = before->end / 16.0;
    // Under kinds 4 and 5 the base runs on for the toe depth: a cabinet ending at 640 gives 40
    // inches, and the run starts at 37.
    if ((before->kind == 4 || before->kind == 5) && base) d -= toeDepth;
    A = offset(at(fs), along, d);
  }
  if (!after) {
    B = at(fe);
    roomentry* next = getNext();
    if (next->entryWall == w) {
      // Only the mitre is cut here; the entry that starts at this end sweeps the piece across it.
      bOut = toVec(-a.y, a.x, 0);
      bMode = 1;
    } else if (stopsMoulding(next->entryWall)) {
      B = offset(B, along, next->entryWall->halfthick());
    } else {
      bOut = entryDir(next);
      bMode = 1;
    }
  } else if (mouldRoundsUnit(*this, after)) {
    mouldEndAtUnit(*this, *after, profile, n, z, B, bOut);
    bMode = 1;
  } else {
    double d = after->start / 16.0;
    if ((after->kind == 4 || after->kind == 5) && base) d += toeDepth;
    // The end is also measured from the face's start, as the stretches are.
    B = offset(at(fs), along, d);
  }
  mouldSweep(profile, n, A, aIn, along, aMode, B, along, bOut, bMode, side, bMode ? 0x30 : 3);
}

void roomentry::makeMoulding() {
  room* r = ownerRoom;
  wall* w = entryWall;
  if (!r || !w) return;
  const int cls = r->roomClass();
  if (cls == 0 || cls == 1 || stopsMoulding(w)) return;
  const plan* p = planBeingBuilt();
  const roomParam* d = p ? &p->roomDefaults : nullptr;
  const roomParam& own = r->params;
  const auto height = [&](int16 v, int16 roomParam::*f, int fallback) -> int {
    // The planHeight marker defers to the plan's defaults, and to the fallback without a plan.
    // Widths work alike, and a width of 0 turns that moulding off.
    return v != roomParam::planHeight ? v : d ? d->*f : fallback;
  };
  const auto width = [&](BYTE v, BYTE roomParam::*f, int fallback) -> int {
    return v != roomParam::planWidth ? v : d ? d->*f : fallback;
  };
  const int ceiling = height(own.ceilingHeight, &roomParam::ceilingHeight, 96 * 16);
  const int chairH = height(own.chairRailHeight, &roomParam::chairRailHeight, 36 * 16);
  const int crownH = height(own.crownHeight, &roomParam::crownHeight, 96 * 16);
  const int baseW = width(own.baseWidth, &roomParam::baseWidth, 88);
  const int chairW = width(own.chairRailWidth, &roomParam::chairRailWidth, 0);
  const int crownW = width(own.crownWidth, &roomParam::crownWidth, 0);
  if (baseW == 0 && chairW == 0 && crownW == 0) return;

  // Saved after the last early return, so every path that changes these globals also restores
  // them.
  const int16 keep[4] = {gWallNo, gTrimType, gTrimNo, gSideNo};
  gWallNo = w->wallNo;
  gTrimType = kMouldPartCode;
  gTrimNo = r->listIndex;
  gSideNo = side ? 0 : 1;
  pvector face;
  int count = 0;
  layOutStruct* list = getCoveredRects(face, count);
  int n = 0;
  // Rooms of class 2 get a crown but neither base nor chair rail.
  if (baseW != 0 && cls != 2) {
    const trimPattern* pr = profileFor(0, baseW, n);
    makeMouldWall(pr, n, face, 0, list, count);
  }
  if (crownW != 0) {
    const trimPattern* pr = profileFor(1, crownW, n);
    // makeMouldWall adds gBase again, so the ceiling limit is made relative to it. With both
    // heights 1536 and gBase 12, the limit is 1344, or 84 inches, which puts the crown at 96.
    makeMouldWall(pr, n, face, std::min(crownH, ceiling - 16 * gBase), list, count);
  }
  if (chairW != 0 && cls != 2) {
    const trimPattern* pr = profileFor(2, chairW, n);
    makeMouldWall(pr, n, face, chairH, list, count);
  }
  delete[] list;
  gWallNo = keep[0], gTrimType = keep[1], gTrimNo = keep[2], gSideNo = keep[3];
}

void room::makeMoulding() {
  for (int i = 0; i < numEntries; ++i) entries[i].makeMoulding();
}
