#pragma once
// The walls a look-up of the plan's wall grid must answer, found by a walk over the whole list,
// and a comparison of the grid with that walk for random boxes of every size.
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plan/plan.h"
#include "plan/wall.h"
#include "plan/wallindex.h"

namespace wallScan {

// Every wall of the list whose ends' box meets b, in list order, with its place.
inline std::vector<wallIndex::hit> fullScan(plan& p, const wallIndex::box& b) {
  std::vector<wallIndex::hit> out;
  int pos = 0;
  for (pnode* n = p.wallList.get(); n; n = n->next, ++pos) {
    wall* w = static_cast<wall*>(n->item);
    const double sx = w->pGetx(), ex = w->eGetx(), sy = w->pGety(), ey = w->eGety();
    if ((sx < b.x0 && ex < b.x0) || (sx > b.x1 && ex > b.x1)) continue;
    if ((sy < b.y0 && ey < b.y0) || (sy > b.y1 && ey > b.y1)) continue;
    out.push_back({w, pos});
  }
  return out;
}

// Empty when the grid answers as the full scan does for boxes of every size with corners from
// `lo` to 300; `places`: the places must match too, not only the order.
inline std::string compare(plan& p, std::mt19937& rng, bool places, double lo = -40) {
  std::uniform_real_distribution<double> at(lo, 300), size(0, 200);
  std::ostringstream bad;
  std::vector<wallIndex::hit> got;
  for (int q = 0; q < 40; ++q) {
    const double x = at(rng), y = at(rng);
    const double s = q % 10 == 0 ? 5000.0 : size(rng);
    const wallIndex::box b{x, y, x + s * (q % 3 + 1) / 3, y + s};
    p.wallGrid().query(b, got);
    const std::vector<wallIndex::hit> want = fullScan(p, b);
    bool same = got.size() == want.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
      same = got[i].w == want[i].w && (!places || got[i].pos == want[i].pos);
    if (!same)
      bad << "box (" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << "): grid " << got.size()
          << " walls, scan " << want.size() << "\n";
  }
  return bad.str();
}

}  // namespace wallScan
