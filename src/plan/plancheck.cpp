// The plan check: rules for house plans applied room by room, with unnamed rooms named from what
// they hold, and the list of findings with the item each one concerns.
#include "plan/plancheck.h"

#include <algorithm>
#include <cmath>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/classcode.h"
#include "geometry/messages.h"
#include "items/door.h"
#include "items/opening.h"
#include "items/service.h"
#include "plan/foundation.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/room.h"
#include "plan/wall.h"

// Rebuilds the findings list for a plan, and on the way refreshes opening sides, names unnamed
// rooms and changes some outdoor electrical types. planCheck updates the rooms, replaces the
// shared gErrorLog, then runs fixOpenings, defaultRoomName and checkExterior before its own pass
// over the rooms. The order matters: roomAnal reads the sides that fixOpenings stores, and the
// room pass reads the names that defaultRoomName sets. The passes report through logError, which
// drops repeats, so roomAnal can run more than once on a room. getError later hands the findings
// out one by one, looking their items up in the plan again first.
errorLogger* errorLogger::gErrorLog = nullptr;

namespace {

// Room type numbers. Those counted in defaultRoomName index its counts array, so they must stay
// below room::nameCount.
enum : int {
  tOpenBelow = 7, tKitchen = 11, tBath = 13, tMasterBdrm = 15, tBedroom = 16, tEntry = 19, tHall = 20,
  tCloset = 21, tLaundry = 24, tUtility = 25, tGarage = 26
};
constexpr int kSwitch = 4;

// A range test, so it relies on the class codes from door to pierO being contiguous; logError
// casts to opening on the strength of it.
bool isOpeningClass(int c) { return c >= cc::door && c <= cc::pierO; }
bool isWindowClass(int c) { return c >= cc::nwindow && c <= cc::bowWindow; }
bool isSwitch(const service* v) { return v->getType() == kSwitch; }

// A ring passes when it holds a switch and something for it to switch.
bool ringSwitchesSomething(const service* head) {
  // Follows the next links until they return to head or end in null. One switch and one outlet set
  // both flags and pass; two switches set aSwitch alone and fail. The head must not be null, as it
  // is used before the first test.
  bool aSwitch = false, other = false;
  const service* v = head;
  // A ring holds at most every item of the plan; the bound only guards a damaged ring.
  for (int guard = 0; guard < 1000000; ++guard) {
    (isSwitch(v) ? aSwitch : other) = true;
    v = v->next;
    if (!v || v == head) break;
  }
  return aSwitch && other;
}

// -1 stands for an item without a fixture, so callers must test for it before using the result as
// a type.
int typeCode(const cabinet* c) { return c->fixture ? c->fixture->type : -1; }
wall* wallOf(const opening* o) {
  return o->owner && o->owner->which() == cc::wall ? static_cast<wall*>(o->owner) : nullptr;
}

}  // namespace

// ---- The findings list ----

errorLogger::errorLogger(plan* p) : checkedPlan(p) {}

void errorLogger::logError(int number, lobject* item) {
  for (int i = 0; i < count; ++i)
    if (findings[i].number == number && findings[i].item == item) return;
  // Findings past the thirty-first are dropped silently, so the passes that run earlier get their
  // places first.
  if (count >= kMaxFindings) return;
  finding f;
  f.number = static_cast<int16>(number);
  f.item = item;
  if (item) {
    // Class and index are copied now, while the item exists, so getError can later search for it
    // by comparing pointers without reading through one that may be stale.
    const int c = item->which();
    f.itemClass = static_cast<int16>(c);
    if (isOpeningClass(c)) {
      const wall* w = wallOf(static_cast<opening*>(item));
      f.itemIndex = w ? w->wallNo : -1;
    } else if (c == cc::cabinet || c == cc::firePlaceC) {
      f.itemIndex = static_cast<cabinet*>(item)->listIndex;
    } else if (c == cc::service) {
      const wall* w = static_cast<service*>(item)->wall;
      // -1 marks an item on no wall, which getError then looks for in the plan's own servList.
      f.itemIndex = w ? w->wallNo : -1;
    } else if (c == cc::room) {
      f.itemIndex = -1;
    } else {
      // getError has no way to look up other classes, so nothing is stored for them.
      error(5222);
      return;
    }
  }
  findings[count++] = f;
}

