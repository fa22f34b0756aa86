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

// The companion files the plan being written was saved with, and those of the plan read last.
companionMark gWriteMark;
bool gWriteMarked = false;

// The mark stands in header bytes that the layout leaves unset, after a tag of its own: a file
// of another writer, whose unset bytes hold anything, is read as it always was.
constexpr int kMarkAt = 152;
constexpr char kMarkTag[4] = {'U', 'N', 'I', 'T'};

void putMark(plat::ByteWriter& h, const companionMark& m) {
  for (int i = 0; i < 4; ++i) h.putU8(kMarkAt + i, static_cast<std::uint8_t>(kMarkTag[i]));
  h.putU8(kMarkAt + 4, m.drawing);
  h.putU8(kMarkAt + 5, m.materials);
  for (int i = 0; i < 8; ++i) {
    h.putU8(kMarkAt + 8 + i, static_cast<std::uint8_t>(m.drawingDigest >> (8 * i)));
    h.putU8(kMarkAt + 16 + i, static_cast<std::uint8_t>(m.materialsDigest >> (8 * i)));
  }
}

companionMark markOf(const std::vector<std::uint8_t>& hdr) {
  companionMark m;
  if (hdr.size() < kMarkAt + 24 || std::memcmp(&hdr[kMarkAt], kMarkTag, 4) != 0) return m;
  const auto state = [](std::uint8_t s) { return s <= companionMark::file ? s : static_cast<std::uint8_t>(companionMark::unknown); };
  m.drawing = state(hdr[kMarkAt + 4]);
  m.materials = state(hdr[kMarkAt + 5]);
  for (int i = 0; i < 8; ++i) {
    m.drawingDigest |= static_cast<std::uint64_t>(hdr[kMarkAt + 8 + i]) << (8 * i);
    m.materialsDigest |= static_cast<std::uint64_t>(hdr[kMarkAt + 16 + i]) << (8 * i);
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

// The slot whose display settings a save stores: the current plan window, else the first plan
// window that shows this plan.
windArray* savingSlot(const plan* p) {
  if (wAp && wAp->kind == 1) return wAp;
  for (int s = 0; wA && s < kWindowSlots; ++s)
    if (wA[s].kind == 1 && wA[s].mPlan == p && wA[s].hWnd) return &wA[s];
  return nullptr;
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

int writeObjectRecord(pictIO& io, int16 code, const std::vector<std::uint8_t>& image,
                      const std::vector<std::uint8_t>& tail) {
  const std::size_t size = 4 + image.size() + tail.size();
  if (size > 0x7FFF) {
    io.write(nullptr, -1);  // marks the stream failed, so the save reports it
    return -1;
  }
  // A record longer than one write may send could not be read back: the stream refuses it whole
  // (and says so) as it would any such write.
  if (size > static_cast<std::size_t>(pictIO::kMaxWrite)) {
    const std::vector<char> whole(size, 0);
    return io.write(whole.data(), static_cast<int>(size));
  }
  // Straight into the stream's buffer, piece by piece: no copy of the record is made first.
  const auto u = static_cast<std::uint16_t>(size), c = static_cast<std::uint16_t>(code);
  const char head[4] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8), static_cast<char>(c & 0xFF),
                        static_cast<char>(c >> 8)};
  if (io.write(head, 4) < 0) return -1;
  if (!image.empty() && io.write(reinterpret_cast<const char*>(image.data()), static_cast<int>(image.size())) < 0)
    return -1;
  if (!tail.empty() && io.write(reinterpret_cast<const char*>(tail.data()), static_cast<int>(tail.size())) < 0)
    return -1;
  return static_cast<int>(size);
}

// ---- Records of the plan model's items ----

namespace {

// The record of the many items of a plan (vertices, walls, rooms) is composed in this one
// writer, its size and class code first, then sent to the stream as one write: no buffer is
// allocated per record. Only one record is composed at a time.
plat::ByteWriter& recordWriter(std::size_t imageSize) {
  static plat::ByteWriter w;
  w.reset(4 + imageSize);
  return w;
}

// Sends the record composed in w, size and class code filled in, checked as writeObjectRecord
// checks its records.
int sendRecord(pictIO& io, plat::ByteWriter& w, int16 code) {
  const std::size_t size = w.size();
  if (size > 0x7FFF) {
    io.write(nullptr, -1);  // marks the stream failed, so the save reports it
    return -1;
  }
  w.putU16(0, static_cast<unsigned>(size));
  w.putI16(2, code);
  // A record longer than one write may send is refused by the stream, which says so.
  return io.write(reinterpret_cast<const char*>(w.data().data()), static_cast<int>(size));
}

// Zeroes N bytes with plain stores, a few to a record: the string instruction that memset of a
// record's size compiles to here takes longer to start than these take to finish.
template <std::size_t N>
inline void zeroFixed(unsigned char* p) {
  constexpr std::uint64_t zero = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (std::memcpy(p + 8 * I, &zero, 8), ...);
  }(std::make_index_sequence<N / 8>{});
  if constexpr (N % 8 != 0) std::memcpy(p + N - N % 8, &zero, N % 8);
}

// Composes a record, its size and class code filled in, where the stream sends it from: no copy
// is made of it. The record is its head and fixed image, Head bytes in all, which are zeroed
// first, then tail bytes that compose puts every one of. A record too long for one write goes the
// stream's writes' way, which refuses it and says so; a record that outgrew its size fails the save.
template <std::size_t Head, class Compose>
int composeRecord(pictIO& io, std::size_t tail, int16 code, Compose&& compose) {
  const std::size_t size = Head + tail;
  if (size > static_cast<std::size_t>(pictIO::kMaxWrite)) {
    plat::ByteWriter& w = recordWriter(size - 4);
    compose(w);
    return sendRecord(io, w, code);
  }
  unsigned char* at = io.writeSpace(static_cast<int>(size));
  if (!at) return -1;
  zeroFixed<Head>(at);
  plat::ByteWriter w(at, size);
  w.putU16(0, static_cast<unsigned>(size));
  w.putI16(2, code);
  compose(w);
  if (w.overflowed()) {
    io.write(nullptr, -1);  // marks the stream failed, so the save reports it
    return -1;
  }
  return static_cast<int>(size);
}

}  // namespace

