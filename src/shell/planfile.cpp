// Reading a plan file record by record into a plan, with what its header says of its companion
// files; and opening a plan file by name.
#include "output/materiallist.h"
#include "shell/planfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>

#include "CADN/editgen.h"
#include "CADN/fixtheader.h"
#include "CADN/picture.h"
#include "geometry/devtrans.h"
#include "geometry/filebounds.h"
#include "geometry/filedlg.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "items/callout.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/service.h"
#include "items/nwindow.h"
#include "items/pier.h"
#include "items/textobj.h"
#include "items/whatch.h"
#include "plan/curvewall.h"
#include "plan/dimenline.h"
#include "plan/foundation.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/vertex.h"
#include "plan/wall.h"
#include "cabinets/cabinet.h"
#include "cabinets/fireplacec.h"
#include "cabinets/stairs.h"
#include "platform/bytes.h"
#include "shell/globals.h"
#include "shell/windarray.h"

int16 versionNum = kPlanFileVersion;
static_assert(opening::recordVersion == kPlanFileVersion, "the opening readers take today's records by default");

namespace {

// The last plan read said it had a materials list, kept in a file of its own.
bool gHadMatList = false;


companionMark markOf(const std::vector<std::uint8_t>& hdr) {
  companionMark m;
  if (hdr.size() < kCompanionMarkAt + 24 || std::memcmp(&hdr[kCompanionMarkAt], kCompanionMarkTag, 4) != 0) return m;
  const auto state = [](std::uint8_t s) { return s <= companionMark::file ? s : static_cast<std::uint8_t>(companionMark::unknown); };
  m.drawing = state(hdr[kCompanionMarkAt + 4]);
  m.materials = state(hdr[kCompanionMarkAt + 5]);
  for (int i = 0; i < 8; ++i) {
    m.drawingDigest |= static_cast<std::uint64_t>(hdr[kCompanionMarkAt + 8 + i]) << (8 * i);
    m.materialsDigest |= static_cast<std::uint64_t>(hdr[kCompanionMarkAt + 16 + i]) << (8 * i);
  }
  return m;
}

// Whether a companion that was read is the one its plan was saved with.
bool isPlansOwn(std::uint8_t state, std::uint64_t digest, const std::string& file) {
  if (state != companionMark::file) return true;
  bool ok = false;
  return fileDigest(file, ok) == digest && ok;
}

// What one read keeps from record to record. Only one plan is read at a time.
struct readState {
  plan* target = nullptr;
  wall* lastWall = nullptr;
  room* awaitLabel = nullptr;
  bool failed = false;      // the file is damaged: the plan is not loaded
  bool inStairs = false;    // edge records of a landing may follow
  stairCase* lastStair = nullptr;  // the staircase that the part records join
  int highestWall = 0;      // bounds from the header: every stored number lies below them
  int highestRoom = 0;
  int cabinets = 0;         // cabinet records met, for the header's count
  std::string skipped;
  std::string lost;         // what the file should hold but does not: the plan is damaged
  // Per vertex number, the last wall record that named it (its round): a repeat within one wall
  // is found in one look, where a search of the wall's list so far made long walls quadratic.
  std::vector<std::uint32_t> vertexMark;
  std::uint32_t wallRound = 0;
  // Whether walls came in the order of their numbers and took their vertices first in the order
  // of the vertex numbers: then the file's numbers are those a walk of the walls would give.
  int lastWallNo = -1;
  int nextNewVertex = 0;
  bool walkOrder = true;
};
readState gRead;
std::string gSkipped;

void noteSkipped(const char* what) {
  if (gRead.skipped.find(what) != std::string::npos) return;
  if (!gRead.skipped.empty()) gRead.skipped += ", ";
  gRead.skipped += what;
}

void noteLost(const char* what) {
  if (gRead.lost.find(what) != std::string::npos) return;
  if (!gRead.lost.empty()) gRead.lost += ", ";
  gRead.lost += what;
}

using plat::i16At;
using plat::f64At;

bool okNum(double v) { return saneCoord(v); }

// Reads a library-item record (of a cabinet, kind 1, or a symbol of the electrical section, kind
// 3). False when the stream holds no readable record there; item null when the item is not kept
// (its drawing is missing: message 4604).
bool readFixtureRecord(pictIO& io, int version, int kind, fixtHeader*& item) {
  bool damaged = false;
  item = fixtHeader::readFixture(io, kind, version, damaged);
  return !damaged;
}

// Reads the electrical section into plan p: the symbols go into the shared symbol table where
// their codes have none yet, the items are kept with their rings. False when the section is
// damaged past reading.
bool readElectrical(pictIO& io, int version, plan* p) {
  int len = 0;
  if (version >= 104) {
    const std::uint8_t* rec = io.readnext(len);
    if (!rec) return !io.failed();
    if (len != 6 || i16At(rec + 2) != 0) return false;
    const int n = i16At(rec + 4);
    if (n < 0) return false;
    if (n > service::kSymbols) return false;
    bool reading = true;
    for (int i = 0; i < n; ++i) {
      fixtHeader* f = nullptr;
      if (!readFixtureRecord(io, version, 3, f)) return false;
      // After a symbol that cannot be read the others are passed over unread.
      if (reading && !f) {
        userErr2(4603);
        reading = false;
      }
      if (!reading || !f) {
        if (f) cHeapDelete(f);
        continue;
      }
      // A symbol already loaded (by another plan) stays; the table is shared.
      if (f->type < service::kSymbols && !service::servArray[f->type]) service::servArray[f->type] = f;
      else cHeapDelete(f);
    }
  }
  std::string why;
  if (!service::readAll(io, p, version, why)) return false;
  return true;
}
}  // namespace

