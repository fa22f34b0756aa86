// Joining lines and arcs into polylines, splitting them again, and snapping a new line's ends
// onto the figures they touch.
#include <cmath>
#include <new>
#include <vector>

#include "CADN/arcs.h"
#include "CADN/line.h"
#include "CADN/picture.h"
#include "CADN/point.h"
#include "CADN/polyline.h"
#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "platform/window.h"

namespace {
void invalidate(HWND hwnd, cadObjectC* f) {
  if (!hwnd || !f) return;
  RECT r;
  f->setRect(r);
  InvalidateRect(hwnd, &r, FALSE);
}

// Takes a member out of its polyline and puts it back in the drawing as a free figure.
void freeMember(polyLine* p, line* m) {
  p->members.pRemComp(m);
  m->owner = nullptr;
  m->outSide = 0;
  if (picture* pic = cadPicture()) pic->addA(m);
}

void deletePoly(polyLine* p) { cadDelete(p); }
}  // namespace

line* line::isLinkedTo(whichEnd e, whichEnd& ne) const {
  if (!owner) return nullptr;
  const int n = owner->numEdges();
  const int i = listIndex;
  const bool closed = owner->isClosed() != 0;
  line* nb = nullptr;
  if (e == chainStart()) {
    nb = i > 0 ? owner->member(i - 1) : closed && n > 1 ? owner->member(n - 1) : nullptr;
    ne = endEnd;
  } else {
    nb = i < n - 1 ? owner->member(i + 1) : closed && n > 1 ? owner->member(0) : nullptr;
    ne = startEnd;
  }
  if (nb && nb->reversed) ne = otherEnd(ne);
  return nb;
}

cadObjectC* line::connect(line* O, whichEnd& oe) {
  line* T = this;
  if (!O || O == T) return O;
  const location X = O->vgetLoc(oe);
  const whichEnd s = T->vgetLoc(endEnd).RoughDist(X) <= T->vgetLoc(startEnd).RoughDist(X) ? endEnd : startEnd;
  whichEnd ne;
  if (T->isLinkedTo(s, ne)) return O;
  whichEnd sT = s;  // follows the joined end of this figure if it turns round
  if (O->isLinkedTo(oe, ne)) {
    // A joined end has no room for a third figure: joining there would break the chain.
    error(123);
    return O;
  }
  picture* pic = cadPicture();
  polyLine* P = nullptr;
  if (!T->owner && !O->owner) {
    T->reversed = 0;
    O->reversed = 0;
    P = cHeapNew(new (std::nothrow) polyLine(4), 22);
    if (!P) return O;
    if (oe == s && O->reverse() != 0) oe = otherEnd(oe);
    if (pic) {
      pic->removeA(T);
      pic->removeA(O);
    }
    if (s == endEnd) {
      P->members.pAdd(T);
      P->members.pAdd(O);
    } else {
      P->members.pAdd(O);
      P->members.pAdd(T);
    }
    if (pic) pic->addA(P);
  } else if (!T->owner) {
    T->reversed = 0;
    if (pic) pic->removeA(T);
    P = O->owner;
    P->addLine(T, sT, O->reversed ? otherEnd(oe) : oe);
  } else if (!O->owner) {
    O->reversed = 0;
    if (pic) pic->removeA(O);
    P = T->owner;
    P->addLine(O, oe, T->reversed ? otherEnd(s) : s);
  } else {
    const whichEnd sc = T->reversed ? otherEnd(s) : s;
    const whichEnd f = O->reversed ? otherEnd(oe) : oe;
    polyLine* PT = T->owner;
    polyLine* PO = O->owner;
    if (f == sc && PT != PO) {
      // Head to head or tail to tail: O's chain turns round as it moves over.
      polyScan scan(O, sc == endEnd ? endEnd : startEnd);
      scan.setRemove();
      std::vector<line*> moved;
      while (line* m = scan.next()) moved.push_back(m);
      for (line* m : moved) {
        const int turned = m->reverse();
        if (m == O && turned) oe = otherEnd(oe);
        if (sc == endEnd)
          PT->members.pAdd(m);
        else
          PT->members.pAddNo(m, 0);
        m->owner = PT;
      }
      P = PT;
    } else if (PT == PO) {
      PT->setClosed(true);
      P = PT;
    } else {
      polyLine* into = sc == endEnd ? PT : PO;
      polyLine* from = into == PT ? PO : PT;
      std::vector<line*> moved;
      while (from->numEdges() > 0) {
        line* m = from->member(0);
        from->members.pRemNoComp(0);
        moved.push_back(m);
      }
      for (line* m : moved) {
        into->members.pAdd(m);
        m->owner = into;
      }
      P = into;
    }
    if (PT != P && PT->numEdges() == 0) deletePoly(PT);
    if (PO != P && PO->numEdges() == 0) deletePoly(PO);
  }
  T->owner = P;
  O->owner = P;
  P->initialize(1);
  T->discOwnedPoint(sT);
  O->discOwnedPoint(oe);
  cadNoteChange();
  return P;
}