void vertex::write(pictIO& io) {
  composeRecord<4 + imageSize>(io, 0, cc::vertex, [this](plat::ByteWriter& w) { putRecordImage(w, 4); });
}

void wall::write(pictIO& io) {
  static std::vector<std::uint16_t> numbers;
  numbers.clear();
  plistScan s(vertList);
  while (lobject* o = s.next()) numbers.push_back(static_cast<std::uint16_t>(static_cast<vertex*>(o)->vertNo + 1));
  writeNumbered(io, numbers.data(), numbers.size());
}

void wall::writeNumbered(pictIO& io, const std::uint16_t* numbers, std::size_t count) {
  const int16 kind = which();
  const bool curved = kind == cc::curveWall;
  // The image, then the vertex numbers low byte first, and a 0.
  const std::size_t at = 4 + (curved ? curveWall::imageSize : imageSize);
  const auto compose = [&](plat::ByteWriter& w) {
    if (curved)
      static_cast<const curveWall*>(this)->putRecordImage(w, 4);
    else
      putRecordImage(w, 4);
    w.putU8(4 + wall::imageSize - 3, 1);  // regen: the reader builds the outline again
    w.putU16(at + 2 * count, 0);
    w.putU16s(at, numbers, count);
  };
  const int sent = curved ? composeRecord<4 + curveWall::imageSize>(io, 2 * count + 2, cc::curveWall, compose)
                          : composeRecord<4 + imageSize>(io, 2 * count + 2, kind, compose);
  if (sent < 0 || !openList.get()) return;
  plistScan os(openList);
  while (lobject* o = os.next()) o->write(io);
}

void foundation::write(pictIO& io) { writeObjectRecord(io, cc::foundation, image()); }

void dimenLine::write(pictIO& io) {
  const std::vector<std::uint8_t> rec = record();
  io.write(reinterpret_cast<const char*>(rec.data()), static_cast<int>(rec.size()));
}

