/*
 * Keeps a window as the shared opening part plus its own type, material and frame fields, draws it
 * across its wall, copies it for pasting and turns it to and from a 54-byte record. Unset fields
 * hold marks rather than sizes, and getWindowVals swaps them for a plan's values each time it is
 * asked. A width from the constructor or setWidth passes through adjust, which rounds it or makes
 * it 0, and draw skips width 0. record and readRecord must agree byte for byte, because write runs
 * the reader over a record before storing it.
 */
#include "items/nwindow.h"

#include <algorithm>
#include <cmath>

#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/lengthtext.h"
#include "geometry/pictio.h"
#include "geometry/vector.h"
#include "items/oldopenings.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"

// The codes have gaps, so a list index is not a code: index 3 holds code 10.
const BYTE windTypeCodes[numWindTypes] = {0, 4, 7, 10, 11, 12, 16, 17, 18, 22, 23, 24, 28, 29, 30};

const char* windTypeName(int code) {
  switch (code) {
    case 0: return "plan default";
    case 4: return "fixed glass";
    case 7: return "double hung";
    case 10: return "sngl casement";
    case 11: return "dbl casement";
    case 12: return "triple casemnt";
    case 16: return "left sliding";
    case 17: return "right sliding";
    case 18: return "triple sliding";
    case 22: return "awning";
    case 23: return "fixed/awning";
    case 24: return "triple awning";
    case 28: return "hopper";
    case 29: return "fixed/hopper";
    case 30: return "triple hopper";
    default: return "";
  }
}

nwindow::nwindow() {
  bottom = 44;
  setDefaults();
}

// The base constructor runs first, so a refused window still has its position, side and owner;
// only width 0 tells of the refusal. On side 4 a nonzero answer from userErr refuses.
nwindow::nwindow(double p, double span, whichSide s, subWall* o) : opening(p, s, o) {
  const plan* pl = currentPlan();
  depth = 0;
  top = pl ? pl->windTop : 80;
  bottom = pl ? pl->windSill : 44;
  if (span < 8.0) {
    userErr(28002);
    width = 0;
  } else if (o && o->which() == cc::wall && (static_cast<const wall*>(o)->wallFlags & wfRailing)) {
    userErr(28006);
    width = 0;
  } else if (side == 4 && userErr(28901) != 0) {
    width = 0;
  } else {
    // A span of 33.5 with a plan width of 36 gives 33.5, which adjust cuts to 32; rounding down
    // keeps the window inside its free stretch.
    width = std::min(span, pl ? static_cast<double>(pl->windWidth) : 36.0);
    adjust();
  }
  if (pl && pl->foundSetup) foundMark = 255;
  setDefaults();
  // The question box covered part of the plan: repaint it before the window is drawn.
  if (side == 4 && wAp && wAp->hWnd) UpdateWindow(wAp->hWnd);
}

nwindow& nwindow::operator=(const nwindow& o) {
  if (this == &o) return *this;
  copyOpening(o);
  windType = o.windType;
  material = o.material;
  frameDepth = o.frameDepth;
  frameWidth = o.frameWidth;
  frameBottom = o.frameBottom;
  movableSize = o.movableSize;
  frameColor = o.frameColor;
  extraWord = o.extraWord;
  return *this;
}

int16 nwindow::which() const { return cc::nwindow; }

void nwindow::memCheck() { memCheckBlock(this, sizeof(nwindow)); }

void nwindow::setDefaults() {
  windType = 0;
  material = 0;
  frameDepth = 255;
  frameWidth = 255;
  frameBottom = frameBottomDefault;
  movableSize = 0;
  frameColor = 255;
  trimColor = 255;
  trimWidth = 255;
}

int nwindow::adjust() {
  // The bound comes before the cast because a double too large for an int has no defined result;
  // NaN fails the comparison too and gives 0. So 35.9 ends as 34, 101 as 96 and 5.9 as 0.
  int w = width < 1e6 ? static_cast<int>(width) : 0;
  if (w >= 6)
    setAllowed(w);
  else
    w = 0;
  width = w;
  return 0;
}

// For a window the value is its height, taken only while option bit 0x20 is on. The top stays and
// the sill moves: with top 80, a value of 37.2 rounds to 37, then to 36, and bottom becomes 44.
void nwindow::setDepth(double value) {
  if (!(wAp && (wAp->options & 0x20))) return;
  int h = static_cast<int>(value + 0.5);
  setAllowed(h);
  bottom = static_cast<int16>(top - h);
}

void nwindow::getWindowVals(const plan* p, BYTE& type, BYTE& mat, int& fDepth, int& fWidth, int& fBottom) const {
  type = windType ? windType : (p ? p->windType : 7);
  mat = material ? material : (p ? p->windMaterial : 4);
  const int planWidth = p ? p->frameWidth : 24;
  fDepth = frameDepth != 255 ? frameDepth : (p ? p->frameThick : 24);
  fWidth = frameWidth != 255 ? frameWidth : planWidth;
  // The fallback is the plan's frame width, not the window's own: a frameWidth of 32 in a plan of
  // 24 still gives a bottom of 24.
  fBottom = frameBottom != frameBottomDefault ? frameBottom : planWidth;
}