lobject* errorLogger::getError(int& number) {
  plan* p = checkedPlan;
  // nextShown also moves past findings that are skipped, so a finding is offered at most once.
  // Callers must test number for 0 to see the end, because a null return can also be a finding
  // about the whole plan.
  while (nextShown < count) {
    const finding& f = findings[nextShown++];
    if (!f.item) {
      number = f.number;
      return nullptr;
    }
    bool found = false;
    const int c = f.itemClass;
    if (p && isOpeningClass(c)) {
      if (wall* w = static_cast<wall*>(p->wallArray.at(f.itemIndex)); w && f.itemIndex >= 0)
        found = w->openList.position(f.item) >= 0;
    } else if (p && (c == cc::cabinet || c == cc::firePlaceC)) {
      // The cabinet must still sit in the slot noted by logError; if another item holds it now,
      // the comparison fails.
      found = f.itemIndex >= 0 && p->cabList.at(f.itemIndex) == f.item;
    } else if (p && c == cc::service) {
      if (f.itemIndex < 0) {
        found = p->servList.position(f.item) >= 0;
      } else if (wall* w = static_cast<wall*>(p->wallArray.at(f.itemIndex))) {
        found = w->servList.position(f.item) >= 0;
      }
    } else if (p && c == cc::room) {
      alistScan s(p->roomList);
      while (lobject* o = s.next())
        if (o == f.item) found = true;
    }
    // The item is gone or no longer where it was noted, so the finding is passed over instead of
    // returning a pointer that may be dangling.
    if (!found) continue;
    number = f.number;
    return f.item;
  }
  number = 0;
  return nullptr;
}

// ---- Room analysis ----

int openingOutside(wall* w, double along) {
  // The second try measures from the wall's other end: on a wall 120 long, an opening at 30 is
  // looked up at 30 and then at 90. The first entry owned by the outline decides. Callers take 0
  // or 1 as exterior and 4 as interior.
  for (int s = 0; s < 2; ++s) {
    const double a = s ? w->vGetlength() - along : along;
    if (roomentry* e = w->getRoomEntry(static_cast<whichEnd>(s), a))
      if (e->ownerRoom && e->ownerRoom->isOutline()) return otherSide(s);
  }
  return 4;
}

void room::roomAnal(roomAnalysis& out, errorLogger* log) {
  // A null log turns the findings off but not the measuring. Opening sides must be current, since
  // side <= 1 is what marks a door or window as exterior below.
  out = roomAnalysis();
  bool narrow28 = false, narrow36 = false;
  std::vector<opening*> narrow;
  double total = 0, perimeter = 0;
  // Faces past the twentieth still add to the perimeter but are not searched for openings, because
  // doorWidth and faceLength have room for kFaces entries.
  const int n = std::min<int>(numEntries, roomAnalysis::kFaces);
  for (int i = 0; i < numEntries; ++i) {
    double ab[2];
    if (!entries[i].entryWall) continue;
    entries[i].startStop(ab);
    perimeter += ab[1] - ab[0];
  }
  for (int i = 0; i < n; ++i) {
    roomentry& e = entries[i];
    wall* w = e.entryWall;
    if (!w) continue;
    double ab[2];
    e.startStop(ab);
    const double a = ab[0], b = ab[1];
    out.faceLength[i] = b - a;
    if ((w->wallFlags & wfInvisible) && !(w->wallFlags & wfNoRoom)) ++out.defFaces;
    // The walls met at the face's two ends, by distance from the wall's start.
    wall* atA = (e.side ? e.getNext() : e.getPrev())->entryWall;
    wall* atB = (e.side ? e.getPrev() : e.getNext())->entryWall;
    for (pnode* q = w->openList.get(); q; q = q->next) {
      opening* o = static_cast<opening*>(q->item);
      const int c = o->which();
      if (c != cc::door && !isWindowClass(c)) continue;
      // One wall can serve several rooms along its length, so openings outside this face's stretch
      // from a to b are left out.
      if (o->pos < a || o->pos > b) continue;
      if (c == cc::door) {
        const door* d = static_cast<door*>(o);
        ++out.doors;
        out.doorWidth[i] += o->width;
        total += o->width;
        if (o->side <= 1) {
          // A garage door replaces an earlier choice, so of several garage doors the last one met
          // stays.
          if (d->doorKind == door::garage || !out.mainDoor) out.mainDoor = o;
          // Exterior doors of kinds 2 and 3 count as windows too, which keeps a room that has one
          // from being treated as windowless.
          if (d->doorKind == 2 || d->doorKind == 3) ++out.windows;
        }
        // A door can be met from the faces on both sides of its wall; listing it from side 0 alone
        // avoids doing so twice. An exterior door 26 wide still enters the list two times, and
        // logError drops the repeats.
        if (e.side == 0) {
          if (o->width < 28) narrow28 = true, narrow.push_back(o);
          if (o->side <= 1 && o->width < 36) narrow36 = true, narrow.push_back(o);
        }
      } else if (o->side <= 1) {
        ++out.windows;
      }
      // True when the opening overlaps the wall met at that end, unless that wall is invisible or
      // a beam. With a = 0, a door 36 wide at position 15 starts at -3 and is reported; the 0.01
      // allows for rounding.
      const auto reaches = [&](wall* m, bool low) {
        if (!m || (m->wallFlags & (wfInvisible | wfBeam))) return false;
        return low ? o->pos - o->width / 2 < a - 0.01 : o->pos + o->width / 2 > b + 0.01;
      };
      if (log && (reaches(atA, true) || reaches(atB, false))) log->logError(18101, o);
    }
    if (out.doorWidth[i] > 1) ++out.doorFaces;
  }
  // Narrow doors are reported just when the room's doors add up to more than 48. A single door of
  // 26 passes; two of them make 52, and those listed above are reported.
  if (log && total > 48) {
    for (opening* o : narrow) {
      if (narrow28 && o->width < 28) log->logError(18102, o);
      if (narrow36 && o->side <= 1 && o->width < 36) log->logError(18103, o);
    }
  }
  if (width != 0) {
    out.smaller = std::min(width, depth);
    out.larger = std::max(width, depth);
  } else {
    // Without a stored width, the room is treated as the rectangle with the same perimeter and
    // area. For perimeter 432 and area 11520, q is 186624 - 184320 = 2304 and r is 48, giving
    // sides of 96 and 120. A shape too compact for such a rectangle makes q negative, and both
    // sides become a quarter of the perimeter.
    const double A = std::fabs(area), q = perimeter * perimeter - 16 * A;
    const double r = q > 0 ? std::sqrt(q) : 0;
    out.smaller = (perimeter - r) / 4;
    out.larger = (perimeter + r) / 4;
  }
}

