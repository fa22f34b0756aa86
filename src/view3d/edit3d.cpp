/*
 * Drags one face of a wall opening or a cabinet with the mouse in the 3D view and writes the
 * result back to the plan. A pick, or a step to the next window of a bay, finds the item and
 * builds a tool from its face: four corners, their screen points, the pixels per unit along each
 * edge, and five handles. When a drag starts, the room to move or resize is stored in the limits
 * array; each mouse position then becomes one amount in plan units, clamped to those limits and
 * shown by redrawing the outline. At the end that amount is applied directly or through the owned
 * 2D plan tool. Outline and numbers are erased by drawing them again, so each drawing must be
 * matched before the corners change. The current plan is switched to the scene's plan while items
 * are touched.
 */
#include "view3d/edit3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CADN/fixtheader.h"
#include "cabinets/cabdlg.h"
#include "cabinets/cabinet.h"
#include "cabinets/cabmove.h"
#include "cabinets/fireplacec.h"
#include "cabinets/stairs.h"
#include "cabinets/stairtools.h"
#include "geometry/classcode.h"
#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/vector.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/editopening.h"
#include "items/fireplace.h"
#include "items/nwindow.h"
#include "items/opening.h"
#include "items/openingdlg.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/roomparam.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "plan/walldlg.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"
#include "view3d/pick3d.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"
#include "view3d/viewscene.h"

namespace {

// For each cabinet face (sub-index 0 to 3) and screen direction left, right, up, down: the
// cabinet side or height it stands for (8 the top, 9 the bottom).
constexpr int kFaceSide[4][4] = {{3, 2, 8, 9}, {2, 3, 8, 9}, {0, 1, 8, 9}, {1, 0, 8, 9}};

// What the last pick and edit left for the next (command 650 steps through a bay's windows).
lobject* gLastItem = nullptr;
opening* gStepBay = nullptr;  // the bay or bow window being stepped through
// Index of the next bay window to try, not of the one being edited; it is advanced as soon as a
// window is chosen.
int gStepNo = 0;

// The current plan is the scene's plan for as long as this lives.
class planCurrent {
 public:
  // A null plan leaves the current one in place, and the destructor then restores the same
  // pointer.
  explicit planCurrent(plan* p) : keep_(cPlan) {
    if (p) cPlan = p;
  }
  // Restoring here covers the many early returns of the callers.
  ~planCurrent() { cPlan = keep_; }
  planCurrent(const planCurrent&) = delete;
  planCurrent& operator=(const planCurrent&) = delete;

 private:
  masterPlan* keep_;
};

// Gives null when the current plan is not a scene, so the result depends on whether a planCurrent
// is alive at that moment.
viewScene* currentScene() { return dynamic_cast<viewScene*>(cPlan); }

// The scene's own transform comes first; the global one is used if it really is a 3D transform,
// otherwise the result is null and callers must cope.
devTrans3* currentView(viewScene* s) {
  devTrans3* t = s ? s->getDevTrans() : nullptr;
  if (!t && conv && conv->which() == cc::devTrans3) t = static_cast<devTrans3*>(conv);
  return t;
}

// Asks the screen's device context, not a window's, and releases it again.
bool isPaletteDevice() {
  HDC dc = GetDC(nullptr);
  const bool palette = dc && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE);
  if (dc) ReleaseDC(nullptr, dc);
  return palette;
}

// The model surface a piece was cut from stands for it.
int ownerOf(const viewScene* scene, const surface* s) {
  // On a piece, ownerNo is the index of the whole surface in the scene's model and not a plan
  // item, so a second look-up is needed. A piece whose whole surface cannot be found gives -1,
  // which wallNumbered and cabinetNumbered refuse.
  if (!(s->surfFlags & (kSurfClipPiece | kSurfSplitPiece))) return s->ownerNo;
  const plan3D* m = scene ? scene->sceneModel : nullptr;
  const surface* whole = m ? m->at(s->ownerNo) : nullptr;
  return whole ? whole->ownerNo : -1;
}

// The slot number is inclusive of lastSlot, and a slot may be empty or hold another class, so both
// are checked before the cast.
wall* wallNumbered(plan* p, int no) {
  if (!p || no < 0 || no > p->wallArray.lastSlot()) return nullptr;
  lobject* o = p->wallArray.at(no);
  return o && o->which() == cc::wall ? static_cast<wall*>(o) : nullptr;
}

// Fireplace cabinets pass as cabinets here; code that needs one or the other must still ask
// which().
cabinet* cabinetNumbered(plan* p, int no) {
  if (!p || no < 0 || no > p->cabList.lastSlot()) return nullptr;
  lobject* o = p->cabList.at(no);
  return o && (o->which() == cc::cabinet || o->which() == cc::firePlaceC) ? static_cast<cabinet*>(o) : nullptr;
}

// Openings are counted from 0 along the wall's list, so a list of 3 accepts 0 to 2.
opening* openingNumbered(subWall* w, int n) {
  if (!w || n < 0 || n >= w->openList.numNodes()) return nullptr;
  return static_cast<opening*>(w->openList.at(n));
}

double len2(double x, double y) { return std::hypot(x, y); }

