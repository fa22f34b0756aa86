/*
 * Holds a room as a ring of entries, each naming a wall and one of its sides, and derives area,
 * label point, width, depth and flooring from it. setEntries copies a ring, linkUp threads its
 * entries into the lists kept by the walls, and cleanUp takes them out again before freeing the
 * array. setArea works from the linked walls' vertices and calls orientation, while correctArea
 * later adds the wall thickness once. Changes that matter to adjoining rooms reach them through
 * markNeighbours, which sets exposureChanged.
 */
#include "plan/room.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "geometry/classcode.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "items/textobj.h"
#include "plan/curvewall.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

OBJECT_POOL_DEFINE(room)

int16 room::invalidFlag = 0;
room* ignoreRoom = nullptr;

namespace {

// Indexed by room type, so the order is fixed: 11 is the kitchen and 26 the garage, numbers that
// getFloorType and setLastArea test for.
const char* const kRoomNames[room::nameCount] = {
    "LIVING AREA", "",        "COURT",   "PORCH",       "DECK",        "",        "BALCONY", "OPEN BELOW",
    "LIVING",      "DINING",  "FAMILY",  "KITCHEN",     "NOOK",        "BATH",    "MASTER BATH",
    "MASTER BDRM", "BEDROOM", "STUDY",   "OFFICE",      "ENTRY",       "HALL",    "CLOSET",
    "DRESSING",    "STORAGE", "LAUNDRY", "UTILITY",     "GARAGE",      "SLAB",    "OTHER"};

const char* const kFloorNames[13] = {"default",    "hardwood",      "carpet 1",      "carpet 2",   "vinyl 1",
                                     "vinyl 2",    "vinyl tile",    "ceramic tile",  "concrete slab", "",
                                     "",           "2x4\" redwood", "2x6\" redwood"};

}  // namespace

// Runs parallel to the names above: types 13 and 14, the two baths, both have class 5.
const BYTE room::classTable[room::nameCount] = {0, 0, 0, 0, 0, 0, 0, 2, 6, 6, 6, 6, 6, 5, 5,
                                               6, 6, 6, 6, 4, 4, 3, 3, 3, 7, 7, 1, 1, 0};

plan* room::roomPlan() { return currentPlan(); }

room::room() { roomParInit(); }

namespace {

// The label's area repainted where it may show: in the current window, when that window shows
// the room's plan (rooms of a plan being derived or closed elsewhere are on no screen there).
void invalLabel(room* r, plan* p) {
  if (!r->label || !p || !wAp || !wAp->hWnd || wAp->mPlan != p) return;
  RECT rc;
  r->setRect(rc);
  if (rc.left < rc.right && rc.top < rc.bottom) invalAllRect(&rc, TRUE);
}

}  // namespace

// The label's area is marked for repainting first, while the label still exists to give its
// rectangle. cleanUp must run before the room goes, since walls may still point into its entries.
room::~room() {
  invalLabel(this, roomPlan());
  if (plan* p = roomPlan()) p->roomList.pRem(this);
  cleanUp();
  if (label) {
    textObj* l = label;
    label = nullptr;
    cHeapDelete(l);
  }
  oldRooms.clearList();
  cabinets.clearList();
}

void room::roomParInit() {
  params.ceilingHeight = params.floorHeight = params.chairRailHeight = params.crownHeight = roomParam::planHeight;
  params.trimWidth = params.baseWidth = params.chairRailWidth = params.crownWidth = roomParam::planWidth;
  params.spare = 1;
  params.ceilingShown = 0;
  // Zero means no material of the room's own, so getFloorType chooses one.
  params.floorMaterial = 0;
  std::memset(params.spare3, 0, sizeof params.spare3);
  std::memset(colors, 255, sizeof colors);
}

int16 room::which() const { return cc::room; }

// The copy gets its own array of entries, which no wall lists until linkUp is called on the copy.
// The label is not copied.
room* room::copyRoom() const {
  room* c = cHeapNew(new room, 2301);
  c->numEntries = 0;
  c->roomType = roomType;
  c->area = area;
  c->labelLoc = labelLoc;
  c->valid = valid;
  c->areaCorrected = areaCorrected;
  c->spare1 = spare1;
  c->listIndex = listIndex;
  c->spare2 = spare2;
  c->livingArea = livingArea;
  c->params = params;
  std::memcpy(c->colors, colors, sizeof colors);
  c->width = width;
  c->depth = depth;
  // The copy's lists start empty: sharing the nodes would have both rooms free them.
  c->setEntries(entries, numEntries);
  return c;
}

