// The cabinet and library-item dialog with its front preview and front editor, and the cabinet
// defaults dialog.
#include "cabinets/cabdlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CADN/fixtheader.h"
#include "cabinets/cabfront.h"
#include "cabinets/cabinet.h"
#include "cabinets/cabmove.h"
#include "geometry/classcode.h"
#include "geometry/colorbutton.h"
#include "geometry/dlgfield.h"
#include "geometry/dlgpane.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/shelllink.h"
#include "geometry/devtrans3.h"
#include "geometry/heapcheck.h"
#include "view3d/buildhooks.h"
#include "view3d/plan3d.h"
#include "view3d/previewdraw.h"
#include "view3d/viewscene.h"

// The cabinet being edited or previewed, null when there is none. CABSETUPDLG and paintCabs do
// nothing without it.
cabinet* cabinetDlg = nullptr;
int16 itemMode = 0;
// The picked front item, counted from the top, or -1. pickFrontAt sets this or insertAt, never
// both.
int16 selItem = -1;
// The item after which a new one goes: -1 stands for above the top item and -2 for no place
// picked.
int16 insertAt = -2;
pvector previewLine;

using namespace frontEdit;

namespace {

// ---- dialog state ----
HWND gPreview = nullptr;
// The preview's own view and scene (its private model holds the edited cabinet alone), from the
// dialog's opening to its end.
devTrans3* gPreviewView = nullptr;
viewScene* gPreviewScene = nullptr;
// typeIndex is a place in kTypeKinds, not a kind. heightOffset is the part of itemSize that field
// 103 does not show.
int16 typeIndex = -1, itemSize = 0, heightOffset = 0;
// Height, width, depth and bottom in sixteenths of an inch. Index k belongs to field 104 + k.
int sizeVals[4] = {};
// Room beside the cabinet and the largest sizes it may take, in sixteenths, measured once at
// opening.
int freeLeft = 0, freeRight = 0, widthLimit = 0, depthLimit = 0;
int16 checkKind = 0, checkBit = 0;
// dlgBusy makes the dialog procedure ignore messages raised by its own work. focusMark is 1 while
// the program moves the focus, which holds back repainting, and 2 after a size field has refused
// its text.
int16 colorsChanged = 0, previewPainted = 0, dlgBusy = 0, focusMark = 0, specialShown = 0;
// Saved at opening for Cancel.
struct {
  int16 bottom, top, width;
  double depth;
  BYTE faceStyle, frontInfo, special;
  uint16 front[7];
  fixtHeader* fixture;  // the item the cabinet carried
  fixtHeader* copy;     // a copy of it, for when a size change let it go
  float scale[3];
  int widthOpened;
} saved;

// The Item Type list and the front kinds its places stand for.
constexpr int kTypeKinds[11] = {2, 4, 5, 6, 3, 8, 9, 10, 1, 0, 15};
const char* const kTypeNames[11] = {"blank area", "panel",    "drawer", "dbl drawer", "cutting board", "left door",
                                    "right door", "dbl door", "opening", "shelves",   "appliance"};
int listPlace(int kind) {
  // Kind 11 has no place of its own and shows as kind 10, at place 7. An unknown kind gives -1,
  // which clears the list's selection.
  if (kind == 11) kind = 10;
  for (int i = 0; i < 11; ++i)
    if (kTypeKinds[i] == kind) return i;
  return -1;
}

void fillCombo(HWND dlg, int id, const char* const* names, int n, int sel) {
  SendDlgItemMessage(dlg, id, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < n; ++i) SendDlgItemMessage(dlg, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i]));
  SendDlgItemMessage(dlg, id, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
}
int comboSel(HWND dlg, int id) { return static_cast<int>(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0)); }
void enable(HWND dlg, int id, bool on) {
  if (HWND c = GetDlgItem(dlg, id)) EnableWindow(c, on ? TRUE : FALSE);
}
void show(HWND dlg, int id, bool on) {
  if (HWND c = GetDlgItem(dlg, id)) ShowWindow(c, on ? SW_SHOW : SW_HIDE);
}

bool resizeOn() {
  const plan* p = currentPlan();
  return p && (p->planFlags & 0x0004);
}

// ---- the preview ----

void line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

LRESULT CABPREVIEWPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    paintPreviewPane(w, gPreview, cabinetDlg && !gPreviewView, 22222, paintCabs);
    return 0;
  }
  if (msg == WM_LBUTTONDOWN) {
    // A press in the preview is a press in the dialog.
    forwardToDialog(w, msg, wp, lp);
    return 0;
  }
  return DefWindowProc(w, msg, wp, lp);
}

void dropPreview() { dropPreviewScene(gPreviewScene, gPreviewView); }

void repaint(HWND dlg) { repaintPreviewPane(dlg, gPreview); }

// The view looks at the front from outside: the front side reversed; a corner cabinet is seen
// across its diagonal.
void takePreviewLine() {
  cabinet& c = *cabinetDlg;
  if (!c.cornerSize) {
    previewLine = -c.getSide(side3);
    return;
  }
  const vector u = c.unitVector(), right = c.unitVectRight();
  // The line goes from the right-hand corner at the start to the left-hand corner at the far end,
  // then shifts to its right by cornerSize times the sine of 45 degrees. A cornerSize of 24 shifts
  // it by about 17 inches.
  const double h = c.width / 2.0;
  const location a = location(c) + right * h, b = location(c) + u * c.vGetlength() - right * h;
  pvector l(a, b, 0);
  const vector side = l.unitVectRight() * (c.cornerSize * 0.707106781);
  previewLine = pvector(a + side, b + side, 0);
}