POINT toPoint(const location& p) {
  return POINT{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

// Without a transform the plan x and y serve as screen coordinates and the height is dropped.
location devOf(const devTrans3* t, const location3& p) {
  float depth = 0.0f;
  return t ? t->toDev(p, depth) : location(p.x, p.y);
}

// The tool on an opening of a wall or of a bay's segment, seen from the side the view looks at.
editSurface* openingTool(HWND w, ::plan* p, subWall* seg, opening* o) {
  // A missing or zero-width opening has no face to drag.
  if (!seg || !o || o->width <= 0.0) return nullptr;
  devTrans3* t = currentView(currentScene());
  const vector left = seg->unitVectLeft();
  // The sign of the view direction along the segment's left normal picks the side: positive gives
  // 0, otherwise 1. With no view the value 1.0 selects side 0.
  const double dot = t ? t->viewVector.x * left.x + t->viewVector.y * left.y : 1.0;
  const int side = dot > 0 ? 0 : 1;
  vector inward;
  // Left corner first, as the chosen side has it. The first base point becomes corners 0 and 2 of
  // the face, which handle 0 drags.
  location base[2] = {o->wcornerLoc(static_cast<whichSide>(side), leftSide, inward),
                      o->wcornerLoc(static_cast<whichSide>(side), rightSide, inward)};
  editSurface* tool = editSurface::startEdit(w, base, o->top, o->bottom);
  if (!tool) return nullptr;
  tool->wallSide = static_cast<int16>(side);
  tool->isOpening = 1;
  tool->item = o;
  // The stretch starts as the whole segment, 0 to its length, and whatever checkOpening leaves in
  // lo and hi is handed to the 2D tool.
  double lo = 0.0, hi = seg->vGetlength();
  seg->checkOpening(o, o->pos, lo, hi, 342);
  // The editSurface owns this 2D tool and deletes it in its destructor.
  tool->planTool = cHeapNew(new editOpening(seg, o, lo, hi), 4901);
  tool->plan = p;
  editGen::currentEdit = tool;
  return tool;
}

// Handles that cannot be used are given the inactive shape.
void disable(editSurface* t, int from, int to) {
  // Both ends are included, and the loop stops early if the tool has fewer handles.
  for (int i = from; i <= to && i < t->numHandles; ++i) t->handles[i].kind = 10;
}

}  // namespace

namespace edit3dState {
// The remembered pointers own nothing, so they must not outlive the items. After this, a step
// request finds no last item and returns null.
void reset() {
  gLastItem = nullptr;
  gStepBay = nullptr;
  gStepNo = 0;
}
lobject* lastItem() { return gLastItem; }
}  // namespace edit3dState

// A step of -1 means no snapping until a drag sets one. The shared pen colour is saved here
// because startEdit may change it, and the destructor puts it back.
editSurface::editSurface() : editGen() {
  limits[kStep] = -1;
  limits[kUnread] = -1;
  keptMoveColor = cG ? cG->tempPenColor : 0;
}

editSurface::~editSurface() {
  if (planTool) cHeapDelete(planTool);
  planTool = nullptr;
  if (cG) cG->tempPenColor = keptMoveColor;
}

int16 editSurface::which() const { return cc::editSurface; }
lobject* editSurface::getObject() { return item; }
void editSurface::memCheck() {
  memCheckBlock(this, sizeof(editSurface));
}

// Works in two ways: point -1 steps on from the item edited last, any other point picks the
// surface under it. Null means that nothing there can be edited. A tool that is returned has its
// item, plan and scene set, and its handles are drawn if there is a window.
editSurface* editSurface::startEditProc3D(HWND w, long point, int& mode) {
  if (mode == cmd::selectColor) {
    if (point != -1)
      surfColorPick(w, POINT{static_cast<int16>(point & 0xFFFF), static_cast<int16>((point >> 16) & 0xFFFF)});
    return nullptr;
  }
  viewScene* scene = currentScene();
  if (!scene || !scene->scenePlan) return nullptr;
  ::plan* p = scene->scenePlan;
  // The scene was fetched first because currentScene reads the same global that is replaced here.
  planCurrent current(p);
  editSurface* tool = nullptr;
  int pad = 9;
  if (point == -1) {
    // Stepping: the next single window of the bay edited last, or a bow window's own opening.
    lobject* last = gLastItem;
    if (!last) return nullptr;
    // After the first step the last item is a single window, so the bay itself is known just
    // through gStepBay. With widths 24, 0 and 24 the first step gives window 0, the second skips 1
    // (width 1 or less counts as absent) and gives 2, and the third ends the round with null.
    if (last->which() == cc::bayWindow || (gStepBay && gStepBay->which() == cc::bayWindow && gStepNo > 0)) {
      auto* bay = static_cast<bayWindow*>(last->which() == cc::bayWindow ? last : gStepBay);
      if (last->which() == cc::bayWindow) gStepNo = 0;
      gStepBay = bay;
      while (gStepNo < 3 && bay->bayWinds[gStepNo].width <= 1.0) ++gStepNo;
      if (gStepNo >= 3) {
        gStepBay = nullptr;
        gStepNo = 0;
        return nullptr;
      }
      const int k = gStepNo++;
      tool = openingTool(w, p, &bay->bayWalls[k], &bay->bayWinds[k]);
      pad = 0;
      if (!tool) return nullptr;
      // Code 41 lies in the range 40 to 44, for which dblClick opens the window or door dialog.
      tool->partType = 41;
      tool->subIndex = 0;
    } else if (last->which() == cc::bowWindow) {
      auto* bow = static_cast<bowWindow*>(last);
      gStepBay = nullptr;
      gStepNo = 0;
      tool = openingTool(w, p, &bow->bowWall, &bow->bowWind);
      pad = 3;
      if (!tool) return nullptr;
      // The width handles are switched off, so a bow window's opening can be changed in height or
      // moved.
      disable(tool, 0, 1);
      tool->partType = 41;
      tool->subIndex = 0;
    } else {
      return nullptr;
    }
  } else {
    // The point packs x in the low word and y in the high word. The int16 casts keep the sign:
    // 0xFFF6 becomes -10, not 65526.
    const POINT at{static_cast<int16>(point & 0xFFFF), static_cast<int16>((point >> 16) & 0xFFFF)};
    const surface* s = scene->pickSurface(at, 0);
    if (!s) return nullptr;
    const int owner = ownerOf(scene, s);
    const int code = s->partCode, sub = s->subIndex;
    gStepBay = nullptr;
    gStepNo = 0;
    // For these codes the owner number is a wall and the sub-index is the opening's place in that
    // wall's list; in the next branch they are a cabinet number and a face number.
    if ((code >= 40 && code <= 44) || code == 38) {
      wall* wl = wallNumbered(p, owner);
      opening* o = openingNumbered(wl, sub);
      if (!o) return nullptr;
      tool = openingTool(w, p, wl, o);
      if (!tool) return nullptr;
      if (o->which() == cc::bayWindow || o->which() == cc::bowWindow) pad = 4;
    } else if ((code >= 1 && code <= 35) || code == 39) {
      cabinet* c = cabinetNumbered(p, owner);
      // Faces 8 and 9 are refused quietly, while other numbers above 3, except 21, raise an error
      // message.
      if (!c || sub == 8 || sub == 9) return nullptr;
      if (sub > 3 && sub != 21) {
        error(11111);
        return nullptr;
      }
      location base[2];
      // Face 21 is no single side: its edge runs from the end of side 3 to the start of side 1.
      // The drag code later treats it as side 3.
      if (sub == 21) {
        base[0] = c->getSide(3).getLoc(endEnd);
        base[1] = c->getSide(1).getLoc(startEnd);
      } else {
        const pvector side = c->getSide(sub);
        // The side's end comes first so that handle 0 matches the left entry of kFaceSide.
        // initEditCab builds the group outlines in the same order; swapping one of them would
        // mirror the drag.
        base[0] = side.getLoc(endEnd);
        base[1] = side.getLoc(startEnd);
      }
      // Cabinet heights are stored in sixteenths while the tool works in whole units: 552 becomes
      // 34.5.
      tool = startEdit(w, base, c->topHeight / 16.0, c->bottomHeight / 16.0);
      if (!tool) return nullptr;
      tool->item = c;
      tool->isOpening = 0;
      // A cabinet with a corner size cannot be resized in width here. On face 21 the centre handle
      // also takes the top handle's cursor.
      if (c->cornerSize != 0) {
        disable(tool, 0, 1);
        if (sub == 21) tool->handles[4].cursor = tool->handles[2].cursor;
      }
      const fixtHeader* f = c->fixture;
      // A fixture with none of the cabinet flags keeps just its centre handle, so it can be moved
      // but not resized, unless the plan flag allows it.
      if (f && !(f->flags & fixtHeader::cabinetFlags) && !(p->planFlags & 0x0004)) disable(tool, 0, 3);
      tool->planTool = cHeapNew(new cabMove(c), 4902);
      c->dragMark = 0;
      editGen::currentEdit = tool;
    } else {
      return nullptr;
    }
    tool->partType = static_cast<int16>(code);
    tool->subIndex = static_cast<int16>(sub);
  }
  tool->plan = p;
  // Replaces the scene that startEdit stored with the one fetched before the plan was switched.
  tool->scene = scene;
  tool->mode = static_cast<int16>(mode);
  if (w) {
    tool->drawHandles(w, pad);
    tool->handlesShown = 1;
    tool->drawOutline(w);
  }
  // Remembered for the next step request, which starts from this item.
  gLastItem = tool->item;
  return tool;
}

// Builds the geometry shared by openings and cabinets; the caller still has to set the item and
// its 2D tool, without which initEdit refuses to start. Returns null without a view or for a face
// seen too nearly edge-on.
editSurface* editSurface::startEdit(HWND w, location* basePoints, double top, double bottom) {
  (void)w;
  viewScene* scene = currentScene();
  devTrans3* t = currentView(scene);
  if (!t) return nullptr;
  // Seen within about 30 degrees of edge-on, the face cannot be dragged sensibly.
  const double vx = t->viewVector.x, vy = t->viewVector.y, vl = len2(vx, vy);
  const double ex = basePoints[1].x - basePoints[0].x, ey = basePoints[1].y - basePoints[0].y, el = len2(ex, ey);
  // The cosine between the view and the edge is tested in plan. With the view along (0, 1), an
  // edge (10, 10) gives 0.71 and passes; (5, 10) gives 0.89 and is refused. A view straight down
  // has no plan direction, so the test is skipped.
  if (vl > 1e-9 && el > 1e-9 && std::fabs((vx * ex + vy * ey) / (vl * el)) > 0.87) return nullptr;
  auto* tool = cHeapNew(new editSurface(), 4900);
  tool->scene = scene;
  tool->view = t;
  // The starting sizes stay fixed during a drag; amounts are measured from them.
  tool->limits[kStartWidth] = el;
  tool->limits[kStartHeight] = top - bottom;
  tool->limits[kTopHeight] = top;
  tool->limits[kStep] = -1;
  tool->limits[kUnread] = -1;
  tool->limits[kAmount] = 0;
  // The order matters: vlocSet reads the limits and the view set above, and makeHandles places the
  // handles on the screen corners that vlocSet computes.
  tool->vlocSet(basePoints);
  tool->makeHandles();
  if (cG && scene && scene->shaded && isPaletteDevice()) cG->tempPenColor = 0;
  return tool;
}

// Corners are numbered 0 and 1 along the bottom, 2 and 3 along the top, with 0 and 2 above the
// first base point. The edge tables in moveSide and moveSideP depend on this numbering.
void editSurface::vlocSet(location* basePoints) {
  const float top = static_cast<float>(limits[kTopHeight]);
  const float bottom = static_cast<float>(limits[kTopHeight] - limits[kStartHeight]);
  face3[0] = location3(basePoints[0], bottom);
  face3[1] = location3(basePoints[1], bottom);
  face3[2] = location3(basePoints[0], top);
  face3[3] = location3(basePoints[1], top);
  for (int i = 0; i < 4; ++i) faceDev[i] = devOf(view, face3[i]);
  // A face without height or width would divide by zero below, so 1 stands in.
  const double h = limits[kStartHeight] > 1e-9 ? limits[kStartHeight] : 1.0;
  const double wd = limits[kStartWidth] > 1e-9 ? limits[kStartWidth] : 1.0;
  // Pixels per plan unit down the left edge, down the right edge, then across the top and the
  // bottom. If corner 2 is at y 100, corner 0 at y 280 and the face is 36 high, the step is 5
  // pixels. Vertical steps run from top to bottom, so a positive vertical amount means down.
  devVec[0] = {(faceDev[0].x - faceDev[2].x) / h, (faceDev[0].y - faceDev[2].y) / h};
  devVec[1] = {(faceDev[1].x - faceDev[3].x) / h, (faceDev[1].y - faceDev[3].y) / h};
  devVec[2] = {(faceDev[3].x - faceDev[2].x) / wd, (faceDev[3].y - faceDev[2].y) / wd};
  devVec[3] = {(faceDev[1].x - faceDev[0].x) / wd, (faceDev[1].y - faceDev[0].y) / wd};
  const double ex = basePoints[1].x - basePoints[0].x, ey = basePoints[1].y - basePoints[0].y;
  const double el = len2(ex, ey) > 1e-9 ? len2(ex, ey) : 1.0;
  // The same direction in the plan, one unit long, for perspective views, where the outline is
  // moved in the model and not on the screen.
  widthUnit = location3(static_cast<float>(ex / el), static_cast<float>(ey / el), 0.0f);
  base3 = face3;
  baseDev = faceDev;
  for (int i = 0; i < 4; ++i) drawn[i] = toPoint(faceDev[i]);
}

void editSurface::makeHandles() {
  editHandle* hs = editGen::makeHandles(5);
  auto mid = [&](int a, int b) {
    return location((faceDev[a].x + faceDev[b].x) / 2, (faceDev[a].y + faceDev[b].y) / 2);
  };
  // Handles 0 to 3 sit in the middle of the left, right, top and bottom edges; handle 4 is the
  // centre and moves the item. These numbers also index kFaceSide and the room limits.
  location at[5] = {mid(2, 0), mid(3, 1), mid(2, 3), mid(0, 1), location()};
  at[4] = location((at[0].x + at[1].x) / 2, (at[0].y + at[1].y) / 2);
  const BYTE cursors[5] = {static_cast<BYTE>(graphics::arrowCur(1, 1)), static_cast<BYTE>(graphics::arrowCur(1, 1)),
                           static_cast<BYTE>(graphics::arrowCur(2, 1)), static_cast<BYTE>(graphics::arrowCur(2, 1)),
                           static_cast<BYTE>(graphics::arrowCur(2, 2))};
  for (int i = 0; i < 5; ++i) {
    hs[i].x = static_cast<int16>(std::lround(at[i].x));
    hs[i].y = static_cast<int16>(std::lround(at[i].y));
    hs[i].tag = static_cast<int16>(i);
    hs[i].help = 0;
    // Kind 1 is a usable handle; disable later changes it to 10.
    hs[i].kind = 1;
    hs[i].cursor = cursors[i];
  }
  auto extent = [&](int a, int b) {
    return std::max(std::fabs(faceDev[a].x - faceDev[b].x), std::fabs(faceDev[a].y - faceDev[b].y));
  };
  // The shortest edge decides the size, so handles do not cover a small face. An extent of 60
  // gives 5, capped to 4; 30 gives 2, which is under 3 and so becomes 30 / 8 = 3; 5 ends at the
  // minimum of 1.
  const int m = static_cast<int>(std::min({extent(2, 0), extent(3, 1), extent(2, 3), extent(0, 1)}));
  int size = std::min(m / 12, 4);
  if (size < 3) size = m / 8;
  handleSize = static_cast<int16>(std::max(size, 1));
  hitTol = static_cast<int16>(std::max(m / 8, 1));
}

void editSurface::eraseHandles(HWND w) {
  if (!handlesShown) return;
  if (w) drawHandles(w, 1);
  handlesShown = 0;
}

// The flag must match the screen, since a later tdraw takes the outline off just by repeating it.
void editSurface::drawOutline(HWND w) {
  tdraw(w, 0);
  outlineShown = 1;
}

// Starts a drag on the handle that was hit. Null means that no drag begins, with handles and
// outline already taken off.
editGen* editSurface::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  eraseHandles(w);
  if (outlineShown) tdraw(w, 1);
  outlineShown = 0;
  if (currHandle < 0 || currHandle > 4 || !item || !planTool) return nullptr;
  activeHandle = currHandle;
  const int ok = isOpening ? initEditOpen() : initEditCab();
  if (!ok || !item) return nullptr;
  const POINT p = unpack(position);
  startPt = location(p.x, p.y);
  currPt = startPt;
  // The pointer has not moved yet, so the amount is 0 and the outline appears at its starting
  // place.
  execEdit(w, position);
  if (plan && plan->moveSpeed != 1 && plan->moveSpeed > 0) magnifyMove(plan->moveSpeed);
  return this;
}

