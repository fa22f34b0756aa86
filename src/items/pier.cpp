/*
 * Places, draws and stores a pier, an opening that stands on a wall as a round or square post. The
 * depth worked out when the pier is made or moved feeds one placement vector, whose start is the
 * centre, whose direction is the wall's and whose length is half the width. Drawing and the screen
 * rectangle both work from that vector, so they agree. Saving and loading share one fixed record
 * layout.
 */
#include "items/pier.h"

#include <algorithm>
#include <cmath>

#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "items/fireplace.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "shell/shelllink.h"

pierO::pierO(double p, double diameter, whichSide s, subWall* o) : opening(p, s, o) {
  // The width must be set before adjusting, because the depth at a fireplace depends on it.
  width = diameter;
  adjust();
}

int16 pierO::which() const { return cc::pierO; }

void pierO::memCheck() { memCheckBlock(this, sizeof(pierO)); }

int pierO::adjust() {
  // Kinds above 2, and piers whose owner is not a wall, keep the depth they have.
  if (pierKind > 2 || !owner || owner->which() != cc::wall) return 0;
  double x = 0, d = 0;
  opening* c = static_cast<wall*>(owner)->openAtLoc(pos, x, d);
  depth = d;
  if (c && c->which() == cc::firePlaceO) {
    const auto* f = static_cast<const firePlaceO*>(c);
    const int a = f->fire.fireSide == 0 ? 1 : 0;
    // Brings the pier's far edge level with the fireplace's reach: with a half thickness of 3, a
    // fireplace depth of 20 and a width of 8, the centre lies at 19 and the edge at 23.
    depth = owner->halfthick(a) + f->depth - width / 2;
    if (a == 0) depth = -depth;
  }
  return 0;
}

pvector pierO::placement() const {
  if (!owner) return pvector();
  const vector u = owner->unitVector(), r = owner->unitVectRight();
  // Positive depth lies to the right of the wall's direction.
  const double k = owner->refOffset / 32.0 + depth;
  const location at = owner->locAlong(pos, startEnd);
  return pvector(location(at.x + r.x * k, at.y + r.y * k), vector(u.x, u.y, width * 0.5, owner->getAngle()));
}

void pierO::drawPier(HDC hdc, const pvector& p) const {
  const double r = p.vGetlength();
  const location c = p;
  bool pushed = false;
  if (hdc && cG) {
    const plan* pl = currentPlan();
    const COLORREF colour = pl ? pl->getColor(kindWalls) : 0;
    const int style = pierKind <= 2 ? 1 : 0;
    if (!(cG->penColor == colour && cG->penStyle == style && !printOrMeta())) {
      cG->penManage(hdc, style, colour, 0);
      pushed = true;
    }
  }
  if (pierKind == 1 || pierKind == 8) {
    drawCircle(hdc, c, r, 255, 3);
  } else if (pierKind == 2 || pierKind == 12) {
    vector d = p.unitVector();
    // Starts at the corner ahead and to the left, so the first side runs right across the front.
    location at(c.x + d.x * r + d.unitVectLeft().x * r, c.y + d.y * r + d.unitVectLeft().y * r);
    // Four sides, each a right angle to the right of the one before.
    d = d.unitVectRight();
    for (int i = 0; i < 4; ++i) {
      const location next(at.x + d.x * 2 * r, at.y + d.y * 2 * r);
      drawLine(hdc, at, next);
      at = next;
      d = d.unitVectRight();
    }
  }
  // Undoes the pen change above, and only if one was made.
  if (pushed) cG->penManage(hdc, 0, 0, -1);
}

void pierO::setRectp(RECT& r, const pvector& p) const {
  r = RECT{};
  if (!conv || conv->which() != cc::devTrans) return;
  const double k = p.vGetlength();
  const location e = p.getLoc(endEnd);
  const vector n = p.unitVector().unitVectRight();
  const location e2(e.x + n.x * k, e.y + n.y * k);
  const location opp(2 * p.location::x - e.x, 2 * p.location::y - e.y);
  tagFRECT f;
  static_cast<devTrans*>(conv)->bSetRect2(f, e, opp, e2);
  // Rounds outward and adds one more unit each way: 10.4 to 20.2 becomes 9 to 22.
  r = RECT{static_cast<LONG>(std::floor(f.left)) - 1, static_cast<LONG>(std::floor(f.top)) - 1,
           static_cast<LONG>(std::ceil(f.right)) + 1, static_cast<LONG>(std::ceil(f.bottom)) + 1};
}

void pierO::draw(HDC hdc) { drawPier(hdc, placement()); }

void pierO::setRect(RECT& r) { setRectp(r, placement()); }

std::vector<std::uint8_t> pierO::record() const {
  plat::ByteWriter w(recordSize);
  w.putI16(0, static_cast<int>(recordSize));
  w.putI16(2, cc::pierO);
  putOpeningPart(w, 4);
  w.putU8(44, pierKind);
  w.putU8(45, pierSpare);
  return w.take();
}

void pierO::write(pictIO& io) { writeRecord(io, record()); }

pierO* pierO::readRecord(const std::uint8_t* rec, std::size_t size) {
  // Only a record of exactly this size is read, so the offsets here must stay in step with those
  // written by record().
  if (!rec || size != recordSize) return nullptr;
  plat::ByteReader r(rec, size);
  int16 code = 0;
  if (!r.getI16(2, code) || code != cc::pierO) return nullptr;
  pierO* p = cHeapNew(new pierO(), 74);
  uint8_t kind = 0, spare = 0;
  if (!p->getOpeningPart(r, 4) || !r.getU8(44, kind) || !r.getU8(45, spare)) {
    // A half-read pier is freed here; on success the caller receives the new object.
    cHeapDelete(p);
    return nullptr;
  }
  p->pierKind = kind;
  p->pierSpare = spare;
  return p;
}
