#pragma once
// Colour picking in a 3D window: the polygon under a click opens the colour picker on its colour.
#include "platform/wintypes.h"

// The colour number that a surface's colour byte shows: shaded colours carry their shade in the
// low three bits, flat colours follow them; -1 for an outline-only or uncoloured surface.
int surfaceColorNumber(BYTE colorByte);

// The colour picker on the colour of the surface at the device pixel point of the current 3D
// scene; nothing when no surface is there or it is drawn as an outline only.
void surfColorPick(HWND window, POINT point);