void line::disconnect(whichEnd e) {
  whichEnd ne;
  line* N = isLinkedTo(e, ne);
  if (!N) return;
  polyLine* P = owner;
  const int n = P->numEdges();
  const int i = listIndex;
  cadNoteChange();
  // The joint in the chain's own terms: a reversed member meets its successor at its end 0.
  const whichEnd ce = reversed ? otherEnd(e) : e;
  if ((i == 0 && ce == startEnd) || (i == n - 1 && ce == endEnd)) {
    P->setClosed(false);
    P->initialize(1);
    return;
  }
  line* C = ce == startEnd ? this : N;
  const int k = C->listIndex;
  if (P->isClosed()) {
    P->setClosed(false);
    for (int r = 0; r < k; ++r) {
      line* m = P->member(0);
      P->members.pRemNoComp(0);
      P->members.pAdd(m);
    }
    P->initialize(1);
    return;
  }
  if (k == 1 || k == n - 1) {
    // A single member cut off at either end becomes a free figure again.
    freeMember(P, P->member(k == 1 ? 0 : n - 1));
    if (n == 2) {
      freeMember(P, P->member(0));
      deletePoly(P);
    } else {
      P->initialize(1);
    }
    return;
  }
  polyLine* Q = cHeapNew(new (std::nothrow) polyLine(k), 22);
  if (!Q) return;
  for (int r = 0; r < k; ++r) {
    line* m = P->member(0);
    P->members.pRemNoComp(0);
    Q->members.pAdd(m);
    m->owner = Q;
  }
  Q->copyLookOf(*P);
  P->initialize(1);
  Q->initialize(1);
  if (picture* pic = cadPicture()) pic->addA(Q);
}

cadObjectC* line::connectNew(HWND hwnd, int snapType, int erase) {
  line* carrier = this;
  cadObjectC* result = this;
  whichEnd far = endEnd;
  if (snapType == 1) {
    line* holder = this;
    whichEnd e = startEnd;
    result = carrier->snapLine(hwnd, &holder, e, erase);
    if (!result || !holder) return nullptr;
    carrier = holder;
    e = otherEnd(e);
    result = carrier->snapLine(hwnd, &holder, e, 0);
    if (!result || !holder) return nullptr;
    carrier = holder;
    far = e;
  }
  whichEnd ne;
  if (!carrier->isLinkedTo(far, ne)) carrier->lineEndPoint(hwnd, far);
  return result;
}

namespace {
// A member is repainted and held through its polyline.
cadObjectC* holdingFigure(cadObjectC* f) {
  if (f && isJoinable(f->which()) && static_cast<line*>(f)->owner) return static_cast<line*>(f)->owner;
  return f;
}
}  // namespace

cadObjectC* line::snapLine(HWND hwnd, line** holder, whichEnd& e, int erase) {
  return holdingFigure(snapEnd(hwnd, holder, e, erase));
}

