#pragma once
// Repainting the current window: at once, or later as one pending area; and the same area in
// every other plan window of the plan, each through its own view.
#include "platform/wintypes.h"

// Adds r to the current window's pending area; a rectangle with left >= right is ignored.
void addRect(const RECT& r);
// Repaints r, merged with the pending area, in the current window now (null: the whole window).
// The pending area itself is emptied by the next paint.
void invalRect(const RECT* r, BOOL erase);
// Repaints r in the current window and in every other plan window of its plan, at once (now)
// or with the next paint.
void invalAllRect(const RECT* r, BOOL now);
