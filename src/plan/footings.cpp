// Footings of a foundation on continuous footings: every ordinary wall drawn for a moment at the
// footing width in a dashed pen, breaking with returns at doors wider than twice the footing.
#include <cmath>
#include <vector>

#include "geometry/classcode.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

namespace {
constexpr unsigned kHatching = 0x4000, kAutoDimensions = 0x0002;
location moved(const location& p, double dx, double dy) { return location(p.x + dx, p.y + dy); }
// Straight and curved walls alike stand on footings.
bool isWall(const lobject* o) { return o->which() == cc::wall || o->which() == cc::curveWall; }
}  // namespace

// Takes inches and stores sixteenths. The factor slightly above 16 keeps truncation from losing a
// sixteenth to rounding: 4.5 gives 72.00045 and so 72. Bay and bow windows in the wall are passed
// the new thickness too.
void wall::changeThickness(double t) {
  for (pnode* n = openList.get(); n; n = n->next) {
    if (n->item->which() == cc::bayWindow) static_cast<bayWindow*>(n->item)->changeThickness(t);
    if (n->item->which() == cc::bowWindow) static_cast<bowWindow*>(n->item)->changeThickness(t);
  }
  thick = static_cast<int16>(std::trunc(t * 16.0001));
  regen = 1;
}

// Draws the footing's edges at one opening. When twice w reaches the opening's width, or for an
// nwindow, both edges run straight across. Otherwise each side gets a return reaching w / 2 into
// the opening: with w 16 and width 36 the returns take 8 inches each and leave 20 open.
void opening::drawFoundDoor(HDC hdc, double w) {
  const subWall* W = owner;
  if (!W || !hdc || !cG) return;
  plan* p = currentPlan();
  const vector u0 = W->unitVector();
  const double ux = u0.vGetx(), uy = u0.vGety();
  // Left of the wall's direction, half the footing wide.
  const double sx = -uy * w / 2, sy = ux * w / 2;
  const location A = W->locAlong(pos - width / 2, startEnd);
  const location B = W->locAlong(pos + width / 2, startEnd);
  cG->penManage(hdc, 1, p ? p->getColor(kindWalls) : 0, 0);
  if (2 * w >= width || which() == cc::nwindow) {
    drawLine(hdc, moved(A, sx, sy), moved(B, sx, sy));
    drawLine(hdc, moved(A, -sx, -sy), moved(B, -sx, -sy));
  } else {
    const double vx = ux * w / 2, vy = uy * w / 2;
    drawLine(hdc, moved(A, sx, sy), moved(A, sx + vx, sy + vy));
    drawLine(hdc, moved(A, sx + vx, sy + vy), moved(A, -sx + vx, -sy + vy));
    drawLine(hdc, moved(A, -sx + vx, -sy + vy), moved(A, -sx, -sy));
    drawLine(hdc, moved(B, sx, sy), moved(B, sx - vx, sy - vy));
    drawLine(hdc, moved(B, sx - vx, sy - vy), moved(B, -sx - vx, -sy - vy));
    drawLine(hdc, moved(B, -sx - vx, -sy - vy), moved(B, -sx, -sy));
  }
  cG->penManage(hdc, 0, 0, -1);
}

void plan::drawFootings(HDC hdc, double w) {
  if (!cG) return;
  std::vector<std::pair<wall*, int16>> saved;
  {
    alistScan s(wallArray);
    while (lobject* o = s.next()) {
      if (!isWall(o)) continue;
      wall* x = static_cast<wall*>(o);
      if (x->thick > 3.99 * 16 && x->wallFlags == 0) {
        // The old thickness is noted before the change, in its stored sixteenths, so that the last
        // loop can put it back.
        saved.emplace_back(x, x->thick);
        x->changeThickness(w);
      }
    }
  }
  // These settings outlive this call, so they are noted here and put back after the walls are
  // drawn.
  const int16 keepFooting = cG->footingsDrawn, keepPen = cG->wallPenWidth;
  const unsigned keepShown = wAp ? wAp->displayed : 0;
  cG->footingsDrawn = 1;
  cG->penManage(hdc, 1, getColor(kindWalls), 0);
  if (wAp) wAp->displayed &= ~(kHatching | kAutoDimensions);
  cG->wallPenWidth = 0;
  {
    alistScan s(wallArray);
    while (lobject* o = s.next()) {
      if (!isWall(o)) continue;
      wall* x = static_cast<wall*>(o);
      // Walls that already had this thickness pass as well. The 0.01 leaves room for truncation: w
      // 16 asks for at least 255.84, and a stored 256 passes.
      if (x->thick < (w - 0.01) * 16) continue;
      // Openings of a curve break its faces themselves; the footing returns are drawn for
      // straight walls.
      if (x->which() == cc::wall) {
        for (pnode* n = x->openList.get(); n; n = n->next) {
          opening* op = static_cast<opening*>(n->item);
          if (op->which() == cc::door || op->which() == cc::nwindow) op->drawFoundDoor(hdc, w);
        }
      }
      x->draw(hdc);
    }
  }
  cG->footingsDrawn = keepFooting;
  cG->wallPenWidth = keepPen;
  cG->penManage(hdc, 0, 0, -1);
  if (wAp) wAp->displayed = keepShown;
  // A saved 72 is handed over as 4.5 inches and stored as 72 again, and regen is set once more for
  // the restored thickness.
  for (auto& [x, t] : saved) x->changeThickness(t / 16.0);
}