int editSurface::initEditOpen() {
  auto* tool = static_cast<editOpening*>(planTool);
  auto* o = static_cast<::opening*>(item);
  planCurrent current(plan);
  limits[kStep] = 1;
  // Seen from side 0, left and right are reversed against the direction of the wall, so handle 0
  // grabs end 1 there. Value 2 grabs the whole opening. Height handles skip the 2D tool here, as
  // finishEditOpen sets heights itself.
  if (activeHandle <= 1) tool->grabbed = static_cast<int16>(wallSide == 0 ? 1 - activeHandle : activeHandle);
  else if (activeHandle == 4) tool->grabbed = 2;
  if (activeHandle <= 1 || activeHandle == 4) {
    // The 2D tool may refuse or lose its opening; in the latter case the item is cleared too, so
    // that no later step uses it.
    if (tool->initEdit2D() || !tool->item) {
      if (!tool->item) item = nullptr;
      return 0;
    }
  }
  // With position 50, width 30 and a free stretch of 20 to 90, 15 is left towards the start and 25
  // towards the end. Moving may use each; widening is held to 15 on both sides.
  const double h = o->width / 2;
  // The free stretch bounds the opening's edges: what is left beyond each edge.
  double toStart = o->pos - h - tool->freeLow, toEnd = tool->freeHigh - (o->pos + h);
  if (activeHandle <= 1) {
    // A width change moves both edges: each may go only as far as the nearer obstacle allows.
    toStart = toEnd = std::min(toStart, toEnd);
  }
  toStart = std::max(toStart, 0.0);
  toEnd = std::max(toEnd, 0.0);
  // Turns start and end of the wall into left and right on the screen, which swap with the viewed
  // side.
  limits[kRoomLeft] = wallSide == 1 ? toStart : toEnd;
  limits[kRoomRight] = wallSide == 1 ? toEnd : toStart;
  limits[kRoomDown] = o->bottom;
  limits[kRoomUp] = std::max(o->maxHeight() / 16.0 - o->top, 0.0);
  // A width drag moves both edges, so each may come in by half the excess over 8: a width of 30
  // allows 11 per edge. Height likewise keeps at least 8.
  limits[kWidthShrink] = (o->width - 8) / 2;
  limits[kHeightShrink] = (o->top - o->bottom) - 8;
  return 1;
}

