/*
 * Turns walls of a plan into surfaces of a 3D model, one wall at a time. wall::makeWall3D marks
 * the wall as built, refreshes its outline and runs buildWallFace for side 0 and then side 1. Each
 * run walks the outline, makes strips of wall and the surfaces at openings, and hands the openings
 * it met to doOpenings for trim, sashes and leaves. Much of the context travels in globals such as
 * buildPlan3D, gSideNo, gRoomInd, gCeiling and gWallBot, which are set before the surface makers
 * are called, so the order of steps matters.
 */
#include "view3d/wall3d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/classcode.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "plan/roomparam.h"
#include "plan/vertex.h"
#include "plan/wall.h"
#include "shell/shelllink.h"
#include "view3d/bay3d.h"
#include "view3d/buildhooks.h"
#include "view3d/plan3d.h"
#include "view3d/trim3d.h"
#include "view3d/walllines.h"

namespace {

constexpr int kFaceOpenings = 40;

location pointOf(const floatLoc& f) { return location(f.x, f.y); }

// The ceiling of a room in sixteenths of an inch; the plan's default for none or a deferring room.
int ceilingOf(const room* r, const plan* p) {
  const int def = p ? p->roomDefaults.ceilingHeight : 0;
  if (!r || r->params.ceilingHeight == roomParam::planHeight) return def;
  return r->params.ceilingHeight;
}

}  // namespace

void revOrder(lobject** list, int n) {
  if (list && n > 1) std::reverse(list, list + n);
}

// Finds the face that runs on flat past this end of the wall. Walls whose four masked flags differ
// are ignored; of the rest at least one must lie in line with w and exactly one must branch off.
// The result is then a side, and buildWallFace drops that face's upright line there. Any other
// junction gives 4, which matches neither face: with two branches, others is 2 and both faces keep
// their lines.
int wallEndCheck(wall* w, whichEnd end) {
  if (!w || w->numVerts() < 2) return 4;
  vertex* v = w->vert(end);
  const int mine = w->wallFlags & (wfInvisible | wfBeam | wfRailing | wfKind80);
  int collinear = 0, others = 0;
  wall* other = nullptr;
  XwallScan scan(w, v);
  int pos = 0;
  while (wall* x = scan.next(pos)) {
    if ((x->wallFlags & (wfInvisible | wfBeam | wfRailing | wfKind80)) != mine) continue;
    if (std::abs(x->angle) == std::abs(w->angle) && w->angle != 0) {
      ++collinear;
      continue;
    }
    if (pos >= 2) return 4;  // a wall passing through the vertex
    ++others;
    other = x;
  }
  if (collinear < 1 || others != 1) return 4;
  return otherSide(other->sideOf(*w));
}

