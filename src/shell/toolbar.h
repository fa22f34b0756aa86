#pragma once
// The tool bar's row of item buttons for the selected edit tool.
#include "platform/wintypes.h"

// Shows item-button group `group` of the tool bar; a negative group restores the mode's own row.
void setLower4Buttons(HWND w, int group);
// The group last asked for (-1: the mode's own row).
int lowerButtonGroup();
