// The wall dialog ("WallSpec") and the railing dialog ("RailSpec").
#include "plan/walldlg.h"

#include <algorithm>
#include <cmath>

#include "cabinets/cabinet.h"
#include "geometry/classcode.h"
#include "geometry/dlgfield.h"
#include "geometry/dlgpane.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"
#include "geometry/devtrans3.h"
#include "geometry/heapcheck.h"
#include "view3d/plan3d.h"
#include "view3d/previewdraw.h"
#include "view3d/viewscene.h"

// The dialog procedures receive no context of their own, so the wall being edited is passed
// through these globals. Each is set just before its dialog runs and cleared after it; while one
// is null, the matching procedure answers FALSE to every message.
wall* wallDlg = nullptr;
wall* railDlg = nullptr;
// 1 while the railing dialog runs on top of the wall dialog. The railing dialog then leaves the
// plan's 3D update and change count alone, because the wall dialog does both when it closes.
int railFromWall = 0;

namespace {

constexpr int kThick = 101, kFirstBox = 111, kRailing = 117, kDefine = 121, kHelp = 10;
constexpr int kMinThick = 16, kMaxThick = 320;  // sixteenths: 1 to 20 inches

// Set while a command is being handled. Writing to controls or opening another dialog can send
// messages back into the same procedure, and those are turned away until the first command is
// done.
bool gWallBusy = false;
// The wall's flags as they stood when the dialog opened. Cancel puts them back, and OK compares
// against them.
BYTE gKeptFlags = 0;
// True once the nested railing dialog has ended with OK. Its style is then already in the wall,
// and Cancel does not take it back.
bool gRailConfirmed = false;

bool gRailBusy = false;
BYTE gPreviewStyle = 0;  // the style being chosen; the wall takes it at OK only
HWND gRailPreview = nullptr;
bool gPreviewShaded = false;
// The piece of railing the preview shows, which belongs to no plan, and the preview's own view
// and scene; all three live as long as the dialog.
wall* dispWall = nullptr;
devTrans3* gRailView = nullptr;
viewScene* gRailScene = nullptr;

void openRailPreview(HWND dlg, const wall* w) {
  // Made with no current plan, so that it joins none.
  masterPlan* keep = cPlan;
  cPlan = nullptr;
  // The wall's thickness is held in sixteenths and the constructor is given inches: 72 becomes
  // 4.5.
  dispWall = cHeapNew(new wall(pvector(location(0, 0), location(60, 0), 1), nullptr, nullptr, w->thick / 16.0), 22);
  // The current plan is put back before the null test, so a failed allocation cannot leave the
  // program without one.
  cPlan = keep;
  if (!dispWall) return;
  // Its number only marks it in the preview's own model.
  dispWall->wallNo = 0;
  dispWall->wallFlags = w->wallFlags;
  dispWall->railStyle = w->railStyle;
  pvector line(location(0, 0), location(36, 0), 1);
  RECT rc;
  if (HWND pane = GetDlgItem(dlg, 19)) {
    GetClientRect(pane, &rc);
    setupDispDlg(line, 48.0f, 96.0f, rc, &gRailView, &gRailScene, 0);
  }
}

void dropRailPreview() {
  dropPreviewScene(gRailScene, gRailView);
  if (dispWall) {
    masterPlan* keep = cPlan;
    // As in openRailPreview, no plan is current while the piece is deleted, since it belongs to
    // none.
    cPlan = nullptr;
    cHeapDelete(dispWall);
    cPlan = keep;
    dispWall = nullptr;
  }
}

plan* dlgPlan() { return currentPlan(); }

void enableItem(HWND dlg, int id, bool on) {
  if (HWND c = GetDlgItem(dlg, id)) EnableWindow(c, on ? TRUE : FALSE);
}

// The thickness typed, in sixteenths, held to 1 to 20 inches; false when the text is no length.
bool readThick(HWND dlg, int notify, long& v) {
  if (getDlgItem16(dlg, kThick, notify, v) != kFieldNumber) return false;
  const long held = std::clamp<long>(v, kMinThick, kMaxThick);
  // The field is rewritten only when the value was out of range, so the user sees what will be
  // used: 25 inches is 400 sixteenths, held to 320, and the field then shows 20 inches.
  if (held != v) setDlgItem16(dlg, kThick, static_cast<int>(held), 0, 0);
  v = held;
  return true;
}

// Every other wall at each of w's vertices.
template <class F>
void forNeighbours(wall* w, F f) {
  // A wall that shares both ends with w is visited twice, so f must be harmless when repeated. It
  // must also leave the wallsHere lists alone, because the next node is read after f returns.
  for (int i = 0; i < w->numVerts(); ++i)
    for (pnode* n = w->vert(i)->wallsHere.get(); n; n = n->next)
      if (n->item != w) f(static_cast<wall*>(n->item));
}

// Nothing in the wall changes until the thickness has been accepted. After that come flags,
// thickness, the things that depend on the faces, and last the 3D update, which needs all of them
// in place.
void wallOK(HWND dlg, wall* w) {
  long t = w->thick;
  // Enter ends the dialog without leaving the field: the thickness is checked here as well.
  // Text that is no length is reported and keeps the dialog open.
  if (!readThick(dlg, EN_KILLFOCUS, t)) return;
  const BYTE before = gKeptFlags;
  BYTE flags = w->wallFlags;
  for (int i = 0; i < 7; ++i) {
    // Box 111 + i stands for bit i, so the railing box, 117, is bit 6. A box absent from the
    // dialog leaves its bit as it was, and bit 7 is never touched.
    if (!GetDlgItem(dlg, kFirstBox + i)) continue;
    if (IsDlgButtonChecked(dlg, kFirstBox + i))
      flags = static_cast<BYTE>(flags | (1 << i));
    else
      flags = static_cast<BYTE>(flags & ~(1 << i));
  }
  w->wallFlags = flags;
  // Only a change of this bit matters. If it was set before, rooms are reached through the
  // neighbouring walls; if it has just been set, through the wall itself.
  if ((before ^ flags) & wfNoRoom) {
    if (before & wfNoRoom)
      forNeighbours(w, [](wall* o) { o->invalidateRoom(); });
    else
      w->invalidateRoom();
  }
  // Taken before the new thickness is stored, as the old one is lost on the next line. Negative
  // when the wall gets thinner.
  const int d = static_cast<int>(t) - w->thick;
  w->thick = static_cast<int16>(t);
  EndDialog(dlg, 1);
  w->regen = 1;
  forNeighbours(w, [](wall* o) { o->regen = 1; });
  if (d != 0) {
    // The faces moved: the rooms along them have other areas now.
    w->invalidateRoom();
    forNeighbours(w, [](wall* o) { o->invalidateRoom(); });
    // Bays are built again on the new faces; a bow's geometry is taken from its wall.
    for (pnode* n = w->openList.get(); n; n = n->next) {
      opening* o = static_cast<opening*>(n->item);
      if (o->which() == cc::bayWindow) {
        static_cast<bayWindow*>(o)->setup();
        o->adjust();
      } else if (o->which() == cc::bowWindow) {
        o->adjust();
      }
    }
    dimenLine::updateAllDimens(w, 1);
    // Cabinets stay against the faces.
    const vector left = w->unitVectLeft();
    for (int s = 0; s < 2; ++s) {
      // Each face moves by half the change, and the change is in sixteenths, hence 32 for inches.
      // From 72 to 96, d is 24 and k is 0.75: cabinets in list 0 move 0.75 inch to the left of the
      // wall, those in list 1 the same distance the other way.
      const double k = (s == 0 ? 1.0 : -1.0) * d / 32.0;
      for (pnode* n = w->cabs[s].get(); n; n = n->next) {
        cabinet* c = static_cast<cabinet*>(n->item);
        c->location::x += left.vGetx() * k;
        c->location::y += left.vGety() * k;
      }
    }
  }
  // These display bits are only ever added here; clearing the box later does not remove them from
  // the view.
  if (wAp) {
    if (flags & wfInvisible) wAp->displayed |= 0x400;
    if (flags & wfBeam) wAp->displayed |= 0x800;
  }
  if (plan* p = dlgPlan()) {
    ++p->changeCount;
    p->update3D(w, 2, 0);
  }
}

void wallCancel(HWND dlg, wall* w) {
  w->wallFlags = gKeptFlags;
  if (plan* p = dlgPlan()) {
    // A railing style accepted in the nested dialog stays, so the wall itself must be updated in
    // 3D even though the flags go back.
    if (gRailConfirmed)
      p->update3D(w, 2, 0);
    else
      p->update3D(nullptr, 100, 0);
  }
  EndDialog(dlg, 0);
}

LRESULT RAILPREVIEWPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    paintPreviewPane(w, gRailPreview, railDlg && !gRailView, 22224, paintRail);
    return 0;
  }
  return DefWindowProc(w, msg, wp, lp);
}