void showSizes(HWND dlg) {
  cabinet& c = *cabinetDlg;
  sizeVals[0] = c.topHeight - c.bottomHeight;
  sizeVals[1] = c.width * 16;
  // The depth is cut to whole inches before it is turned into sixteenths: 24.5 shows as 24 * 16 =
  // 384. The small addition keeps 23.99999 from dropping to 23.
  sizeVals[2] = static_cast<int>(c.vGetlength() + 0.0001) * 16;
  sizeVals[3] = c.bottomHeight;
  for (int i = 0; i < 4; ++i) setDlgItem16(dlg, 104 + i, sizeVals[i], 0, 0);
}

void refresh(HWND dlg) {
  cabinet* c = cabinetDlg;
  if (selItem >= 0) {
    int kind = 0;
    itemSize = static_cast<int16>(getCabItemSize(c, selItem, kind));
    typeIndex = static_cast<int16>(listPlace(kind));
    const int n = count(c);
    int lk = 0;
    getCabItemSize(c, n - 1, lk);
    // The bottom item is the last one, or the one just above a blank area (kind 2) that ends the
    // list.
    const bool bottom = selItem == n - 1 || (selItem == n - 2 && lk == 2);
    // An appliance at the bottom shows its full height; other items show it less the panel gap.
    // itemHeightLeft adds the same offset back, so the two must agree.
    heightOffset = (kind == 15 && bottom) ? 0 : dlgPanelGap;
    setDlgItem16(dlg, 103, std::max(0, itemSize - heightOffset), 0, 0);
  }
  enable(dlg, 113, selItem >= 0);
  enable(dlg, 111, insertAt >= -1);
  SendDlgItemMessage(dlg, 102, CB_SETCURSEL, static_cast<WPARAM>(typeIndex), 0);
  repaint(dlg);
}

void changeStep(HWND dlg) {
  if (typeIndex < 0 || selItem < 0) {
    userErr2(15405);
    return;
  }
  int size = itemSize;
  // On success refresh reads the size and kind back from the cabinet. Otherwise the size left by
  // the attempt goes into the field.
  if (changeCabItem(cabinetDlg, kTypeKinds[typeIndex], size, selItem)) {
    refresh(dlg);
    return;
  }
  itemSize = static_cast<int16>(size);
  setDlgItem16(dlg, 103, std::max(0, itemSize - heightOffset), 0, 0);
  // When the focus is being moved by pressAt or a field was refused, no picture is drawn here;
  // pressAt repaints through refresh.
  if (!focusMark) repaint(dlg);
}

void sizeFieldLeft(HWND dlg, int id) {
  cabinet& c = *cabinetDlg;
  long read = 0;
  const int k = id - 104;
  if (getDlgItem16(dlg, id, EN_KILLFOCUS, read) != kFieldNumber || read < 0) {
    setDlgItem16(dlg, id, sizeVals[k], 0, 0);
    // Tells okPressed to keep the dialog open, since the text was replaced by the last good value.
    focusMark = 2;
    return;
  }
  int v = static_cast<int>(std::min<long>(read, 32000));
  // An untouched field must change nothing: the depth shows in whole inches, so applying it again
  // would cut 24.5 down to 24.
  if (v == sizeVals[k]) return;
  switch (id) {
    case 104:
      v = std::clamp(v, 16, 1920);
      sizeVals[0] = v;
      // setHeight takes the top first and then the bottom, so the new height is added to the
      // bottom.
      c.setHeight(v + sizeVals[3], sizeVals[3]);
      break;
    case 107:
      v = std::clamp(v, 0, 1900);
      sizeVals[3] = v;
      // Raising the bottom lifts the whole cabinet: the height stays and the top follows.
      c.setHeight(sizeVals[0] + v, v);
      break;
    case 105: {
      double step = 1, mn = 0, mx = 240;
      c.getWidthVals(step, mn, mx);
      // With a minimum under 0.1 both limits become the maximum, so the width ends at that
      // maximum.
      if (mn < 0.1) mn = mx;
      v = std::min(v, std::min(static_cast<int>(mx) * 16, widthLimit));
      // The minimum is applied last, so it wins when the free room is smaller than the narrowest
      // width allowed.
      v = std::max(v, static_cast<int>(mn) * 16);
      // Widths are whole inches: 390 sixteenths become 24 * 16 = 384. The depth below keeps its
      // fraction.
      v = v / 16 * 16;
      sizeVals[1] = v;
      c.setWidth(v / 16);
      // The front has moved or grown, so the line that the marks are drawn along is taken again.
      if (!c.cornerSize) takePreviewLine();
      break;
    }
    case 106: {
      double step = 1, mn = 0, mx = 240;
      c.getDepthVals(step, mn, mx);
      if (mn < 0.1) mn = mx;
      v = std::min(v, std::min(static_cast<int>(mx) * 16, depthLimit));
      v = std::max(v, static_cast<int>(mn) * 16);
      sizeVals[2] = v;
      c.setCDepth(v / 16.0);
      if (!c.cornerSize) takePreviewLine();
      break;
    }
    default: return;
  }
  // Shows the value that was kept when the limits changed what was typed.
  if (v != read) setDlgItem16(dlg, id, v, 0, 0);
  if (!focusMark) repaint(dlg);
}