// ---- Naming ----

int roomPrio(int type) {
  // An earlier entry has priority: when a pair does not clash, roomPair keeps the name with the
  // lower position.
  static const int order[10] = {tGarage, tKitchen, tBedroom, tBath, tLaundry, tUtility, tEntry, tHall, tCloset, tOpenBelow};
  for (int i = 0; i < 10; ++i)
    if (order[i] == type) return i;
  return -1;
}

int roomPair(int a, int b, room* r) {
  // Puts the name of higher priority in a, so most rules below need just one order. Laundry with
  // bath is swapped to bath with laundry, matches no rule and returns bath; bath with kitchen
  // becomes kitchen with bath and reports 18306.
  if (roomPrio(b) >= 0 && (roomPrio(a) < 0 || roomPrio(b) < roomPrio(a))) std::swap(a, b);
  int number = 0;
  if (a == tGarage && (b == tKitchen || b == tBath)) number = 18302;
  else if (a == tGarage && b == tBedroom) number = 18304;
  else if (a == tKitchen && b == tBath) number = 18306;
  else if (a == tKitchen && b == tBedroom) number = 18308;
  else if (a == tBedroom && b == tLaundry) number = 18310;
  else if ((a == tUtility && b == tBath) || (b == tUtility && a == tBath) || ((a == tUtility || b == tUtility) && (roomPrio(a) < 0 || roomPrio(b) < 0)))
    number = 18312;
  else if ((a == tOpenBelow && b != tGarage && b != tKitchen && b != tBedroom) ||
           (b == tOpenBelow && a != tGarage && a != tKitchen && a != tBedroom))
    number = 18314;
  if (!number) return a;
  if (errorLogger::gErrorLog) errorLogger::gErrorLog->logError(number, r);
  // Tells defaultRoomName to stop combining and leave the room unnamed.
  return -1;
}

