#include "items/opening.h"

#include <vector>

#include "plan/dimenline.h"
#include "plan/planalloc.h"
#include "plan/subwall.h"

opening::~opening() {
  // The marks that measure the opening go before it does.
  dimenLine::delDimen(this);
  if (ownerWall) ownerWall->openList.pRem(this);
}

int16 opening::which() const { return cc::opening; }

void subWall::openAdd(opening* o) {
  o->ownerWall = this;
  plistScan s(openList);
  while (lobject* x = s.next()) {
    if (static_cast<opening*>(x)->position > o->position) {
      s.addBefore(o);
      return;
    }
  }
  openList.pAddEnd(o);
}

void subWall::moveOpening(int e, const location& p) {
  double len = vGetlength();
  if (e == 0) {
    const double delta = distAlong(startEnd, p);
    len -= delta;
    plistScan s(openList);
    while (lobject* x = s.next()) static_cast<opening*>(x)->position -= delta;
  } else {
    len = distAlong(startEnd, p);
  }
  // Openings reaching past an end move back inside, or go when the wall is too short for them.
  plistScan s(openList);
  while (lobject* x = s.next()) {
    opening* o = static_cast<opening*>(x);
    if (o->width > len) {
      s.remove();
      o->ownerWall = nullptr;
      cHeapDelete(o);
      continue;
    }
    if (o->position - o->width / 2 < 0) o->position = o->width / 2;
    if (o->position + o->width / 2 > len) o->position = len - o->width / 2;
  }
}

void subWall::collideOpening() {}

int subWall::checkOpening(opening* o) {
  (void)o;
  return 0;
}