const std::string& planReadSkipped() { return gSkipped; }

// ---- Reading ----

alist* plan::readVerts(pictIO& stream) {
  plan* p = gRead.target ? gRead.target : currentPlan();
  const int count = p ? p->vertCount : 0;
  if (count < 0 || count > alist::maxSlots) {
    userErr2(11610);
    return nullptr;
  }
  alist* list = cHeapNew(new alist(count > 0 ? count : 1), 53);
  auto failWith = [&](int message) -> alist* {
    userErr2(message);
    alistScan s(*list);
    while (lobject* v = s.next()) cHeapDelete(v);
    cHeapDelete(list);
    return nullptr;
  };
  for (int i = 0; i < count; ++i) {
    int len = 0;
    const std::uint8_t* rec = stream.readnext(len);
    if (!rec || len != 28 || i16At(rec + 2) != cc::vertex) return failWith(11610);
    // The length was checked to be the record's: its fields are taken without a check each.
    const double x = f64At(rec + 6), y = f64At(rec + 14);
    const int16 no = i16At(rec + 22);
    if (!okNum(x) || !okNum(y)) return failWith(11610);
    vertex* v = cHeapNew(new vertex(), 54);
    v->setlocation(x, y);
    v->vertNo = no;
    const int at = list->pAdd(v);
    if (at < 0) cHeapDelete(v);  // the list deletes only what it holds
    if (at != no) return failWith(at < 0 ? 11610 : 11611);
  }
  return list;
}