void nwindow::draw(HDC hdc) {
  if (!owner || width <= 0.0) return;
  const subWall& w = *owner;
  const int oldLayer = setDXF(8);
  bool pushed = false;
  // An idle window takes the plan's colour; in any other edit state the pen that tdraw selected
  // has to stay in force.
  if (editState == 0 && cG) {
    const plan* p = currentPlan();
    const COLORREF c = p ? p->getColor(kindWindows) : 0;
    if (!(cG->penColor == 0 && c == 0 && !printOrMeta())) {
      cG->penManage(hdc, 0, c, 0);
      pushed = true;
    }
  }
  const double t = w.halfthick();
  const vector u = w.unitVector(), n = w.unitVectLeft(), r = w.unitVectRight();
  const double c = w.refOffset / 32.0;
  const location C(w.location::x + r.x * c, w.location::y + r.y * c);
  const location S(C.x + u.x * (pos - width / 2), C.y + u.y * (pos - width / 2));
  const location E(S.x + u.x * width, S.y + u.y * width);
  auto at = [&](const location& p, double k) { return location(p.x + n.x * k, p.y + n.y * k); };
  drawLine(hdc, at(S, -t), at(S, t));
  drawLine(hdc, at(S, t), at(E, t));
  drawLine(hdc, at(E, -t), at(E, t));
  drawLine(hdc, at(S, -t), at(E, -t));
  if (foundMark == 255) {
    drawLine(hdc, at(E, t), at(S, -t));
    drawLine(hdc, at(E, -t), at(S, t));
  } else if (conv && conv->devOvrLog() > 2.0) {
    drawLine(hdc, at(S, 0.4), at(E, 0.4));
    drawLine(hdc, at(S, -0.4), at(E, -0.4));
  } else {
    drawLine(hdc, S, E);
  }
  if (pushed) cG->penManage(hdc, 0, 0, -1);
  setDXF(oldLayer);
  if (editState == 0) drawDimen(hdc, 0);
}

void nwindow::drawDimen(HDC hdc, int phase) {
  // endSlide may change phase, so it must run before tempShown. A slide that ends at phase 2 goes
  // on as phase 0 and draws its label where sizes are shown; an idle window at phase 2 draws
  // nothing.
  if (width < 6.0 || !endSlide(phase)) return;
  if (!tempShown(phase, showsSizes())) return;
  drawDimenN(hdc, !(phase == 1 || phase == 2));
}

void nwindow::drawDimenN(HDC hdc, bool showText) {
  if (!owner) return;
  const subWall& w = *owner;
  double offset = 5.0;
  if (side == 1)
    offset = w.shalfthick(1) + 2.0;
  else if (side == 0)
    offset = w.shalfthick(0) - 2.0;
  drawSizeLabel(hdc, offset, showText);
}

lobject* nwindow::copyItem() {
  nwindow* c = cHeapNew(new nwindow(), 62);
  *c = *this;
  holdForPaste(c, 341);
  return c;
}

std::vector<std::uint8_t> nwindow::record() const {
  plat::ByteWriter w(recordSize);
  w.putI16(0, static_cast<int>(recordSize));
  w.putI16(2, cc::nwindow);
  putOpeningPart(w, 4);
  w.putU8(44, windType);
  w.putU8(45, material);
  w.putU8(46, frameDepth);
  w.putU8(47, frameWidth);
  // 255 on disk is the default mark; a real bottom of 255 goes as its negative.
  const int fb = frameBottom == frameBottomDefault ? 255 : frameBottom == 255 ? -255 : frameBottom;
  // A negative value such as -5 goes out unchanged; readRecord turns it down, so the save fails
  // instead of storing it.
  w.putI16(48, fb);
  w.putU8(50, movableSize);
  w.putU8(51, frameColor);
  w.putI16(52, extraWord);
  return w.take();
}

void nwindow::write(pictIO& io) { writeRecord(io, record()); }

nwindow* nwindow::readRecord(const std::uint8_t* rec, std::size_t size, int version) {
  // Files before the new layout ended the window after its frame width; its own fields, from
  // the type on, then take the defaults whatever the record held there.
  const bool old = version < oldOpenings::firstNewLayout;
  // Declared outside the branch because rec points into it until the last field is read.
  std::vector<std::uint8_t> now;
  if (old) {
    now = oldOpenings::widened(rec, size, 4 + 44, recordSize);
    // Stray bytes at 48 could read as a negative frame bottom and refuse the whole record. The
    // extraWord at 52 is kept.
    if (!now.empty()) std::fill(now.begin() + 44, now.begin() + 52, std::uint8_t(0));
    rec = now.data();
    size = now.size();
  }
  if (!rec || size != recordSize) return nullptr;
  plat::ByteReader r(rec, size);
  int16 code = 0;
  if (!r.getI16(2, code) || code != cc::nwindow) return nullptr;
  nwindow* w = cHeapNew(new nwindow(), 63);
  uint8_t ty = 0, ma = 0, fd = 0, fw = 0, ms = 0, fc = 0;
  int16 fb = 0, extra = 0;
  const bool ok = w->getOpeningPart(r, 4) && r.getU8(44, ty) && r.getU8(45, ma) && r.getU8(46, fd) &&
                  r.getU8(47, fw) && r.getI16(48, fb) && r.getU8(50, ms) && r.getU8(51, fc) && r.getI16(52, extra);
  if (!ok || (fb < 0 && fb != -255)) {
    cHeapDelete(w);
    return nullptr;
  }
  w->windType = ty;
  w->material = ma;
  w->frameDepth = fd;
  w->frameWidth = fw;
  w->frameBottom = fb == 255 ? frameBottomDefault : fb == -255 ? static_cast<int16>(255) : fb;
  w->movableSize = ms;
  w->frameColor = fc;
  w->extraWord = extra;
  // The zeros just read would mean real frame sizes of 0, as the default mark there is 255.
  if (old) w->setDefaults();
  if (w->top == 0) {
    w->top = 80;
    w->bottom = 44;
  }
  return w;
}
