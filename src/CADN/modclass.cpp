/*
 * Lets the user pick a figure and change it by dragging its handles. A click is hit-tested into an
 * edit object with numbered handles; the press on a handle is turned into an edit type plus the
 * measurements the drag starts from. Each mouse position then updates that edit, and the release
 * commits it and may join the figure to what its ends touch. Move, rotate and resize leave the
 * figure alone until the release and show themselves through a changed view matrix, while the
 * other edits reshape the figure as the drag goes on. Highlight and preview are toggles drawn over
 * the window, so they have to be taken off before the state they were drawn from changes.
 */
#include "CADN/modclass.h"

#include <cmath>

#include "CADN/arcs.h"
#include "CADN/box.h"
#include "CADN/caddialogs.h"
#include "CADN/cadfigures.h"
#include "CADN/gridsnap.h"
#include "CADN/line.h"
#include "CADN/picture.h"
#include "CADN/point.h"
#include "CADN/polyline.h"
#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

// Decides which cast the rest of the code uses: figures with these codes are treated as line, all
// others as box. A new class code has to land on the right side of this test.
bool lineLike(int code) {
  return code == cc::line || code == cc::arcc || code == cc::cirArc || code == cc::northPoint ||
         code == cc::dimenLine2;
}

location mid(const location& a, const location& b) { return location((a.x + b.x) / 2, (a.y + b.y) / 2); }

// For unit vectors this is the sine of the angle from a to b: (1,0) and (0,1) give 1, parallel
// directions give 0, and a turn the other way is negative.
double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The corner of a box at the start of its axis on its right: the top left of a layout box.
location topCorner(const box& b) {
  const vector r = b.unitVectRight();
  return location(b.location::x + r.x * b.height / 2, b.location::y + r.y * b.height / 2);
}

}  // namespace

// These hooks stay null until something sets them, so each use tests them first. Without
// layoutShows3D a layout box is handled as a plan view.
bool (*modClass::layoutShows3D)(cadObjectC*) = nullptr;
void (*modClass::layoutScaleView)(cadObjectC*, double) = nullptr;
void (*modClass::layoutShiftView)(cadObjectC*, int, int) = nullptr;

// A zero position counts as no position and selects nothing. The mode passed in replaces the
// cadSelect that nextCadItem has just stored.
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

// Answers null when nothing is hit. The handles are made last because they need the figure, its
// centre and the view, which are filled in first.
modClass* modClass::nextCadItem(HWND w, const location& at, cadObjectC* except, picture* pict) {
  devTrans* view = cadView();
  if (!view || !pict) return nullptr;
  double d = 0;
  whichEnd e = static_cast<whichEnd>(3);
  line* part = nullptr;
  // A polyline part edited on its own is skipped through its polyline, which the drawing holds.
  const cadObjectC* skip = except;
  if (except && isJoinable(except->which()) && static_cast<const line*>(except)->owner)
    skip = static_cast<const line*>(except)->owner;
  cadObjectC* f = pict->findObject(&at, skip, d, e, &part, picture::mSpecial);
  if (!f) return nullptr;
  modClass* t = cHeapNew(new modClass, 34);
  // With "Edit Polyline Parts" the member that was hit is edited as a figure of its own.
  if (picture::mPoly && f->which() == cc::polyLine && part) {
    f = part;
    t->polyPart = 1;
  }
  t->figure = f;
  t->part = part;
  t->hitDist = d;
  t->hitEnd = static_cast<int16>(e);
  t->pict = pict;
  t->mode = cmd::cadSelect;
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
  // itemCentre keeps the figure's own centre, while centre may be replaced by the current
  // reference point just below. Rotation and resizing work about centre, and radial drags are
  // measured from it.
  t->itemCentre = t->centre;
  if (picture::mRotPt)
    if (point* p0 = pict->currentPoint()) t->centre = location(p0->x, p0->y);
  t->centreDev = view->toDev(t->centre);
  cadRectOf(*f, t->oldRect);
  t->highlight(w);
  t->makeHandles(w);
  t->armed = 1;
  return t;
}

modClass::~modClass() = default;

// Flips the highlight rather than setting it, so callers test highlighted before calling this to
// remove it.
void modClass::highlight(HWND w) {
  if (!figure) return;
  figure->tdraw(w, 0);
  highlighted = static_cast<int16>(!highlighted);
}

