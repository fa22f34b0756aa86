// A cabinet's sizes and front: the default front, the label position, and the size changes
// that keep the front items and a carried library item in step.
#include <algorithm>
#include <cmath>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"

// Kept in inches; setHeight converts it to sixteenths (4.0 gives 64) and counts it only when the
// cabinet's bottom is at 0.
double toeHeight = 4.0;

namespace {

// The built-in block is filled once, on first use, and serves when there is no current plan or the
// plan has no block of its own. The units differ by field: getWidthVals takes minWidth as it
// stands but divides widthStep by 16, so 48 gives a step of 3.
const cabDefaultBlock& defaults() {
  static cabDefaultBlock builtIn = [] {
    cabDefaultBlock b;
    b.minWidth = 9, b.widthStep = 48, b.counterThick = 24, b.counterOverhang = 16, b.panelGap = 16;
    b.wallBottom = 864;
    const int16 tops[3] = {576, 1344, 1344}, depths[3] = {384, 384, 192};
    for (int i = 0; i < 3; ++i) b.height[i] = tops[i], b.width[i] = 384, b.depth[i] = depths[i];
    return b;
  }();
  plan* p = currentPlan();
  return p && p->cabDefaults ? *p->cabDefaults : builtIn;
}

// Without a current plan this is false, so setWidth and setCDepth leave a library item's scales
// alone.
bool resizeOn() {
  plan* p = currentPlan();
  return p && (p->planFlags & 0x0004);
}

bool keepsSize(const fixtHeader* f) { return f->flags & fixtHeader::cabinetFlags; }

// floor(size + 0.9): the whole inches a library item's drawing is scaled against.
double wholeSize(float s) { return std::floor(static_cast<double>(s) + 0.9); }

// A divisor below this would make the scale meaningless (a 2D symbol has no height).
constexpr double kMinDivisor = 0.5;

}  // namespace

void cabinet::labelPosition() {
  // A corner cabinet of type 0 or 1 gets a fixed position, but the test on length at the end still
  // overrides it.
  if (cornerSize && (type == 0 || type == 1)) {
    labelPos = 18;
  } else {
    switch (type) {
      // A length of 24 gives 18.01, stored as 18. The clamp comes before the cast because a long
      // cabinet's value may not fit in eight bits.
      case 0: labelPos = static_cast<int8_t>(std::clamp(std::trunc(length - 5.99), -128.0, 127.0)); break;
      case 1: labelPos = 12; break;
      case 2: labelPos = 6; break;
      default: break;
    }
  }
  if (length <= 13) labelPos = 6;
}

// Rebuilds the front from the current width and heights, so both must be set before the call. Tops
// are in sixteenths on the same base as topHeight. With the built-in block, a type 0 cabinet with
// its top at 576 gets a drawer at 576 - 24 - 16 = 536 and, if it is more than 160 high, a door at
// 536 - 96 - 16 = 424.
void cabinet::defaultFront() {
  const cabDefaultBlock& d = defaults();
  const int doorKind = width > 24 && !cornerSize ? cabFront::dblDoorR : cabFront::rightDoor;
  const int t = topHeight, panel = d.panelGap, counter = d.counterThick;
  int n = frontCount();
  switch (type) {
    case 2:
      front[0] = cabFront::make(doorKind, t - panel);
      n = 1;
      break;
    case 0:
    case 1:
      if (cornerSize) {
        front[0] = cabFront::make(9, t - 12 - (type == 0 ? counter : 0));
        n = 1;
      } else if (type == 0) {
        const int f = t - counter - panel;
        front[0] = cabFront::make(cabFront::drawer, f);
        n = 1;
        if (topHeight - bottomHeight > 160) {
          front[1] = cabFront::make(doorKind, f - 96 - panel);
          n = 2;
        }
      } else {
        front[0] = cabFront::make(doorKind, t - panel);
        front[1] = cabFront::make(doorKind, t / 2);
        n = 2;
      }
      break;
    default:
      return;  // a shelf keeps its front
  }
  // The item count replaces everything in frontInfo except the back door flag.
  frontInfo = static_cast<BYTE>((frontInfo & fiBackDoors) | n);
}