wall* plan::readWall(int kind, const std::uint8_t* rec, std::size_t size, alist* vertices) {
  const std::size_t base = kind == cc::curveWall ? 4 + curveWall::imageSize : 4 + wall::imageSize;
  if (size < base + 2 || !vertices) return nullptr;
  plat::ByteReader r(rec, size);
  // The size was checked to hold the whole image: its fields are taken without a check each.
  static_assert(4 + wall::imageSize >= 104 && 4 + curveWall::imageSize >= 104);
  pvector line;
  line.location::x = f64At(rec + 6);
  line.location::y = f64At(rec + 14);
  line.vector::x = f64At(rec + 24);
  line.vector::y = f64At(rec + 32);
  line.length = f64At(rec + 40);
  line.angle = i16At(rec + 48);
  int16 thick = i16At(rec + 50), ref = i16At(rec + 58);
  const int16 subFlags = i16At(rec + 72), no = i16At(rec + 82);
  BYTE reserved[6];
  std::memcpy(reserved, rec + 52, sizeof reserved);
  uint8_t flags = rec[100], rail = rec[102], spare = rec[103];
  if (!saneLine(line)) return nullptr;
  if (no < 0 || no >= gRead.highestWall || wallArray.at(no)) return nullptr;
  if (versionNum < 105) {
    double old = 0;
    if (!r.getF64(50, old) || !okNum(old) || std::fabs(old) > 2000.0) return nullptr;
    thick = static_cast<int16>(std::trunc(old * 16.00001));
    if (ref * 16 < -32768 || ref * 16 > 32767) return nullptr;
    ref = static_cast<int16>(ref * 16);
    std::memset(reserved, 0, sizeof reserved);
    BYTE now = 0;
    if (flags & 1) now |= 0x05;
    if (flags & 2) now |= foundSetup ? 0x0A : 0x0E;
    if (flags & 4) now |= 0x0C;
    if (thick <= 32) now |= 0x40;
    flags = now;
    rail = 1;
    spare = 0;
  }
  if (thick < 0) return nullptr;
  // The vertex numbers after the image, up to a 0 that must lie inside the record. The array is
  // kept from wall to wall, so that a plan of thousands of walls is not as many allocations.
  static std::vector<vertex*> verts;
  verts.clear();
  std::vector<std::uint32_t>& mark = gRead.vertexMark;
  const std::uint32_t round = ++gRead.wallRound;
  for (std::size_t at = base;; at += 2) {
    if (at + 2 > size) return nullptr;
    const int v = i16At(rec + at);
    if (v == 0) break;
    vertex* vx = v > 0 ? static_cast<vertex*>(vertices->at(v - 1)) : nullptr;
    if (!vx) return nullptr;
    const std::size_t k = static_cast<std::size_t>(v - 1);
    if (k >= mark.size()) mark.resize(std::max<std::size_t>(k + 1, static_cast<std::size_t>(vertices->lastSlot() + 1)), 0);
    if (mark[k] == round) return nullptr;  // a vertex named twice by one wall
    mark[k] = round;
    verts.push_back(vx);
  }
  if (verts.size() < 2) return nullptr;
  wall* w;
  if (kind == cc::curveWall) {
    curveWall* cw = cHeapNew(new curveWall(), 55);
    const parc& c = cw->arc;
    if (!cw->arc.getImage(r, 104) || !r.getI16(266, cw->endOffset[0]) || !r.getI16(268, cw->endOffset[1]) ||
        !saneCoord(c.junction.x) || !saneCoord(c.junction.y) || !saneCoord(c.centre[0].x) || !saneCoord(c.centre[0].y) ||
        !saneCoord(c.centre[1].x) || !saneCoord(c.centre[1].y) || !saneSize(c.radius[0], 4 * kMaxPlanExtent) ||
        !saneSize(c.radius[1], 4 * kMaxPlanExtent) || !saneLine(c.endLine[0]) || !saneLine(c.endLine[1])) {
      cHeapDelete(cw);
      return nullptr;
    }
    w = cw;
  } else {
    w = cHeapNew(new wall(), 56);
  }
  static_cast<pvector&>(*w) = line;
  w->thick = thick;
  std::memcpy(w->reserved48, reserved, sizeof reserved);
  w->refOffset = ref;
  w->subFlags = subFlags;
  w->wallNo = no;
  w->wallFlags = flags;
  w->regen = 1;
  w->railStyle = rail;
  w->reserved99 = spare;
  // The wall's nodes (in the plan's wall list, and per vertex in its own list and the vertex's)
  // are taken in one run when the pool's block in hand has them, the same nodes in the same
  // order as one by one.
  pnode* run = w->vertList.get() ? nullptr : pnode::takeRun(static_cast<int>(2 * verts.size() + 1));
  if (run) wallList.putStart(run++, w);
  else wallList.pAddStart(w);
  wallArray.pAddNo(w, no);
  // Put in from the back: adding each at the end would walk the list so far every time, and a
  // long wall has many tee points.
  if (run) {
    for (auto it = verts.rbegin(); it != verts.rend(); ++it) w->vertList.putStart(run++, *it);
  } else if (!w->vertList.get()) {
    for (auto it = verts.rbegin(); it != verts.rend(); ++it) w->vertList.pAddStart(*it);
  } else {
    for (vertex* v : verts) w->vertList.pAddEnd(v);
  }
  if (no <= gRead.lastWallNo) gRead.walkOrder = false;
  gRead.lastWallNo = no;
  for (vertex* v : verts) {
    if (!v->wallsHere.get() && v->vertNo != gRead.nextNewVertex++) gRead.walkOrder = false;
    if (run) v->wallsHere.putStart(run++, w);
    else v->wallsHere.pAddStart(w);
  }
  return w;
}

