/*
 * Holds the drawing state shared through cG and manages the pens that drawing code pushes and
 * pops. penManage keeps a fixed array of pen levels and one not-xor level, and copies the top's
 * style and colour to penStyle and penColor, where later pushes can inherit them. The rest picks
 * the temporary pen, loads the cursors and maps directions to cursor indices.
 */
#include "geometry/graphics.h"

#include "geometry/fontclass.h"
#include "geometry/heapcheck.h"
#include "geometry/lobject.h"
#include "geometry/vector.h"
#include "platform/gdi.h"
#include "platform/window.h"

graphics* cG = nullptr;

namespace {

struct PenLevel {
  HPEN pen = nullptr;
  HGDIOBJ old = nullptr;
  int style = 0;
  COLORREF colour = 0;
};

constexpr int kLevels = 8;
// Lies outside the indices of levels, so it can mean that no not-xor drawing is going on.
constexpr int kNoXor = 100;
PenLevel levels[kLevels];
int depth = 0;
int xorLevel = kNoXor;   // level at which the not-xor pen was pushed
int xorOldRop = R2_COPYPEN;

const COLORREF colourTable[16] = {
    RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 0),
    RGB(255, 0, 0),     RGB(128, 0, 0),     RGB(255, 255, 0),   RGB(128, 128, 0),
    RGB(0, 255, 0),     RGB(0, 128, 0),     RGB(0, 255, 255),   RGB(0, 128, 128),
    RGB(0, 0, 255),     RGB(0, 0, 128),     RGB(255, 0, 255),   RGB(128, 0, 128),
};

}  // namespace

// The cursors belong to the window layer, which keeps one record per cursor for the run.
graphics::~graphics() {
  // The registry must be told before the delete, while the block is still allocated.
  if (pasteItem && cHeap) cHeap->delcheck(pasteItem);
  delete pasteItem;
}

void graphics::setup() {
  HDC dc = GetDC(hwndFrame);
  // Without a context the display is treated as having two colours.
  const bool colour = dc && GetDeviceCaps(dc, NUMCOLORS) > 2;
  if (dc) ReleaseDC(hwndFrame, dc);
  tempPenStyle = colour ? PS_SOLID : PS_DOT;
  tempPenColor = colour ? RGB(255, 0, 0) : RGB(0, 0, 0);
  static const UINT system[8] = {IDC_CROSS,  IDC_ARROW,    IDC_WAIT,     IDC_SIZENS,
                                 IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZE};
  static const char* const own[13] = {"curmove2", "currotate", "currzoom", "currpers", "currelev",
                                      "currauto", "currfixt",  "currfurn", "currcolor", "currcopy",
                                      "currdele", "currsymb",  "currrect"};
  for (int i = 0; i < 8; ++i) cursors[i] = LoadCursor(nullptr, system[i]);
  // The program's own cursors follow the eight system ones, at indices 8 to 20; arrowCur returns
  // indices into this order.
  for (int i = 0; i < 13; ++i) cursors[8 + i] = LoadCursor(hInstance, own[i]);
  childCursor = 0;
}

COLORREF graphics::getColor(int i) { return i >= 0 && i < 16 ? colourTable[i] : RGB(0, 0, 0); }

// Codes go in pairs, the even one taking the shape after the odd one's. Code 3 gives b = 3 and
// resize cursor 5, IDC_SIZENWSE; code 4 gives b = 4 and cursor 6, IDC_SIZENESW. Code 0 and codes
// beyond 14 give the four-way cursor 7.
int graphics::arrowCur(int code, int type) {
  const int k = code < 0 ? -code : code;
  if (k == 0 || k > 14) return 7;
  static const int T[7] = {0, 3, 4, 3, 0, 0, 4};
  const int b = T[(k - 1) / 2] + (k % 2 == 0 ? 1 : 0);
  if (type == 1) {
    static const int resize[6] = {4, 3, 4, 5, 6, 5};
    return resize[b];
  }
  if (type == 2) return b > 1 ? 8 : 7;
  return 9;
}

// A vector without a code is judged by its components: beyond 0.9 on an axis it counts as that
// axis, otherwise the sign of x * y picks the slant, so (0.7, -0.7) gives 3 and (0.7, 0.7) gives
// 4. A null vector counts as horizontal.
int graphics::arrowCur(const vector* v, int type) {
  int code = v ? v->angle : 1;
  if (v && code == 0) {
    if (v->x > 0.9 || v->x < -0.9)
      code = 1;
    else if (v->y > 0.9 || v->y < -0.9)
      code = 2;
    else
      code = v->x * v->y < 0 ? 3 : 4;
  }
  return arrowCur(code, type);
}

// Pens read one flag and fonts the other, so both are set together.
void graphics::metaFileActivate(int m) {
  metaOutput = static_cast<int16>(m);
  fontclass::metaFileActivate(m);
}

int graphics::penDepth() { return depth; }

void graphics::penManage(HDC hdc, int style, unsigned long colour, int width) {
  if (!hdc) return;
  if (width >= 0) {
    // Inside not-xor drawing, and past the stack's end, a push only counts.
    if (xorLevel != kNoXor || depth >= kLevels) {
      // Counted so that the pops balance. If not-xor began at level 2, depth is 3; one more push
      // makes it 4, its pop returns at 3, and the next pop reaches 2 and ends not-xor drawing.
      ++depth;
      return;
    }
    if (style == 255) style = penStyle;
    const COLORREF c = (colour & 0xFFFFFFFFul) == 0xFFFFFFFFul ? penColor : static_cast<COLORREF>(colour);
    penStyle = static_cast<int16>(style);
    penColor = c;
    PenLevel& l = levels[depth];
    l.style = style;
    l.colour = c;
    // Saved before the new pen is selected, so that RestoreDC on the pop brings the old one back;
    // metaOutput must therefore be the same at push and pop.
    if (metaOutput) SaveDC(hdc);
    // A width of 103 means a pen 3 wide with not-xor drawing.
    l.pen = CreatePen(style, width % 100, c);
    l.old = SelectObject(hdc, l.pen);
    if (width >= 100) {
      xorOldRop = SetROP2(hdc, R2_NOTXORPEN);
      xorLevel = depth;
    }
    ++depth;
    return;
  }
  if (depth == 0) return;
  --depth;
  // Levels past the array never got a pen, so there is nothing to undo.
  if (depth >= kLevels) return;
  if (xorLevel != kNoXor) {
    if (depth > xorLevel) return;
    SetROP2(hdc, xorOldRop);
    xorLevel = kNoXor;
  }
  PenLevel& l = levels[depth];
  if (metaOutput) {
    RestoreDC(hdc, -1);
  } else if (l.old) {
    SelectObject(hdc, l.old);
  }
  // The pen is deleted once it is out of the context, whichever way it came out.
  DeleteObject(l.pen);
  l = PenLevel{};
  // The level below becomes the top again, and an empty stack goes back to style 0 and black.
  penStyle = depth > 0 ? static_cast<int16>(levels[depth - 1].style) : 0;
  penColor = depth > 0 ? levels[depth - 1].colour : 0;
}
