#include "plan/roomparam.h"

void roomParam::putImage(plat::ByteWriter& w, std::size_t off) const {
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

bool roomParam::getImage(plat::ByteReader& r, std::size_t off) {
  bool ok = r.getI16(off + 0, ceilingHeight) && r.getI16(off + 2, floorHeight) &&
            r.getI16(off + 4, chairRailHeight) && r.getI16(off + 6, crownHeight) &&
            r.getU8(off + 8, trimWidth) && r.getU8(off + 9, baseWidth) && r.getU8(off + 10, chairRailWidth) &&
            r.getU8(off + 11, crownWidth) && r.getU8(off + 12, spare) && r.getU8(off + 13, ceilingShown) &&
            r.getU8(off + 14, floorMaterial);
  for (int i = 0; ok && i < 3; ++i) ok = r.getU8(off + 15 + i, spare3[i]);
  return ok;
}
