/*
 * Runs the modal dialog that sets which categories a window shows, or which table colour each
 * takes, for the window and, when it has one, its reference floor. DoShowDlg picks the template
 * and leaves the window and the kind of dialog in file-level variables. SHOWDLGPROC reads these to
 * fill the controls and, on OK, to write the choices back. That state holds for one run of the
 * dialog, since the slot is cleared afterwards. The result tells the caller whether anything
 * visible changed.
 */
#include <cstdio>

#include "geometry/graphics.h"
#include "resources/commandids.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "shell/globals.h"
#include "shell/master.h"
#include "shell/setupdlg.h"
#include "shell/windarray.h"

// The command whose dialog is open, and 0 at other times.
int gShowMenu = 0;

namespace {

// A reference box has the id of its working box plus 30, so 101 pairs with 131. The colour lists
// run from 11 to 23, and for the reference floor from 41 to 53.
constexpr int kHelp = 10, kRefOffset = 30, kCategories = 13, kWorkList = 11, kRefList = 41, kOffered = 16;

struct Box {
  int id;
  unsigned bit;
};
// Ids and bits do not rise together: 111 carries 0x0800 and 114 carries 0x0400. Together the rows
// cover the low 15 bits, the mask 0x7FFF that confirmItems clears first.
constexpr Box kBoxes[] = {{101, 0x0001}, {102, 0x0002}, {103, 0x0004}, {104, 0x0008}, {105, 0x0010},
                          {106, 0x0020}, {107, 0x0040}, {108, 0x0080}, {109, 0x0100}, {110, 0x0200},
                          {111, 0x0800}, {112, 0x1000}, {113, 0x2000}, {114, 0x0400}, {115, 0x4000}};
// These bits live in the window's options, not in its displayed bits.
constexpr Box kOptionBoxes[] = {{121, 0x0004}, {122, 0x0008}, {123, 0x1000}};
// Rows without a reference box: modules, area and size.
constexpr unsigned kNoRefBits = 0x0040 | 0x1000 | 0x2000;

// busy keeps the procedure from being re-entered by messages its own control calls send.
bool busy = false, threeD = false, withRef = false, colorsChoice = false;
windArray* slot = nullptr;
int repaint = 0;

bool checked(HWND dlg, int id) { return GetDlgItem(dlg, id) && IsDlgButtonChecked(dlg, id); }
void enable(HWND dlg, int id, bool on) {
  if (HWND c = GetDlgItem(dlg, id)) EnableWindow(c, on);
}

// Greys boxes that mean nothing without their parent category. Check marks stay as they are, so a
// greyed box still counts when confirmed.
void dependents(HWND dlg) {
  const bool labels = checked(dlg, 103), cabinets = checked(dlg, 106);
  enable(dlg, 112, labels);
  enable(dlg, 113, labels);
  enable(dlg, 107, cabinets);
  enable(dlg, 122, cabinets);
}

// The place in a list is the colour index, while its text is one higher: index 0 reads "1". A
// stored index of 16 or more selects the first place.
void fillLists(HWND dlg, int first, const BYTE* colors) {
  char text[8];
  for (int i = 0; i < kCategories; ++i) {
    HWND list = GetDlgItem(dlg, first + i);
    if (!list) continue;
    for (int c = 0; c < kOffered; ++c) {
      std::snprintf(text, sizeof text, "%d", c + 1);
      SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessage(list, CB_SETCURSEL, colors[i] < kOffered ? colors[i] : 0, 0);
  }
}

void open(HWND dlg) {
  const Master* house = slot->master;
  // Hidden, not cleared: the loop below still sets its check, so confirming gives back the same
  // bit.
  if (threeD) ShowWindow(GetDlgItem(dlg, 110), SW_HIDE);
  if (colorsChoice) {
    fillLists(dlg, kWorkList, slot->colorIndex);
    if (withRef && house) fillLists(dlg, kRefList, house->refColor);
  } else {
    for (const Box& b : kBoxes) {
      CheckDlgButton(dlg, b.id, (slot->displayed & b.bit) ? 1 : 0);
      if (withRef && house) CheckDlgButton(dlg, b.id + kRefOffset, (house->refDisplayed & b.bit) ? 1 : 0);
    }
    for (const Box& b : kOptionBoxes) CheckDlgButton(dlg, b.id, (slot->options & b.bit) ? 1 : 0);
    dependents(dlg);
  }
  // Works together with the FALSE returned for WM_INITDIALOG, which tells the dialog manager to
  // leave the focus here.
  SetFocus(GetDlgItem(dlg, IDCANCEL));
}

// A template's missing box counts as unchecked; a hidden one keeps what it was given.
bool boxOn(HWND dlg, int id) { return GetDlgItem(dlg, id) && IsDlgButtonChecked(dlg, id); }

void confirmItems(HWND dlg) {
  // Bits above the 15 boxes are carried over: displayed 0x8003 with just box 101 checked becomes
  // 0x8001.
  unsigned shown = slot->displayed & ~0x7FFFu, options = slot->options;
  for (const Box& b : kBoxes)
    if (boxOn(dlg, b.id)) shown |= b.bit;
  for (const Box& b : kOptionBoxes) {
    if (boxOn(dlg, b.id)) options |= b.bit;
    else options &= ~b.bit;
  }
  if (shown != slot->displayed || options != slot->options) repaint = 1;
  slot->displayed = shown;
  slot->options = options;
  // A 3D window's scene loads its surfaces by its own copy of the bits, taken when it opened.
  if (threeD && slot->mPlan) slot->mPlan->setdisplayed(static_cast<int>(shown));
  if (withRef && slot->master) {
    Master* house = slot->master;
    // The rows in kNoRefBits are cleared here and skipped below, so they end up off for the
    // reference floor.
    unsigned ref = house->refDisplayed & ~0x7FFFu;
    for (const Box& b : kBoxes)
      if (!(b.bit & kNoRefBits) && boxOn(dlg, b.id + kRefOffset)) ref |= b.bit;
    // The choice is stored in any case, but a hidden reference floor needs no repaint.
    if (ref != house->refDisplayed && slot->refShown) repaint = 1;
    house->refDisplayed = static_cast<uint16>(ref);
  }
}

void confirmColors(HWND dlg) {
  for (int i = 0; i < kCategories; ++i) {
    const LRESULT w = SendDlgItemMessage(dlg, kWorkList + i, CB_GETCURSEL, 0, 0);
    // A list without a selection answers -1, which the range test drops, keeping the old colour.
    if (w >= 0 && w < kOffered && slot->colorIndex[i] != w) {
      slot->colorIndex[i] = static_cast<BYTE>(w);
      repaint = 1;
    }
    if (!withRef || !slot->master) continue;
    const LRESULT r = SendDlgItemMessage(dlg, kRefList + i, CB_GETCURSEL, 0, 0);
    if (r >= 0 && r < kOffered && slot->master->refColor[i] != r) {
      slot->master->refColor[i] = static_cast<BYTE>(r);
      if (slot->refShown) repaint = 1;
    }
  }
}

// Keeps the boxes consistent: 112 and 113 exclude each other, and in a 3D window 108 cannot stay
// on without 106. Setting a check from code sends no click, hence the explicit call to dependents.
void clicked(HWND dlg, int id) {
  if (id == 103 || id == 106) dependents(dlg);
  if (threeD && id == 106 && !checked(dlg, 106)) CheckDlgButton(dlg, 108, 0);
  if (threeD && id == 108 && checked(dlg, 108)) {
    CheckDlgButton(dlg, 106, 1);
    dependents(dlg);
  }
  if (id == 112 && checked(dlg, 112)) CheckDlgButton(dlg, 113, 0);
  if (id == 113 && checked(dlg, 113)) CheckDlgButton(dlg, 112, 0);
}

}  // namespace

// Each colour list item is the table colour of its place, outlined in white when selected.
void showColorItem(const DRAWITEMSTRUCT* d) {
  // An empty list reports item -1, which is huge as an unsigned number and so fails this test too.
  if (!d || !d->hDC || d->itemID >= static_cast<UINT>(kOffered)) return;
  HBRUSH brush = CreateSolidBrush(graphics::getColor(static_cast<int>(d->itemID)));
  HPEN pen = CreatePen(PS_SOLID, 1, (d->itemState & ODS_SELECTED) ? RGB(255, 255, 255) : graphics::getColor(static_cast<int>(d->itemID)));
  HGDIOBJ ob = SelectObject(d->hDC, brush), op = SelectObject(d->hDC, pen);
  Rectangle(d->hDC, d->rcItem.left, d->rcItem.top, d->rcItem.right, d->rcItem.bottom);
  // The old objects go back first, because a brush or pen still selected must not be deleted.
  SelectObject(d->hDC, ob);
  SelectObject(d->hDC, op);
  DeleteObject(brush);
  DeleteObject(pen);
}

void showColorMeasure(MEASUREITEMSTRUCT* m) {
  if (!m) return;
  m->itemWidth = 16;
  m->itemHeight = 10;
}

BOOL SHOWDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Measuring and drawing are answered before the busy test, as they can arrive before
  // WM_INITDIALOG or while it is filling the lists.
  if (message == WM_MEASUREITEM) {
    showColorMeasure(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    showColorItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (busy || !slot) return FALSE;
  busy = true;
  BOOL r = TRUE;
  if (message == WM_INITDIALOG) {
    open(dlg);
    r = FALSE;
  } else if (message == WM_COMMAND) {
    const int id = static_cast<int>(wParam);
    if (id == IDOK) {
      if (colorsChoice) confirmColors(dlg);
      else confirmItems(dlg);
      EndDialog(dlg, 1);
    } else if (id == IDCANCEL) {
      EndDialog(dlg, 0);
    } else if (id == kHelp) {
      helpFcn(helpDialog, colorsChoice ? 10 : 17);
    } else if (!colorsChoice) {
      clicked(dlg, id);
    }
  } else {
    r = FALSE;
  }
  busy = false;
  return r;
}

// Returns 1 when OK changed something visible, and 0 for cancel, for no change or without a
// window.
int DoShowDlg(HINSTANCE instance, HWND owner, int command) {
  if (!wAp || !wAp->hWnd) return 0;
  slot = wAp;
  threeD = slot->kind == 3;
  // A 3D window gets the item choice whatever the command; elsewhere a command other than
  // showItems asks for colours.
  colorsChoice = !threeD && command != cmd::showItems;
  withRef = !threeD && slot->refFloor >= 0;
  const char* name = threeD ? "ShowItem3D"
                     : withRef ? (colorsChoice ? "ShowItemP2" : "ShowItemP1")
                               : (colorsChoice ? "ShowItemC2" : "ShowItemC1");
  repaint = 0;
  gShowMenu = colorsChoice ? cmd::setPlanColors : cmd::showItems;
  const int res = helpedDialog(instance, name, owner, SHOWDLGPROC, static_cast<int16>(colorsChoice ? 10 : 17));
  gShowMenu = 0;
  slot = nullptr;
  return res == 1 ? repaint : 0;
}
