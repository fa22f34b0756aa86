/*
 * Measures, draws, copies and stores a callout symbol. setup turns the text widths from sizeText
 * into the radius, and draw and setRect take the measures of the outline, arrowheads and screen
 * rectangle from that radius, so after a change of text or size the outline fits again once setup
 * has run. copyItem fills a callout that no list holds and leaves it in cG, which the destructor
 * looks at before it touches the plan's text list. record and setRecord use the same byte offsets
 * and have to change together.
 */
#include "items/callout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/drawprim.h"
#include "geometry/filebounds.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "geometry/vector.h"
#include "items/textobj.h"
#include "plan/plan.h"
#include "platform/bytes.h"
#include "shell/shelllink.h"

namespace {

devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }

// One of the 24 standard directions (entry 2 of the table, codes 5 and 6, is inactive).
bool standardCode(int k) {
  // A negative code is judged by its magnitude, so -7 passes as 7 does. The 0 that ends an arrow
  // list is refused.
  const int a = k < 0 ? -k : k;
  return a >= 1 && a <= angleX::numAngles && a != 5 && a != 6;
}

location along(const location& c, int code, double d) {
  return location(c.x + angleX::unitX(code) * d, c.y + angleX::unitY(code) * d);
}

}  // namespace

callout::callout(const location& at, const char* s, float charSize) : location(at) {
  // A null string counts as an empty one. length keeps the whole string's length, up to 32767,
  // while text holds at most 15 characters and its 0: a string of 20 characters gives length 20
  // and a text of 15.
  const std::size_t n = s ? std::strlen(s) : 0;
  length = static_cast<int16>(std::min<std::size_t>(n, 0x7FFF));
  std::memcpy(text, s ? s : "", std::min<std::size_t>(n, 15));
  text[std::min<std::size_t>(n, 15)] = 0;
  size = charSize;
  if (plan* p = currentPlan()) p->textList.pAddStart(this);
  setup();
}

callout::~callout() {
  // The item held for pasting was made without joining a list, so there is nothing to take out.
  if (cG && cG->pasteItem == this) return;
  if (plan* p = currentPlan()) p->textList.pRem(this);
}

int16 callout::which() const { return cc::callout; }

void callout::memCheck() { memCheckBlock(this, sizeof(callout)); }

int callout::arrowCount() const {
  int n = 0;
  while (n < 6 && arrows[n] != 0) ++n;
  return n;
}

// Measures the rows before and after the first '/'. A second '/' ends the count, as it ends the
// drawn row. The character widths are in units of 1/25 of the size: a sum of 50 at size 6 gives 50
// * 6 / 25 = 12 inches.
void callout::sizeText(double widths[2], int counts[2]) const {
  widths[0] = widths[1] = 0;
  counts[0] = counts[1] = 0;
  int row = 0;
  long units[2] = {0, 0};
  for (int i = 0; i < 16 && text[i]; ++i) {
    if (text[i] == '/') {
      if (++row > 1) break;
      continue;
    }
    // Without the cast a character above 127 could give a negative index.
    units[row] += fontclass::charWid[static_cast<unsigned char>(text[i])];
    ++counts[row];
  }
  for (int r = 0; r < 2; ++r) widths[r] = units[r] * static_cast<double>(size) / 25.0;
}

void callout::setup() {
  double w[2];
  int n[2];
  sizeText(w, n);
  const bool two = std::strchr(text, '/') != nullptr;
  const double W = std::max(w[0], w[1]);
  // The radius is 0.95 of the half diagonal of the text's box. At size 6 a single row 12 wide has
  // cy = 4.2 and a radius of about 7.0; with a second row cy is 8.4 and the radius about 9.8.
  const double cy = (two ? 1.4 : 0.7) * size;
  radius = static_cast<float>(0.95 * std::hypot(W / 2, cy));
}

// Each field is copied, but membership of a list is not, so the target stays in the list, or out
// of it, as before.
void callout::copyFieldsTo(callout& c) const {
  c.setlocation(x, y);
  std::memcpy(c.text, text, sizeof text);
  c.length = length;
  c.size = size;
  c.radius = radius;
  std::memcpy(c.arrows, arrows, sizeof arrows);
  std::memcpy(c.sectionData, sectionData, sizeof sectionData);
  c.spareLong = spareLong;
  c.shape = shape;
  c.tempDraw = tempDraw;
  c.spareByte1 = spareByte1;
  c.spareByte2 = spareByte2;
}

