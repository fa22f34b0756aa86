/*
 * Keeps lines and arcs as one chain and measures, transforms, copies, offsets and draws them
 * together. A member may run against the chain, which its reversed flag records, so the code asks
 * chainStart which end comes first. initialize sets the members' owner and has setupRect work out
 * the box and each member's outer side, which draw needs to choose between the two corner radii.
 * concentric offsets the members and lets conIntersect rejoin them. polyScan walks the chain in
 * either direction from a given member.
 */
#include "CADN/polyline.h"

#include <cmath>
#include <new>
#include <vector>

#include "CADN/arcs.h"
#include "CADN/line.h"
#include "CADN/picture.h"
#include "geometry/heapcheck.h"
#include "platform/bytes.h"

namespace {
// Indexed by whichEnd: the sign that turns a line's own direction so that it points away from that
// end.
constexpr double kSign[2] = {1.0, -1.0};
}  // namespace

polyLine::polyLine(int capacity) : members(capacity) {}

polyLine::~polyLine() {
  // The members are gathered first because pRem changes the list being walked. Owner is cleared
  // before the delete so that a member no longer refers to the dying chain.
  std::vector<line*> all;
  for (int i = 0; i < numEdges(); ++i)
    if (line* m = member(i)) all.push_back(m);
  for (line* m : all) {
    members.pRem(m);
    m->owner = nullptr;
    cadDelete(m);
  }
}

int16 polyLine::which() const { return cc::polyLine; }

line* polyLine::member(int i) const { return static_cast<line*>(members.at(i)); }

line* polyLine::getStart() const { return member(0); }

int polyLine::numEdges() const { return members.nextFree(); }

int polyLine::isClosed() const { return boxFlags & 1; }

void polyLine::setClosed(bool c) {
  boxFlags = static_cast<int16>(c ? (boxFlags | 1) : (boxFlags & ~1));
  changed();
}

pvector polyLine::getSide(int i) const {
  const int n = numEdges();
  if (n == 0) return pvector();
  // Index -1 gives the last side and index n the first, so neighbours can be asked for without a
  // range check. A reversed member is negated to run along the chain.
  if (i < 0) i = n - 1;
  if (i >= n) i = 0;
  line* m = member(i);
  const pvector c = m->getPvect();
  return m->reversed ? -c : c;
}

double polyLine::DistToLoc(const location& loc, whichEnd& end, line** part) {
  // On entry *part names a member to pass over; on return it names the nearest one. Distances are
  // signed, so their sizes are compared. If nothing is nearer than 32766, end and *part keep their
  // values.
  line* skip = part ? *part : nullptr;
  double best = 32766.0;
  for (int i = 0; i < numEdges(); ++i) {
    line* m = member(i);
    if (!m || m == skip) continue;
    whichEnd e = static_cast<whichEnd>(3);
    const double d = m->DistToLoc(loc, e, nullptr);
    if (std::fabs(d) < std::fabs(best)) {
      best = d, end = e;
      if (part) *part = m;
    }
  }
  return best;
}

void polyLine::initialize(int reset) {
  for (int i = 0; i < numEdges(); ++i)
    if (line* m = member(i)) {
      m->owner = this;
      m->flagWord = flagWord;
    }
  if (reset) outerRadius = innerRadius = -1.0;
  setupRect();
}

void polyLine::addLine(line* l, whichEnd& le, whichEnd pe) {
  if (!l) return;
  // Equal end names, such as end to end, would make the line run against its neighbour, so it is
  // reversed and le is updated for the caller.
  if (pe == le && l->reverse() != 0) le = otherEnd(le);
  if (pe == endEnd)
    members.pAdd(l);
  else
    members.pAddNo(l, 0);
  l->owner = this;
  changed();
}