// Replaces the ring with a copy of n entries, or with none when n is zero or less. The old array
// is freed without touching the walls' lists, so a linked ring has to go through cleanUp first.
void room::setEntries(const roomentry* ring, int n) {
  if (entries) cHeapDeleteArray(entries);
  entries = nullptr;
  numEntries = 0;
  if (n <= 0) return;
  // Registered with its whole size, so that the check of the room can compare it with the count.
  entries = cHeapNewArray<roomentry>(n, 2302);
  if (!entries) return;
  for (int i = 0; i < n; ++i) {
    entries[i] = ring[i];
    // The source's chain pointer belongs to the source's place in a wall's list, so the copy
    // starts unlinked and with this room as owner.
    entries[i].next = nullptr;
    entries[i].ownerRoom = this;
  }
  numEntries = static_cast<int16>(n);
}

// Searches each wall's list for the entry itself and does nothing when it isn't there, so it also
// works on a ring that linkUp has linked only in part.
void room::cleanUp() {
  for (int i = 0; i < numEntries; ++i) {
    roomentry* e = &entries[i];
    wall* w = e->entryWall;
    if (!w) continue;
    roomentry** p = &w->roomEntries[e->side ? 1 : 0];
    while (*p && *p != e) p = &(*p)->next;
    if (*p) *p = e->next;
    e->next = nullptr;
  }
  if (entries) cHeapDeleteArray(entries);
  entries = nullptr;
  numEntries = 0;
}

// Inserts each entry into its wall side's list in rising chainKey order, the order markNeighbours
// relies on. Returns 1 when the whole ring is linked, or 0 after a clash, when the room has no
// entries left.
int room::linkUp() {
  for (int i = 0; i < numEntries; ++i) {
    roomentry* e = &entries[i];
    wall* w = e->entryWall;
    if (!w) continue;
    const long key = e->chainKey();
    roomentry** p = &w->roomEntries[e->side ? 1 : 0];
    while (*p && *p != e && (*p)->chainKey() < key) p = &(*p)->next;
    // Already in the list, so a repeated call does not link it twice.
    if (*p == e) continue;
    // Another entry holds the same place on this wall side. The ring is dropped and the wall's
    // rooms are invalidated; the loop must not go on, because cleanUp has freed the entries.
    if (*p && (*p)->chainKey() == key) {
      error(12302);
      cleanUp();
      w->invalidateRoom();
      return 0;
    }
    e->next = *p;
    *p = e;
  }
  markNeighbours();
  return 1;
}

void room::markNeighbours() {
  for (int i = 0; i < numEntries; ++i) {
    const roomentry& e = entries[i];
    if (!e.entryWall) continue;
    for (roomentry* o = e.entryWall->roomEntries[e.side ? 0 : 1]; o; o = o->next) {
      const int where = e.oppositeOverlap(o);
      // The list is sorted, so once an entry lies past this one no later entry can overlap it; a
      // positive answer just moves on to the next.
      if (where < 0) break;
      if (where == 0 && o->ownerRoom) o->ownerRoom->exposureChanged = 1;
    }
  }
}

// The static flag records that some room has become invalid, while valid marks this one.
void room::invalRoom() {
  invalidFlag = 1;
  valid = 0;
  cleanUp();
}

void room::memCheck() {
  memCheckBlock(this, sizeof(room));
  if ((entries == nullptr) != (numEntries == 0)) {
    error(11115);
  } else if (entries && cHeap && !heapTrackingStopped) {
    const std::size_t size = cHeap->sizeOf(entries);
    // A size of 0 is taken as no information; any other must match the entry count exactly.
    if (size != 0 && size != sizeof(roomentry) * static_cast<std::size_t>(numEntries)) error(11115);
  }
}

// ---- Area, label point, sizes ----