lobject* callout::copyItem() {
  if (!cG) return nullptr;
  if (cG->pasteItem) {
    lobject* old = cG->pasteItem;
    // cG lets go of the old item before it is deleted, so pasteItem never points at freed memory.
    cG->pasteItem = nullptr;
    cHeapDelete(old);
  }
  callout* c = cHeapNew(new callout(), 2305);
  copyFieldsTo(*c);
  cG->pasteItem = c;
  cG->pasteState = -cmd::callout;
  return c;
}

// ---- Drawing ----

void callout::drawSectionLine(HDC hdc) {
  const int code = arrows[0];
  if (!standardCode(code)) return;
  // The first arrow entry is the line's direction, and its length counts from the centre. With
  // radius 10 and length 60 the line runs from 10 to 60, or from 15 when arrowheads follow, since
  // their tips lie at 1.5 radii.
  const double from = arrows[1] != 0 ? 1.5 * radius : radius;
  drawLine(hdc, along(*this, code, from), along(*this, code, sectionData[0]));
}

void callout::tdrawSectionLine(HWND w) {
  if (!sectioned(shape) || !cG) return;
  HDC dc = GetDC(w);
  if (!dc) return;
  plan* p = currentPlan();
  cG->penManage(dc, 0, p ? p->getColor(kindText) : 0, 100);
  drawSectionLine(dc);
  cG->penManage(dc, 0, 0, -1);
  ReleaseDC(w, dc);
}

void callout::draw(HDC hdc) {
  plan* p = currentPlan();
  genTrans* t = conv;
  const int style = tempDraw && cG ? cG->tempPenStyle : PS_SOLID;
  const COLORREF colour = tempDraw && cG ? cG->tempPenColor : (p ? p->getColor(kindText) : 0);
  const vector east(1.0, 0.0, 1.0, 1);
  fontclass f(hdc, textObj::fontName, style, colour, R2_NOTXORPEN, &east, size, t ? t->devOvrLog() : 1.0);
  const double d = 3.1 * std::fabs(f.halfHeight);
  const bool two = std::strchr(text, '/') != nullptr;
  // A callout serving as a tool's outline shows no text. A null hdc with dxfOut set sends the rows
  // to the DXF file instead, with a small shift of their starting points.
  if (!tempDraw && (hdc || dxfOut)) {
    double w[2];
    int n[2];
    sizeText(w, n);
    const double dy = hdc ? 0.0 : -0.8 * d, dx = hdc ? 0.0 : 0.18 * w[0];
    const char* rows[2] = {text, nullptr};
    if (const char* slash = std::strchr(text, '/')) rows[1] = slash + 1;
    const location at[2] = {location(x - w[0] / 2, y + (two ? 1.5 : 0.75) * size + dy),
                            location(x - w[1] / 2, y + dy)};
    for (int r = 0; r < 2; ++r) {
      if (!rows[r] || n[r] == 0) continue;
      // A row runs to its '/' or the end.
      int len = 0;
      while (rows[r] + len < text + 16 && rows[r][len] && rows[r][len] != '/') ++len;
      if (hdc) {
        moveToLoc(hdc, at[r]);
        TextOut(hdc, 0, 0, rows[r], len);
      } else {
        DXFText(location(at[r].x + dx, at[r].y), 0.75 * d, 0.0, rows[r], len);
      }
    }
  }
  const vector v(1.0, 0.0, radius, 1);
  switch (shape) {
    case 0:
    case 1: drawCircle(hdc, *this, radius, 255, 0); break;
    case 11: transSquare(hdc, *this, v); break;
    case 12: {
      vector tv = v;
      transTri(hdc, *this, tv);
      break;
    }
    default: transHex(hdc, *this, v); break;
  }
  if (two) drawLine(hdc, location(x - radius, y), location(x + radius, y));
  int first = 0;
  if (sectioned(shape)) {
    drawSectionLine(hdc);
    // Entry 0 belongs to the cross-section line, so the arrowheads start at entry 1.
    first = 1;
  }
  const bool lone = first < 6 && arrows[first] != 0 && (first + 1 >= 6 || arrows[first + 1] == 0);
  // With radius 10 each tip is 15 from the centre. A lone arrowhead has L = 15, so its base passes
  // through the centre and its corners lie 15 to either side; one of several has L = 7.5 and a
  // base 7.5 out.
  const double L = lone ? 1.5 * radius : 0.75 * radius;
  for (int i = first; i < 6 && arrows[i] != 0; ++i) {
    if (!standardCode(arrows[i])) break;
    const double ux = angleX::unitX(arrows[i]), uy = angleX::unitY(arrows[i]);
    const double nx = uy, ny = -ux;  // right-hand normal
    const location T(x + ux * 1.5 * radius, y + uy * 1.5 * radius);
    const location B(T.x - ux * L, T.y - uy * L);
    drawLine(hdc, location(B.x - nx * L, B.y - ny * L), T);
    drawLine(hdc, T, location(B.x + nx * L, B.y + ny * L));
    // The base of a lone arrowhead is drawn only from 1 to 1.5 radii on each side, which keeps it
    // out of the text.
    if (lone) {
      drawLine(hdc, location(B.x - nx * radius, B.y - ny * radius), location(B.x - nx * L, B.y - ny * L));
      drawLine(hdc, location(B.x + nx * L, B.y + ny * L), location(B.x + nx * radius, B.y + ny * radius));
    }
  }
}