void itemHeightLeft(HWND dlg) {
  if (selItem < 0 && insertAt < -1) return;
  long read = 0;
  // Text that is no length, or D, leaves the item height as it was.
  if (getDlgItem16(dlg, 103, EN_KILLFOCUS, read) != kFieldNumber || read < 0) return;
  // The typed height lacks the panel gap. With heightOffset 16, a typed 160 asks for an item of
  // 176.
  const int asked = static_cast<int>(std::min<long>(read, 32000)) + heightOffset;
  // Between three quarters of an inch and the cabinet's height; the inner max keeps the range
  // valid for a very low cabinet.
  const int held = std::clamp(asked, 12, std::max(12, sizeVals[0]));
  itemSize = static_cast<int16>(held);
  if (held != asked) setDlgItem16(dlg, 103, itemSize - heightOffset, 0, 0);
  if (selItem >= 0) changeStep(dlg);
}

void dlgInit(HWND dlg) {
  cabinet& c = *cabinetDlg;
  // Filling the controls can send notifications, and CABSETUPDLG drops them until the end of this
  // function.
  dlgBusy = 1;
  focusMark = 0;
  enable(dlg, 111, false);
  enable(dlg, 113, false);
  previewPainted = 0;
  takePreviewLine();
  dropPreview();
  gPreview = GetDlgItem(dlg, 19);
  if (gPreview) {
    RECT rc;
    GetClientRect(gPreview, &rc);
    // The middle height and the full height in inches: a cabinet from 0 to 576 sixteenths gives 18
    // and 36.
    setupDispDlg(previewLine, static_cast<float>((c.topHeight + c.bottomHeight) / 32.0),
                 static_cast<float>((c.topHeight - c.bottomHeight) / 16.0), rc, &gPreviewView, &gPreviewScene, 0);
  }
  if (!gPreviewScene) {
    // The dialog goes on without its preview.
    error(231);
  }
  // A corner cabinet's width and depth cannot be edited here.
  if (c.cornerSize) {
    enable(dlg, 105, false);
    enable(dlg, 106, false);
  }
  selItem = -1;
  insertAt = -2;
  typeIndex = -1;
  colorsChanged = 0;
  const plan* p = currentPlan();
  dlgPanelGap = p && p->cabDefaults ? p->cabDefaults->panelGap : 16;
  saved.bottom = c.bottomHeight;
  saved.top = c.topHeight;
  saved.width = c.width;
  saved.widthOpened = c.width;
  saved.depth = c.vGetlength();
  saved.faceStyle = c.faceStyle;
  saved.frontInfo = c.frontInfo;
  saved.special = c.special;
  std::memcpy(saved.front, c.front, sizeof saved.front);
  saved.fixture = c.fixture;
  // The copy is taken now, because later size changes may free the item. DoCabDlg deletes it if
  // Cancel has not used it.
  saved.copy = c.fixture ? c.fixture->copyFixt() : nullptr;
  if (c.fixture) {
    saved.scale[0] = c.fixture->xScale;
    saved.scale[1] = c.fixture->yScale;
    saved.scale[2] = c.fixture->zScale;
  }
  static const char* const faces[2] = {"plain doors", "framed doors"};
  static const char* const specials[4] = {"normal", "end cabinet", "radius end", "pen. radius"};
  fillCombo(dlg, 100, faces, 2, std::min<int>(c.faceStyle, 1));
  specialShown = static_cast<int16>(std::min(c.special & 7, 3));
  fillCombo(dlg, 101, specials, 4, specialShown);
  fillCombo(dlg, 102, kTypeNames, 11, -1);
  showSizes(dlg);
  // Check box 114 serves three purposes, chosen in this order: corner cabinet, nothing linked at
  // side 2, then type 0 or 1. Two of them share bit 0x40, so checkKind must stay fixed while the
  // dialog is open.
  checkKind = 0;
  checkBit = 0;
  if (c.cornerSize) checkKind = 1, checkBit = 0x40;
  else if (!c.connect[2]) checkKind = 2, checkBit = 0x80;
  else if (c.type == 0 || c.type == 1) checkKind = 3, checkBit = 0x40;
  static const char* const checkText[4] = {"", "Lazy susan", "Doors on back", "Roll out shelves"};
  if (checkKind) {
    SetDlgItemText(dlg, 114, checkText[checkKind]);
    show(dlg, 114, true);
    CheckDlgButton(dlg, 114, (c.frontInfo & checkBit) ? 1 : 0);
  } else {
    show(dlg, 114, false);
  }
  CheckDlgButton(dlg, 115, (c.frontInfo & 0x20) ? 1 : 0);
  lobject* nb[4] = {};
  // A side with no neighbour keeps 32766, which room16 then cuts to its maximum.
  double dist[4] = {32766, 32766, 32766, 32766};
  whichSide nbSide[4];
  plist exclude;
  c.getCabDist(nb, dist, nbSide, exclude);
  exclude.clearList();
  auto room16 = [](double d, double most) { return static_cast<int>(std::clamp(d, 0.0, most) * 16); };
  freeLeft = room16(dist[0], 800);
  freeRight = room16(dist[1], 800);
  // The full free room on both sides may be used. okPressed moves the cabinet if growing about its
  // centre line would run past one neighbour.
  widthLimit = c.width * 16 + freeLeft + freeRight;
  // The cap of 2000 inches gives 32000 sixteenths, which still fits a 16-bit value.
  depthLimit = room16(c.vGetlength() + std::max(dist[2], 0.0) + std::max(dist[3], 0.0), 2000);
  if (itemMode && !resizeOn())
    for (int id : {104, 105, 106}) enable(dlg, id, false);
  if (plan* pl = currentPlan()) pl->update3D(&c, -1, 0);
  dlgBusy = 0;
}