namespace {

// A text record's text: at most its stored length, never past the record.
bool recordText(const std::uint8_t* rec, std::size_t size, std::size_t at, int stored, std::string& out) {
  if (at > size) return false;
  std::size_t zl = 0;
  while (at + zl < size && rec[at + zl] != 0) ++zl;
  const std::size_t limit = stored > 0 ? static_cast<std::size_t>(stored) : 0;
  if (zl > limit) userErr2(11621);
  out.assign(reinterpret_cast<const char*>(rec + at), zl < limit ? zl : limit);
  return true;
}

// A text or text-with-arrow record as an item; null and bad set for a damaged record, null
// alone for an empty text.
textObj* readText(const std::uint8_t* rec, std::size_t size, int code, bool& bad) {
  bad = false;
  if (versionNum >= 108) {
    textObj* t = code == cc::textArrow ? cHeapNew(new textArrow(), 57) : cHeapNew(new textObj(), 57);
    if (!t->setRecord(rec, size)) {
      t->flags = 0;
      cHeapDelete(t);
      bad = true;
      return nullptr;
    }
    if (t->text.empty()) {
      t->flags = 0;
      cHeapDelete(t);
      return nullptr;
    }
    return t;
  }
  plat::ByteReader r(rec, size);
  double x = 0, y = 0;
  int16 stored = 0;
  float sz = 0;
  uint8_t fl = 0;
  int16 w16 = 0, h16 = 0;
  const std::size_t textAt = code == cc::textArrow ? 78 : 40;
  bool ok = r.getF64(6, x) && r.getF64(14, y) && r.getI16(26, stored) && r.getF32(28, sz) && r.getI16(32, w16) &&
            r.getI16(34, h16) && r.getU8(38, fl);
  std::string text;
  if (!ok || !okNum(x) || !okNum(y) || !(sz > 0) || !saneSize(sz, 10000.0) || w16 < 0 || h16 < 0 ||
      !recordText(rec, size, textAt, stored, text)) {
    bad = true;
    return nullptr;
  }
  if (text.empty()) return nullptr;
  // Older texts with arrows kept their leader in a layout of their own: they come back as text,
  // and the read says that their leaders were left out.
  if (code == cc::textArrow) noteSkipped("the arrows of texts with arrows");
  textObj* t = cHeapNew(new textObj(), 57);
  t->setlocation(x, y);
  t->setText(text);
  t->size = sz;
  t->width = w16;
  t->height = h16;
  t->flags = fl;
  return t;
}

enum class readResult { item, skipped, end, damaged };

// A wall record, with the vertices it names: the openings that follow it are its own.
readResult readWallRecord(plan& p, int code, const std::uint8_t* rec, std::size_t size, alist* vertices,
                          lobject*& made) {
  wall* w = p.readWall(code, rec, size, vertices);
  if (!w) return readResult::damaged;
  gRead.lastWall = w;
  gRead.awaitLabel = nullptr;
  made = w;
  return readResult::item;
}

// An opening record, put in the wall read last: a record without a wall before it, or an opening
// that does not lie inside its wall, is damage.
readResult readOpeningRecord(int code, const std::uint8_t* rec, std::size_t size, lobject*& made) {
  if (!gRead.lastWall) return readResult::damaged;
  const int v = versionNum;
  opening* o = code == cc::door        ? static_cast<opening*>(door::readRecord(rec, size, v, gRead.lastWall->perpen()))
               : code == cc::nwindow   ? static_cast<opening*>(nwindow::readRecord(rec, size, v))
               : code == cc::bayWindow ? static_cast<opening*>(bayWindow::readRecord(rec, size, v))
               : code == cc::bowWindow ? static_cast<opening*>(bowWindow::readRecord(rec, size, v))
               : code == cc::pierO     ? static_cast<opening*>(pierO::readRecord(rec, size))
               : code == cc::whatch    ? static_cast<opening*>(whatch::readRecord(rec, size, v))
                                       : static_cast<opening*>(firePlaceO::readRecord(rec, size, v));
  if (!o) return readResult::damaged;
  const double len = gRead.lastWall->vGetlength();
  if (o->pos - o->width / 2 < -0.5 || o->pos + o->width / 2 > len + 0.5) {
    cHeapDelete(o);
    return readResult::damaged;
  }
  gRead.lastWall->openAdd(o);
  // The segment windows are centred and fitted to their segments again.
  if (code == cc::bayWindow) static_cast<bayWindow*>(o)->adjustWind();
  if (code == cc::bowWindow) o->adjust();
  if (code == cc::firePlaceO) static_cast<firePlaceO*>(o)->afterRead();
  // What the fix-ups made of its values is what a save writes: a record that would not open
  // again is a damaged file now, not after the next save.
  if (!opening::recordInBounds(opening::recordOf(*o))) {
    cHeapDelete(o);
    return readResult::damaged;
  }
  made = o;
  return readResult::item;
}

// A room record, in the slot it names (older files number rooms as they come); a label record may
// follow it.
readResult readRoomRecord(plan& p, const std::uint8_t* rec, std::size_t size, lobject*& made) {
  if (size != room::recordSize) return readResult::damaged;
  room* rm = cHeapNew(new room(room::forRecord{}), 58);
  if (!rm->setImage(rec + 4, size - 4) || !saneCoord(rm->labelLoc.x) || !saneCoord(rm->labelLoc.y) ||
      !(std::fabs(rm->area) <= 16 * kMaxPlanExtent * kMaxPlanExtent)) {
    cHeapDelete(rm);
    return readResult::damaged;
  }
  if (versionNum >= 105) {
    const int idx = rm->listIndex;
    if (idx < 0 || idx >= gRead.highestRoom || p.roomList.at(idx) || p.roomList.pAddNo(rm, idx) != idx) {
      cHeapDelete(rm);
      return readResult::damaged;
    }
  } else {
    rm->listIndex = static_cast<int16>(p.roomList.pAdd(rm));
    rm->roomParInit();
  }
  if (rm->cabinets.get()) rm->cabinets.clearList();
  // The name type indexes the tables of names and classes: an unknown one leaves the room unnamed.
  if (rm->roomType >= room::nameCount && rm->roomType != room::noName) {
    rm->roomType = room::noName;
    noteSkipped("room names of unknown types");
  }
  gRead.awaitLabel = roomImageHasLabel(rec + 4, size - 4) ? rm : nullptr;
  made = rm;
  return readResult::item;
}

// A text record: the label of the room read just before it, when that room has one, else a text
// of the plan.
readResult readTextRecord(plan& p, int code, const std::uint8_t* rec, std::size_t size, lobject*& made) {
  room* owner = gRead.awaitLabel;
  gRead.awaitLabel = nullptr;
  bool bad = false;
  textObj* t = readText(rec, size, code, bad);
  if (bad) return readResult::damaged;
  if (!t) return readResult::skipped;  // an empty text is dropped
  if (owner) {
    t->flags |= textObj::roomLabelFlag;
    owner->label = t;
  } else {
    t->flags &= static_cast<BYTE>(~textObj::roomLabelFlag);
    p.textList.pAddStart(t);
  }
  made = t;
  return readResult::item;
}

// An item that reads its own record, put at the front of its list: one that refuses its record is
// damage.
template <class T, class Read>
readResult readListedRecord(plist& list, T* item, Read&& read, lobject*& made) {
  if (!read(*item)) {
    cHeapDelete(item);
    return readResult::damaged;
  }
  list.pAddStart(item);
  made = item;
  return readResult::item;
}

// The plan's one foundation record: a second one is damage.
readResult readFoundationRecord(plan& p, const std::uint8_t* rec, std::size_t size, lobject*& made) {
  if (size != 24 || p.foundSetup) return readResult::damaged;
  foundation* f = cHeapNew(new foundation(), 60);
  if (!f->setImage(rec + 4, size - 4)) {
    cHeapDelete(f);
    return readResult::damaged;
  }
  f->ownerPlan = &p;
  p.foundSetup = f;
  made = f;
  return readResult::item;
}

// A record of a staircase's sections and landings joins the staircase read last; edge records
// stand alone only in older files, where newer landings read theirs themselves.
readResult readStairPartRecord(pictIO& io, int code, const std::uint8_t* rec, std::size_t size) {
  std::string why;
  if (code == cc::pvEdge) {
    if (!gRead.inStairs || versionNum >= 106) return readResult::damaged;
    return stairRead::edgeRecord(gRead.lastStair, rec, size, why) ? readResult::skipped : readResult::damaged;
  }
  if (!gRead.inStairs) return readResult::damaged;
  auto next = [](void* ctx, int& n) -> const std::uint8_t* { return static_cast<pictIO*>(ctx)->readnext(n); };
  if (!stairRead::partRecord(gRead.lastStair, rec, size, versionNum, next, &io, why)) return readResult::damaged;
  return readResult::skipped;
}

// What a record's code ends before the record is read: a staircase's part records run on only
// while parts follow it, and a room's label record comes right after the room or not at all.
void endRuns(int code) {
  const bool stairPart = gRead.inStairs && code == cc::pvEdge;
  if (code != cc::stairSection && code != cc::landing && !stairPart) gRead.inStairs = false;
  if (code != cc::textObj && code != cc::textArrow && code != cc::room) gRead.awaitLabel = nullptr;
}

// The next record of the items' section, read into the plan: made is the item it made, if any.
readResult readOne(plan& p, pictIO& io, alist* vertices, lobject*& made) {
  made = nullptr;
  int len = 0;
  const std::uint8_t* rec = io.readnext(len);
  if (!rec) return io.failed() ? readResult::damaged : readResult::end;
  const std::size_t size = static_cast<std::size_t>(len);
  const int code = i16At(rec + 2);
  endRuns(code);
  switch (code) {
    case cc::vertex:
      error(11620);
      return readResult::damaged;
    case cc::wall:
    case cc::curveWall:
      return readWallRecord(p, code, rec, size, vertices, made);
    case cc::door:
    case cc::nwindow:
    case cc::bayWindow:
    case cc::bowWindow:
    case cc::firePlaceO:
    case cc::pierO:
    case cc::whatch:
      return readOpeningRecord(code, rec, size, made);
    case cc::stairs: {
      std::string why;
      stairCase* s = stairRead::oldStair(p, rec, size, why);
      if (!s) return readResult::damaged;
      ++gRead.cabinets;
      made = s;
      return readResult::item;
    }
    case cc::cabinet:
    case cc::firePlaceC: {
      std::string why;
      auto next = [](void* ctx, int& n) -> const std::uint8_t* { return static_cast<pictIO*>(ctx)->readnext(n); };
      cabinet* c = cabRead::record(p, rec, size, versionNum, next, &io, why);
      if (!c) return readResult::damaged;
      ++gRead.cabinets;
      made = c;
      return readResult::item;
    }
    case cc::room:
      return readRoomRecord(p, rec, size, made);
    case cc::dimenLine:
      return readListedRecord(
          p.dimenList, cHeapNew(new dimenLine(), 59),
          [&](dimenLine& d) { return d.readRecord(rec, size, versionNum, p); }, made);
    case cc::textObj:
    case cc::textArrow:
      return readTextRecord(p, code, rec, size, made);
    case cc::callout:
      return readListedRecord(
          p.textList, cHeapNew(new callout(), 61), [&](callout& c) { return c.setRecord(rec, size); }, made);
    case cc::foundation:
      return readFoundationRecord(p, rec, size, made);
    case cc::stairCase: {
      std::string why;
      stairCase* s = stairRead::caseRecord(p, rec, size, versionNum, why);
      if (!s) return readResult::damaged;
      gRead.inStairs = true;
      gRead.lastStair = s;
      made = s;
      return readResult::item;
    }
    case cc::stairSection:
    case cc::landing:
    case cc::pvEdge:
      return readStairPartRecord(io, code, rec, size);
    default:
      return readResult::damaged;
  }
}

// The records of the items up to the end of their section.
void readItems(plan& p, pictIO& io, alist* vertices) {
  while (p.readObject(io, vertices)) {
  }
}

}  // namespace