void room::setArea() {
  // Sums the signed strips between each side and the x axis, so a ring walked clockwise, with y
  // upward, gets a positive area and the opposite walk a negative one. A clockwise 10 by 10 square
  // standing on the axis gets 100 from its top side and 0 from the rest.
  double a = 0, sx = 0, sy = 0;
  for (int i = 0; i < numEntries; ++i) {
    const vertex* v0 = entries[i].getVert(startEnd);
    const vertex* v1 = entries[i].getVert(endEnd);
    if (!v0 || !v1) continue;
    double t = (v1->x - v0->x) * (v0->y + v1->y) / 2;
    // A curved wall bounds the room along its arcs, not along its chord.
    if (const wall* w = entries[i].entryWall; w && w->which() == cc::curveWall) {
      const curveWall* c = static_cast<const curveWall*>(w);
      wall* cw = const_cast<wall*>(w);
      // The difference between arc and chord is counted from vert(0) to vert(1), so it changes
      // sign when the ring runs the other way.
      if (v0 == cw->vert(0) && v1 == cw->vert(1))
        t += c->yDx() - c->chordYDx();
      else if (v0 == cw->vert(1) && v1 == cw->vert(0))
        t -= c->yDx() - c->chordYDx();
    }
    a += t;
    // Each strip's middle is weighted by its area. The y sum uses the height of the side, twice
    // that of the strip's middle, hence the division by 2a below: for the 10 by 10 square both
    // coordinates come out as 5.
    sx += (v0->x + v1->x) / 2 * t;
    sy += (v0->y + v1->y) / 2 * t;
  }
  area = a;
  // Keeps a nearly empty ring from dividing by a tiny area.
  if (std::fabs(a) >= 1)
    labelLoc.setlocation(sx / a, sy / (2 * a));
  else
    labelLoc.setlocation(0.0, 0.0);
  // Needs the new labelLoc, from which it measures to the walls. The two flags after it let
  // correctArea run again on the fresh area.
  orientation();
  areaCorrected = 0;
  exposureChanged = 1;
}

// Extends the area by strips of half the wall thickness plus corner squares, once for each
// setArea. For a 10 by 10 room with four sides counted in full and half thickness 2, 100 + 80 + 4
// * 4 gives 196, which is 14 by 14.
void room::correctArea() {
  if (areaCorrected || !exposureChanged) return;
  double s = 0, hs = 0;
  int n = 0;
  for (int i = 0; i < numEntries; ++i) {
    const roomentry& e = entries[i];
    const wall* w = e.entryWall;
    if (!w) continue;
    if (area > 0) {
      const double d = e.lengthOutOpposite();
      if (d == 0) continue;
      const double h = w->halfthick(d < 0 ? static_cast<int>(otherSide(e.side)) : static_cast<int>(e.side));
      s += d * h;
      hs += h;
    } else {
      double ss[2];
      e.startStop(ss);
      const double h = -w->halfthick(otherSide(e.side));
      s += (ss[1] - ss[0]) * h;
      hs += h;
    }
    ++n;
  }
  if (n == 0) {
    exposureChanged = 0;
    return;
  }
  const double a = hs / n;
  int k = std::min(n, 4);
  // Fewer than four counted sides are taken as an open run, which has one corner less than sides:
  // three give two.
  if (n < 4) --k;
  if (area <= 0) k = -k;
  area += s + k * a * a;
  areaCorrected = 1;
}

