// The invariants of the plan's cabinets: list indices, links returned by their neighbours,
// corner partners mutual, wall faces listing exactly the cabinets fitted against them, and
// each such cabinet standing on that face.
#include <sstream>

#include "cabinets/cabinet.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/wall.h"

// Checks the links from both directions, first from the cabinets and then from the walls and
// rooms, because a link lost on one side shows up just from the other. Returns one line for each
// fault found and an empty string when there is none. The plan is not changed.
std::string cabinetFaults(plan& p) {
  std::ostringstream out;
  auto cabClass = [](const lobject* o) { return o && (o->which() == cc::cabinet || o->which() == cc::firePlaceC); };
  auto isCab = [&](const lobject* o) {
    if (!cabClass(o)) return false;
    const int i = static_cast<const cabinet*>(o)->listIndex;
    // The class alone is not enough: the item must also sit in the list slot that its own index
    // names, otherwise it counts as not in the plan.
    return i >= 0 && p.cabList.at(i) == o;
  };
  auto isWall = [&](const lobject* o) {
    if (!o || (o->which() != cc::wall && o->which() != cc::curveWall)) return false;
    const int n = static_cast<const wall*>(o)->wallNo;
    return n >= 0 && p.wallArray.at(n) == o;
  };
  for (int i = 0; i <= p.cabList.lastSlot(); ++i) {
    lobject* o = p.cabList.at(i);
    // Empty slots and items of other classes in the list are passed over.
    if (!cabClass(o)) continue;
    cabinet* c = static_cast<cabinet*>(o);
    if (c->listIndex != i) out << "cabinet " << i << " holds index " << c->listIndex << "\n";
    if (c->frontCount() > 7) out << "cabinet " << i << " has " << c->frontCount() << " front items\n";
    for (int s = 0; s < 4; ++s) {
      lobject* n = c->connect[s];
      if (!n) continue;
      // For a cabinet neighbour this is the neighbour's side, 0 to 3; for a wall it is the face, 0
      // or 1.
      const int k = c->connectSide[s];
      if (isCab(n)) {
        cabinet* m = static_cast<cabinet*>(n);
        // If side 1 of this cabinet names side 0 of its neighbour, then side 0 of the neighbour
        // must name this cabinet and side 1. The range test comes first because k is used as an
        // index.
        if (k < 0 || k > 3 || m->connect[k] != c || m->connectSide[k] != s)
          out << "cabinet " << i << " side " << s << ": cabinet " << m->listIndex << " does not link back\n";
        if (m == c) out << "cabinet " << i << " is linked to itself\n";
      } else if (isWall(n)) {
        wall* w = static_cast<wall*>(n);
        if (k < 0 || k > 1 || w->cabs[k].position(c) < 0) {
          out << "cabinet " << i << " side " << s << ": wall " << w->wallNo << " does not list it\n";
          // The position on the face is not tested for a wall that does not list the cabinet.
          continue;
        }
        // Curved walls are left out here, as standsOnFace is asked about straight walls.
        if (n->which() == cc::wall) {
          double off = 0, along = 0;
          if (!c->standsOnFace(s, *w, k, off, along))
            out << "cabinet " << i << " side " << s << " is off the face of wall " << w->wallNo << " (" << off
                << " out, " << along << " along)\n";
        }
      } else {
        out << "cabinet " << i << " side " << s << " links to an item not in the plan\n";
      }
    }
    for (int e = 0; e < 2; ++e) {
      cabinet* m = c->cornerCab[e];
      if (!m) continue;
      // Either end of the partner may point back, as the two cabinets need not meet with the same
      // end number.
      if (!isCab(m) || m == c || (m->cornerCab[0] != c && m->cornerCab[1] != c))
        out << "cabinet " << i << " end " << e << ": corner partner not mutual\n";
    }
  }
  alistScan ws(p.wallArray);
  while (lobject* o = ws.next()) {
    wall* w = static_cast<wall*>(o);
    for (int k = 0; k < 2; ++k) {
      int count = 0;
      for (pnode* n = w->cabs[k].get(); n; n = n->next, ++count) {
        cabinet* c = static_cast<cabinet*>(n->item);
        // The item must be known to be in the plan before its links are read below.
        if (!isCab(c)) {
          out << "wall " << w->wallNo << " face " << k << " lists a cabinet not in the plan\n";
          continue;
        }
        bool named = false;
        // At least one side must name this very wall and this face; a link to the other face does
        // not count.
        for (int s = 0; s < 4; ++s) named = named || (c->connect[s] == w && c->connectSide[s] == k);
        if (!named) out << "wall " << w->wallNo << " face " << k << " lists cabinet " << c->listIndex << " unlinked\n";
        // Looking just at the later nodes reports a pair once, from its earlier entry.
        for (pnode* m = n->next; m; m = m->next)
          if (m->item == c) out << "wall " << w->wallNo << " face " << k << " lists cabinet " << c->listIndex << " twice\n";
      }
    }
  }
  alistScan rs(p.roomList);
  while (lobject* o = rs.next()) {
    room* r = static_cast<room*>(o);
    for (pnode* n = r->cabinets.get(); n; n = n->next)
      if (!isCab(n->item)) out << "room " << r->listIndex << " lists a cabinet not in the plan\n";
  }
  return out.str();
}