cadObjectC* line::snapEnd(HWND hwnd, line** holder, whichEnd& e, int erase) {
  line* T = this;
  const location P = T->vgetLoc(e);
  if (holder) *holder = T;
  picture* pic = cadPicture();
  if (!pic) return T;
  // An end that is joined already snaps to nothing else.
  whichEnd te;
  if (T->isLinkedTo(e, te)) return T;
  double dist;
  whichEnd h;
  line* part = nullptr;
  cadObjectC* F0 = pic->findObject(&P, T, dist, h, &part, 0);
  if (!F0 || h >= 2) {
    F0 = pic->findObject(nullptr, T, dist, h, &part, 0);
    if (!F0 || h >= 2) return T;
  }
  if (F0->which() == cc::polyLine) {
    if (part == T) {
      // The line's own polyline: the member nearest besides the line itself, or else what
      // lies there besides the polyline.
      line* other = T;
      whichEnd oh = static_cast<whichEnd>(3);
      const double d = F0->DistToLoc(P, oh, &other);
      if (other != T && std::fabs(d) < picture::gSnapDist && oh < 2) {
        part = other, h = oh;
      } else {
        part = nullptr;
        F0 = pic->findObject(&P, F0, dist, h, &part, 0);
        if (!F0 || h >= 2) return T;
        if (F0->which() == cc::polyLine && !part) return T;
      }
    }
    if (F0->which() == cc::polyLine) {
      if (!part) return T;
      F0 = part;
    }
  }
  if (!isJoinable(F0->which())) return T;
  line* F = static_cast<line*>(F0);
  if (F == T) return T;
  const bool tLine = T->which() == cc::line;
  if (tLine && F->owner && !(F->which() == cc::line && F->parallelTo(*T, 0.03449))) {
    whichEnd nh;
    line* nb = F->isLinkedTo(h, nh);
    if (nb && nb->which() == cc::line && nb != T) F = nb, h = nh;
  }
  cadObjectC* result = nullptr;
  if (tLine && F->which() == cc::line && F->parallelTo(*T, 0.03449)) {
    invalidate(hwnd, F);
    const bool same = T->sameAngleAs(*F, 0.03449) != 0;
    const bool back = (e == h && same) || (e != h && !same);
    if (back) {
      if (!erase) return T;
      if (T->length + picture::gSnapDist > F->length) {
        if (holder) *holder = nullptr;
        cadDelete(T);
        invalidate(hwnd, F);
        cadDelete(F);
        return nullptr;
      }
    } else {
      whichEnd fh;
      if (F->isLinkedTo(h, fh)) return T;
    }
    whichEnd tn;
    const bool otherJoined = T->isLinkedTo(otherEnd(e), tn) != nullptr;
    const location Q = T->vgetLoc(otherEnd(e));
    double t = F->distAlong(h, Q);
    if (h == endEnd) t = -t;
    F->extendAlong(h, F->unitVector() * t);
    F->changedNow();
    cadDelete(T);
    if (holder) *holder = F;
    F->disconnect(h);
    result = F;
    if (otherJoined) result = F->snapLine(hwnd, holder, h, 0);
    line* carrier = holder && *holder ? *holder : F;
    if (carrier->owner) carrier->owner->setupRect();
    e = otherEnd(h);
    return result;
  }
  if (T->which() == cc::arcc || F->which() == cc::arcc) {
    if (T->which() == cc::arcc) {
      const location at = F->vgetLoc(h);
      T->moveEnd(e, at);
      // Recomputing the arc may have exchanged its ends.
      if (T->vgetLoc(e).RoughDist(at) > T->vgetLoc(otherEnd(e)).RoughDist(at)) e = otherEnd(e);
      result = F->connect(T, e);
    } else {
      // A joined end is not torn from its neighbour: no join can be made there.
      whichEnd fh;
      if (F->isLinkedTo(h, fh)) return T;
      invalidate(hwnd, F);
      F->moveEnd(h, P);
      result = F->connect(T, e);
      invalidate(hwnd, F);
    }
  } else {
    int par;
    const location X = T->getPvect().cross(F->getPvect(), par);
    // The ends that meet are the ones trimmed or extended. When the lines cross far from where
    // they touch (nearly parallel, or arcs whose chords cross elsewhere) or beyond the middle of
    // either, trimming there would turn a figure inside out or tear it from its other joint:
    // the end goes onto the other's end instead.
    const bool crossUsable = !par && X.DistToLoc(P) <= 4 * picture::gSnapDist &&
                             F->distAlong(h, X) < F->length / 2 && T->distAlong(e, X) < T->length / 2;
    if (!crossUsable) {
      // A line whose other end also lies there would shrink to nothing.
      if (F->vgetLoc(h).DistToLoc(T->vgetLoc(otherEnd(e))) < 0.01) return T;
      T->moveEnd(e, F->vgetLoc(h));
      result = F->connect(T, e);
    } else {
      T->extendToLoc(e, X);
      result = F->connect(T, e);
      // The join may have turned F round: its end at the crossing is the one nearer it.
      if (result != T) F->extendToLoc(F->closer(X), X);
    }
  }
  return result;
}

void line::lineEndPoint(HWND hwnd, whichEnd e) {
  picture* pic = cadPicture();
  if (!pic) return;
  const double keep = picture::gSnapDist;
  picture::gSnapDist = 0.01;
  point* p = pic->placePoint(hwnd, vgetLoc(e), 0);
  picture::gSnapDist = keep;
  if (!p) return;
  p->owner = this;
  p->ownerEnd = static_cast<int16>(e);
  if (pic->currPoint && pic->currPoint != p) pic->deletePoint(hwnd, pic->currPoint);
  pic->currPoint = p;
}
