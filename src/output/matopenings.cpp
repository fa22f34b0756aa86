// The materials of the openings of a wall: each door's and window's unit, and the headers,
// thresholds, sills, casings, jambs and joint trim around them; openings close enough to share
// their trim are counted as one group.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/classcode.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "output/materiallist.h"
#include "plan/wall.h"

namespace {



bool isDoor(const opening* o) { return o->which() == cc::door; }
// The class is tested before the cast, since doorKind exists only in a door.
bool isGarage(const opening* o) { return isDoor(o) && static_cast<const door*>(o)->doorKind == door::garage; }
// Wall thickness is kept in sixteenths and returned in inches; an opening without a wall gives 0.
double wallThickness(const opening* o) { return o->owner ? o->owner->thick / 16.0 : 0.0; }

void addHeader(double width) {
  // The count is a length in inches, 5 more than the opening is wide, so that headers add up as
  // stock.
  matAddCode(matTarget(), catFraming, "4x12\"", 1, 2, "door/window header", unitInches, matCut(width + 5));
}

void addThresh(double width, double thickness) {
  // Unlike the trim lines, a threshold is counted as one piece and its length is part of the size
  // text.
  matAdd(matTarget(), catExtTrim, "1x" + matNum(matCut(thickness + 0.6)) + "-" + matNum(matCut(width + 0.5)) + "in", 7, 0,
         "door threshhold", nullptr, 1);
}

void addSill(double width, int trim16, int interior, int exterior) {
  materialList* l = matTarget();
  // The sill runs under the casing on both sides. The 2.0 keeps the division in floating point: a
  // width of 36 with trim of 36 sixteenths gives 40.5 before matCut.
  const long count = matCut(width + 2.0 * trim16 / 16);
  if (interior) {
    std::string size = "1x" + matNum(matBoardSize(trim16)) + "-12ft+";
    matAddCode(l, catIntTrim, size, 5, 0, "window apron", unitInches, count);
    size[2] = '2';
    matAddCode(l, catIntTrim, size, 4, 0, "sill", unitInches, count);
  }
  if (exterior) matAddCode(l, catExtTrim, "", 4, 0, "exterior sill", unitInches, count);
}

void addJointTrim(double length, double width, int interior, int exterior) {
  materialList* l = matTarget();
  const long m = matCut(width + 0.9);
  // Four trim widths are added to the length before it is cut to a count. The interior trim takes
  // this run twice.
  const long run = matCut(length + 4 * m);
  if (interior) matAddCode(l, catIntTrim, "1x" + matNum(m) + "-12ft+", 6, 0, "between window trim", unitInches, 2 * run);
  if (exterior)
    matAddCode(l, catExtTrim, matNum(m) + " in wide", 6, 0, "between window trim", unitInches, interior ? 2 * run : run);
}

// These classes work out their materials in loadMatData, so loadOpeningData neither groups them
// nor asks them for trim.
bool ownLoader(int cls) { return cls == cc::bayWindow || cls == cc::bowWindow || cls == cc::firePlaceO; }

// The bay or bow window whose segment holds o; null in an ordinary wall.
const opening* projectingOwner(const opening* o) {
  // The owner's class is tested before the cast, because the owner of an opening's wall need not
  // be an opening.
  if (!o->owner || !o->owner->owner) return nullptr;
  const int c = o->owner->owner->which();
  return c == cc::bayWindow || c == cc::bowWindow ? static_cast<const opening*>(o->owner->owner) : nullptr;
}

// A bay or bow window lower than its rooms' ceilings carries one header itself.
bool ownsHeader(const opening* bay) { return bay->top < bay->maxHeight() / 16 - 6; }

}  // namespace

void opening::loadMatData() {
  materialList* list = matTarget();
  if (!list) return;
  matRecord r;
  BYTE cat = 255;
  int before = 0;
  // countItem also fills r and cat, which the second leaf of a pair needs below. If it returns 0
  // there is nothing to copy and no second leaf is added.
  if (!list->countItem(*this, before, r, cat)) return;
  if (isDoor(this) && static_cast<door*>(this)->doorKind == door::twoLeaves) {
    // The other leaf of a pair is hung the other way.
    const std::size_t n = std::strlen(r.sizeText);
    // The size of a pair ends in R or L, so a copy that differs only in that letter describes the
    // other leaf. Any other last letter is left alone.
    if (n > 0) {
      char& last = r.sizeText[n - 1];
      last = last == 'R' ? 'L' : last == 'L' ? 'R' : last;
    }
    list->matLookup(r, cat, before, 1);
  }
}

