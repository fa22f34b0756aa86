#include "CADN/modclass.h"

#include <cmath>

#include "CADN/box.h"
#include "CADN/gridsnap.h"
#include "CADN/line.h"
#include "CADN/picture.h"
#include "CADN/point.h"
#include "CADN/polyline.h"
#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

bool lineLike(int code) {
  return code == cc::line || code == cc::arcc || code == cc::cirArc || code == cc::northPoint ||
         code == cc::dimenLine2;
}

location mid(const location& a, const location& b) { return location((a.x + b.x) / 2, (a.y + b.y) / 2); }

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

}  // namespace

modClass* modClass::startEdit(HWND w, int mode, LPARAM position, cadObjectC* except, picture* pict) {
  devTrans* view = cadView();
  if (!view || !pict || position == 0) return nullptr;
  const POINT p = unpack(position);
  modClass* t = nextCadItem(w, view->toLog(location(p.x, p.y)), except, pict);
  if (t) {
    t->mode = static_cast<int16>(mode);
    t->armed = 0;  // the release of the selecting click arms it
  }
  return t;
}

modClass* modClass::nextCadItem(HWND w, const location& at, cadObjectC* except, picture* pict) {
  devTrans* view = cadView();
  if (!view || !pict) return nullptr;
  double d = 0;
  whichEnd e = static_cast<whichEnd>(3);
  line* part = nullptr;
  cadObjectC* f = pict->findObject(&at, except, d, e, &part, picture::mSpecial);
  if (!f) return nullptr;
  modClass* t = cHeapNew(new modClass, 34);
  t->figure = f;
  t->part = part;
  t->hitDist = d;
  t->hitEnd = static_cast<int16>(e);
  t->pict = pict;
  t->mode = 200;
  t->pressLoc = at;
  t->startPt = view->toDev(at);
  t->savedView = view->toDevT;
  const int code = f->which();
  const location s = f->getLoc(startEnd), en = f->getLoc(endEnd);
  // A double arc turns about the middle of its two centres, a circular arc about its centre,
  // everything else about its middle.
  if (code == cc::arcc)
    t->centre = mid(static_cast<line*>(f)->getCenter(startEnd), static_cast<line*>(f)->getCenter(endEnd));
  else if (code == cc::cirArc)
    t->centre = static_cast<line*>(f)->getCenter(startEnd);
  else
    t->centre = mid(s, en);
  t->itemCentre = t->centre;
  if (picture::mRotPt)
    if (point* p0 = pict->currentPoint()) t->centre = location(p0->x, p0->y);
  t->centreDev = view->toDev(t->centre);
  t->highlight(w);
  t->makeHandles(w);
  t->armed = 1;
  return t;
}

modClass::~modClass() = default;

void modClass::highlight(HWND w) {
  if (!figure) return;
  figure->tdraw(w, 0);
  highlighted = static_cast<int16>(!highlighted);
}

void modClass::makeHandles(HWND w) {
  devTrans* view = cadView();
  if (!view || !figure) return;
  const int code = figure->which();
  auto put = [&](int i, const location& plan, int kind) {
    const location d = view->toDev(plan);
    handles[i].x = static_cast<int16>(trunc32(d.x));
    handles[i].y = static_cast<int16>(trunc32(d.y));
    handles[i].kind = static_cast<BYTE>(kind);
  };
  if (lineLike(code)) {
    line* l = static_cast<line*>(figure);
    const location s = l->vgetLoc(startEnd), e = l->vgetLoc(endEnd);
    const double size = std::min(std::min(0.16 * l->length, 3.5) * view->devOvrLog(), 5.0);
    handleSize = hitTol = static_cast<int16>(std::max(size, 2.0));
    editGen::makeHandles(4);
    put(0, s, code == cc::northPoint ? 10 : 1);
    put(1, e, code == cc::northPoint ? 10 : 1);
    put(2, mid(s, e), 1);
    put(3, s + (e - s) * 0.25, code == cc::northPoint ? 10 : 1);
  } else {
    box* b = static_cast<box*>(figure);
    const int n = b->numEdges();
    handleSize = hitTol = static_cast<int16>(std::max(std::min(2.5 * view->devOvrLog(), 5.0), 2.0));
    editGen::makeHandles(2 * n + 2);
    for (int i = 0; i < n; ++i) {
      const pvector side = b->getSide(i);
      put(i, mid(side.getLoc(startEnd), side.getLoc(endEnd)), 1);
      put(n + i, side.getLoc(startEnd), 1);
    }
    put(2 * n, centre, 1);
    RECT r{0, 0, 0, 0};
    cadRectOf(*figure, r);
    handles[2 * n + 1].x = handles[2 * n].x;
    handles[2 * n + 1].y = static_cast<int16>(r.top - 10);
    handles[2 * n + 1].kind = code == cc::circle || code == cc::layoutBox ? 10 : 2;
  }
  drawHandles(w, 5);
}

