// The print layout window: making it, placing views on its page and printing the page.
#include "output/printlayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CADN/cadfigures.h"
#include "CADN/picture.h"
#include "CADN/point.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "geometry/filedlg.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/printjob.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "platform/printer.h"
#include "platform/window.h"
#include "shell/shelllink.h"
#include "view3d/viewscene.h"

// Filled by printLayout2 or openPrintLayout; printLayWind refuses to place a view until
// pixelsPerInchX is positive, because it divides by it.
printerInfo gPI;

namespace {

constexpr int kBoxSite = 19, kViewSite = 23;

windArray* layoutSlot() {
  return wA && printWindNo >= 0 && printWindNo < kWindowSlots && wA[printWindNo].hWnd ? &wA[printWindNo] : nullptr;
}

plan* planIn(windArray* s) {
  return s && s->mPlan && s->mPlan->which() == cc::plan ? static_cast<plan*>(s->mPlan) : nullptr;
}

picture* layoutPicture() {
  plan* p = planIn(layoutSlot());
  return p ? p->cadPict : nullptr;
}

// The extent of the slot's drawing in view, which is current only while the plan is measured.
RECT extentIn(genTrans* view, windArray& slot) {
  if (slot.kind == 3) return printExtent(view, true, nullptr);
  keepCurrentWindow keep;
  conv = view;
  return printExtent(view, false, planIn(&slot));
}

}  // namespace

// Making the layout takes two steps: command 101 opens an ordinary window in the slot picked here,
// and the posted command 224 turns it into the layout after this call. The slot number in
// printWindNo links the two.
int printLayout() {
  if (!cG || !wA) return 0;
  if (layoutSlot()) {
    userErr2(12032);
    return 0;
  }
  int slot = -1;
  for (int i = 0; i < kWindowSlots && slot < 0; ++i)
    if (!wA[i].hWnd) slot = i;
  if (slot < 0) {
    userErr2(12031);
    return 0;
  }
  // SendMessage returns once the command was handled, so the next line can tell by the slot's hWnd
  // whether the window came up.
  SendMessage(cG->hwndFrame, WM_COMMAND, 101, 0);
  if (!wA[slot].hWnd) return 0;
  printWindNo = static_cast<int16>(slot);
  PostMessage(wA[slot].hWnd, WM_COMMAND, 224, 0);
  return 1;
}

int printLayout2(int setting) {
  windArray* slot = layoutSlot();
  plan* p = planIn(slot);
  if (!slot || slot != wAp || !p) return 0;
  const int index = static_cast<int>(slot - wA);
  const double corrections[2] = {1.0, 1.0};
  if (!getPrinterInfo(gPI, corrections)) {
    // Without a printer there is no page: the window stays an ordinary plan.
    printWindNo = -1;
    newSetTitle(index);
    return 0;
  }
  newSetTitle(index);
  if (!slot->cadMode) SendMessage(slot->hWnd, WM_COMMAND, 660, 0);
  gPI.layoutMode = static_cast<int16>(setting);
  p->textSize = 0.1f;
  picture* pic = p->cadPict;
  if (!pic) return 0;
  const double w = gPI.pageWidthInches, h = gPI.pageHeightInches;
  // The frame's axis starts in the middle of the page's top edge and runs down, so the frame's
  // height is the page width and its length the page height. A page of 8 by 10.5 inches gets an
  // axis from (4, 0) to (4, -10.5) and a height of 8.
  auto* frame = cHeapNew(new pictframe(pvector(location(w * 0.5, 0.0), vector(0.0, -1.0, h, -2)), w), kBoxSite);
  if (frame->listIndex < 0) pic->addA(frame);  // a new figure joins the current drawing by itself
  pic->frame = frame;
  pic->showFlags |= 0x40;
  picture::mSpecial = 2;
  // The window shows the whole page: Fill Window fits the plan's items, and a new layout has none.
  if (auto* view = dynamic_cast<devTrans*>(slot->conv)) {
    keepCurrentWindow keep;
    conv = view;
    tagFRECT f{};
    frame->setDevRect(f);
    // A margin of a twentieth on each side: a frame from pixel 100 to 500 is 400 wide, so the
    // window is fitted to 80 to 520. The fmin and fmax calls keep the rectangle upright when the
    // view flips an axis.
    const double mx = std::fabs(f.right - f.left) * 0.05, my = std::fabs(f.bottom - f.top) * 0.05;
    RECT r{static_cast<int>(std::fmin(f.left, f.right) - mx), static_cast<int>(std::fmin(f.top, f.bottom) - my),
           static_cast<int>(std::fmax(f.left, f.right) + mx), static_cast<int>(std::fmax(f.top, f.bottom) + my)};
    if (r.right - r.left > 1 && r.bottom - r.top > 1) view->rescale(r);
    setScrollThumb(slot->hWnd, view);
    // The layout snaps to the fine grid entry, at a distance that follows the page's scale.
    picture::setMin(view, 1);
  }
  InvalidateRect(slot->hWnd, nullptr, TRUE);
  return 1;
}

