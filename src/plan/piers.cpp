// Piers of a foundation on piers: along every foundation wall at no more than the maximum
// separation, kept clear of openings, with a pier under wide bay and bow windows and fireplaces.
#include <cmath>
#include <vector>

#include "geometry/classcode.h"
#include "geometry/messages.h"
#include "items/opening.h"
#include "items/pier.h"
#include "plan/foundation.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/stemwalls.h"
#include "plan/wall.h"

namespace {

constexpr int kMaxSpans = 32;

// The traversal between calls of wallTraverse.
struct traversal {
  pierSpan spans[kMaxSpans];
  int count = 0;
  int currentSpan = 0;
  int index = 0;      // the entry being walked, in the ring
  int lastIndex = 0;  // the entry after which the traversal ends
  bool finished = false;
  bool entryDone = true;  // the entry's spans did not all fit: the next batch starts at resumeAt
  double resumeAt = 0.0;
} gWalk;

double walking(const wall* w, int side, double fromStart) { return side ? w->vGetlength() - fromStart : fromStart; }

bool bayOrBow(const opening* o) { return o->which() == cc::bayWindow || o->which() == cc::bowWindow; }

// The spans of one entry: from its first vertex to its last, broken at every vertex along it and
// around every opening (an opening's clear width adds a pier's diameter, but for bays and bows).
void prepare(roomentry& e, double d, bool resume) {
  gWalk.count = 0;
  gWalk.currentSpan = 0;
  gWalk.entryDone = true;
  wall* w = e.entryWall;
  if (!w) return;
  const double a1 = e.walkDist(e.endVert);
  const double a0 = resume ? gWalk.resumeAt : e.walkDist(e.startVert);
  std::vector<opening*> opens;
  for (pnode* n = w->openList.get(); n; n = n->next)
    if (static_cast<opening*>(n->item)->which() != cc::pierO) opens.push_back(static_cast<opening*>(n->item));
  if (e.side) std::vector<opening*>(opens.rbegin(), opens.rend()).swap(opens);
  std::vector<double> verts;
  vertexScan vs(w, static_cast<whichEnd>(e.side));
  while (vertex* v = vs.next()) verts.push_back(walking(w, e.side, w->distAlong(startEnd, *v)));
  size_t oi = 0, vi = 0;
  double p = a0;
  for (;;) {
    while (oi < opens.size() && walking(w, e.side, opens[oi]->pos) <= p) ++oi;
    while (vi < verts.size() && verts[vi] <= p + 0.1) ++vi;
    const double nextO = oi < opens.size() ? walking(w, e.side, opens[oi]->pos) : 1e30;
    const double nextV = vi < verts.size() ? verts[vi] : 1e30;
    if (nextO > a1 + 0.1 && nextV > a1 + 0.1) break;
    if (gWalk.count == kMaxSpans) {
      // A face with more spans than the buffer holds is walked in batches.
      gWalk.entryDone = false;
      gWalk.resumeAt = p;
      break;
    }
    pierSpan& s = gWalk.spans[gWalk.count++];
    s.spanFrom = static_cast<float>(p);
    if (nextO < nextV) {
      opening* o = opens[oi];
      const double clear = o->width + (bayOrBow(o) ? 0.0 : d);
      s.spanTo = static_cast<float>(nextO - clear / 2);
      s.spanOpening = o;
      p = nextO + clear / 2;
    } else {
      s.spanTo = static_cast<float>(nextV);
      s.spanOpening = nullptr;
      p = nextV;
    }
  }
}

}  // namespace

wall* room::wallTraverse(int more, int range[2], pierSpan& span, roomentry*& entry, opening*& ending) {
  if (numEntries <= 0) return nullptr;
  plan* p = currentPlan();
  const double d = p && p->foundSetup ? p->foundSetup->pierDiameter : 12.0;
  if (!more) {
    gWalk = traversal();
    gWalk.index = ((range[0] % numEntries) + numEntries) % numEntries;
    gWalk.lastIndex = ((range[1] % numEntries) + numEntries) % numEntries;
    prepare(entries[gWalk.index], d, false);
  }
  while (!gWalk.finished && gWalk.currentSpan >= gWalk.count) {
    if (!gWalk.entryDone) {
      prepare(entries[gWalk.index], d, true);
      continue;
    }
    if (gWalk.index == gWalk.lastIndex) {
      gWalk.finished = true;
      break;
    }
    gWalk.index = (gWalk.index + 1) % numEntries;
    prepare(entries[gWalk.index], d, false);
  }
  if (gWalk.finished) return nullptr;
  span = gWalk.spans[gWalk.currentSpan++];
  entry = &entries[gWalk.index];
  ending = span.spanOpening;
  return entry->entryWall;
}

void room::insertPiers(roomentry* e1, roomentry* e2) {
  plan* p = currentPlan();
  if (!p || !p->foundSetup || numEntries <= 0) return;
  const double S = p->foundSetup->maxPierSpacing, d = p->foundSetup->pierDiameter;
  int range[2] = {0, numEntries - 1};
  if (e1 && e2) {
    range[0] = static_cast<int>(e1 - entries);
    range[1] = static_cast<int>(e2 - entries);
  }
  bool F = e1 != nullptr;
  const whichSide side = static_cast<whichSide>(e1 ? 4 : 1);
  pierO* firstMade = nullptr;
  pierSpan span;
  roomentry* entry = nullptr;
  opening* ending = nullptr;
  for (int more = 0; wall* W = wallTraverse(more, range, span, entry, ending); more = 1) {
    const double a = span.spanFrom, b = span.spanTo, g = b - a;
    if (g < 0) continue;
    int h = static_cast<int>(g / S) + 1;
    const double step = g / h;
    double x = a;
    int firstIndex = 0;
    bool isShort = false;
    if (F) {
      x = a + step;
      firstIndex = 1;
    } else if (g < 3 * d) {
      x = a + g / 2;
      isShort = true;
    }
    if (ending && !isShort) ++h;
    for (int i = firstIndex; i < h; ++i) {
      const double at = std::trunc(x + 0.5);
      pierO* pier = cHeapNew(new pierO(walking(W, entry->side, at), d, side, W), 2909);
      pier->pierKind = 1;
      W->openAdd(pier);
      if (!firstMade) firstMade = pier;
      x += step;
    }
    if (ending) {
      if ((bayOrBow(ending) && ending->width > S) || ending->which() == cc::firePlaceO) {
        pierO* pier = cHeapNew(new pierO(ending->pos, d, side, W), 2910);
        pier->pierKind = 1;
        W->openAdd(pier);
        pier->adjust();
      }
      F = false;
    } else {
      F = isShort;
    }
  }
  if (F && !e1 && firstMade) cHeapDelete(firstMade);
}

void plan::placePiers() {
  alistScan s(roomList);
  while (lobject* o = s.next()) {
    room* r = static_cast<room*>(o);
    if (r->isOutline()) r->insertPiers(nullptr, nullptr);
  }
  for (int i = 0; i < gStemChainCount; ++i) {
    wall* a = gStemChains[i].first;
    wall* b = gStemChains[i].last;
    if (!a || !b) continue;
    roomentry* ea = a->getRoomEntry(startEnd, a->vGetlength() / 2);
    roomentry* eb = b->getRoomEntry(startEnd, b->vGetlength() / 2);
    if (!ea || !eb || ea->ownerRoom != eb->ownerRoom) {
      error(14301);
      continue;
    }
    ea->ownerRoom->insertPiers(ea, eb);
  }
}