// The numbering made here is decoded again in initEdit, so the two must change together. Line-like
// figures use 0 and 1 for the ends, 2 for the middle, 3 for the cross handle and 4 for a circular
// arc's sweep. Others with n sides use 0 to n-1 for sides, n to 2n-1 for corners, 2n for the
// centre, 2n+1 for rotation, then one per circular arc; a box with four sides has its centre at 8
// and rotation at 9.
void modClass::makeHandles(HWND w) {
  devTrans* view = cadView();
  if (!view || !figure) return;
  const int code = figure->which();
  auto put = [&](int i, const location& plan, int kind, int help) {
    const location d = view->toDev(plan);
    handles[i].x = static_cast<int16>(trunc32(d.x));
    handles[i].y = static_cast<int16>(trunc32(d.y));
    handles[i].kind = static_cast<BYTE>(kind);
    handles[i].help = static_cast<int16>(help);
  };
  // The arrow cursor along a plan direction.
  auto arrow = [&](int i, double x, double y) {
    // A direction of zero length falls back to (1,0) instead of dividing by zero.
    const double l = std::hypot(x, y);
    const vector v(l > 0 ? x / l : 1.0, l > 0 ? y / l : 0.0, 1.0, 0);
    handles[i].cursor = static_cast<BYTE>(graphics::arrowCur(&v, 1));
  };
  if (lineLike(code)) {
    line* l = static_cast<line*>(figure);
    const location s = l->vgetLoc(startEnd), e = l->vgetLoc(endEnd);
    const double size = std::min(std::min(0.16 * l->length, 3.5) * view->devOvrLog(), 5.0);
    handleSize = hitTol = static_cast<int16>(std::max(size, 2.0));
    // The north pointer keeps these handles but with another kind, so that the handle numbers stay
    // the same for all line-like figures.
    const int hidden = code == cc::northPoint ? 10 : 1;
    editGen::makeHandles(code == cc::cirArc ? 5 : 4);
    put(0, s, hidden, 6);
    put(1, e, hidden, 6);
    put(2, mid(s, e), 1, 5);
    // A quarter of the way along keeps the cross handle off the middle handle of a straight
    // figure. Arcs use a point on the curve, away from the chord's middle where handle 2 lies.
    location across = s + (e - s) * 0.25;
    if (code == cc::arcc) across = static_cast<arcc*>(l)->joint;
    if (code == cc::cirArc) across = static_cast<cirArc*>(l)->middle();
    put(3, across, hidden, 7);
    const double ux = e.x - s.x, uy = e.y - s.y;
    for (int i = 0; i < 3; ++i) arrow(i, ux, uy);
    arrow(3, -uy, ux);
    if (code == cc::cirArc) {
      // The sweep handle sits just outside the arc's middle, clear of handle 3 on it.
      cirArc* a = static_cast<cirArc*>(l);
      const location m = a->middle();
      const double r = std::hypot(m.x - a->center.x, m.y - a->center.y);
      // The gap is wanted in pixels, so it is divided by the view's scale: a handle size of 4 at 2
      // pixels per unit gives 14 pixels, or 7 plan units.
      const double out = (3.0 * handleSize + 2.0) / std::max(view->devOvrLog(), 1e-9);
      location beyond = m;
      if (r > 0) beyond = location(m.x + (m.x - a->center.x) / r * out, m.y + (m.y - a->center.y) / r * out);
      put(4, beyond, 2, 8);
      arrow(4, -uy, ux);
    }
  } else {
    box* b = static_cast<box*>(figure);
    const int n = b->numEdges();
    int arcs = 0;
    polyLine* P = code == cc::polyLine ? static_cast<polyLine*>(figure) : nullptr;
    if (P)
      for (int i = 0; i < n; ++i)
        if (line* m = P->member(i); m && m->which() == cc::cirArc) ++arcs;
    handleSize = hitTol = static_cast<int16>(std::max(std::min(2.5 * view->devOvrLog(), 5.0), 2.0));
    // The arcs are counted beforehand because the total must be known here: four sides with one
    // arc among them need 2*4 + 2 + 1 = 11 handles.
    editGen::makeHandles(2 * n + 2 + arcs);
    for (int i = 0; i < n; ++i) {
      const pvector side = b->getSide(i);
      // The side before side 0 is the last one: with n = 4, (0 + 3) % 4 is 3.
      const pvector before = b->getSide((i + n - 1) % n);
      put(i, mid(side.getLoc(startEnd), side.getLoc(endEnd)), 1, 2);
      put(n + i, side.getLoc(startEnd), 1, 157);
      arrow(i, -side.vector::y, side.vector::x);
      // A corner's arrow runs along its bisector, or across the side where the two sides run on.
      const double bx = side.vector::x - before.vector::x, by = side.vector::y - before.vector::y;
      if (std::hypot(bx, by) < 0.01) arrow(n + i, -side.vector::y, side.vector::x);
      else arrow(n + i, bx, by);
    }
    // An open polyline has no corner where it starts.
    if (P && !P->isClosed() && n > 0) handles[n].kind = 10;
    put(2 * n, centre, 1, 156);
    handles[2 * n].cursor = 7;  // the four-way arrow
    // The centre handle keeps clear of a handle it would cover.
    if (2 * n > 0) {
      editHandle& c = handles[2 * n];
      const editHandle& before = handles[2 * n - 1];
      const int dx = c.x - before.x, dy = c.y - before.y;
      const int m = std::abs(dx) + std::abs(dy);
      if (m == 0) c.x = static_cast<int16>(c.x + 20);
      else if (m < 10) {
        // Pushes the centre handle about 20 pixels further along the way it already lies from the
        // last corner. With dx 3 and dy 4, m is 7 and the integer steps are 8 and 11.
        c.x = static_cast<int16>(c.x + 20 * dx / m);
        c.y = static_cast<int16>(c.y + 20 * dy / m);
      }
    }
    RECT r{0, 0, 0, 0};
    cadRectOf(*figure, r);
    handles[2 * n + 1].x = handles[2 * n].x;
    // Placed after the centre handle has been shifted, so that it stands in line with it, 10
    // pixels above the figure's rectangle on screen.
    handles[2 * n + 1].y = static_cast<int16>(r.top - 10);
    handles[2 * n + 1].kind = code == cc::circle || code == cc::layoutBox ? 10 : 2;
    handles[2 * n + 1].help = 159;
    handles[2 * n + 1].cursor = 9;  // the rotate cursor
    int k = 2 * n + 2;
    if (P)
      for (int i = 0; i < n; ++i)
        if (line* m = P->member(i); m && m->which() == cc::cirArc) {
          put(k, static_cast<cirArc*>(m)->middle(), 2, 8);
          const pvector chord = m->getPvect();
          arrow(k, -chord.vector::y, chord.vector::x);
          // The tag leads from the handle back to its member, since these handles are numbered by
          // arc and not by side. With arcs at members 1 and 3 of four, handles 10 and 11 carry
          // tags 1 and 3.
          handles[k++].tag = static_cast<int16>(i);
        }
    if (n >= 2) {
      auto apart = [&](int i, int j) {
        return std::max(std::abs(handles[i].x - handles[j].x), std::abs(handles[i].y - handles[j].y));
      };
      // The larger of the x and y distances, taken for two sample pairs. The hit tolerance grows
      // by 2 pixels when the closer pair is more than six handle sizes apart, beyond 30 pixels for
      // a size of 5.
      const int c = std::min(apart(0, 1), apart(2, 3 < 2 * n + 2 ? 3 : 2));
      if (6 * handleSize < c) {
        hitTol = static_cast<int16>(hitTol + 2);
        if (c > 15 && handleSize < 2) handleSize = 2;
      }
    }
  }
  drawHandles(w, 5);
}