editGen* modClass::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  devTrans* view = cadView();
  if (handles && numHandles > 0) {
    if (HDC dc = GetDC(w)) {
      paintHandles(dc);
      ReleaseDC(w, dc);
    }
  }
  const int code = figure ? figure->which() : 0;
  int type = 0;
  if (position != 0 && view && figure && currHandle >= 0) {
    if (lineLike(code)) {
      if (currHandle == 2) type = 251;
      else if (currHandle == 3 && code == cc::line) type = 253;
      else if (currHandle == 3 && picture::mState == 252 && (code == cc::arcc || code == cc::cirArc)) type = 252;
      else if (currHandle <= 1 && (code == cc::arcc || code == cc::cirArc)) type = 254;
    } else {
      const int n = static_cast<box*>(figure)->numEdges();
      if (currHandle == 2 * n) type = 251;
      else if (currHandle == 2 * n + 1 && code != cc::circle) type = 257;
      else if (currHandle < n && (code == cc::box || code == cc::oval || code == cc::circle)) type = 254;
      else if (currHandle < n && code == cc::polyLine && componentSetup()) type = 254;
      // Only a box's corners round here; the fillet of any other figure is refused.
      else if (currHandle >= n && currHandle < 2 * n && picture::mState == 255 && code == cc::box) type = 255;
      else if (currHandle >= n && currHandle < 2 * n && picture::mState == 252) type = 252;
    }
  }
  if (!type) {
    // Nothing to drag: the press is handled afresh, which selects what lies there.
    if (highlighted) highlight(w);
    numHandles = 0;
    return nullptr;
  }
  const POINT p = unpack(position);
  startPt = location(p.x, p.y);
  pressLoc = view->toLog(startPt);
  editType = static_cast<int16>(type);
  offset = offsetStep = 0.0;
  if (type == 255) filletSetup();
  if (type == 252 && !resizeSetup(code)) type = 0;
  if (!type) {
    if (highlighted) highlight(w);
    numHandles = 0;
    return nullptr;
  }
  if (type == 254 && code == cc::polyLine) guide = pvector(pressLoc, static_cast<const vector&>(guide));
  if (type == 254 && lineLike(code)) hitEnd = currHandle;
  if (type == 254 && code != cc::polyLine && !lineLike(code)) {
    box* b = static_cast<box*>(figure);
    hitEnd = currHandle;
    alongSide = hitEnd >= 2;
    baseLen = alongSide ? b->length : b->height;
    const vector u = b->unitVector();
    const double dx = pressLoc.x - b->location::x, dy = pressLoc.y - b->location::y;
    baseDist = alongSide ? dx * u.x + dy * u.y - b->length / 2 : b->pvector::DistToLoc(pressLoc);
    pvector side = b->getSide(hitEnd);
    gSnapSetup(pvector(side.getLoc(endEnd), side.getLoc(startEnd), 0));
  }
  if (type == 253) {
    line* l = static_cast<line*>(figure);
    pvector ref = *l;
    if (!l->outSide) ref = pvector(l->getLoc(endEnd), l->getLoc(startEnd), l->angle ? -l->angle : 0);
    gSnapSetup(ref);
  }
  SetCapture(w);
  captured = 1;
  execEdit(w, position);
  return this;
}