void cabinet::setWidth(int w) {
  width = static_cast<int16>(w);
  if (cornerSize) return;
  const int n = frontCount();
  for (int i = 0; i < n; ++i) {
    const int k = cabFront::kind(front[i]), t = cabFront::top(front[i]);
    // Single and double doors of the same hand lie two kinds apart, so adding or subtracting 2
    // keeps the hand. The limit of 24 is the one defaultFront uses.
    if (width > 24 && (k == cabFront::leftDoor || k == cabFront::rightDoor))
      front[i] = cabFront::make(k + 2, t);
    else if (width <= 24 && (k == cabFront::dblDoorL || k == cabFront::dblDoorR))
      front[i] = cabFront::make(k - 2, t);
  }
  if (!fixture || keepsSize(fixture) || !resizeOn()) return;
  const double w0 = wholeSize(fixture->width);
  if (w0 < kMinDivisor) return;
  // An item 29.5 wide counts as 30, so a cabinet width of 36 gives a scale of 1.2. If the item
  // must keep its proportions, the depth scale follows and the cabinet's length is recomputed from
  // it.
  fixture->xScale = static_cast<float>(width / w0);
  if (fixture->changeBothDimen()) {
    const double d0 = wholeSize(fixture->depth);
    fixture->yScale = fixture->xScale;
    length = fixture->yScale * d0;
  }
}

void cabinet::setCDepth(double d) {
  if (fixture && !keepsSize(fixture) && resizeOn()) {
    const double d0 = wholeSize(fixture->depth), w0 = wholeSize(fixture->width);
    if (d0 >= kMinDivisor) {
      fixture->yScale = static_cast<float>(d / d0);
      if (fixture->changeBothDimen() && w0 >= kMinDivisor) {
        // Width is kept whole, so the scale is taken again from the rounded width and the depth
        // gives way. For a 30 by 24 item and a requested depth of 25, the width becomes 31.25,
        // rounded to 31, the scale 31/30, and the depth 24.8.
        width = static_cast<int16>(std::floor(fixture->yScale * w0 + 0.5));
        fixture->xScale = fixture->yScale = static_cast<float>(width / w0);
        d = fixture->yScale * d0;
      }
    }
  }
  length = d;
}

// Takes sixteenths. The front is shifted and then trimmed or extended, next come the links to
// neighbours, and the item's height scale is set last. The old heights must be read before they
// are overwritten, since both differences depend on them.
void cabinet::setHeight(int top, int bottom) {
  const int dTop = top - topHeight;
  // Change in overall height: raising the bottom from 864 to 880 under a fixed top gives dTop 0
  // and dSize -16, so the items stay put but the lowest may no longer fit.
  const int dSize = dTop - (bottom - bottomHeight);
  int n = frontCount();
  // Front items ride with the cabinet's top, and no top goes below 0.
  if (dTop)
    for (int i = 0; i < n; ++i)
      front[i] = cabFront::make(cabFront::kind(front[i]), std::max(0, cabFront::top(front[i]) + dTop));
  topHeight = static_cast<int16>(top);
  bottomHeight = static_cast<int16>(bottom);
  const int toe = bottom == 0 ? static_cast<int>(std::lround(toeHeight * 16)) : 0;
  if (dSize < 0 && n > 0) {
    const int first = cabFront::top(front[0]);
    // Works upward from the lowest item, which is the last in the array, and stops at the first
    // one that still fits.
    while (n > 0) {
      const int i = n - 1;
      int k = cabFront::kind(front[i]);
      const int t = cabFront::top(front[i]);
      if (k == cabFront::appliance && fixture) {
        const double h = fixture->height;
        if (h >= kMinDivisor) {
          // The largest height scale that fits, leaving 16 below the item's top and room for the
          // toe. With t 536, bottom 0 and toe 64, 456 sixteenths remain, or 28.5 inches; an item
          // 30 high may have a scale of at most 0.95.
          const double s = ((t - bottom - toe) - 16) / 16.0 / h;
          if (!(fixture->zScale > s)) break;
          if (s >= 0.5) {
            fixture->zScale = static_cast<float>(s);
            break;
          }
          // Under half size the library item is given up and its place becomes a blank, which must
          // still pass the size test below. Clearing the member also makes the final scale step
          // skip it.
          fixtHeader* f = fixture;
          fixture = nullptr;
          cHeapDelete(f);
          front[i] = cabFront::make(cabFront::blank, t);
          k = cabFront::blank;
        } else {
          break;  // a symbol without height has no height scale to shrink
        }
      }
      // An item needs 32 sixteenths above the bottom, or 96 for kinds from 8 up. Once one is
      // dropped, the next higher item becomes the lowest and is tested in turn.
      if (t - bottom < 32 || (k >= 8 && t - bottom < 96)) {
        --n;
        continue;
      }
      break;
    }
    // If nothing fitted, one blank takes the place of the first item, provided at least 8
    // sixteenths remain for it.
    if (n == 0 && first - bottom >= 8) {
      front[0] = cabFront::make(cabFront::blank, first);
      n = 1;
    }
    frontInfo = static_cast<BYTE>((frontInfo & fiBackDoors) | n);
  } else if (dSize > 0) {
    if (n == 0 && top - bottom > 64) {
      // This relies on topHeight and bottomHeight already holding the new values.
      defaultFront();
    } else if (n > 0) {
      const int k = cabFront::kind(front[n - 1]), t = cabFront::top(front[n - 1]);
      const bool drawerGrows = (k == cabFront::drawer || k == cabFront::dblDrawer) && n < 6 && t - bottom > 192 &&
                               dSize >= 80;
      const bool applianceGrows = k == cabFront::appliance && fixture && n < 6 && dSize >= 16;
      if (drawerGrows || applianceGrows) {
        // The added space becomes a blank under the lowest item: bottom 0, toe 64 and growth 96
        // put its top at 160. The n < 6 tests keep the index at 5 or below.
        front[n] = cabFront::make(cabFront::blank, bottom + toe + dSize);
        ++n;
        frontInfo = static_cast<BYTE>((frontInfo & fiBackDoors) | n);
      }
    }
  }
  if (dTop) unlinkCorners();
  if (type == 2) {
    for (int s = 0; s < 3; ++s) {
      lobject* o = connect[s];
      if (!o || o->which() != cc::cabinet) continue;
      const cabinet* c = static_cast<const cabinet*>(o);
      // Heights that merely touch count as apart, so the link is cut then too.
      if (topHeight <= c->bottomHeight || c->topHeight <= bottomHeight) disconnect(s);
    }
  }
  // Whole inches only: a height of 570 sixteenths counts as 35. This replaces any scale set while
  // trimming and does not depend on resizeOn.
  if (fixture && !keepsSize(fixture) && fixture->height >= kMinDivisor)
    fixture->zScale = static_cast<float>(std::trunc((topHeight - bottomHeight) / 16.0) / fixture->height);
}