void pressAt(HWND dlg, LPARAM lp) {
  if (!gPreview) gPreview = GetDlgItem(dlg, 19);
  if (!gPreview) return;
  // The casts keep the sign, so a press left of or above the dialog's origin stays negative.
  POINT pt{static_cast<int16>(LOWORD(lp)), static_cast<int16>(HIWORD(lp))};
  ClientToScreen(dlg, &pt);
  ScreenToClient(gPreview, &pt);
  if (pt.x < 0) return;
  focusMark = 1;
  // Taking the focus from an edit field makes it deliver its text now, while selItem still names
  // the old item. dlgBusy must still be 0 here, or that message would be dropped.
  SetFocus(GetDlgItem(dlg, IDOK));
  focusMark = 0;
  dlgBusy = 1;
  int h = 0;
  if (gPreviewView) {
    const location3 at = gPreviewView->toLog(location(pt.x, pt.y), 0.0f);
    // The picked height in sixteenths from the floor, the unit that pickFrontAt compares with the
    // items' tops.
    h = static_cast<int>(std::trunc(at.z * 16));
  }
  pickFrontAt(h);
  refresh(dlg);
  dlgBusy = 0;
}

void restoreForCancel() {
  cabinet& c = *cabinetDlg;
  // The held item is the original one, so whatever replaced it is deleted and the original put
  // back.
  if (holdForDelete) {
    if (c.fixture && c.fixture != holdForDelete) cHeapDelete(c.fixture);
    c.fixture = holdForDelete;
    holdForDelete = nullptr;
  }
  if (saved.fixture && !c.fixture) {
    // A size change let the item go: its copy takes its place.
    c.fixture = saved.copy;
    saved.copy = nullptr;
  }
  // The setters run before the raw fields are copied, so the saved fronts, flags and heights
  // overwrite anything the setters adjust.
  c.setHeight(saved.top, saved.bottom);
  c.setWidth(saved.width);
  c.setCDepth(saved.depth);
  std::memcpy(c.front, saved.front, sizeof saved.front);
  c.frontInfo = saved.frontInfo;
  c.special = saved.special;
  c.faceStyle = saved.faceStyle;
  c.topHeight = saved.top;
  c.bottomHeight = saved.bottom;
  if (c.fixture && saved.fixture) {
    c.fixture->xScale = saved.scale[0];
    c.fixture->yScale = saved.scale[1];
    c.fixture->zScale = saved.scale[2];
  }
}

void okPressed(HWND dlg) {
  cabinet& c = *cabinetDlg;
  // Cleared so that the field losing the focus can still deliver its text through CABSETUPDLG
  // before the values are used.
  dlgBusy = 0;
  SetFocus(GetDlgItem(dlg, IDOK));
  if (focusMark) {
    // The field that refused its text keeps the dialog open once; the next OK goes through.
    focusMark = 0;
    return;
  }
  dlgBusy = 1;
  if (checkKind) c.frontInfo = static_cast<BYTE>(IsDlgButtonChecked(dlg, 114) ? (c.frontInfo | checkBit) : (c.frontInfo & ~checkBit));
  c.frontInfo = static_cast<BYTE>(IsDlgButtonChecked(dlg, 115) ? (c.frontInfo | 0x20) : (c.frontInfo & ~0x20));
  // Half of the growth in sixteenths, since the width grows equally about the centre line. Growing
  // by 6 inches gives 48; with freeLeft 16 the cabinet moves (48 - 16) / 16 = 2 inches to the
  // right. A narrower cabinet gives a negative value and stays.
  const int g = (c.width - saved.widthOpened) * 8;
  const vector right = c.unitVectRight();
  if (g > freeLeft) {
    c.location::x += right.x * (g - freeLeft) / 16.0;
    c.location::y += right.y * (g - freeLeft) / 16.0;
  } else if (g > freeRight) {
    c.location::x -= right.x * (g - freeRight) / 16.0;
    c.location::y -= right.y * (g - freeRight) / 16.0;
  }
  // With OK the replaced item is no longer needed for a restore.
  if (holdForDelete) cHeapDelete(holdForDelete);
  holdForDelete = nullptr;
  EndDialog(dlg, 1);
  if (plan* p = currentPlan()) p->update3D(&c, 2, 0);
}

void cancelPressed(HWND dlg) {
  // Changed colours are not among the saved values, so they survive Cancel and the cabinet's 3D
  // part is updated after the restore.
  if (!colorsChanged)
    if (plan* p = currentPlan()) p->update3D(nullptr, 100, 0);
  EndDialog(dlg, 0);
  restoreForCancel();
  if (colorsChanged)
    if (plan* p = currentPlan()) p->update3D(cabinetDlg, 2, 0);
}

void resetItem(HWND dlg) {
  cabinet& c = *cabinetDlg;
  fixtHeader* f = c.fixture;
  if (!f) return;
  f->xScale = f->yScale = f->zScale = 1;
  c.topHeight = static_cast<int16>(c.bottomHeight + static_cast<int>(f->height * 16));
  // Whole inches, rounded up from a fraction of a tenth: 30.2 gives 31 and 30.05 gives 30. The
  // depth follows the same rule.
  c.width = static_cast<int16>(f->width + 0.9);
  c.setlength(std::floor(f->depth + 0.9));
  showSizes(dlg);
  repaint(dlg);
}

int runDefaults(HWND dlg);

}  // namespace

