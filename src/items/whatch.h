#pragma once
// Wall hatching: a stretch of wall whose cross-section is filled with a pattern or a colour,
// drawn around the doors and windows in it, shown with the window's wall-hatching option.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "items/opening.h"

class whatch : public opening {
 public:
  static constexpr std::size_t recordSize = 44;
  static constexpr BYTE solidFill = 16;

  whatch() = default;
  // Takes the whole free stretch between the hatches around pos; width 0 when there is none.
  whatch(double pos, double width, whichSide side, subWall* owner);

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void write(pictIO& io) override;
  void memCheck() override;
  int16 which() const override;
  // Merges with a neighbour it overlaps (1) or keeps inside the wall (0).
  int adjust() override;
  void setWidth(double w) override { width = w; }
  void drawDimen(HDC hdc, int phase) override {
    (void)hdc;
    (void)phase;
  }

  std::vector<std::uint8_t> record() const;
  // A record of a file of an older version is converted.
  static whatch* readRecord(const std::uint8_t* rec, std::size_t size, int version = recordVersion);
};
