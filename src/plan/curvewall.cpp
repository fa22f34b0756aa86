#include "plan/curvewall.h"

void wallCurve::putImage(plat::ByteWriter& w, std::size_t off) const {
  meet.putImage(w, off);
  centre[0].putImage(w, off + 18);
  centre[1].putImage(w, off + 36);
  w.putF64(off + 54, radius[0]);
  w.putF64(off + 62, radius[1]);
  ends[0].putImage(w, off + 70);
  ends[1].putImage(w, off + 116);
}

bool wallCurve::getImage(plat::ByteReader& r, std::size_t off) {
  wallCurve c;
  if (!(c.meet.getImage(r, off) && c.centre[0].getImage(r, off + 18) && c.centre[1].getImage(r, off + 36) &&
        r.getF64(off + 54, c.radius[0]) && r.getF64(off + 62, c.radius[1]) && c.ends[0].getImage(r, off + 70) &&
        c.ends[1].getImage(r, off + 116)))
    return false;
  *this = c;
  return true;
}

int16 curveWall::which() const { return cc::curveWall; }

std::vector<std::uint8_t> curveWall::image() const {
  std::vector<std::uint8_t> base = wall::image();
  plat::ByteWriter w(imageSize);
  w.putBytes(0, base.data(), base.size());
  parc.putImage(w, wall::imageSize);
  w.putI16(262, curveWords[0]);
  w.putI16(264, curveWords[1]);
  return w.take();
}
