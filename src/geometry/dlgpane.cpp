/*
 * Registers window classes for panes inside dialogs, passes their mouse messages to the parent,
 * and paints or refreshes a preview while recording its window handle.
 */
#include "geometry/dlgpane.h"

#include <set>
#include <string>

#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "platform/dialog.h"
#include "platform/window.h"

bool registerPaneClass(const char* name, WNDPROC proc, UINT style) {
  static std::set<std::string> registered;
  // A name found here returns before proc and style are looked at, so the first successful
  // registration stands.
  if (registered.count(name)) return true;
  WNDCLASS wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = 0;
  wc.hInstance = cG ? cG->hInstance : nullptr;
  wc.hIcon = nullptr;
  wc.hCursor = nullptr;
  wc.lpszClassName = name;
  if (RegisterClass(&wc) == 0) return false;
  registered.insert(name);
  return true;
}

void forwardToDialog(HWND pane, UINT msg, WPARAM wp, LPARAM lp) {
  // The halves are signed: 0xFFFB means -5, a point left of or above the pane, and would read as
  // 65531 without the cast.
  POINT pt{static_cast<int16>(LOWORD(static_cast<DWORD>(lp))), static_cast<int16>(HIWORD(static_cast<DWORD>(lp)))};
  HWND dlg = GetParent(pane);
  ClientToScreen(pane, &pt);
  ScreenToClient(dlg, &pt);
  SendMessage(dlg, msg, wp, MAKELPARAM(pt.x, pt.y));
}

void paintPreviewPane(HWND w, HWND& pane, bool viewMissing, int missing, void (*paint)()) {
  PAINTSTRUCT ps;
  // Ending the paint first leaves no invalid area to raise further paint messages while error or
  // paint runs.
  BeginPaint(w, &ps);
  EndPaint(w, &ps);
  pane = w;
  if (viewMissing) {
    error(missing);
    return;
  }
  paint();
}

void repaintPreviewPane(HWND dlg, HWND& pane) {
  if (HWND p = GetDlgItem(dlg, 19)) {
    pane = p;
    InvalidateRect(p, nullptr, TRUE);
    UpdateWindow(p);
  }
}