// Trims a run of neighbouring openings as one: flat pieces between neighbours, one casing from the
// left of the first to the right of the last, and one sill. The lining, sashes and leaves still go
// opening by opening.
void makeGroupTrim(whichSide side, trimTable* casing, trimTable* lining, opening** list, int n) {
  if (!trimBuilding() || !casing || !list || n < 1) return;
  // Reversed so that the right corner of each opening meets the left corner of the next on this
  // side too. This changes the caller's array, and first and last must be read afterwards.
  if (side == leftSide) revOrder(reinterpret_cast<lobject**>(list), n);
  opening* first = list[0];
  opening* last = list[n - 1];
  if (first->owner) gTrimNo = static_cast<int16>(first->owner->openList.position(first));
  // Sixteenths to whole units: a depth of 12 gives 0.75.
  const double out = casing->depth / 16.0;
  // The faces of trim between neighbours, pushed out by the casing's depth.
  for (int i = 1; i < n; ++i) {
    vector in0, in1;
    const location c1 = list[i - 1]->wcornerLoc(side, rightSide, in0);
    const location c0 = list[i]->wcornerLoc(side, leftSide, in1);
    const location pts[4] = {c1, location(c1.x - in0.x * out, c1.y - in0.y * out),
                             location(c0.x - in1.x * out, c0.y - in1.y * out), c0};
    location3 a[4], b[4];
    for (int k = 0; k < 4; ++k) {
      // The heights of one neighbour serve for both, because doOpenings groups only openings with
      // equal top and bottom.
      a[k] = location3(float(pts[k].x), float(pts[k].y), float(list[i]->bottom));
      b[k] = location3(float(pts[k].x), float(pts[k].y), float(list[i]->top));
    }
    static const unsigned char flags[4] = {2, 1, 3, 0};
    int edgeWord = 9;
    makeTrimSurfaces(a, b, flags, 4, leftSide, edgeWord);
  }
  location3 A[16], B[16];
  if (casing->width > 1) {
    int edgeWord = 0;
    makeTrim2(side, leftSide, casing->jamb.points, casing->jamb.flags, casing->jamb.count, first, 1, A, edgeWord);
    makeTrim2(side, rightSide, casing->jamb.points, casing->jamb.flags, casing->jamb.count, last, 1, B, edgeWord);
    makeTrimSurfaces(A, B, casing->jamb.flags, casing->jamb.count, leftSide, edgeWord);
  }
  if (first->bottom > 0 && casing->sill.count > 1) {
    makeSill2(side, leftSide, casing->sill.points, casing->sill.count, first, A);
    makeSill2(side, rightSide, casing->sill.points, casing->sill.count, last, B);
    int edgeWord = 3;
    makeTrimSurfaces(A, B, casing->sill.flags, casing->sill.count, side, edgeWord);
  }
  // A null lining means that the other face builds the lining, sashes and leaves.
  if (!lining) return;
  for (int i = 0; i < n; ++i) {
    opening* o = list[i];
    if (o->owner) gTrimNo = static_cast<int16>(o->owner->openList.position(o));
    makeTrim(side, lining, o, 1);
    if (o->which() == cc::nwindow) makeGenWindow(o);
    if (o->which() == cc::door) makeDoor(o);
  }
}

void doOpenings(opening** list, int n, whichSide side, surface* wallSurface, bool aloneFace) {
  gTrimType = 40;
  // The lining, the sashes and the leaves are built once, with the wall's side 0; a face built
  // without its wall's other face builds them itself, or they would be missing from its view.
  const bool whole = side == leftSide || aloneFace;
  // Counts the openings held back to be trimmed with a later neighbour. For three in a row it is 1
  // after the first and 2 after the second; the third then passes list + 2 - 2 and a count of 3.
  int group = 0;
  for (int i = 0; i < n; ++i) {
    opening* o = list[i];
    gSideNo = static_cast<int16>(side);
    const int c = o->which();
    if (c == cc::bayWindow || c == cc::bowWindow) {
      // A projecting window is built whole from its own windows; its casing is its first one's.
      fixTrimWidth(&gtrimTab, o, buildPlan3D);
      if (c == cc::bayWindow) createBaySurf(static_cast<bayWindow*>(o), side);
      else createBowSurf(static_cast<bowWindow*>(o), side);
      continue;
    }
    if (!wallSurface) continue;
    fixTrimWidth(&gtrimTab, o, buildPlan3D);
    if (i + 1 < n && c != cc::firePlaceO) {
      opening* nx = list[i + 1];
      const int nc = nx->which();
      // The clear space between two openings, from their centres and half widths. The limit below
      // is twice the trim width, since 0.125 is 2/16: centres 40 apart with widths of 36 leave 4,
      // and a trim width of 40 sixteenths allows 5, so the two are joined.
      const double gap = std::fabs(nx->pos - o->pos) - (nx->width + o->width) / 2;
      if (nc != cc::bayWindow && nc != cc::bowWindow && nc != cc::firePlaceO &&
          gap <= o->getTrimWidth16(planBeingBuilt()) * 0.125 && nx->top == o->top && nx->bottom == o->bottom) {
        ++group;
        continue;
      }
    }
    fixCaseThickness(&gcaseTab, o, buildPlan3D);
    if (group) {
      makeGroupTrim(side, &gtrimTab, whole ? &gcaseTab : nullptr, list + i - group, group + 1);
      group = 0;
      continue;
    }
    if (o->owner) gTrimNo = static_cast<int16>(o->owner->openList.position(o));
    if (c != cc::firePlaceO) makeTrim(side, &gtrimTab, o, 1);
    if (!whole) continue;
    if (c != cc::firePlaceO) makeTrim(side, &gcaseTab, o, 1);
    if (c == cc::nwindow) makeGenWindow(o);
    else if (c == cc::door) makeDoor(o);
    else if (c == cc::firePlaceO) firePlace3D(o, nullptr);
  }
}

