/*
 * Places outlets around a room by treating its perimeter as one closed path. A click reaches
 * placeOutletsAt, which has wallRuns cut the room's wall faces into runs of free wall, cabinets,
 * doors and fireplaces, turned so that the path begins at a door. outletPlace then clears
 * unsuitable items and walks the runs, handing stretches of free wall to wallOutPlace and cabinets
 * to cabOutPlace. Existing outlets are found through nextOut, which shares a cursor between calls
 * and needs the items sorted by place. Removed and added items widen one dirty rectangle, which is
 * invalidated at the end.
 */
#include "items/editroom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

// outletSpace is the widest gap left between outlets on free wall, doubled for room class 1. A
// stretch shorter than outletMin gets none of its own, and cabOutSpace is the spacing over
// cabinets without a fixture.
int16 outletSpace = 144;
int16 outletMin = 24;
int16 cabOutSpace = 72;

namespace {
// Reaching kMaxRuns gives a message and ends the collecting, with the runs so far still used.
// Items beyond the two item limits are dropped silently, so the spacing does not see them.
// kMaxPlanned sizes the arrays in outletPlace.
constexpr int kMaxRuns = 80;
constexpr int kMaxFaceItems = 30;
constexpr int kMaxItems = 40;
constexpr int kMaxPlanned = 40;

bool isFreeWall(const lobject* o) { return o && (o->which() == cc::wall || o->which() == cc::curveWall); }
bool isCabinet(const lobject* o) { return o && o->which() == cc::cabinet; }
bool isDoorOrFire(const lobject* o) { return o && (o->which() == cc::door || o->which() == cc::firePlaceO); }
// start and end are measured along one wall face, perimPos along the whole path, so only the
// length may be added: perimPos 150 with start 30 and end 70 ends at 190.
float runEnd(const wlStruct& r) { return r.perimPos + (r.end - r.start); }
// A cabinet without a fixture gives -1, which matches none of the codes tested here.
int libCode(const cabinet* c) { return c && c->fixture ? c->fixture->type : -1; }
}  // namespace

editRoom::editRoom(int nRuns, int nItems)
    : runs(new wlStruct[std::max(nRuns, 1)]), items(new servEntry[std::max(nItems, 1)]) {
  // An inside-out rectangle stands for empty: the first item added sets all its sides, and left <=
  // right later tells whether anything changed.
  dirty = RECT{32766, 32766, -32766, -32766};
}

// The services that items points to are not deleted here. The room goes only when wallRuns had a
// merged one made for this object.
editRoom::~editRoom() {
  delete[] runs;
  delete[] items;
  if (ownsRoom && rm) cHeapDelete(rm);
}

void editRoom::addDirty(const service* s) {
  if (s) addToRect(dirty, s->servPosition());
}