int editSurface::initEditCab() {
  auto* tool = static_cast<cabMove*>(planTool);
  auto* c = static_cast<cabinet*>(item);
  planCurrent current(plan);
  int sub = subIndex;
  // On faces 2 and 3 the screen's left and right are cabinet sides 0 and 1, so those side numbers
  // can index the two group outlines. Each uses the ghost at that end of the group, or the cabinet
  // itself if there is none, at the grabbed cabinet's height.
  if (activeHandle == 4 && tool->group.get() && (sub == 2 || sub == 3)) {
    groupMode = 1;
    for (int e = 0; e < 2; ++e) {
      const cabinet* g = tool->ghosts[e] ? tool->ghosts[e] : c;
      const pvector side = g->getSide(sub);
      const location a = side.getLoc(endEnd), b = side.getLoc(startEnd);
      const float top = static_cast<float>(limits[kTopHeight]);
      const float bottom = static_cast<float>(limits[kTopHeight] - limits[kStartHeight]);
      group3[e][0] = location3(a, bottom);
      group3[e][1] = location3(b, bottom);
      group3[e][2] = location3(a, top);
      group3[e][3] = location3(b, top);
      for (int i = 0; i < 4; ++i) groupDev[e][i] = devOf(view, group3[e][i]);
    }
  }
  if (sub == 21) sub = 3;
  if (sub < 0 || sub > 3) {
    error(11111);
    return 0;
  }
  // Translates the handle to the 2D tool's terms: 4 moves the whole cabinet, 0 to 3 is a side, 8
  // the top and 9 the bottom.
  tool->pressed = static_cast<int16>(activeHandle == 4 ? 4 : kFaceSide[sub][activeHandle]);
  tool->fixGroupCab();
  // The ceiling over the cabinet's front.
  location front = c->getLoc(endEnd);
  boolean created = bFalse;
  room* r = plan ? plan->setInSide(front, created, 0) : nullptr;
  // In sixteenths: 1536 is 96 units. A room's own ceiling replaces the plan's unless it holds the
  // planHeight marker, and the division below drops any fraction.
  int ceiling16 = plan ? plan->roomDefaults.ceilingHeight : 1536;
  if (r && r->params.ceilingHeight != roomParam::planHeight) ceiling16 = r->params.ceilingHeight;
  const int ceiling = ceiling16 / 16;
  // Fills the room limits in the order left, right, up, down. The four constants must stay
  // consecutive in that order, because moveAmount indexes them by handle or direction too.
  for (int k = 0; k < 4; ++k) {
    const int s = kFaceSide[sub][k];
    double room = 0;
    if (s <= 3) room = tool->dist[s];
    else if (s == 8) room = ceiling - c->topHeight / 16.0;
    else room = c->bottomHeight / 16.0;
    limits[kRoomLeft + k] = std::max(room, 0.0);
  }
  limits[kHeightShrink] = limits[kStartHeight] - 1;
  limits[kWidthShrink] = 0;
  const int toolSide = tool->pressed;
  if (toolSide <= 3) {
    double step = 1, mn = 0, mx = cabinet::maxSize;
    if (toolSide <= 1)
      c->getWidthVals(step, mn, mx);
    else
      c->getDepthVals(step, mn, mx);
    // A step that is zero or negative falls back to 1. With a size of 24, a minimum of 12 and a
    // maximum of 48, the face can shrink by 12 and grow by 24, or less if a neighbour is nearer.
    limits[kStep] = step > 0 ? step : 1;
    limits[kWidthShrink] = std::max(limits[kStartWidth] - mn, 0.0);
    const double grow = std::max(mx - limits[kStartWidth], 0.0);
    limits[kRoomLeft] = std::min(limits[kRoomLeft], grow);
    limits[kRoomRight] = std::min(limits[kRoomRight], grow);
  } else {
    limits[kStep] = 1;
  }
  return 1;
}

