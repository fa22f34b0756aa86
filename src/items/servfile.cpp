// The electrical section of the plan file: the symbols in use, then one record per item, ring by
// ring, so that the reader can link the rings again.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CADN/fixtheader.h"
#include "geometry/anglex.h"
#include "geometry/filebounds.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "items/service.h"
#include "platform/bytes.h"
#include "plan/plan.h"
#include "plan/wall.h"

namespace {
constexpr int kRecordSize = 34;

bool putRecord(pictIO& io, const std::vector<std::uint8_t>& rec) {
  return io.write(reinterpret_cast<const char*>(rec.data()), static_cast<int>(rec.size())) > 0;
}
}  // namespace

std::vector<std::uint8_t> service::record(int first, int wallNumber) const {
  plat::ByteWriter w(kRecordSize);
  w.putI16(0, kRecordSize);
  w.putI16(2, cc::service);
  w.putI16(6, type);
  w.putU8(8, state);
  w.putU8(9, applianceMark);
  w.putI16(10, side);
  w.putF32(12, along);
  w.putF32(16, offset);
  w.putI16(20, height);
  w.putI32(22, wall ? wallNumber + 1 : 0);
  w.putI32(26, first);
  w.putU8(30, reserved);
  w.putU8(31, ringHead);
  w.putI16(32, angle);
  return w.take();
}

int service::writeServ(pictIO& stream, int first, int wallNumber) {
  return putRecord(stream, record(first, wallNumber)) ? 0 : -1;
}

void service::writeArray(pictIO& stream, unsigned char* used) {
  int n = 0;
  for (int c = 0; c < kSymbols; ++c)
    if (used[c] && servArray[c]) ++n;
  plat::ByteWriter w(6);
  w.putI16(0, 6);
  w.putI16(2, 0);
  w.putI16(4, static_cast<int16>(n));
  putRecord(stream, w.take());
  for (int c = 0; c < kSymbols; ++c)
    if (used[c] && servArray[c]) servArray[c]->writeFixture(stream);
}

bool service::writeAll(pictIO& stream, plan* p) {
  // Every item is written, whatever its height and however many there are: a save that left
  // items out would lose them while saying it succeeded.
  std::vector<service*> items;
  p->wallArray.forEach([&items](lobject* o) {
    for (pnode* n = static_cast<::wall*>(o)->servList.get(); n; n = n->next)
      items.push_back(static_cast<service*>(n->item));
  });
  for (pnode* n = p->servList.get(); n; n = n->next) items.push_back(static_cast<service*>(n->item));
  // The walls' numbers only when there are items to refer to them: a plan without any would
  // otherwise hash every wall on each save.
  std::unordered_map<const ::wall*, int> number;
  if (!items.empty()) {
    int k = 0;
    alistScan ws(p->wallArray);
    while (lobject* o = ws.next()) number[static_cast<::wall*>(o)] = k++;
  }
  unsigned char used[kSymbols] = {};
  for (service* s : items)
    if (s->type >= 10 && s->type - 10 < kSymbols) used[s->type - 10] = 1;
  for (int c : {1, 2, 46, 47, 48}) used[c] = 1;
  writeArray(stream, used);
  std::unordered_set<service*> written;
  bool ok = true;
  for (service* s : items) {
    if (written.count(s)) continue;
    service* q = s;
    int first = 1;
    do {
      if (!written.insert(q).second) {
        error(12330);
        ok = false;
        break;
      }
      const auto it = number.find(q->wall);
      if (q->wall && it == number.end()) {
        // A wall that is not the plan's cannot be referred to.
        ok = false;
        break;
      }
      if (q->writeServ(stream, first, q->wall ? it->second : 0) < 0) ok = false;
      first = 0;
      q = q->next;
    } while (q != s);
  }
  const char end[2] = {0, 0};
  if (stream.write(end, 2) <= 0) ok = false;
  if (!ok) stream.write(nullptr, -1);  // the save reports the failure
  return ok;
}

namespace {
// The rings read so far, each as its items in file order.
struct ringBuild {
  std::vector<std::vector<service*>> rings;
  std::vector<service*>* cur = nullptr;
  bool oldHeads = false;  // files before heads were stored
  bool headFound = false;

