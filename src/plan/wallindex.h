#pragma once
// A uniform grid over the walls of a plan, so that the look-ups of a stroke visit only the walls
// near it. Wall lines are changed in many places by plain writes, so the grid is not told of
// changes: sync() compares every wall with what the grid holds of it (its place in the list and
// its ends) and takes in again only what differs. That costs a short walk over the list, far less
// than the many full scans it replaces; a look-up is as good as the last sync, and callers sync
// after any change to the walls.
#include <cstdint>
#include <unordered_map>
#include <vector>

class plan;
class wall;

class wallIndex {
 public:
  // A box in plan inches; a wall meets it when the box of the wall's ends does.
  struct box {
    double x0, y0, x1, y1;
  };
  struct hit {
    wall* w;
    int pos;  // the wall's place in the plan's wall list
  };

  // Brings the grid in step with the plan's wall list as it stands now.
  void sync(plan& p);
  // Cheaper than sync, for a change known to move no wall that lies wholly outside `area`: takes
  // in the walls made since (at the list's head) and those that lay in `area` again. Places
  // answered after it keep the list's order but may no longer count from its head.
  void refresh(plan& p, const box& area);
  // A wall being deleted leaves the grid at once, so that no look-up answers it.
  void forget(const wall* w);
  // The walls of the list that meet b, in the order of the list (as of the last sync).
  void query(const box& b, std::vector<hit>& out);
  int size() const { return static_cast<int>(order_.size()); }

 private:
  struct entry {
    wall* w = nullptr;
    double sx = 0, sy = 0, ex = 0, ey = 0;  // the wall's ends when it was taken in
    int ord = 0;                            // place counted from the list's tail
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // the cells it lies in
    bool big = false;                       // in too many cells (or not finite): in bigs_ instead
    bool live = false;
    unsigned seen = 0;
  };
  static constexpr double kCell = 96.0;
  static constexpr long kMaxCells = 256;

  std::vector<entry> slots_;
  std::vector<int> free_;
  std::unordered_map<const wall*, int> slotOf_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
  std::vector<int> bigs_;
  std::vector<int> order_;  // slots by place from the list's tail
  std::vector<int> next_;
  std::vector<wall*> list_;
  std::vector<unsigned> mark_;
  std::vector<int> found_;
  unsigned gen_ = 0, stamp_ = 0;

  int maxOrd_ = -1;
  std::vector<int> near_;

  void place(int s);
  int newSlot(wall* w);
  void rekey(int s);
  void unplace(int s);
  static bool cellRange(double x0, double y0, double x1, double y1, int& cx0, int& cy0, int& cx1, int& cy1);
  static std::int64_t key(int cx, int cy) {
    return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
  }
};
