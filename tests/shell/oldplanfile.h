#pragma once
// The start of a plan file of version 104, as files of that version were laid out: the header and
// one straight wall from (0, 0) to (length, 0) on its two vertices, the wall's thickness an inch
// double and its reference offset in inches.
#include "geometry/pvector.h"
#include "platform/bytes.h"

namespace oldPlanFile {

// The 696-byte header of a version-104 plan named "OLD.PL1" of one wall and two vertices; the
// caller may put further fields before writing it.
inline plat::ByteWriter header() {
  plat::ByteWriter h(696);
  h.putI16(0, 696);
  h.putI16(2, 30);
  h.putI16(6, 1);
  h.putI16(8, 1);
  h.putI16(16, 104);
  h.putI16(184 + 56, 2);
  h.putChars(184 + 62, "OLD.PL1", 96);
  return h;
}

// The two vertices and the 110-byte wall record of a room-definition wall 6 inches thick.
inline void wall(plat::ByteWriter& w, double length, int direction, int refOffset) {
  for (int i = 0; i < 2; ++i) {
    plat::ByteWriter v(28);
    v.putI16(0, 28);
    v.putI16(2, 4);
    v.putF64(6, i * length);
    v.putF64(14, 0);
    v.putI16(22, i);
    w.bytes(v.data().data(), 28);
  }
  plat::ByteWriter wl(110);
  wl.putI16(0, 110);
  wl.putI16(2, 6);
  pvector(location(0.0, 0.0), location(length, 0.0), static_cast<int16>(direction)).putImage(wl, 4);
  wl.putF64(50, 6.0);  // the thickness in inches
  wl.putI16(58, refOffset);
  wl.putI16(82, 0);
  wl.putU8(100, 1);  // a room-definition wall
  wl.putI16(104, 1);
  wl.putI16(106, 2);
  wl.putI16(108, 0);
  w.bytes(wl.data().data(), 110);
}

}  // namespace oldPlanFile
