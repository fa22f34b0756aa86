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
  bool ok = r.getI16(off + 0, ceilingHeight) && r.getI16(off + 2, floorHeight) &&
            r.getI16(off + 4, chairRailHeight) && r.getI16(off + 6, crownHeight) &&
            r.getU8(off + 8, trimWidth) && r.getU8(off + 9, baseWidth) && r.getU8(off + 10, chairRailWidth) &&
            r.getU8(off + 11, crownWidth) && r.getU8(off + 12, spare) && r.getU8(off + 13, ceilingShown) &&
            r.getU8(off + 14, floorMaterial);
  for (int i = 0; ok && i < 3; ++i) ok = r.getU8(off + 15 + i, spare3[i]);
  return ok;
}