void room::write(pictIO& io) {
  if (composeRecord<4 + imageSize>(io, 0, cc::room, [this](plat::ByteWriter& w) { putRecordImage(w, 4); }) < 0) return;
  if (label) label->write(io);
}

// ---- Writing ----

namespace {

// Asks for every line of an item, which a save is about to need: the items of a plan lie all over
// the heap, and a save reaches them from cold.
template <class T>
void askFor(const T* item) {
  for (std::size_t at = 0; at < sizeof(T); at += 64) __builtin_prefetch(reinterpret_cast<const char*>(item) + at);
}

// A mark of its own for each walk that numbers the vertices: a vertex carrying the walk's mark
// has its number already, so no first pass over every vertex has to clear what the last walk left.
// 0 is a new vertex's mark, which no walk uses.
std::uint32_t nextNumbering() {
  static std::uint32_t last = 0;
  if (++last == 0) ++last;
  return last;
}

// Numbers the walls' vertices as a walk of the walls meets them (in the order of the walls and of
// each wall's list), adding each to vertices; with numbers, also what each wall's record stores (a
// vertex's number plus one, the wall's in turn, how many in counts), so that writing the walls
// need not walk their lists again. A save starts from a plan that is mostly out of the processor's
// caches, and each step along a list waits for the node before it: so the lists of several walls
// are walked side by side, a step of each in turn, and their misses overlap; the walls of the next
// group are asked for early, and each vertex as soon as its node names it. The group is then
// numbered wall by wall, in the walk's order.
void numberVertices(alist& walls, int expected, alist& vertices, std::vector<std::uint16_t>* numbers,
                    std::vector<std::uint32_t>* counts) {
  if (numbers) numbers->reserve(static_cast<std::size_t>(std::max(0, 3 * expected)) + 16);
  if (counts) counts->reserve(static_cast<std::size_t>(walls.lastSlot() + 1));
  const std::uint32_t mark = nextNumbering();
  int numbered = vertices.numNodes();  // counted as they go: a count per vertex made this quadratic
  const auto take = [&](vertex* vx) {
    if (vx->numbering != mark) {
      vx->numbering = mark;
      vx->vertNo = static_cast<int16>(numbered);
      if (vertices.pAdd(vx) >= 0) ++numbered;
    }
    if (numbers) numbers->push_back(static_cast<std::uint16_t>(vx->vertNo + 1));
  };
  static std::vector<const wall*> order;
  order.resize(static_cast<std::size_t>(walls.lastSlot() + 1));
  const wall** put = order.data();
  walls.forEach([&put](lobject* o) { *put++ = static_cast<const wall*>(o); });
  constexpr std::size_t kLanes = 8, kHeld = 8;
  vertex* held[kLanes][kHeld];
  std::size_t got[kLanes];
  static std::vector<vertex*> spill[kLanes];  // a wall's vertices beyond the kHeld first
  const std::size_t count = static_cast<std::size_t>(put - order.data());
  for (std::size_t g = 0; g < count; g += kLanes) {
    const std::size_t m = std::min(kLanes, count - g);
    for (std::size_t j = g + kLanes; j < std::min(count, g + 2 * kLanes); ++j) askFor(order[j]);
    pnode* at[kLanes];
    for (std::size_t j = 0; j < m; ++j) {
      at[j] = order[g + j]->vertList.get();
      got[j] = 0;
    }
    for (bool going = true; going;) {
      going = false;
      for (std::size_t j = 0; j < m; ++j) {
        pnode* n = at[j];
        if (!n) continue;
        vertex* vx = static_cast<vertex*>(n->item);
        if (!vx) {  // as a scan of the list would end there
          at[j] = nullptr;
          continue;
        }
        __builtin_prefetch(vx, 1);
        if (got[j] < kHeld)
          held[j][got[j]] = vx;
        else
          spill[j].push_back(vx);
        ++got[j];
        at[j] = n->next;
        going = true;
      }
    }
    for (std::size_t j = 0; j < m; ++j) {
      for (std::size_t k = 0; k < std::min(got[j], kHeld); ++k) take(held[j][k]);
      if (got[j] > kHeld) {
        for (vertex* vx : spill[j]) take(vx);
        spill[j].clear();
      }
      if (counts) counts->push_back(static_cast<std::uint32_t>(got[j]));
    }
  }
}

}  // namespace

