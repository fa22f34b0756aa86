#pragma once
// The line and fill style dialog of a drafting figure, and its owner-drawn samples.
#include "platform/wintypes.h"

class cadObjectC;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

// "LineStyle" for lines, double arcs, north pointers and circular arcs, "CadStyle" for the
// other figures; on OK the figure's rectangle in window is repainted. 1 when confirmed.
int DoLineStyleDlg(HWND owner, HWND window, cadObjectC* figure);
// "HatchStyle" on a fill pattern and colour (255: the default, shown as defaultColour); on OK
// they take the choice. 1 when confirmed.
int DoHatchDlg(HWND owner, BYTE& pattern, BYTE& colour, BYTE defaultColour);
// A style sample: the hatch of the item's style (hatch set) or a line in its pen style.
void showLineItem(const DRAWITEMSTRUCT* d, int hatch);
void showLineMeasure(MEASUREITEMSTRUCT* m);