void cabinet::getWidthVals(double& step, double& min, double& max) {
  const cabDefaultBlock& d = defaults();
  max = maxSize;
  // The lower bound of 1 also protects the division by step further down.
  step = type == 3 ? 1 : std::max(1, d.widthStep / 16);
  const int kind = special & 7;
  if (cornerSize) {
    min = 0;
    max = width;
  } else if (kind == 1 || kind == 2) {
    // For these kinds the width may not exceed the length; getDepthVals keeps the same rule from
    // its side by using width as the minimum.
    min = 3;
    max = length;
  } else if (!fixture || keepsSize(fixture)) {
    min = d.minWidth;
    // Rounds the item's width up to a multiple of step. The small subtraction keeps exact
    // multiples: with step 3, a width of 30 stays 30 while 30.5 becomes 33.
    if (fixture && fixture->width > min) min = (std::trunc((fixture->width - 0.0001) / step) + 1) * step;
  } else if (resizeOn()) {
    min = fixture->width / 2.0;
    step = 1;
  } else {
    min = 0;
  }
}

void cabinet::getDepthVals(double& step, double& min, double& max) {
  step = 1;
  max = maxSize;
  const int kind = special & 7;
  if (cornerSize) {
    min = 0;
    max = length;
  } else if (kind == 1 || kind == 2) {
    min = width;
  } else if (!fixture) {
    min = 6;
  } else if (keepsSize(fixture)) {
    min = fixture->depth + 1;
  } else {
    min = resizeOn() ? fixture->depth / 2.0 : 0;
  }
}

// Returns null when no cabinet suits, and then along and across keep the caller's values.
// Otherwise they hold signed distances, negative inside the cabinet.
cabinet* cabinet::findCab(const location& at, int t, double& along, double& across) {
  plan* p = currentPlan();
  if (!p) return nullptr;
  if (t == 4) t = 1;
  cabinet* best = nullptr;
  double bestScore = 32766;
  alistScan s(p->cabList);
  while (lobject* o = s.next()) {
    cabinet* c = static_cast<cabinet*>(o);
    const int ct = c->type;
    bool suits;
    if (t == 0)
      suits = ct == 0 || ct == 1;
    else if (t == 1)
      suits = true;
    else if (t == 3)
      suits = ct == 2 || ct == 3;
    else
      suits = ct != 0;
    if (!suits) continue;
    const double ac = std::fabs(c->DistToLoc(at)) - c->width / 2;
    const double al = std::fabs(c->distAlong(startEnd, at) - c->length / 2) - c->length / 2;
    // The larger of the two distances decides: 3 beyond the end but 2 inside the side scores 3. A
    // point inside scores below zero, so a cabinet that contains it beats one that does not.
    const double score = std::max(ac, al);
    if (score < bestScore) {
      bestScore = score;
      best = c;
      along = al;
      across = ac;
    }
  }
  return best;
}
