#include "plan/roomparam.h"

void roomParam::putImage(plat::ByteWriter& w, std::size_t off) const {
  w.putI16(off + 0, ceilingHeight);
  w.putI16(off + 2, floorHeight);
  w.putI16(off + 4, chairRailHeight);
  w.putI16(off + 6, crownHeight);
  w.putU8(off + 8, trimWidth);
  w.putU8(off + 9, baseWidth);
  w.putU8(off + 10, chairRailWidth);
  w.putU8(off + 11, crownWidth);
  w.putU8(off + 12, spare);
  w.putU8(off + 13, ceilingShown);
  w.putU8(off + 14, floorMaterial);
  for (int i = 0; i < 3; ++i) w.putU8(off + 15 + i, spare3[i]);
}

bool roomParam::getImage(plat::ByteReader& r, std::size_t off) {
  // One check of the whole block: a room's is read for every room of a plan opened. The fields
  // are gathered in a local block first, which the bytes read cannot alias.
  const std::uint8_t* p = r.span(off, imageSize);
  if (!p) return false;
  const auto i16 = [p](std::size_t at) { return static_cast<int16>(plat::loadLE<std::uint16_t>(p + at)); };
  roomParam v;
  v.ceilingHeight = i16(0);
  v.floorHeight = i16(2);
  v.chairRailHeight = i16(4);
  v.crownHeight = i16(6);
  v.trimWidth = p[8];
  v.baseWidth = p[9];
  v.chairRailWidth = p[10];
  v.crownWidth = p[11];
  v.spare = p[12];
  v.ceilingShown = p[13];
  v.floorMaterial = p[14];
  for (int i = 0; i < 3; ++i) v.spare3[i] = p[15 + i];
  *this = v;
  return true;
}
