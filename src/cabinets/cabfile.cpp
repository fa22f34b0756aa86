// The cabinet record of the plan file and the library item that follows it.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "cabinets/fireplacec.h"
#include "geometry/anglex.h"
#include "geometry/filebounds.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "platform/bytes.h"

namespace {

// Walls are stored as wallNo + 1 and cabinets as slot + 10001, so one number tells the two apart
// and 0 stays free for no neighbour: wall 0 is 1 and cabinet slot 3 is 10004. fix() undoes this
// with the same base, so a changed base would misread saved links.
constexpr int32 kCabBase = 10001;  // stored neighbour numbers of cabinets start here

// The cabinet's slot in the plan's list: its index, or where the list holds it when the index
// does not say (the reader places each cabinet by the stored index).
int slotOf(const cabinet* c, const plan* p) {
  if (!p || p->cabList.at(c->listIndex) == c) return c->listIndex;
  const int at = p->cabList.position(c);
  // A cabinet the list does not hold keeps its own index, which may be -1; the link writers turn
  // that into 0.
  return at >= 0 ? at : c->listIndex;
}

int32 linkNumber(const lobject* n, const plan* p) {
  if (!n) return 0;
  const int code = n->which();
  if (code == cc::wall || code == cc::curveWall) {
    // A curved wall is numbered like a straight one: its list index would mean nothing.
    const int no = static_cast<const wall*>(n)->wallNo;
    return no >= 0 ? no + 1 : 0;
  }
  if (code == cc::cabinet || code == cc::stairs || code == cc::firePlaceC) {
    const int idx = slotOf(static_cast<const cabinet*>(n), p);
    return idx >= 0 ? idx + kCabBase : 0;
  }
  return 0;
}

// Links stay numbers until fix() runs, because a cabinet may name a neighbour whose record has not
// been read yet. The cab pointer is not owned; the cabinet is in the plan's list.
struct pendingLinks {
  cabinet* cab;
  int32 link[4];
  int32 corner[2];
};
// A read that stops early leaves its entries behind, so reset() has to run before the next read,
// or fix() would work on cabinets of the earlier plan.
std::vector<pendingLinks> gPending;

}  // namespace

// The offsets are the file format, and getImage must use the same ones: the base line first, then
// the cabinet's own fields from 46 to 115. Neighbours are stored as numbers looked up in the list
// of p.
void cabinet::putImage(plat::ByteWriter& w, std::size_t off, const plan* p) const {
  pvector::putImage(w, off);
  w.putI16(off + 46, width);
  w.putI16(off + 48, topHeight);
  w.putI16(off + 50, bottomHeight);
  for (int s = 0; s < 4; ++s) w.putI32(off + 52 + 4 * s, linkNumber(connect[s], p));
  // disconnect() leaves connectSide at its old value, so a side without a neighbour writes 0
  // instead.
  for (int s = 0; s < 4; ++s) w.putI16(off + 68 + 2 * s, connect[s] ? static_cast<int16>(connectSide[s]) : 0);
  for (int e = 0; e < 2; ++e) {
    const int idx = cornerCab[e] ? slotOf(cornerCab[e], p) : -1;
    // Corner links name cabinets only, so they need no base: slot 3 is stored as 4 and 0 means
    // none.
    w.putI32(off + 76 + 4 * e, idx >= 0 ? idx + 1 : 0);
  }
  for (int i = 0; i < 7; ++i) w.putU16(off + 84 + 2 * i, front[i]);
  w.putU8(off + 98, static_cast<std::uint8_t>(labelPos));
  w.putU8(off + 99, special);
  w.putI16(off + 100, type);
  // Only a flag; write() puts the library item itself directly after this record.
  w.putU32(off + 102, fixture ? 1u : 0u);
  w.putI16(off + 106, static_cast<int16>(slotOf(this, p)));
  w.putU8(off + 108, faceStyle);
  w.putU8(off + 109, frontInfo);
  w.putU8(off + 110, cornerSize);
  w.putU8(off + 111, 0);  // a drag under way is not part of the plan
  for (int i = 0; i < 4; ++i) w.putU8(off + 112 + i, colors[i]);
}

