/*
 * Checks the length and kind of a stored figure record and unpacks its floats.
 */
#include "CADN/displayrecord.h"

#include <cmath>

#include "geometry/filebounds.h"
#include "platform/bytes.h"

// Five header bytes plus four per float: a line has 5 + 4 * 4 = 21.
int compileLine::lengthOf(int kind) {
  switch (kind) {
    case kLine: return 21;
    case kArc:
    case kArcFixed: return 33;
    case kBox: return 29;
    case kCircle: return 17;
    default: return 0;
  }
}

// A false result can leave kind and part of v overwritten, so the object must not be used then.
bool compileLine::decode(const std::uint8_t* rec, int len) {
  if (len < 5) return false;
  plat::ByteReader r(rec, static_cast<std::size_t>(len));
  if (!r.getI16(2, kind)) return false;
  const int want = lengthOf(kind);
  if (want == 0 || len != want) return false;
  const int n = (len - 5) / 4;
  for (int i = 0; i < n; ++i)
    if (!r.getF32(5 + 4 * static_cast<std::size_t>(i), v[i]) || !std::isfinite(v[i])) return false;
  return true;
}

bool compileLine::parse(const std::uint8_t* rec, int len) {
  if (!decode(rec, len)) return false;
  for (int i = 0; i < (len - 5) / 4; ++i)
    if (!saneCoord(v[i])) return false;
  return true;
}
