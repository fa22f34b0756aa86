/*
 * Keeps the rules for a plan's foundation settings: the limits of the six sizes, access to a size
 * by its index, and conversion to and from a 20-byte image. sizeLimits, size() and the checks in
 * setImage share one index order, which leaves out foundType.
 */
#include "plan/foundation.h"

#include "geometry/classcode.h"
#include "geometry/heapcheck.h"
#include "platform/bytes.h"

const foundation::limits foundation::sizeLimits[6] = {{4, 24}, {12, 231}, {12, 48}, {12, 24}, {36, 240}, {36, 240}};

foundation::~foundation() = default;

void foundation::memCheck() { memCheckBlock(this, sizeof(foundation)); }

int16 foundation::which() const { return cc::foundation; }

int16* foundation::size(int i) {
  int16* s[6] = {&wallThickness, &wallHeight, &footingWidth, &pierDiameter, &depth, &maxPierSpacing};
  return i >= 0 && i < 6 ? s[i] : nullptr;
}

std::vector<std::uint8_t> foundation::image() const {
  plat::ByteWriter w(imageSize);
  w.putI16(2, wallThickness);
  w.putI16(4, wallHeight);
  w.putI16(6, foundType);
  w.putI16(8, footingWidth);
  w.putI16(10, pierDiameter);
  w.putI16(12, depth);
  w.putI16(14, maxPierSpacing);
  return w.take();
}

// The settings change all together or not at all: the values wait in v until the last check has
// passed, so a refused image leaves the old ones as they were.
bool foundation::setImage(const std::uint8_t* data, std::size_t size) {
  plat::ByteReader r(data, size);
  int16 v[7];
  for (int i = 0; i < 7; ++i)
    if (!r.getI16(2 + 2 * i, v[i])) return false;
  // Every size the program stores went through the dialog's limits; anything else is damage.
  if (v[2] != 0 && v[2] != 1) return false;
  const int16 sizes[6] = {v[0], v[1], v[3], v[4], v[5], v[6]};
  for (int i = 0; i < 6; ++i)
    if (sizes[i] < sizeLimits[i].low || sizes[i] > sizeLimits[i].high) return false;
  wallThickness = v[0];
  wallHeight = v[1];
  foundType = v[2];
  footingWidth = v[3];
  pierDiameter = v[4];
  depth = v[5];
  maxPierSpacing = v[6];
  return true;
}