// Walks from the bottom item up to the top one and takes the first band that h falls under. With a
// gap of 16 and tops at 400 and 560, 390 picks item 1, 395 to 423 picks the place between them and
// 450 picks item 0.
void pickFrontAt(int h) {
  cabinet* c = cabinetDlg;
  const int n = count(c);
  selItem = -1;
  insertAt = -2;
  for (int i = n - 1; i >= 0; --i) {
    const int t = topOf(c->front[i]);
    int below = 8;
    // Next to a thin item the half-inch allowance is dropped, so that enough of the item is left
    // to press on.
    if (i < n - 1 && t - topOf(c->front[i + 1]) < dlgPanelGap + 32) below = 0;
    int above = dlgPanelGap + 8;
    if (i > 0 && topOf(c->front[i - 1]) - t < dlgPanelGap + 32) above = dlgPanelGap;
    if (h < t - below) {
      selItem = static_cast<int16>(i);
      break;
    }
    if (h < t + above) {
      insertAt = static_cast<int16>(i - 1);
      break;
    }
  }
  // A press below the cabinet, or on a library item, picks nothing.
  if (h < c->bottomHeight || itemMode) {
    selItem = -1;
    insertAt = -2;
  }
}

viewScene* cabPreviewScene() { return gPreviewScene; }

void openFirePreview(HWND dlg, cabinet* c) {
  // An earlier preview is dropped first, since the view and scene pointers are about to be set
  // again.
  closeFirePreview();
  if (!c) return;
  cabinetDlg = c;
  selItem = -1;
  insertAt = -2;
  previewLine = -c->getSide(side3);
  gPreview = GetDlgItem(dlg, 19);
  if (!gPreview) return;
  RECT rc;
  GetClientRect(gPreview, &rc);
  setupDispDlg(previewLine, static_cast<float>((c->topHeight + c->bottomHeight) / 32.0),
               static_cast<float>((c->topHeight - c->bottomHeight) / 16.0), rc, &gPreviewView, &gPreviewScene, 0);
}

// Takes the item over: the early exits delete it, and otherwise it is handed to the temporary
// cabinet. The picture is drawn once, before the function returns.
void previewFixt(HWND dlg, fixtHeader* item) {
  if (!item) return;
  plan* p = currentPlan();
  if (!p || !dlg) {
    cHeapDelete(item);
    return;
  }
  // A cabinet made for the purpose carries the item at its size; it goes with the preview.
  cabinet* c = cHeapNew(new cabinet(), 6109);
  if (!c) {
    cHeapDelete(item);
    return;
  }
  c->setup();
  // The cabinet needs a slot in the list, because paintCabs marks it by its index.
  c->listIndex = static_cast<int16>(p->cabList.pAdd(c));
  cabinetDlg = c;
  static_cast<location&>(*c) = location(0, 0);
  // An inch or two of margin: the cabinet is 2 inches deeper than the item, and the width below is
  // 2 inches more, cut to whole inches.
  static_cast<vector&>(*c) = vector(0, -1, item->depth + 2, -2);
  c->width = static_cast<int16>(std::trunc(item->width + 2));
  // Heights are in sixteenths: 576 is 36 inches, and the blank front's top at 560 is 35.
  c->topHeight = 576;
  c->bottomHeight = 0;
  c->type = 0;
  c->fixture = item;
  c->front[0] = make(2, 560);
  setCount(c, 1);
  const bool front = (item->flags & 0x800) != 0;
  if (front && (item->type == 12 || item->type == 13)) {
    c->type = 1;
    // 60 inches for type 12 and 80 for type 13, with the appliance front ending 2 inches under the
    // top.
    c->topHeight = item->type == 12 ? 960 : 1280;
    c->front[0] = make(15, c->topHeight - 32);
  } else if (!front && std::strncmp(item->name, "CrnKtSnk", 8) == 0) {
    // Items whose name starts this way are shown in a 36 by 36 inch corner cabinet.
    c->width = 36;
    c->vector::length = 36;
    c->cornerSize = 24;
  }
  // The front seen from one side.
  const pvector side = -c->getSide(side3);
  const vector u = side.unitVector(), l = side.unitVectLeft();
  const double len = side.vGetlength();
  const location start(side);
  // The line turns away from the front by 0.4 of its length, about 22 degrees. For a front of 30
  // inches its end lies 12 inches to the left.
  previewLine = pvector(start, location(start.x + (u.x + l.x * 0.4) * len, start.y + (u.y + l.y * 0.4) * len), 0);
  gPreview = GetDlgItem(dlg, 19);
  if (gPreview) {
    RECT rc;
    GetClientRect(gPreview, &rc);
    float high = static_cast<float>((c->topHeight - c->bottomHeight) / 16.0);
    if (item->type == 12 && !front) high += 288.0f;
    setupDispDlg(previewLine, static_cast<float>((c->topHeight + c->bottomHeight) / 32.0), high, rc, &gPreviewView,
                 &gPreviewScene, 30);
  }
  if (gPreviewScene) {
    selItem = -1;
    insertAt = -2;
    gPreviewScene->shaded = 1;
    paintCabs();
  }
  // The view and scene go before the cabinet they show, and clearing the globals makes a later
  // paintCabs return at once.
  dropPreview();
  cHeapDelete(c);
  cabinetDlg = nullptr;
  gPreview = nullptr;
}

void paintFirePreview() {
  if (cabinetDlg && !gPreviewView) {
    error(22224);
    return;
  }
  paintCabs();
}

void closeFirePreview() {
  dropPreview();
  cabinetDlg = nullptr;
  gPreview = nullptr;
}

