/*
 * Vertices and the walls that meet at them list each other, and the code here keeps both sides
 * matched. Destroying a vertex takes it out of the walls it lists, and merging hands one vertex's
 * walls to another before deleting it. A vertex built from a point also raises the current plan's
 * count, if there is a plan. The scan at the end walks a vertex's walls and tells the vertex's
 * place in each.
 */
#include "plan/vertex.h"

#include "plan/planalloc.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "platform/bytes.h"

OBJECT_POOL_DEFINE(vertex)

vertex::vertex(const location& p) : location(p) {
  if (plan* pl = wallPlan()) ++pl->vertCount;
}

vertex::vertex() = default;

vertex::~vertex() {
  if (plan* pl = wallPlan()) --pl->vertCount;
  while (pnode* n = wallsHere.get()) {
    wall* w = static_cast<wall*>(n->item);
    w->regen = 1;
    wallsHere.pRem(w);
    w->vertList.pRem(this);
  }
}

void vertex::memCheck() { memCheckBlock(this, sizeof(vertex)); }

int16 vertex::which() const { return cc::vertex; }

void vertex::mergeVert(vertex* other) {
  if (!other || other == this) return;
  while (pnode* n = other->wallsHere.get()) {
    wall* w = static_cast<wall*>(n->item);
    w->vertList.pReplace(other, this);
    other->wallsHere.pRem(w);
    if (wallsHere.position(w) < 0) wallsHere.pAddStart(w);
    // A wall that now lists this vertex twice keeps the first place only.
    int seen = 0;
    plistScan s(w->vertList);
    bool dropped = false;
    while (lobject* o = s.next()) {
      if (o != this) continue;
      if (seen++) {
        s.remove();
        dropped = true;
      }
    }
    if (dropped) w->invalidateRoom();
    w->regen = 1;
  }
  // Its wall list is empty by now, so the destructor has no wall left to unlink.
  cHeapDelete(other);
}

std::vector<std::uint8_t> vertex::image() const {
  plat::ByteWriter w(imageSize);
  putRecordImage(w, 0);
  return w.take();
}

void XwallScan::reset(wall* w, vertex* v) {
  skip_ = w;
  v_ = v;
  if (v)
    scan_.reset(v->wallsHere);
  else
    scan_ = plistScan();
}

wall* XwallScan::next(int& pos) {
  while (lobject* o = scan_.next()) {
    wall* w = static_cast<wall*>(o);
    if (w == skip_) continue;
    pos = w->vertList.position(v_);
    return w;
  }
  return nullptr;
}