void editSurface::execEdit(HWND w, LPARAM position) {
  if (activeHandle < 0) return;
  // The old outline must go before the corners change, or it could not be drawn over exactly.
  if (outlineShown) tdraw(w, 1);
  const POINT p = unpack(position);
  currPt = location(p.x, p.y);
  moveAmount(static_cast<long>(position));
  // Each mouse move starts again from the original face, so rounding does not build up. A group
  // moving sideways shows the outline of the cabinet that leads in that direction.
  base3 = face3;
  baseDev = faceDev;
  if (groupMode && direction <= 1) {
    const int s = kFaceSide[subIndex == 21 ? 3 : subIndex][direction];
    if (s <= 1) {
      base3 = group3[s];
      baseDev = groupDev[s];
    }
  }
  moveSurface();
  tdraw(w, 0);
  outlineShown = 1;
}

// Turns the pointer's distance from its starting point into a signed amount: right and down are
// positive, left and up negative. The distance is projected on the face's screen direction, so a
// slanted edge can be followed.
void editSurface::moveAmount(long point) {
  const POINT p = unpack(point);
  const double mg = magnify != 0 ? magnify : 1.0;
  const double dx = (p.x - startPt.x) / mg, dy = (p.y - startPt.y) / mg;
  const devStep& v0 = devVec[0];
  const devStep& v2 = devVec[2];
  const double l0 = len2(v0.x, v0.y), l2 = len2(v2.x, v2.y);
  double& amount = limits[kAmount];
  int limitIndex = 0;
  if (activeHandle == 4) {
    const double a = l0 > 1e-12 ? (dx * v0.x + dy * v0.y) / l0 : 0.0;
    const double b = l2 > 1e-12 ? (dx * v2.x + dy * v2.y) / l2 : 0.0;
    // The centre handle moves along one axis at a time, the one with the longer projection; a tie
    // goes to sideways.
    if (std::fabs(a) > std::fabs(b)) {
      amount = l0 > 1e-12 ? a / l0 : 0.0;
      direction = a > 0 ? 3 : 2;
    } else {
      amount = l2 > 1e-12 ? b / l2 : 0.0;
      direction = b > 0 ? 1 : 0;
    }
    limitIndex = direction;
  } else if (activeHandle <= 1) {
    // The first division by l2 gives pixels along the edge, the second gives units: 22 pixels at 4
    // pixels per unit make 5.5.
    amount = l2 > 1e-12 ? ((dx * v2.x + dy * v2.y) / l2) / l2 : 0.0;
    direction = amount < 0 ? 0 : 1;
    limitIndex = activeHandle;
  } else {
    amount = l0 > 1e-12 ? ((dx * v0.x + dy * v0.y) / l0) / l0 : 0.0;
    direction = amount < 0 ? 2 : 3;
    limitIndex = activeHandle;
  }
  const double step = limits[kStep];
  // Truncates towards zero, so 5.5 with a step of 3 gives 3 and -5.5 gives -3. A clamped value
  // snapped again therefore cannot exceed the room.
  auto snap = [&](double v) { return step > 0 ? std::trunc(v / step) * step : v; };
  amount = snap(amount);
  const bool negated = limitIndex == 0 || limitIndex == 2;
  // Now positive means outward for the handle. A left drag of -12 with room 9 and step 2 gives 12,
  // which is too far, and the amount becomes -8. For the centre handle this is never negative,
  // since its direction follows the sign.
  const double s = negated ? -amount : amount;
  const double room = limits[kRoomLeft + limitIndex];
  if (s > room) {
    amount = snap(negated ? -room : room);
  } else if (s < 0) {
    const bool horizontal = direction <= 1;
    const double lim = horizontal ? limits[kWidthShrink] : limits[kHeightShrink];
    // The inward limit is not snapped, so a size can reach its minimum even when that is no
    // multiple of the step.
    if (-s > lim) amount = negated ? std::max(lim, 0.0) : -std::max(lim, 0.0);
  }
}