void plan::getVerts(alist& vertices) { numberVertices(wallArray, vertCount, vertices, nullptr, nullptr); }

void plan::writeVerts(pictIO& stream, alist& vertices) {
  vertices.forEach([&stream](lobject* v) { v->write(stream); });
}

void plan::write(pictIO& stream) {
  plat::ByteWriter h(kPlanHeaderSize);
  h.putI16(0, kPlanHeaderSize);
  h.putI16(2, cc::plan);
  h.putI16(6, wallArray.numNodes());
  h.putI16(8, wallArray.lastSlot() + 1);
  h.putI16(10, cabList.numNodes());
  h.putI16(12, cabList.lastSlot() + 1);
  h.putI16(14, roomList.lastSlot() + 1);
  h.putI16(16, kPlanFileVersion);
  h.putI16(22, stairParts.lastSlot() + 1);
  genTrans* view = conv;
  // Saved from a window without a plan view (the materials list, a 3D view), the plan keeps the
  // view of a plan window that shows it: the identity would open it mirrored top to bottom.
  if ((!view || view->which() != cc::devTrans) && savingSlot(this)) view = savingSlot(this)->conv;
  if (view && view->which() == cc::devTrans) {
    devTrans* dv = static_cast<devTrans*>(view);
    h.putI16(18, dv->devWidth);
    dv->toDevT.putImage(h, 48);
    for (int i = 96; i < 132; ++i) h.putU8(i, 0);
    h.putF32(148, static_cast<float>(dv->aspect));
  } else {
    transform t;
    t.settrans(tLocalTranslate, 200, 150);
    t.putImage(h, 48);
    for (int i = 96; i < 132; ++i) h.putU8(i, 0);
    h.putF32(148, -1.0f);
  }
  changeCount = 0;
  if (windArray* s = savingSlot(this)) {
    displayed = static_cast<int16>(s->displayed);
    windowOptions = static_cast<int16>(s->options & 0x7FFF);
    std::memcpy(kindColors, s->colorIndex, sizeof kindColors);
  }
  const std::vector<std::uint8_t> img = image();
  h.putBytes(186, img.data() + 2, imageSize - 2);
  // The list objects say nothing a reader uses (it sizes its lists from the counts above), and
  // their capacities would make two saves of one plan differ.
  for (int k = 20; k < 56; ++k) h.putU8(184 + k, 0);
  for (int k = 494; k < 506; ++k) h.putU8(184 + k, 0);
  // Pointers that the reader takes as marks: a foundation record follows, a materials file exists.
  h.putU32(184 + 270, foundSetup ? 1u : 0u);
  h.putU32(184 + 490, matList ? 1u : 0u);
  if (gWriteMarked) putMark(h, gWriteMark);
  stream.write(reinterpret_cast<const char*>(h.data().data()), kPlanHeaderSize);
  if (cabDefaults) {
    plat::ByteWriter c(2 + cabDefaultBlock::imageSize);
    c.putI16(0, 2 + static_cast<int>(cabDefaultBlock::imageSize));
    const std::vector<std::uint8_t> ci = cabDefaults->image();
    c.putBytes(2, ci.data(), ci.size());
    stream.write(reinterpret_cast<const char*>(c.data().data()), static_cast<int>(c.size()));
  } else {
    stream.write(nullptr, -1);
  }
}