void repaintRail(HWND dlg) { repaintPreviewPane(dlg, gRailPreview); }

void showStyle(HWND dlg) {
  const BYTE s = gPreviewStyle;
  // The order of the tests decides when several bits are set: balusters win over solid, and solid
  // over middle rail. With none of them set, 103 is checked.
  const int radio = (s & rsBalusters) ? 101 : (s & rsSolid) ? 102 : (s & rsMiddleRail) ? 104 : 103;
  CheckRadioButton(dlg, 101, 104, radio);
  static const BYTE bits[4] = {rsLargePosts, rsPostToBeam, rsPillar, rsExterior};
  for (int i = 0; i < 4; ++i) CheckDlgButton(dlg, 121 + i, (s & bits[i]) ? 1u : 0u);
}

}  // namespace

BOOL WALLSPECDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  wall* w = wallDlg;
  if (gWallBusy || !w) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      setDlgItem16(dlg, kThick, w->thick, 0, 0);
      gKeptFlags = w->wallFlags;
      gRailConfirmed = false;
      for (int i = 0; i < 7; ++i)
        if (GetDlgItem(dlg, kFirstBox + i)) CheckDlgButton(dlg, kFirstBox + i, (w->wallFlags >> i) & 1u);
      enableItem(dlg, kDefine, (w->wallFlags & wfRailing) != 0);
      SetFocus(GetDlgItem(dlg, IDOK));
      if (plan* p = dlgPlan()) p->update3D(w, -1, 0);
      // FALSE tells Windows to keep the focus just set on OK; TRUE would move it to the first
      // control.
      return FALSE;
    }
    case WM_COMMAND: {
      gWallBusy = true;
      const int id = static_cast<int>(wParam);
      // The 16-bit message layout is expected: wParam is the control number alone, and the
      // notification sits in the high word of lParam.
      const int note = HIWORD(static_cast<DWORD>(lParam));
      if (id == kThick && note == EN_KILLFOCUS) {
        long v = 0;
        // The value is dropped; the call is made for its message on bad text and its correction of
        // the field. wallOK reads the field again.
        readThick(dlg, EN_KILLFOCUS, v);
      } else if (id == kRailing) {
        const bool on = IsDlgButtonChecked(dlg, kRailing) != 0;
        // Written to the wall at once, not at OK, because the railing preview copies the wall's
        // flags when it opens. wallCancel undoes it.
        w->wallFlags = static_cast<BYTE>(on ? (w->wallFlags | wfRailing) : (w->wallFlags & ~wfRailing));
        enableItem(dlg, kDefine, on);
      } else if (id == kDefine) {
        railFromWall = 1;
        if (DoRailDlg(cG ? cG->hInstance : nullptr, dlg, w) == 1) {
          gRailConfirmed = true;
          // The accepted railing style can no longer be cancelled from here, so the button stops
          // promising that.
          SetWindowText(GetDlgItem(dlg, IDCANCEL), "Close");
        }
        railFromWall = 0;
      } else if (id == kHelp) {
        helpFcn(helpDialog, 36);
      } else if (id == IDCANCEL) {
        wallCancel(dlg, w);
      } else if (id == IDOK) {
        wallOK(dlg, w);
      }
      gWallBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int DoWallDlg(HINSTANCE inst, HWND owner, wall* w) {
  if (!w) return 0;
  wallDlg = w;
  const int r = helpedDialog(inst, "WallSpec", owner, WALLSPECDLGPROC, 36);
  wallDlg = nullptr;
  return r == 1 ? 1 : 0;
}

BOOL RAILSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  wall* w = railDlg;
  if (gRailBusy || !w) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      // Choices are made on a copy, so Cancel has nothing to restore in the wall.
      gPreviewStyle = w->railStyle;
      gPreviewShaded = false;
      gRailPreview = GetDlgItem(dlg, 19);
      openRailPreview(dlg, w);
      if (!railFromWall)
        if (plan* p = dlgPlan()) p->update3D(w, -1, 0);
      showStyle(dlg);
      return FALSE;
    case WM_COMMAND: {
      gRailBusy = true;
      const int id = static_cast<int>(wParam);
      if (id >= 101 && id <= 104) {
        static const BYTE kind[4] = {rsBalusters, rsSolid, 0, rsMiddleRail};
        // The kinds exclude one another, so all three low bits are cleared before one is set.
        // Button 103 adds none, which showStyle reads back as 103.
        gPreviewStyle = static_cast<BYTE>((gPreviewStyle & ~0x07) | kind[id - 101]);
        showStyle(dlg);
        repaintRail(dlg);
      } else if (id >= 121 && id <= 124) {
        static const BYTE bits[4] = {rsLargePosts, rsPostToBeam, rsPillar, rsExterior};
        const BYTE b = bits[id - 121];
        if (IsDlgButtonChecked(dlg, id)) {
          gPreviewStyle |= b;
          // Large posts and pillars exclude each other.
          if (b == rsLargePosts) gPreviewStyle &= static_cast<BYTE>(~rsPillar);
          if (b == rsPillar) gPreviewStyle &= static_cast<BYTE>(~rsLargePosts);
        } else {
          gPreviewStyle &= static_cast<BYTE>(~b);
        }
        // Ticking one box may have cleared another, so all of them are set again from the style.
        showStyle(dlg);
        repaintRail(dlg);
      } else if (id == 118) {
        if (!gPreviewShaded) {
          gPreviewShaded = true;
          repaintRail(dlg);
        }
        userErr2(15415);
      } else if (id == kHelp) {
        helpFcn(helpDialog, 37);
      } else if (id == IDOK || id == IDCANCEL) {
        const bool ok = id == IDOK;
        if (ok) w->railStyle = gPreviewStyle;
        EndDialog(dlg, ok ? 1 : 0);
        if (!railFromWall) {
          if (plan* p = dlgPlan()) {
            if (ok) {
              w->regen = 1;
              ++p->changeCount;
              p->update3D(w, 2, 0);
            } else {
              p->update3D(nullptr, 100, 0);
            }
          }
        }
        // With no pane, paintRail returns at once for any paint that arrives while the dialog is
        // closing.
        gRailPreview = nullptr;
      }
      gRailBusy = false;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int DoRailDlg(HINSTANCE inst, HWND owner, wall* w) {
  if (!w) return 0;
  if (plan* p = dlgPlan(); p && p->foundSetup) {
    userErr2(31009);
    return 0;
  }
  registerPaneClass("RailPreview", RAILPREVIEWPROC);
  railDlg = w;
  genTrans* keepConv = conv;
  const int16 keep = currentDialog;
  currentDialog = 37;
  const int r = DialogBox(inst, "RailSpec", owner, RAILSETUPDLG);
  // Runs however the dialog ended, and before conv is put back.
  dropRailPreview();
  currentDialog = keep;
  conv = keepConv;
  railDlg = nullptr;
  gRailPreview = nullptr;
  if (r == 1) gRailBits = w->railStyle;
  // DialogBox gives -1 when the dialog cannot be created; callers see that as 0, the same as
  // Cancel.
  return r == 1 ? 1 : 0;
}

void paintRail() {
  if ((cG && cG->msgBoxUp) || !railDlg || !gRailPreview || !gRailView || !gRailScene || !dispWall) return;
  HDC dc = GetDC(gRailPreview);
  if (!dc) return;
  RECT rc;
  GetClientRect(gRailPreview, &rc);
  // The style is copied in at each paint and the geometry marked for rebuilding, so a changed
  // option needs no more than a repaint.
  dispWall->railStyle = gPreviewStyle;
  dispWall->regen = 1;
  gRailScene->shaded = gPreviewShaded ? 1 : 0;
  // Posts that reach up to a beam show it.
  const int16 shown = gRailScene->displayed;
  gRailScene->displayed = static_cast<int16>(shown | 0x800);
  paintPreviewScene(dc, rc, gRailScene, gRailView, [](plan3D& model) {
    dispWall->makeWall3D(&model);
    if (gRailScene->shaded) model.shadeAllSurfaces(1);
  });
  gRailScene->displayed = shown;
  drawPreviewFloor(dc, rc, *gRailView);
  ReleaseDC(gRailPreview, dc);
}