void opening::addCasing(double length, int trim16, int interior, int exterior) {
  materialList* l = matTarget();
  const int n = matBoardSize(trim16);
  // The length passed in is the two sides and the head. Four board widths are added for the joints
  // at the corners.
  const long run = matCut(length + 4 * n);
  const bool isD = isDoor(this), garage = isGarage(this);
  // Interior is a number of faces, not just a flag: 2, for an opening between two rooms, doubles
  // the run. Garage doors get no interior casing.
  if (interior && !garage)
    matAddCode(l, catIntTrim, "1x" + matNum(n) + "-16ft+", 3, 0, "interior casing", unitInches, interior * run);
  const std::string jamb = matNum(matCut(wallThickness(this) + 0.4)) + " in";
  if (exterior) {
    // Window, door and garage door casings have separate keys, and the jambs of the two door sorts
    // have keys of their own.
    const int key = !isD ? 16 : garage ? 18 : 17;
    const std::string what = !isD ? "window" : garage ? "garage door" : "door";
    matAddCode(l, catExtTrim, "", key, 0, "ext. " + what + " casing", unitInches, run);
    // A door's frame also needs an exterior jamb the depth of the wall; a window's casing is
    // counted once.
    if (isD) matAddCode(l, catExtTrim, jamb, garage ? 20 : 19, 0, "ext. door jamb", unitInches, run);
  }
  // Only a door with rooms on both sides gets this jamb; a door with an exterior face has received
  // its jamb above.
  if (isD && !exterior && interior == 2) matAddCode(l, catExtTrim, jamb, 2, 0, "interior jamb", unitInches, run);
}

void opening::loadTrimData(int interior, int exterior) {
  const int T = getTrimWidth16();
  if (which() == cc::nwindow)
    addSill(width, T, interior, exterior);
  else if (isDoor(this) && side <= 1 && !isGarage(this))
    addThresh(width, wallThickness(this));
  // A door 80 high and 36 wide passes 2 x 80 + 36 = 196. Trim of a sixteenth or less counts as no
  // casing.
  if (T > 1) addCasing(2.0 * (top - bottom) + width, T, interior, exterior);
  const opening* bay = projectingOwner(this);
  // Inside a bay or bow window that carries one header, the single openings must not add their
  // own, or the header would be counted twice.
  if (!bay || !ownsHeader(bay)) addHeader(width);
}

// Counts every unit by itself but the trim once for the whole group. The array must be in order
// along the wall, since only its first and last members set the span.
void opening::loadGroupData(opening** group, int count, double largestGap, int interior, int exterior) {
  if (count < 1) return;
  opening* carrier = group[0];
  for (int i = 0; i < count; ++i) {
    group[i]->loadMatData();
    // The last door in the group carries the casing, so that addCasing uses the door keys and adds
    // the jamb; a group of windows is carried by its first one.
    if (isDoor(group[i])) carrier = group[i];
  }
  const opening* first = group[0];
  const opening* last = group[count - 1];
  // Over the whole group, from the first opening's start to the last one's end.
  const double span = (last->pos + last->width / 2) - (first->pos - first->width / 2);
  if (first->bottom != 0 || first->side > 1)
    addSill(span, first->getTrimWidth16(), interior, exterior);
  else
    addThresh(span, wallThickness(first));
  const int rise = first->top - first->bottom;
  carrier->addCasing(2.0 * rise + span, carrier->getTrimWidth16(), interior, exterior);
  // There is one joint fewer than there are openings, each as long as the common height. The
  // widest gap sets the board width for them all.
  addJointTrim(static_cast<double>(count - 1) * rise, largestGap, interior, exterior);
}