// Answers this object with the mouse captured when a drag begins, or null when the press starts
// none. currHandle must already hold the handle that was hit, and pressLoc is set before any setup
// because the setups measure from it.
editGen* modClass::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  devTrans* view = cadView();
  gridFrac = 0;
  if (handles && numHandles > 0) {
    if (HDC dc = GetDC(w)) {
      paintHandles(dc);
      ReleaseDC(w, dc);
    }
  }
  const int code = figure ? figure->which() : 0;
  int type = 0;
  // The view may have scrolled or zoomed since the selection: the drag restores the view it
  // starts from.
  if (view) savedView = view->toDevT;
  if (position != 0 && view && figure && currHandle >= 0 && currHandle < numHandles) {
    const POINT p = unpack(position);
    startPt = location(p.x, p.y);
    pressLoc = view->toLog(startPt);
    const bool isArc = code == cc::arcc || code == cc::cirArc;
    if (lineLike(code)) {
      if (currHandle == 2) type = cadEdit::move;
      else if (isArc && currHandle <= 1) type = cadEdit::endOrSide;
      else if (code == cc::cirArc && currHandle == 4) type = cadEdit::sweep;
      else if (currHandle == 3) type = isArc ? picture::mState : cadEdit::concentric;
    } else {
      const int n = static_cast<box*>(figure)->numEdges();
      if (currHandle == 2 * n + 1 && code != cc::circle) type = cadEdit::rotate;
      else if (currHandle == 2 * n) type = cadEdit::move;
      else if (currHandle > 2 * n + 1 && code == cc::polyLine) {
        line* m = static_cast<polyLine*>(figure)->member(handles[currHandle].tag);
        if (m && m->which() == cc::cirArc) {
          // For a polyline sweptArc answers part, so the member whose handle was pressed has to
          // replace the one found when the figure was selected.
          part = m;
          type = cadEdit::sweep;
        }
      } else if (currHandle < n) {
        if (code != cc::polyLine) type = cadEdit::endOrSide;
        else if (componentSetup()) type = cadEdit::endOrSide;
      } else if (currHandle < 2 * n) {
        // A 3D snapshot cannot be drawn larger: its box grows around it instead.
        if (code == cc::layoutBox)
          type = layoutShows3D && layoutShows3D(figure) ? cadEdit::concentric : cadEdit::resize;
        else
          type = picture::mState;
      }
    }
    // A fillet rounds only a box's or a polyline's corners.
    if (type == cadEdit::fillet && !((code == cc::box && filletSetup()) || (code == cc::polyLine && polyFilletSetup())))
      type = 0;
    // A setup does two jobs: it stores what the drag is measured against, and it refuses by
    // answering false when the press gives no usable start.
    if (type == cadEdit::resize && !resizeSetup(code)) type = 0;
    if (type == cadEdit::concentric && !concentricSetup(code)) type = 0;
    if (type < cadEdit::move || type > cadEdit::rotate) type = 0;
  }
  if (!type) {
    // Nothing to drag: the press is handled afresh, which selects what lies there.
    if (highlighted) highlight(w);
    // With a count of 0 no handle number passes the range test above any more.
    numHandles = 0;
    return nullptr;
  }
  editType = static_cast<int16>(type);
  offset = offsetStep = 0.0;
  // Where the layout box's corner is on screen before the drag; layoutViewFollows compares the
  // final corner with it.
  if (code == cc::layoutBox) anchor = view->toDev(topCorner(*static_cast<box*>(figure)));
  if (type == cadEdit::endOrSide && lineLike(code)) {
    hitEnd = currHandle;
    baseDist = std::hypot(pressLoc.x - centre.x, pressLoc.y - centre.y);
  }
  if (type == cadEdit::endOrSide && code != cc::polyLine && !lineLike(code)) {
    box* b = static_cast<box*>(figure);
    hitEnd = currHandle;
    // Sides 0 and 1 lie across the axis and change the height, sides 2 and 3 close its ends and
    // change the length. Outward is against the axis or its right for 0 and 2, which is why their
    // drags change sign in execEdit.
    alongSide = hitEnd >= 2;
    baseLen = alongSide ? b->length : b->height;
    const vector u = b->unitVector();
    const double dx = pressLoc.x - b->location::x, dy = pressLoc.y - b->location::y;
    baseDist = alongSide ? dx * u.x + dy * u.y - b->length / 2 : b->pvector::DistToLoc(pressLoc);
    pvector side = b->getSide(hitEnd);
    gSnapSetup(pvector(side.getLoc(endEnd), side.getLoc(startEnd), 0));
  }
  if (type == cadEdit::sweep) {
    // The drag is taken from the arc's middle, wherever on the handle the press fell.
    const location m = static_cast<cirArc*>(sweptArc())->middle();
    sweepDx = m.x - pressLoc.x;
    sweepDy = m.y - pressLoc.y;
  }
  SetCapture(w);
  captured = 1;
  // Running one step at the press itself puts the first preview up and sets dragLoc, so a release
  // without any movement commits a move of zero.
  execEdit(w, position);
  return this;
}