void plan::defaultRoomName() {
  errorLogger* log = errorLogger::gErrorLog;
  alistScan s(roomList);
  while (lobject* o = s.next()) {
    room* R = static_cast<room*>(o);
    if (R->roomType != room::noName) continue;
    const int cls = R->roomClass();
    if (cls == 0 || cls == 2) continue;
    tagFRECT box;
    R->setFRect(box);
    R->setCabList(box);
    R->attachCabs();
    // Clues are counted per room type, first from the fixtures and then from doors, windows and
    // size. Types left with a positive count are combined into one name; a room with none, or with
    // a clash, stays unnamed.
    int counts[room::nameCount] = {};
    bool sink = false;
    for (pnode* q = R->cabinets.get(); q; q = q->next) {
      cabinet* c = static_cast<cabinet*>(q->item);
      const int t = typeCode(c);
      if (t < 0) {
        if (c->type == 3) ++counts[tCloset];
      } else if (t == 1 || (t >= 10 && t <= 13)) ++counts[tKitchen];
      else if (t == 2) sink = true;
      else if (t == 3 || t == 15) ++counts[tLaundry];
      else if (t >= 5 && t <= 8) ++counts[tBath];
      else if (t == 18 || t == 19) ++counts[tUtility];
      else if (t == 109) ++counts[tBedroom];
      else if (t == 120) ++counts[tGarage];
    }
    roomAnalysis A;
    R->roomAnal(A, log);
    const int F = A.doorFaces;
    const door* D = A.mainDoor && A.mainDoor->which() == cc::door ? static_cast<const door*>(A.mainDoor) : nullptr;
    // With no way in by door or definition face, the layout gives no clue to a name. Over 2880
    // square inches, which is 20 square feet, the room is reported.
    if (F == 0 && A.defFaces == 0) {
      if (std::fabs(R->area) > 2880 && log) log->logError(18104, R);
    } else if (D && D->doorKind == door::garage) {
      ++counts[tGarage];
    } else if (F == 1 && A.windows == 0 && A.defFaces == 0) {
      const int k = D ? D->doorKind : -1;
      if (k == 5 || k == 3 || k == 4 || A.smaller < 36) ++counts[tCloset];
    } else if (F > 1 && A.defFaces == 0 && A.smaller < 72) {
      const int k = F < 3 ? 1 : 2;
      if (D && D->doorKind != 5 && D->side <= 1) counts[tEntry] += k;
      else if (A.smaller <= 60) counts[tHall] += k;
    }
    // Has to follow the fixture count: it cancels the bedroom clue of an item of type 109 in a
    // windowless room.
    if (A.windows == 0) counts[tBedroom] = 0;
    // A sink is weak evidence, so it suggests a bath just when the room has one door face and less
    // than 7056 square inches, or 49 square feet.
    if (sink && F == 1 && std::fabs(R->area) < 7056) ++counts[tBath];
    // One kitchen clue is not enough. Types 1 and 10 together count 2 and leave 1, which keeps the
    // name; a lone one drops to 0.
    --counts[tKitchen];
    std::vector<int> found;
    for (int t = 0; t < room::nameCount; ++t)
      if (counts[t] > 0) found.push_back(t);
    // Combines from the left in order of type number. With bath, closet and laundry found, bath
    // and closet give bath, then bath and laundry give bath.
    while (found.size() > 1) {
      const int r = roomPair(found[0], found[1], R);
      found.erase(found.begin());
      found[0] = r;
      if (r < 0) break;
    }
    if (!found.empty() && found[0] >= 0) R->setType(0, found[0]);
    // The list was filled just for this count; planCheck fills it again for the rooms it examines.
    R->cabinets.clearList();
  }
}

// ---- Openings and exterior rooms ----

void plan::fixOpenings() {
  errorLogger* log = errorLogger::gErrorLog;
  // lastSlot is itself a valid index, and slots can be empty, hence the null test.
  for (int no = 0; no <= wallArray.lastSlot(); ++no) {
    wall* w = static_cast<wall*>(wallArray.at(no));
    if (!w || w->which() != cc::wall) continue;
    for (pnode* q = w->openList.get(); q; q = q->next) {
      opening* o = static_cast<opening*>(q->item);
      const int c = o->which();
      if (c != cc::door && !isWindowClass(c)) continue;
      // A door with side 4 is simply an interior door, but a window with side 4 faces no outside
      // and is reported.
      o->side = static_cast<int16>(openingOutside(w, o->pos));
      if (isWindowClass(c) && o->side == 4 && log) log->logError(18401, o);
    }
  }
}

