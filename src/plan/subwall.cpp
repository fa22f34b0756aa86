#include "plan/subwall.h"
#include "geometry/heapcheck.h"

#include <cstring>

subWall::subWall() = default;

subWall::subWall(const pvector& line) : pvector(line) {}

subWall::subWall(const location& a, const location& b) : pvector(a, b, 0) {}

subWall::~subWall() {
  openList.clearList();
  servList.clearList();
}

subWall& subWall::operator=(const subWall& o) {
  if (this == &o) return *this;
  thick = o.thick;
  std::memcpy(reserved48, o.reserved48, sizeof reserved48);
  refOffset = o.refOffset;
  // The opening and electrical lists stay with their segment: a list node has one owner here.
  owner = o.owner;
  subFlags = o.subFlags;
  pvector::operator=(o);
  return *this;
}

void subWall::memCheck() { memCheckBlock(this, sizeof(subWall)); }

int16 subWall::which() const { return cc::subWall; }

void subWall::putSubImage(plat::ByteWriter& w, std::size_t off) const {
  putImage(w, off);
  auto f = w.fixed<imageSize>(off);
  f.putI16(46, thick);
  f.putBytes(48, reserved48, 6);
  f.putI16(54, refOffset);
  f.putI16(68, subFlags);
}
