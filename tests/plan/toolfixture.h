#pragma once
// A fixture plan in a headless plan window, two device pixels to the inch, for the mouse tools.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "CADN/editdrive.h"
#include "CADN/editgen.h"
#include "dimenfixture.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "plan/editwall.h"
#include "plan/plantools.h"
#include "platform/gdi.h"
#include "platform/window.h"

inline LRESULT toolTestProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(w, msg, wp, lp); }

struct toolFixture : dimenFixture {
  static constexpr double kScale = 2.0;
  devTrans view{300, 300, 150, 150};
  genTrans* savedConv = conv;
  graphics* savedG = cG;
  graphics g;
  HWND win = nullptr;
  editGen* savedState = eState;
  int16 savedMode = cState;

  toolFixture() {
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc;
      wc.lpfnWndProc = toolTestProc;
      wc.lpszClassName = "WallToolTest";
      RegisterClass(&wc);
      registered = true;
    }
    win = CreateWindow("WallToolTest", "Plan", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    plat::pumpMessages();
    view.toDevT.settrans(2, 10, 290);  // the plan's origin near the bottom left corner
    view.setMatrices();
    conv = &view;
    slots[0].hWnd = win;
    slots[0].conv = &view;
    cG = &g;
    g.tempPenColor = RGB(255, 0, 0);
    eState = nullptr;
    cState = 360;
    installPlanTools();
  }
  ~toolFixture() {
    if (eState) cHeapDelete(eState);
    if (eMove) cHeapDelete(eMove);
    eState = savedState;
    cState = savedMode;
    eMove = nullptr;
    conv = savedConv;
    cG = savedG;
    DestroyWindow(win);
  }

  // The mouse position of a plan point.
  LPARAM at(double x, double y) {
    const location d = view.toDev(location(x, y));
    return MAKELPARAM(static_cast<int>(std::trunc(d.x)), static_cast<int>(std::trunc(d.y)));
  }
  // Every pixel of the window.
  std::vector<COLORREF> image() {
    std::vector<COLORREF> px;
    HDC dc = GetDC(win);
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 300; ++x) px.push_back(GetPixel(dc, x, y));
    ReleaseDC(win, dc);
    return px;
  }
  // The walls as the plan file would hold them: lines, sizes, kinds and their vertices in order.
  std::string records() {
    std::ostringstream o;
    o.precision(10);
    for (pnode* n = p.wallList.get(); n; n = n->next) {
      wall* w = static_cast<wall*>(n->item);
      o << w->wallNo << ':' << w->location::x << ',' << w->location::y << ' ' << w->eGetx() << ',' << w->eGety() << " t" << w->thick << " f"
        << int(w->wallFlags) << " a" << w->getAngle() << " v";
      for (pnode* v = w->vertList.get(); v; v = v->next) {
        vertex* x = static_cast<vertex*>(v->item);
        o << ' ' << x->x << ',' << x->y << '#' << x->wallsHere.numNodes();
      }
      o << '\n';
    }
    return o.str();
  }
  // Selects the wall under (x, y) with the wall tool and drags its middle handle by (dx, dy) inches.
  bool dragMiddle(double x, double y, double dx, double dy) {
    location q(x, y);
    editWall* t = editWall::startEdit(q, 359);
    if (!t) return false;
    t->armed = 1;
    eState = t;
    const location mid = t->selWall->locAlong(t->selWall->vGetlength() / 2, startEnd);
    if (editPress(win, 0, at(mid.x, mid.y)) != t) return false;
    editMove(win, at(mid.x + dx / 2, mid.y + dy / 2));
    editMove(win, at(mid.x + dx, mid.y + dy));
    editRelease(win);
    return true;
  }
  wall* wallAt(double x, double y) {
    location q(x, y);
    return p.findWall(q, bFalse);
  }
};