// Works face by face, with T as the perimeter length of the faces already done. The result is
// owned by the caller; it is null, after a message, when no run is a door. A merged room passes to
// the result, or is deleted here on failure.
editRoom* room::wallRuns() {
  room* R = roomMerge();
  const bool made = R != nullptr;
  if (!R) R = this;
  tagFRECT box;
  R->setFRect(box);
  R->setCabList(box);
  std::vector<wlStruct> all;
  std::vector<servEntry> found;
  double T = 0;
  bool full = false;
  for (int i = 0; i < R->numEntries && !full; ++i) {
    roomentry* E = &R->entries[i];
    wall* W = E->entryWall;
    if (!W) continue;
    const int face = 1 - (E->side ? 1 : 0);
    float pos[2];
    int kind[2];
    E->setDist(pos, kind);
    const double d0 = pos[0], d1 = pos[1], L = W->vGetlength();
    std::vector<wlStruct> obstacles;
    // Cabinets fitted to the face: base, full height and kind 4, never furniture. One counts when
    // its place along the wall lies inside the face; a cabinet standing end-on to the wall is
    // placed by the middle of its depth and spans its depth.
    std::vector<std::pair<cabinet*, wlStruct>> cabs;
    for (pnode* q = W->cabs[face].get(); q; q = q->next) {
      if (!isCabinet(q->item)) continue;
      cabinet* c = static_cast<cabinet*>(q->item);
      if (c->fixture && c->fixture->isFurniture()) continue;
      if (c->type != 0 && c->type != 1 && c->type != 4) continue;
      const bool backOn = c->connect[2] == W;
      location at(c->location::x, c->location::y);
      if (!backOn) at = location(at.x + c->vector::x * c->length / 2, at.y + c->vector::y * c->length / 2);
      const double a = W->distAlong(startEnd, at);
      // Places on the wall are mirrored when the entry runs along its other side, so that they
      // grow in the direction of the path: on a wall of 200, 30 becomes 170.
      const double m = E->side ? L - a : a;
      if (!(d0 < m && m < d1)) continue;
      const double half = (backOn ? c->width : c->length) / 2.0;
      wlStruct r;
      r.start = static_cast<float>(std::max(0.0, m - half - d0));
      r.end = static_cast<float>(std::min(d1 - d0, m + half - d0));
      if (r.end <= r.start) continue;
      r.object = c;
      r.entry = E;
      const int code = libCode(c);
      // Finding one of these fixtures gives a still unnamed room a type. Without a merged room,
      // this changes the clicked room itself.
      if (code >= 5 && code <= 8 && R->roomType == room::noName) R->roomType = 13;
      cabs.push_back({c, r});
    }
    std::sort(cabs.begin(), cabs.end(), [](const auto& a, const auto& b) { return a.second.start < b.second.start; });
    for (std::size_t k = 0; k < cabs.size(); ++k) {
      if (!obstacles.empty()) {
        wlStruct& last = obstacles.back();
        cabinet* lc = static_cast<cabinet*>(last.object);
        cabinet* c = cabs[k].first;
        // Neighbouring cabinets of one type without fixtures become a single run if less than 9
        // apart, so that outlets are spaced over them as a whole. The run keeps the first cabinet
        // as its object.
        if (cabs[k].second.start < last.end + 9 && lc->type == c->type && !lc->fixture && !c->fixture) {
          last.end = std::max(last.end, cabs[k].second.end);
          continue;
        }
      }
      obstacles.push_back(cabs[k].second);
    }
    for (pnode* n = W->openList.get(); n; n = n->next) {
      opening* o = static_cast<opening*>(n->item);
      if (!isDoorOrFire(o)) continue;
      const double p = E->side ? L - o->pos : o->pos;
      // An opening belongs to the face that holds its middle, so its start may fall below 0 or its
      // end beyond the face.
      if (p < d0 || p > d1) continue;
      wlStruct r;
      r.start = static_cast<float>(p - o->width / 2 - d0);
      r.end = static_cast<float>(p + o->width / 2 - d0);
      r.object = o;
      r.entry = E;
      obstacles.push_back(r);
    }
    std::sort(obstacles.begin(), obstacles.end(), [](const wlStruct& a, const wlStruct& b) { return a.start < b.start; });
    const int firstOfFace = static_cast<int>(all.size());
    double cursorAt = 0;
    std::size_t next = 0;
    const double faceLen = d1 - d0;
    while (static_cast<int>(all.size()) < kMaxRuns) {
      // An obstacle within 4 of the cursor is taken at once, without a sliver of wall before it.
      // Otherwise free wall is laid up to its start, and the next pass takes the obstacle. A door
      // from 40 to 72 on a face of 120 gives wall 0 to 40, the door, then wall 72 to 120.
      if (next < obstacles.size() && obstacles[next].start < cursorAt + 4) {
        wlStruct r = obstacles[next++];
        r.perimPos = static_cast<float>(T + r.start);
        all.push_back(r);
        cursorAt = std::max(cursorAt, static_cast<double>(r.end));
        continue;
      }
      wlStruct r;
      r.start = static_cast<float>(cursorAt);
      r.object = W;
      r.entry = E;
      r.perimPos = static_cast<float>(T + cursorAt);
      if (next < obstacles.size()) {
        r.end = obstacles[next].start;
        all.push_back(r);
        cursorAt = r.end;
        continue;
      }
      r.end = static_cast<float>(faceLen);
      // Only the free run that closes a face can carry this flag; outletPlace reads it to pass a
      // short remainder on to the next stretch.
      r.flag = kind[1] == 1 ? 1 : 0;
      if (r.end > r.start) all.push_back(r);
      break;
    }
    int n = static_cast<int>(all.size());
    R->endCover(all.data(), firstOfFace, n);
    all.resize(static_cast<std::size_t>(n));
    std::vector<servEntry> faceItems;
    for (pnode* q = W->servList.get(); q; q = q->next) {
      service* s = static_cast<service*>(q->item);
      if ((s->side != 0 ? 1 : 0) != face) continue;
      const double d = E->side ? L - s->along : s->along;
      if (d < d0 || d > d1 || static_cast<int>(faceItems.size()) >= kMaxFaceItems) continue;
      faceItems.push_back({static_cast<float>(T + d - d0), s->type, s});
    }
    std::sort(faceItems.begin(), faceItems.end(), [](const servEntry& a, const servEntry& b) { return a.place < b.place; });
    for (const servEntry& e : faceItems)
      if (static_cast<int>(found.size()) < kMaxItems) found.push_back(e);
    T += faceLen;
    if (static_cast<int>(all.size()) >= kMaxRuns) {
      userErr(32005);
      full = true;
    }
  }
  // Beginning at a door keeps a free stretch whole where the last face meets the first, since the
  // later passes do not wrap round.
  int start = -1;
  for (std::size_t k = 0; k < all.size(); ++k)
    if (all[k].object && all[k].object->which() == cc::door) {
      start = static_cast<int>(k);
      break;
    }
  if (start < 0) {
    userErr(32001);
    if (made) cHeapDelete(R);
    return nullptr;
  }
  auto* er = cHeapNew(new editRoom(static_cast<int>(all.size()), static_cast<int>(found.size())), 2157);
  er->rm = R;
  er->ownsRoom = made ? 1 : 0;
  const float origin = all[static_cast<std::size_t>(start)].perimPos;
  for (std::size_t k = 0; k < all.size(); ++k) {
    const std::size_t i = (static_cast<std::size_t>(start) + k) % all.size();
    wlStruct r = all[i];
    if (r.end - r.start < 4) continue;
    // Runs before the door move to the end of the path. With T 400 and the door at 100, a run at
    // 60 lands at 360.
    r.perimPos = static_cast<float>(r.perimPos - origin + (i < static_cast<std::size_t>(start) ? T : 0));
    er->runs[er->runCount++] = r;
  }
  // found is already in path order, so turning it at the first item past the origin keeps it
  // sorted. If all items lie before the door, first equals the size and each gets T added.
  std::size_t first = 0;
  while (first < found.size() && found[first].place < origin) ++first;
  for (std::size_t k = 0; k < found.size(); ++k) {
    const std::size_t i = (first + k) % found.size();
    servEntry e = found[i];
    e.place = static_cast<float>(e.place - origin + (i < first ? T : 0));
    er->items[er->itemCount++] = e;
  }
  return er;
}

