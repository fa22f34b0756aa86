/*
 * Prints a plan or 3D window: a dialog puts the user's choices in globals, and printPlan2, given
 * such choices, draws through a copy of the window's transform set up for the printer's pixels, on
 * one page or on a grid of overlapping pages. While it runs, the slot and conv point at the copy
 * and printConvSave at the window's own transform, so each exit after the switch has to go through
 * restore. printPage2 sends out a single page and reports how it went. The page metrics and
 * scaling helpers also serve the print layout.
 */
#include "output/printplan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "CADN/picture.h"
#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "geometry/dlgfield.h"
#include "geometry/filedlg.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/lengthtext.h"
#include "geometry/messages.h"
#include "geometry/printjob.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "platform/dialog.h"
#include "platform/printer.h"
#include "shell/shelllink.h"
#include "view3d/viewscene.h"

int16 printScreen = 0;
// Plan inches to a printed inch, or 0 to fit the drawing to one page. The dialog shows it as
// sixteenths of an inch to the foot, 192 / printScale: a scale of 48 is 4 sixteenths, a quarter
// inch to the foot.
int16 printScale = 0;
int16 fillPercent = 100;
int16 printSetting = 1;
int16 thickWallLines = 3;
// Height first, width second; getPrinterInfo multiplies the printer's pixels per inch by such a
// pair.
double pCorrection[2] = {1.0, 1.0};
int16 nPrintCopies = 1;
// Percent of the page by which neighbouring pages of a grid overlap.
int16 printOverlap = 2;
int16 printWindow = -1;
genTrans* printConvSave = nullptr;
// Set while a print has switched on shading for a scene that had none, so that restore knows to
// switch it off again.
int16 force3DColor = 0;

