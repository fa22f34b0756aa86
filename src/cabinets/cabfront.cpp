/*
 * Edits the front column of a cabinet, held as packed words of kind and top with the count in
 * frontInfo. Sizes are not stored: an item reaches down to the next top, and the last one to the
 * floor line, so moving one top resizes two items. Kind 2 is the blank area, and when it stands
 * last it gives up the room for new or larger items. getNewCabItemSize checks the rules and fits
 * the size that insertNewCabItem then applies. A kind 15 item goes with the cabinet's fixture, so
 * resizing it scales the fixture and deleting it moves the fixture to holdForDelete.
 */
#include "cabinets/cabfront.h"

#include <algorithm>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "shell/shelllink.h"

int16 dlgPanelGap = 16;
fixtHeader* holdForDelete = nullptr;

using namespace frontEdit;

namespace {
const cabDefaultBlock* defaults() {
  plan* p = currentPlan();
  return p ? p->cabDefaults : nullptr;
}
int planGap() {
  const cabDefaultBlock* d = defaults();
  return d ? d->panelGap : 16;
}
int planCounter() {
  const cabDefaultBlock* d = defaults();
  return d ? d->counterThick : 24;
}
// With a gap of 16 the first two classes ask for 32 and 112, or 2 and 7 inches. The 10000 of the
// last is cut down to the blank area by getNewCabItemSize.
int defaultSize(int cls) {
  if (cls == 0) return dlgPanelGap + 16;
  if (cls == 1) return dlgPanelGap + 96;
  return 10000;
}
bool fixedFront(const cabinet* c) { return c->fixture && c->fixture->type == 14; }
}  // namespace

namespace frontEdit {
int sizeClass(int kind) {
  switch (kind) {
    case 3:
    case 15: return 0;
    case 4:
    case 5:
    case 6: return 1;
    default: return 2;
  }
}
int minSize(int cls) { return cls == 0 ? 12 : cls == 1 ? 24 : 64; }
bool allowedWithSink(int kind) {
  switch (kind) {
    case 2:
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
    case 15: return true;
    default: return false;
  }
}
// Four bits could say up to 15, but front holds seven words, so the count is cut to that.
int count(const cabinet* c) { return std::min(c->frontInfo & 0x0F, 7); }
void setCount(cabinet* c, int n) { c->frontInfo = static_cast<BYTE>((c->frontInfo & 0x80) | std::clamp(n, 0, 7)); }
int floorLine(const cabinet* c) { return std::max<int>(c->bottomHeight, 64); }
bool hasSink(const cabinet* c) { return c->fixture && c->fixture->type >= 1 && c->fixture->type <= 3; }
}  // namespace frontEdit

// Index n, one past the last item, gives the floor line, so getCabItemSize needs no special case
// for the last item. An empty column gives the line where its front starts: for type 0 with a top
// of 576, a gap of 16 and a counter of 24, that is 536.
int getCabHPosition(cabinet* c, int i) {
  const int n = count(c);
  if (n == 0) return c->topHeight - planGap() - (c->type == 0 ? planCounter() : 0);
  if (i >= 0 && i < n) return topOf(c->front[i]);
  return floorLine(c);
}

int getCabItemSize(cabinet* c, int i, int& kind) {
  if (i < 0 || i >= count(c)) {
    kind = -1;
    return 0;
  }
  kind = kindOf(c->front[i]);
  return getCabHPosition(c, i) - getCabHPosition(c, i + 1);
}