void plan::checkExterior() {
  errorLogger* log = errorLogger::gErrorLog;
  alistScan s(roomList);
  while (lobject* o = s.next()) {
    room* R = static_cast<room*>(o);
    if (R->roomClass() != 0) continue;
    tagFRECT box;
    R->setFRect(box);
    plist items;
    R->setServiceList(box, items);
    for (pnode* q = items.get(); q; q = q->next) {
      service* v = static_cast<service*>(q->item);
      // An item whose next link is itself forms a ring of one, so it is wired to nothing else.
      const bool alone = v->next == v;
      if (v->isSwitched() && alone && log) log->logError(18171, v);
      const int t = v->getType();
      // Outdoors the plain outlet and switch become their weatherproof kinds, where the symbol
      // library has them (setNewType leaves the type alone otherwise).
      if (t == 1 || t == 10) v->setNewType(12);
      if (t == kSwitch) {
        if (alone && log) log->logError(18172, v);
        // Tests the stored type, not getType: other items that getType reports as switches keep
        // their type.
        if (v->type == kSwitch || v->type == 55) v->setNewType(60);
      }
    }
    items.clearList();
    roomAnalysis A;
    // Run for the findings it logs; the measurements are not used.
    R->roomAnal(A, log);
  }
}

// ---- The check ----