int16 plan::planSave(pictIO& io, int flags) {
  // The drawing and materials files are written with the plan by savePlanFile.
  const int16 keep = changeCount;
  auto fail = [&]() -> int16 {
    changeCount = keep;
    const std::string path = io.pathName;
    io.close();
    // Gone before the message, which waits for the user.
    if (!path.empty()) ::unlink(path.c_str());
    if (!(flags & kQuietSave)) userErr2(30009);
    return -1;
  };
  alist verts(vertCount + 10);
  static std::vector<std::uint16_t> numbers;
  static std::vector<std::uint32_t> counts;
  numbers.clear();
  counts.clear();
  numberVertices(wallArray, vertCount, verts, &numbers, &counts);
  if (verts.numNodes() != vertCount) {
    vertCount = static_cast<int16>(verts.numNodes());
    error(11610);
  }
  write(io);
  writeVerts(io, verts);
  if (foundSetup) foundSetup->write(io);
  {
    // The walls in the order their vertices were numbered in, each with its numbers.
    std::size_t at = 0, index = 0;
    wallArray.forEach([&](lobject* o) {
      wall* w = static_cast<wall*>(o);
      if (index < counts.size() && at + counts[index] <= numbers.size()) {
        w->writeNumbered(io, numbers.data() + at, counts[index]);
        at += counts[index++];
      } else {
        w->write(io);
      }
    });
  }
  {
    cabList.forEach([&io](lobject* o) { o->write(io); });
  }
  {
    // The lines an edit tool made for the item it has selected go with the selection: a save
    // made meanwhile (the undo copy taken at the press of a move, say) would bring them back
    // as lines the user never drew.
    const editGen* tool = editGen::currentEdit;
    const plist* own = tool && tool->ownsDimens ? &tool->dimens : nullptr;
    plistScan s(dimenList);
    while (lobject* o = s.next())
      if (!own || own->position(o) < 0) o->write(io);
  }
  {
    // A room a few slots ahead is asked for while one is written.
    constexpr int kAhead = 8;
    for (int k = 0; k < kAhead; ++k)
      if (const lobject* o = roomList.at(k)) askFor(static_cast<const room*>(o));
    roomList.forEach([&](lobject* o, int slot) {
      if (const lobject* next = roomList.at(slot + kAhead)) askFor(static_cast<const room*>(next));
      o->write(io);
    });
  }
  for (plist* l : {&textList, &stairList}) {
    plistScan s(*l);
    while (lobject* o = s.next()) o->write(io);
  }
  const char end[2] = {0, 0};
  if (io.write(end, 2) <= 0) return fail();
  service::writeAll(io, this);
  if (io.writeFailed()) return fail();
  const long written = io.fileSize();
  if (io.lseek(0, 2) < written) return fail();
  // The header is read again and written back with the file's length in it: in place, so the
  // rest of the file is not read back with it.
  std::uint8_t header[kPlanHeaderSize];
  if (io.readAt(0, header, kPlanHeaderSize) != kPlanHeaderSize || i16At(header) != kPlanHeaderSize) return fail();
  header[4] = static_cast<std::uint8_t>(written & 0xFF);
  header[5] = static_cast<std::uint8_t>((written >> 8) & 0xFF);
  if (io.writeAt(0, reinterpret_cast<const char*>(header), kPlanHeaderSize) != kPlanHeaderSize || io.writeFailed())
    return fail();
  return 0;
}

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