// Works in three stages: a copy of the window's transform is sized in printer pixels, the box is
// made from that size in inches and takes its hidden lines or display flags, and last the copy is
// scaled to the layout window's pixels. Until the copy is stored in boxView, an early exit has to
// delete it.
int printLayWind(int screen, int scale, int fill, int wallLines) {
  if (!wAp || !wAp->hWnd) return 0;
  if (wAp->kind == 4) {
    userErr2(12030);
    return 0;
  }
  windArray* lay = layoutSlot();
  picture* pic = layoutPicture();
  if (!lay || lay == wAp || !pic || !pic->frame || !lay->conv || !wAp->conv || gPI.pixelsPerInchX <= 0) return 0;
  windArray& slot = *wAp;
  const bool threeD = slot.kind == 3;
  auto* scene = threeD ? dynamic_cast<viewScene*>(slot.mPlan) : nullptr;
  if (threeD ? !scene || slot.conv->which() != cc::devTrans3 : slot.conv->which() != cc::devTrans) return 0;

  genTrans* view = threeD ? static_cast<genTrans*>(cHeapNew(new devTrans3, kViewSite))
                          : static_cast<genTrans*>(cHeapNew(new devTrans, kViewSite));
  view->assign(slot.conv);
  RECT client{};
  GetClientRect(slot.hWnd, &client);
  const int winW = std::max(1, static_cast<int>(client.right)), winH = std::max(1, static_cast<int>(client.bottom));
  const double ppi = gPI.pixelsPerInchX;
  double boxW = 0, boxH = 0;
  if (scale == 0) {
    // Without a scale the box takes half the page width and the window's proportions: on a page
    // 2400 pixels wide at 300 per inch, an 800 by 600 window gives 1200 by 900 pixels, a box of 4
    // by 3 inches.
    const int dw = gPI.pageWidth / 2, dh = static_cast<int>(gPI.pageWidth / 2.0 * winH / winW);
    view->setDev(dw, dh);
    boxW = dw / ppi;
    boxH = dh / ppi;
    if (!screen) {
      RECT e = extentIn(view, slot);
      growForFill(e, fill);
      if (e.right > e.left && e.bottom > e.top) view->rescale(e);
    }
  } else {
    const double now = view->devOvrLog();
    if (!(now > 0)) {
      cHeapDelete(view);
      return 0;
    }
    // One plan inch is to cover ppi / scale printer pixels. With 300 pixels per inch and scale 48
    // that is 6.25, so a window showing 0.5 pixels per inch is enlarged by 12.5.
    const double f = (ppi / scale) / now;
    scalePrintView(view, f, f);
    RECT e = screen ? RECT{0, 0, static_cast<int>(winW * f), static_cast<int>(winH * f)} : extentIn(view, slot);
    const int W = std::max(1, static_cast<int>(e.right - e.left)), H = std::max(1, static_cast<int>(e.bottom - e.top));
    boxW = W / ppi;
    boxH = H / ppi;
    if (boxW > pic->frame->height || boxH > pic->frame->length) {
      userErr2(12034);
      cHeapDelete(view);
      return 0;
    }
    view->devWidth = W;
    view->devHeight = H;
    view->rescale(e);
  }

  location top(gPI.pageWidthInches * 0.5, -1.5);
  if (lobject* o = pic->points.numNodes() > 0 ? pic->points.at(0) : nullptr) {
    // The first point in the layout's drawing becomes the box's top left corner: with a point at
    // (2, -3) and a box 4 inches wide, the axis starts at (4, -3).
    const location& first = *static_cast<point*>(o);
    top = location(first.x + boxW / 2, first.y);
  }
  layoutBox* b = nullptr;
  {
    // A new figure joins the drawing of the current window: the layout's.
    keepCurrentWindow keep;
    makeSlotCurrent(lay);
    b = cHeapNew(new layoutBox(pvector(top, vector(0.0, -1.0, boxH, -2)), boxW), kBoxSite);
    if (b->listIndex < 0) pic->addA(b);
  }
  b->sourceSlot = static_cast<int16>(&slot - wA);
  b->boxView = view;
  // Kept in printer pixels per plan inch, so it has to be read before the view is scaled to the
  // layout window below.
  b->placedScale = view->devOvrLog();
  if (threeD) {
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    keepCurrentWindow keep;
    genTrans* own = slot.conv;
    // The slot and conv both point at the copy while the scene is drawn, so that the hidden lines
    // come out in printer pixels. The slot gets its own transform back before the result is
    // tested, which covers both exits.
    slot.conv = view;
    conv = view;
    RECT all{0, 0, view->devWidth, view->devHeight};
    int stage = 0;
    scene->drawPlan(nullptr, all, stage, 1);
    const bool taken = b->takeSnapshot(getPlotterLines(*scene));
    slot.conv = own;
    SetCursor(old);
    if (!taken) {
      // A box whose lines could not be counted in the layout's file would not open again.
      userErr2(12036);
      {
        keepCurrentWindow keepLayout;
        makeSlotCurrent(lay);
        pic->removeA(b);
      }
      // The picture gave up the box just before, and deleting the box also frees the view it owns.
      cHeapDelete(b);
      return 0;
    }
  } else {
    b->boxFlags = static_cast<int16>(slot.displayed);
    b->boxFlags2 = static_cast<int16>(slot.options);
  }
  // From printer pixels to the layout window's pixels.
  const double layoutScale = lay->conv->devOvrLog();
  // A layout shown at 50 pixels per inch makes an 8 inch page 400 pixels wide; against 2400
  // printer pixels c is 1/6. A view at 6.25 printer pixels per plan inch then drops to about 1.04,
  // and scaleRatio becomes 1.04 / 50, which is 1/48.
  const double c = layoutScale * gPI.pageWidthInches / gPI.pageWidth;
  scalePrintView(view, c, c);
  b->scaleRatio = layoutScale > 0 ? view->devOvrLog() / layoutScale : 1.0;
  b->boxPrintScale = static_cast<int16>(scale);
  b->boxScreen = static_cast<int16>(screen);
  b->boxWallLines = static_cast<int16>(wallLines);
  InvalidateRect(lay->hWnd, nullptr, TRUE);
  return 1;
}

