/*
 * Selects the room around a point and shows its perimeter until the next press or double click.
 * The tool holds a pointer to a room it does not own, and retracing can drop that room, so
 * drawing, opening and handing it out first go through listed. showPerimeter and shown_ keep the
 * picture and the record of it in step.
 */
#include "plan/editroom.h"

#include "geometry/classcode.h"
#include "geometry/graphics.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "shell/shelllink.h"

namespace {
HWND currentWindow() { return wAp ? wAp->hWnd : nullptr; }
constexpr int kRoomButtons = 3;  // the room group of the tool bar's item buttons
constexpr int kNoButtons = 1;

// Rooms may be traced again while the tool is selected: only a room still in the plan's list is
// drawn or opened.
bool listed(const room* r) {
  plan* p = currentPlan();
  if (!p || !r) return false;
  alistScan s(p->roomList);
  while (lobject* o = s.next())
    if (o == r) return true;
  return false;
}
}  // namespace

editRoom2::editRoom2(room* r, const location& p, int m) : editGen(p, m), selRoom(r) {}

editRoom2::~editRoom2() = default;

editRoom2* editRoom2::startEdit(location& p, int m) {
  plan* pl = currentPlan();
  if (!pl) return nullptr;
  if (room::invalidFlag) pl->updateRooms(0);
  boolean created = bFalse;
  room* r = pl->setInSide(p, created, 1);
  if (!r) {
    // The first search can miss although the rooms were not marked invalid, so they are traced
    // once more before giving up.
    pl->updateRooms(0);
    r = pl->setInSide(p, created, 1);
  }
  if (!r || r->isOutline() || !r->isInRoom(p, nullptr, 1)) return nullptr;
  editRoom2* t = cHeapNew(new editRoom2(r, p, m), 2304);
  t->creating = created ? 1 : 0;
  if (HWND w = currentWindow()) {
    t->drawHandles(w, kRoomButtons);
    t->showPerimeter(w, true);
  }
  return t;
}

void editRoom2::showPerimeter(HWND w, bool on) {
  // A call that asks for the present state must do nothing, because one more drawing would reverse
  // the picture.
  if (!w || shown_ == on) return;
  // A room that has left the list cannot be drawn even to erase it; the pointer and the flag are
  // dropped together.
  if (!listed(selRoom)) {
    selRoom = nullptr;
    shown_ = false;
    return;
  }
  selRoom->tdraw(w, 0);
  shown_ = on;
}

editGen* editRoom2::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  const POINT d = unpack(position);
  startPt = location(d.x, d.y);
  drawHandles(w, kNoButtons);
  showPerimeter(w, false);
  return nullptr;
}

void editRoom2::execEdit(HWND w, LPARAM position) { (void)w, (void)position; }

void editRoom2::finishEdit(HWND w) { (void)w; }

void editRoom2::dblClick(HWND w) {
  // The perimeter comes off before the dialog opens, while the room it was drawn from is
  // unchanged.
  showPerimeter(w, false);
  if (listed(selRoom) && !selRoom->isOutline()) DoRoomDlg(cG ? cG->hInstance : nullptr, w, selRoom);
}

lobject* editRoom2::getObject() { return listed(selRoom) ? selRoom : nullptr; }

void editRoom2::tmpDraw(HWND w, int how) {
  (void)how;
  showPerimeter(w, !shown_);
}

void editRoom2::paintPerimeter(HDC hdc) {
  if (!hdc || !shown_) return;
  if (!listed(selRoom)) {
    selRoom = nullptr;
    shown_ = false;
    return;
  }
  selRoom->showCircle(hdc);
}

void editRoom2::memCheck() { memCheckBlock(this, sizeof(editRoom2)); }

int16 editRoom2::which() const { return cc::editRoom2; }
