// A layout box in the layout's drawing file: the box record, its view transform's record and
// the hidden-line records of its snapshot. Only boxes holding a snapshot are written; a live plan
// view needs its window, which is gone when the file is opened again.
#include <cmath>
#include <cstring>

#include "CADN/picture.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "output/printlayout.h"
#include "platform/bytes.h"

namespace {

constexpr int kLinesPerRecord = 100, kLineSize = 8, kLinesRecord = 4 + kLinesPerRecord * kLineSize;
constexpr int16 kLinesCode = 83;

void put(pictIO& io, const plat::ByteWriter& w) {
  io.write(reinterpret_cast<const char*>(w.data().data()), static_cast<int>(w.data().size()));
}

}  // namespace

void layoutBox::write(pictIO& io) {
  if (!keptInFile()) return;
  const std::size_t size = 4 + imageSize;
  plat::ByteWriter b(size);
  box::putImage(b, 4);
  b.putI16(0, static_cast<int>(size));
  b.putI16(2, cc::layoutBox);
  const std::size_t o = 4;
  b.putI16(o + viewlessOffset, viewless);
  b.putI16(o + sourceSlotOffset, sourceSlot);
  b.putI32(o + sourceViewOffset, 0);
  b.putI32(o + boxViewOffset, 1);  // a transform record follows
  b.putF64(o + placedScaleOffset, placedScale);
  b.putI16(o + boxPrintScaleOffset, boxPrintScale);
  b.putI16(o + boxScreenOffset, boxScreen);
  b.putF64(o + scaleRatioOffset, scaleRatio);
  b.putF64(o + reservedOffset, reserved);
  b.putI16(o + boxWallLinesOffset, boxWallLines);
  b.putI16(o + boxFlagsOffset, boxFlags);
  b.putI16(o + boxFlags2Offset, boxFlags2);
  b.putI32(o + snapshotOffset, 1);  // line records follow
  b.putI16(o + snapshotCountOffset, snapshotCount());
  b.putF64(o + snapshotXOffset, snapshotX);
  b.putF64(o + snapshotYOffset, snapshotY);
  put(io, b);

  const bool threeD = boxView->which() == cc::devTrans3;
  const std::size_t viewSize = 4 + (threeD ? devTrans3::imageSize : devTrans::imageSize);
  plat::ByteWriter v(viewSize);
  if (threeD) static_cast<devTrans3*>(boxView)->putImage(v, 4);
  else static_cast<devTrans*>(boxView)->putImage(v, 4);
  v.putI16(0, static_cast<int>(viewSize));
  v.putI16(2, threeD ? cc::devTrans3 : cc::devTrans);
  put(io, v);

  // The last record is written whole; only its first lines count.
  for (std::size_t first = 0; first < snapshot.size(); first += kLinesPerRecord) {
    plat::ByteWriter l(kLinesRecord);
    l.putI16(0, kLinesRecord);
    l.putI16(2, kLinesCode);
    for (std::size_t i = first; i < snapshot.size() && i < first + kLinesPerRecord; ++i) {
      const std::size_t at = 4 + (i - first) * kLineSize;
      l.putI16(at, snapshot[i].x1);
      l.putI16(at + 2, snapshot[i].y1);
      l.putI16(at + 4, snapshot[i].x2);
      l.putI16(at + 6, snapshot[i].y2);
    }
    put(io, l);
  }
}

layoutBox* layoutBox::read(pictIO& io, const std::uint8_t* rec, int len) {
  if (!rec || len != static_cast<int>(4 + imageSize)) return nullptr;
  plat::ByteReader r(rec, static_cast<std::size_t>(len));
  const std::size_t o = 4;
  int32 view = 0, lines = 0;
  int16 count = 0;
  layoutBox* b = cHeapNew(new layoutBox(), 19);
  bool ok = b->box::getImage(r, o) && r.getI16(o + viewlessOffset, b->viewless) &&
            r.getI16(o + sourceSlotOffset, b->sourceSlot) && r.getI32(o + boxViewOffset, view) &&
            r.getF64(o + placedScaleOffset, b->placedScale) && r.getI16(o + boxPrintScaleOffset, b->boxPrintScale) &&
            r.getI16(o + boxScreenOffset, b->boxScreen) && r.getF64(o + scaleRatioOffset, b->scaleRatio) &&
            r.getF64(o + reservedOffset, b->reserved) && r.getI16(o + boxWallLinesOffset, b->boxWallLines) &&
            r.getI16(o + boxFlagsOffset, b->boxFlags) && r.getI16(o + boxFlags2Offset, b->boxFlags2) &&
            r.getI32(o + snapshotOffset, lines) && r.getI16(o + snapshotCountOffset, count) &&
            r.getF64(o + snapshotXOffset, b->snapshotX) && r.getF64(o + snapshotYOffset, b->snapshotY);
  // A box of a layout shows its view from the file alone: a number that cannot be a scale or an
  // offset is damage.
  for (double d : {b->placedScale, b->scaleRatio, b->snapshotX, b->snapshotY}) ok = ok && std::isfinite(d);
  ok = ok && count >= 0 && (lines != 0 || count == 0);
  // Only boxes with a snapshot are written. A box with a view but no lines would show, live,
  // whatever window now sits in the slot it names, and keep that window from being closed.
  ok = ok && (b->viewless != 0 || (view != 0 && lines != 0 && count > 0));
  if (ok && view) {
    int n = 0;
    const std::uint8_t* t = io.readnext(n);
    const int code = t && n >= 4 ? plat::i16At(t + 2) : 0;
    if (code == cc::devTrans && n == static_cast<int>(4 + devTrans::imageSize)) {
      auto* v = cHeapNew(new devTrans(), 23);
      b->boxView = v;
      plat::ByteReader tr(t, static_cast<std::size_t>(n));
      ok = v->getImage(tr, 4);
    } else if (code == cc::devTrans3 && n == static_cast<int>(4 + devTrans3::imageSize)) {
      auto* v = cHeapNew(new devTrans3(), 23);
      b->boxView = v;
      plat::ByteReader tr(t, static_cast<std::size_t>(n));
      ok = v->getImage(tr, 4);
    } else {
      ok = false;
    }
  }
  if (ok && lines) {
    b->snapshot.reserve(static_cast<std::size_t>(count));
    while (ok && static_cast<int>(b->snapshot.size()) < count) {
      int n = 0;
      const std::uint8_t* l = io.readnext(n);
      if (!l || n != kLinesRecord || plat::i16At(l + 2) != kLinesCode) {
        ok = false;
        break;
      }
      plat::ByteReader lr(l, static_cast<std::size_t>(n));
      for (int i = 0; i < kLinesPerRecord && static_cast<int>(b->snapshot.size()) < count; ++i) {
        plotLines p;
        const std::size_t at = 4 + static_cast<std::size_t>(i) * kLineSize;
        lr.getI16(at, p.x1);
        lr.getI16(at + 2, p.y1);
        lr.getI16(at + 4, p.x2);
        lr.getI16(at + 6, p.y2);
        b->snapshot.push_back(p);
      }
    }
  }
  if (!ok) {
    cHeapDelete(b);
    return nullptr;
  }
  return b;
}
