#pragma once
// The room parameter block: heights and trim of a room, or the plan's defaults for them.
#include <cstddef>

#include "platform/bytes.h"
#include "platform/wintypes.h"

struct roomParam {
  // A room's height that defers to the plan's default; widths defer with 255.
  static constexpr int16 planHeight = 32766;
  static constexpr BYTE planWidth = 255;

  int16 ceilingHeight = 0;    // sixteenths of an inch
  int16 floorHeight = 0;
  int16 chairRailHeight = 0;
  int16 crownHeight = 0;
  BYTE trimWidth = 0;
  BYTE baseWidth = 0;
  BYTE chairRailWidth = 0;
  BYTE crownWidth = 0;
  BYTE spare = 0;
  BYTE ceilingShown = 0;      // 0 shown, 255 not shown
  BYTE floorMaterial = 0;     // index into the floor-material table; 0 chosen by room type
  BYTE spare3[3] = {0, 0, 0};

  static constexpr std::size_t imageSize = 18;
  void putImage(plat::ByteWriter& w, std::size_t off) const;
  bool getImage(plat::ByteReader& r, std::size_t off);
};

inline void roomParam::putImage(plat::ByteWriter& w, std::size_t off) const {
  auto f = w.fixed<imageSize>(off);
  f.putI16(0, ceilingHeight);
  f.putI16(2, floorHeight);
  f.putI16(4, chairRailHeight);
  f.putI16(6, crownHeight);
  f.putU8(8, trimWidth);
  f.putU8(9, baseWidth);
  f.putU8(10, chairRailWidth);
  f.putU8(11, crownWidth);
  f.putU8(12, spare);
  f.putU8(13, ceilingShown);
  f.putU8(14, floorMaterial);
  for (std::size_t i = 0; i < 3; ++i) f.putU8(15 + i, spare3[i]);
}
