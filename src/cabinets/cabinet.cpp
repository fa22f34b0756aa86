#include "cabinets/cabinet.h"

#include "plan/plan.h"
#include "plan/wall.h"

cabinet::~cabinet() {
  for (int s = 0; s < 4; ++s) disconnect(s);
  if (plan* p = currentPlan()) p->cabList.pRem(this);
}

int16 cabinet::which() const { return cc::cabinet; }

pvector cabinet::getSide(int s) const {
  const location a = getLoc(startEnd), b = getLoc(endEnd);
  const location da = a + depthV, db = b + depthV;
  switch (s) {
    case 0: return pvector(a, da, 0);
    case 1: return pvector(b, db, 0);
    case 2: return pvector(a, b, getAngle());
    default: return pvector(da, db, getAngle());
  }
}

void cabinet::disconnect(int s) {
  lobject* o = connect[s];
  if (!o) return;
  connect[s] = nullptr;
  const int code = o->which();
  if (code == cc::cabinet || code == cc::stairs) {
    cabinet* c = static_cast<cabinet*>(o);
    for (int j = 0; j < 4; ++j)
      if (c->connect[j] == this) c->connect[j] = nullptr;
  } else if (code == cc::wall || code == cc::curveWall) {
    static_cast<wall*>(o)->cabs[connectSide[s] == rightSide ? 1 : 0].pRem(this);
  }
}

void cabinet::disconnect(lobject* item) {
  for (int s = 0; s < 4; ++s)
    if (connect[s] == item) disconnect(s);
}

void wall::addCab(cabinet* c, int side) {
  plist& l = cabs[side ? 1 : 0];
  if (l.position(c) < 0) l.pAddEnd(c);
}
