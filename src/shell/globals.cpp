#include "shell/globals.h"

windArray* wA = nullptr;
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
unsigned noWindowOptions() { return 0; }
long noPlan() { return -1; }
void noExtent(genTrans*) {}
}  // namespace
unsigned (*windowOptions)() = noWindowOptions;
long (*planChangeCount)() = noPlan;
void (*recomputeExtent)(genTrans*) = noExtent;
}  // namespace shellLink