bool modClass::concentricSetup(int code) {
  if (code == cc::line || code == cc::northPoint || code == cc::dimenLine2 || code == cc::cirArc) {
    line* l = static_cast<line*>(figure);
    pvector ref = code == cc::cirArc ? l->getPvect() : static_cast<pvector>(*l);
    // With the outside on the left the reference line is turned round, which brings the outside to
    // its right in both cases. The angle changes sign because a curve followed backwards bends the
    // other way.
    if (!l->outSide) ref = pvector(ref.getLoc(endEnd), ref.getLoc(startEnd), ref.angle ? -ref.angle : 0);
    gSnapSetup(ref);
  }
  if (code == cc::arcc || code == cc::cirArc) {
    baseDist = std::hypot(pressLoc.x - centre.x, pressLoc.y - centre.y);
    // A press on the centre itself is refused, as there is no direction outward from it.
    return baseDist > 0.01;
  }
  if (lineLike(code)) return true;
  // Box-like figures: the side nearest the press sets the way the drag is measured.
  box* b = static_cast<box*>(figure);
  whichEnd e = static_cast<whichEnd>(3);
  line* none = nullptr;
  // The qualified call asks for the nearest side of the plain rectangle, even if the figure's
  // class has its own distance test. An answer outside 0 to 3 is replaced by side 0.
  b->box::DistToLoc(pressLoc, e, &none);
  hitEnd = static_cast<int16>(e);
  if (hitEnd < 0 || hitEnd > 3) hitEnd = 0;
  const vector u = b->unitVector();
  const double dx = pressLoc.x - b->location::x, dy = pressLoc.y - b->location::y;
  alongSide = hitEnd >= 2;
  baseLen = alongSide ? b->length : b->height;
  baseDist = alongSide ? dx * u.x + dy * u.y - b->length / 2 : b->pvector::DistToLoc(pressLoc);
  return true;
}

// The whole signed offset since the press, positive outward. On an arc, a press 10 from the centre
// dragged to 13 gives 3; on side 0 of a box, 2 units against the right-hand direction give 2.
double modClass::concentricRaw() const {
  const int code = figure->which();
  if (code == cc::arcc || code == cc::cirArc)
    return std::hypot(dragLoc.x - centre.x, dragLoc.y - centre.y) - baseDist;
  if (lineLike(code)) {
    line* l = static_cast<line*>(figure);
    const double raw = l->pvector::DistToLoc(dragLoc) - l->pvector::DistToLoc(pressLoc);
    return l->outSide ? raw : -raw;
  }
  box* b = static_cast<box*>(figure);
  const vector u = b->unitVector(), right = b->unitVectRight();
  const double dx = dragLoc.x - pressLoc.x, dy = dragLoc.y - pressLoc.y;
  const double t = alongSide ? dx * u.x + dy * u.y : dx * right.x + dy * right.y;
  return t * (hitEnd == 0 || hitEnd == 2 ? -1.0 : 1.0);
}

