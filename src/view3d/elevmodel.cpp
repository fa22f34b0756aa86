// The private model of a wall elevation: the faces of one room that are seen from a point
// inside it, with their openings, mouldings and the cabinets and staircases standing against them.
#include <cmath>
#include <vector>

#include "cabinets/cabinet.h"
#include "cabinets/stairs.h"
#include "geometry/classcode.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "plan/wall.h"
#include "shell/shelllink.h"
#include "view3d/buildhooks.h"
#include "geometry/devtrans3.h"
#include "view3d/elevate.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "view3d/wall3d.h"
#include "view3d/walllines.h"

namespace {

// Staircases built into one elevation at most.
constexpr int kElevStairs = 10;

// A local frame on a directed line: signed distance from its start along it, and signed distance
// to its left. From (0, 0) pointing up the y axis, the point (-3, 5) has along 5 and across 3. A
// line with no direction keeps the x axis as its direction, so nothing is divided by zero.
struct axis {
  location o;
  double ux = 1, uy = 0, len = 0;
  explicit axis(const pvector& v) : o(v) {
    const double dx = v.vector::x, dy = v.vector::y, n = std::hypot(dx, dy);
    if (n > 0) ux = dx / n, uy = dy / n;
    len = v.length;
  }
  double along(const location& p) const { return (p.x - o.x) * ux + (p.y - o.y) * uy; }
  double across(const location& p) const { return (p.y - o.y) * ux - (p.x - o.x) * uy; }  // left +
};

location endOf(const pvector& v) { return v.locAlong(v.length, startEnd); }

}  // namespace

// Adds the face of this entry's wall to the model and marks the wall's number there;
// plan3D::updateTempPlan3D later reads that mark to decide whether an edit makes the elevation
// stale. Invisible walls, beams and walls without a number leave no mark and no face.
void roomentry::wallSurfGen(plan3D* model, int /*startCut*/, int /*endCut*/) {
  wall* w = entryWall;
  if (!model || !w || (w->wallFlags & (wfInvisible | wfBeam)) || w->wallNo < 0) return;
  if (w->wallNo >= model->wallMarkCount) model->setup();
  if (model->wallMarks && w->wallNo < model->wallMarkCount) model->wallMarks[w->wallNo] = 1;
  buildPlan3D = model;
  gWallNo = w->wallNo;
  plan* pl = model->ownerPlan;
  // A stale or absent outline is made again first, with cPlan switched to the model's plan for
  // lineGen and put back afterwards.
  if (w->regen || !w->outline) {
    masterPlan* here = cPlan;
    if (pl) cPlan = pl;
    w->lineGen();
    cPlan = here;
  }
  const int lines = w->outlineCount();
  if (w->outline && lines > 0) {
    const int ends[2] = {wallEndCheck(w, startEnd), wallEndCheck(w, endEnd)};
    bool rebuilt = false;
    // A merged room's entries are its own copies; the wall knows only the rooms it was traced in.
    const int only = pl && ownerRoom && ownerRoom->listIndex >= 0 &&
                             ownerRoom->listIndex <= pl->roomList.lastSlot() && pl->roomList.at(ownerRoom->listIndex) == ownerRoom
                         ? ownerRoom->listIndex
                         : -2;
    buildWallFace(w, otherSide(side), pl, ends, rebuilt, 0, lines, only);
  }
  gWallBot = 0;
  // The build target is cleared on the way out, so a caller that goes on building must set
  // buildPlan3D again.
  buildPlan3D = nullptr;
}