namespace {

enum {
  kName = 99, kScreen = 101, kEntire = 102, kColor = 103, kCopies = 104, kFull = 105, kToScale = 106,
  kCopiesLabel = 107, kWallLabel = 108, kScaleLabel = 109, kScaleField = 110, kWallField = 111,
  kHeightScale = 112, kWidthScale = 113, kFill = 114, kSetup = 120, kHelp = 10
};

// Handed to whileNotBusy. SetDlgItemText makes an edit field send EN_CHANGE at once, and if that
// were handled during initDialog, filling kFill would move the radio button to kFull under a
// chosen scale.
bool dlgBusy = false;
bool badCorrection = false;   // a correction field just reported a bad value

bool layoutWindow() { return wAp && printWindNo >= 0 && wAp == wA + printWindNo; }
bool materialsWindow() { return wAp && wAp->kind == 4; }
bool window3D() { return wAp && wAp->kind == 3; }
viewScene* scene3D() { return window3D() ? dynamic_cast<viewScene*>(wAp->mPlan) : nullptr; }
// An overview or a camera view has no scale worth printing to: only an elevation does.
bool scaleAllowed() {
  const viewScene* s = scene3D();
  return !window3D() || (s && s->kind == 1);
}

int readInt(HWND dlg, int id, int fallback) {
  char buf[32];
  GetDlgItemText(dlg, id, buf, sizeof buf);
  // A negative result from icn selects the fallback, and the cap at 32767 lets callers store the
  // value in an int16.
  const long v = icn(buf);
  return v < 0 ? fallback : static_cast<int>(std::min<long>(v, 32767));
}

void showInt(HWND dlg, int id, int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", v);
  SetDlgItemText(dlg, id, buf);
}

void showDouble(HWND dlg, int id, double v) {
  char buf[40];
  cscf(v + 1e-08, buf);
  SetDlgItemText(dlg, id, buf);
}

// A scaling correction must lie within 0.5 to 2.0; otherwise the user hears so and it is 1 again.
bool checkCorrection(HWND dlg, int id) {
  char buf[40];
  GetDlgItemText(dlg, id, buf, sizeof buf);
  const double v = icnf(buf);
  if (v >= 0.5 && v <= 2.0) return true;
  badCorrection = true;
  userErr2(31004);
  showDouble(dlg, id, 1.0);
  return false;
}

void initDialog(HWND dlg) {
  const bool special = materialsWindow() || layoutWindow();
  if (!special) {
    const viewScene* scene = scene3D();
    // Drops a scale left over from an earlier print, so that the dialog does not open with the
    // disabled kToScale button selected.
    if (!scaleAllowed()) printScale = 0;
    if (scene && scene->kind == 2) {
      // A camera sees only what its window shows.
      printScreen = 1;
      EnableWindow(GetDlgItem(dlg, kEntire), FALSE);
    }
    for (int id : {kToScale, kScaleLabel, kScaleField}) EnableWindow(GetDlgItem(dlg, id), scaleAllowed());
    EnableWindow(GetDlgItem(dlg, kWallLabel), !window3D());
    EnableWindow(GetDlgItem(dlg, kWallField), !window3D());
    if (!window3D() && thickWallLines != 0) showInt(dlg, kWallField, thickWallLines);
    CheckRadioButton(dlg, kScreen, kEntire, printScreen == 1 ? kScreen : kEntire);
    char buf[40];
    int pos = 0;
    csc16(printScale > 0 ? 192 / printScale : 4, buf, pos, 0);
    SetDlgItemText(dlg, kScaleField, buf);
    CheckRadioButton(dlg, kFull, kToScale, printScale == 0 ? kFull : kToScale);
    showInt(dlg, kFill, fillPercent);
    showDouble(dlg, kHeightScale, pCorrection[0]);
    showDouble(dlg, kWidthScale, pCorrection[1]);
    const bool colourShown = scene ? scene->shaded != 0 : wAp && !(wAp->options & 0x8000u);
    CheckDlgButton(dlg, kColor, printSetting == 2 && colourShown ? 1 : 0);
  }
  if (layoutWindow()) {
    SetWindowText(dlg, "Layout Printing");
    ShowWindow(GetDlgItem(dlg, kSetup), SW_HIDE);
  }
  char name[160];
  getPrinterName(name, sizeof name);
  SetDlgItemText(dlg, kName, name);
  nPrintCopies = 1;
  SetDlgItemText(dlg, kCopies, "1");
  if (variableItems(dlg, nPrintCopies)) {
    EndDialog(dlg, 0);
    return;
  }
  SetFocus(GetDlgItem(dlg, IDOK));
}

// Copies the fields into the globals. The values are limited again here, because Enter can trigger
// OK while a field still has the focus, before its EN_KILLFOCUS check has run.
void confirm(HWND dlg) {
  printScreen = IsDlgButtonChecked(dlg, kScreen) ? 1 : 0;
  if (!materialsWindow() && !layoutWindow()) {
    if (!window3D()) thickWallLines = static_cast<int16>(std::clamp(readInt(dlg, kWallField, thickWallLines), 0, 20));
    fillPercent = static_cast<int16>(std::clamp(readInt(dlg, kFill, fillPercent), 20, 200));
    printSetting = IsDlgButtonChecked(dlg, kColor) ? 2 : 1;
    if (IsDlgButtonChecked(dlg, kFull)) {
      printScale = 0;
    } else {
      long s = 0;
      if (getDlgItem16(dlg, kScaleField, 0, s) != kFieldNumber) return;
      s = std::clamp<long>(s, 1, 64);
      // The clamp to 1 to 64 keeps the result between 192 and 3, so it cannot become 0, which
      // would mean fitting to the page. The division drops the remainder: 5 sixteenths gives 38,
      // and 192 / 38 shows 5 again.
      printScale = static_cast<int16>(192 / s);
    }
    char buf[40];
    GetDlgItemText(dlg, kHeightScale, buf, sizeof buf);
    pCorrection[0] = std::clamp(icnf(buf), 0.5, 2.0);
    GetDlgItemText(dlg, kWidthScale, buf, sizeof buf);
    pCorrection[1] = std::clamp(icnf(buf), 0.5, 2.0);
  }
  EndDialog(dlg, 1);
}

}  // namespace