namespace {

// The members of a polyline still meet end to end and every arc among them has a radius.
bool chainIntact(polyLine* P) {
  const int n = P->numEdges();
  for (int i = 0; i < n; ++i) {
    line* m = P->member(i);
    if (!m) return false;
    // The comparison is negated so that a radius that is not a number fails as well; the gap test
    // below is written the same way.
    if (m->which() == cc::cirArc && !(static_cast<cirArc*>(m)->radius > 0.01)) return false;
    if (m->which() == cc::arcc && !(m->getRadius(startEnd) > 0.01 && m->getRadius(endEnd) > 0.01)) return false;
    const bool last = i == n - 1;
    if (last && !P->isClosed()) break;
    line* next = P->member(last ? 0 : i + 1);
    if (!next) return false;
    // Compares where travel leaves this member with where it enters the next, taking reversed
    // members into account through chainStart. In a closed chain the last member is held against
    // the first.
    const location a = m->vgetLoc(otherEnd(m->chainStart())), b = next->vgetLoc(next->chainStart());
    if (!(std::hypot(a.x - b.x, a.y - b.y) < 0.01)) return false;
  }
  return true;
}

}  // namespace

// The step is the increment on top of what the figure already shows, not the whole offset. An arc
// of radius 0.5 accepts -0.3 but refuses -0.45, since 0.05 is below 0.1. A box loses the step on
// both sides, so a height of 4 refuses -2.
bool modClass::offsetKeepsShape(double step) const {
  const int code = figure->which();
  if (code == cc::cirArc) {
    const cirArc* a = static_cast<const cirArc*>(figure);
    return a->radius + step > 0.1;
  }
  if (code == cc::arcc) {
    line* a = static_cast<line*>(figure);
    return a->getRadius(startEnd) + step > 0.1 && a->getRadius(endEnd) + step > 0.1;
  }
  if (code == cc::polyLine) {
    // Tried on a copy first: an offset that no longer meets the next member leaves a gap.
    cadObjectC* trial = figure->makeCopy();
    if (!trial) return false;
    // The trial figure leaves the drawing before it is reshaped, and it is deleted whichever way
    // the test comes out.
    if (picture* pic = cadPicture()) pic->removeA(trial);
    trial->concentric(step);
    const bool ok = chainIntact(static_cast<polyLine*>(trial));
    cadDelete(trial);
    return ok;
  }
  if (!lineLike(code)) {
    const box* b = static_cast<const box*>(figure);
    return b->length + 2 * step > 0.01 && b->height + 2 * step > 0.01;
  }
  return true;
}

line* modClass::sweptArc() const {
  if (figure && figure->which() == cc::polyLine) return part;
  return static_cast<line*>(figure);
}

double modClass::rotationAngle() const {
  const double a0 = std::atan2(pressLoc.y - centre.y, pressLoc.x - centre.x);
  const double a1 = std::atan2(dragLoc.y - centre.y, dragLoc.x - centre.x);
  // remainder brings the turn into -180 to 180 degrees: from 170 to -170 degrees it is 20, not
  // -340. A jump size takes precedence over the standard angles and rounds to its nearest
  // multiple.
  double a = std::remainder(a1 - a0, 2 * M_PI);
  if (picture::mRotJump > 0.001) return std::round(a / picture::mRotJump) * picture::mRotJump;
  if (picture::mRangle) {
    // Copies, because stdAngle may change the point it is given while pressLoc must stay the start
    // of the drag.
    location p = pressLoc, q = dragLoc;
    angleX::stdAngle(centre, p);
    angleX::stdAngle(centre, q);
    a = std::remainder(std::atan2(q.y - centre.y, q.x - centre.x) - std::atan2(p.y - centre.y, p.x - centre.x),
                       2 * M_PI);
  }
  return a;
}

// Draws the figure as the edit would leave it, or takes that drawing off when called again with
// the same state. For move, rotate and resize the view matrix is altered for the drawing alone and
// then put back, so the figure's own data is untouched.
void modClass::preview(HWND w) {
  devTrans* view = cadView();
  if (!view || !figure) return;
  if (editType == cadEdit::move) {
    view->toDevT = savedView;
    view->toDevT.settrans(tTranslate, currPt.x - startPt.x, currPt.y - startPt.y);
    view->setMatrices();
  } else if (editType == cadEdit::rotate) {
    view->toDevT = savedView * rotation;
    view->setMatrices();
  } else if (editType == cadEdit::resize) {
    transform scale;
    // Scaling keeps the origin in place, so the centre is first carried there and afterwards back
    // again.
    scale.settrans(tTranslate, -centre.x, -centre.y);
    scale.settrans(tScale, factor, 0);
    scale.settrans(tTranslate, centre.x, centre.y);
    view->toDevT = savedView * scale;
    view->setMatrices();
  }
  figure->tdraw(w, 0);
  if (editType == cadEdit::move || editType == cadEdit::rotate || editType == cadEdit::resize) {
    view->toDevT = savedView;
    view->setMatrices();
  }
  previewed = static_cast<int16>(!previewed);
}