void materialList::loadOpeningData(wall* w, const double* range) {
  std::vector<opening*> kept;
  plistScan scan(w->getOpen());
  while (lobject* item = scan.next()) {
    opening* o = static_cast<opening*>(item);
    const int c = o->which();
    // Hatching and piers are no openings of the list; only doors and windows take trim.
    if (c != cc::door && c != cc::nwindow && !ownLoader(c)) continue;
    // The range is tested against the centre of the opening, ends included; a null range takes the
    // whole wall.
    if (range && (o->pos < range[0] || o->pos > range[1])) continue;
    kept.push_back(o);
  }
  // The loaders called below find their list through matTarget and not as an argument, so this
  // scope has to last until the loop is done.
  matBuildingScope building(this);
  std::vector<opening*> group;
  double largestGap = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    opening* o = kept[i];
    // No group is pending here: an opening waits in group only when the next kept one is a door or
    // window.
    if (ownLoader(o->which())) {
      o->loadMatData();
      continue;
    }
    if (i + 1 < kept.size() && !ownLoader(kept[i + 1]->which())) {
      const opening* next = kept[i + 1];
      const double gap = std::fabs(next->pos - o->pos) - (o->width + next->width) / 2;
      // The factor 0.125 is two trims in sixteenths. With trim of 16 two openings share it up to a
      // gap of 2 inches, provided their tops and bottoms are level.
      if (o->getTrimWidth16() * 0.125 >= gap && o->top == next->top && o->bottom == next->bottom) {
        // The first gap of a group is taken whatever its value, even zero or negative where
        // openings touch or overlap.
        if (gap > largestGap || group.empty()) largestGap = gap;
        // Only o is stored; its neighbour follows on its own turn, and the last member is added
        // when the group is closed. The last kept opening has no neighbour, so no group is left
        // over after the loop.
        group.push_back(o);
        continue;
      }
    }
    // An opening with side above 1 lies between rooms: two interior faces and no exterior one.
    const int interior = o->side > 1 ? 2 : 1, exterior = o->side > 1 ? 0 : 1;
    if (!group.empty()) {
      group.push_back(o);
      opening::loadGroupData(group.data(), static_cast<int>(group.size()), largestGap, interior, exterior);
      group.clear();
    } else {
      o->loadMatData();
      o->loadTrimData(interior, exterior);
    }
    largestGap = 0;
  }
}

void bayWindow::loadMatData() {
  if (ownsHeader(this)) addHeader(width);
  bool groupable = true;
  double sum = 0;
  for (nwindow& win : bayWinds) {
    // A width of 0.1 or less means the segment has no window. It is not counted and also rules out
    // shared trim for the bay.
    if (win.width > 0.1) {
      win.loadMatData();
      sum += win.width;
    } else {
      groupable = false;
    }
  }
  const int T = getTrimWidth16();
  const double t = T / 16.0;
  auto freeBeside = [](const nwindow& win, const subWall& seg) {
    // The wall left on the nearer side of a window: in a segment of 30, a window 24 wide centred
    // at 15 leaves 3 on both sides.
    const double a = win.pos - win.width / 2, b = seg.vGetlength() - win.pos - win.width / 2;
    return a < b ? a : b;
  };
  const bool tight = groupable && (t > freeBeside(bayWinds[0], bayWalls[0]) || t > freeBeside(bayWinds[2], bayWalls[2]));
  // The three windows must be level, because the height of the first one stands for all of them in
  // the shared casing and joints.
  const bool level = bayWinds[0].top == bayWinds[1].top && bayWinds[1].top == bayWinds[2].top &&
                     bayWinds[0].bottom == bayWinds[1].bottom && bayWinds[1].bottom == bayWinds[2].bottom;
  if (tight && level) {
    const int rise = bayWinds[0].top - bayWinds[0].bottom;
    // On the inside the three windows are trimmed as one unit over their summed widths; on the
    // outside each is still trimmed by itself.
    addSill(sum, T, 1, 0);
    bayWinds[0].addCasing(2.0 * rise + sum, T, 1, 0);
    addJointTrim(4.0 * rise, T * 0.0625, 1, 0);
    // Zero for the interior keeps the trim just counted from being added again. The exterior trim,
    // and a header where the bay has none of its own, still come from here.
    for (nwindow& win : bayWinds) win.loadTrimData(0, 1);
  } else {
    for (nwindow& win : bayWinds)
      if (win.width > 0.1) win.loadTrimData(1, 1);
  }
}

void bowWindow::loadMatData() {
  if (ownsHeader(this)) addHeader(width);
  // One window object stands for the sections, so its unit is counted once for each of them.
  for (int i = 0; i < noSec(); ++i) bowWind.loadMatData();
}