// Everything is read into locals and checked before the first member changes, so a false return
// leaves the cabinet as it was. Links come back as numbers in linkNo and cornerNo, which may be
// partly filled on failure.
bool cabinet::getImage(plat::ByteReader& r, std::size_t off, int32* linkNo, int32* cornerNo) {
  pvector line;
  int16 wd = 0, th = 0, bh = 0, sides[4] = {}, fr[7] = {}, ty = 0, idx = 0;
  std::uint8_t lp = 0, sp = 0, fs = 0, fi = 0, cs = 0, dm = 0, col[4] = {};
  std::uint32_t fx = 0;
  bool ok = line.getImage(r, off) && r.getI16(off + 46, wd) && r.getI16(off + 48, th) && r.getI16(off + 50, bh);
  for (int s = 0; ok && s < 4; ++s) ok = r.getI32(off + 52 + 4 * s, linkNo[s]) && r.getI16(off + 68 + 2 * s, sides[s]);
  for (int e = 0; ok && e < 2; ++e) ok = r.getI32(off + 76 + 4 * e, cornerNo[e]);
  for (int i = 0; ok && i < 7; ++i) ok = r.getI16(off + 84 + 2 * i, fr[i]);
  ok = ok && r.getU8(off + 98, lp) && r.getU8(off + 99, sp) && r.getI16(off + 100, ty) && r.getU32(off + 102, fx) &&
       r.getI16(off + 106, idx) && r.getU8(off + 108, fs) && r.getU8(off + 109, fi) && r.getU8(off + 110, cs) &&
       r.getU8(off + 111, dm);
  for (int i = 0; ok && i < 4; ++i) ok = r.getU8(off + 112 + i, col[i]);
  if (!ok || !saneLine(line)) return false;
  const double dirLen = std::hypot(line.vector::x, line.vector::y);
  // The direction must be a unit vector to within 0.01. The tests are negated comparisons so that
  // a NaN direction or length is refused as well.
  if (!(std::fabs(dirLen - 1.0) < 0.01) || !(line.length >= 0 && line.length <= 4 * maxSize) ||
      std::abs(line.getAngle()) > angleX::numAngles)
    return false;
  // record() indexes four-entry tables by type and the front column has seven words, so a type
  // above 3 or a count above 7 must stop here. The low three bits of special are the end kind, 0
  // to 3, as makeSpecial sets it.
  if (wd < 0 || wd > 4 * maxSize || bh < 0 || th < bh || ty < 0 || ty > 3 || (sp & 7) > 3 || (fi & fiCountMask) > 7 ||
      idx < 0 || cs > maxSize)
    return false;
  for (int s = 0; s < 4; ++s) {
    if (linkNo[s] < 0) return false;
    // The side matters only where there is a link; fix() then uses it as an index into the
    // neighbour's connect array.
    if (linkNo[s] && (sides[s] < 0 || sides[s] > 3)) return false;
  }
  for (int e = 0; e < 2; ++e)
    if (cornerNo[e] < 0) return false;
  static_cast<pvector&>(*this) = line;
  width = wd, topHeight = th, bottomHeight = bh;
  for (int s = 0; s < 4; ++s) {
    connect[s] = nullptr;
    connectSide[s] = static_cast<whichSide>(linkNo[s] ? sides[s] : 0);
  }
  cornerCab[0] = cornerCab[1] = nullptr;
  for (int i = 0; i < 7; ++i) front[i] = static_cast<uint16>(fr[i]);
  labelPos = static_cast<int8_t>(lp);
  special = sp;
  type = ty;
  fixture = nullptr;
  // This is only the slot asked for; record() does the placing in the list.
  listIndex = idx;
  faceStyle = fs, frontInfo = fi, cornerSize = cs;
  dragMark = 0;
  (void)dm;
  (void)fx;
  for (int i = 0; i < 4; ++i) colors[i] = col[i];
  return true;
}

void cabinet::write(pictIO& io) {
  plat::ByteWriter w(4 + imageSize);
  w.putI16(0, static_cast<int>(4 + imageSize));
  w.putI16(2, which());
  putImage(w, 4, currentPlan());
  // If the cabinet record fails, its library item is not written either, since record() takes the
  // item from directly after its cabinet.
  if (io.write(reinterpret_cast<const char*>(w.data().data()), static_cast<int>(w.size())) <= 0) return;
  if (fixture) fixture->writeFixture(io);
}