double modClass::rotationAngle() const {
  const double a0 = std::atan2(pressLoc.y - centre.y, pressLoc.x - centre.x);
  const double a1 = std::atan2(dragLoc.y - centre.y, dragLoc.x - centre.x);
  double a = std::remainder(a1 - a0, 2 * M_PI);
  if (picture::mRotJump > 0.001) return std::round(a / picture::mRotJump) * picture::mRotJump;
  if (picture::mRangle) {
    location p = pressLoc, q = dragLoc;
    angleX::stdAngle(centre, p);
    angleX::stdAngle(centre, q);
    a = std::remainder(std::atan2(q.y - centre.y, q.x - centre.x) - std::atan2(p.y - centre.y, p.x - centre.x),
                       2 * M_PI);
  }
  return a;
}

void modClass::preview(HWND w) {
  devTrans* view = cadView();
  if (!view || !figure) return;
  if (editType == 251) {
    view->toDevT = savedView;
    view->toDevT.settrans(tTranslate, currPt.x - startPt.x, currPt.y - startPt.y);
    view->setMatrices();
  } else if (editType == 257) {
    view->toDevT = savedView * rotation;
    view->setMatrices();
  } else if (editType == 252) {
    transform scale;
    scale.settrans(tTranslate, -centre.x, -centre.y);
    scale.settrans(tScale, factor, 0);
    scale.settrans(tTranslate, centre.x, centre.y);
    view->toDevT = savedView * scale;
    view->setMatrices();
  }
  figure->tdraw(w, 0);
  if (editType == 251 || editType == 257 || editType == 252) {
    view->toDevT = savedView;
    view->setMatrices();
  }
  previewed = static_cast<int16>(!previewed);
}

void modClass::execEdit(HWND w, LPARAM position) {
  devTrans* view = cadView();
  if (!view || !figure) return;
  if (highlighted) highlight(w);
  if (previewed) preview(w);
  const POINT p = unpack(position);
  currPt = location(p.x, p.y);
  dragLoc = view->toLog(currPt);
  if (editType == 253) {
    line* l = static_cast<line*>(figure);
    double raw = l->pvector::DistToLoc(dragLoc) - l->pvector::DistToLoc(pressLoc);
    if (!l->outSide) raw = -raw;
    if (picture::mConJump > 0.0001) raw = std::trunc(raw / picture::mConJump) * picture::mConJump;
    else if (picture::mGrid[picture::gI] != 0) gSnapCorrect(raw);
    offsetStep = raw - offset;
    offset = raw;
    if (offsetStep != 0.0) figure->concentric(offsetStep);
    showLengthPad(std::fabs(offset));
  } else if (editType == 254 && lineLike(figure->which())) {
    moveArcEnd();
  } else if (editType == 254 && figure->which() == cc::polyLine) {
    const double dx = dragLoc.x - pressLoc.x, dy = dragLoc.y - pressLoc.y;
    double raw = dx * guide.vector::x + dy * guide.vector::y;
    if (picture::mConJump > 0.0001) raw = std::trunc(raw / picture::mConJump) * picture::mConJump;
    else if (picture::mGrid[picture::gI] != 0) gSnapCorrect(raw);
    componentMove(raw);
  } else if (editType == 255) {
    filletMod();
  } else if (editType == 252) {
    factor = getFactor();
    showLengthPad(factor);
  } else if (editType == 254) {
    box* b = static_cast<box*>(figure);
    const vector u = b->unitVector(), right = b->unitVectRight();
    const double dx = dragLoc.x - pressLoc.x, dy = dragLoc.y - pressLoc.y;
    const double t = alongSide ? dx * u.x + dy * u.y : dx * right.x + dy * right.y;
    double raw = t * (hitEnd == 0 || hitEnd == 2 ? -1.0 : 1.0);
    if (picture::mConJump > 0.0001) raw = std::trunc(raw / picture::mConJump) * picture::mConJump;
    else if (picture::mGrid[picture::gI] != 0) gSnapCorrect(raw);
    // A side never passes the one across from it.
    if (baseLen + raw < 0.01) raw = 0.01 - baseLen;
    offsetStep = raw - offset;
    offset = raw;
    dragValue = baseLen + offset;
    if (offsetStep != 0.0) b->reshape(static_cast<whichEnd>(hitEnd), dragValue);
    showLengthPad(dragValue);
  } else if (editType == 257) {
    const double a = rotationAngle();
    cosA = std::cos(a), sinA = std::sin(a);
    if (std::fabs(sinA) < 1e-7) sinA = 0;
    else if (std::fabs(cosA) < 1e-7) cosA = 0;
    rotMatrix(centre, cosA, sinA, rotation);
    showAnglePad(a);
  }
  preview(w);
}