void modClass::execEdit(HWND w, LPARAM position) {
  devTrans* view = cadView();
  if (!view || !figure) return;
  if (highlighted) highlight(w);
  // Has to come before currPt, factor, rotation or the figure change: the old preview goes away
  // only if it is drawn exactly as before.
  if (previewed) preview(w);
  const POINT p = unpack(position);
  currPt = location(p.x, p.y);
  dragLoc = view->toLog(currPt);
  if (editType == cadEdit::sweep) {
    if (line* a = sweptArc(); a && a->which() == cc::cirArc) {
      static_cast<cirArc*>(a)->changeAngle(location(dragLoc.x + sweepDx, dragLoc.y + sweepDy));
      if (a->owner) a->owner->setupRect();
      a->changedNow();
    }
  } else if (editType == cadEdit::concentric) {
    double raw = concentricRaw();
    // Rounds toward zero to whole jumps: with a jump of 2, both 5.7 and -5.7 come to a size of 4.
    // Grid snapping applies only when no jump is set.
    if (picture::mConJump > 0.0001) raw = std::trunc(raw / picture::mConJump) * picture::mConJump;
    else if (picture::mGrid[picture::gI] != 0) gSnapCorrect(raw);
    // A step that would turn an arc inside out or tear a polyline apart is not taken.
    if (raw != offset && offsetKeepsShape(raw - offset)) {
      // The figure already carries the earlier offset, so it gets just the difference: going from
      // 3 to 5 calls concentric with 2.
      offsetStep = raw - offset;
      offset = raw;
      figure->concentric(offsetStep);
    } else {
      // offset keeps the last accepted value, so the length pad goes on showing what the figure
      // really has.
      offsetStep = 0.0;
    }
    showLengthPad(std::fabs(offset));
  } else if (editType == cadEdit::endOrSide && lineLike(figure->which())) {
    moveArcEnd();
  } else if (editType == cadEdit::endOrSide && figure->which() == cc::polyLine) {
    const double dx = dragLoc.x - pressLoc.x, dy = dragLoc.y - pressLoc.y;
    double raw = dx * guide.vector::x + dy * guide.vector::y;
    if (picture::mConJump > 0.0001) raw = std::trunc(raw / picture::mConJump) * picture::mConJump;
    else if (picture::mGrid[picture::gI] != 0) gSnapCorrect(raw);
    componentMove(raw);
  } else if (editType == cadEdit::fillet) {
    filletMod();
  } else if (editType == cadEdit::resize) {
    factor = getFactor();
    showLengthPad(factor);
  } else if (editType == cadEdit::endOrSide) {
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
    // reshape takes the new size itself and not a step: a side that began at 10 and is dragged out
    // by 3 is set to 13.
    dragValue = baseLen + offset;
    if (offsetStep != 0.0) b->reshape(static_cast<whichEnd>(hitEnd), dragValue);
    showLengthPad(dragValue);
  } else if (editType == cadEdit::rotate) {
    const double a = rotationAngle();
    cosA = std::cos(a), sinA = std::sin(a);
    // Makes quarter and half turns exact. The computed cosine of 90 degrees is a tiny number
    // rather than 0, and it would leave upright lines slightly off.
    if (std::fabs(sinA) < 1e-7) sinA = 0;
    else if (std::fabs(cosA) < 1e-7) cosA = 0;
    rotMatrix(centre, cosA, sinA, rotation);
    showAnglePad(a);
  }
  preview(w);
}