// Runs and items are both in path order, so one forward pass pairs them. An item goes if it stands
// at a door or fireplace, is below 30 at a cabinet without a fixture, or is of type 1 or 2 above
// 30 on free wall or at a type 0 cabinet with a fixture.
void editRoom::clearItems() {
  int r = 0;
  for (int i = 0; i < itemCount;) {
    while (r < runCount - 1 && runEnd(runs[r]) < items[i].place) ++r;
    const wlStruct& run = runs[r];
    service* s = items[i].item;
    const int c = s->getType();
    bool remove = false;
    if (isDoorOrFire(run.object)) remove = true;
    else if (isCabinet(run.object) && !static_cast<cabinet*>(run.object)->fixture && s->height < 30) remove = true;
    else if ((c == 1 || c == 2) && s->height > 30 &&
             (isFreeWall(run.object) ||
              (isCabinet(run.object) && static_cast<cabinet*>(run.object)->fixture && static_cast<cabinet*>(run.object)->type == 0)))
      remove = true;
    if (!remove) {
      ++i;
      continue;
    }
    // The position must be read before the service is deleted.
    addDirty(s);
    cHeapDelete(s);
    std::copy(items + i + 1, items + itemCount, items + i);
    --itemCount;
  }
  // The removals shifted the indices, so an old cursor would point at the wrong item.
  cursor = 0;
}

// A p of about 0 or more finds the first item of type t at or after p; a negative p goes on from
// the item after the last one found. Type 0 matches any item. With nothing left it returns 32766,
// which lies beyond any stretch.
float editRoom::nextOut(servType t, float p, servType& found) {
  int i;
  if (p >= -0.01f) {
    // The search resumes a little before the last find, and falls back to the start if that is
    // already past p.
    i = std::max(0, cursor - 2);
    if (itemCount == 0 || (i < itemCount && items[i].place > p)) i = 0;
    while (i < itemCount && items[i].place < p) ++i;
  } else {
    i = cursor + 1;
  }
  while (i < itemCount && t != 0 && items[i].itemType != t) ++i;
  cursor = static_cast<int16>(std::min(i, static_cast<int>(itemCount)));
  if (i >= itemCount) {
    found = 0;
    return 32766;
  }
  found = items[i].itemType;
  return items[i].place;
}

