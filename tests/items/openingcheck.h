#pragma once
// Checks the invariants of the openings on a plan's walls and reports each broken one on a line.
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "geometry/classcode.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "items/opening.h"
#include "items/pier.h"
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
    const opening* before = nullptr;  // any kind, for the order
    const opening* prev = nullptr;    // the last opening that is not a pier
    const opening* prevPier = nullptr;
    const opening* prevHatch = nullptr;
    for (pnode* m = w->openList.get(); m; m = m->next) {
      const opening* o = static_cast<const opening*>(m->item);
      const int no = w->wallNo;
      // Piers keep a stretch of their own, apart from the other openings.
      const bool pier = o->which() == cc::pierO;
      const bool hatch = o->which() == cc::whatch;
      if (!seen.insert(o).second) bad << "an opening is listed twice (wall " << no << ")\n";
      if (o->owner != w) bad << "an opening of wall " << no << " names another owner\n";
      if (!(o->width >= 6.0)) bad << "an opening of wall " << no << " is " << o->width << " wide\n";
      // A pier's centre may reach the wall's ends; everything else lies inside the wall.
      const double reach = o->which() == cc::pierO ? 0.0 : o->width / 2;
      if (o->pos - reach < -1e-6 || o->pos + reach > len + 1e-6)
        bad << "an opening of wall " << no << " at " << o->pos << " width " << o->width << " is outside its "
            << len << "-inch wall\n";
      if (idle && o->editState != 0) bad << "an opening of wall " << no << " is left held by a tool\n";
      if (before && o->pos < before->pos) bad << "the openings of wall " << no << " are out of order\n";
      before = o;
      const opening* last = hatch ? prevHatch : pier ? prevPier : prev;
      // A tee where another wall meets bounds the stretches on both sides by their own
      // clearances, not by the spacing of neighbours.
      bool teeBetween = false;
      if (last)
        for (int i = 2; i < w->numVerts(); ++i) {
          const double t = w->distAlong(startEnd, *w->vert(i));
          if (w->interSectWall(w->vert(i)) && t > last->pos && t < o->pos) teeBetween = true;
        }
      if (last) {
        const double gap = (o->pos - o->width / 2) - (last->pos + last->width / 2);
        // Two fireplaces may touch.
        const bool fires = o->which() == cc::firePlaceO && last->which() == cc::firePlaceO;
        // Hatches only must not overlap.
        if (gap < (fires || hatch || teeBetween ? 0.0 : g) - 0.11)
          bad << "two openings of wall " << no << " (kinds " << last->which() << ", " << o->which() << ") at "
              << last->pos << " and " << o->pos << " are " << gap
              << " inches apart\n";
      }
      if (o->which() == cc::bayWindow) {
        const auto* b = static_cast<const bayWindow*>(o);
        for (int i = 0; i < 3; ++i) {
          const subWall& s = b->bayWalls[i];
          const nwindow& win = b->bayWinds[i];
          if (s.owner != b || win.owner != &s || s.openList.numNodes() != 1 || s.openList.get()->item != &win)
            bad << "a bay of wall " << no << " lost hold of segment " << i << "\n";
          if (win.width > 0.1 && (win.pos - win.width / 2 < -1e-6 || win.pos + win.width / 2 > s.vGetlength() + 1e-6))
            bad << "a window of a bay of wall " << no << " is outside its segment\n";
        }
        // The side walls start on the wall, mitre inside the bay's edges.
        const int f = b->side == 1 ? 1 : 0;
        const location a = w->locAlong(b->pos - (b->width / 2 - b->mitre[f]), startEnd);
        const location s0 = b->bayWalls[0].getLoc(startEnd);
        if (std::hypot(a.x - s0.x, a.y - s0.y) > 1e-6) bad << "a bay of wall " << no << " stands off its wall\n";
        const location e0 = b->bayWalls[0].getLoc(endEnd), f0 = b->bayWalls[2].getLoc(startEnd);
        if (std::hypot(e0.x - f0.x, e0.y - f0.y) > 1e-6) bad << "a bay of wall " << no << " has an open corner\n";
      }
      if (o->which() == cc::bowWindow) {
        const auto* b = static_cast<const bowWindow*>(o);
        const subWall& s = b->bowWall;
        const nwindow& win = b->bowWind;
        if (s.owner != b || win.owner != &s || s.openList.numNodes() != 1 || s.openList.get()->item != &win)
          bad << "a bow of wall " << no << " lost hold of its segment\n";
        if (win.width > 0.1 && (win.pos - win.width / 2 < -1e-6 || win.pos + win.width / 2 > s.vGetlength() + 1e-6))
          bad << "the window of a bow of wall " << no << " is outside its segment\n";
        // The first segment is a chord of the arc round the centre.
        const location s0 = s.getLoc(startEnd), s1 = s.getLoc(endEnd);
        if (std::fabs(std::hypot(s0.x - b->centre.x, s0.y - b->centre.y) - b->radius) > 1e-6 ||
            std::fabs(std::hypot(s1.x - b->centre.x, s1.y - b->centre.y) - b->radius) > 1e-6)
          bad << "a bow of wall " << no << " left its arc\n";
        if (b->bowDepth < 11.0 - 1e-9) bad << "a bow of wall " << no << " is too shallow\n";
      }
      if (hatch)
        prevHatch = o;
      else if (pier)
        prevPier = o;
      else
        prev = o;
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