// Finds the pair of angle codes with the greatest wall length, then measures from the label point
// to the walls of that pair. Even codes give the width and odd codes the depth.
void room::orientation() {
  if (!valid) return;
  long slots[7] = {0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < numEntries; ++i) {
    const roomentry& e = entries[i];
    if (!e.entryWall) continue;
    const int s = static_cast<int16>(e.walkDist(e.startVert)), t = static_cast<int16>(e.walkDist(e.endVert));
    // An odd code shares its slot with the next even one: 3 and 4 both fall in slot 1, whose
    // dominant code is 3 below.
    const int slot = (std::abs(e.entryWall->getAngle()) - 1) / 2;
    if (slot >= 0 && slot < 7) slots[slot] += t - s;
  }
  int best = 0;
  for (int i = 1; i < 7; ++i)
    if (slots[i] > slots[best]) best = i;
  const int dom = 2 * best + 1;
  double lo[2] = {32766, 32766}, hi[2] = {-32766, -32766};
  double h2 = 0;
  for (int i = 0; i < numEntries; ++i) {
    const roomentry& e = entries[i];
    const wall* w = e.entryWall;
    if (!w) continue;
    const int c = std::abs(w->getAngle());
    if (c + (c % 2) - 1 != dom) continue;
    const int s = static_cast<int16>(e.walkDist(e.startVert)), t = static_cast<int16>(e.walkDist(e.endVert));
    const double along = e.side ? w->vGetlength() - w->distAlong(startEnd, labelLoc) : w->distAlong(startEnd, labelLoc);
    const int at = static_cast<int>(along);
    // Only a wall whose span passes the label point can bound the measurement through it.
    if (at < std::min(s, t) || at > std::max(s, t)) continue;
    double d = w->DistToLoc(labelLoc) - w->refOffset / 32.0;
    // Pushes each distance outward a little, so that a size just under a whole number isn't cut to
    // the one below.
    d += d < 0 ? -0.1 : 0.1;
    if (w->getAngle() < 0) d = -d;
    const int parity = c % 2;
    if (d <= 0)
      lo[parity] = d + w->halfthick();
    else
      hi[parity] = d - w->halfthick();
    h2 = 2 * w->halfthick();
  }
  long wd = static_cast<long>(hi[0] - lo[0] + 0.1);
  long dp = static_cast<long>(hi[1] - lo[1] + 0.1);
  // A direction lacking a wall on either side is still negative from the starting limits. It is
  // then worked out from the area: 14400 with depth 116 and thickness 4 gives 14400 / 120 - 4 =
  // 116.
  if (wd < 0 && dp > 0)
    wd = static_cast<long>(area / (dp + h2) - h2);
  else if (dp < 0 && wd > 0)
    dp = static_cast<long>(area / (wd + h2) - h2);
  if (wd < 0) wd = 0;
  // A size beyond the 16-bit field is no measurement.
  width = static_cast<int16>(wd > 32767 ? 0 : wd);
  depth = static_cast<int16>(dp < -32768 || dp > 32767 ? 0 : dp);
}

void room::setFRect(tagFRECT& r) const {
  // Starts inside out, so an empty ring leaves a box with left beyond right.
  r.left = r.bottom = 32766;
  r.right = r.top = -32766;
  for (int i = 0; i < numEntries; ++i)
    for (int k = 0; k < 2; ++k) {
      const vertex* v = entries[i].getVert(static_cast<whichEnd>(k));
      if (!v) continue;
      r.left = std::min(r.left, v->x);
      r.right = std::max(r.right, v->x);
      r.bottom = std::min(r.bottom, v->y);
      r.top = std::max(r.top, v->y);
    }
}

// Meant for a ring of negative area, whose sign is turned to give its size. Rooms with their label
// point in the ring's box are deducted if they are of class 0 other than type 0, of class 2, or
// garages.
void room::setLastArea() {
  if (!valid) return;
  plan* p = roomPlan();
  double rest = -area;
  if (p) {
    tagFRECT box;
    setFRect(box);
    alistScan s(p->roomList);
    while (lobject* o = s.next()) {
      room* r = static_cast<room*>(o);
      if (r == this || !r->labelLoc.isInFrect(box)) continue;
      const int cls = r->roomClass();
      if ((cls == 0 && r->roomType != 0) || cls == 2 || r->roomType == 26) rest -= r->area;
    }
  }
  // Adding 72 before dividing by 144 rounds a positive value to the nearest whole: 1000 gives 7.
  livingArea = static_cast<int16>((static_cast<std::int32_t>(rest) + 72) / 144);
}

// ---- Names, classes, flooring ----

const char* room::typeName(int type) { return type >= 0 && type < nameCount ? kRoomNames[type] : ""; }

// Keeps the first letter of each word and lowers the rest: MASTER BATH becomes Master Bath. The
// longest names have 11 letters and spaces, so out needs 12 bytes.
void room::getRoomName(int type, char* out) {
  const char* s = typeName(type);
  bool first = true;
  for (; *s; ++s, ++out) {
    char c = *s;
    if (c == ' ') {
      first = true;
    } else if (first) {
      first = false;
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c + 32);
    }
    *out = c;
  }
  *out = 0;
}

const char* room::floorString(BYTE index) { return index < 13 ? kFloorNames[index] : "none"; }

