#include "items/service.h"

#include "plan/plan.h"
#include "plan/wall.h"

service::~service() {
  if (servWall)
    servWall->servList.pRem(this);
  else if (plan* p = currentPlan())
    p->servList.pRem(this);
  // Leave the connection ring.
  service* prev = this;
  while (prev->ring != this) prev = prev->ring;
  prev->ring = ring;
}

int16 service::which() const { return cc::service; }

void service::servAdd(wall* w) {
  servWall = w;
  if (w->servList.position(this) < 0) w->servList.pAddEnd(this);
}

location service::servPosition() const {
  if (!servWall) return location(freeLoc);
  return servWall->locAlong(position, startEnd);
}