int editRoom::outletPlace() {
  const int c = rm ? rm->roomClass() : 6;
  if (c == 0 || c == 2 || c == 3) {
    userErr(32003);
    return 0;
  }
  // Only a room that takes outlets loses the items that stand where new ones belong.
  clearItems();
  const double S = c == 1 ? 2.0 * outletSpace : outletSpace;
  double carry = 0;
  for (int i = 0; i < runCount;) {
    const wlStruct& run = runs[i];
    if (isFreeWall(run.object) && c != 5) {
      // Adjoining free runs count as one stretch, also across corners.
      int j = i;
      while (j + 1 < runCount && isFreeWall(runs[j + 1].object)) ++j;
      const double a = run.perimPos, b = runEnd(runs[j]);
      const double oldCarry = carry;
      const double len = b - a + carry;
      carry = 0;
      if (len < outletMin) {
        // A short stretch with the flag adds its length to the next free one: 10 left over and
        // then 20 make 30, which passes an outletMin of 24.
        if (runs[j].flag) carry = len;
        i = j + 1;
        continue;
      }
      int places[kMaxPlanned], slack[kMaxPlanned], count = 0;
      const double half = S / 2;
      // x is the outlet before the gap and y the one after it; at the ends of the stretch,
      // imagined outlets stand half a spacing outside. With S 144 and an empty stretch from 0 to
      // 300, x is -72 and y 372.
      double x = a - oldCarry - half;
      servType f = 0;
      double y = nextOut(1, static_cast<float>(a), f);
      while (x < b) {
        if (y > b) y = b + half;
        if (y - x > S) {
          const double lo = x + half, hi = y - half, span = hi - lo;
          // The 0.9 keeps each step below the full spacing, leaving slack to shift an outlet. A
          // span of 300 gives 300 / 129.6, so n is 3, step 100, the places 50, 150 and 250, and
          // the slack 44.
          const int n = static_cast<int>(span / (0.9 * S)) + 1;
          const double step = span / n;
          for (int k = 0; k < n && count < kMaxPlanned; ++k) {
            places[count] = static_cast<int>(lo + step / 2 + k * step);
            slack[count] = static_cast<int>(S - step);
            ++count;
          }
        }
        x = y;
        y = nextOut(1, -1, f);
      }
      if (count > 0) {
        // A carried length can put the first place before the stretch, so the outer places are
        // held 8 inside its ends.
        if (places[0] < a + 8) places[0] = static_cast<int>(a + 8);
        if (places[count - 1] > b - 8) places[count - 1] = static_cast<int>(b - 8);
        wallOutPlace(i, places, count, slack);
      }
      i = j + 1;
      continue;
    }
    if (isCabinet(run.object)) cabOutPlace(i);
    ++i;
  }
  if (dirty.left <= dirty.right) {
    devTrans* t = conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr;
    // The margin is 12 drawing units scaled to the device, or plain 12 without a device transform.
    const int pad = t ? static_cast<int>(std::ceil(12 * t->toDevT.sx)) : 12;
    dirty.left -= pad;
    dirty.top -= pad;
    dirty.right += pad;
    dirty.bottom += pad;
  }
  return 1;
}

// places must ascend, as the run index only moves forward. New services are not added to items, so
// nextOut keeps reporting only those found earlier.
void editRoom::wallOutPlace(int firstRun, int* places, int count, int* slack) {
  int r = firstRun;
  for (int k = 0; k < count; ++k) {
    const double q = places[k];
    while (r < runCount - 1 && q >= runEnd(runs[r])) ++r;
    const wlStruct& run = runs[r];
    const double L = run.end - run.start, d = q - run.perimPos;
    // Outlets are moved towards 18 from the run's ends, or its middle if shorter, using at most
    // three quarters of the slack. At 10 from the start with slack 44 the shift is 8; with slack 8
    // it is only 6.
    const double edge = std::min(L / 2, 18.0);
    double at = run.start + d;
    if (d < edge)
      at += std::min(edge - d, 0.75 * slack[k]);
    else if (L - d < edge)
      at -= std::min(edge - (L - d), 0.75 * slack[k]);
    roomentry* e = run.entry;
    if (!e || !e->entryWall) continue;
    const double along = e->getAlong(at);
    auto* s = cHeapNew(new service(1, e->entryWall, along, static_cast<whichSide>(1 - (e->side ? 1 : 0)), 12), 2153);
    addDirty(s);
  }
}