// The room's own material comes first, then fixed choices by class or type, such as 8, concrete
// slab, for a porch, and last the plan's default, or 2 without a plan.
int room::getFloorType() const {
  if (params.floorMaterial) return params.floorMaterial;
  const int cls = roomClass();
  if (cls == 1 || roomType == 2 || roomType == 3) return 8;
  if (cls == 5 || cls == 7 || roomType == 11) return 4;
  if (roomType == 4 || roomType == 6) return 12;
  plan* p = roomPlan();
  return p ? p->roomDefaults.floorMaterial : 2;
}

void room::setType(unsigned window, int type) {
  (void)window;
  if (type == roomType && label) return;
  // Has to be worked out before roomType changes, as it compares the old class with the new.
  const bool exposure = classOf(type) != roomClass() || (type == 0) != (roomType == 0);
  roomType = static_cast<BYTE>(type);
  if (exposure) {
    exposureChanged = 1;
    markNeighbours();
  }
  plan* p = roomPlan();
  double h = 1.5 * (p ? p->dimNumHeight : 5);
  const int small = std::min(width, depth);
  // Caps the text height in a narrow room: with dimNumHeight 5 the 7.5 becomes 5. A size of 0
  // means not measured and sets no cap.
  if (small >= 1 && small <= 36) h = std::min(h, 5.0);
  if (label) {
    invalLabel(this, p);
    textObj* l = label;
    label = nullptr;
    cHeapDelete(l);
  }
  if (roomType == noName) return;
  textObj* t = cHeapNew(new textObj, 2303);
  t->setText(typeName(roomType));
  t->flags |= textObj::roomLabelFlag;
  t->size = static_cast<float>(h);
  // The name is laid out on a line as wide as a new text's, then the block closes in on it.
  t->width = 20 * t->size;
  // Type 0 gets its name centred 40 units below the ring's box instead of at the label point.
  if (roomType == 0) {
    tagFRECT box;
    setFRect(box);
    t->setlocation((box.left + box.right) / 2, box.bottom - 40);
  } else {
    t->setlocation(labelLoc);
  }
  tagFRECT r;
  t->setUpRect(r);
  t->width = static_cast<float>(r.right - r.left);
  t->height = static_cast<float>(r.top - r.bottom);
  label = t;
}

// ---- Record image ----

std::vector<std::uint8_t> room::image() const {
  plat::ByteWriter w(imageSize);
  putRecordImage(w, 0);
  return w.take();
}

// Reads and checks the fields before changing the room, so a refused image leaves it as it was. An
// accepted one leaves the room not valid and without a ring.
bool room::setImage(const std::uint8_t* data, std::size_t size) {
  if (size < imageSize) return false;
  // The size holds the whole image: its fields are taken without a check of each.
  static_assert(imageSize >= 97 && 55 + roomParam::imageSize <= imageSize);
  plat::ByteReader r(data, size);
  roomParam pr;
  const auto i16 = [data](std::size_t at) { return static_cast<int16>(plat::loadLE<std::uint16_t>(data + at)); };
  const auto f64 = [data](std::size_t at) { return std::bit_cast<double>(plat::loadLE<std::uint64_t>(data + at)); };
  const uint8_t type = data[8];
  const double a = f64(13), x = f64(23), y = f64(31);
  // Depth is the last field read, in bytes 95 and 96, which is why the image must have at least
  // 97.
  const int16 corrected = i16(41), s1 = i16(43), idx = i16(45), s2 = i16(47), living = i16(49), wd = i16(93),
              dp = i16(95);
  BYTE cols[20];
  std::memcpy(cols, data + 73, sizeof cols);
  if (!pr.getImage(r, 55) || !std::isfinite(a) || !std::isfinite(x) || !std::isfinite(y)) return false;
  if (entries || numEntries > 0) cleanUp();  // a new room, as a plan being read makes, has no ring
  roomType = type;
  area = a;
  labelLoc.setlocation(x, y);
  valid = 0;
  areaCorrected = corrected;
  exposureChanged = 1;
  spare1 = s1;
  listIndex = idx;
  spare2 = s2;
  livingArea = living;
  params = pr;
  std::memcpy(colors, cols, sizeof colors);
  width = wd;
  depth = dp;
  return true;
}

// Tests the four bytes at 51, which setImage passes over, for a value other than zero.
bool roomImageHasLabel(const std::uint8_t* data, std::size_t size) {
  plat::ByteReader r(data, size);
  std::uint32_t v = 0;
  return r.getU32(51, v) && v != 0;
}