// Picks the nearest face that the viewpoint stands squarely in front of, then widens the range to
// neighbours that carry on along the same direction. The entries first to last are inclusive and
// may wrap past the end of the ring.
pvector room::visibleWalls2(const location& viewpoint, int& first, int& last) {
  first = last = -1;
  const int n = numEntries;
  if (n <= 0 || !entries) return pvector(viewpoint, location(viewpoint.x + 1, viewpoint.y), 0);
  // Which side of the faces the room lies on, from the winding of its ring.
  double area = 0;
  std::vector<location> at(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) at[i] = entries[i].roomEpVC();
  for (int i = 0; i < n; ++i) {
    const location& a = at[i];
    const location& b = at[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // A positive area means the ring runs counter-clockwise and the room lies left of its faces; the
  // sign makes distances into the room positive for either winding.
  const double inside = area >= 0 ? 1.0 : -1.0;
  int faced = -1;
  double best = 0;
  for (int i = 0; i < n; ++i) {
    const axis f(entries[i].roomEpVC());
    if (f.len <= 0) continue;
    const double d = f.across(viewpoint) * inside;
    const double t = f.along(viewpoint);
    // Faces seen from behind, and those whose span does not contain the foot of the perpendicular
    // from the viewpoint, are passed over.
    if (d <= 0 || t < 0 || t > f.len) continue;
    if (faced < 0 || d < best) faced = i, best = d;
  }
  if (faced < 0) {
    error(14141);
    first = 0;
    // Here last is n, one past the final entry, which mainView takes to mean the whole ring.
    last = n;
    return pvector(viewpoint, location(viewpoint.x + 1, viewpoint.y), 0);
  }
  const pvector L = entries[faced].roomEpV();
  const axis ax(L);
  double high = ax.len, low = 0;
  first = last = faced;
  // Return walls and recesses do not end the walk at once. On a 120 inch face, a return ending at
  // 120 changes nothing, a later wall ending at 200 moves the reach to 200 and takes in the
  // entries between, and an end below 188 then stops the walk.
  for (int k = 1; k < n; ++k) {
    const int i = (faced + k) % n;
    const double t = ax.along(endOf(entries[i].roomEpV()));
    if (t > high + 1) high = t, last = i;
    else if (t < high - 12) break;
  }
  // The same walk backwards, measured by where entries start, with a wider allowance of 24 before
  // it stops.
  for (int k = 1; k < n; ++k) {
    const int i = (faced - k + n) % n;
    const double t = ax.along(entries[i].roomEpV());
    if (t < low - 1) low = t, first = i;
    else if (t > low + 24) break;
  }
  // Both reaches are put back on the faced wall's own line, so a neighbour standing nearer or
  // further does not shift the result sideways.
  const location hi(ax.o.x + ax.ux * high, ax.o.y + ax.uy * high);
  const location lo(ax.o.x + ax.ux * low, ax.o.y + ax.uy * low);
  pvector out(hi, lo, 0);
  out.setAngle(L.angle);
  return out;
}

// Rebuilds the scene's private model from empty: wall faces and mouldings entry by entry, then the
// cabinets and staircases gathered on the way. The global cPlan is the scene's plan meanwhile, and
// every exit after the switch restores it.
pvector viewScene::mainView(const location& viewpoint, int roomIndex, bool& failed) {
  failed = false;
  const pvector none(location(0, 0), location(1, 0), 0);
  plan3D* m = sceneModel;
  plan* p = scenePlan;
  if (!m || !p) {
    failed = true;
    return none;
  }
  m->clear3D(0);
  m->setup();
  m->modelState = 1;
  masterPlan* herePlan = cPlan;
  cPlan = p;
  auto roomAt = [&]() -> room* {
    if (roomIndex < 0 || roomIndex > p->roomList.lastSlot()) return nullptr;
    return static_cast<room*>(p->roomList.at(roomIndex));
  };
  room* r = roomAt();
  if (r && (!r->entries || r->numEntries <= 0)) {
    p->updateRooms(1);
    // The room is looked up again by index because the update may have replaced the object.
    r = roomAt();
  }
  if (!r || !r->entries || r->numEntries <= 0) {
    cPlan = herePlan;
    failed = true;
    return none;
  }
  room* merged = r->roomMerge();
  if (merged) {
    // The merged room borrows the index and settings of the original but is not in the plan's
    // list, which is how wallSurfGen recognises its entries as copies.
    merged->listIndex = r->listIndex;
    merged->params = r->params;
  }
  room* R = merged ? merged : r;
  location eye = viewpoint;
  // A viewpoint that is not finite is replaced by the eye of the view transform, or by the origin
  // when there is none.
  if (!std::isfinite(eye.x) || !std::isfinite(eye.y)) {
    const devTrans3* t = getDevTrans();
    eye = t ? location(t->eye.x, t->eye.y) : location(0, 0);
  }
  int first = 0, last = 0;
  const pvector faced = R->visibleWalls2(eye, first, last);
  const int n = R->numEntries;
  // The range is inclusive and wraps: with 6 entries, first 4 and last 1 give 4 entries, namely 4,
  // 5, 0 and 1.
  const int count = last >= n ? n : ((last - first + n) % n) + 1;
  bool told = false;
  cHeapDeleteArray(m->cabMarks);
  m->cabMarks = nullptr;
  m->cabMarkCount = 0;
  if (p->cabList.lastSlot() + 1 > 0) {
    // One mark for each slot of the cabinet list. The marks outlive the build, since
    // updateTempPlan3D uses them to recognise an edited cabinet.
    m->cabMarkCount = static_cast<int16>(p->cabList.lastSlot() + 1);
    m->cabMarks = cHeapNewArray<BYTE>(m->cabMarkCount, 7105);
    for (int i = 0; i < m->cabMarkCount; ++i) m->cabMarks[i] = 0;
  }
  stairCase* stairs[kElevStairs] = {};
  int stairCount = 0;
  for (int k = 0; k < count; ++k) {
    roomentry& e = R->entries[(first + k) % n];
    if (!e.entryWall) continue;
    if ((e.entryWall->wallFlags & wfRailing) && !told) {
      told = true;
      userErr(30028);
    }
    e.wallSurfGen(m, -1, -1);
    // wallSurfGen has just cleared the target, and the moulding needs it.
    buildPlan3D = m;
    e.makeMoulding();
    buildPlan3D = nullptr;
    const int faceSide = otherSide(e.side);
    stairCount = stairCasesAtWall(e.entryWall, static_cast<whichSide>(faceSide), p, stairs, stairCount, kElevStairs);
    if (!m->cabMarks) continue;
    double ss[2];
    e.startStop(ss);
    for (int i = 0; i < m->cabMarkCount; ++i) {
      lobject* o = p->cabList.at(i);
      if (!o || (o->which() != cc::cabinet && o->which() != cc::firePlaceC)) continue;
      auto* c = static_cast<cabinet*>(o);
      // The cabinet must be attached by its connection 2 to this wall, on the side being shown.
      if (c->connect[2] != e.entryWall || c->connectSide[2] != faceSide) continue;
      const double d = e.entryWall->distAlong(startEnd, c->locAlong(c->vGetlength() / 2, startEnd));
      // Its middle must fall within this entry's stretch of the wall, ends included. For a stretch
      // from 0 to 120, a cabinet from 90 to 126 counts (middle 108) and one from 110 to 146 does
      // not (middle 128).
      if (d >= ss[0] && d <= ss[1]) m->cabMarks[i] = 1;
    }
  }
  // Building waits until all entries are done, so a cabinet marked more than once is still built
  // once.
  for (int i = 0; m->cabMarks && i < m->cabMarkCount; ++i)
    if (m->cabMarks[i]) makeCabinet3D(static_cast<cabinet*>(p->cabList.at(i)), m, 0);
  for (int i = 0; i < stairCount; ++i) stairs[i]->makeStair3D(m, nullptr);
  buildPlan3D = nullptr;
  // The merged copy is owned here and is freed only after its entries have been used.
  if (merged) cHeapDelete(merged);
  cPlan = herePlan;
  return faced;
}
