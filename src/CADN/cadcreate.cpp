/*
 * Turns a press, drag and release of the mouse into a new figure or a reference point. A tool is
 * made by startEdit; initEdit then fixes the start and captures the mouse, execEdit follows the
 * drag, and finishEdit releases the capture and creates the result. editC keeps a rubber band and
 * builds its figure at the release, while editCir reshapes a live arc during the drag and hands it
 * over at the end. Both take angle, snap and grid settings from the shared picture fields, and a
 * drag that is too short ends in placePoint.
 */
#include "CADN/cadcreate.h"

#include <cmath>

#include "CADN/arcs.h"
#include "CADN/box.h"
#include "CADN/cadfigures.h"
#include "CADN/gridsnap.h"
#include "CADN/line.h"
#include "CADN/picture.h"
#include "CADN/point.h"
#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

constexpr double kMinDrag = 0.2;  // inches of Manhattan distance before a drag counts

double manhattan(const location& a, const location& b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

location devPoint(LPARAM position) {
  const POINT p = editGen::unpack(position);
  return location(p.x, p.y);
}

// The components come from angleX for the code and the length is given as 1, so the result can be
// scaled directly by a distance.
vector unitOfCode(int code) { return vector(angleX::unitX(code), angleX::unitY(code), 1.0, code); }

void invalidateFigure(HWND w, cadObjectC* f) {
  if (!f) return;
  // The figure's own rectangle: a north pointer's head and letter lie beyond its line.
  RECT r{0, 0, 0, 0};
  f->setRect(r);
  if (r.right > r.left && r.bottom > r.top) InvalidateRect(w, &r, TRUE);
}

}  // namespace

// A reference point wins over the object snap, which is tried only when findPoint has no hit. The
// snap counts as found when it changed the location, so one that returns the same spot gives 0.
int cadSnapStart(picture* pict, location& at) {
  if (!pict) return 0;
  if (point* p = pict->findPoint(at)) {
    at = location(p->x, p->y);
    return 1;
  }
  const location before = at;
  pict->snapLocationP(at, nullptr, nullptr);
  return at.x != before.x || at.y != before.y;
}

// A vector pointing straight up, (0, 1), is 90 degrees and gives 324000. The range of atan2 keeps
// the result between -648000 and 648000.
int32 northSeconds(const vector& v) {
  const double degrees = std::atan2(v.y, v.x) * 180.0 / M_PI;
  return static_cast<int32>(std::lround(degrees * 3600.0));
}

// ---- editC ----

editC* editC::startEdit(int mode, picture* pict) {
  editC* t = cHeapNew(new editC, 52);
  t->mode = static_cast<int16>(mode);
  t->armed = 1;
  t->pict = pict;
  return t;
}

// Null means that no drag has begun: nothing is captured then, and a position of 0 counts as no
// press. Only a line takes its start from cadSnapStart; the other modes begin exactly where the
// press was.
editGen* editC::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  devTrans* view = cadView();
  if (position == 0 || !view || !pict) return nullptr;
  startPt = devPoint(position);
  startLoc = view->toLog(startPt);
  pointFound = 0;
  if (mode == cmd::cadLine) {
    pointFound = static_cast<int16>(cadSnapStart(pict, startLoc));
    startPt = view->toDev(startLoc);
  }
  endLoc = startLoc;
  currPt = startPt;
  // Boxes, ovals and circles use their command number as the kind of band; the other modes get a
  // straight line.
  band.kind =
      mode == cmd::cadBox || mode == cmd::cadOval || mode == cmd::cadCircle ? mode : static_cast<int16>(tempBox::line);
  band.bandX = band.bandY = 0;
  band.init(location(std::trunc(startPt.x), std::trunc(startPt.y)));
  band.drawn = 0;
  angleCode = 0;
  SetCapture(w);
  captured = 1;
  return this;
}

