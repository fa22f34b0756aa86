#pragma once
// The modal dialogs of CAD mode: typed line ends, points and point moves, typed arcs and the
// class-wide CAD settings.
#include "geometry/location.h"
#include "platform/wintypes.h"

class point;
class line;
class cadObjectC;

// Typed-entry state, shared by the dialogs that type locations.
extern location holdXY;        // the location being typed, absolute plan inches
extern location refXY[3];      // the bases: origin, current point, previous point
extern double prevRadians;     // direction in which the last typed line or arc ended
extern unsigned char entryType1, entryType2;  // the length and angle formats last typed

// Fills refXY from the drawing's reference points and sets holdXY to the current one.
point* setupTypeIn();
// One typed entry from the point, by state: in cmd::cadLine a line end, in cmd::cadPoint a point, in
// cadEdit::move the point moved.
void typeInLine(HWND window, point* from, int state);
// Shows xy (relative when relative is set) in fields 111 and 112, in polar form when check box
// 109 asks for it and the entry is relative; answers whether polar form is shown.
int polarConvert(HWND dlg, int relative, double* xy, double& dist, double& angle);
// Reads field control (111 or 112) into xy, or into dist and angle in polar form. Answers the
// format code read (4 for a percentage), -1 when the text could not be read.
int polarInput(HWND dlg, int control, int polar, double* xy, double& dist, double& angle);

// The typed-entry dialog ("NewLine" for the states cmd::cadPoint and cmd::cadLine, "MovePoint" for
// cadEdit::move).
int DoNewCadDlg(HWND window, int state);
// "NewArc": an arc typed from the current reference point.
int DoArcDlg(HWND window);
// "CadSetup": the class-wide CAD settings.
int DoCadDlg(HWND window);
// "EditCadItem": typed move, angle, length and width of a figure; on OK its reference points
// follow and what it covered and covers is repainted. 1 on OK.
int DoEditCadDlg(HWND window, cadObjectC* figure);
