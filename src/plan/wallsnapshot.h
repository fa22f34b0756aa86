#pragma once
// The walls of a plan as they stand, so that a change the plan cannot take is undone exactly:
// every wall's line and settings, the positions of its openings, and the vertices with the order
// of the walls at each.
#include <map>
#include <vector>

#include "geometry/pvector.h"
#include "platform/wintypes.h"

class plan;
class vertex;
class wall;

class wallSnapshot {
 public:
  void take(plan& p);
  // Records the order of the walls at each vertex (after take).
  void finish();
  // Puts the walls back; walls made since are deleted. `lifted` is a wall of the snapshot that the
  // caller took out of the plan's lists without deleting it: it goes back as itself, with its items.
  void restore(plan& p, wall* lifted = nullptr);

 private:
  struct rec {
    wall* w = nullptr;
    pvector line;
    int16 thick = 0, refOffset = 0, wallNo = -1;
    BYTE flags = 0, rail = 1;
    std::vector<int> verts;
    std::vector<double> openings;
  };
  std::vector<rec> walls_;
  std::vector<location> vertLocs_;
  std::vector<std::vector<std::size_t>> vertWalls_;
  std::map<vertex*, int> ids_;
  std::vector<vertex*> pending_;
  wall* lifted_ = nullptr;

  int vertexId(vertex* v);
  bool alive(plan& p, wall* w) const;
};
