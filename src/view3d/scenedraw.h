#pragma once
// Painting a scene's polygons (viewScene::drawPlan and drawPlan2 are the scene's).
#include "platform/wintypes.h"

struct surface;
class devTrans3;
class transform3;

// One polygon of the display list: filled in its colour and shade (or the dc's brush when it has
// none or colour is off), outline-only polygons only by their drawn edges, in pixels.
void drawSurf(HDC hdc, surface* s);

// The sub-pixel factor for a window m pixels across under view matrix matrix: 16000 / m, at most
// the tuning cap, lowered until no translation leaves 16-bit range; at least 1.
int drawSubPixel(long m, const transform3& matrix);
// transShift, transNonPer and viewPtDev for the view at its current sub-pixel factor.
void setWorkingTransforms(devTrans3& t);

// The paint handler of a 3D window: the area to paint goes white and the window's scene draws
// into it, with the plan's palette when the scene shows colour.
void DoElevPaint(HWND w);