void editC::execEdit(HWND w, LPARAM position) {
  devTrans* view = cadView();
  if (!view) return;
  currPt = devPoint(position);
  location to = view->toLog(currPt);
  int code = 0;
  if (picture::mRangle) code = angleX::stdAngle(startLoc, to);
  // Small movements leave the band as it is, unless the angle restriction has already found a code
  // for the direction.
  if (code == 0 && manhattan(startLoc, to) <= kMinDrag) return;
  // The same draw call puts the band up and takes it away, so the old one must be drawn again
  // before its end point changes.
  if (band.drawn) band.draw(w);
  band.drawn = 0;
  angleCode = static_cast<int16>(code);
  endLoc = to;
  const bool round = mode == cmd::cadBox || mode == cmd::cadOval || mode == cmd::cadCircle;
  if (round && picture::mConJump > 0.0001) {
    const double len = startLoc.DistToLoc(endLoc);
    if (len > 0) {
      // The length is cut down to whole jumps: with a jump of 6, a drag of 20 holds 3 of them and
      // ends at 18. A drag shorter than one jump falls back to the start.
      const double n = std::trunc(len / picture::mConJump);
      const vector u = (endLoc - startLoc) * (1.0 / len);
      endLoc = startLoc + u * (n * picture::mConJump);
    }
  } else if (angleCode != 0) {
    gSnapLoc(picture::mGrid[picture::gI], startLoc, endLoc, unitOfCode(angleCode));
  }
  const location d = view->toDev(endLoc);
  band.x1 = static_cast<int16>(trunc32(d.x));
  band.y1 = static_cast<int16>(trunc32(d.y));
  currPt = d;
  band.draw(w);
  band.drawn = 1;
  showLengthDeg(startLoc, endLoc, 0.0);
}

void editC::finishEdit(HWND w) {
  if (captured) {
    ReleaseCapture();
    captured = 0;
  }
  if (band.drawn) band.draw(w);
  band.drawn = 0;
  if (!pict) return;
  if (mode == cmd::cadPoint) {
    pict->placePoint(w, startLoc, 0);
    return;
  }
  const int grid = picture::mGrid[picture::gI];
  // A start taken from a point or an object must stay on it, so the final grid snap, which may
  // shift the start, is left out then.
  if (angleCode != 0 && !pointFound) {
    const location pressed = startLoc;
    gSnapFinal(grid, startLoc, endLoc, unitOfCode(angleCode));
    if ((mode == cmd::cadBox || mode == cmd::cadOval || mode == cmd::cadCircle) && grid > 0) {
      const double r = 16.0 / grid;
      // The grid is in sixteenths of an inch. With a grid of 8, r is 2 and a stroke of 3.5 inches
      // has 7 steps, which is odd, so the shift is 8 / 32 = 0.25 inch, half a step. The added
      // 0.001 keeps a length just under a whole step from losing one.
      const long n = static_cast<long>(std::trunc(startLoc.DistToLoc(endLoc) * r + 0.001));
      if (n % 2 == 1) {
        // An odd number of steps puts the axis between grid lines: half a step across it puts
        // the outline back on them, towards the side the press lay on.
        const pvector stroke(startLoc, endLoc, angleCode);
        vector across = stroke.unitVectRight();
        if (pressed.sideOf(stroke) == rightSide) across = stroke.unitVectLeft();
        const double half = grid / 32.0;
        startLoc = startLoc + across * half;
        endLoc = endLoc + across * half;
      }
    }
  }
  const pvector stroke(startLoc, endLoc, angleCode);
  // The test uses the snapped stroke, so a drag that the grid or the jump has shortened below one
  // and a half snap distances also becomes a point.
  if (stroke.length < 1.5 * picture::gSnapDist) {
    pict->placePoint(w, startLoc, 0);
    return;
  }
  cadObjectC* made = nullptr;
  switch (mode) {
    case cmd::cadLine: {
      line* l = cHeapNew(new line(stroke), 19);
      made = l->connectNew(w, picture::gSnapType, 1);
      // None: the new line doubled back over one it touched and both are gone.
      if (!made) {
        InvalidateRect(w, nullptr, TRUE);
        return;
      }
      break;
    }
    case cmd::cadBox: made = cHeapNew(new box(stroke), 19); break;
    case cmd::cadOval: made = cHeapNew(new oval(stroke), 19); break;
    case cmd::cadCircle: made = cHeapNew(new circle(stroke), 19); break;
    case cmd::northPointer:
      made = cHeapNew(new northPoint(stroke), 19);
      // The direction of the pointer becomes the drawing's north, and the tool falls back to
      // select mode, for which this switch creates nothing.
      pict->north = northSeconds(stroke);
      mode = cmd::cadSelect;
      break;
    default: return;
  }
  invalidateFigure(w, made);
}