  void start() {
    closeRing();
    rings.emplace_back();
    cur = &rings.back();
    headFound = false;
  }
  void closeRing() {
    if (!cur || cur->empty()) return;
    if (oldHeads && !headFound) cur->back()->ringHead = 1;
  }
  void add(service* s) {
    if (!cur) start();
    if (oldHeads && !cur->empty()) {
      service* before = cur->back();
      if (!headFound && before->getType() == 4 && s->getType() != 4) {
        before->ringHead = 1;
        headFound = true;
      }
    }
    cur->push_back(s);
  }
  // Links every ring and leaves it exactly one head: the first marked one, or its first item.
  void finish() {
    closeRing();
    for (auto& r : rings) {
      if (r.empty()) continue;
      bool head = false;
      for (std::size_t i = 0; i < r.size(); ++i) {
        r[i]->next = r[(i + 1) % r.size()];
        if (r[i]->ringHead && !head)
          head = true;
        else
          r[i]->ringHead = 0;
      }
      if (!head) r.front()->ringHead = 1;
    }
  }
};
}  // namespace

bool service::readAll(pictIO& stream, plan* p, int version, std::string& why) {
  // The walls as the items number them, gathered at the first item: most plans have none.
  std::vector<::wall*> walls;
  bool gathered = false;
  ringBuild rb;
  rb.oldHeads = version < 105;
  std::vector<service*> made;
  auto fail = [&](const char* what) {
    why = what;
    // Nothing half read stays in the plan.
    for (service* s : made) {
      if (s->wall)
        s->wall->servList.pRem(s);
      else
        p->servList.pRem(s);
      s->next = s;
      s->state = service::kHeld;
      cHeapDelete(s);
    }
    return false;
  };
  for (;;) {
    int len = 0;
    const std::uint8_t* rec = stream.readnext(len);
    if (!rec) {
      if (stream.failed()) return fail("a damaged electrical record");
      break;
    }
    plat::ByteReader r(rec, static_cast<std::size_t>(len));
    int16 code = 0;
    r.getI16(2, code);
    if (code == 5 || code == 7) continue;
    if (code != cc::service) return fail("a record of another kind among the electrical items");
    if (len < kRecordSize) return fail("a short electrical item record");
    int16 type = 0, side = 0, height = 0, angle = 0;
    uint8_t st = 0, mark = 0, reserved = 0, head = 0;
    float along = 0, offset = 0;
    std::int32_t wallRef = 0, flag = 0;
    r.getI16(6, type);
    r.getU8(8, st);
    r.getU8(9, mark);
    r.getI16(10, side);
    r.getF32(12, along);
    r.getF32(16, offset);
    r.getI16(20, height);
    r.getI32(22, wallRef);
    r.getI32(26, flag);
    r.getU8(30, reserved);
    r.getU8(31, head);
    r.getI16(32, angle);
    const bool ringStart = (flag & 0xFFFF) != 0;
    if (!gathered) {
      alistScan ws(p->wallArray);
      while (lobject* o = ws.next()) walls.push_back(static_cast<::wall*>(o));
      gathered = true;
    }
    if (type < 0 || type >= 10 + kSymbols) return fail("an electrical item of an unknown type");
    if (!saneCoord(along) || !saneCoord(offset)) return fail("an electrical item out of the plan");
    if (wallRef < 0 || wallRef > static_cast<std::int32_t>(walls.size()))
      return fail("an electrical item on a wall the plan does not have");
    ::wall* w = wallRef ? walls[wallRef - 1] : nullptr;
    if (w && w->which() != cc::wall) return fail("an electrical item on a wall that cannot hold one");
    if (version >= 105 && (angle < -angleX::numAngles || angle > angleX::numAngles)) return fail("an electrical item of an unknown direction");
    if (type == 7) {
      // An item that draws nothing is dropped; the ring it started still starts here.
      if (ringStart) rb.start();
      continue;
    }
    auto* s = cHeapNew(new service, 2155);
    s->type = type;
    s->state = st & 1;
    s->applianceMark = mark;
    s->side = side;
    s->along = along;
    s->offset = offset;
    s->height = height;
    s->reserved = reserved;
    s->ringHead = head ? 1 : 0;
    s->angle = angle;
    if (version < 105) {
      s->angle = -2;
      s->ringHead = 0;
    }
    if (w) {
      s->servAdd(w);
    } else {
      s->wall = nullptr;
      p->servList.pAddStart(s);
    }
    made.push_back(s);
    if (ringStart || !rb.cur) rb.start();
    rb.add(s);
  }
  rb.finish();
  return true;
}