void callout::setRect(RECT& r) {
  devTrans* t = view();
  // r is left as it was on this path, so the caller must not count on it being filled.
  if (!wAp || wAp->kind != 1 || !t) return;
  // The tips at 1.5 radii need 1.55 with a little margin; a triangle gets 1.7 times that.
  double h = 1.55 * radius;
  if (shape == 12) h *= 1.7;
  const location a = t->toDev(location(x - h, y + h)), b = t->toDev(location(x + h, y - h));
  r.left = static_cast<LONG>(std::trunc(a.x));
  r.top = static_cast<LONG>(std::trunc(a.y));
  r.right = static_cast<LONG>(std::trunc(b.x));
  r.bottom = static_cast<LONG>(std::trunc(b.y));
}

// ---- Record ----

std::vector<std::uint8_t> callout::record() const {
  plat::ByteWriter w(kRecordSize);
  w.putI16(0, kRecordSize);
  w.putI16(2, cc::callout);
  w.putF64(6, x);
  w.putF64(14, y);
  w.putBytes(22, text, 16);
  // Byte 37 is the last of the 16 text bytes from 22 on, so the stored text is ended whatever the
  // member holds.
  w.putU8(37, 0);
  w.putI16(38, length);
  w.putF32(40, size);
  w.putF32(44, radius);
  for (int i = 0; i < 6; ++i) w.putI16(48 + 2 * i, arrows[i]);
  w.putBytes(60, sectionData, 6);
  w.putI32(66, spareLong);
  w.putU8(70, shape);
  // The place of tempDraw: a tool's passing state is not stored, and setRecord clears it too.
  w.putU8(71, 0);
  w.putU8(72, spareByte1);
  w.putU8(73, spareByte2);
  return w.take();
}

void callout::write(pictIO& io) {
  const std::vector<std::uint8_t> rec = record();
  io.write(reinterpret_cast<const char*>(rec.data()), static_cast<int>(rec.size()));
}

bool callout::setRecord(const std::uint8_t* rec, std::size_t sz) {
  if (sz != kRecordSize) return false;
  plat::ByteReader r(rec, sz);
  double cx = 0, cy = 0;
  int16 len = 0, a[6] = {};
  float s = 0, rad = 0;
  std::uint32_t sl = 0;
  uint8_t sh = 0, b1 = 0, b2 = 0;
  // Everything is read into locals first, so that a refusal further down leaves the callout
  // unchanged.
  bool ok = r.getF64(6, cx) && r.getF64(14, cy) && r.getI16(38, len) && r.getF32(40, s) && r.getF32(44, rad) &&
            r.getU32(66, sl) && r.getU8(70, sh) && r.getU8(72, b1) && r.getU8(73, b2);
  for (int i = 0; ok && i < 6; ++i) ok = r.getI16(48 + 2 * i, a[i]);
  // Written as !(s > 0), the test also refuses a size that is not a number.
  if (!ok || !saneCoord(cx) || !saneCoord(cy) || !(s > 0) || !saneSize(s, 10000.0) || !saneSize(rad, 4 * kMaxPlanExtent) ||
      !knownShape(sh))
    return false;
  // The list ends at its first 0; every entry before it must be a standard direction.
  int n = 0;
  while (n < 6 && a[n] != 0) {
    if (!standardCode(a[n])) return false;
    ++n;
  }
  // Six entries without a 0 keep the first five; the loop below then clears the sixth to end the
  // list.
  if (n > 5) n = 5;  // the list is always ended
  setlocation(cx, cy);
  std::memcpy(text, rec + 22, 16);
  text[15] = 0;
  length = len;
  size = s;
  radius = rad;
  std::memcpy(arrows, a, sizeof arrows);
  for (int i = n; i < 6; ++i) arrows[i] = 0;
  std::memcpy(sectionData, rec + 60, 6);
  spareLong = static_cast<std::int32_t>(sl);
  shape = sh;
  tempDraw = 0;
  spareByte1 = b1;
  spareByte2 = b2;
  return true;
}
