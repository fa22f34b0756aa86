#include "plan/room.h"

#include "plan/plan.h"
#include "plan/wall.h"

int16 room::invalidFlag = 0;

room::~room() {
  if (plan* p = currentPlan()) p->roomList.pRem(this);
  cleanUp();
}

int16 room::which() const { return cc::room; }

void room::cleanUp() {
  for (int i = 0; i < numEntries; ++i) {
    roomentry* e = &entries[i];
    wall* w = e->entryWall;
    if (!w) continue;
    roomentry** p = &w->roomEntries[e->side ? 1 : 0];
    while (*p && *p != e) p = &(*p)->next;
    if (*p) *p = e->next;
  }
  delete[] entries;
  entries = nullptr;
  numEntries = 0;
}

void room::invalRoom() {
  invalidFlag = 1;
  valid = 0;
  cleanUp();
}