int getNewCabItemSize(cabinet* c, int kind, int size, int index) {
  const int n = count(c), cls = sizeClass(kind);
  if (hasSink(c) && !allowedWithSink(kind)) {
    userErr2(15408);
    return 0;
  }
  if (fixedFront(c)) {
    userErr2(15410);
    return 0;
  }
  if (c->type == 2 && (kind == 3 || kind == 5 || kind == 6)) {
    userErr2(15409);
    return 0;
  }
  int s = size > 0 ? size : defaultSize(cls);
  int bk = 0;
  const int b = getCabItemSize(c, index + 1, bk);
  // A new item of class 0 or 1 is made no taller than the item it goes above, unless that one is
  // of kind 3: a default of 112 above an item of 96 becomes 96.
  if (s > b && b > 0 && cls <= 1 && bk != 3) s = b;
  int lk = 0;
  const int last = getCabItemSize(c, n - 1, lk);
  int message = 0;
  // The last item must be the blank area, since it gives up the room. An empty column is refused
  // here too, because lk is then -1.
  if (lk != 2) {
    message = 15402;
    s = 0;
  } else if (n >= 7) {
    message = 15403;
    s = 0;
  } else {
    s = std::min(s, last);
  }
  if (s < minSize(cls)) s = 0;
  if (s == 0 && !message) message = 15402;
  if (message) userErr2(message);
  return s;
}

namespace {
// Moves items n-1 down to from one slot down, their tops lowered by size; returns the old top of
// item `from` (the floor line when from is n).
int shiftDown(cabinet* c, int n, int from, int size) {
  const int t = getCabHPosition(c, from);
  // Works from the bottom up, so each word is moved before the one above overwrites it. The count
  // is left to the caller.
  for (int i = n - 1; i >= from; --i)
    if (i + 1 < 7) c->front[i + 1] = make(kindOf(c->front[i]), topOf(c->front[i]) - size);
  return t;
}
}  // namespace

void insertNewCabItem(cabinet* c, int kind, int size, int index) {
  const int n = count(c), F = floorLine(c);
  if (n >= 7 || size <= 0 || index < -1 || index > n - 1) return;
  int t = 0;
  if (index == n - 1) {
    // A new last item rests on the floor line and the one above shrinks by itself: with F 64 and
    // size 112 the new top is 176, and a former last item with its top at 424 keeps 248.
    t = F + size;
    // When the item above would keep 8 or less, the new one takes its top and pushes it down
    // instead: from 180 it goes to 68.
    if (n > 0 && topOf(c->front[n - 1]) - 8 <= t) {
      --index;
      t = shiftDown(c, n, index + 1, size);
    }
  } else {
    t = shiftDown(c, n, index + 1, size);
  }
  c->front[index + 1] = make(kind, t);
  int m = n + 1;
  // An item left 8 or less above the floor line is dropped, which is how a used-up blank area
  // disappears.
  if (topOf(c->front[m - 1]) <= F + 8) --m;
  setCount(c, m);
}

// On a refusal neither size nor the cabinet has changed.
int changeCabItem(cabinet* c, int kind, int& size, int index) {
  const int n = count(c);
  if (index < 0 || index >= n) {
    userErr2(15405);
    return 1;
  }
  if (hasSink(c) && !allowedWithSink(kind)) {
    userErr2(15408);
    return 1;
  }
  if (c->type == 2 && (kind == 3 || kind == 5 || kind == 6)) {
    userErr2(15409);
    return 1;
  }
  int ck = 0;
  const int cs = getCabItemSize(c, index, ck);
  if (kind == 15 && ck != 15) {
    userErr2(15416);
    return 1;
  }
  if (ck == 15 && kind != 15) {
    userErr2(15412);
    return 1;
  }
  int s = size > 0 ? size : cs;
  // The blank area at the bottom gives up its room; the item itself may be that blank area, and
  // then it has only its own size to give.
  int lk = 0;
  const int lastSize = getCabItemSize(c, n - 1, lk);
  // An item of 112 over a blank area of 360 can grow to 472.
  const int most = cs + (lk == 2 && index != n - 1 ? lastSize : 0);
  s = std::min(s, most);
  if (s < minSize(sizeClass(kind))) {
    userErr2(15404);
    return 1;
  }
  if (ck == 15 && c->fixture) {
    const bool blankBelow = index == n - 2 && lk == 2;
    const int gap = (index == n - 1 || blankBelow) ? 0 : planGap();
    fixtHeader* f = c->fixture;
    // A flat symbol has no height to scale by: its scale stays as it is.
    if (f->height >= 0.01) {
      // The size follows the limited scale: 720 asked for a height of 20 without a gap means 2.25,
      // which is held to 2.0 and gives 640.
      const double scale = std::clamp((s - gap) / 16.0 / f->height, 0.5, 2.0);
      s = static_cast<int>(f->height * scale * 16 + gap);
      f->zScale = static_cast<float>(scale);
    }
  } else if (ck == 15) {
    kind = 2;
  }
  for (int i = index + 1; i < n; ++i) c->front[i] = make(kindOf(c->front[i]), topOf(c->front[i]) - (s - cs));
  int m = n;
  // The last item always reaches the floor line, so shrinking it by more than 8 needs a blank item
  // to end it: with its top at 424, going from 360 to 112 puts the blank at 312.
  if (index == n - 1 && s - cs < -8 && n < 7) {
    c->front[n] = make(2, topOf(c->front[index]) - s);
    m = n + 1;
  }
  c->front[index] = make(kind, topOf(c->front[index]));
  setCount(c, m);
  size = s;
  return 0;
}

