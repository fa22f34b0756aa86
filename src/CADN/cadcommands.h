#pragma once
// The commands of the CAD menu and tool-bar row (200 to 299).
#include "platform/wintypes.h"

class lobject;

// Carries out a CAD command; mode receives the mode to make current. 1 when handled.
int DoWMCadCom(HWND window, int command, int16& mode, lobject* markedItem);
// Mode 208 unless the drawing has its north pointer already (message 11615).
void setStateNorth(int16& mode);
