#include "view3d/plan3d.h"

#include <algorithm>

#include "plan/dimenline.h"
#include "plan/plan.h"
#include "shell/globals.h"

plan3D::~plan3D() = default;

void plan::update3D(lobject* item, int kind, int noDraw) {
  (void)noDraw;
  switch (kind) {
    case 1:
      if (item && std::find(noted3D_.begin(), noted3D_.end(), item) == noted3D_.end()) noted3D_.push_back(item);
      break;
    case 2:
    case 0:
      // Until the 3D model is built there are no surfaces to replace: the notes go and the
      // change is counted.
      if (item && kind == 2) {
        const int c = item->which();
        if (c == cc::dimenLine || c == cc::textObj || c == cc::whatch) break;
        // An opening that moved takes the marks that measure it along, in every window.
        if (c >= cc::door && c <= cc::pierO) dimenLine::updateAllDimens(item, 0);
      }
      noted3D_.clear();
      ++rebuilds3D_;
      if (kind == 2) ++changeCount;
      break;
    case 100:
      noted3D_.clear();
      break;
    default:
      break;
  }
}