// The order matters: the preview comes off and the view is restored before the figure changes,
// joins follow once it has its final shape, and the reference points move last, onto the ends as
// they then are.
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
  // These three edits have so far only been previewed, and here they reach the figure. A factor of
  // zero or less is dropped.
  if (editType == cadEdit::move) figure->move(dragLoc - pressLoc);
  else if (editType == cadEdit::rotate) figure->rotate(rotation);
  else if (editType == cadEdit::resize && factor > 0) figure->resize(centre, factor);
  RECT was = oldRect;
  const int code0 = figure->which();
  // A member edited on its own leaves its polyline.
  if (polyPart && editType && isJoinable(code0) && static_cast<line*>(figure)->owner) {
    line* l = static_cast<line*>(figure);
    l->disconnect(startEnd);
    // Cutting the first end may already have set the member free, with no owner left, so the owner
    // is looked up again.
    if (l->owner) l->disconnect(endEnd);
  }
  if (isJoinable(code0) && editType && editType != cadEdit::sweep && picture::gSnapType == 1 &&
      !static_cast<line*>(figure)->owner) {
    // The edited figure joins what its ends now touch, end 0 first, each on the line that
    // then holds the end.
    figure->changedNow();
    line* holder = static_cast<line*>(figure);
    whichEnd e = startEnd;
    // With erase 0, a line lying back over a parallel one is left alone instead of both being
    // removed. The call can still delete the edited line by merging it into another, so from here
    // on holder and the returned figure are used.
    cadObjectC* f = holder->snapLine(w, &holder, e, 0);
    if (f && holder) {
      // After a merge snapLine sets e on the surviving line, opposite the end taken over from the
      // deleted one. Turning e round therefore still gives the end that remains to be snapped.
      e = otherEnd(e);
      f = holder->snapLine(w, &holder, e, 0);
    }
    figure = f;
    if (!figure) {
      InvalidateRect(w, nullptr, TRUE);
      return;
    }
  }
  // The class code is asked for again instead of using code0, because the join may have made the
  // figure a polyline.
  if (figure->which() == cc::polyLine && editType != cadEdit::fillet) {
    static_cast<polyLine*>(figure)->setupRect();
    if (editType == cadEdit::endOrSide && part && picture::gSnapType == 1) {
      // The moved side joins what its free end now touches, start first, once.
      whichEnd ne = startEnd;
      const whichEnd free = !part->isLinkedTo(startEnd, ne) ? startEnd
                            : !part->isLinkedTo(endEnd, ne) ? endEnd
                                                           : static_cast<whichEnd>(3);
      if (free != static_cast<whichEnd>(3)) {
        line* holder = part;
        whichEnd e = free;
        if (cadObjectC* f = part->snapLine(w, &holder, e, 0)) figure = f;
      }
    }
  }
  if (editType == cadEdit::sweep && part && part->owner) part->owner->setupRect();
  if (editType && figure->which() == cc::layoutBox) layoutViewFollows(view);
  if (editType) figure->changedNow();
  moveLinePoints(w, figure);
  if (pict && pict->frame && figure == static_cast<cadObjectC*>(pict->frame)) pict->zeroFrame();
  RECT now{0, 0, 0, 0};
  cadRectOf(*figure, now);
  (void)was;
  // Handles, highlight and preview may lie outside both rectangles: the whole window is drawn.
  InvalidateRect(w, nullptr, TRUE);
}

void modClass::layoutViewFollows(devTrans* view) {
  const bool threeD = layoutShows3D && layoutShows3D(figure);
  if (!threeD && (editType == cadEdit::resize || editType == cadEdit::concentric)) {
    // A plan view grows and shrinks with its box.
    if (layoutScaleView && factor > 0 && factor != 1.0) layoutScaleView(figure, factor);
    return;
  }
  if (editType == cadEdit::move || !view || !layoutShiftView) return;
  // The view stays where it was on the page while the box's sides move around it.
  const location now = view->toDev(topCorner(*static_cast<box*>(figure)));
  // Both corners are in pixels and can be compared because finishEdit has restored the view the
  // drag began with. If the corner went from x 100 to x 80, the view is shifted by 20 to stay in
  // place on the page.
  const int dx = static_cast<int>(std::lround(anchor.x - now.x)), dy = static_cast<int>(std::lround(anchor.y - now.y));
  if (dx || dy) layoutShiftView(figure, dx, dy);
}

// Gives the new end i of the side when it is moved o to its right, sliding along the neighbour's
// line. Crossing both sides of the equation with d removes t. For u (1,0), d (1,1) and o 2, r is
// (0,-1) and s is -2, so the end moves by (-2,-2), which lies on d. The two directions must not be
// parallel, which componentSetup sees to.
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
  // A copy from the moment of the press. Each later step works out the ends from this copy and the
  // whole offset, so rounding errors do not pile up during the drag.
  sideLine = m->getPvect();
  const double ux = sideLine.vector::x, uy = sideLine.vector::y;
  guide = pvector(pressLoc, vector(uy, -ux, 1.0, 0));
  for (int i = 0; i < 2; ++i) {
    const whichEnd e = i == 0 ? startEnd : endEnd;
    whichEnd ne = startEnd;
    line* nb = m->isLinkedTo(e, ne);
    const location at = m->getLoc(e);
    if (nb && (nb->which() == cc::line || nb->which() == cc::cirArc)) {
      // The direction at the shared end. The limit of 0.1 is a sine, so a neighbour within about 6
      // degrees of the side's own direction rules the drag out.
      const vector v = nb->vgetVect(ne);
      // A neighbour nearly along the side would throw its cut far away.
      if (std::fabs(cross(ux, uy, v.x, v.y)) < 0.1) return false;
      neighbours[i] = pvector(at, vector(v.x, v.y, 1.0, 0));
    } else {
      // A free end, or one joined to a figure of another kind, gets a line square to the side and
      // so moves straight across with it.
      neighbours[i] = pvector(at, vector(uy, -ux, 1.0, 0));
    }
  }
  const location a = cutAt(0, 1.0), b = cutAt(1, 1.0);
  // How much longer the side becomes for each unit of offset; the change is linear, so one trial
  // at 1.0 is enough.
  const double k = (b.x - a.x) * ux + (b.y - a.y) * uy - sideLine.length;
  // The offset at which the length reaches 1: a side of 10 that gains 2 per unit gives (1 - 10) /
  // 2 = -4.5. A drag of -6 then stops at -4.5, while one of 6 goes through. -32766 marks a side
  // whose length hardly changes and which has no limit.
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
    // The neighbour's end ne is put on the same point as the side's own end, which keeps the chain
    // joined at every step.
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
    // s is the drag's place along the chord, measured from its start. Moving end 0 of a chord of
    // 10 to 9.95 would leave 0.05, so that position is skipped and the arc keeps its last shape.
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