void modClass::finishEdit(HWND w) {
  devTrans* view = cadView();
  if (captured) {
    ReleaseCapture();
    captured = 0;
  }
  if (previewed) preview(w);
  if (view) {
    view->toDevT = savedView;
    view->setMatrices();
  }
  if (!figure) return;
  if (editType == 251) figure->move(dragLoc - pressLoc);
  else if (editType == 257) figure->rotate(rotation);
  else if (editType == 252 && factor > 0) figure->resize(centre, factor);
  const int was = figure->which();
  if ((was == cc::line || was == cc::arcc || was == cc::cirArc) && editType && editType != 256 &&
      picture::gSnapType == 1 && !static_cast<line*>(figure)->owner) {
    // The edited figure joins what its ends now touch, end 0 first, each on the line that
    // then holds the end.
    figure->changedNow();
    line* holder = static_cast<line*>(figure);
    whichEnd e = startEnd;
    cadObjectC* f = holder->snapLine(w, &holder, e, 0);
    if (f && holder) {
      e = otherEnd(e);
      f = holder->snapLine(w, &holder, e, 0);
    }
    figure = f;
    if (!figure) {
      InvalidateRect(w, nullptr, TRUE);
      return;
    }
  }
  if (figure->which() == cc::polyLine && editType != 255) static_cast<polyLine*>(figure)->setupRect();
  if (editType) figure->changedNow();
  const int code = figure->which();
  if (code == cc::line || code == cc::arcc || code == cc::cirArc || code == cc::northPoint)
    static_cast<line*>(figure)->fixOwnedPoints(w);
  InvalidateRect(w, nullptr, TRUE);
}

location modClass::cutAt(int i, double o) const {
  const location P = sideLine.getLoc(i == 0 ? startEnd : endEnd);
  const double ux = sideLine.vector::x, uy = sideLine.vector::y;
  const double rx = uy, ry = -ux;
  const double dx = neighbours[i].vector::x, dy = neighbours[i].vector::y;
  // The moved side P + r o + u s meets the neighbour's line P + d t where s is this.
  const double s = -o * cross(rx, ry, dx, dy) / cross(ux, uy, dx, dy);
  return location(P.x + rx * o + ux * s, P.y + ry * o + uy * s);
}

bool modClass::componentSetup() {
  polyLine* P = static_cast<polyLine*>(figure);
  line* m = P->member(currHandle);
  if (!m || m->which() != cc::line) return false;
  part = m;
  sideLine = m->getPvect();
  const double ux = sideLine.vector::x, uy = sideLine.vector::y;
  guide = pvector(pressLoc, vector(uy, -ux, 1.0, 0));
  for (int i = 0; i < 2; ++i) {
    const whichEnd e = i == 0 ? startEnd : endEnd;
    whichEnd ne = startEnd;
    line* nb = m->isLinkedTo(e, ne);
    const location at = m->getLoc(e);
    if (nb && (nb->which() == cc::line || nb->which() == cc::cirArc)) {
      const vector v = nb->vgetVect(ne);
      // A neighbour nearly along the side would throw its cut far away.
      if (std::fabs(cross(ux, uy, v.x, v.y)) < 0.1) return false;
      neighbours[i] = pvector(at, vector(v.x, v.y, 1.0, 0));
    } else {
      neighbours[i] = pvector(at, vector(uy, -ux, 1.0, 0));
    }
  }
  const location a = cutAt(0, 1.0), b = cutAt(1, 1.0);
  const double k = (b.x - a.x) * ux + (b.y - a.y) * uy - sideLine.length;
  limit = std::fabs(k) <= 0.001 ? -32766.0 : (1.0 - sideLine.length) / k;
  return true;
}

