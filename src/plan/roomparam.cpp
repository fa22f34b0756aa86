#include "plan/roomparam.h"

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
