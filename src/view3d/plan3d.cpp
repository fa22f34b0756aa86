#include "view3d/plan3d.h"

#include <algorithm>

#include "plan/dimenline.h"
#include "geometry/graphics.h"
#include "plan/plan.h"
#include "shell/shelllink.h"

plan3D::~plan3D() = default;

namespace {

bool isDrafting(int c) { return c >= cc::line && c <= 42; }
// Items that change nothing in the 3D model and are not counted as changes of the plan.
bool planOnly(int c) { return (c >= cc::dimenLine && c <= cc::whatch) || isDrafting(c); }

// The plan a slot shows: its own, or the scene's plan in a 3D window.
const masterPlan* shownPlan(const windArray& s) { return s.mPlan; }

}  // namespace

void plan::update3D(lobject* item, int kind, int noDraw) {
  if (kind == 100) {
    noted3D_.clear();
    return;
  }
  const int c = item ? item->which() : 0;
  if (c == cc::camera) return;
  if (kind == 2 && c >= cc::door && c <= cc::pierO) dimenLine::updateAllDimens(item, 0);
  if (noDraw != 1 && (kind == 1 || kind >= 2 || kind < 0)) {
    // Every window of the plan repaints the item's area through its own view.
    windArray* here = wAp;
    genTrans* hereConv = conv;
    masterPlan* herePlan = cPlan;
    Master* hereHouse = cM;
    HWND hereWindow = cG ? cG->hwndChild : nullptr;
    bool switched = false;
    for (int i = 0; i < kWindowSlots; ++i) {
      windArray& s = wA[i];
      if (!s.hWnd || s.kind == 4 || shownPlan(s) != this) continue;
      if (c >= cc::textObj && c <= cc::whatch && s.kind != 1) continue;
      if (isDrafting(c) && here && s.kind != here->kind) continue;
      if (c == cc::dimenLine && &s == here) continue;
      makeSlotCurrent(&s);
      switched = true;
      if (kind == 1) {
        if (item) {
          RECT r;
          item->setRect(r);
          addRect(r);
        }
      } else if (item) {
        RECT r;
        item->setRect(r);
        invalRect(&r, TRUE);
      } else if (s.rectPending) {
        invalRect(&s.pendingRect, TRUE);
      }
    }
    if (switched) {
      makeSlotCurrent(here);
      wAp = here;
      conv = hereConv;
      cPlan = herePlan;
      cM = hereHouse;
      if (cG) cG->hwndChild = hereWindow;
    }
  }
  if (kind < 0 || planOnly(c)) return;
  switch (kind) {
    case 1:
      if (item && std::find(noted3D_.begin(), noted3D_.end(), item) == noted3D_.end()) noted3D_.push_back(item);
      break;
    case 0:
    case 2:
      // Until the 3D model is built there are no surfaces to replace: the notes go, and an
      // edit that is over counts as a change.
      noted3D_.clear();
      ++rebuilds3D_;
      if (kind == 2) ++changeCount;
      break;
    default:
      break;
  }
}
