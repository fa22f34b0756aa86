// Drawing a room: its name label and the second line with its area or size, and its perimeter.
#include "plan/room.h"

void room::draw(HDC hdc) { (void)hdc; }

void room::setRect(RECT& r) { r = RECT{32766, 32766, -32766, -32766}; }

void room::showCircle(HDC hdc) { roomPerimeter(hdc); }

void room::roomPerimeter(HDC hdc) { (void)hdc; }

void room::tdraw(HWND w, int flag) {
  (void)w;
  (void)flag;
}
