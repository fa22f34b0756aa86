#include "shell/shelllink.h"

#include "CADN/picture.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "shell/globals.h"

void cadLinkDel(picture* p) {
  if (!p) return;
  if (cHeap) cHeap->delcheck(p);
  delete p;
}

COLORREF cadLinkGetColor(int colorIndex) {
  const bool colourOff = (shellLink::windowOptions() & 0x8000) != 0;
  if (colourOff && !(cG && cG->printMode == 2)) return 0;
  return graphics::getColor(colorIndex);
}

int cadLinkRect(picture* p, RECT& r) {
  if (!p) return 0;
  RECT e{32766, 32766, -32766, -32766};
  p->setRect(e);
  if (e.left >= e.right || e.top >= e.bottom) return 0;
  r = e;
  return 1;
}

void cadLinkChanged() {
  plan* p = currentPlan();
  // -1 marks a plan being read: what the reader builds is no change.
  if (!p || p->changeCount < 0) return;
  // The count never wraps onto 0, which would read as no changes.
  p->changeCount = static_cast<int16>(p->changeCount >= 32767 ? 1 : p->changeCount + 1);
}