void plan::planCheck() {
  updateRooms(1);
  if (errorLogger::gErrorLog) delete errorLogger::gErrorLog;
  // Must be in place before fixOpenings and the other passes, which take their log from gErrorLog.
  errorLogger* log = errorLogger::gErrorLog = new errorLogger(this);
  fixOpenings();
  // A plan with a foundation setup ends here, with its opening sides refreshed and no room rules
  // applied.
  if (foundSetup) return;
  defaultRoomName();
  checkExterior();
  int class6 = 0, count50 = 0, count65 = 0, count66 = 0;
  double largest = 0;
  alistScan s(roomList);
  while (lobject* o = s.next()) {
    room* R = static_cast<room*>(o);
    const int c = R->roomClass();
    if (c == 6) ++class6;
    if (R->isOutline() && !R->label) R->setType(0, 0);
    if (c == 0 || c == 2) continue;
    tagFRECT box;
    R->setFRect(box);
    plist items;
    R->setServiceList(box, items);
    bool has50 = false, fan = false;
    for (pnode* q = items.get(); q; q = q->next) {
      service* v = static_cast<service*>(q->item);
      fan = fan || v->isFan();
      const bool alone = v->next == v;
      if (alone && v->isSwitched())
        log->logError(18126, v);
      else if (alone && isSwitch(v))
        log->logError(18127, v);
      else if (v->type == 50)
        ++count50, has50 = true;
      else if (v->type == 65)
        ++count65;
      else if (v->type == 66)
        ++count66;
      else if (!alone && v->ringHead && !ringSwitchesSomething(v))
        log->logError(18130, v);
    }
    items.clearList();
    if (R->roomType == room::noName) {
      if (std::fabs(R->area) > 5760) log->logError(18160, R);
      // An unnamed room still counts toward the largest, so a big one can satisfy the 17280 test
      // at the end. The rules below are skipped for it.
      largest = std::max(largest, std::trunc(std::fabs(R->area)));
      continue;
    }
    R->setCabList(box);
    R->attachCabs();
    roomAnalysis A;
    R->roomAnal(A, log);
    const int F = A.doorFaces;
    const door* D = A.mainDoor && A.mainDoor->which() == cc::door ? static_cast<const door*>(A.mainDoor) : nullptr;
    const bool garageDoor = D && D->doorKind == door::garage;
    int exterior = 0;
    {
      double ext = 0;
      for (int i = 0; i < R->numEntries; ++i) ext += R->entries[i].lengthOutOpposite();
      // Dropping the fraction makes 29.9 count as 29, which is below the limit of 30 used later.
      exterior = static_cast<int>(ext);
    }
    if (F > 0 || A.defFaces > 0) {
      if (garageDoor && c != 1) log->logError(18106, const_cast<door*>(D));
      if (c == 1 && !garageDoor) log->logError(18107, R);
      if (c == 1 && garageDoor) {
        if (A.doors == 1 && A.defFaces == 0) log->logError(18108, R);
        if (A.windows == 0 && A.defFaces == 0) log->logError(18109, R);
        wall* dw = wallOf(D);
        // Without a wall the depth becomes 32766, so the test for too little depth cannot fire.
        const double deep = dw ? R->distAcrossRoom(dw, D->pos) : 32766;
        if (deep < 228) log->logError(18110, R);
        // The width across is whichever room side is less like the depth. With sides 240 and 264
        // and a depth of 262, the differences are 22 and 2, so 240 is taken.
        const double across = std::fabs(deep - A.smaller) < std::fabs(deep - A.larger) ? A.larger : A.smaller;
        if (across < 108) log->logError(18111, R);
        if (A.smaller >= 181 && A.smaller <= 215) log->logError(18112, R);
        if (D->width < 96) log->logError(18113, const_cast<door*>(D));
        if (D->width >= 144 && D->width < 192) log->logError(18114, const_cast<door*>(D));
      }
      if (c == 5) {
        bool sink = false, bathFixture = false;
        for (pnode* q = R->cabinets.get(); q; q = q->next) {
          cabinet* cb = static_cast<cabinet*>(q->item);
          const int t = typeCode(cb);
          if (t == 2) sink = true;
          if (t >= 5 && t <= 8) bathFixture = true;
          if (t != 8) continue;
          if (!cb->connect[0] && !cb->connect[1] && !cb->connect[2] && !cb->connect[3]) log->logError(18124, cb);
          wall* back = cb->connect[0] && cb->connect[0]->which() == cc::wall ? static_cast<wall*>(cb->connect[0]) : nullptr;
          if (back) {
            const double along = back->distAlong(startEnd, *cb);
            // Measures the free space in front of the fixture: 50 across the room less a depth of
            // 30 leaves 20 and is reported, while 60 leaves 30 and passes.
            if (R->distAcrossRoom(back, along) - cb->depth() < 24) log->logError(18125, cb);
          }
        }
        if (!sink && !bathFixture) log->logError(18120, R);
        if (!fan) {
          if (!bathFixture && (A.doors > 1 || std::fabs(R->area) > 7056))
            log->logError(18121, R);
          else
            log->logError(A.windows == 0 ? 18122 : 18123, R);
        }
      }
    } else if (std::fabs(R->area) > 2880) {
      log->logError(18104, R);
    }
    if (c == 3 && R->roomType == tCloset) {
      if (A.smaller >= 18 && A.smaller <= 23 && A.larger >= 36) log->logError(18128, R);
      bool shelf = false;
      for (pnode* q = R->cabinets.get(); q; q = q->next)
        if (static_cast<cabinet*>(q->item)->type == 3) shelf = true;
      if (A.smaller >= 24 && A.smaller <= 30 && !shelf) log->logError(18129, R);
    } else if (A.windows == 0) {
      const bool bedroom = R->roomType == tBedroom || R->roomType == tMasterBdrm;
      if (bedroom) log->logError(18140, R);
      if (c == 6 && exterior >= 30 && A.defFaces == 0) log->logError(18141, R);
      if (c == 5 && exterior >= 30) log->logError(18142, R);
      if ((c == 4 || c == 2) && exterior >= 60) log->logError(18143, R);
      if (c == 6 && exterior < 30 && A.defFaces == 0) log->logError(18144, R);
    }
    if (c == 6) {
      if ((A.smaller < 84 || A.larger < 120) && A.defFaces == 0) log->logError(18146, R);
      // Sides are cut to whole numbers before multiplying: 119.9 by 144 counts as 119 * 144 =
      // 17136 and misses the 17280 limit, which 120 by 144 just meets.
      largest = std::max(largest, static_cast<double>(static_cast<std::int32_t>(A.smaller) * static_cast<std::int32_t>(A.larger)));
    }
    if (c == 4 && A.smaller < 38 && A.larger > 48) log->logError(18147, R);
    if (R->roomType == tBedroom || R->roomType == tMasterBdrm) {
      if (!has50) log->logError(18148, R);
      else --count50;
    }
    R->cabinets.clearList();
  }
  if (largest < 17280) log->logError(18149, nullptr);
  // The number wanted grows with the rooms of class 6 but stops at three: four such rooms need two
  // items of type 65, and nine need three. Type 66 follows the same rule.
  if (class6 > 2) {
    if (count50 <= 0) log->logError(18150, nullptr);
    if (count65 == 0) log->logError(18151, nullptr);
    else if (count65 < class6 - 2 && count65 < 3) log->logError(18152, nullptr);
    if (count66 == 0) log->logError(18153, nullptr);
    else if (count66 < class6 - 2 && count66 < 3) log->logError(18154, nullptr);
  }
}
