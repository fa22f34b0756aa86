/*
 * Turns a mouse stroke into a wall, a curved wall or a dimension line. initEdit records the press
 * and captures the mouse, execEdit snaps the stroke's end and redraws the band, and finishEdit
 * builds newItem from startLoc, endLoc and angleCode. A curved wall needs two strokes, so mode
 * switches to the second stage and back between two calls of finishEdit. A short stroke that
 * builds nothing is handed to the selection instead.
 */
#include "plan/editw.h"

#include <cmath>

#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "plan/curvewall.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/wall.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

devTrans* view() { return conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr; }

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3, and band offsets in opposite
// directions come out equal in size.
int16 roundAway(double v) { return static_cast<int16>(v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5)); }

// A click in a stroke mode selects through the shell's select cycle, which in these modes asks
// only the wall tool (wall modes) or the dimension tool (dimension mode).
editGen* selectAt(HWND w, const location& p) { return startEditProc(w, &p); }

}  // namespace

editW::editW(int command) : editGen(location(0.0, 0.0), command) {
  newItem = nullptr;
  armed = 1;
  thickness = cG ? cG->wallThickness : 4.0;
  baseAngle = 0;
  baseLength = 0.0;
  newFlags = flagsFor(command);
}

editW::~editW() = default;

int editW::flagsFor(int command) {
  switch (command) {
    case cmd::roomDefinition: return 0x05;
    case cmd::beams: {
      plan* p = currentPlan();
      // The two values differ in bit 0x04, which beams lose once the plan's foundSetup is set.
      return p && p->foundSetup ? 0x0A : 0x0E;
    }
    case cmd::railings: return 0x44;
    case cmd::noLocateWall: return 0x0C;
    default: return 0;
  }
}

editW* editW::startEdit(int command) { return cHeapNew(new editW(command), 11); }

editGen* editW::initEdit(HWND w, int keys, LPARAM position) {
  (void)keys;
  const POINT pt = unpack(position);
  startPt = location(static_cast<double>(pt.x), static_cast<double>(pt.y));
  currPt = startPt;
  band.init(startPt);
  angleCode = 0;
  if (devTrans* t = view()) startLoc = t->toLog(startPt);
  endLoc = startLoc;
  SetCapture(w);
  captured = 1;
  return this;
}

void editW::execEdit(HWND w, LPARAM position) {
  devTrans* t = view();
  plan* p = currentPlan();
  if (!t || !p) return;
  const POINT pt = unpack(position);
  currPt = location(static_cast<double>(pt.x), static_cast<double>(pt.y));
  location e = t->toLog(currPt);
  const int code = angleX::stdAngle(startLoc, e);
  if (code == 0) return;  // on the start point: the last band and text stay
  angleCode = code;
  p->snapLoc(startLoc, e, angleCode);
  endLoc = e;
  // The band is drawn at its old values to erase it, so this comes before bandX, bandY, x1 or y1
  // change.
  band.draw(w);
  if (mode >= cmd::stdWall && mode <= cmd::noLocateWall) {
    // The offsets are half the thickness across the stroke, which is why the Y part of the
    // direction goes into bandX. A horizontal stroke 4 inches thick at 3 pixels an inch gets a
    // bandY of 6 and a bandX of 0.
    const double h = thickness / 2, s = t->devOvrLog();
    band.bandX = roundAway(angleX::unitY(angleCode) * h * s);
    band.bandY = roundAway(angleX::unitX(angleCode) * h * s);
  }
  currPt = t->toDev(endLoc);
  band.x1 = static_cast<int16>(std::trunc(currPt.x));
  band.y1 = static_cast<int16>(std::trunc(currPt.y));
  band.draw(w);
  double add = 0.0;
  // When the stroke extends a wall of 100, the readout gets 100 added in the wall's direction and
  // -100 against it. A plain stroke has a baseLength of zero, so nothing is added.
  if (angleCode == baseAngle)
    add = baseLength;
  else if (angleCode == -baseAngle)
    add = -baseLength;
  showLengthDeg(startLoc, endLoc, add);
}

void editW::finishEdit(HWND w) {
  plan* p = currentPlan();
  if (!p) return;
  if (mode >= cmd::stdWall && mode <= cmd::noLocateWall) p->snapFinal(startLoc, endLoc, angleCode, thickness);
  switch (mode) {
    case cmd::curvedWalls:
      // The first band is kept with its stroke because the second press starts band afresh; the
      // copy is what erases it later.
      firstBand = band;
      firstStroke = pvector(startLoc, endLoc, angleCode);
      mode = cmd::curvedWallSecond;
      return;
    case cmd::curvedWallSecond:
      // The two strokes are the curve's end lines: each starts at an end and points the way the
      // curve leaves it.
      firstBand.draw(w);
      band.draw(w);
      newItem = FormCurveWall(firstStroke, pvector(startLoc, endLoc, angleCode));
      mode = cmd::curvedWalls;
      return;
    case cmd::dimension:
      band.draw(w);
      newItem = dimenLine::pullDimenLine(startLoc, endLoc, angleCode);
      // A stroke under 8 plan inches that made no line counts as a click, and its start point is
      // used to select.
      if (!newItem && startLoc.RoughDist(endLoc) < 8.0) eState = selectAt(w, startLoc);
      return;
    default:
      break;
  }
  band.draw(w);
  newItem = FormNewWall(nullptr, startLoc, endLoc, angleCode, thickness / 2, p->snapDist, newFlags, nullptr);
  if (!newItem && startLoc.RoughDist(endLoc) < 8.0)
    eState = selectAt(w, startLoc);
  else
    p->parallelDimenFix();
}

void editW::dblClick(HWND w) { (void)w; }

void editW::tmpDraw(HWND w, int how) {
  (void)how;
  band.draw(w);
}

void editW::memCheck() { memCheckBlock(this, sizeof(editW)); }

int16 editW::which() const { return cc::editW; }