void polyLine::setupRect() {
  const int n = numEdges();
  if (n == 0) return;
  double lo[2] = {32766.0, 32766.0}, hi[2] = {-32766.0, -32766.0};
  double top = -32766.0;
  line* T = nullptr;
  const int first = member(0)->reversed;
  for (int i = 0; i < n; ++i) {
    line* m = member(i);
    // For now outSide only tells which members run against the first one; the topmost member
    // settles below which value is the outer side.
    m->outSide = static_cast<int16>(m->reversed != first ? 1 : 0);
    double mlo[2], mhi[2];
    const int code = m->which();
    // An arc may bulge past its end points, so it is measured in two halves, a cirArc split at its
    // middle and an arcc at its joint.
    if (code == cc::cirArc) {
      cirArc* a = static_cast<cirArc*>(m);
      const location mid = a->middle();
      double l2[2], h2[2];
      arcc::setRectLog(mlo, mhi, a->getLoc(static_cast<whichEnd>(1 - a->side)), mid, a->center, a->radius);
      arcc::setRectLog(l2, h2, mid, a->getLoc(static_cast<whichEnd>(a->side)), a->center, a->radius);
      for (int k = 0; k < 2; ++k) mlo[k] = std::min(mlo[k], l2[k]), mhi[k] = std::max(mhi[k], h2[k]);
    } else if (code == cc::arcc) {
      arcc* a = static_cast<arcc*>(m);
      double l2[2], h2[2];
      arcc::setRectLog(mlo, mhi, a->vgetLoc(startEnd), a->joint, a->centers[0], a->radii[0]);
      arcc::setRectLog(l2, h2, a->joint, a->vgetLoc(endEnd), a->centers[1], a->radii[1]);
      for (int k = 0; k < 2; ++k) mlo[k] = std::min(mlo[k], l2[k]), mhi[k] = std::max(mhi[k], h2[k]);
    } else {
      const location a = m->vgetLoc(startEnd), b = m->vgetLoc(endEnd);
      mlo[0] = std::min(a.x, b.x), mlo[1] = std::min(a.y, b.y);
      mhi[0] = std::max(a.x, b.x), mhi[1] = std::max(a.y, b.y);
    }
    for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], mlo[k]), hi[k] = std::max(hi[k], mhi[k]);
    const double midY = (mlo[1] + mhi[1]) / 2;
    if (midY > top) top = midY, T = m;
  }
  // The box stands on the middle of its bottom edge and points up: x from 0 to 10 and y from 0 to
  // 4 give the base (5, 0), length 4 and height 10.
  location::x = (lo[0] + hi[0]) / 2;
  location::y = lo[1];
  vector::x = 0.0, vector::y = 1.0, vector::angle = 2;
  length = hi[1] - lo[1];
  height = hi[0] - lo[0];
  if (T) {
    // The space above the topmost member is outside. Running left to right that member must have
    // outSide 0, otherwise 1; when it does not, the whole chain is flipped.
    const double x0 = T->vgetLoc(startEnd).x, x1 = T->vgetLoc(endEnd).x;
    if ((x1 > x0 && T->outSide == 1) || (x1 <= x0 && T->outSide == 0))
      for (int i = 0; i < n; ++i) member(i)->outSide = static_cast<int16>(1 - member(i)->outSide);
  }
}

void polyLine::move(const vector& v) {
  box::move(v);
  for (int i = 0; i < numEdges(); ++i) member(i)->move(v);
}

void polyLine::resize(const location& c, double f) {
  box::resize(c, f);
  for (int i = 0; i < numEdges(); ++i) member(i)->resize(c, f);
  outerRadius *= f;
  innerRadius *= f;
}

void polyLine::rotate(const transform& t) {
  box::rotate(t);
  for (int i = 0; i < numEdges(); ++i) member(i)->rotate(t);
}

void polyLine::reshape(whichEnd e, double x) { box::reshape(e, x); }

