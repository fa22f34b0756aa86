#include "view3d/viewangle.h"

#include <algorithm>
#include <cstdint>

#include "geometry/classcode.h"
#include "geometry/devtrans3.h"
#include "geometry/dlgpane.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "shell/shelllink.h"
#include "view3d/elevate.h"
#include "view3d/fire3d.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"

namespace {

// Per bar: 0 the tilt, 1 the turn, 2 the distance.
constexpr int kBarId[3] = {100, 110, 120};
constexpr int kMax[3] = {180, 360, 200};
constexpr int kStep[3] = {90, 90, 100};
constexpr int kHelp = 10;

constexpr int kPreview = 19;
constexpr int kMaxOutline = 60;  // corners of the building's outline shown in the preview

struct viewDlgState {
  float value[3] = {};  // vertical angle, horizontal angle, distance change
  int pos[3] = {};
  int lastBox[3] = {};
  bool busy = false;
  HWND preview = nullptr;
  viewScene* scene = nullptr;     // the preview's, with a model of its own
  devTrans3* transform = nullptr;
  float baseDistance = 0;         // at opening: changes of distance never compound
  bool newTransform = false;
};
viewDlgState st;
HINSTANCE dlgInstance = nullptr;
HWND dlgOwner = nullptr;
// The view of the window the dialog was asked from; the preview starts from it.
const devTrans3* sourceView = nullptr;

// The preview's scene and transform go with the dialog.
void dropPreview() {
  if (vScene == st.scene) vScene = nullptr;
  if (conv3D == st.transform) conv3D = nullptr;
  delete st.scene;
  cHeapDelete(st.transform);
  st.scene = nullptr;
  st.transform = nullptr;
}

LRESULT VIEWPREVIEWPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(w, &ps);
    EndPaint(w, &ps);
    if (!st.transform) {
      error(22222);
      return 0;
    }
    if (st.newTransform) {
      float ignored = 0;
      const location3 at = st.transform->reverseInto(ignored);
      const float distance = st.baseDistance * (1 + st.value[2] / 140);
      st.transform->makeDevTrans(at, int(st.value[1]), int(st.value[0]), st.value[2], distance, 0.0f);
      st.newTransform = false;
    }
    paintOver(w);
    return 0;
  }
  return DefWindowProc(w, msg, wp, lp);
}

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
  st.newTransform = true;
  if (HWND p = GetDlgItem(dlg, kPreview)) InvalidateRect(p, nullptr, TRUE);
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
  st.preview = GetDlgItem(dlg, kPreview);
  setupDirectDlg(dlg, st.preview, st.scene, st.transform);
  if (st.transform) {
    float d = 0;
    st.transform->reverseInto(d);
    st.baseDistance = d;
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

int fromTransform(devTrans3& t) {
  sourceView = &t;
  const int r = DoViewDlg(t.hAngle, t.vAngle, t.viewZoom);
  sourceView = nullptr;
  return r;
}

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
    else if (id == kHelp) helpFcn(helpDialog, 40);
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
  // The preview is a window of its own kind, so that it has an image to draw the scene into.
  registerPaneClass("ViewPreview", VIEWPREVIEWPROC);
  genTrans* view = conv;
  const int r = helpedDialog(dlgInstance, "ViewSetup", dlgOwner, VIEWSETUPDLG, 40);
  conv = view;
  dropPreview();
  if (r != 1) return 0;
  vertical = st.value[0];
  horizontal = st.value[1];
  distanceChange = st.value[2];
  return 1;
}

