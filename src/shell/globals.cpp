#include "shell/globals.h"

#include "plan/plan.h"
#include "shell/master.h"
#include "shell/windarray.h"

windArray* wA = wArray;
windArray* wAp = nullptr;
genTrans* conv = nullptr;
masterPlan* cPlan = nullptr;
Master* cM = nullptr;

std::int16_t cState = 0;
editGen* eState = nullptr;
editGen* eMove = nullptr;
std::int16_t currentDialog = 0;
std::int16_t overZoom = -1;
std::int16_t printWindNo = -1;
editGen* gEdWall = nullptr;

namespace shellLink {
namespace {
unsigned currentOptions() { return wAp ? wAp->options : 0; }
// Only a plan window has a plan whose changes count; a 3D or materials window counts as none.
long currentChangeCount() {
  if (!wAp || wAp->kind != 1 || !cPlan) return -1;
  const plan* p = dynamic_cast<const plan*>(cPlan);
  return p ? p->changeCount : -1;
}
// The extent a scroll ran out of is widened to everything the current plan holds.
void planExtent(genTrans* view) {
  if (!cPlan || !view) return;
  genTrans* keep = conv;
  conv = view;
  RECT r{};
  cPlan->setRect(r);
  conv = keep;
}
void currentReference(HDC hdc, RECT& area) {
  if (hdc && cM && wAp && wAp->refShown) cM->refDisplay(hdc, area);
}
}  // namespace
unsigned (*windowOptions)() = currentOptions;
long (*planChangeCount)() = currentChangeCount;
void (*recomputeExtent)(genTrans*) = planExtent;
void (*drawReference)(HDC, RECT&) = currentReference;
}  // namespace shellLink