int printLayOut(HWND window) {
  windArray* slot = layoutSlot();
  plan* p = planIn(slot);
  picture* pic = p ? p->cadPict : nullptr;
  if (!slot || !p || !pic || !pic->frame || !cG || !slot->conv || slot->conv->which() != cc::devTrans) return 0;
  const std::string job = std::string(cG->title) + ": " + getFileName(p->fileName.c_str()) + ", layout";
  HDC dc = startPrint(window, cG->hInstance, job.c_str());
  if (!dc) return 0;
  cG->printMode = gPI.layoutMode;
  const RECT page{0, 0, gPI.pageWidth, gPI.pageHeight};
  auto* own = static_cast<devTrans*>(slot->conv);
  auto* view = cHeapNew(new devTrans, kViewSite);
  view->assign(own);
  view->aspect = -gPI.pixelsPerInchY / gPI.pixelsPerInchX;
  // The factors bring the drawing to one printed inch per drawing inch: 300 pixels per inch over a
  // window at 50 is 6. Each axis has its own factor, since a printer's pixels need not be square.
  const double nowX = std::abs(own->toDevT.matrix[0][0]), nowY = std::abs(own->toDevT.matrix[1][1]);
  if (nowX > 0 && nowY > 0) view->setScale(gPI.pixelsPerInchX / nowX, gPI.pixelsPerInchY / nowY);
  {
    // The page frame's top left corner is the page's origin.
    keepCurrentWindow keep;
    conv = view;
    tagFRECT f{};
    pic->frame->setDevRect(f);
    view->translate(-static_cast<int>(std::lround(std::fmin(f.left, f.right))),
                    -static_cast<int>(std::lround(std::fmin(f.top, f.bottom))));
  }
  view->devWidth = gPI.pageWidth;
  view->devHeight = gPI.pageHeight;
  printConvSave = own;
  printWindow = static_cast<int16>(slot - wA);
  slot->conv = view;
  if (wAp == slot) conv = view;
  if (gPI.deviceClass == DT_PLOTTER) fontclass::printCharSetup(255);
  int err = 0;
  {
    keepCurrentWindow keep;
    makeSlotCurrent(slot);
    err = printPage2(dc, p, page, 1);
  }
  // The window's own transform must be back in the slot and in conv before the copy is deleted, or
  // both would point at freed memory.
  slot->conv = own;
  if (conv == view) conv = own;
  printConvSave = nullptr;
  printWindow = -1;
  cG->printMode = 0;
  fontclass::printCharSetup(1);
  cHeapDelete(view);
  endPrint(window, dc, err == 0);
  InvalidateRect(slot->hWnd, nullptr, TRUE);
  if (err > 0) {
    userErr2(err);
    return 0;
  }
  return 1;
}