// Divides by the signed distance of the press from the middle, so every corner grows outward. On a
// box 10 long a press at the far end has baseDist 5, and 2 along the axis gives 1.4; at the near
// end -2 over -5 gives 1.4 too.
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
  // A negative stored radius counts as 0, so the drag begins from a sharp corner.
  baseLen = b->cornerRadius < 0 ? 0.0 : b->cornerRadius;
  return true;
}

// Accepts a corner between two straight members and refuses one that touches an arc or a free end.
// Corner handles start at n, so currHandle - n is the member that begins there.
bool modClass::polyFilletSetup() {
  polyLine* P = static_cast<polyLine*>(figure);
  const int n = P->numEdges();
  line* m = P->member(currHandle - n);
  if (!m || m->which() != cc::line) return false;
  // The corner lies where the member starts in the chain's order of travel.
  const whichEnd s = m->chainStart();
  whichEnd ne = startEnd;
  line* nb = m->isLinkedTo(s, ne);
  if (!nb || nb->which() != cc::line) return false;
  part = m;
  hitEnd = 0;
  // Turns the neighbour's direction so that it points away from the corner, whichever of its ends
  // lies there.
  const double e = ne == startEnd ? 1.0 : -1.0;
  const vector pu = m->unitVector(), nu = nb->unitVector();
  const double sine = cross(pu.x, pu.y, nu.x, nu.y) * e;
  // The sign of the turn, swapped when the outside is on the left, picks the radius to change: 1
  // for the inner, 0 for the outer. That radius is stored once on the polyline, not per corner.
  sideIndex = static_cast<int16>(sine * (m->outSide == 0 ? 1.0 : -1.0) >= 0 ? 1 : 0);
  guide = pvector(pressLoc, vector(nu.x * e + pu.x, nu.y * e + pu.y, 0));
  const double r = sideIndex ? P->innerRadius : P->outerRadius;
  baseLen = r < 0 ? 0.0 : r;
  return true;
}

void modClass::filletMod() {
  const double dx = dragLoc.x - pressLoc.x, dy = dragLoc.y - pressLoc.y;
  // The guide's direction is not a unit vector: its length is what the corner's two sides add.
  const double gx = guide.vector::x, gy = guide.vector::y;
  const double g = std::hypot(gx, gy);
  // Where two sides run straight on, their directions cancel, the guide has no length and the
  // radius stays at its starting value.
  const double along = g > 0 ? (dx * gx + dy * gy) / g : 0.0;
  // The radius grows by half the distance dragged along the guide: from 2, a drag of 6 gives 5.
  const double r = 0.5 * along + baseLen;
  if (figure->which() == cc::polyLine) {
    polyLine* P = static_cast<polyLine*>(figure);
    (sideIndex ? P->innerRadius : P->outerRadius) = r;
  } else {
    static_cast<box*>(figure)->cornerRadius = r;
  }
  figure->changedNow();
}

// Moves the reference points kept at the ends of a line, arc or north pointer, or at the two
// ends of a polyline, onto where those ends now are.
void moveLinePoints(HWND w, cadObjectC* f) {
  if (!f) return;
  const int code = f->which();
  if (code == cc::line || code == cc::arcc || code == cc::cirArc || code == cc::northPoint) {
    static_cast<line*>(f)->fixOwnedPoints(w);
  } else if (code == cc::polyLine) {
    polyLine* P = static_cast<polyLine*>(f);
    const int n = P->numEdges();
    // Inner joints are passed over, since connect detaches the reference points of ends that
    // become joined. A single member is handled once, not as both first and last.
    if (line* first = P->member(0)) first->fixOwnedPoints(w);
    if (n > 1)
      if (line* last = P->member(n - 1)) last->fixOwnedPoints(w);
  }
}

void modClass::dblClick(HWND w) {
  // Taken off first, because the dialog may change the figure and the old highlight could then no
  // longer be drawn over exactly.
  if (highlighted) highlight(w);
  if (figure && DoEditCadDlg(w, figure)) InvalidateRect(w, nullptr, TRUE);
}
lobject* modClass::getObject() { return figure; }
void modClass::memCheck() { memCheckBlock(this, sizeof(modClass)); }
int16 modClass::which() const { return cc::modClass; }