// For views without perspective: shifts the two corners of an edge by screen steps. Each corner
// uses the step of the face edge it slides along, so top and bottom may differ.
void editSurface::moveSide(int s, double by) {
  static const int ends[4][2] = {{2, 0}, {3, 1}, {2, 3}, {0, 1}};
  for (int k = 0; k < 2; ++k) {
    const int c = ends[s][k];
    devStep v;
    if (s <= 1) v = (c == 2 || c == 3) ? devVec[2] : devVec[3];
    else v = (c == 2 || c == 0) ? devVec[0] : devVec[1];
    drawn[c] = toPoint(location(baseDev[c].x + v.x * by, baseDev[c].y + v.y * by));
  }
}

// In perspective equal distances are not equal pixels, so the corners are moved in the model and
// projected again.
void editSurface::moveSideP(int s, double by) {
  static const int ends[4][2] = {{2, 0}, {3, 1}, {2, 3}, {0, 1}};
  const location3& u = s <= 1 ? widthUnit : downUnit;
  for (int k = 0; k < 2; ++k) {
    const int c = ends[s][k];
    const location3 q(static_cast<float>(base3[c].x + u.x * by), static_cast<float>(base3[c].y + u.y * by),
                      static_cast<float>(base3[c].z + u.z * by));
    drawn[c] = toPoint(devOf(view, q));
  }
}

void editSurface::moveSurface() {
  for (int i = 0; i < 4; ++i) drawn[i] = toPoint(baseDev[i]);
  const double a = limits[kAmount];
  const bool camera = view && view->perspective;
  auto side = [&](int s, double by) {
    if (camera) moveSideP(s, by);
    else moveSide(s, by);
  };
  // Moving two opposite edges by the same amount shifts all four corners.
  if (activeHandle == 4) {
    if (direction >= 2) {
      side(2, a);
      side(3, a);
    } else {
      side(0, a);
      side(1, a);
    }
  } else if (activeHandle <= 1 && isOpening) {
    // An opening is resized about its centre: dragging the right edge by 3 moves the left one by
    // -3, and the width grows by 6.
    side(activeHandle, a);
    side(1 - activeHandle, -a);
  } else if (activeHandle >= 0) {
    side(activeHandle, a);
  }
}

void editSurface::tdraw(HWND w, int erase) {
  if (!w) return;
  HDC dc = GetDC(w);
  if (!dc) return;
  RECT client{};
  GetClientRect(w, &client);
  // Kept for drawDimen, which places the width above or below the face by it.
  clientHeight = static_cast<int16>(client.bottom);
  if (cG) cG->penManage(dc, PS_SOLID, cG->tempPenColor, 100);
  // Walks around the face; taking the corners in plain number order would cross the rectangle.
  const POINT ring[5] = {drawn[0], drawn[2], drawn[3], drawn[1], drawn[0]};
  Polyline(dc, ring, 5);
  if (cG) cG->penManage(dc, 255, static_cast<unsigned long>(-1), -1);
  drawDimen(dc, erase);
  ReleaseDC(w, dc);
}

void editSurface::dimenMark3D(HDC hdc, POINT a, POINT b, double length, POINT& end) {
  // A tick from the corner a away from the face (b is the face's corner behind it).
  const double dx = a.x - b.x, dy = a.y - b.y, l = len2(dx, dy);
  // If the two points coincide there is no direction, so the tick points up.
  const double ux = l > 1e-9 ? dx / l : 0.0, uy = l > 1e-9 ? dy / l : -1.0;
  // For a length of 60 the tick runs from 10 to 30 pixels off the corner, and the dimension line
  // meets it at 20.
  MoveToEx(hdc, static_cast<int>(std::lround(a.x + ux * length / 6)), static_cast<int>(std::lround(a.y + uy * length / 6)),
           nullptr);
  LineTo(hdc, static_cast<int>(std::lround(a.x + ux * length / 2)), static_cast<int>(std::lround(a.y + uy * length / 2)));
  end = POINT{static_cast<int>(std::lround(a.x + ux * length / 3)), static_cast<int>(std::lround(a.y + uy * length / 3))};
}

void editSurface::dimenLine3D(HDC hdc, POINT a, POINT b, POINT c, POINT d, int kind, int number) {
  // a and b the dimensioned edge, c and d the face's corners behind them; kind 0 vertical
  // (number before the line when at the first base point), 1 vertical at the other edge,
  // 2 horizontal above, 3 horizontal below.
  const double ea = std::max(std::abs(a.x - c.x), std::abs(a.y - c.y));
  const double eb = std::max(std::abs(b.x - d.x), std::abs(b.y - d.y));
  // The two ticks share 100 pixels in proportion to the side edges, so the larger end gets the
  // longer one: edges of 150 and 50 give 75 and 25.
  const double sum = ea + eb > 0 ? ea + eb : 1;
  POINT pa{}, pb{};
  dimenMark3D(hdc, a, c, 100 * ea / sum, pa);
  dimenMark3D(hdc, b, d, 100 * eb / sum, pb);
  MoveToEx(hdc, pa.x, pa.y, nullptr);
  LineTo(hdc, pb.x, pb.y);
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  const int mx = (pa.x + pb.x) / 2, my = (pa.y + pb.y) / 2;
  int x = mx, y = my;
  switch (kind) {
    case 0: x = mx - 16, y = my - 3 - 8; break;
    case 1: x = mx + 2, y = my - 3 - 8; break;
    case 2: x = mx - 8, y = my - 16; break;
    default: x = mx - 8, y = my + 2; break;
  }
  TextOut(hdc, x, y, text, static_cast<int>(std::strlen(text)));
}

