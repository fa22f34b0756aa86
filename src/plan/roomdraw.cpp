// Drawing a room: its name label with a second line of area or size, and its perimeter.
#include <cmath>
#include <cstring>

#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/lengthtext.h"
#include "items/textobj.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "shell/shelllink.h"

namespace {

constexpr unsigned kShowLabels = 0x4, kShowAreas = 0x1000, kShowSizes = 0x2000;

unsigned windowShows() { return wAp ? wAp->displayed : 0; }

// Copies the terminating zero too, so buf is a valid string after each call, while len leaves the
// zero out.
void append(char* buf, int& len, const char* s) {
  const int n = static_cast<int>(std::strlen(s));
  std::memcpy(buf + len, s, n + 1);
  len += n;
}

}  // namespace

// Returns the text length, 0 when there is no second line. Areas take precedence over sizes when
// the window shows both.
int room::secondLine(char* buf) {
  int len = 0;
  buf[0] = 0;
  const unsigned shows = windowShows();
  if (isOutline()) {
    setLastArea();
    const std::int32_t whole = static_cast<std::int32_t>(std::fabs(area) / 144);
    // An outline's area is negative, hence fabs, and 144 square inches make a square foot. With
    // livingArea 900 and area -288000, whole is 2000, more than 1800, so -1 is returned and draw
    // omits the label as well.
    if (livingArea < 100 || whole > 2 * static_cast<std::int32_t>(livingArea)) return -1;
    csc0(livingArea, buf, len);
    append(buf, len, " sq ft");
  } else if (shows & kShowAreas) {
    csc0(static_cast<std::int32_t>(area / 144), buf, len);
    append(buf, len, " sq ft");
  } else if ((shows & kShowSizes) && width != 0) {
    char part[32];
    int n = 0;
    numToText(width, part, n);
    append(buf, len, part);
    append(buf, len, " x ");
    numToText(depth, part, n);
    append(buf, len, part);
  }
  return len;
}

void room::draw(HDC hdc) {
  if (!label) return;
  char line[80];
  const int len = secondLine(line);
  if (len < 0) return;  // an outline whose living area is not worth showing
  label->flags |= textObj::roomLabelFlag;
  label->draw(hdc);
  if (len == 0) return;
  plan* p = roomPlan();
  devTrans* t = dynamic_cast<devTrans*>(conv);
  const double h = 0.8 * label->size;
  const vector east(1.0, 0.0, 1.0, 1);
  fontclass f(hdc, textObj::fontName, PS_SOLID, p ? p->getColor(kindRoomLabels) : 0, R2_COPYPEN, &east, h,
              t ? t->devOvrLog() : 1.0);
  // Centres the line on the label's x by its measured width.
  location at(label->x - f.txtWidth(line) / 2, label->y - label->height);
  if (hdc) {
    if (!t) return;
    const location d = t->toDev(at);
    const int x = static_cast<int>(d.x), y = static_cast<int>(d.y);
    MoveTo(hdc, x, y);
    TextOut(hdc, x, y, line, len);
  } else {
    // Without a device context the text goes to DXF output, placed 2.2 text heights lower.
    at.y -= 2.2 * h;
    if (dxfOut) DXFText(at, h, 0.0, line, len);
  }
}

void room::setRect(RECT& r) {
  // An inside-out rectangle, left beyond right, stands for nothing drawn and is what the early
  // return leaves.
  r = RECT{32766, 32766, -32766, -32766};
  devTrans* t = dynamic_cast<devTrans*>(conv);
  if (!wAp || wAp->kind != 1 || !t || !label || !(windowShows() & kShowLabels)) return;
  tagFRECT box;
  label->setUpRect(box);
  tagRECT d;
  t->fRectToRect(d, box);
  r = RECT{d.left, d.top, d.right, d.bottom};
  if ((windowShows() & (kShowAreas | kShowSizes)) || isOutline()) {
    // Doubles the height downwards for the second line: top 100 and bottom 120 give bottom 140.
    r.bottom = 2 * r.bottom - r.top;
    double half = (r.right - r.left) / 2.0;
    // The second line can be wider than a short name, so names under six characters are widened
    // more: a 3-character label 30 wide grows by 30 on each side, to 90.
    if (label->length > 0 && label->length < 6) half *= 6.0 / label->length;
    r.left -= static_cast<int>(half);
    r.right += static_cast<int>(half);
  }
}

void room::roomPerimeter(HDC hdc) {
  // Follows the stretches along the walls' lines, not the inside corners that roomEpV finds.
  for (int i = 0; i < numEntries; ++i) {
    const pvector v = entries[i].roomEpVC();
    moveLine(hdc, v.getLoc(startEnd), v.getLoc(endEnd));
  }
}

void room::showCircle(HDC hdc) {
  if (!cG) return;
  cG->penManage(hdc, cG->tempPenStyle, cG->tempPenColor, 100);
  roomPerimeter(hdc);
  cG->penManage(hdc, 0, 0, -1);
}

void room::tdraw(HWND w, int flag) {
  (void)flag;
  HDC dc = GetDC(w);
  if (!dc) return;
  showCircle(dc);
  ReleaseDC(w, dc);
}
