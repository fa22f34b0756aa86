#pragma once
// Checks the invariants of the openings on a plan's walls and reports each broken one on a line.
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "geometry/classcode.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/wall.h"

namespace openingCheck {

// An empty string when every opening is once in the list of the wall it names, inside that wall's
// length, in order of position, clear of its neighbours by the plan's spacing, and idle.
inline std::string check(plan& p, bool idle = true) {
  std::ostringstream bad;
  std::set<const opening*> seen;
  const double g = p.windSeparation / 16.0;
  for (pnode* n = p.wallList.get(); n; n = n->next) {
    wall* w = static_cast<wall*>(n->item);
    const double len = w->vGetlength();
    const opening* prev = nullptr;
    for (pnode* m = w->openList.get(); m; m = m->next) {
      const opening* o = static_cast<const opening*>(m->item);
      const int no = w->wallNo;
      if (!seen.insert(o).second) bad << "an opening is listed twice (wall " << no << ")\n";
      if (o->owner != w) bad << "an opening of wall " << no << " names another owner\n";
      if (!(o->width >= 6.0)) bad << "an opening of wall " << no << " is " << o->width << " wide\n";
      if (o->pos - o->width / 2 < -1e-6 || o->pos + o->width / 2 > len + 1e-6)
        bad << "an opening of wall " << no << " at " << o->pos << " width " << o->width << " is outside its "
            << len << "-inch wall\n";
      if (idle && o->editState != 0) bad << "an opening of wall " << no << " is left held by a tool\n";
      // Hatching and piers under a foundation wall may lie over other openings.
      const bool apart = o->which() == cc::whatch || o->which() == cc::pierO;
      if (prev && !apart) {
        if (o->pos < prev->pos) bad << "the openings of wall " << no << " are out of order\n";
        const double gap = (o->pos - o->width / 2) - (prev->pos + prev->width / 2);
        if (gap < g - 0.11)
          bad << "two openings of wall " << no << " at " << prev->pos << " and " << o->pos << " are " << gap
              << " inches apart\n";
      }
      if (!apart) prev = o;
    }
  }
  return bad.str();
}

// A window of a width at a position on w, in its list.
inline nwindow* addWindow(subWall* w, double pos, double width) {
  nwindow* n = new nwindow();
  n->pos = pos, n->width = width;
  w->openAdd(n);
  return n;
}

}  // namespace openingCheck
