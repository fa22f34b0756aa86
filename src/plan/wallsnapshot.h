#pragma once
// The walls of a plan as they stand, so that a change the plan cannot take is undone exactly:
// every wall's line and settings, the positions of its openings, its place in the wall list, and
// the vertices with the order of the walls at each.
#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include "geometry/pvector.h"
#include "platform/wintypes.h"

class plan;
class vertex;
class wall;

class wallSnapshot {
 public:
  // An area of the plan; a change confined to it needs only the walls that reach into it.
  struct area {
    double x0, y0, x1, y1;
    bool meets(const wall& w) const;
  };

  // The whole plan, or only the walls that reach into `within`: a change that touches no wall
  // outside it is then undone at the price of those walls alone. `gridInStep`: no wall changed
  // since the plan's wall grid was last brought in step.
  void take(plan& p, const area* within = nullptr, bool gridInStep = false);
  // Records the order of the walls at each vertex (after take).
  void finish();
  // Puts the walls back; walls made since are deleted. `lifted` is a wall of the snapshot that the
  // caller took out of the plan's lists without deleting it: it goes back as itself, with its items.
  void restore(plan& p, wall* lifted = nullptr);

 private:
  struct rec {
    wall* w = nullptr;     // the wall now: made again when it was deleted
    wall* orig = nullptr;  // the wall when the snapshot was taken
    pvector line;
    int16 thick = 0, refOffset = 0, wallNo = -1;
    BYTE flags = 0, rail = 1;
    int listPos = 0;
    int16 endOffset[2] = {0, 0};  // a curved wall's: letting go of its vertices clears them
    std::vector<int> verts;
    std::vector<double> openings;
  };
  std::vector<rec> walls_;
  std::vector<location> vertLocs_;
  // Per vertex k, flat: the walls of the snapshot there in order (vertWalls_ from vwStart_[k] to
  // vwStart_[k + 1]) and, for a vertex that also serves walls outside the snapshot (an anchor,
  // which the change cannot reach), every wall there in order (anchorWalls_ likewise).
  std::vector<std::size_t> vertWalls_, vwStart_;
  std::vector<wall*> anchorWalls_;
  std::vector<std::size_t> anStart_;
  std::vector<vertex*> vertPtrs_;
  // Vertex -> id, open addressing: a stroke near long walls meets many vertices.
  std::vector<std::pair<vertex*, int>> ids_;
  wall* lifted_ = nullptr;
  bool partial_ = false;
  area within_{0, 0, 0, 0};

  int vertexId(vertex* v);
  std::size_t slotFor(const vertex* v) const;
  bool isAnchor(std::size_t k) const { return k + 1 < anStart_.size() && anStart_[k + 1] > anStart_[k]; }
  bool alive(plan& p, wall* w) const;
};
