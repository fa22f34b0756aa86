// Writing a plan file: the records of the plan's items, composed where the stream sends them from,
// and the header and sections of the plan in the order its reader takes them.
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
#include "output/materiallist.h"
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
#include "shell/recordzero.h"
#include "shell/windarray.h"

namespace {

// The companion files the plan being written is saved with.
companionMark gWriteMark;
bool gWriteMarked = false;

void putMark(plat::ByteWriter& h, const companionMark& m) {
  for (int i = 0; i < 4; ++i) h.putU8(kCompanionMarkAt + i, static_cast<std::uint8_t>(kCompanionMarkTag[i]));
  h.putU8(kCompanionMarkAt + 4, m.drawing);
  h.putU8(kCompanionMarkAt + 5, m.materials);
  for (int i = 0; i < 8; ++i) {
    h.putU8(kCompanionMarkAt + 8 + i, static_cast<std::uint8_t>(m.drawingDigest >> (8 * i)));
    h.putU8(kCompanionMarkAt + 16 + i, static_cast<std::uint8_t>(m.materialsDigest >> (8 * i)));
  }
}

// The slot whose display settings a save stores: the current plan window, else the first plan
// window that shows this plan.
windArray* savingSlot(const plan* p) {
  if (wAp && wAp->kind == 1) return wAp;
  for (int s = 0; wA && s < kWindowSlots; ++s)
    if (wA[s].kind == 1 && wA[s].mPlan == p && wA[s].hWnd) return &wA[s];
  return nullptr;
}

using plat::i16At;

// Whether a record of size bytes may be written. One that its size word cannot hold marks the
// stream failed, so the save reports it; one longer than one write may send could not be read
// back, and the stream refuses it whole (and says so) as it would any such write.
bool recordFits(pictIO& io, std::size_t size) {
  if (size > 0x7FFF) {
    io.write(nullptr, -1);
    return false;
  }
  if (size > static_cast<std::size_t>(pictIO::kMaxWrite)) {
    const std::vector<char> whole(size, 0);
    io.write(whole.data(), static_cast<int>(size));
    return false;
  }
  return true;
}

}  // namespace

void setPlanWriteMark(const companionMark* mark) {
  gWriteMarked = mark != nullptr;
  gWriteMark = mark ? *mark : companionMark();
}

int writeObjectRecord(pictIO& io, int16 code, const std::vector<std::uint8_t>& image,
                      const std::vector<std::uint8_t>& tail) {
  const std::size_t size = 4 + image.size() + tail.size();
  if (!recordFits(io, size)) return -1;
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

// Sends the record composed in w, size and class code filled in, once recordFits lets it go.
int sendRecord(pictIO& io, plat::ByteWriter& w, int16 code) {
  const std::size_t size = w.size();
  if (!recordFits(io, size)) return -1;
  w.putU16(0, static_cast<unsigned>(size));
  w.putI16(2, code);
  return io.write(reinterpret_cast<const char*>(w.data().data()), static_cast<int>(size));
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
// numbered wall by wall, in the walk's order. Walked one list after another, the record stream of
// a plan drawn wall by wall, its nodes spread through their pools, took about a third longer
// against a file copy of it; a plan as opened, laid out in the walk's order, took the same.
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
  roomList.forEach([&io](lobject* o) { o->write(io); });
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