namespace cabRead {

void reset() { gPending.clear(); }

cabinet* record(plan& p, const std::uint8_t* rec, std::size_t size, int version,
                const std::uint8_t* (*next)(void* ctx, int& len), void* ctx, std::string& why) {
  // The code at offset 2 decides the class, and with it the one size accepted, before any object
  // is made.
  const bool fire = size >= 4 && plat::i16At(rec + 2) == cc::firePlaceC;
  if (size != (fire ? firePlaceC::recordSize : 4 + cabinet::imageSize)) {
    why = "a cabinet record of the wrong size";
    return nullptr;
  }
  plat::ByteReader r(rec, size);
  std::uint32_t hasFixture = 0;
  r.getU32(4 + 102, hasFixture);
  firePlaceC* fc = fire ? cHeapNew(new firePlaceC(), 5) : nullptr;
  cabinet* c = fire ? fc : cHeapNew(new cabinet(), 33);
  pendingLinks links{c, {}, {}};
  if (!c->getImage(r, 4, links.link, links.corner) || (fc && !fc->fire.get(r, 4 + cabinet::imageSize))) {
    cHeapDelete(c);
    why = "a cabinet record with values out of range";
    return nullptr;
  }
  // A fireplace carries no library item; a record that says it does is damaged.
  if (fc && hasFixture) {
    cHeapDelete(c);
    why = "a free-standing fireplace with a library item";
    return nullptr;
  }
  const int idx = c->listIndex;
  // The index is cleared until the cabinet is listed. With 0 or more the destructor would go to
  // the list, where at a duplicate index the slot belongs to another cabinet.
  c->listIndex = -1;
  if (p.cabList.at(idx) || p.cabList.pAddNo(c, idx) != idx) {
    cHeapDelete(c);
    why = "two cabinets at one index";
    return nullptr;
  }
  c->listIndex = static_cast<int16>(idx);
  // Before version 105 the stored heights and front are replaced by defaults for the type, in
  // sixteenths of an inch: type 0 runs from 0 to 576 (36 inches), type 2 from 864 to 1344 (54 to
  // 84 inches).
  if (version < 105 && !fc) {
    static const int16 tops[4] = {576, 1344, 1344, 1120};
    static const int16 bottoms[4] = {0, 0, 864, 1120};
    c->topHeight = tops[c->type];
    c->bottomHeight = bottoms[c->type];
    c->faceStyle = 0;
    c->frontInfo = 0;
    c->special = 0;
    for (BYTE& k : c->colors) k = 255;
    c->labelPosition();
    c->defaultFront();
  } else if (version < 106) {
    c->special = 0;
  }
  // Queued only once the cabinet is in the list, so no entry points at one deleted above.
  gPending.push_back(links);
  if (hasFixture) {
    int len = 0;
    const std::uint8_t* f = next(ctx, len);
    if (!f) {
      why = "a library item missing after its cabinet";
      return nullptr;  // the cabinet stays in the list: the plan is discarded
    }
    bool damaged = false;
    // The cabinet takes the result before damaged is looked at, so an item that did come back is
    // freed with the cabinet.
    c->fixture = fixtHeader::fromPlanRecord(f, len, 1, version, damaged);
    if (damaged) {
      why = "a damaged library item";
      return nullptr;
    }
  }
  return c;
}

// Needs the walls and all cabinets in the plan. The first pass turns numbers into pointers and the
// second checks that neighbours point back, which works only when the first is complete. A bad
// link is left out and the rest are still resolved, but the result is false.
bool fix(plan& p, std::string& why) {
  // Links that a reader cannot take back as they were written are a damaged file: each link
  // must name an existing wall or cabinet and be returned by it.
  bool sound = true;
  auto cabAt = [&](int32 n) -> cabinet* {
    lobject* o = n >= 0 && n <= alist::maxSlots ? p.cabList.at(n) : nullptr;
    return o && (o->which() == cc::cabinet || o->which() == cc::firePlaceC) ? static_cast<cabinet*>(o) : nullptr;
  };
  for (pendingLinks& l : gPending) {
    cabinet* c = l.cab;
    for (int s = 0; s < 4; ++s) {
      const int32 r = l.link[s];
      if (!r) continue;
      const int32 n = r - 1;
      // A stored 10004 gives n = 10003 and so slot 3; a stored 1 gives n = 0, which is wall 0.
      if (n >= kCabBase - 1) {
        cabinet* o = cabAt(n - (kCabBase - 1));
        if (!o || o == c) {
          sound = false;
          continue;
        }
        c->connect[s] = o;
      } else {
        lobject* w = p.wallArray.at(n);
        if (!w || c->connectSide[s] > rightSide) {
          sound = false;
          continue;
        }
        auto* wl = static_cast<wall*>(w);
        const int face = c->connectSide[s] == rightSide ? 1 : 0;
        if (w->which() == cc::wall) {
          // A cabinet said to stand against a wall must stand on that face: a wall move would
          // otherwise carry it from where it is not.
          double out = 0, along = 0;
          if (!c->standsOnFace(s, *wl, face, out, along)) {
            sound = false;
            continue;
          }
        }
        c->connect[s] = w;
        // The wall's list for this face is filled here, so a wall link is returned by construction
        // and the second pass skips it.
        wl->cabs[face].pAddStart(c);
      }
    }
    for (int e = 0; e < 2; ++e) {
      if (!l.corner[e]) continue;
      cabinet* o = cabAt(l.corner[e] - 1);
      if (!o || o == c) {
        sound = false;
        continue;
      }
      c->cornerCab[e] = o;
    }
  }
  // Every link must come back.
  for (pendingLinks& l : gPending) {
    cabinet* c = l.cab;
    for (int s = 0; s < 4; ++s) {
      lobject* o = c->connect[s];
      if (!o || (o->which() != cc::cabinet && o->which() != cc::firePlaceC)) continue;
      cabinet* n = static_cast<cabinet*>(o);
      // If side 0 here was stored against side 1 of n, then n->connect[1] must be this cabinet. A
      // one-way pointer would dangle after n is deleted, because n would not know whom to unlink.
      if (n->connect[c->connectSide[s]] != c) {
        c->connect[s] = nullptr;
        sound = false;
      }
    }
    for (int e = 0; e < 2; ++e) {
      cabinet* n = c->cornerCab[e];
      // Either corner of the neighbour will do, as the record does not say which of them meets
      // this one.
      if (n && n->cornerCab[0] != c && n->cornerCab[1] != c) {
        c->cornerCab[e] = nullptr;
        sound = false;
      }
    }
  }
  gPending.clear();
  if (!sound) why = "cabinet links that name nothing or are not returned";
  return sound;
}

}  // namespace cabRead
