/*
 * Keeps a fireplace record and the cabinet around it in step: width, length and topHeight repeat
 * what the record says, and placing, drawing and dimensioning work from both. The size setters
 * change the cabinet and the record together, while setFromFire carries the record's values over
 * after the dialog has edited it. create starts from a new fireplace or from the paste copy left
 * by copyItem, and hands it to the placement tool. Saving writes the cabinet's image followed by
 * the fire record.
 */
#include "cabinets/fireplacec.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "cabinets/cabdlg.h"
#include "cabinets/cabmove.h"
#include "geometry/classcode.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "items/openingdlg.h"
#include "plan/plan.h"
#include "platform/bytes.h"
#include "shell/shelllink.h"
#include "view3d/viewscene.h"

namespace {
location along(const location& p, const vector& v, double k) { return location(p.x + v.x * k, p.y + v.y * k); }

bool foundationFloor() {
  const plan* p = currentPlan();
  return p && p->foundSetup;
}
}  // namespace

firePlaceC::firePlaceC() = default;

// The base gets a width and depth of 1 as placeholders, replaced here from the default fire
// record. Heights are held in sixteenths, so 48 inches becomes 768.
firePlaceC::firePlaceC(const location& at, int height) : cabinet(at, 1, 1, height) {
  vector::x = 0.0;
  vector::y = -1.0;
  length = fire.totalDepth();
  angle = -2;
  width = fire.fireWidth;
  bottomHeight = 0;
  topHeight = static_cast<int16>(height * 16);
  double w = width;
  fire.adjust(w);
  width = static_cast<int16>(std::trunc(w + 0.01));
}

firePlaceC* firePlaceC::create(location& at, int height, cabMove** tool) {
  *tool = nullptr;
  firePlaceC* c = nullptr;
  // copyItem stores the command negated, so copying alone does not arm a paste; the positive value
  // does, and negating it here uses it up.
  const bool paste = cG && cG->pasteState == cmd::freeFireplace && cG->pasteItem && cG->pasteItem->which() == cc::firePlaceC;
  if (paste) {
    // An armed paste: its copy goes where the press is, once.
    cG->pasteState = static_cast<int16>(-cG->pasteState);
    c = static_cast<firePlaceC*>(cG->pasteItem)->copyFire();
    if (!c) return nullptr;
    // Just the position is replaced; the copy keeps its direction, size and record.
    c->location::x = at.x;
    c->location::y = at.y;
  } else {
    c = cHeapNew(new firePlaceC(at, height), 5);
    if (!c) return nullptr;
  }
  // Its own width is the least it may have: a fireplace is never narrowed to fit.
  *tool = initSetup(c, paste ? 100 : 1, nullptr, c->width);
  // A width near zero or a missing tool both mean the placement failed. Tool and fireplace are
  // deleted here, so the caller gets null in both and owns nothing.
  if (c->width < 0.1 || !*tool) {
    if (*tool) cHeapDelete(*tool);
    *tool = nullptr;
    cHeapDelete(c);
    return nullptr;
  }
  return c;
}

int16 firePlaceC::which() const { return cc::firePlaceC; }

void firePlaceC::memCheck() { memCheckBlock(this, sizeof(firePlaceC)); }

pvector firePlaceC::getLocator() const { return pvector(location(location::x, location::y), vector(*this)); }

// Goes from record to cabinet, the opposite way to the setters, and has to follow a direct change
// to fire.
void firePlaceC::setFromFire() {
  width = fire.fireWidth;
  topHeight = static_cast<int16>(fire.fireHeight * 16);
  length = fire.totalDepth();
}

firePlaceC* firePlaceC::copyFire() const {
  firePlaceC* c = cHeapNew(new firePlaceC(), 5);
  if (!c) return nullptr;
  copyBodyTo(*c);
  c->dragMark = dragMark;
  c->fire = fire;
  return c;
}

lobject* firePlaceC::copyItem() {
  if (!cG) return nullptr;
  // The copy is made before the old paste item is dropped, so a failed copy leaves the earlier one
  // usable.
  firePlaceC* c = copyFire();
  if (!c) return nullptr;
  c->dragMark = 0;
  if (cG->pasteItem) {
    lobject* old = cG->pasteItem;
    cG->pasteItem = nullptr;
    cHeapDelete(old);
  }
  cG->pasteItem = c;
  cG->pasteState = -cmd::freeFireplace;
  return c;
}

void firePlaceC::getWidthVals(double& step, double& min, double& max) {
  step = 1, min = 48, max = 240;
}

void firePlaceC::getDepthVals(double& step, double& min, double& max) {
  // A firebox 48 or wider needs a minimum depth of 33 instead of 31.
  step = 1, min = fire.fireboxWidth >= 48 ? 33 : 31, max = 240;
}

