#pragma once
// A reference point of the drawing: the anchor of precise drafting; it may belong to one end of
// a line, whose end it then drags along.
#include "geometry/location.h"
#include "platform/gdi.h"

class line;

class point : public location {
 public:
  explicit point(const location& p);
  ~point() override;

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  int16 which() const override;

  void tdraw(HWND hwnd);
  void move(HWND hwnd, const location& p);
  // The typed move of this point ("MovePoint").
  void edit(HWND hwnd);

  BYTE current = 0;
  line* owner = nullptr;
  int16 ownerEnd = 0;
};