// Inline in the loop that reads a plan's items: a call per record cost more than most records.
[[gnu::always_inline]] inline readResult readOne(plan& p, pictIO& io, alist* vertices, lobject*& made) {
  made = nullptr;
  int len = 0;
  const std::uint8_t* rec = io.readnext(len);
  if (!rec) return io.failed() ? readResult::damaged : readResult::end;
  const std::size_t size = static_cast<std::size_t>(len);
  const int code = i16At(rec + 2);
  const bool stairPart = gRead.inStairs && code == 3;
  if (code != cc::stairSection && code != cc::landing && !stairPart) gRead.inStairs = false;
  if (code != cc::textObj && code != cc::textArrow) {
    // A room's label record comes right after the room; anything else means it has none.
    if (gRead.awaitLabel && code != cc::room) gRead.awaitLabel = nullptr;
  }
  switch (code) {
    case cc::vertex:
      error(11620);
      return readResult::damaged;
    case cc::wall:
    case cc::curveWall: {
      wall* w = p.readWall(code, rec, size, vertices);
      if (!w) return readResult::damaged;
      gRead.lastWall = w;
      made = w;
      gRead.awaitLabel = nullptr;
      return readResult::item;
    }
    case cc::door:
    case cc::nwindow:
    case cc::bayWindow:
    case cc::bowWindow:
    case cc::firePlaceO:
    case cc::pierO:
    case cc::whatch: {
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
      // An opening lies inside the wall that holds it.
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
    case cc::room: {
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
    case cc::dimenLine: {
      dimenLine* d = cHeapNew(new dimenLine(), 59);
      if (!d->readRecord(rec, size, versionNum, p)) {
        cHeapDelete(d);
        return readResult::damaged;
      }
      p.dimenList.pAddStart(d);
      made = d;
      return readResult::item;
    }
    case cc::textObj:
    case cc::textArrow: {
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
    case cc::callout: {
      callout* c = cHeapNew(new callout(), 61);
      if (!c->setRecord(rec, size)) {
        cHeapDelete(c);
        return readResult::damaged;
      }
      p.textList.pAddStart(c);
      made = c;
      return readResult::item;
    }
    case cc::foundation: {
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
    case cc::landing: {
      if (!gRead.inStairs) return readResult::damaged;
      std::string why;
      auto next = [](void* ctx, int& n) -> const std::uint8_t* { return static_cast<pictIO*>(ctx)->readnext(n); };
      if (!stairRead::partRecord(gRead.lastStair, rec, size, versionNum, next, &io, why))
        return readResult::damaged;
      return readResult::skipped;
    }
    case 3: {
      // Edge records stand alone only in older files; newer landings read theirs themselves.
      if (!stairPart || versionNum >= 106) return readResult::damaged;
      std::string why;
      if (!stairRead::edgeRecord(gRead.lastStair, rec, size, why)) return readResult::damaged;
      return readResult::skipped;
    }
    default:
      return readResult::damaged;
  }
}

// The records of the items up to the end of their section, read as readObject reads them one by
// one, but in one loop: the reader's frame is set up once per plan, not once per record.
void readItems(plan& p, pictIO& io, alist* vertices) {
  for (;;) {
    lobject* made = nullptr;
    const readResult r = readOne(p, io, vertices, made);
    if (r == readResult::item || r == readResult::skipped) continue;
    if (r == readResult::damaged) gRead.failed = true;
    return;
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

plan* plan::read(pictIO& stream, devTrans* view, const char* name, int flags) {
  gSkipped.clear();
  // The plan's many list nodes then lie together in memory, for reading it and for every walk
  // of its lists after.
  pnode::orderFree();
  int len = 0;
  const std::uint8_t* rec = stream.readnext(len);
  if (!rec || len < kPlanHeaderSize || i16At(rec + 2) != cc::plan) return nullptr;
  const std::vector<std::uint8_t> hdr(rec, rec + len);
  const int version = i16At(&hdr[16]);
  if (version < 103 || version > kPlanFileVersion) return nullptr;
  versionNum = static_cast<int16>(version);
  auto word = [&](int off) { return static_cast<int>(i16At(&hdr[off])); };
  const int walls = word(8), cabs = word(12), rooms = word(14), parts = word(22);
  if (walls < 0 || walls > alist::maxSlots || cabs < 0 || cabs > alist::maxSlots || rooms < 0 ||
      rooms > alist::maxSlots || parts < 0 || parts > alist::maxSlots)
    return nullptr;
  const int wallCap = std::max(walls + 10, 50), cabCap = std::max(cabs + 6, 60);
  const int roomCap = version >= 105 ? std::max(rooms + 5, 20) : 20;
  const int partCap = version >= 105 ? std::max(parts + 5, 20) : 20;
  int at = -1;
  for (int off = 184; off <= 194 && at < 0; off += 2) {
    if (off + static_cast<int>(imageSize) > len) break;
    bool zero = true;
    for (int k = 2; k < 18 && zero; ++k) zero = hdr[off + k] == 0;
    if (zero) at = off;
  }
  if (at < 0) return nullptr;
  const std::uint8_t* img = &hdr[at];
  gHadMatList = at + 494 <= len && (hdr[at + 490] | hdr[at + 491] | hdr[at + 492] | hdr[at + 493]) != 0;
  // The stored name must end inside its field.
  if (!std::memchr(img + 62, 0, fileNameSize)) return nullptr;

  masterPlan* savedPlan = cPlan;
  plan* p = cHeapNew(new plan(wallCap, cabCap, roomCap, partCap), 61);
  if (!p->setImage(img, imageSize) || !saneSize(p->snapDist, 10000.0) || !saneSize(p->baseSnapDist, 10000.0) ||
      !saneSize(p->textSize, 10000.0)) {
    cHeapDelete(p);
    return nullptr;
  }
  cPlan = p;
  gRead = readState();
  cabRead::reset();
  gRead.target = p;
  gRead.highestWall = walls;
  gRead.highestRoom = rooms;
  // The kind colours index a table of 16 colours: an index past it takes the kind's default.
  {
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
  if (version >= 105) {
    const std::uint8_t* cab = stream.readnext(len);
    if (!cab || len != 2 + static_cast<int>(cabDefaultBlock::imageSize) ||
        !p->cabDefaults->setImage(cab + 2, cabDefaultBlock::imageSize))
      return discard();
    if (!p->cabDefaults->valid()) {
      p->setCabDefaults();
      noteSkipped("cabinet defaults out of range");
    }
  } else {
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
  }
  if (view) {
    plat::ByteReader r(hdr);
    double m[6] = {}, sx = 1, sy = 1;
    float aspect = -1;
    bool ok = r.getF64(132, sx) && r.getF64(140, sy) && r.getF32(148, aspect);
    for (int i = 0; i < 6 && ok; ++i) ok = r.getF64(48 + 8 * i, m[i]);
    // A view that maps the plan to the screen: finite, of no absurd size, and invertible.
    constexpr double kMaxTerm = 1.0e7;
    for (int i = 0; i < 6 && ok; ++i) ok = std::isfinite(m[i]) && std::fabs(m[i]) <= kMaxTerm;
    const double det = m[0] * m[4] - m[1] * m[3];
    if (!ok || !(std::fabs(det) >= 1e-12) || !(std::fabs(sx) <= kMaxTerm) || !(std::fabs(sy) <= kMaxTerm) ||
        !(std::fabs(aspect) <= 1000.0f))
      return discard();
    if (version >= 105 && word(18) > 0) view->devWidth = word(18);
    for (int i = 0; i < 6; ++i) view->toDevT.matrix[i / 3][i % 3] = m[i];
    view->toDevT.matrix[2][0] = view->toDevT.matrix[2][1] = 0;
    view->toDevT.matrix[2][2] = 1;
    view->toDevT.sx = sx;
    view->toDevT.sy = sy;
    view->aspect = aspect;
    view->setMatrices();
  }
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
  // What the header counts must be what was read.
  const int wallsRead = p->wallArray.numNodes();
  if (wallsRead != word(6) || p->wallArray.lastSlot() + 1 != walls) noteLost("walls");
  if (version >= 105 && p->roomList.lastSlot() + 1 != rooms) noteLost("rooms");
  if (gRead.cabinets != word(10)) noteLost("cabinets and library items");
  // Vertices that no wall took are of no use to the plan; the writer stores none, so a wall
  // that held them is missing.
  {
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
  // The companions are those beside the file a link names, and those the plan was saved with:
  // one of another save is told and left out (and kept until the user saves over it), never
  // taken for the plan's own.
  const companionMark mark = markOf(hdr);
  const std::string owner = unitTarget(stream.pathName);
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

void setPlanWriteMark(const companionMark* mark) {
  gWriteMarked = mark != nullptr;
  gWriteMark = mark ? *mark : companionMark();
}

plan* readPlanFile(const std::string& path, devTrans* view, const char* name, int flags) {
  cleanStaleTemps(path);
  pictIO io;
  if (io.open(path.c_str(), 0, 0) < 0) return nullptr;
  plan* p = plan::read(io, view, name, flags);
  io.close();
  return p;
}

