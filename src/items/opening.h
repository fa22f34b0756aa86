#pragma once
// The base of the items set into a wall: doors, windows, bay and bow windows, piers, hatching.
#include "geometry/location.h"
#include "platform/wintypes.h"

class subWall;

class opening : public lobject {
 public:
  double position = 0.0;  // centre, inches from the segment's start
  double width = 0.0;
  double depth = 0.0;
  int16 top = 0;
  int16 sill = 0;
  subWall* ownerWall = nullptr;
  int16 side = 4;  // 0 or 1 the side facing outside, 4 in an interior wall

  opening() = default;
  opening(double pos, double w, int s) : position(pos), width(w), side(static_cast<int16>(s)) {}
  ~opening() override;
  // The footing lines across the opening of a foundation wall, for a footing w inches wide.
  void drawFoundDoor(HDC hdc, double w);

  int16 which() const override;
  // Fits the item to its wall again; nonzero when it changed the wall's list of openings.
  virtual int adjust() { return 0; }
  virtual void setDepth(double d) { depth = d; }
  virtual int noSec() { return 0; }
  virtual void drawDimen(HDC hdc, int mode) { (void)hdc, (void)mode; }
  // How far the item reaches beyond the wall on a side; 0 for plain openings.
  virtual double getExt(whichSide s) const {
    (void)s;
    return 0.0;
  }
};