lobject* plan::readObject(pictIO& stream, alist* vertices) {
  for (;;) {
    lobject* made = nullptr;
    switch (readOne(*this, stream, vertices, made)) {
      case readResult::item:
        return made;
      case readResult::skipped:
        continue;
      case readResult::damaged:
        gRead.failed = true;
        return nullptr;
      case readResult::end:
        return nullptr;
    }
  }
}

void plan::fixCabinets() {
  std::string why;
  if (!cabRead::fix(*this, why)) noteLost("cabinet links");
}

namespace {

// What a plan's header record says before any item is read.
struct planHeader {
  std::vector<std::uint8_t> hdr;
  int version = 0;
  int walls = 0, cabs = 0, rooms = 0, parts = 0;  // the highest numbers stored, plus one
  int imageAt = -1;                                // where the plan's own image starts
  int word(int off) const { return static_cast<int>(i16At(&hdr[off])); }
};

// Reads and checks the header record: its kind, version, counts and the plan's image with its
// name. False when the stream does not start with a plan header that can be read.
bool readPlanHeader(pictIO& stream, planHeader& h) {
  int len = 0;
  const std::uint8_t* rec = stream.readnext(len);
  if (!rec || len < kPlanHeaderSize || i16At(rec + 2) != cc::plan) return false;
  h.hdr.assign(rec, rec + len);
  const std::vector<std::uint8_t>& hdr = h.hdr;
  h.version = i16At(&hdr[16]);
  if (h.version < 103 || h.version > kPlanFileVersion) return false;
  versionNum = static_cast<int16>(h.version);
  h.walls = h.word(8);
  h.cabs = h.word(12);
  h.rooms = h.word(14);
  h.parts = h.word(22);
  if (h.walls < 0 || h.walls > alist::maxSlots || h.cabs < 0 || h.cabs > alist::maxSlots || h.rooms < 0 ||
      h.rooms > alist::maxSlots || h.parts < 0 || h.parts > alist::maxSlots)
    return false;
  int at = -1;
  for (int off = 184; off <= 194 && at < 0; off += 2) {
    if (off + static_cast<int>(plan::imageSize) > len) break;
    bool zero = true;
    for (int k = 2; k < 18 && zero; ++k) zero = hdr[off + k] == 0;
    if (zero) at = off;
  }
  if (at < 0) return false;
  h.imageAt = at;
  gHadMatList = at + 494 <= len && (hdr[at + 490] | hdr[at + 491] | hdr[at + 492] | hdr[at + 493]) != 0;
  // The stored name must end inside its field.
  return std::memchr(&hdr[at] + 62, 0, plan::fileNameSize) != nullptr;
}

// The kind colours index a table of 16 colours: an index past it takes the kind's default.
void takeKindColours(plan* p) {
  BYTE given[16];
  std::memcpy(given, p->kindColors, sizeof given);
  p->defaultColor();
  for (int k = 0; k < 16; ++k) {
    if (given[k] < 16)
      p->kindColors[k] = given[k];
    else
      noteSkipped("item colours out of range");
  }
}

// The cabinet defaults that follow the header, or the defaults of a plan of a version without
// them. False when the record is damaged.
bool readPlanDefaults(pictIO& stream, plan* p, int version) {
  if (version >= 105) {
    int len = 0;
    const std::uint8_t* cab = stream.readnext(len);
    if (!cab || len != 2 + static_cast<int>(cabDefaultBlock::imageSize) ||
        !p->cabDefaults->setImage(cab + 2, cabDefaultBlock::imageSize))
      return false;
    if (!p->cabDefaults->valid()) {
      p->setCabDefaults();
      noteSkipped("cabinet defaults out of range");
    }
    return true;
  }
  p->setCabDefaults();
  p->setWindDefaults();
  p->roomParInit();
  p->setColorDefaults();
  p->model3D = nullptr;
  p->windowOptions = static_cast<int16>(p->windowOptions | 0x0020);
  p->planFlags = 0x1800;
  const int16 thick[4] = {32, 64, 96, 128};
  std::memcpy(p->nominalThick, thick, sizeof thick);
  p->minWallLength = 18;
  p->scrollStep = 12;
  p->minDimenArea = 100;
  return true;
}

// The view the header stores, put into view. False when it is no view that maps the plan to the
// screen: not finite, of absurd size, or not invertible.
bool readPlanView(const planHeader& h, devTrans* view) {
  plat::ByteReader r(h.hdr);
  double m[6] = {}, sx = 1, sy = 1;
  float aspect = -1;
  bool ok = r.getF64(132, sx) && r.getF64(140, sy) && r.getF32(148, aspect);
  for (int i = 0; i < 6 && ok; ++i) ok = r.getF64(48 + 8 * i, m[i]);
  constexpr double kMaxTerm = 1.0e7;
  for (int i = 0; i < 6 && ok; ++i) ok = std::isfinite(m[i]) && std::fabs(m[i]) <= kMaxTerm;
  const double det = m[0] * m[4] - m[1] * m[3];
  if (!ok || !(std::fabs(det) >= 1e-12) || !(std::fabs(sx) <= kMaxTerm) || !(std::fabs(sy) <= kMaxTerm) ||
      !(std::fabs(aspect) <= 1000.0f))
    return false;
  if (h.version >= 105 && h.word(18) > 0) view->devWidth = h.word(18);
  for (int i = 0; i < 6; ++i) view->toDevT.matrix[i / 3][i % 3] = m[i];
  view->toDevT.matrix[2][0] = view->toDevT.matrix[2][1] = 0;
  view->toDevT.matrix[2][2] = 1;
  view->toDevT.sx = sx;
  view->toDevT.sy = sy;
  view->aspect = aspect;
  view->setMatrices();
  return true;
}

// What the header counts must be what was read; vertices that no wall took are of no use to the
// plan, and are freed with the list that held them (the writer stores none, so a wall that held
// them is missing).
void checkCounts(plan* p, const planHeader& h, int wallsRead, alist*& verts) {
  if (wallsRead != h.word(6) || p->wallArray.lastSlot() + 1 != h.walls) noteLost("walls");
  if (h.version >= 105 && p->roomList.lastSlot() + 1 != h.rooms) noteLost("rooms");
  if (gRead.cabinets != h.word(10)) noteLost("cabinets and library items");
  bool unused = false;
  for (int i = 0, last = verts->lastSlot(); i <= last; ++i) {
    lobject* v = verts->at(i);
    if (!v || static_cast<vertex*>(v)->wallsHere.get()) continue;
    unused = true;
    cHeapDelete(v);
  }
  if (unused) noteLost("walls");
  cHeapDelete(verts);
  verts = nullptr;
}

// The plan's materials list and drawing, from the files beside the one a link names, when they
// are those the plan was saved with: one of another save is told and left out (and kept until the
// user saves over it), never taken for the plan's own.
void readCompanions(plan* p, const planHeader& h, pictIO& stream, int flags) {
  const companionMark mark = markOf(h.hdr);
  const std::string owner = unitTarget(stream.pathName);
  const int version = h.version;
  // A plan saved with a materials list reads it from its own file, whichever command opens the
  // plan; a missing or damaged one is reported and the plan opens without a list. A damaged one
  // is kept: saving over it asks first, as for a damaged plan.
  if (!(flags & 1) && version >= 105 && gHadMatList && !p->matList && mark.materials != companionMark::none) {
    auto* list = cHeapNew(new materialList, 21);
    list->owner = p;
    const std::string file = matFileName(owner);
    bool own = true, damaged = false;
    if (list->matRead(owner, &damaged) && (own = isPlansOwn(mark.materials, mark.materialsDigest, file))) {
      p->matList = list;
    } else {
      if (!own) {
        userErr2(29310, getFileName(file.c_str()));
        p->readPartial = true;
      }
      cHeapDelete(list);
    }
    if (damaged) p->readPartial = true;
  }
  if (!(flags & 2) && version >= 105) {
    // A damaged drawing file is kept: saving over it asks first, as for a damaged plan.
    bool damaged = false;
    p->cadPict = picture::cadRead(mark.drawing == companionMark::none ? nullptr : owner.c_str(), flags, &damaged);
    if (damaged) p->readPartial = true;
    const std::string file = picture::cadFileName(owner);
    if (!damaged && p->cadPict && p->cadPict->figures.lastSlot() >= 0 &&
        !isPlansOwn(mark.drawing, mark.drawingDigest, file)) {
      userErr2(11617, getFileName(file.c_str()));
      cHeapDelete(p->cadPict);
      p->cadPict = picture::cadRead(nullptr, flags, nullptr);
      p->readPartial = true;
    }
  }
}

}  // namespace

