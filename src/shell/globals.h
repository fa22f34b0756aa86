#pragma once
// The shell's current-window globals. The child window procedure points them at the slot whose
// message is being handled, so that every layer works on the current plan, house and view
// transform without passing them; code that works on another plan saves and restores them.
#include <cstdint>

#include "platform/wintypes.h"

class windArray;
class genTrans;
class masterPlan;
class Master;
class editGen;

constexpr int kWindowSlots = 10;

extern windArray* wA;               // the first of the ten window slots; a slot's index is its place
extern windArray* wAp;              // the current window slot, null when none
extern genTrans* conv;              // its view transform
extern masterPlan* cPlan;           // its plan (in a 3D window, the scene, whose plan is used)
extern Master* cM;                  // its house

extern std::int16_t cState;         // the current mode, a command number
extern editGen* eState;             // the selected edit tool, null for none
extern editGen* eMove;              // the tool being dragged, null when no drag runs
extern std::int16_t currentDialog;  // help context of the dialog on screen, 0 when none
extern std::int16_t overZoom;       // slot served by the small overview window, -1 none
extern std::int16_t printWindNo;    // slot of the print-layout window, -1 none
extern editGen* gEdWall;            // the wall or opening tool whose forced-length dialog runs

// What lower layers ask about the current window and plan, answered from the globals above;
// tests put their own answers in.
namespace shellLink {
// The current window's option word; 0 when no window is current.
extern unsigned (*windowOptions)();
// The current plan's change count; -1 when no plan window is current.
extern long (*planChangeCount)();
// Has the current window's plan widen the view's extent (devExtent) to its items; nothing until
// the window slots exist.
extern void (*recomputeExtent)(genTrans* view);
// Draws the current window's reference floor over what was drawn, when the window shows it.
extern void (*drawReference)(HDC hdc, RECT& area);
}  // namespace shellLink

// Option word bit: dimensions in eighths of an inch.
constexpr unsigned kOptEighths = 0x001;
