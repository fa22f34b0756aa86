// A view placed on a print layout: its outline, and inside it the view at the layout's scale.
#include <cmath>
#include <utility>

#include "CADN/cadfigures.h"
#include "CADN/picture.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "output/printlayout.h"
#include "plan/plan.h"
#include "platform/gdi.h"
#include "shell/shelllink.h"

layoutBox::layoutBox(const pvector& axis, double h) : box(axis, h) {}

layoutBox::~layoutBox() {
  if (boxView) cHeapDelete(boxView);
}

int16 layoutBox::which() const { return cc::layoutBox; }

namespace {

double scaleOf(genTrans* t) { return t ? t->devOvrLog() : 0.0; }

// Whether the terms of a view's transform, scaled by c, keep to what they hold: finite, and
// scale factors that still have an inverse. A view read from a damaged layout may ask for a scale
// past that; scaled anyway it would be saved as a file that cannot be read again.
template <class Transform>
bool scalableBy(const Transform& t, int n, double c, double most) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (!(std::fabs(t.matrix[i][j] * c) <= most)) return false;
  for (double s : {double(t.sx), double(t.sy)})
    if (!(std::fabs(s * c) <= most && std::fabs(s * c) >= 1 / most)) return false;
  return true;
}

bool scalableBy(genTrans* t, double c) {
  if (!(c > 0) || !std::isfinite(c)) return false;
  if (t->which() == cc::devTrans3) {
    const transform3& d = static_cast<devTrans3*>(t)->toDevT;
    const double sz = std::fabs(d.sz * c);
    return scalableBy(d, 4, c, 1e30) && sz <= 1e30 && sz >= 1e-30;
  }
  return scalableBy(static_cast<devTrans*>(t)->toDevT, 3, c, 1e300);
}

// The device rectangle of a box in the view that draws the layout, one pixel in on every side.
RECT inner(box& b) {
  tagFRECT f{};
  b.setDevRect(f);
  return RECT{static_cast<int>(std::ceil(std::fmin(f.left, f.right))) + 1,
              static_cast<int>(std::ceil(std::fmin(f.top, f.bottom))) + 1,
              static_cast<int>(std::floor(std::fmax(f.left, f.right))) - 1,
              static_cast<int>(std::floor(std::fmax(f.top, f.bottom))) - 1};
}

}  // namespace

bool layoutBox::takeSnapshot(std::vector<plotLines> lines) {
  if (lines.size() > kMaxSnapshotLines) return false;
  snapshot = std::move(lines);
  return true;
}

bool layoutBox::shows3D() const { return !snapshot.empty() || (boxView && boxView->which() == cc::devTrans3); }

void layoutBox::scaleView(double factor) {
  if (!boxView || !(factor > 0) || !std::isfinite(factor)) return;
  // The view's scale is kept as its ratio to the layout window's, which every drawing follows
  // (a preview drawn at the resize's scale has followed that one already).
  scaleRatio *= factor;
  keepPrintedScale(conv);
}

void layoutBox::keepPrintedScale(genTrans* layoutView) {
  const double layoutScale = scaleOf(layoutView);
  if (!boxView || !(layoutScale > 0) || !(scaleOf(boxView) > 0)) return;
  const double c = scaleRatio / (scaleOf(boxView) / layoutScale);
  if ((c < 0.999999 || c > 1.000001) && scalableBy(boxView, c) && std::isfinite(snapshotX * c) &&
      std::isfinite(snapshotY * c)) {
    scalePrintView(boxView, c, c);
    snapshotX *= c;
    snapshotY *= c;
  }
}

void layoutBox::shiftView(int dx, int dy) {
  if (shows3D()) {
    snapshotX += dx;
    snapshotY += dy;
  } else if (boxView) {
    boxView->translate(dx, dy);
  }
}

void layoutBox::draw(HDC hdc) {
  if (!hdc) return;
  if ((lineColor == 255 && lineStyle == 255) || viewless || !cG) {
    box::draw(hdc);
  } else {
    cG->penManage(hdc, PS_SOLID, lineColor == 255 ? 0xFFFFFFFFul : cadLinkGetColor(lineColor), lineStyle);
    box::draw(hdc);
    cG->penManage(hdc, 0, 0, -1);
  }
  genTrans* layoutView = conv;
  if (viewless || !boxView || !layoutView || !wA || sourceSlot < 0 || sourceSlot >= kWindowSlots) return;
  picture* pic = cadPicture();
  RECT clip = inner(*this);
  if (pic && pic->frame) {
    const RECT page = inner(*pic->frame);
    clip = RECT{std::max(clip.left, page.left), std::max(clip.top, page.top), std::min(clip.right, page.right),
                std::min(clip.bottom, page.bottom)};
  }
  if (clip.right <= clip.left || clip.bottom <= clip.top) return;

  keepPrintedScale(layoutView);
  tagFRECT f{};
  setDevRect(f);
  const int cornerX = static_cast<int>(std::lround(std::fmin(f.left, f.right)));
  const int cornerY = static_cast<int>(std::lround(std::fmin(f.top, f.bottom)));

  const int level = SaveDC(hdc);
  IntersectClipRect(hdc, clip.left, clip.top, clip.right, clip.bottom);
  {
    keepCurrentWindow keep;
    const tagLRECT extent = boxView->devExtent;
    boxView->toDevSave();
    boxView->translate(cornerX, cornerY);
    if (!snapshot.empty()) {
      if (boxView->which() == cc::devTrans3 && placedScale > 0) {
        auto* view3 = static_cast<devTrans3*>(boxView);
        drawPlotterLines2(hdc, snapshot.data(), snapshotCount(), *view3, scaleOf(boxView) / placedScale,
                          devTrunc(cornerX + double(devTrunc(snapshotX))),
                          devTrunc(cornerY + double(devTrunc(snapshotY))));
      }
    } else if (windArray& src = wA[sourceSlot]; src.hWnd && src.kind == 1 && src.mPlan) {
      makeSlotCurrent(&src);
      conv = boxView;
      const unsigned shown = src.displayed, options = src.options;
      src.displayed = static_cast<uint16>(boxFlags);  // the flags as the window had them when placed
      src.options = static_cast<uint16>(boxFlags2);
      const int16 pen = cG->wallPenWidth;
      if (cG->printMode) cG->wallPenWidth = boxWallLines;
      int stage = 0;
      RECT r = clip;
      src.mPlan->drawPlan(hdc, r, stage, gPI.layoutMode);
      if ((boxFlags2 & 0x1000) && static_cast<plan*>(src.mPlan)->cadPict)
        static_cast<plan*>(src.mPlan)->cadPict->drawPict(hdc, r, 1);
      cG->wallPenWidth = pen;
      src.displayed = shown;
      src.options = options;
    }
    boxView->toDevRestore();
    boxView->devExtent = extent;
  }
  RestoreDC(hdc, level);
}
