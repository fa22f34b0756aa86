#pragma once
// The rubber-band outline edit tools draw while the mouse drags: a line or band, a square on a
// diagonal, a circle on a diameter (with or without a cross), or a rectangle. Drawn in not-xor,
// so drawing the same outline again erases it.
#include "geometry/location.h"
#include "platform/gdi.h"

class tempBox {
 public:
  enum : int16 { line = 0, square = 205, oval = 206, circle = 207, rectangle = 401 };
  int16 x0 = 0, y0 = 0;        // the anchor corner, device units
  int16 x1 = 0, y1 = 0;        // the moving corner
  int16 bandX = 0, bandY = 0;  // half-width of a band; 0 for a plain line
  int16 drawn = 0;             // an outline is on screen
  int16 spare = 0;             // the owner's own word
  int16 kind = line;

  tempBox() = default;
  // Both corners at the device point p.
  void init(const location& p);
  void draw(HWND w);
  void drawh(HDC hdc);
  // A band from a to b (plan points) half a width wide on each side.
  void logdraw(HWND w, const location& a, const location& b, double halfWidth);
};