void setupDirectDlg(HWND dlg, HWND preview, viewScene*& scene, devTrans3*& transform) {
  scene = nullptr;
  transform = nullptr;
  plan* p = currentScenePlan();
  if (!p || !preview) return;
  scene = elevPrep(p, nullptr, 1, transform);
  if (!scene || !transform || !scene->sceneModel) {
    // No preview: the frame stays empty.
    delete scene;
    cHeapDelete(transform);
    scene = nullptr;
    transform = nullptr;
    return;
  }
  const devTrans3* from = sourceView;
  if (!from && conv && conv->which() == cc::devTrans3) from = static_cast<const devTrans3*>(conv);
  if (from) {
    *transform = *from;
    // Nothing of the preview's model has been placed under this view yet, and it is no camera.
    transform->stamp = transform->prevStamp = 0;
    transform->clipState = 0;
  }

  // Fit the frame to the view's shape, centred where it was.
  RECT wr;
  GetWindowRect(preview, &wr);
  POINT tl{wr.left, wr.top};
  ScreenToClient(dlg, &tl);
  int x = tl.x, y = tl.y;
  int W = wr.right - wr.left, H = wr.bottom - wr.top;
  const double A = transform->devHeight > 0 ? double(transform->devWidth) / transform->devHeight : 1.0;
  if (H > 0 && A > 0) {
    if (double(W) / H > A) {
      const int w = int(H * A);
      x += (W - w) / 2;
      W = w;
    } else {
      const int h = int(W / A);
      y += (H - h) / 2;
      H = h;
    }
  }
  MoveWindow(preview, x, y, W, H, TRUE);
  transform->setDev(W, H);

  plan3D* m = scene->sceneModel;
  m->setup();
  // A one-room model counts as built: loading the scene never builds the plan into it.
  m->modelState = 1;
  scene->shadeAllSurfaces(1);
  buildPlan3D = m;
  p->updateRooms(1);
  const int c = p->itemColors[0];
  const BYTE colour = static_cast<BYTE>(c < 28 ? c * 8 + 2 : c + 196);
  const float ceiling = static_cast<float>(p->roomDefaults.ceilingHeight / 16.0);
  for (int i = 0; i <= p->roomList.lastSlot(); ++i) {
    auto* r = static_cast<room*>(p->roomList.at(i));
    if (!r || !r->isOutline() || !r->entries || r->numEntries <= 0) continue;
    const int n = std::min<int>(r->numEntries, kMaxOutline);
    location corners[kMaxOutline];
    for (int k = 0; k < n; ++k) corners[k] = r->entries[k].roomEpV().getLoc(startEnd);
    polyVertSurface(corners, n, ceiling, 0.0f, 1, 0, 1, 50, nullptr, 0);
    // Seen from both sides in a view without perspective, in one colour.
    for (int k = 0; k <= m->lastIndex(); ++k)
      if (surface* s = m->at(k)) {
        s->edgeBits |= kEdgeWallFace;
        s->colorByte = colour;
      }
  }
  buildPlan3D = nullptr;
}

void paintOver(HWND preview) {
  if (cG && cG->msgBoxUp) return;
  if (!st.scene || !st.transform || !preview) return;
  HDC dc = GetDC(preview);
  if (!dc) return;
  RECT rc;
  GetClientRect(preview, &rc);
  FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  conv = st.transform;
  vScene = st.scene;
  conv3D = st.transform;
  // Drawing goes elsewhere than the active window: its record says so while it lasts.
  HWND real = wAp ? wAp->hWnd : nullptr;
  if (wAp) getPlanPal(real);
  plan* p = st.scene->scenePlan;
  HPALETTE old = nullptr;
  if (p && p->hPalette) {
    old = SelectPalette(dc, p->hPalette, FALSE);
    RealizePalette(dc);
  }
  if (wAp) wAp->hWnd = reinterpret_cast<HWND>(std::intptr_t{1});
  SelectClipRect(dc, &rc);
  int stage = 0;
  st.scene->drawPlan(dc, rc, stage, 0);
  if (wAp) wAp->hWnd = real;
  if (old) SelectPalette(dc, old, FALSE);
  // The frame's border.
  SelectClipRect(dc, nullptr);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, rc.left, rc.top, rc.right, rc.bottom);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  ReleaseDC(preview, dc);
}

void installViewAngleDialog(HINSTANCE instance, HWND owner) {
  dlgInstance = instance;
  dlgOwner = owner;
  devTrans3::viewAngleDialog = fromTransform;
}
