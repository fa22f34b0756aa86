#pragma once
// Lengths drawn as text beside a dimension line or at a point, and the small marker symbols of
// callouts and the selection circle, all through the view transform so they also reach DXF.
#include "geometry/pvector.h"
#include "platform/gdi.h"

#include <string>

// The face of dimension numbers, from the settings file: the one name that both the width table
// (fontclass::fontCalc) and the drawing of dimension numbers use.
extern std::string dimenFontName;

// Text centred `along` inches from the line's start and `offset` across it (not-xor).
void drawNum(HDC hdc, const pvector& line, double along, double offset, const char* text, boolean shown, double height,
             unsigned long colour);
// Horizontal text centred at a point.
void drawNum2(HDC hdc, const location& at, const char* text, double height, unsigned long colour);
// The same text drawn solid over a cell of the background colour, so no line under it shows
// through, and written to the DXF layer the caller has chosen.
void drawNum2Solid(HDC hdc, const location& at, const char* text, double height, unsigned long colour);
// Square, hexagon and triangle about c; v gives the direction and size.
void transSquare(HDC hdc, const location& c, const vector& v);
void transHex(HDC hdc, const location& c, const vector& v);
// v is made 1.5 times as long (callers pass a temporary).
void transTri(HDC hdc, const location& c, vector& v);
// An unfilled circle in the temporary pen.
void genShowCircle(HDC hdc, const location& c, double radius);
// The device point of a plan point through the current view (the point itself without one).
location devPointOf(const location& p);
// Whether output goes to a printer or a metafile, where text is never blitted from the glyph strip.
bool printOrMeta();
