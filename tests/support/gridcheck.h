#pragma once
// The plan's wall grid, brought in step from the changes the program noted, answers for the box
// of every wall the same walls, in the same order and with the same places, as a walk over the
// wall list: an operation that moved, made or took out a wall without noting it shows here.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "plan/plan.h"
#include "plan/wall.h"
#include "plan/wallindex.h"

namespace gridCheck {

inline std::string faults(plan& p) {
  std::vector<wall*> ws;
  for (pnode* n = p.wallList.get(); n; n = n->next) ws.push_back(static_cast<wall*>(n->item));
  wallIndex& g = p.wallGrid();
  g.update(p);
  std::vector<wallIndex::hit> got, want;
  for (wall* w : ws) {
    const wallIndex::box b{std::min(w->pGetx(), w->eGetx()) - 3, std::min(w->pGety(), w->eGety()) - 3,
                           std::max(w->pGetx(), w->eGetx()) + 3, std::max(w->pGety(), w->eGety()) + 3};
    g.query(b, got);
    want.clear();
    for (std::size_t i = 0; i < ws.size(); ++i) {
      const wall* x = ws[i];
      const double sx = x->pGetx(), ex = x->eGetx(), sy = x->pGety(), ey = x->eGety();
      if ((sx < b.x0 && ex < b.x0) || (sx > b.x1 && ex > b.x1)) continue;
      if ((sy < b.y0 && ey < b.y0) || (sy > b.y1 && ey > b.y1)) continue;
      want.push_back({ws[i], static_cast<int>(i)});
    }
    bool same = got.size() == want.size();
    for (std::size_t i = 0; same && i < got.size(); ++i) same = got[i].w == want[i].w && got[i].pos == want[i].pos;
    if (!same) {
      std::ostringstream bad;
      bad << "the wall grid answers " << got.size() << " walls near wall " << w->wallNo << ", the list " << want.size()
          << "\n";
      return bad.str();
    }
  }
  return "";
}

}  // namespace gridCheck
