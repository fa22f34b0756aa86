#include "view3d/viewangle.h"

#include <algorithm>

#include "geometry/devtrans3.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "geometry/windutil.h"
#include "shell/shelllink.h"

namespace {

// Per bar: 0 the tilt, 1 the turn, 2 the distance.
constexpr int kBarId[3] = {100, 110, 120};
constexpr int kMax[3] = {180, 360, 200};
constexpr int kStep[3] = {90, 90, 100};
constexpr int kHelp = 10;

struct viewDlgState {
  float value[3] = {};  // vertical angle, horizontal angle, distance change
  int pos[3] = {};
  int lastBox[3] = {};
  bool busy = false;
};
viewDlgState st;
HINSTANCE dlgInstance = nullptr;
HWND dlgOwner = nullptr;

int boxOf(int bar, int pos) { return 101 + 10 * bar + pos / kStep[bar]; }

// The box of a marked position is checked and remembered; any other position checks none.
void markBox(HWND dlg, int bar) {
  if (st.lastBox[bar]) CheckDlgButton(dlg, st.lastBox[bar], 0);
  st.lastBox[bar] = 0;
  if (st.pos[bar] % kStep[bar] == 0) {
    st.lastBox[bar] = boxOf(bar, st.pos[bar]);
    CheckDlgButton(dlg, st.lastBox[bar], 1);
  }
}

void apply(HWND dlg) {
  st.value[0] = float(st.pos[0]);
  st.value[1] = float(st.pos[1] - 180);
  st.value[2] = float(st.pos[2] - 100);
  InvalidateRect(dlg, nullptr, TRUE);
}

void open(HWND dlg) {
  st.pos[0] = std::clamp(int(st.value[0]), 0, kMax[0]);
  int h = int(st.value[1] + 180);
  if (h > 360) h -= 360;
  st.pos[1] = std::clamp(h, 0, kMax[1]);
  st.value[2] = 0;
  st.pos[2] = 100;
  for (int i = 0; i < 3; ++i) {
    st.lastBox[i] = 0;
    HWND bar = GetDlgItem(dlg, kBarId[i]);
    SetScrollRange(bar, SB_CTL, 0, kMax[i], FALSE);
    SetScrollPos(bar, SB_CTL, st.pos[i], FALSE);
    markBox(dlg, i);
  }
  SetFocus(GetDlgItem(dlg, IDOK));
}

void scroll(HWND dlg, WPARAM code, LPARAM lParam) {
  int i = -1;
  for (int k = 0; k < 3; ++k)
    if (plat::handleWord(GetDlgItem(dlg, kBarId[k])) == HIWORD(static_cast<DWORD>(lParam))) i = k;
  if (i < 0) return;
  int p = st.pos[i];
  switch (code) {
    case SB_LINEUP: p -= 1; break;
    case SB_LINEDOWN: p += 1; break;
    case SB_PAGEUP: p -= 10; break;
    case SB_PAGEDOWN: p += 10; break;
    case SB_THUMBPOSITION: p = static_cast<int16>(LOWORD(static_cast<DWORD>(lParam))); break;
    default: break;
  }
  st.pos[i] = std::clamp(p, 0, kMax[i]);
  SetScrollPos(GetDlgItem(dlg, kBarId[i]), SB_CTL, st.pos[i], TRUE);
  markBox(dlg, i);
  // While the thumb is dragged or an arrow held the values wait for the end of the scroll.
  if (code == SB_ENDSCROLL) apply(dlg);
}

void pressBox(HWND dlg, int id) {
  const int bar = (id - 101) / 10;
  if (st.lastBox[bar]) CheckDlgButton(dlg, st.lastBox[bar], 0);
  CheckDlgButton(dlg, id, 1);
  st.lastBox[bar] = id;
  st.pos[bar] = ((id - 101) % 10) * kStep[bar];
  SetScrollPos(GetDlgItem(dlg, kBarId[bar]), SB_CTL, st.pos[bar], TRUE);
  apply(dlg);
}

bool isBox(int id) {
  return (id >= 101 && id <= 103) || (id >= 111 && id <= 115) || (id >= 121 && id <= 123);
}

int fromTransform(devTrans3& t) { return DoViewDlg(t.hAngle, t.vAngle, t.viewZoom); }

}  // namespace

BOOL VIEWSETUPDLG(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (st.busy) return FALSE;
  BOOL r = FALSE;
  if (message == WM_INITDIALOG) {
    open(dlg);
  } else if (message == WM_COMMAND) {
    st.busy = true;
    const int id = static_cast<int>(wParam);
    r = TRUE;
    if (id == IDOK) EndDialog(dlg, 1);
    else if (id == IDCANCEL) EndDialog(dlg, 0);
    else if (id == kHelp) helpFcn(10, 40);
    else if (isBox(id)) pressBox(dlg, id);
    st.busy = false;
  } else if (message == WM_VSCROLL || message == WM_HSCROLL) {
    st.busy = true;
    scroll(dlg, wParam, lParam);
    st.busy = false;
    r = TRUE;
  }
  return r;
}

int16 DoViewDlg(float& horizontal, float& vertical, float& distanceChange) {
  st = viewDlgState{};
  st.value[0] = vertical;
  st.value[1] = horizontal;
  const int16 keep = currentDialog;
  currentDialog = 40;
  const int r = DialogBox(dlgInstance, "ViewSetup", dlgOwner, VIEWSETUPDLG);
  currentDialog = keep;
  if (r != 1) return 0;
  vertical = st.value[0];
  horizontal = st.value[1];
  distanceChange = st.value[2];
  return 1;
}

void installViewAngleDialog(HINSTANCE instance, HWND owner) {
  dlgInstance = instance;
  dlgOwner = owner;
  devTrans3::viewAngleDialog = fromTransform;
}