int openPrintLayout(int slotIndex) {
  if (!wA || slotIndex < 0 || slotIndex >= kWindowSlots || !wA[slotIndex].hWnd) return 0;
  windArray& slot = wA[slotIndex];
  plan* p = planIn(&slot);
  if (!p) return 0;
  if (!p->cadPict) {
    bool damaged = false;
    p->cadPict = picture::cadRead(p->fileName.empty() ? nullptr : p->fileName.c_str(), 0, &damaged);
    if (damaged) p->readPartial = true;
  }
  picture* pic = p->cadPict;
  if (!pic || !pic->frame || !(pic->showFlags & 0x40)) {
    userErr2(12037);
    return 0;
  }
  if (!slot.cadMode) SendMessage(slot.hWnd, WM_COMMAND, 660, 0);
  const double corrections[2] = {1.0, 1.0};
  if (!getPrinterInfo(gPI, corrections)) return 0;
  gPI.layoutMode = 1;
  // Frame and printer page may differ by up to a hundredth of an inch, which absorbs rounding:
  // 8.005 against 8 passes, 8.02 does not.
  if (std::fabs(pic->frame->height - gPI.pageWidthInches) > 0.01 ||
      std::fabs(pic->frame->length - gPI.pageHeightInches) > 0.01) {
    userErr2(12038);
    return 0;
  }
  // Assigned after the checks above, so that a refused file does not become the layout window.
  printWindNo = static_cast<int16>(slotIndex);
  newSetTitle(slotIndex);
  pic->showFlags |= 0x40;
  picture::mSpecial = 2;
  InvalidateRect(slot.hWnd, nullptr, TRUE);
  return 1;
}

int layoutChkPlanDel(int slot) {
  picture* pic = layoutPicture();
  if (!pic || slot < 0 || slot >= kWindowSlots || slot == printWindNo || wA[slot].kind != 1) return 0;
  for (int i = 0; i <= pic->figures.lastSlot(); ++i) {
    auto* f = static_cast<cadObjectC*>(pic->figures.at(i));
    if (!f || f->which() != cc::layoutBox) continue;
    const auto* b = static_cast<const layoutBox*>(f);
    // A box with a snapshot does not need its source window for its lines, so it does not hold
    // that window open; neither does one marked viewless.
    if (b->sourceSlot == slot && b->snapshot.empty() && !b->viewless) return 1;
  }
  return 0;
}