void editC::dblClick(HWND w) { (void)w; }
lobject* editC::getObject() { return figure; }
void editC::memCheck() { memCheckBlock(this, sizeof(editC)); }
int16 editC::which() const { return cc::editC; }

// ---- editCir ----

editCir* editCir::startEdit(int mode, picture* pict) {
  editCir* t = cHeapNew(new editCir, 53);
  t->mode = static_cast<int16>(mode);
  t->armed = 1;
  t->pict = pict;
  t->sumX = t->sumY = 0.0;
  t->numSamples = 0;
  t->drawn = 0;
  t->fixAngles = 1;
  return t;
}

// The arc is still held here only when no release has handed it to the drawing.
editCir::~editCir() {
  if (figure) cHeapDelete(figure);
}

editGen* editCir::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  devTrans* view = cadView();
  if (position == 0 || !view || !pict) return nullptr;
  startPt = devPoint(position);
  startLoc = view->toLog(startPt);
  pointFound = static_cast<int16>(cadSnapStart(pict, startLoc));
  startPt = view->toDev(startLoc);
  currPt = startPt;
  currLoc = startLoc;
  SetCapture(w);
  captured = 1;
  // An arc left from an earlier press is freed first, because the pointer is about to be replaced.
  if (figure) cHeapDelete(figure);
  figure = cHeapNew(new cirArc(), 19);
  // A unit vector pointing up stands in until the drag gives a real chord; the radius stays 0
  // until arcSetup succeeds.
  static_cast<pvector&>(*figure) = pvector(startLoc, vector(0.0, 1.0, 1.0, 0));
  figure->center = startLoc;
  figure->radius = 0.0;
  return this;
}

void editCir::execEdit(HWND w, LPARAM position) {
  devTrans* view = cadView();
  if (!view || !figure) return;
  currPt = devPoint(position);
  currLoc = view->toLog(currPt);
  if (drawn) figure->tdraw(w, 0);
  drawn = 0;
  // Samples count even when the pointer is still too near the start for an arc, so the mean covers
  // the path from its first move.
  sumX += currLoc.x;
  sumY += currLoc.y;
  ++numSamples;
  fixAngles = picture::mRangle;
  angleCode = 0;
  if (fixAngles) angleCode = static_cast<int16>(angleX::stdAngle(startLoc, currLoc));
  if (angleCode == 0 && manhattan(startLoc, currLoc) <= kMinDrag) return;
  midLoc = location(sumX / numSamples, sumY / numSamples);
  chord = pvector(startLoc, currLoc, angleCode);
  // The mean of the path lies inside the arc; half as far again reaches about its middle.
  const double h = chord.DistToLoc(midLoc);
  // The mean height of a shallow arc is about two thirds of its rise, so one and a half times the
  // mean gives the rise: a mean 2 off the chord is moved 1 further, to 3.
  midLoc = midLoc + chord.unitVectRight() * (h * 0.5);
  // When no arc fits, drawn stays 0, and a release at that moment places a point instead.
  if (figure->arcSetup(chord, midLoc, fixAngles)) {
    figure->tdraw(w, 0);
    drawn = 1;
  }
  showLengthDeg(startLoc, currLoc, 0.0);
}

void editCir::finishEdit(HWND w) {
  if (captured) {
    ReleaseCapture();
    captured = 0;
  }
  if (!figure || !pict) return;
  // The release makes an arc when one is on the screen and the pointer ended at least 3 device
  // units, across plus down, from the start.
  if (drawn && std::fabs(startPt.x - currPt.x) + std::fabs(startPt.y - currPt.y) >= 3) {
    figure->tdraw(w, 0);
    drawn = 0;
    cirArc* a = figure;
    // The member is cleared before the drawing takes the arc, so the destructor cannot free it a
    // second time.
    figure = nullptr;
    pict->addA(a);
    cadObjectC* made = a->connectNew(w, picture::gSnapType, 1);
    invalidateFigure(w, made ? made : a);
    return;
  }
  cHeapDelete(figure);
  figure = nullptr;
  drawn = 0;
  pict->placePoint(w, startLoc, 0);
}

void editCir::dblClick(HWND w) { (void)w; }
lobject* editCir::getObject() { return figure; }
void editCir::memCheck() { memCheckBlock(this, sizeof(editCir)); }
int16 editCir::which() const { return cc::editCir; }
