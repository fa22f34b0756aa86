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
