#pragma once
// The file commands: new, open, save, save as, save all, and bringing every window of a plan up
// to date after a change.
#include "platform/wintypes.h"

class plan;
class Master;
class genTrans;
class pictIO;
struct fileType;

// The file types of the open and save dialogs.
extern const fileType planFileTypes[];

// An empty plan, as a new plan is without a template: the defaults of a plan, its house, and a
// view whose origin is at the centre of its device area.
void emptyPlan(plan*& p, Master*& house, genTrans*& view);
// A new plan from the template "PROFILE.PL1" of the program directory when it opens, else an
// empty one, with its house and a view whose origin is at the centre of its device area.
void newPlan(HWND frame, plan*& p, Master*& house, genTrans*& view);
// Opens the plan of a stream already open for reading: 0 when opened, 1 on failure (outputs none).
int16 openPlan(HWND frame, pictIO& stream, plan*& p, Master*& house, genTrans*& view);
// Commands 103 Save, 104 Save As, 105 Save All for the current window.
void saveNormPlan(HWND w, int command);