void polyLine::concentric(double d) {
  box::concentric(d);
  const int n = numEdges();
  line* firstM = nullptr;
  whichEnd firstE = startEnd;
  line* prev = nullptr;
  for (int i = 0; i < n; ++i) {
    line* m = member(i);
    const double dd = m->which() == cc::arcc && m->outSide == 0 ? -d : d;
    m->concentric(dd);
    const whichEnd e = m->chainStart();
    // Both members must be offset before their join is worked out, so each is joined back to prev,
    // and the closing join of a closed chain waits until the loop is done.
    if (prev)
      conIntersect(m, e, prev, otherEnd(prev->chainStart()));
    else
      firstM = m, firstE = e;
    prev = m;
  }
  if (outerRadius > 0) outerRadius += d;
  // With innerRadius 2 and d 3 the result is -1, which draw takes as a sharp corner.
  if (innerRadius > 0) innerRadius -= d;
  if (isClosed() && firstM && prev && prev != firstM) conIntersect(firstM, firstE, prev, otherEnd(prev->chainStart()));
}

void polyLine::conIntersect(line* a, whichEnd ea, line* b, whichEnd eb) {
  if (!a || !b) return;
  const bool aLine = a->which() == cc::line, bLine = b->which() == cc::line;
  if (aLine && bLine) {
    int par;
    location x = a->getPvect().cross(b->getPvect(), par);
    if (par) {
      // Parallel pieces (a line broken in two) have no crossing: meet half way.
      const location p = a->vgetLoc(ea), q = b->vgetLoc(eb);
      x = location((p.x + q.x) / 2, (p.y + q.y) / 2);
    }
    a->extendToLoc(ea, x);
    b->extendToLoc(eb, x);
    return;
  }
  if (aLine || bLine) {
    line* ln = aLine ? a : b;
    const whichEnd el = aLine ? ea : eb;
    line* arc = aLine ? b : a;
    const whichEnd earc = aLine ? eb : ea;
    const double s = unitOf(ln->vgetVect(el)).sinewith(unitOf(arc->vgetVect(earc)));
    // At a nearly tangent join the crossing is poorly defined, so the ends stay where the offset
    // left them.
    if (!(std::fabs(s) > 0.0001)) return;
    const double R = arc->getRadius(earc);
    const location C = arc->getCenter(earc);
    const pvector lp = ln->getPvect();
    const pvector ch = lp.circleInt(C, R);
    if (!(ch.length > 0.0)) return;  // the line no longer reaches the circle
    const location p = lp.distAlong(el, C) > 0 ? ch.getLoc(el) : ch.getLoc(otherEnd(el));
    ln->extendToLoc(el, p);
    arc->aMoveEnd(earc, p);
    return;
  }
  // Two arcs: the crossing of their circles on the side of the larger one's end.
  const bool aLarger = a->getRadius(ea) >= b->getRadius(eb);
  line* A = aLarger ? a : b;
  line* B = aLarger ? b : a;
  const whichEnd eA = aLarger ? ea : eb, eB = aLarger ? eb : ea;
  const location CA = A->getCenter(eA), CB = B->getCenter(eB);
  const double RA = A->getRadius(eA), RB = B->getRadius(eB);
  const double c = CA.DistToLoc(CB);
  location p;
  if (!(c > 1e-9)) {
    // Concentric arcs have no crossing: each end slides along its radius to meet half way.
    const location pa = A->vgetLoc(eA), pb = B->vgetLoc(eB);
    const location mid((pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
    const vector da = mid - CA, db = mid - CB;
    if (!(da.length > 0.0) || !(db.length > 0.0)) return;
    A->aMoveEnd(eA, CA + vector(da.x, da.y, RA, 0));
    B->aMoveEnd(eB, CB + vector(db.x, db.y, RB, 0));
    return;
  }
  // A is the larger circle, so h is positive. With RA and RB 5 and c 6, h is 3 and w becomes 4:
  // the crossing lies 3 along the line of centres and 4 to the side where A's end already is.
  const double h = (c * c + RA * RA - RB * RB) / (2 * c);
  double w = RA * RA - h * h;
  w = w > 0 ? std::sqrt(w) : w;
  const pvector ab(CA, CB, 0);
  if (ab.DistToLoc(A->vgetLoc(eA)) < 0) w = -w;
  const double along2 = RA * RA - w * w;
  const double along = along2 > 0 ? std::sqrt(along2) : 0.0;
  p = CA + vector(ab.vector::x, ab.vector::y, along, 0) + ab.unitVectRight() * w;
  A->aMoveEnd(eA, p);
  B->aMoveEnd(eB, p);
}

cadObjectC* polyLine::makeCopy() {
  const int n = numEdges();
  polyLine* p = cHeapNew(new (std::nothrow) polyLine(n), 22);
  if (!p) return nullptr;
  picture* pic = cadPicture();
  if (pic) pic->addA(p);
  for (int i = 0; i < n; ++i) {
    line* m = member(i);
    cadObjectC* c = m->makeCopy();
    if (!c) continue;
    // A member belongs to its chain and not to the picture's own list, so the copy is taken out of
    // that list before it is added here.
    if (pic) pic->removeA(c);
    line* l = static_cast<line*>(c);
    // The copy keeps the member's direction in the chain, or the chain would break.
    l->reversed = m->reversed;
    p->members.pAdd(l);
  }
  p->copyLook(*this);
  p->boxFlags = static_cast<int16>(boxFlags & 1);
  p->outerRadius = outerRadius;
  p->innerRadius = innerRadius;
  p->initialize(0);
  return p;
}

void polyLine::draw(HDC hdc) {
  const int n = numEdges();
  if (n == 0) return;
  // pts holds 40 corners, so a longer chain is not filled. The fill comes before the outline,
  // which would otherwise be painted over.
  if (fillPattern != 255 && outerRadius <= 0 && innerRadius <= 0 && n <= maxFillPoints && isClosed()) {
    location pts[maxFillPoints];
    for (int i = 0; i < n; ++i) pts[i] = member(i)->vgetLoc(member(i)->chainStart());
    fillPoly(hdc, pts, n, fillPattern, fillColor);
  }
  picture* pic = cadPicture();
  const bool fillets = pic ? (pic->showFlags & 0x02) != 0 : true;
  line* firstM = member(0);
  whichEnd ne0;
  // When the first member is linked at its start, its trim there is known only after the last
  // corner, so a straight first member is drawn at the very end.
  const bool closedStart = firstM->isLinkedTo(firstM->chainStart(), ne0) != nullptr;
  location firstP1, prevQ0;
  bool prevFilleted = false, deferred = false;
  line* lastNext = nullptr;
  for (int i = 0; i < n; ++i) {
    line* M = member(i);
    const whichEnd e0 = M->chainStart(), e1 = otherEnd(e0);
    const location P0 = M->vgetLoc(e0);
    location P1 = M->vgetLoc(e1);
    whichEnd ne = startEnd;
    line* N = M->isLinkedTo(e1, ne);
    bool filleted = false;
    location Q0;
    if (N) {
      Q0 = N->vgetLoc(ne);
      if (fillets && M->which() == cc::line && N->which() == cc::line) {
        const vector vm = unitOf(*M), vn = unitOf(*N);
        const double s = vm.sinewith(vn) * kSign[ne];
        const int k = kSign[M->outSide & 1] * s < 0 ? 0 : 1;
        double r = k == 0 ? outerRadius : innerRadius;
        if (r > 0) {
          const double c = vm.coswith(vn) * kSign[e0] * kSign[ne];
          // q is the tangent of half the turning angle, so q * r is how far each line is cut back.
          // At a right angle s is 1 and c is 0, and radius 3 cuts off 3. A c near -1 is a fold
          // back and would divide by nearly zero.
          const double q = c <= -0.999 ? 999.0 : s / (1 + c);
          double t = std::fabs(q) * r;
          // A corner may use at most half of a line, as the corner at its other end needs the
          // rest: at a right angle with lengths 4 and 10 and radius 3, t and r both become 2.
          const double cap = std::min(M->length, N->length) / 2;
          if (t > cap) {
            t = cap;
            if (std::fabs(q) > 0) r = t / std::fabs(q);
          }
          P1 = M->locAlong(t, e1);
          Q0 = N->locAlong(t, ne);
          int par;
          const location centre = pvector(Q0, N->unitVectLeft()).cross(pvector(P1, M->unitVectLeft()), par);
          if (!par && r > 0) {
            const bool right = M->pvector::DistToLoc(centre) > 0;
            if ((right && e1 == startEnd) || (!right && e1 == endEnd))
              cadDrawArc(hdc, centre, r, P1, Q0);
            else
              cadDrawArc(hdc, centre, r, Q0, P1);
            filleted = true;
          } else {
            P1 = M->vgetLoc(e1);
            Q0 = N->vgetLoc(ne);
          }
        }
      }
    }
    if (M->which() != cc::line) {
      M->draw(hdc);
    } else if (i == 0 && closedStart) {
      firstP1 = P1;
      deferred = true;
    } else {
      cadDrawLine(hdc, i > 0 && prevFilleted ? prevQ0 : P0, P1);
    }
    prevQ0 = Q0;
    prevFilleted = filleted;
    lastNext = N;
  }
  if (deferred && lastNext && lastNext->which() == cc::line)
    cadDrawLine(hdc, prevFilleted ? prevQ0 : firstM->vgetLoc(firstM->chainStart()), firstP1);
}

void polyLine::putImage(plat::ByteWriter& w, std::size_t off) const {
  box::putImage(w, off);
  w.putI16(off + membersOffset, 0);
  w.putI16(off + membersOffset + 2, members.capacity());
  w.putI16(off + membersOffset + 4, members.nextFree());
  w.putI16(off + membersOffset + 6, members.lastSlot());
  w.putI32(off + membersOffset + 8, 0);
  w.putI16(off + membersOffset + 12, 0);
  w.putF64(off + outerRadiusOffset, outerRadius);
  w.putF64(off + innerRadiusOffset, innerRadius);
}

bool polyLine::getImage(plat::ByteReader& r, std::size_t off) {
  double orad, irad;
  // Both radii are read and checked before either is stored, so a failed read leaves the present
  // radii as they were.
  if (!(box::getImage(r, off) && r.getF64(off + outerRadiusOffset, orad) && r.getF64(off + innerRadiusOffset, irad)))
    return false;
  if (!allFinite({orad, irad})) return false;
  outerRadius = orad, innerRadius = irad;
  return true;
}

// --- polyScan ---

polyScan::polyScan(line* l, whichEnd d) : dir(static_cast<int16>(d)) {
  if (l && l->owner) {
    poly = l->owner;
    count = static_cast<int16>(poly->numEdges());
    first = -1;
    // The cursor starts one step short of l so that the first next() returns l itself: for index 2
    // walked forward it starts at 1.
    cursor = static_cast<int16>(l->listIndex + (d == whichEnd::startEnd ? -1 : 1));
  } else if (l) {
    single = l;
    cursor = -1;
  } else {
    cursor = 0;
  }
}

line* polyScan::next() {
  if (!poly) {
    if (single && cursor == -1) {
      cursor = 0;
      current = single;
      return single;
    }
    return nullptr;
  }
  const int n = poly->numEdges();
  if (n == 0) return nullptr;
  int c = cursor + (dir == 0 ? 1 : -1);
  if (c < 0 || c >= n) {
    if (!poly->isClosed()) return nullptr;
    c = c < 0 ? n - 1 : 0;
  }
  if (poly->isClosed() && first >= 0 && c == first) return nullptr;
  cursor = static_cast<int16>(c);
  if (first < 0) first = cursor;
  current = poly->member(cursor);
  // Taking a member out opens the chain. Walking forward, the cursor also steps back one, since
  // the next member moves down into the gap.
  if (remove && current) {
    poly->members.pRemNoComp(cursor);
    if (dir == 0) --cursor;
    --count;
    poly->boxFlags = static_cast<int16>(poly->boxFlags & ~1);
  }
  return current;
}

whichEnd polyScan::startEnd() const {
  // This is the end at which the walk enters the current member; a reversed member is entered at
  // the opposite one.
  const int r = current ? current->reversed : 0;
  return static_cast<whichEnd>(r ? 1 - dir : dir);
}