void firePlaceC::setWidth(int w) {
  double x = w;
  // adjust takes the width by reference and may change it. The 0.01 added before truncation keeps
  // a result such as 59.995 at 60 instead of 59.
  fire.adjust(x);
  width = static_cast<int16>(std::trunc(x + 0.01));
}

void firePlaceC::setCDepth(double d) {
  length = d;
  // The firebox keeps its depth and the masonry behind it takes the change: a depth of 40 with a
  // firebox of 24 leaves 16.
  fire.backDepth = static_cast<int16>(std::trunc(d - fire.fireboxDepth));
}

void firePlaceC::setHeight(int top, int bottom) {
  // With top 800 and bottom 32 the height becomes 768 on the floor, and the record gets 48 inches.
  if (bottom > 0) {
    top -= bottom;
    bottom = 0;
  }
  cabinet::setHeight(top, bottom);
  fire.fireHeight = static_cast<int16>(top / 16);
}

void firePlaceC::draw(HDC hdc) {
  const pvector loc = getLocator();
  const int keep = setDXF(8);
  fire.drawFrplc(hdc, loc);
  setDXF(keep);
  if (foundationFloor()) drawFoundation(hdc, loc);
}

void firePlaceC::drawFoundation(HDC hdc, const pvector& locator) {
  const plan* p = currentPlan();
  const COLORREF colour = p ? p->getColor(3) : 0;
  bool pushed = false;
  // The pen is changed only when the colour differs, and pushed remembers this so that the closing
  // call with -1 is made just for a change made here.
  if (cG && cG->penColor != colour) {
    cG->penManage(hdc, 0, colour, 0);
    pushed = true;
  }
  const vector f = locator.unitVector(), l = f.unitVectLeft(), r = f.unitVectRight();
  // The outline stands 12 outside the masonry on all four sides: a block 60 wide and 36 deep gives
  // 84 by 60, starting 12 behind the back.
  const double W = fire.fireWidth + 24.0, L = fire.totalDepth() + 24.0;
  const location P0 = along(along(locator, f, -12), r, W / 2), P1 = along(P0, l, W);
  const location P2 = along(P0, f, L), P3 = along(P1, f, L);
  drawLine(hdc, P0, P1);
  drawLine(hdc, P1, P3);
  drawLine(hdc, P3, P2);
  drawLine(hdc, P2, P0);
  if (pushed) cG->penManage(hdc, 0, 0, -1);
}

void firePlaceC::setRect(RECT& r) { fire.setRect(r, getLocator()); }

void firePlaceC::drawDimen(HDC hdc, int phase) {
  fire.drawDimen(hdc, getLocator(), phase);
  const double keep = length;
  if (dragMark == 2) {
    const plan* p = currentPlan();
    // The length is raised just for the cabinet's own dimension, which is drawn from it, and put
    // back afterwards. A number height of 6 moves it out by 9.
    length += 1.5 * (p ? p->dimNumHeight : 5);
  }
  cabinet::drawDimen(hdc, phase);
  length = keep;
}

std::vector<std::uint8_t> firePlaceC::record(const plan* p) const {
  plat::ByteWriter w(recordSize);
  w.putI16(0, static_cast<int16>(recordSize));
  w.putI16(2, cc::firePlaceC);
  putImage(w, 4, p);
  // Set again after the cabinet's image is written, so the record carries this class code whatever
  // putImage does with it.
  w.putI16(2, cc::firePlaceC);
  fire.put(w, 4 + cabinet::imageSize);
  return w.take();
}

void firePlaceC::write(pictIO& io) {
  // A record the reader would refuse fails the save rather than the next open.
  if (!fire.inBounds()) {
    io.write(nullptr, -1);
    return;
  }
  const std::vector<std::uint8_t> rec = record(currentPlan());
  io.write(reinterpret_cast<const char*>(rec.data()), static_cast<int>(rec.size()));
}

int DoFireDlg(HINSTANCE inst, HWND owner, firePlaceO* inWall, firePlaceC* freeStanding) {
  if (inWall) return DoFireDlg(inst, owner, inWall);
  if (!freeStanding) return 0;
  auto shade = [] {
    viewScene* s = cabPreviewScene();
    if (!s || s->shaded) return;
    s->shaded = 1;
    paintFirePreview();
  };
  // These callbacks hold the bare pointer, so the fireplace must outlive the dialog.
  const firePreview preview{[freeStanding](HWND dlg) { openFirePreview(dlg, freeStanding); }, paintFirePreview,
                            closeFirePreview, shade};
  // Its one colour is the cabinet's second, that of the cabinet body.
  return DoFireDlgFree(inst, owner, freeStanding->fire, freeStanding, [freeStanding] { freeStanding->setFromFire(); },
                       &preview, &freeStanding->colors[1]);
}