void delCabItem(cabinet* c, int& index) {
  int n = count(c);
  if (index < 0 || index >= n) return;
  if (kindOf(c->front[index]) == 15 && c->fixture) {
    // The appliance's column goes back to the cabinet's own front; the item waits for OK or Cancel.
    if (holdForDelete) cHeapDelete(holdForDelete);
    holdForDelete = c->fixture;
    c->fixture = nullptr;
    c->defaultFront();
    index = -1;
    return;
  }
  const int F = floorLine(c);
  if (index < n - 1) {
    // The items below rise by the size d of the deleted one. A blank area at the end takes up the
    // freed room by itself; after another kind a blank of size d is added.
    const int d = topOf(c->front[index]) - topOf(c->front[index + 1]);
    for (int i = index + 1; i < n; ++i) c->front[i - 1] = make(kindOf(c->front[i]), topOf(c->front[i]) + d);
    --n;
    if (kindOf(c->front[n - 1]) != 2) c->front[n++] = make(2, F + d);
    // index now names the item that moved up. If it and the one above are both blank, the lower is
    // dropped and the upper reaches further down.
    if (index > 0 && kindOf(c->front[index - 1]) == 2 && kindOf(c->front[index]) == 2) {
      for (int i = index + 1; i < n; ++i) c->front[i - 1] = c->front[i];
      --n;
    }
  } else if (n > 1 && kindOf(c->front[index - 1]) == 2) {
    --n;
    // The blank item above now extends to the floor line, and index moves to it.
    --index;
  } else {
    c->front[index] = make(2, topOf(c->front[index]));
  }
  setCount(c, n);
}

int makeSpecial(cabinet* c, int kind) {
  if (kind == 0) {
    c->special = 0;
    return 1;
  }
  int message = 0;
  bool rightEnd = false;
  const bool back = c->connect[2] != nullptr, left = c->connect[0] != nullptr, right = c->connect[1] != nullptr;
  if (c->fixture) {
    message = 15425;
  } else if (kind == 1 || kind == 2) {
    // Kinds 1 and 2 need a neighbour behind and on exactly one side, so left == right refuses both
    // none and two.
    if (!back || left == right)
      message = 15421;
    else if (static_cast<int>(c->vGetlength()) < c->width)
      message = 15423;
    // With the neighbour on the left, the free end is the right one.
    rightEnd = left;
  } else if (kind == 3) {
    if (!back || left || right) message = 15424;
  } else {
    return 0;
  }
  if (message) {
    // A refusal leaves the end the cabinet had.
    userErr(message);
    return 0;
  }
  // The high four bits are kept and 8 marks the right end: kind 2 at the right gives 10 in the low
  // four bits.
  c->special = static_cast<BYTE>((c->special & 0xF0) | kind | (rightEnd ? 8 : 0));
  return 1;
}