// One face of w (side s) into buildPlan3D; with onlyRoom 0 or more just the stretches that face
// that room and no end lines, as an elevation of the room shows them.
void buildWallFace(wall* w, int s, plan* pl, const int ends[2], bool& roomsRebuilt, int panel, int lines,
                   int onlyRoom) {
  const whichSide side = static_cast<whichSide>(s);
  const whichEnd end = otherEnd(s);
  opening* pending = nullptr;
  bool known = false;
  // Starting values until a line of the outline finds its room.
  gWallBot = gBase;
  gRoomInd = 255;
  opening* faceOpenings[kFaceOpenings];
  int nOpen = 0;
  surface* lastPanel = nullptr;
  surface* lastStrip = nullptr;
  surface* unknownStrip = nullptr;
  wallLines a[wallLines::maxPoints], b[wallLines::maxPoints];
  int na = 0, nb = 0;
  bool firstLine = true;
  for (int i = 0; i < lines; ++i) {
    const logline& L = w->outline[i];
    const bool endLine = L.side == 4;
    if (L.side == s) gSideNo = static_cast<int16>(s);
    else if (endLine && s == 0) gSideNo = 2;
    else continue;
    const bool lastOfSide = !endLine && L.kind == 8;
    const location lead = pointOf(L.p[s == 0 ? 1 : 0]);
    const location trail = pointOf(L.p[s == 0 ? 0 : 1]);
    if (!known) {
      roomentry* e = nullptr;
      // A second try comes only after the rooms have been rebuilt, and roomsRebuilt is shared by
      // both faces, so one wall causes at most one rebuild.
      for (int tries = 0; tries < 2 && !e; ++tries) {
        if (endLine) {
          e = w->getRoomEntry(static_cast<whichEnd>(L.kind & 1), 4);
        } else {
          // The room is looked up 12 past the leading point, not at the point itself. On a wall
          // 120 long with the point at 30, d is 42, or 78 when measured from the far end.
          const double d = w->distAlong(startEnd, lead) + 12;
          e = w->getRoomEntry(end, end == endEnd ? w->length - d : d);
        }
        if (!e && !roomsRebuilt && pl) {
          roomsRebuilt = true;
          pl->updateRooms(1);
        } else {
          break;
        }
      }
      room* r = e ? e->ownerRoom : nullptr;
      if (r) {
        // The last strip made before the room was known gets its room number now.
        if (unknownStrip) unknownStrip->subIndex = static_cast<BYTE>(r->listIndex);
        unknownStrip = nullptr;
        known = true;
        const int cls = r->roomClass();
        gWallBot = static_cast<int16>((r->isOutline() || cls == 2 || (cls == 0 && !(w->wallFlags & wfRailing))) ? gBase - 12 : gBase);
        gRoomInd = static_cast<int16>(r->listIndex);
      }
      gCeiling = static_cast<int16>(ceilingOf(r, pl) / 16);
    }
    // A railing's panel height replaces the room's ceiling.
    if (panel) gCeiling = static_cast<int16>(panel / 16);
    // pending still holds the opening that ended the previous line, and b still holds that line's
    // trailing points. Both are needed to close the opening between b and a, so pending is cleared
    // only after that.
    getWallLocLine(lead, pending, side, a, na);
    if (firstLine && ends[0] == s && na > 0) a[0].flags &= static_cast<uint16>(~wallLines::drawUp);
    firstLine = false;
    const bool hasLength = lead.RoughDist(trail) > 0.25;
    if (!hasLength && lastOfSide)
      for (int k = 0; k < 3 && k < na; ++k) a[k].flags |= wallLines::drawUp;
    if (pending) {
      lastPanel = openingSurfaces(pending, b, a, end, 50);
      if (nOpen < kFaceOpenings) faceOpenings[nOpen++] = pending;
    }
    pending = nullptr;
    if (!endLine && L.kind >= 10) {
      // Kinds from 10 up name the opening that follows the line: 12 is the opening at index 2. An
      // index past the list leaves none pending.
      const int k = L.kind - 10;
      if (k < w->openList.numNodes()) pending = static_cast<opening*>(w->openList.at(k));
    }
    getWallLocLine(trail, pending, side, b, nb);
    if (lastOfSide && ends[1] == s && nb > 0) b[0].flags &= static_cast<uint16>(~wallLines::drawUp);
    if (hasLength) {
      if (surface* strip = createWallSurf(a, na, b, nb, end)) {
        lastStrip = strip;
        if (!known) unknownStrip = strip;
      }
    } else if (nOpen == 0) {
      for (int k = 0; k < 3 && k < nb; ++k) b[k].flags |= wallLines::drawUp;
    }
    // The next line must look up its room again, whereas a line that stops at an opening keeps its
    // room for the stretch beyond.
    if (endLine || L.kind <= 8) known = false;
    if (lastOfSide) break;
  }
  // doOpenings only tests whether there is a face at all. Any onlyRoom other than -1 makes it
  // build the linings, sashes and leaves on side 1 as well.
  surface* face = lastPanel ? lastPanel : lastStrip;
  if (nOpen) doOpenings(faceOpenings, nOpen, side, face, onlyRoom != -1);
}

