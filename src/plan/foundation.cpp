#include "plan/foundation.h"

#include "platform/bytes.h"

foundation::~foundation() = default;

int16 foundation::which() const { return cc::foundation; }

std::vector<std::uint8_t> foundation::image() const {
  plat::ByteWriter w(imageSize);
  w.putI16(2, wallThickness);
  w.putI16(4, wallHeight);
  w.putI16(6, type);
  w.putI16(8, footingWidth);
  w.putI16(10, pierDiameter);
  w.putI16(12, pierDepth);
  w.putI16(14, pierSeparation);
  return w.take();
}

bool foundation::setImage(const std::uint8_t* data, std::size_t size) {
  plat::ByteReader r(data, size);
  int16 v[7];
  for (int i = 0; i < 7; ++i)
    if (!r.getI16(2 + 2 * i, v[i])) return false;
  wallThickness = v[0];
  wallHeight = v[1];
  type = v[2];
  footingWidth = v[3];
  pierDiameter = v[4];
  pierDepth = v[5];
  pierSeparation = v[6];
  return true;
}