void editRoom::cabOutPlace(int run) {
  const wlStruct& r = runs[run];
  roomentry* e = r.entry;
  cabinet* c = static_cast<cabinet*>(r.object);
  if (!e || !e->entryWall || !c) return;
  wall* W = e->entryWall;
  const whichSide face = static_cast<whichSide>(1 - (e->side ? 1 : 0));
  const double f0 = r.start, f1 = r.end, len = f1 - f0;
  const bool bath = rm && rm->roomClass() == 5;
  if (len < 11.5) return;
  const vector u = W->unitVector();
  // The cabinet's vector follows its depth, so a zero cross product with the wall's direction
  // means it stands end-on. Such a cabinet gets nothing up to a length of 37.
  const bool endOn = std::fabs(c->vector::x * u.y - c->vector::y * u.x) < 1e-6;
  if (len <= 37 && endOn) return;
  auto facePlace = [&](double perim) { return perim - r.perimPos + f0; };
  auto make = [&](int type, double faceAt, int height, int mark) {
    auto* s = cHeapNew(new service(type, W, e->getAlong(faceAt), face, height), 2154);
    s->applianceMark = static_cast<BYTE>(mark);
    // In room class 5 outlets become type 11; free wall there is skipped by outletPlace, so they
    // come only from cabinets.
    if (bath && type == 1) s->setNewType(11);
    addDirty(s);
    return s;
  };
  if (c->type == 0 && !c->fixture) {
    const double half = cabOutSpace / 2.0;
    double x = f0 - half;
    servType f = 0;
    double y = nextOut(1, r.perimPos, f);
    y = y >= 32766 ? 32766 : facePlace(y);
    while (x < f1) {
      if (y > f1) y = f1 + half;
      if (y - x > cabOutSpace) {
        const double lo = x + half, hi = y - half;
        // The gap is divided as on free wall but without the 0.9: an empty run of 100 with spacing
        // 72 gives two steps of 50, with outlets at 25 and 75.
        const int n = static_cast<int>((hi - lo) / cabOutSpace) + 1;
        const double step = (hi - lo) / n;
        for (int k = 0; k < n && k < kMaxPlanned; ++k) make(1, lo + step / 2 + k * step, 42, 0);
      }
      x = y;
      y = nextOut(1, -1, f);
      y = y >= 32766 ? 32766 : facePlace(y);
    }
    return;
  }
  if (!c->fixture) return;
  bool light = false;
  // Items already within the run are turned into the bits used by the fixture's flags, so that
  // what is present is not placed again.
  unsigned present = 0;
  for (int i = 0; i < itemCount; ++i) {
    if (items[i].place < r.perimPos || items[i].place > runEnd(r)) continue;
    const int t = items[i].itemType;
    if (t == 3) light = true;
    if (t == 1) present |= 0x1000;
    if (t == 2) present |= 0x2000;
    if (t == 7) present |= 0x4000;
  }
  const int code = libCode(c);
  unsigned want = c->fixture->flags;
  if (code == 2) {
    bool wideNeighbour = false;
    for (int s = 0; s < 2; ++s)
      if (c->connect[s] && c->connect[s]->which() == cc::cabinet && static_cast<cabinet*>(c->connect[s])->width >= 11.5)
        wideNeighbour = true;
    // A fixture of code 2 asks for its own outlet unless a cabinet at least 11.5 wide adjoins it.
    if (!wideNeighbour) want |= 0x1000;
  }
  want &= ~present;
  const double m = (f0 + f1) / 2;
  bool made = false;
  for (unsigned bit : {0x1000u, 0x2000u}) {
    if (!(want & bit)) continue;
    const int h = c->type == 1 || code == 2 ? 42 : 12;
    // Apart from code 2, the first item goes 9 before the middle and a second 9 after it, so that
    // the two stand 18 apart.
    const double at = code == 2 ? f1 - 4 : (made ? m + 9 : m - 9);
    make(bit == 0x1000u ? 1 : 2, at, h, 1);
    made = true;
  }
  if ((code == 1 || code == 2) && !light) make(3, m, 72, 0);
}

void placeOutletsAt(location& p) {
  plan* pl = currentPlan();
  if (!pl) return;
  room* r = pl->clickedRoom(p);
  if (!r) return;
  editRoom* er = r->wallRuns();
  if (!er) return;
  er->outletPlace();
  // A refused room leaves the rectangle empty, so the result of outletPlace need not be tested.
  if (er->dirty.left <= er->dirty.right) invalAllRect(&er->dirty, TRUE);
  cHeapDelete(er);
}