void editSurface::drawDimen(HDC hdc, int erase) {
  (void)erase;  // not-xor: the second drawing takes the numbers off again
  if (!hdc) return;
  LOGFONT lf;
  lf.lfHeight = 8;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ oldFont = font ? SelectObject(hdc, font) : nullptr;
  const int oldMode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF oldText = SetTextColor(hdc, RGB(0, 0, 0));
  const int oldRop = SetROP2(hdc, R2_NOTXORPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  const double a = limits[kAmount];
  const bool vertical = direction >= 2;
  // Height.
  int height = static_cast<int>(limits[kStartHeight]);
  // Amounts are positive downwards, so raising the top by 4 gives -4 and a height of 30 shows 34.
  // Moving the whole item leaves the height alone.
  if (activeHandle == 2) height = static_cast<int>(std::trunc(limits[kStartHeight] - a));
  if (activeHandle == 3) height = static_cast<int>(std::trunc(limits[kStartHeight] + a));
  const int e0 = std::abs(drawn[2].y - drawn[0].y), e1 = std::abs(drawn[3].y - drawn[1].y);
  // The height goes beside the edge that is longer on the screen. One pixel of slack keeps
  // rounding from switching it when both are equal.
  const bool first = e0 > e1 + 1;
  if (first)
    dimenLine3D(hdc, drawn[2], drawn[0], drawn[3], drawn[1], 0, height);
  else
    dimenLine3D(hdc, drawn[3], drawn[1], drawn[2], drawn[0], 1, height);
  // Bottom height.
  double bottom = limits[kTopHeight] - limits[kStartHeight];
  if (activeHandle == 3 || (activeHandle == 4 && vertical)) bottom -= a;
  // The distance to the floor is left out when it is 4 or less.
  if (bottom > 4) {
    const POINT top = first ? drawn[2] : drawn[3], low = first ? drawn[0] : drawn[1];
    const POINT behind = first ? drawn[1] : drawn[0];
    // Extends the edge below the face in the ratio of floor distance to height: 36 over 30 puts
    // the floor point 1.2 edge lengths below the lower corner. A height of zero leaves it at the
    // corner.
    const double per = height > 0 ? bottom / height : 0;
    const POINT floor{static_cast<int>(std::lround(low.x + (low.x - top.x) * per)),
                      static_cast<int>(std::lround(low.y + (low.y - top.y) * per))};
    const POINT floorBehind{floor.x + (behind.x - low.x), floor.y + (behind.y - low.y)};
    dimenLine3D(hdc, low, floor, behind, floorBehind, first ? 0 : 1, static_cast<int>(std::trunc(bottom + 0.01)));
  }
  // Width.
  const double change = isOpening ? a * 2 : a;
  double width = limits[kStartWidth];
  if (activeHandle == 0) width -= change;
  if (activeHandle == 1) width += change;
  const double midY = (drawn[2].y + drawn[0].y) / 2.0;
  const bool lowerHalf = clientHeight > 0 && midY > clientHeight / 2.0;
  // A face in the lower half of the window gets its width above it, one in the upper half below
  // it. The added 0.01 keeps 35.999 from showing as 35.
  if (lowerHalf)
    dimenLine3D(hdc, drawn[2], drawn[3], drawn[0], drawn[1], 2, static_cast<int>(std::trunc(width + 0.01)));
  else
    dimenLine3D(hdc, drawn[0], drawn[1], drawn[2], drawn[3], 3, static_cast<int>(std::trunc(width + 0.01)));
  // The pen and the font must be selected out of the device context before they are deleted.
  SelectObject(hdc, oldPen);
  DeleteObject(pen);
  SetROP2(hdc, oldRop);
  SetTextColor(hdc, oldText);
  SetBkMode(hdc, oldMode);
  if (oldFont) SelectObject(hdc, oldFont);
  if (font) DeleteObject(font);
}

// Takes the outline off first, then applies the amount left by the last mouse move. Nothing is
// applied if no drag was started or the item is gone.
void editSurface::finishEdit(HWND w) {
  memCheck();
  if (planTool) planTool->memCheck();
  if (outlineShown) tdraw(w, 1);
  outlineShown = 0;
  if (!item || !planTool || activeHandle < 0) return;
  planCurrent current(plan);
  if (isOpening)
    finishEditOpen();
  else
    finishEditCab();
  // The item is gone or changed: the next step of Tab starts from the item as it now is.
  gLastItem = item;
}

void editSurface::finishEditOpen() {
  auto* tool = static_cast<editOpening*>(planTool);
  auto* o = static_cast<::opening*>(item);
  subWall* seg = tool->wall;
  if (!seg) return;
  if (direction <= 1) {
    double a = limits[kAmount];
    int h = activeHandle;
    // Seen from side 0 the wall runs the other way, so sign and edge are swapped. Dragging the
    // right edge out by 3 becomes -3 on edge 0, and the width still grows by 6.
    if (wallSide == 0) {
      a = -a;
      if (h <= 1) h = 1 - h;
    }
    // Gives the 2D tool a press point and a current point along the wall, as if the drag had been
    // made in the plan.
    tool->pressPoint = seg->locAlong(o->pos, startEnd);
    tool->currentPoint = seg->locAlong(o->pos + a, startEnd);
    if (h == 4) o->pos += a;
    else if (h == 0) o->setWidth(o->width - 2 * a);
    else if (h == 1) o->setWidth(o->width + 2 * a);
    tool->finishEdit(nullptr);
    // The 2D tool may have dropped the opening; finishEdit then remembers no item.
    if (!tool->item) item = nullptr;
    return;
  }
  // Sign reversed, so that positive is up.
  const int s = static_cast<int>(std::trunc(-limits[kAmount]));
  const bool fire = o->which() == cc::firePlaceO;
  // A fireplace opening can be changed in height by its top handle but not raised or moved down.
  if (fire && activeHandle != 2) return;
  if (activeHandle == 4) {
    o->top = static_cast<int16>(o->top + s);
    o->bottom = static_cast<int16>(o->bottom + s);
  } else if (activeHandle == 2) {
    o->top = static_cast<int16>(o->top + s);
    // The fire keeps its own copy of the height, which must follow the opening's top.
    if (fire) static_cast<firePlaceO*>(o)->fire.fireHeight = o->top;
  } else if (activeHandle == 3) {
    o->bottom = static_cast<int16>(o->bottom + s);
  }
  // This path does not go through the 2D tool's finishEdit, so the wall is marked here.
  if (seg->which() == cc::wall) static_cast<wall*>(seg)->regen = 1;
  // Hands the bow window on as the item, so that the next step request finds it and opens its
  // window again.
  if (seg->owner && seg->owner->which() == cc::bowWindow) item = seg->owner;
}

void editSurface::finishEditCab() {
  auto* tool = static_cast<cabMove*>(planTool);
  auto* c = static_cast<cabinet*>(item);
  const int sub = subIndex == 21 ? 3 : subIndex;
  if (sub < 0 || sub > 3) return;
  const int moved = kFaceSide[sub][direction];
  const double a = limits[kAmount];
  if (moved >= 8) {
    // Converts to sixteenths, positive up. The factor just above 16 keeps a product slightly short
    // of a whole number from losing one: -5 gives 80.
    const int s = static_cast<int>(std::trunc(-a * 16.00001));
    int top = c->topHeight, bottom = c->bottomHeight;
    if (activeHandle == 4) {
      top += s;
      bottom += s;
    } else if (tool->pressed == 8) {
      top += s;
    } else {
      bottom += s;
    }
    c->setHeight(top, std::max(bottom, 0));
    return;
  }
  // The screen's right runs out of the cabinet side that the face's right stands for.
  const vector out = c->throughSide(kFaceSide[sub][1]);
  const int toolSide = tool->pressed;
  if (toolSide == 4) {
    tool->dragSide = static_cast<whichSide>(moved);
    tool->drag = vector(out.x * (a >= 0 ? 1 : -1), out.y * (a >= 0 ? 1 : -1), std::fabs(a), 0);
  } else if (toolSide <= 1) {
    // The product of the two directions converts screen right into outward for the held side. If
    // they are opposite, an amount of -4 on the left handle gives 4, outward. When g is negative
    // both the drag side and the direction are reversed.
    const vector own = c->throughSide(toolSide);
    // How far the dragged side goes out (negative: in).
    const double g = (own.x * out.x + own.y * out.y) * a;
    tool->dragSide = static_cast<whichSide>(g >= 0 ? toolSide : otherSide(toolSide));
    tool->drag = vector(own.x * (g >= 0 ? 1 : -1), own.y * (g >= 0 ? 1 : -1), std::fabs(g) / 2, 0);
  } else {
    const vector own = c->throughSide(toolSide);
    const double g = (own.x * out.x + own.y * out.y) * a;
    if (toolSide == 2) {
      // The back goes out by moving the whole cabinet back and the front forward again.
      RECT r;
      // The rectangle is taken before the cabinet moves, while it still covers the old place.
      c->setRect(r);
      addRect(r);
      c->location::x += own.x * g;
      c->location::y += own.y * g;
      // From here on the front is the side being dragged. With the back pulled out by 4, the
      // cabinet shifts back 4 and the front comes forward 4, so the front stays where it was.
      tool->pressed = 3;
    }
    // The direction below is the same for growing and shrinking; dragSide alone tells them apart.
    tool->dragSide = g >= 0 ? side3 : side2;
    const vector u = c->unitVector();
    tool->drag = vector(u.x, u.y, std::fabs(g), 0);
  }
  tool->finishEdit(nullptr);
  if (!tool->cab) item = nullptr;
}

// Opens the dialog that fits the picked part. The outline and the mouse capture are given up
// first, so the dialog gets the mouse and the screen holds no leftover drawing.
void editSurface::dblClick(HWND w) {
  if (outlineShown) tdraw(w, 1);
  outlineShown = 0;
  handlesShown = 0;  // the shell took them off
  if (captured) {
    captured = 0;
    ReleaseCapture();
  }
  if (!item) return;
  planCurrent current(plan);
  HINSTANCE inst = cG ? cG->hInstance : nullptr;
  const int code = partType;
  int done = 0;
  // The code narrows the choice and which() confirms the class before each cast. Codes 25 to 30
  // and 33 can be dragged but have no dialog.
  if ((code >= 1 && code <= 24) || code == 31 || code == 32 || code == 34 || code == 35) {
    if (item->which() == cc::cabinet) done = DoCabDlg(inst, w, static_cast<cabinet*>(item));
  } else if (code >= 40 && code <= 44) {
    if (item->which() == cc::nwindow) done = DoWindowDlg(inst, w, static_cast<nwindow*>(item));
    else if (item->which() == cc::door) done = DoDoorDlg(inst, w, static_cast<door*>(item));
  } else if (code == 38) {
    if (item->which() == cc::firePlaceO) done = DoFireDlg(inst, w, static_cast<firePlaceO*>(item));
  } else if (code == 39) {
    if (item->which() == cc::firePlaceC) done = DoFireDlg(inst, w, nullptr, static_cast<firePlaceC*>(item));
  }
  // A repaint is requested just when the dialog reports a change.
  if (done && w) InvalidateRect(w, nullptr, TRUE);
}

// Handles double clicks on parts for which the pick makes no tool of its own: railing walls and
// stairs.
void dblClick3D(long point) {
  viewScene* scene = currentScene();
  if (!scene || !scene->scenePlan || point == -1) return;
  ::plan* p = scene->scenePlan;
  const POINT at{static_cast<int16>(point & 0xFFFF), static_cast<int16>((point >> 16) & 0xFFFF)};
  const surface* s = scene->pickSurface(at, 0);
  if (!s) return;
  const int owner = ownerOf(scene, s);
  const int code = s->partCode;
  HWND w = wAp ? wAp->hWnd : nullptr;
  planCurrent current(p);
  if (code >= 40 && code <= 50) {
    wall* wl = wallNumbered(p, owner);
    // Codes 40 to 44 can also be openings in ordinary walls, so the wall must carry the railing
    // flag.
    if (wl && (wl->wallFlags & wfRailing) && DoRailDlg(cG ? cG->hInstance : nullptr, w, wl) && w)
      InvalidateRect(w, nullptr, TRUE);
  } else if (code >= 52 && code <= 58) {
    stairCase* st = stairCase::at(owner, p);
    // Just the first part of the stair is considered, and it has to be a flight; otherwise nothing
    // opens.
    auto* flight = st ? dynamic_cast<stairSection*>(st->part(0)) : nullptr;
    if (!flight) return;
    // A temporary plan tool is made to borrow its double-click dialog and is deleted straight
    // after; the flight and the stair stay with the plan.
    auto* t = cHeapNew(new editSection(359), 4903);
    t->sec = flight;
    t->stair = st;
    t->dblClick(w);
    cHeapDelete(t);
    if (w) InvalidateRect(w, nullptr, TRUE);
  }
}
