#pragma once
// The shell's links to a plan's CAD drawing.
#include "platform/wintypes.h"

class picture;

// Unregisters a plan's CAD drawing and deletes it.
void cadLinkDel(picture* p);
// The colour of a CAD figure of this colour index: the program's colour, or black while the
// window shows no colour (unless printing in colour).
COLORREF cadLinkGetColor(int colorIndex);
// The device rectangle of a plan's CAD drawing in r; 0 when the drawing has no extent.
int cadLinkRect(picture* p, RECT& r);
// A figure of the current plan's drawing changed: the plan has changes to save.
void cadLinkChanged();