void wall::makeWall3D(plan3D* model) {
  if (!model || (wallFlags & (wfInvisible | wfBeam)) || wallNo < 0) return;
  // setup is given the chance to provide a mark for this wall number; the next line gives up if
  // there is still none or the wall is already built.
  if (wallNo >= model->wallMarkCount) model->setup();
  if (!model->wallMarks || wallNo >= model->wallMarkCount || model->wallMarks[wallNo]) return;
  model->wallMarks[wallNo] = 1;
  buildingFor who(model, madeBy::wall, wallNo);
  buildPlan3D = model;
  gWallNo = wallNo;
  plan* pl = model->ownerPlan;
  int panel = 0;
  if (wallFlags & wfRailing) {
    panel = makeRail(this, model);
    // Without a panel height the railing gets no wall faces, and the globals are reset before
    // leaving.
    if (panel == 0) {
      buildPlan3D = nullptr;
      gWallBot = 0;
      return;
    }
  }
  if (regen || !outline) {
    // The outline is traced among the model's plan's walls.
    masterPlan* here = cPlan;
    if (pl) cPlan = pl;
    lineGen();
    cPlan = here;
  }
  const int lines = outlineCount();
  if (!outline || lines < 1) {
    buildPlan3D = nullptr;
    return;
  }
  const int ends[2] = {wallEndCheck(this, startEnd), wallEndCheck(this, endEnd)};
  bool roomsRebuilt = false;
  for (int s = 0; s < 2; ++s) buildWallFace(this, s, pl, ends, roomsRebuilt, panel, lines, -1);
  for (roomentry* chain : roomEntries)
    for (roomentry* e = chain; e; e = e->next)
      if (e->ownerRoom && e->ownerRoom->valid) {
        // Set again for each moulding, so that none depends on what the call before left there.
        buildPlan3D = model;
        e->makeMoulding();
      }
  gWallBot = 0;
  buildPlan3D = nullptr;
}
