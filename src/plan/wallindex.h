#pragma once
// A uniform grid over the walls of a plan, so that the look-ups of a stroke visit only the walls
// near it.
//
// The program's own operations note every change to a wall's ends or to the wall list as they
// make it (noteMoved, forget, noteReordered), and update() takes in those notes and the walls
// made since at the head of the list, at the price of the changes alone: a stroke does no work in
// proportion to the plan. sync() still walks the whole list and compares every wall with what
// the grid holds of it, for callers that cannot vouch that every change was noted (plain writes
// to a wall's fields); it is what update falls back on when the notes cannot tell.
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

  // Brings the grid in step with the plan's wall list as it stands now, whatever changed.
  void sync(plan& p);
  // Brings the grid in step from the notes taken since the last sync or update and the walls made
  // since at the head of the list; a sync when it was never synced, when notes were dropped or
  // the list was reordered.
  void update(plan& p);
  // An update that also takes in again the walls that lay in `area`, for a change known to move
  // no wall that lies wholly outside it, noted or not.
  void refresh(plan& p, const box& area);
  // A wall out of its plan's list (deleted, or lifted out for a while) leaves the grid at once, so
  // that no look-up answers it, and leaves every other grid at its next update.
  void forget(const wall* w);
  // The walls of the list that meet b, in the order of the list, with their places in it.
  void query(const box& b, std::vector<hit>& out);
  int size() const { return live_; }
  // How often the grid walked the whole list, asked or as an update's fallback.
  long syncs() const { return syncs_; }
  // The curved walls of the plan in the order of the list, after an update.
  void curves(plan& p, std::vector<wall*>& out);

  // A wall's ends changed (or may have).
  static void noteMoved(const wall* w);
  // The wall list changed other than by walls made at its head or walls taken out of it.
  static void noteReordered();

 private:
  struct entry {
    wall* w = nullptr;
    double sx = 0, sy = 0, ex = 0, ey = 0;  // the wall's ends when it was taken in
    int ord = -1;                           // orders the walls as the list does
    int at = -1;                            // index in order_ (the list at the last sync)
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // the cells it lies in
    bool big = false;                       // in too many cells (or not finite): in bigs_ instead
    bool live = false;
    bool dirty = false;
    bool curve = false;  // a curved wall: also in curves_
    unsigned seen = 0;
  };
  static constexpr double kCell = 96.0;
  static constexpr long kMaxCells = 256;

  std::vector<entry> slots_;
  std::vector<int> free_;
  std::unordered_map<const wall*, int> slotOf_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
  std::vector<int> bigs_;
  std::vector<int> order_;  // slots by place in the list at the last sync
  std::vector<int> next_;
  std::vector<wall*> list_;
  std::vector<unsigned> mark_;
  std::vector<int> found_;
  std::vector<int> dirty_;
  std::vector<int> curves_;
  unsigned gen_ = 0, stamp_ = 0;

  // Places in the list: a count of the walls before each ord, in a Fenwick tree over the ords.
  // Walls made at the head take ords below the lowest; renumber() makes room when there is none.
  std::vector<int> fen_;
  int minOrd_ = 0;
  int live_ = 0;
  std::vector<int> near_;

  // Where this grid stands in the notes of changes.
  bool synced_ = false;
  long syncs_ = 0;
  std::uint64_t noteCursor_ = 0, reordersSeen_ = 0;

  void place(int s);
  int newSlot(wall* w);
  void rekey(int s);
  void unplace(int s);
  void drop(int s, bool counted);
  bool takeNotes();
  void takeHead(plan& p);
  void renumber();
  void fenAdd(int ord, int d);
  int fenBefore(int ord) const;
  static bool cellRange(double x0, double y0, double x1, double y1, int& cx0, int& cy0, int& cx1, int& cy1);
  static std::int64_t key(int cx, int cy) {
    return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
  }
};
