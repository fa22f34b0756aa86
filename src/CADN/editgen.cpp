/*
 * Holds the state and default behaviour that mouse tools inherit: drag points, handles, mouse
 * capture and attached dimension lines. Handles are painted so that painting them again erases
 * them, and cursorCheck keeps the mouse captured while the cursor is over one. The destructor
 * gives back whatever the tool still holds, including the capture.
 */
#include "CADN/editgen.h"

#include <algorithm>

#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "plan/planalloc.h"
#include "geometry/windutil.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"

editGen* editGen::currentEdit = nullptr;

editGen::editGen() : editGen(location(0.0, 0.0), 0) {}

// setup deletes the old handle array, which works here because the member initialisers have
// already made it null.
editGen::editGen(const location& start, int m) {
  setup();
  startPt = start;
  currPt = start;
  mode = static_cast<int16>(m);
  currentEdit = this;
}

editGen::~editGen() {
  delete[] handles;
  handles = nullptr;
  if (captured) ReleaseCapture();
  if (ownsDimens) {
    while (pnode* n = dimens.get()) {
      lobject* o = n->item;
      // Each line leaves the list before it is deleted, so the list never points at freed memory
      // and the loop reaches its end.
      dimens.pRem(o);
      cHeapDelete(o);
    }
  }
  dimens.clear();
  if (currentEdit == this) currentEdit = nullptr;
}

void editGen::setup() {
  dimenSide = 0;
  forceValue = 0.0;
  subState = 0;
  // The slot is the index of wAp within the window table, or 0 when it points outside.
  slot = (wA && wAp && wAp >= wA && wAp < wA + kWindowSlots) ? static_cast<uint8_t>(wAp - wA) : 0;
  magnify = 1.0;
  ownsDimens = 0;
  creating = 0;
  captured = 0;
  armed = 0;
  delete[] handles;
  handles = nullptr;
  currHandle = -1;
  numHandles = 0;
}

editHandle* editGen::makeHandles(int n) {
  delete[] handles;
  handles = n > 0 ? new editHandle[n] : nullptr;
  numHandles = static_cast<int16>(std::max(n, 0));
  currHandle = -1;
  return handles;
}

// Moves the start point so that (currPt - startPt) / magnify stays the same and the item does not
// jump. With start 0, current 10 and factor 1, digit 2 gives start -10, and 20 / 2 is still 10.
// Digit 0 is ignored because the next call would divide by it.
void editGen::magnifyMove(int d) {
  if (d == 0) return;
  startPt = location(currPt.x - (currPt.x - startPt.x) * d / magnify, currPt.y - (currPt.y - startPt.y) * d / magnify);
  magnify = d;
}

void editGen::tmpDraw(HWND w, int how) { (void)w, (void)how; }

void editGen::deleteObject() {}

void editGen::paintHandles(HDC hdc) {
  if (!hdc || !handles || numHandles <= 0) return;
  const int style = cG ? cG->tempPenStyle : PS_SOLID;
  const COLORREF colour = cG ? cG->tempPenColor : RGB(255, 0, 0);
  HPEN pen = CreatePen(style, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  HGDIOBJ oldBrush = SelectObject(hdc, brush);
  const int oldRop = SetROP2(hdc, R2_NOTXORPEN);
  const int s = std::min<int>(handleSize, 3);
  for (int i = 0; i < numHandles; ++i) {
    const editHandle& h = handles[i];
    if (h.kind == 1) {
      Rectangle(hdc, h.x - s, h.y - s, h.x + s, h.y + s);
    } else if (h.kind == 2) {
      const POINT tri[3] = {{h.x, h.y - s}, {h.x - 2 * s, h.y + s}, {h.x + 2 * s, h.y + s}};
      Polygon(hdc, tri, 3);
    }
  }
  SetROP2(hdc, oldRop);
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

int handleGroup(int itemKind) {
  switch (itemKind) {
    case 0: return 45;
    case 1: return -1;
    case 2: return 43;
    case 3: return 44;
    case 4: return 46;
    case 5: return 48;
    case 6: return 47;
    case 7: return 49;
    case 8: return 50;
    case 9: return 51;
    default: return 0;
  }
}

void editGen::drawHandles(HWND w, int itemKind) {
  if (HDC dc = GetDC(w)) {
    paintHandles(dc);
    ReleaseDC(w, dc);
  }
  setLower4Buttons(w, handleGroup(itemKind));
}

// The first handle in array order wins where several overlap. With hitTol 3, a handle at x 100 is
// hit from 97 to 103.
void editGen::cursorCheck(HWND w, int x, int y) {
  int found = -1;
  for (int i = 0; i < numHandles && handles; ++i) {
    const editHandle& h = handles[i];
    if (h.kind == 10) continue;
    if (std::abs(h.x - x) <= hitTol && std::abs(h.y - y) <= hitTol) {
      found = i;
      break;
    }
  }
  if (captured && found == currHandle && found >= 0) return;
  if (found >= 0) {
    // Capture keeps the moves coming to this window after the cursor leaves it, so leaving the
    // handle is noticed.
    if (!captured) {
      SetCapture(w);
      captured = 1;
    }
    const editHandle& h = handles[found];
    if (cG && h.cursor < graphics::kCursors) SetCursor(cG->cursors[h.cursor]);
    showTitleBar(h.help);
    currHandle = static_cast<int16>(found);
    return;
  }
  if (captured) {
    captured = 0;
    showTitleBar(0);
    ReleaseCapture();
    currHandle = -1;
    return;
  }
  showTitleBar(0);
}