// Adapts the colour and copies controls to the selected printer, both at opening and after printer
// setup. 1 means there is no printer, which makes initDialog close the dialog; 0 means the
// controls are set.
int variableItems(HWND dlg, int16& copies) {
  HDC dc = GetPrinterDC();
  if (!dc) {
    userErr2(12019);
    return 1;
  }
  const bool colour = GetDeviceCaps(dc, NUMCOLORS) > 2;
  const int16 esc = SETCOPYCOUNT;
  const bool canCopy = Escape(dc, QUERYESCSUPPORT, sizeof esc, &esc, nullptr) > 0;
  DeleteDC(dc);
  if (!window3D() && !colour) {
    CheckDlgButton(dlg, kColor, 0);
    EnableWindow(GetDlgItem(dlg, kColor), FALSE);
  } else {
    EnableWindow(GetDlgItem(dlg, kColor), TRUE);
  }
  SetDlgItemText(dlg, kColor, window3D() && !colour ? "Shaded" : "Color");
  if (!canCopy) {
    copies = 1;
    SetDlgItemText(dlg, kCopies, "1");
    EnableWindow(GetDlgItem(dlg, kCopies), FALSE);
    EnableWindow(GetDlgItem(dlg, kCopiesLabel), FALSE);
  }
  return 0;
}

BOOL PRNTSETUPDLG(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  return whileNotBusy(dlgBusy, [&] {
    BOOL r = FALSE;
    if (msg == WM_INITDIALOG) {
      badCorrection = false;
      initDialog(dlg);
      r = FALSE;   // the focus is on OK
    } else if (msg == WM_COMMAND) {
      // The 16-bit Windows packing: the control id fills wParam and the notification code is the
      // high word of lParam.
      const int id = static_cast<int>(wp), code = HIWORD(lp);
      r = TRUE;
      switch (id) {
        case kCopies:
          if (code == EN_CHANGE) nPrintCopies = static_cast<int16>(std::max(1, readInt(dlg, kCopies, 1)));
          break;
        case kScaleField:
          if (code == EN_CHANGE) {
            CheckRadioButton(dlg, kFull, kToScale, kToScale);
          } else if (code == EN_KILLFOCUS) {
            long s = 0;
            if (getDlgItem16(dlg, kScaleField, EN_KILLFOCUS, s) == kFieldNumber && (s < 1 || s > 64)) {
              char buf[40];
              int pos = 0;
              csc16(std::clamp<long>(s, 1, 64), buf, pos, 0);
              SetDlgItemText(dlg, kScaleField, buf);
            }
          }
          break;
        case kFill:
          if (code == EN_CHANGE) {
            CheckRadioButton(dlg, kFull, kToScale, kFull);
          } else if (code == EN_KILLFOCUS) {
            const int v = readInt(dlg, kFill, fillPercent);
            if (v < 20 || v > 200) showInt(dlg, kFill, std::clamp(v, 20, 200));
          }
          break;
        case kHeightScale:
        case kWidthScale:
          if (code == EN_KILLFOCUS) checkCorrection(dlg, id);
          break;
        case IDOK:
          // The OK that follows a refused correction (its message took the focus) is not a choice.
          if (badCorrection) {
            badCorrection = false;
            break;
          }
          confirm(dlg);
          break;
        case IDCANCEL: EndDialog(dlg, 0); break;
        case kHelp: helpFcn(helpDialog, 13); break;
        case kSetup:
          if (layoutWindow()) {
            userErr2(12018);
            break;
          }
          DoPrintSetupDlg(cG ? cG->hInstance : nullptr, dlg);
          {
            char name[160];
            getPrinterName(name, sizeof name);
            SetDlgItemText(dlg, kName, name);
          }
          // The printer chosen in setup may differ in colour and copy support, so the controls are
          // adapted again.
          variableItems(dlg, nPrintCopies);
          break;
        default: r = FALSE; break;
      }
    }
    return r;
  });
}

int DoPrntDlg(HINSTANCE inst, HWND owner) {
  const char* name = materialsWindow() || layoutWindow() ? "PrintSetupM" : "PrintSetup";
  return helpedDialog(inst, name, owner, PRNTSETUPDLG, 13) == 1 ? 1 : 0;
}