plan* plan::read(pictIO& stream, devTrans* view, const char* name, int flags) {
  gSkipped.clear();
  // The plan's many list nodes then lie together in memory, for reading it and for every walk
  // of its lists after.
  pnode::orderFree();
  planHeader h;
  if (!readPlanHeader(stream, h)) return nullptr;
  const int version = h.version;
  const int walls = h.walls, rooms = h.rooms;
  const int wallCap = std::max(walls + 10, 50), cabCap = std::max(h.cabs + 6, 60);
  const int roomCap = version >= 105 ? std::max(rooms + 5, 20) : 20;
  const int partCap = version >= 105 ? std::max(h.parts + 5, 20) : 20;

  masterPlan* savedPlan = cPlan;
  plan* p = cHeapNew(new plan(wallCap, cabCap, roomCap, partCap), 61);
  if (!p->setImage(&h.hdr[h.imageAt], imageSize) || !saneSize(p->snapDist, 10000.0) ||
      !saneSize(p->baseSnapDist, 10000.0) || !saneSize(p->textSize, 10000.0)) {
    cHeapDelete(p);
    return nullptr;
  }
  cPlan = p;
  gRead = readState();
  cabRead::reset();
  gRead.target = p;
  gRead.highestWall = walls;
  gRead.highestRoom = rooms;
  takeKindColours(p);
  alist* verts = nullptr;
  auto discard = [&]() -> plan* {
    cPlan = p;
    if (verts) {
      alistScan s(*verts);
      while (lobject* v = s.next())
        if (!static_cast<vertex*>(v)->wallsHere.get()) cHeapDelete(v);
      cHeapDelete(verts);
    }
    cHeapDelete(p);
    cPlan = savedPlan;
    gRead = readState();
    cabRead::reset();
    return nullptr;
  };
  if (name) p->fileName = name;
  p->planFlags &= static_cast<uint16>(~0x0001);
  if (!readPlanDefaults(stream, p, version)) return discard();
  if (view && !readPlanView(h, view)) return discard();
  verts = readVerts(stream);
  if (!verts) return discard();
  p->changeCount = -1;
  readItems(*p, stream, verts);
  if (gRead.failed) return discard();
  {
    std::string why;
    if (!stairRead::finish(*p, why)) return discard();
  }
  if (!readElectrical(stream, version, p)) return discard();
  // The file ends with the electrical section: records beyond it were cut off from the plan
  // (a length word damaged into an end mark).
  {
    const long at = stream.rtell();
    if (at >= 0 && stream.lseek(0, 2) > at) noteLost("records after the end of the plan");
  }
  const int wallsRead = p->wallArray.numNodes();
  checkCounts(p, h, wallsRead, verts);
  p->fixCabinets();
  // The vertices numbered as a walk of the walls meets them. When every vertex was used and the
  // file's numbers already are that walk's (as a saved plan's are), there is nothing to change.
  if (!gRead.walkOrder || gRead.nextNewVertex != p->vertCount || p->wallArray.numNodes() != wallsRead) {
    alist numbered(p->vertCount + 10);
    p->getVerts(numbered);
    p->vertCount = static_cast<int16>(numbered.numNodes());
  }
  p->changeCount = 0;
  p->readPartial = !gRead.skipped.empty() || !gRead.lost.empty();
  readCompanions(p, h, stream, flags);
  gSkipped = gRead.skipped;
  const std::string lost = gRead.lost;
  gRead = readState();
  cPlan = savedPlan;
  // The plan is opened with what could be read; saving over the file asks first (readPartial).
  if (!lost.empty()) userErr2(30091, lost.c_str());
  return p;
}

// ---- Files ----

companionMark planFileMark(const std::string& path) {
  std::vector<std::uint8_t> hdr(kPlanHeaderSize);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return companionMark();
  const bool whole = std::fread(hdr.data(), 1, hdr.size(), f) == hdr.size();
  std::fclose(f);
  if (!whole || i16At(&hdr[0]) != kPlanHeaderSize || i16At(&hdr[2]) != cc::plan) return companionMark();
  return markOf(hdr);
}

plan* readPlanFile(const std::string& path, devTrans* view, const char* name, int flags) {
  cleanStaleTemps(path);
  pictIO io;
  if (io.open(path.c_str(), 0, 0) < 0) return nullptr;
  plan* p = plan::read(io, view, name, flags);
  io.close();
  return p;
}