// The preview is fitted to the cabinet's own box as the 3D view bounds it, with a margin of a 25th
// of its height above and below (a tall one above a library item of type 12 that stands on the
// floor, whose symbol rises above its box). The partners of its corners are not drawn here, so
// they take no room. Fitting a box already fitted leaves the view as it is, so repainting does
// not creep.
static void frameCabinet(const cabinet& c) {
  genTrans* keep = conv;
  // ownRect measures through the global view, so the preview's view stands in for it just during
  // this call. Leaving it set would make the plan's own drawing use the preview.
  conv = gPreviewView;
  RECT r{0, 0, 0, 0};
  c.ownRect(r);
  conv = keep;
  const LONG d = r.bottom - r.top;
  // An empty box gives no scale to fit.
  if (d <= 0 || r.right <= r.left) return;
  const bool raised = c.fixture && c.fixture->type == 12 && !(c.fixture->flags & 0x800);
  r.bottom += d / 25;
  // For a box 200 pixels high the margin is 8 on each side, and 80 above a raised item.
  r.top -= raised ? static_cast<LONG>(d / 2.5) : d / 25;
  gPreviewView->rescale(r);
}

void paintCabs() {
  // Nothing is drawn while a message box is up or before all parts of the preview exist.
  if ((cG && cG->msgBoxUp) || !cabinetDlg || !gPreview || !gPreviewView || !gPreviewScene) return;
  HDC dc = GetDC(gPreview);
  if (!dc) return;
  RECT rc;
  GetClientRect(gPreview, &rc);
  // Stops the dialog's WM_PAINT branch from asking for the first picture again.
  previewPainted = 1;
  cabinet& c = *cabinetDlg;
  paintPreviewScene(dc, rc, gPreviewScene, gPreviewView, [&c](plan3D& model) {
    // This cabinet is the only one the model counts as present, so that nothing of its
    // neighbours shapes it.
    const plan* p = gPreviewScene->scenePlan;
    // One entry for each list slot and one to spare. If the array cannot be allocated, the count
    // is set to 0 to match.
    const int marks = (p ? p->cabList.lastSlot() + 1 : 0) + 1;
    model.cabMarks = cHeapNewArray<BYTE>(marks, 7103);
    model.cabMarkCount = static_cast<int16>(model.cabMarks ? marks : 0);
    if (model.cabMarks && c.listIndex >= 0 && c.listIndex < marks) model.cabMarks[c.listIndex] = 1;
    makeCabinet3D(&c, &model, 0);
    frameCabinet(c);
    if (gPreviewScene->shaded) model.shadeAllSurfaces(0);
  });
  // The mark of the picked item or insertion place, drawn so that drawing it twice takes it off.
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HPEN mark = CreatePen(cG ? cG->tempPenStyle : PS_SOLID, 1, cG ? cG->tempPenColor : RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, mark);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const vector u = previewLine.unitVector();
  const location start = location(previewLine), end = previewLine.getLoc(endEnd);
  auto dev = [&](const location& at, double h) {
    float depth = 0;
    const location d = gPreviewView->toDev(location3(float(at.x), float(at.y), float(h)), depth);
    return POINT{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y))};
  };
  if (selItem >= 0) {
    // The frame reaches 2 inches above the item's top, 1 inch below the next position and 2 inches
    // past both ends of the front.
    const double hi = getCabHPosition(&c, selItem) / 16.0 + 2, lo = getCabHPosition(&c, selItem + 1) / 16.0 - 1;
    const POINT a = dev(start - u * 2.0, hi), b = dev(end + u * 2.0, lo);
    // Rectangle leaves out its right and bottom edges, hence the added pixel.
    Rectangle(dc, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
  } else if (insertAt >= -1) {
    // The middle of the gap above the item that follows the insertion place. Two arrows outside
    // the front point at it, each with an 18 pixel shaft.
    const double h = (getCabHPosition(&c, insertAt + 1) + dlgPanelGap / 2.0) / 16.0;
    const POINT s0 = dev(start, h), e0 = dev(end, h);
    line(dc, s0.x - 18, s0.y, s0.x, s0.y);
    line(dc, s0.x - 10, s0.y + 5, s0.x, s0.y);
    line(dc, s0.x - 10, s0.y - 5, s0.x, s0.y);
    line(dc, e0.x + 18, e0.y, e0.x, e0.y);
    line(dc, e0.x + 10, e0.y + 5, e0.x, e0.y);
    line(dc, e0.x + 10, e0.y - 5, e0.x, e0.y);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(mark);
  SetROP2(dc, oldRop);
  ReleaseDC(gPreview, dc);
}

BOOL CABSETUPDLG(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Also shuts out messages that arrive while an earlier one is still being handled; code that
  // needs them must clear dlgBusy first.
  if (!cabinetDlg || dlgBusy) return FALSE;
  cabinet& c = *cabinetDlg;
  switch (msg) {
    case WM_INITDIALOG:
      dlgInit(dlg);
      return FALSE;
    case WM_LBUTTONDOWN:
      pressAt(dlg, lParam);
      return TRUE;
    case WM_COMMAND: {
      const int id = static_cast<int>(LOWORD(static_cast<DWORD>(wParam)));
      // The notification code is taken from the high word of lParam, while the control's id is the
      // low word of wParam.
      const int note = HIWORD(static_cast<DWORD>(lParam));
      if (id == IDOK) {
        okPressed(dlg);
        dlgBusy = 0;
        return TRUE;
      }
      dlgBusy = 1;
      if (id == 100 && note == CBN_SELCHANGE) {
        c.faceStyle = static_cast<BYTE>(std::max(comboSel(dlg, 100), 0));
        repaint(dlg);
      } else if (id == 101 && note == CBN_SELCHANGE) {
        const int k = std::max(comboSel(dlg, 101), 0);
        if (makeSpecial(&c, k)) {
          specialShown = static_cast<int16>(k);
          repaint(dlg);
        } else {
          // The change was refused, so the list goes back to the last accepted entry.
          SendDlgItemMessage(dlg, 101, CB_SETCURSEL, static_cast<WPARAM>(specialShown), 0);
        }
      } else if (id == 102 && note == CBN_SELCHANGE) {
        typeIndex = static_cast<int16>(comboSel(dlg, 102));
        // The height belonged to the former kind, so it is cleared before the new kind is tried.
        itemSize = 0;
        SetDlgItemText(dlg, 103, " ");
        if (selItem >= 0) changeStep(dlg);
      } else if (id == 103 && note == EN_KILLFOCUS) {
        itemHeightLeft(dlg);
      } else if (id >= 104 && id <= 107 && note == EN_KILLFOCUS) {
        sizeFieldLeft(dlg, id);
      } else if (id == 111) {
        if (typeIndex < 0) {
          userErr(15406);
        } else if (kTypeKinds[typeIndex] == 15) {
          userErr(15413);
        } else {
          const int s = getNewCabItemSize(&c, kTypeKinds[typeIndex], itemSize, insertAt);
          // Without a positive size there is no insertion and the field stays as it is.
          if (s > 0) {
            itemSize = static_cast<int16>(s);
            insertNewCabItem(&c, kTypeKinds[typeIndex], s, insertAt);
            setDlgItem16(dlg, 103, std::max(0, itemSize - heightOffset), 0, 0);
            repaint(dlg);
          }
        }
      } else if (id == 113) {
        if (typeIndex < 0 || selItem < 0) {
          userErr2(15407);
        } else {
          int i = selItem;
          delCabItem(&c, i);
          selItem = static_cast<int16>(i);
          // Deleting the last item would leave the selection past the end.
          if (selItem >= count(&c)) selItem = -1;
          refresh(dlg);
        }
      } else if (id == 116) {
        resetItem(dlg);
      } else if (id == 117) {
        const int16 keep = currentDialog;
        currentDialog = 28;
        // This dialog must answer messages while the nested one runs, so the guard is lifted
        // around the call.
        dlgBusy = 0;
        const int r = runDefaults(dlg);
        dlgBusy = 1;
        currentDialog = keep;
        // Accepted defaults are kept even if this dialog is then cancelled, which the new button
        // text reflects.
        if (r == 1) SetDlgItemText(dlg, IDCANCEL, "Close");
      } else if (id == 118) {
        if (gPreviewScene && !gPreviewScene->shaded) {
          gPreviewScene->shaded = 1;
          repaint(dlg);
        }
        const bool item = freeStanding(c.fixture);
        dlgBusy = 0;
        if (colorButton(dlg, cc::cabinet, item ? "ItemColors" : "CabinetColors", c.colors, 3)) colorsChanged = 1;
        dlgBusy = 1;
        repaint(dlg);
      } else if (id == 10) {
        helpFcn(helpDialog, itemMode ? 9 : 26);
      } else if (id == IDCANCEL) {
        cancelPressed(dlg);
      }
      dlgBusy = 0;
      return TRUE;
    }
    case WM_PAINT: {
      if (!previewPainted) {
        repaint(dlg);
        if (c.fixture) {
          // Taken again after the first picture, so that a height changed by the drawing counts as
          // the opening height for Cancel.
          saved.top = c.topHeight;
          sizeVals[0] = c.topHeight - c.bottomHeight;
        }
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

// Runs the dialog for c and returns 1 for OK, 0 for anything else. The global view and dialog
// number are put back afterwards, and so are the pointers that the dialog's functions share.
int DoCabDlg(HINSTANCE inst, HWND owner, cabinet* c) {
  if (!c) return 0;
  plan* p = currentPlan();
  if (p && p->foundSetup) {
    userErr2(31009);
    return 0;
  }
  registerPaneClass("CabPreview", CABPREVIEWPROC);
  cabinetDlg = c;
  const bool item = freeStanding(c->fixture);
  itemMode = item ? 1 : 0;
  genTrans* keepConv = conv;
  const int16 keepDialog = currentDialog;
  currentDialog = item ? 9 : 26;
  const int r = DialogBox(inst, item ? "ItemSpec" : "CabinetSpec", owner, CABSETUPDLG);
  dropPreview();
  currentDialog = keepDialog;
  conv = keepConv;
  // Still set when Cancel did not need the copy; after a restore the pointer is null and the
  // cabinet owns it.
  if (saved.copy) cHeapDelete(saved.copy);
  saved.copy = nullptr;
  if (holdForDelete) {
    // A dialog that ended without OK or Cancel gives the item back.
    if (!c->fixture) c->fixture = holdForDelete;
    else cHeapDelete(holdForDelete);
    holdForDelete = nullptr;
  }
  cabinetDlg = nullptr;
  gPreview = nullptr;
  dlgBusy = 0;
  return r == 1 ? 1 : 0;
}

// ---- Cabinet Defaults ----

namespace {
plan* defPlan = nullptr;
int16 defType = 0, defChanged = 0, defBusy = 0;
// The nine fields 104 to 112 in sixteenths, each at index id - 104.
int defVals[9] = {};
struct range {
  int min, max;
};
// The limits in inches for the same nine fields; defField multiplies them by 16.
constexpr range kRanges[9] = {{12, 120}, {6, 120}, {6, 120}, {0, 120}, {0, 10}, {0, 12}, {0, 12}, {1, 24}, {1, 12}};

void defInit(HWND dlg) {
  defPlan = currentPlan();
  cabDefaultBlock& d = *defPlan->cabDefaults;
  static const char* const faces[2] = {"plain doors", "framed doors"};
  static const char* const types[3] = {"base cabinet", "full height", "wall cabinet"};
  fillCombo(dlg, 100, faces, 2, std::min<int>(d.faceStyle, 1));
  fillCombo(dlg, 102, types, 3, 0);
  defType = 0;
  setCabDefs(dlg, defPlan, 0, defVals);
  defVals[4] = d.panelGap;
  defVals[5] = d.counterThick;
  defVals[6] = d.counterOverhang;
  // minWidth is stored in whole inches, unlike its neighbours, so it is scaled here and divided
  // again in defOK.
  defVals[7] = d.minWidth * 16;
  defVals[8] = d.widthStep;
  for (int i = 4; i < 9; ++i) setDlgItem16(dlg, 104 + i, defVals[i], 0, 0);
  defChanged = 0;
}

void defField(HWND dlg, int id, int note) {
  long v = 0;
  if (getDlgItem16(dlg, id, note, v) != kFieldNumber || v < 0) return;
  // Passing through a size field without changing it is no entry.
  if (id >= 104 && id <= 106 && v != defVals[id - 104]) defChanged = 1;
  if (id == 111 || id == 112) {
    if (v % 16) {
      // The minimum width and the width step are whole inches: 40 sixteenths become 32.
      v = v / 16 * 16;
      setDlgItem16(dlg, id, static_cast<int>(v), 0, 0);
    }
  }
  const range& r = kRanges[id - 104];
  // The limits apply to the stored value and not to the field's text, so a height typed as 5
  // inches is kept as 12 * 16 = 192.
  v = std::max<long>(v, r.min * 16);
  v = std::min<long>(v, r.max * 16);
  defVals[id - 104] = static_cast<int>(v);
}

void defTypeChosen(HWND dlg) {
  int p = comboSel(dlg, 102);
  if (p < 0 || p > 2) {
    p = 0;
    SendDlgItemMessage(dlg, 102, CB_SETCURSEL, 0, 0);
  }
  if (p != defType && defChanged) {
    defChanged = 0;
    // A nonzero answer keeps the former type. The mark is cleared beforehand, so the same edits do
    // not bring up the question twice.
    if (userErr2(15904)) {
      p = defType;
      SendDlgItemMessage(dlg, 102, CB_SETCURSEL, static_cast<WPARAM>(p), 0);
    }
  }
  if (p != defType) {
    defType = static_cast<int16>(p);
    setCabDefs(dlg, defPlan, p, defVals);
  }
}

void defOK(HWND dlg) {
  cabDefaultBlock& d = *defPlan->cabDefaults;
  d.faceStyle = static_cast<BYTE>(std::max(comboSel(dlg, 100), 0));
  const int t = defType;
  // A wall cabinet's height is stored as its top above the floor, so the bottom is added back. The
  // limits of defField fit the byte fields below: 12 inches are 192.
  d.height[t] = static_cast<int16>(defVals[0] + (t == 2 ? defVals[3] : 0));
  if (t == 2) d.wallBottom = static_cast<int16>(defVals[3]);
  d.width[t] = static_cast<int16>(defVals[1]);
  d.depth[t] = static_cast<int16>(defVals[2]);
  d.panelGap = static_cast<BYTE>(defVals[4]);
  d.counterThick = static_cast<BYTE>(defVals[5]);
  d.counterOverhang = static_cast<BYTE>(defVals[6]);
  d.minWidth = static_cast<BYTE>(defVals[7] / 16);
  d.widthStep = static_cast<BYTE>(defVals[8]);
}

int runDefaults(HWND dlg) {
  const plan* p = currentPlan();
  if (!p || !p->cabDefaults) return 0;
  return DialogBox(cG ? cG->hInstance : nullptr, "CabinetDefault", dlg, CABDEFAULTDLG);
}
}  // namespace

// Loads the sizes of one cabinet type into the first four fields and into vals; defOK does the
// reverse. For type 2 the stored top less wallBottom is shown, so a top of 1344 and a bottom of
// 864 give a height of 480, or 30 inches.
void setCabDefs(HWND dlg, plan* p, int type, int* vals) {
  const cabDefaultBlock& d = *p->cabDefaults;
  type = std::clamp(type, 0, 2);
  vals[0] = d.height[type];
  vals[1] = d.width[type];
  vals[2] = d.depth[type];
  if (type == 2) {
    vals[0] -= d.wallBottom;
    vals[3] = d.wallBottom;
  } else {
    vals[3] = 0;
  }
  for (int i = 0; i < 4; ++i) setDlgItem16(dlg, 104 + i, vals[i], 0, 0);
  enable(dlg, 107, type == 2);
}

BOOL CABDEFAULTDLG(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (defBusy) return FALSE;
  switch (msg) {
    case WM_INITDIALOG:
      defBusy = 1;
      defInit(dlg);
      defBusy = 0;
      return FALSE;
    case WM_COMMAND: {
      const int id = static_cast<int>(LOWORD(static_cast<DWORD>(wParam)));
      const int note = HIWORD(static_cast<DWORD>(lParam));
      defBusy = 1;
      if (id >= 104 && id <= 112 && (note == EN_CHANGE || note == EN_KILLFOCUS)) {
        defField(dlg, id, note);
      } else if (id == 102) {
        defTypeChosen(dlg);
      } else if (id == IDOK) {
        // Lifted so that the field losing the focus can pass its last value to defField before
        // defOK stores the values.
        defBusy = 0;
        SetFocus(GetDlgItem(dlg, IDOK));
        defBusy = 1;
        defOK(dlg);
        EndDialog(dlg, 1);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, 0);
      } else if (id == 10) {
        helpFcn(helpDialog, 28);
      }
      defBusy = 0;
      return TRUE;
    }
    default:
      return FALSE;
  }
}
