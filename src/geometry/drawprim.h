#pragma once
// The drawing primitives of plan items: plan points in inches mapped through the current view
// transform and drawn on a device context. drawLine, drawArc and drawCircle write DXF entities
// instead while a DXF export has its stream open, so the items' one drawing path also writes the
// file.
#include <string>

#include "geometry/location.h"
#include "platform/gdi.h"

class pictIO;

extern pictIO* dxfOut;            // the open DXF stream, or null
// Index of the current layer in dxfLayerNames. An int, so that an export can hand it to a plan's
// drawing as the group being drawn: the groups are numbered as the layers are.
extern int dxfLayer;
extern char dxfLayerNames[9][12]; // "0", "FL1-WALLS", ... "FL1-OPEN"; the digit is the floor

// A device coordinate floored (truncate(v + 100) - 100): -0.4 is drawn at -1, 0.4 at 0.
inline int devFloor(double v) {
  if (!(v > -2.0e9 && v < 2.0e9)) return v > 0 ? 2000000000 : v < 0 ? -2000000000 : 0;
  return static_cast<int>(v + 100) - 100;
}

// A device coordinate truncated toward zero as a cast does, held within what a device takes, so
// that a point scaled far off the device stays off on its own side.
inline int devTrunc(double v) {
  if (!(v > -2.0e9 && v < 2.0e9)) return v > 0 ? 2000000000 : v < 0 ? -2000000000 : 0;
  return static_cast<int>(v);
}

void moveToLoc(HDC hdc, const location& p);
void lineToLoc(HDC hdc, const location& p);
void moveLine(HDC hdc, const location& a, const location& b);
void logCircle(HDC hdc, const location& c, double radius);
void logArc(HDC hdc, const location& c, double radius, const location& start, const location& end);

void drawLine(HDC hdc, const location& a, const location& b);
void drawArc(HDC hdc, const location& c, double radius, const location& start, const location& end);
void drawCircle(HDC hdc, const location& c, double radius, int fill, int colour);
// A polygon's DXF entity on the current layer: a SOLID when filled and of 3 or 4 corners, else a
// closed POLYLINE. False, writing nothing, when no DXF stream is open: the caller draws it then.
bool dxfPolygon(const location* pts, int n, bool filled);
// A TEXT entity of the first length characters of text; the caller checks that dxfOut is open.
void DXFText(const location& p, double height, double angle, const char* text, int length);
int setDXF(int layer);
// A number as the DXF file writes it ("%f", whatever the user's locale), and the current layer's name.
std::string dxfNum(double v);
const char* dxfLayerName();
// Writes text to the open DXF stream; nothing when none is open.
void dxfPut(const std::string& s);

// The line a-b as 16-bit device end points that keep 45-degree lines exactly diagonal. The line
// is first clipped to the 16-bit device range; returns 0 (out untouched) when nothing of it is left.
int noJags(const location& a, const location& b, tagRECT& out);
void noJagsFix(long& p, long& q, long other);
void noJagsFix2(long& p, long& q, long other);

void mergeRect(tagRECT& a, const tagRECT& b);
void FmergeRect(tagFRECT& a, const tagFRECT& b);
void initRect(tagRECT& r);
void addToRect(tagRECT& r, const location& p);
void padRect(tagRECT& r, double inches);
void fromLRECT(tagRECT& out, const tagLRECT& in);
void toLRECT(tagLRECT& out, const tagRECT& in);
