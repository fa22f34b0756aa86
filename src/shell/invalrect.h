#pragma once
// Repainting the current window: at once, or later as one pending area.
#include "platform/wintypes.h"

// Invalidates r in the current window (the whole client area for null), merged with its pending area.
void invalRect(RECT* r, int erase);
// Adds r to the current window's pending area; a rectangle with left >= right is ignored.
void addRect(const RECT& r);