// The corrections stretch the output by changing what counts as an inch: 300 pixels per inch with
// a width correction of 1.02 become 306, and a page of 2400 pixels then measures about 7.84 inches
// instead of 8. Index 1 goes with the width, index 0 with the height.
int getPrinterInfo(printerInfo& info, const double corrections[2]) {
  HDC dc = GetPrinterDC();
  if (!dc) {
    userErr2(12019);
    return 0;
  }
  info.pageWidth = static_cast<int16>(GetDeviceCaps(dc, HORZRES));
  info.pageHeight = static_cast<int16>(GetDeviceCaps(dc, VERTRES));
  info.pixelsPerInchX = GetDeviceCaps(dc, LOGPIXELSX) * corrections[1];
  info.pixelsPerInchY = GetDeviceCaps(dc, LOGPIXELSY) * corrections[0];
  info.deviceClass = static_cast<int16>(GetDeviceCaps(dc, TECHNOLOGY));
  DeleteDC(dc);
  if (info.pixelsPerInchX <= 0 || info.pixelsPerInchY <= 0 || info.pageWidth <= 0 || info.pageHeight <= 0) {
    userErr2(12039);
    return 0;
  }
  info.pageWidthInches = info.pageWidth / info.pixelsPerInchX;
  info.pageHeightInches = info.pageHeight / info.pixelsPerInchY;
  info.heightScaling = corrections[0];
  info.widthScaling = corrections[1];
  return 1;
}

void scalePrintView(genTrans* view, double fx, double fy) {
  if (view->which() == cc::devTrans3) static_cast<devTrans3*>(view)->setScale(fx, fy);
  else static_cast<devTrans*>(view)->setScale(fx, fy);
}

// For a scene the extent is what the view holds in devExtent. For a plan the view argument is not
// used: setRect measures through the current conv, so the caller must have put the view there
// first. A null plan gives an empty rectangle.
RECT printExtent(genTrans* view, bool scene, plan* p) {
  RECT r{};
  if (scene) {
    const tagLRECT& e = view->devExtent;
    return RECT{static_cast<int>(e.left), static_cast<int>(e.top), static_cast<int>(e.right),
                static_cast<int>(e.bottom)};
  }
  if (p) p->setRect(r);
  return r;
}

void growForFill(RECT& r, int fill) {
  if (fill >= 100 || fill <= 0) return;
  // The growth on each side as a share of the extent: fill 80 gives (1.25 - 1) / 2 = 0.125, so
  // 1000 pixels grow by 125 on both sides to 1250, of which the drawing is 80 percent.
  const double t = (1 / (fill * 0.01) - 1) * 0.5;
  const int gx = static_cast<int>(t * (r.right - r.left)), gy = static_cast<int>(t * (r.bottom - r.top));
  r = RECT{r.left - gx, r.top - gy, r.right + gx, r.bottom + gy};
}

pageGrid pagesFor(int pageWidth, int pageHeight, int overlap, int w, int h) {
  pageGrid g;
  // With 2 percent overlap a 2400 by 3200 page steps by 2352 and 3136 pixels. A drawing of 5000 by
  // 2000 then needs 5000 / 2352 + 1 = 3 pages across and 1 down.
  g.stepX = std::max(1, static_cast<int>(pageWidth * (100 - overlap) * 0.01));
  g.stepY = std::max(1, static_cast<int>(pageHeight * (100 - overlap) * 0.01));
  g.across = w / g.stepX + 1;
  g.down = h / g.stepY + 1;
  // Turned a quarter, with a little lost to the other margins.
  const int sx = std::max(1, static_cast<int>(g.stepX * 0.974)), sy = std::max(1, static_cast<int>(g.stepY * 0.974));
  // Turning the paper swaps the steps. In the same example sy is 3054 and sx 2290, so 5000 / 3054
  // + 1 = 2 times 2000 / 2290 + 1 = 1 makes two pages against three, and printPlan2 puts the
  // choice to the user.
  g.otherPages = (w / sy + 1) * (h / sx + 1);
  return g;
}

