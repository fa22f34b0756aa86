#pragma once
// The pixels of a dialog's preview pane (control 19) after it has painted itself again, and how
// many of them are not white.
#include <vector>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"

struct paneShot {
  std::vector<COLORREF> px;
  int inked = 0;
};

inline paneShot takePane(HWND dlg) {
  HWND w = GetDlgItem(dlg, 19);
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  paneShot s;
  RECT r;
  GetClientRect(w, &r);
  HDC dc = GetDC(w);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      s.px.push_back(c);
      if (c != RGB(255, 255, 255)) ++s.inked;
    }
  ReleaseDC(w, dc);
  return s;
}
