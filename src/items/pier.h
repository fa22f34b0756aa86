#pragma once
// Piers, pads, pillars and posts standing in a wall line or a beam: an opening whose width is
// the pier's diameter or side.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/pvector.h"
#include "items/opening.h"

class pierO : public opening {
 public:
  static constexpr std::size_t recordSize = 46;

  BYTE pierKind = 0;  // 1 round foundation pier, 2 square pad, 8 round pillar, 12 square post
  BYTE pierSpare = 0;

  pierO() = default;
  pierO(double pos, double diameter, whichSide side, subWall* owner);

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void write(pictIO& io) override;
  void memCheck() override;
  int16 which() const override;
  int adjust() override;
  // Counted by the foundation loader, not as a unit.
  void loadMatData() override {}
  // No narrower than the narrowest opening a wall holds.
  void setWidth(double w) override {
    width = w < 6.0 ? 6.0 : w;
    adjust();
  }

  bool foundationPier() const { return pierKind == 1 || pierKind == 2; }
  // The centre, with a vector along the wall half the width long.
  pvector placement() const;
  void drawPier(HDC hdc, const pvector& p) const;
  void setRectp(RECT& r, const pvector& p) const;

  std::vector<std::uint8_t> record() const;
  static pierO* readRecord(const std::uint8_t* rec, std::size_t size);
};