// Returns 0 when the page went out, a message number when the spooler ran out of disk or memory or
// failed otherwise, and -1 when the user stopped the job, for which callers show no message.
int printPage2(HDC job, masterPlan* mp, RECT page, int copies) {
  int stage = 0;
  mp->drawPlan(job, page, stage, 1);
  if (wAp && wAp->kind == 1 && (wAp->options & 0x1000u))
    if (picture* pic = getCadPtr()) pic->drawPict(job, page, 1);
  if (copies != 1) {
    const int16 n = static_cast<int16>(copies);
    int16 got = 0;
    Escape(job, SETCOPYCOUNT, sizeof n, &n, &got);
  }
  const int r = Escape(job, NEWFRAME, 0, nullptr, nullptr);
  if (r >= 0) return 0;
  if (r == SP_OUTOFDISK) return 12620;
  if (r == SP_OUTOFMEMORY) return 12120;
  return bUserAbort ? -1 : 12020;
}

int printPlan2(HWND window, HINSTANCE inst, masterPlan* mp, int screen, int scale, int copies,
               const double corrections[2], int setting, int fill, int wallLines) {
  auto* scene = dynamic_cast<viewScene*>(mp);
  auto* p = scene ? scene->scenePlan : dynamic_cast<plan*>(mp);
  if (!p || !wAp || !wAp->conv || !cG) return 0;
  if (scene ? wAp->kind != 3 : wAp->kind != 1) return 0;
  const std::string jobName = std::string(cG->title) + ": " + getFileName(p->fileName.c_str());
  printerInfo info;
  if (!getPrinterInfo(info, corrections)) return 0;
  RECT page{0, 0, info.pageWidth, info.pageHeight};

  windArray* slot = wAp;
  genTrans* own = slot->conv;
  auto* own3 = own->which() == cc::devTrans3 ? static_cast<devTrans3*>(own) : nullptr;
  auto* own2 = dynamic_cast<devTrans*>(own);
  if (scene ? !own3 : !own2) return 0;
  cG->wallPenWidth = static_cast<int16>(wallLines);
  devTrans3* view3 = scene ? cHeapNew(new devTrans3, 23) : nullptr;
  devTrans* view2 = scene ? nullptr : cHeapNew(new devTrans, 23);
  genTrans* view = scene ? static_cast<genTrans*>(view3) : view2;
  view->assign(own);
  printConvSave = own;
  printWindow = static_cast<int16>(slot - wA);
  slot->conv = view;
  conv = view;
  const double aspect = -info.pixelsPerInchY / info.pixelsPerInchX;
  // A perspective follows the eye's place on the device, which every move of the view shifts.
  auto settle = [&] {
    if (view3 && view3->perspective) view3->setDevPers();
  };

  // Undoes the changes to shared state and deletes the copy, so it must run exactly once on each
  // path from here on. conv and conv3D are set back before the deletion because they may point at
  // the copy.
  auto restore = [&] {
    slot->conv = printConvSave;
    if (wAp == slot) conv = printConvSave;
    if (conv3D == view3) conv3D = own3;
    printConvSave = nullptr;
    printWindow = -1;
    cG->wallPenWidth = 0;
    if (force3DColor && scene) scene->shaded = 0;
    force3DColor = 0;
    cG->printMode = 0;
    fontclass::printCharSetup(1);
    cHeapDelete(view);
  };
  auto setPrintMode = [&] {
    cG->printMode = static_cast<int16>(setting);
    if (scene && setting == 2 && !scene->shaded) {
      force3DColor = 1;
      scene->shadeAllSurfaces(0);
      scene->shaded = 1;
    }
    if (info.deviceClass == DT_PLOTTER) {
      fontclass::printCharSetup(255);
      // Added after the setting is in, so that printMode carries both: a setting of 2 on a plotter
      // gives 10.
      cG->printMode = static_cast<int16>(cG->printMode + 8);
    }
  };

  HDC job = nullptr;
  // The view is placed: the job opens and the print mode is set; false, with all restored, when
  // no job opened.
  auto start = [&] {
    settle();
    job = startPrint(window, inst, jobName.c_str());
    if (!job) {
      restore();
      return false;
    }
    setPrintMode();
    return true;
  };
  int err = 0;
  view->aspect = aspect;
  if (scale > 0) {
    // One plan inch becomes pixelsPerInchX / scale pixels across, and as much down through the aspect.
    const double across = info.pixelsPerInchX / scale;
    const double now = view3 ? std::abs(view3->toDevT.sx) : std::abs(view2->toDevT.matrix[0][0]);
    const double nowY = view3 ? std::abs(view3->toDevT.sy) : std::abs(view2->toDevT.matrix[1][1]);
    if (now <= 0 || nowY <= 0) {
      restore();
      return 0;
    }
    // The copy still has the window's scale, so each factor is the wanted scale over the present
    // one. With 300 by 600 pixels per inch and scale 48, a plan inch becomes 6.25 pixels across
    // and 6.25 * 2 = 12.5 down.
    scalePrintView(view, across / now, across * std::abs(aspect) / nowY);
    RECT ext{};
    if (screen) {
      RECT client;
      GetClientRect(window, &client);
      ext = RECT{0, 0, static_cast<int>(client.right * across / now),
                 static_cast<int>(client.bottom * across * std::abs(aspect) / nowY)};
    } else {
      ext = printExtent(view, scene, p);
    }
    const int W = ext.right - ext.left, H = ext.bottom - ext.top;
    const pageGrid g = pagesFor(info.pageWidth, info.pageHeight, printOverlap, W, H);
    int ask = 0;
    if (g.otherPages < g.pages()) {
      char inserts[64];
      const int n = std::snprintf(inserts, sizeof inserts, "%d%c%s%c%d", g.pages(), 0,
                                  info.pageWidth < info.pageHeight ? "landscape" : "portrait", 0, g.otherPages);
      (void)n;
      ask = userErr2(12906, inserts, 3);
    } else if (g.pages() >= 2) {
      char inserts[16];
      std::snprintf(inserts, sizeof inserts, "%d", g.pages());
      ask = userErr2(12907, inserts, 1);
    }
    // A nonzero answer to either question calls the print off before a job is opened.
    if (ask) {
      restore();
      return 0;
    }
    // The drawing sits in the middle of the page grid.
    view->translate((g.across * g.stepX - W) / 2 - ext.left, (g.down * g.stepY - H) / 2 - ext.top);
    view->devWidth = info.pageWidth;
    view->devHeight = info.pageHeight;
    if (!start()) return 0;
    for (int col = 0; col < g.across && err == 0; ++col) {
      for (int row = 0; row < g.down; ++row) {
        // Each page maps the model afresh: nothing cached for another page may be taken for it.
        if (view3) view3->resetCounts();
        err = printPage2(job, mp, page, copies);
        if (err) break;
        view->translate(0, -g.stepY);
        settle();
      }
      // After a full column the view has gone up by down * stepY; this takes it back to the top
      // row and moves on one column.
      view->translate(-g.stepX, g.down * g.stepY);
      settle();
    }
  } else {
    // setDev first fits the window's view to the page; for the whole drawing, the extent measured
    // in that view is then grown for the margin and rescaled to fill the page.
    view->setDev(info.pageWidth, info.pageHeight);
    // The printer's own proportions of a pixel, where they differ from the screen's.
    if (genTrans::statAspect < 0 && std::abs(aspect / genTrans::statAspect - 1) > 1e-9)
      scalePrintView(view, 1.0, aspect / genTrans::statAspect);
    if (!screen) {
      RECT r = printExtent(view, scene, p);
      growForFill(r, fill);
      view->rescale(r);
    }
    if (!start()) return 0;
    if (view3) view3->resetCounts();
    err = printPage2(job, mp, page, copies);
  }
  // Runs whether or not a page failed, and before endPrint and the repaint, so that drawing from
  // then on uses the window's own transform.
  restore();
  endPrint(window, job, err == 0);
  // A repaint that came while the pages went out drew through the printer's view.
  InvalidateRect(window, nullptr, TRUE);
  if (err > 0) {
    userErr2(err);
    return 0;
  }
  return 1;
}