void modClass::componentMove(double raw) {
  // The side shortens toward 1 inch at most, however far the drag goes.
  if (limit != -32766.0 && (raw < 0) == (limit < 0) && std::fabs(raw) > std::fabs(limit)) raw = limit;
  offsetStep = raw - offset;
  offset = raw;
  showLengthPad(std::fabs(offset));
  if (!part) return;
  const location a = cutAt(0, offset), b = cutAt(1, offset);
  for (int i = 0; i < 2; ++i) {
    const whichEnd e = i == 0 ? startEnd : endEnd;
    whichEnd ne = startEnd;
    if (line* nb = part->isLinkedTo(e, ne)) nb->moveEnd(ne, i == 0 ? a : b);
  }
  part->moveEnd(startEnd, a);
  part->moveEnd(endEnd, b);
  static_cast<polyLine*>(figure)->setupRect();
}

void modClass::moveArcEnd() {
  line* a = static_cast<line*>(figure);
  const whichEnd e = hitEnd == 0 ? startEnd : endEnd;
  const location other = a->vgetLoc(otherEnd(e));
  if (figure->which() == cc::cirArc) {
    // The end slides along the chord; it never reaches the other end.
    const pvector c = a->getPvect();
    const double s = (dragLoc.x - c.location::x) * c.vector::x + (dragLoc.y - c.location::y) * c.vector::y;
    if ((e == endEnd ? s : c.length - s) < 0.1) return;
    a->extendToLoc(e, dragLoc);
  } else {
    if (std::hypot(dragLoc.x - other.x, dragLoc.y - other.y) < 0.1) return;
    a->moveEnd(e, dragLoc);
  }
}

bool modClass::resizeSetup(int code) {
  if (code == cc::arcc || code == cc::cirArc) {
    baseDist = std::hypot(pressLoc.x - centre.x, pressLoc.y - centre.y);
  } else {
    box* b = static_cast<box*>(figure);
    const vector u = b->unitVector(), r = b->unitVectRight();
    const double px = pressLoc.x - b->location::x, py = pressLoc.y - b->location::y;
    // A corner lies off the middle both ways; the drag is measured the way the box is longer.
    alongSide = b->length >= b->height;
    baseDist = alongSide ? px * u.x + py * u.y - b->length / 2 : px * r.x + py * r.y;
  }
  // A press on the centre itself gives no scale to measure against.
  return std::fabs(baseDist) > 0.01;
}

double modClass::getFactor() const {
  const int code = figure->which();
  if (code == cc::arcc || code == cc::cirArc)
    return std::hypot(dragLoc.x - centre.x, dragLoc.y - centre.y) / baseDist;
  if (lineLike(code)) return 1.0;
  box* b = static_cast<box*>(figure);
  const vector u = b->unitVector(), r = b->unitVectRight();
  const double dx = dragLoc.x - pressLoc.x, dy = dragLoc.y - pressLoc.y;
  const double t = alongSide ? dx * u.x + dy * u.y : dx * r.x + dy * r.y;
  return 1.0 + t / baseDist;
}

bool modClass::filletSetup() {
  box* b = static_cast<box*>(figure);
  const vector u = b->unitVector(), r = b->unitVectRight();
  const double px = pressLoc.x - b->location::x, py = pressLoc.y - b->location::y;
  // Measured from the middle of the axis, so that each corner's guide points inward.
  const double a = px * u.x + py * u.y - b->length / 2;
  const double s = px * r.x + py * r.y;
  const double fr = s > 0 ? -1.0 : 1.0, fu = a > 0 ? -1.0 : 1.0;
  guide = pvector(pressLoc, vector(r.x * fr + u.x * fu, r.y * fr + u.y * fu, 0));
  baseLen = b->cornerRadius < 0 ? 0.0 : b->cornerRadius;
  return true;
}

void modClass::filletMod() {
  const double dx = dragLoc.x - pressLoc.x, dy = dragLoc.y - pressLoc.y;
  const double along = dx * guide.vector::x + dy * guide.vector::y;
  static_cast<box*>(figure)->cornerRadius = 0.5 * along + baseLen;
  figure->changedNow();
}

void modClass::dblClick(HWND w) { (void)w; }
lobject* modClass::getObject() { return figure; }
void modClass::memCheck() { memCheckBlock(this, sizeof(modClass)); }
int16 modClass::which() const { return cc::modClass; }
