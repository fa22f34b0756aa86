/*
 * Makes, fits, draws and stores the doors and doorways of a wall. The constructor and hingeSet
 * choose the kind, hinge end and swing face, adjust and pocketAdjust bring the width and place to
 * values that fit, and draw sends each kind to its own routine. Nearly all geometry starts from a
 * point on the wall's reference line and goes along the wall or to its left or right, with signs
 * for the end and the face. hinge and swing are 0 or 1 and serve as indexes, a range that
 * readRecord enforces. A width of 0 marks a door that could not be made, and it draws nothing.
 */
#include "items/door.h"

#include <algorithm>
#include <cmath>

#include "geometry/anglex.h"
#include "geometry/classcode.h"
#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/lengthtext.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "geometry/vector.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "items/oldopenings.h"
#include "platform/gdi.h"
#include "shell/shelllink.h"

namespace {

// A door in a railing takes its wall's rectangle, which takes its openings' again.
bool gRectBusy = false;

bool showsDoors() { return wAp && (wAp->displayed & 0x10); }

location offsetBy(const location& p, const vector& u, double d) { return location(p.x + u.x * d, p.y + u.y * d); }

// v mirrored about the normal of direction u: its part along u reversed.
vector mirrorAcross(const vector& v, const vector& u) {
  // u must be a unit vector. With u = (1, 0), v = (0.6, 0.8) becomes (-0.6, 0.8): the leaf leans
  // the other way along the wall but stays on its side.
  const double a = v.x * u.x + v.y * u.y;
  return vector(v.x - 2 * a * u.x, v.y - 2 * a * u.y, 1.0, 0);
}

vector unitLeftOf(const vector& v) {
  const double l = std::hypot(v.x, v.y);
  // A zero vector gives a zero vector back, which avoids a division by zero.
  return l > 0 ? vector(-v.y / l, v.x / l, 1.0, 0) : vector(0.0, 0.0, 1.0, 0);
}

}  // namespace

door::door(double p, double freeWidth, whichSide s, subWall* o, int mode) : opening(p, s, o) {
  switch (mode) {
    case cmd::slidingDoors: doorKind = sliding; break;
    case cmd::pocketDoors: doorKind = pocket; break;
    case cmd::bifoldDoors: doorKind = bifold; break;
    case cmd::garageDoors: doorKind = garage; break;
    default: doorKind = doorway; break;
  }
  hinge = 0;
  // A door in an outside wall swings to the face opposite its outside one; other doors start with
  // face 0.
  swing = static_cast<int16>(side == 0 || side == 1 ? 1 - side : 0);
  // In sixteenths of an inch, as the drawing routines divide by 16: 22 is 1 3/8 inches and 28 is 1
  // 3/4.
  thickness = side > 1 ? 22 : 28;
  depth = 0;
  const bool outside = side == 0 || side == 1;
  // side and doorKind must be set by now, since refusalFor reads the side and looks up the
  // railing. After a refusal the object still exists with width 0, so the caller has to look at
  // the width.
  if (const int refusal = refusalFor(doorKind, freeWidth)) {
    userErr(refusal);
    width = 0;
    return;
  }
  double most = outside ? 36 : 30;
  if (doorKind == garage) most = 96;
  if (doorKind == sliding) {
    most = 60;
    if (outside) doorStyle = 10;
  }
  if (doorKind == pocket) most = 30;
  // The usual width is a ceiling, not a demand: an inside door with 26 inches free starts from 26,
  // one with 90 free from 30.
  width = std::min(freeWidth, most);
  adjust();
}

int16 door::which() const { return cc::door; }

void door::memCheck() {
  // A door is a block of its own size; a smaller one is not a door.
  memCheckBlock(this, sizeof(door));
}

// Returns the message number of the first rule broken, or 0 when the kind may be placed, so the
// order decides what the user reads: a garage door with 60 inches free in an inside wall is
// refused for its width, not for its wall. The limits of 72, 48 and 12 are also adjust's minimums,
// so raising a width to its minimum there cannot pass the free width accepted here. In a railing a
// plain doorway is the one kind allowed.
int door::refusalFor(int16 k, double freeWidth) const {
  const bool outside = side == 0 || side == 1;
  if (k == garage && freeWidth < 72) return 28004;
  if (k == garage && !outside) return 28005;
  if (k == sliding && freeWidth < 48) return 28013;
  if (k == pocket && freeWidth < 24) return 28014;
  if (freeWidth < 12) return 28002;
  if (k != doorway && inRailing()) return 28007;
  return 0;
}

bool door::inRailing() const {
  // The class code is checked before the cast, because the owner is only known to be a subWall.
  return owner && owner->which() == cc::wall && (static_cast<const wall*>(owner)->wallFlags & wfRailing);
}

// Cuts the width to whole inches, then drops or raises it. Below 6 inches, or 24 for a garage
// door, it becomes 0; otherwise it rises to the kind's minimum, so a garage door of 30 becomes 72,
// a slider of 20 becomes 48 and a hinged door of 8 becomes 12. Larger doors go through setAllowed,
// except doorways and doors in railings, which keep their whole inches.
int door::adjust() {
  int w = static_cast<int>(width);
  if (!(width < 1e6)) w = 0;
  if (w < 6 || (doorKind == garage && w < 24))
    w = 0;
  else if (doorKind == garage && w < 72)
    w = 72;
  else if (doorKind == sliding && w < 48)
    w = 48;
  else if (w < 12)
    w = 12;
  else if (doorKind != doorway && !inRailing())
    setAllowed(w);
  width = w;
  return 0;
}

void door::getDoorVals(int& style, int& code, int& thick, int& frameW, int& frameB) const {
  style = doorStyle ? doorStyle : 1;
  // A stored 0 stands for the default. The code is settled before the frame sizes because their
  // defaults depend on it: with everything 0 the code is 4 and the frame values are 96 and 192.
  code = leafCode ? leafCode : 4;
  thick = thickness;
  frameW = frameWidth ? frameWidth : (code == 4 ? 96 : 36);
  frameB = frameBottom ? frameBottom : (code == 4 ? 192 : 36);
}

vector door::leafDir() const {
  if (!owner) return vector(0.0, 1.0, 1.0, 0);
  // A code of 0 means that no angle is set, and the leaf then stands square to the wall on the
  // swing side. The direction is that of the leaf at the hinge end; drawSwing mirrors it for the
  // other leaf of a pair.
  if (swingAngle != 0) return vector(swingAngle);
  // A wall in no standard direction has no perpendicular code: take its real normal.
  return swing == 0 ? owner->unitVectLeft() : owner->unitVectRight();
}

// Finds the stretch of wall, measured along it, in which the leaf can slide. It runs from the
// wall's ends less half the thickness, or from 2 inches beyond the nearest openings: a neighbour
// before the door at 100 and 30 wide gives space[0] = 100 + 15 + 2 = 117. Without a wall it is the
// door's own opening.
void pocketSpace(const door& d, double space[2]) {
  const subWall* w = d.owner;
  if (!w) {
    space[0] = d.pos - d.width / 2;
    space[1] = d.pos + d.width / 2;
    return;
  }
  space[0] = w->halfthick();
  space[1] = w->vGetlength() - w->halfthick();
  const opening* prev = nullptr;
  const opening* next = nullptr;
  bool seen = false;
  for (pnode* n = w->openList.get(); n; n = n->next) {
    const opening* o = static_cast<const opening*>(n->item);
    if (o == &d) {
      seen = true;
      continue;
    }
    // prev keeps the last match and next the first, which gives the nearest neighbours as long as
    // the list is in order of position.
    if (!seen && o->pos <= d.pos)
      prev = o;
    else if (!next)
      next = o;
  }
  if (!w->openList.get() || !seen) {
    // Not in the list (yet): take the neighbours by position.
    prev = next = nullptr;
    for (pnode* n = w->openList.get(); n; n = n->next) {
      const opening* o = static_cast<const opening*>(n->item);
      if (o->pos <= d.pos) prev = o;
      else if (!next) next = o;
    }
  }
  if (prev) space[0] = prev->pos + prev->width / 2 + 2.0;
  if (next) space[1] = next->pos - next->width / 2 - 2.0;
}

void door::hingeSet(int end, int face) {
  // An end of 2 leaves the hinge alone; otherwise the hinge goes to the end opposite the one
  // given.
  const int newHinge = end == 2 ? hinge : 1 - end;
  if (doorKind == doorway) {
    if (width <= 47)
      doorKind = hinged;
    else if (width <= 10000)
      doorKind = twoLeaves;
  } else if ((doorKind == hinged || doorKind == twoLeaves) && newHinge == hinge && swing == 1 - face) {
    doorKind = doorway;
    return;
  }
  if (doorKind == hinged || doorKind == bifold || doorKind == sliding || (doorKind == pocket && width <= 47)) {
    swing = static_cast<int16>(face);
    // In an outside wall a slider stays on the inner face, whatever face was asked for.
    if (doorKind == sliding && (side == 0 || side == 1)) swing = static_cast<int16>(1 - side);
    if (doorKind == pocket) {
      double space[2];
      pocketSpace(*this, space);
      // Half the opening and one whole leaf must fit between the door's centre and the limit. A 30
      // inch door needs 45 inches on that side; with less, the old hinge stays.
      const double n = 1.5 * width;
      if (newHinge == 0 && pos >= space[0] + n) hinge = 0;
      if (newHinge == 1 && pos <= space[1] - n) hinge = 1;
    } else {
      hinge = static_cast<int16>(newHinge);
    }
  } else if (doorKind == twoLeaves) {
    swing = static_cast<int16>(face);
  }
  if ((doorKind == hinged || doorKind == twoLeaves) && owner) {
    bool keep = false;
    if (swingAngle != 0) {
      // On the swing side: to the left of the wall's direction for face 0, to the right for 1.
      const vector a(swingAngle);
      // The cross product is positive when the leaf lies to the left of the wall's direction: for
      // a wall along (1, 0) and a leaf along (0, 1) it is 1, which suits face 0. An angle on the
      // wrong side, or along the wall itself, is replaced by the perpendicular.
      const double cross = owner->vGetx() * a.y - owner->vGety() * a.x;
      keep = swing == 0 ? cross > 1e-9 : cross < -1e-9;
    }
    if (!keep) {
      const int code = owner->perpen();
      swingAngle = static_cast<int16>(swing == 1 ? -code : code);
    }
  }
}

// Fits a pocket door between freeLow and freeHigh, the limits of its opening, and within the slide
// space of pocketSpace. On success it returns 0, with pos and hinge updated, slack holding the
// room left at each end and growth the distance by which each edge may still move out. It returns
// 1 when even 12 inches will not fit, and the width is then at most 12.
int door::pocketAdjust(double freeLow, double freeHigh, double slack[2], double& growth) {
  for (;;) {
    const bool two = width > 47;
    const double p = two ? width / 2 : width;
    double space[2];
    pocketSpace(*this, space);
    int h = hinge == 1 ? 1 : 0;
    if (!two) {
      const double dist[2] = {pos - space[0], space[1] - pos};
      // A single leaf changes ends if its side is too short and the other is longer. With width
      // 30, pos 50, space 10 to 120 and hinge 0, the leaf needs 45 inches but has 40 against 70,
      // so h becomes 1.
      if (width / 2 + p > dist[h] && dist[1 - h] > dist[h]) h = 1 - h;
    }
    const double bound[2] = {freeLow, freeHigh};
    double room[2];
    for (int j = 0; j < 2; ++j) {
      // sigma turns both ends the same way round, so a positive room or slack means free space at
      // either end and a negative one an overlap.
      const double sigma = j == 0 ? 1.0 : -1.0;
      const double e = pos - sigma * width / 2;
      const double reach = (two || j == h) ? e - sigma * p : e;
      room[j] = sigma * (reach - space[j]);
      slack[j] = std::min(room[j], sigma * (e - bound[j]));
    }
    // Moving the door gives one end what it takes from the other, so a negative sum cannot be
    // cured by a move. The door is then tried once more at 12 inches.
    if (slack[0] + slack[1] < 0) {
      if (width > 12) {
        width = 12;
        continue;
      }
      return 1;
    }
    for (int j = 0; j < 2; ++j) {
      if (slack[j] < 0) {
        const double sigma = j == 0 ? 1.0 : -1.0;
        // With slacks of -5 and 20 the door moves 5 inches toward the high end, leaving 0 and 15.
        pos -= sigma * slack[j];
        slack[1 - j] += slack[j];
        slack[j] = 0;
      }
    }
    hinge = static_cast<int16>(h);
    // A single leaf may widen to 47 inches. Each inch gained per side takes 3 inches on the pocket
    // side, 1 for the edge and 2 for the longer leaf, hence the division by 3.
    growth = two ? 0.0 : std::min((47 - width) / 2, room[h] / 3);
    // The other choice is a door of two leaves, which needs its full width on each side of the
    // centre. A 30 inch door with 60 inches both ways can grow by 15 per side to 60. The next line
    // holds either result within the limits of the opening.
    growth = std::max(growth, (std::min(pos - space[0], space[1] - pos) - width) / 2);
    growth = std::min(growth, std::min(pos - freeLow, freeHigh - pos) - width / 2);
    return 0;
  }
}

// ---- drawing ----

void door::drawSwing(HDC hdc, const location& J, int c) {
  const subWall& w = *owner;
  const double L = doorKind == twoLeaves ? width / 2 : width;
  const double t = thickness / 16.0;
  const vector u = w.unitVector(), right = w.unitVectRight();
  const location H = offsetBy(J, right, w.shalfthick(swing));
  vector d = leafDir();
  if (c != hinge) d = mirrorAcross(d, u);
  const vector v(d.x * L, d.y * L, 1.0, 0);
  const double eps = c == 1 ? 1.0 : -1.0, phi = swing == 0 ? 1.0 : -1.0;
  const vector n = unitLeftOf(v);
  // In the perpendicular position the signs lay the thickness toward the opening for either end
  // and either face. The free end of the leaf is left undrawn.
  const vector th(n.x * t * eps * phi, n.y * t * eps * phi, 1.0, 0);
  const location tip(H.x + v.x, H.y + v.y);
  drawLine(hdc, H, tip);
  drawLine(hdc, location(tip.x + th.x, tip.y + th.y), location(H.x + th.x, H.y + th.y));
  drawLine(hdc, location(H.x + th.x, H.y + th.y), H);
  // The leaf closes along the wall toward the other jamb (toward the middle for a pair).
  const double toward = c == 0 ? 1.0 : -1.0;
  const location closing = offsetBy(H, u, toward * L);
  // The end points are swapped so that the arc runs counterclockwise about H in each of the four
  // cases of end and face.
  if (eps * phi == 1)
    drawArc(hdc, H, L, tip, closing);
  else
    drawArc(hdc, H, L, closing, tip);
}

void door::drawBifold(HDC hdc, const location& J, int c) {
  const subWall& w = *owner;
  // From 37 inches on, draw calls this for both ends and each panel is a quarter of the width;
  // below that one pair fills the opening. A 40 inch door has panels of 10, a 30 inch door panels
  // of 15.
  const double p = width >= 37 ? width / 4 : width / 2;
  const double t = thickness / 16.0;
  const double eps = c == 0 ? 1.0 : -1.0, phi = swing == 0 ? 1.0 : -1.0;
  const vector u = w.unitVector(), left = w.unitVectLeft();
  const location H = offsetBy(J, w.unitVectRight(), w.shalfthick(swing));
  double dx = u.x * eps + left.x * phi, dy = u.y * eps + left.y * phi;
  const double l0 = std::hypot(dx, dy);
  dx = dx / l0 * p, dy = dy / l0 * p;
  // Draws one panel and returns its far corner on the thick side, where the next panel starts. l
  // is 1 or -1 and chooses the side on which the thickness lies.
  auto panel = [&](const location& s, double ax, double ay, double l) {
    const vector n = unitLeftOf(vector(ax, ay, 1.0, 0));
    const double tx = n.x * t * l * eps, ty = n.y * t * l * eps;
    const location e(s.x + ax, s.y + ay), e2(e.x + tx, e.y + ty), s2(s.x + tx, s.y + ty);
    drawLine(hdc, s, e);
    drawLine(hdc, e, e2);
    drawLine(hdc, e2, s2);
    drawLine(hdc, s2, s);
    return e2;
  };
  const location far = panel(H, dx, dy, phi);
  // The second panel folds back toward the wall line, making a V with the first.
  const double sx = u.x * eps - left.x * phi, sy = u.y * eps - left.y * phi;
  const double l1 = std::hypot(sx, sy);
  panel(far, sx / l1 * p, sy / l1 * p, -phi);
}

void door::drawSlider(HDC hdc, const location& J, int c) {
  const subWall& w = *owner;
  const double phi = swing == 0 ? 1.0 : -1.0, eps = c == 0 ? 1.0 : -1.0;
  const vector u = w.unitVector(), left = w.unitVectLeft();
  const vector r(left.x * phi, left.y * phi, 1.0, 0);
  location s = J;
  if (side > 1) s = offsetBy(s, r, -0.5);
  const double run = width / 2 * eps;
  const location e = offsetBy(s, u, run);
  const location sb = offsetBy(s, r, -1.0), eb = offsetBy(e, r, -1.0);
  drawLine(hdc, s, e);
  drawLine(hdc, e, eb);
  drawLine(hdc, eb, sb);
  // The second panel starts a quarter of the width along and 2 inches out, so the door looks
  // partly open: at 60 inches the panels cover 0 to 30 and 15 to 45.
  const location s2 = offsetBy(offsetBy(s, u, width / 4 * eps), r, 2.0);
  const location e2 = offsetBy(s2, u, run);
  const location s2b = offsetBy(s2, r, -1.0), e2b = offsetBy(e2, r, -1.0);
  drawLine(hdc, s2, e2);
  drawLine(hdc, e2, e2b);
  drawLine(hdc, e2b, s2b);
  drawLine(hdc, s2b, s2);
}

void door::drawPocket(HDC hdc, const location& J, int c) {
  const subWall& w = *owner;
  const double L = width > 47 ? width / 2 : width;
  const double eps = c == 0 ? 1.0 : -1.0;
  const double t = thickness / 16.0;
  const vector u = w.unitVector(), left = w.unitVectLeft();
  const location centre = offsetBy(J, w.unitVectRight(), w.refOffset / 32.0);
  // The leaf is centred on the jamb, half in the opening and half in the wall, so a 30 inch leaf
  // shows 15 inches on each side.
  const location a = offsetBy(offsetBy(centre, u, -L * eps / 2), left, -t / 2);
  const location b = offsetBy(a, u, L * eps), b2 = offsetBy(b, left, t), a2 = offsetBy(a, left, t);
  drawLine(hdc, a, b);
  drawLine(hdc, b, b2);
  drawLine(hdc, b2, a2);
  drawLine(hdc, a2, a);
}

void door::drawGarage(HDC hdc, const location& J0, const location& J1) {
  const subWall& w = *owner;
  const vector right = w.unitVectRight();
  const vector out = swing == 0 ? w.unitVectLeft() : w.unitVectRight();
  const double f = w.shalfthick(swing);
  const location a = offsetBy(J0, right, f), b = offsetBy(J1, right, f);
  // The raised door is drawn as a rectangle on the swing side: a top of 80 gives a reach of 72
  // inches.
  const double reach = top - 8.0;
  const location b2 = offsetBy(b, out, reach), a2 = offsetBy(a, out, reach);
  const plan* p = currentPlan();
  if (cG) cG->penManage(hdc, 1, p ? p->getColor(kindDoors) : 0, 0);
  drawLine(hdc, a, b);
  drawLine(hdc, b, b2);
  drawLine(hdc, b2, a2);
  drawLine(hdc, a2, a);
  if (cG) cG->penManage(hdc, 0, 0, -1);
}

void door::draw(HDC hdc) {
  if (!owner || width <= 0.0) return;
  const subWall& w = *owner;
  // Each way out from here on has to put the old layer back.
  const int oldLayer = setDXF(8);
  const vector right = w.unitVectRight();
  const location R0 = w.locAlong(pos - width / 2, startEnd), R1 = w.locAlong(pos + width / 2, startEnd);
  const double f0 = w.shalfthick(0), f1 = w.shalfthick(1);
  const double h = w.halfthick();
  const bool doors = showsDoors();
  auto jamb = [&](const location& R, int end) {
    // adjust leaves whole inches, so 48 and up here is the same as the test above 47 elsewhere: a
    // wide door has a pocket at both ends, a narrow one at its hinge end.
    const bool pocketEnd = doors && doorKind == pocket && (width >= 48 || end == hinge);
    if (pocketEnd) {
      // The pocket stays open in the middle for the leaf.
      drawLine(hdc, offsetBy(R, right, f0), offsetBy(R, right, f0 + h / 2));
      drawLine(hdc, offsetBy(R, right, f1), offsetBy(R, right, f1 - h / 2));
    } else {
      drawLine(hdc, offsetBy(R, right, f0), offsetBy(R, right, f1));
    }
  };
  jamb(R0, 0);
  jamb(R1, 1);
  // While being edited the door is closed off by lines along both faces, and only state 3 also
  // goes on to the leaves.
  if (editState != 0) {
    drawLine(hdc, offsetBy(R0, right, f0), offsetBy(R1, right, f0));
    drawLine(hdc, offsetBy(R0, right, f1), offsetBy(R1, right, f1));
    if (editState != 3) {
      setDXF(oldLayer);
      return;
    }
  }
  if (doors || editState == 3) {
    bool pushed = false;
    if (editState == 0 && cG) {
      const plan* p = currentPlan();
      const COLORREF c = p ? p->getColor(kindDoors) : 0;
      // The pen is changed only if it is not already right; on paper or in a metafile it is set in
      // any case. pushed remembers whether it must be restored.
      if (!(cG->penStyle == 0 && cG->penColor == c && !printOrMeta())) {
        cG->penManage(hdc, 0, c, 0);
        pushed = true;
      }
    }
    const location J[2] = {R0, R1};
    switch (doorKind) {
      case hinged: drawSwing(hdc, J[hinge], hinge); break;
      case twoLeaves:
        drawSwing(hdc, J[hinge], hinge);
        drawSwing(hdc, J[1 - hinge], 1 - hinge);
        break;
      case bifold:
        drawBifold(hdc, J[hinge], hinge);
        if (width >= 37) drawBifold(hdc, J[1 - hinge], 1 - hinge);
        break;
      case sliding: drawSlider(hdc, J[hinge], hinge); break;
      case pocket:
        drawPocket(hdc, J[hinge], hinge);
        if (width > 47) drawPocket(hdc, J[1 - hinge], 1 - hinge);
        break;
      case garage: drawGarage(hdc, R0, R1); break;
      default: break;
    }
    if (pushed) cG->penManage(hdc, 0, 0, -1);
  }
  if (editState == 0) {
    if (side == 0 || side == 1) {
      // An outside door gets a line across the opening on its outside face.
      const double f = side == 0 ? f0 : f1;
      drawLine(hdc, offsetBy(R0, right, f), offsetBy(R1, right, f));
    }
    setDXF(oldLayer);
    drawDimen(hdc, 0);
    return;
  }
  setDXF(oldLayer);
}

void door::drawDimen(HDC hdc, int phase) {
  if (width < 6.0) return;
  const bool sizes = showsSizes();
  // A sliding door ends its slide in the label's final phase only where sizes are shown.
  if (editState == 1 && !sizes) return;
  if (!endSlide(phase)) return;
  if (!sizes && editState == 0) return;
  const bool outside = side == 0 || side == 1;
  if (sizes && (phase == -1 || phase == 2) && outside) return;
  const bool shown = !(phase == 1 || phase == 2);
  drawDimenN(hdc, shown);
  if (sizes && (phase == -1 || phase == 2)) {
    // drawDimenN chooses the label's place from editState. For the length of this call the state
    // is 0, so the label is handled at the place it has when the door is at rest.
    const BYTE held = editState;
    editState = 0;
    drawDimenN(hdc, !shown);
    editState = held;
  }
}

void door::drawDimenN(HDC hdc, bool showText) {
  if (!owner) return;
  const subWall& w = *owner;
  const bool outside = side == 0 || side == 1;
  double offset = 0.0;
  // A plain inside door at rest carries its label in the opening; in the other cases it stands 2
  // inches beyond a face, the outside one for an outside door and face 1 otherwise.
  if (doorKind == pocket || doorKind == sliding || outside || editState != 0) {
    const int face = outside ? side : 1;
    offset = face == 1 ? w.shalfthick(1) + 2.0 : w.shalfthick(0) - 2.0;
  }
  drawSizeLabel(hdc, offset, showText);
}

void door::setRect(RECT& r) {
  if (!owner || !conv) {
    r = RECT{};
    return;
  }
  // The flag ends the recursion: when the wall asks its openings in turn, the nested call passes
  // this branch and works out the door's own rectangle.
  if (inRailing() && !gRectBusy) {
    gRectBusy = true;
    owner->setRect(r);
    gRectBusy = false;
    return;
  }
  if (doorKind == hinged || doorKind == twoLeaves || doorKind == bifold || doorKind == garage) {
    const subWall& w = *owner;
    double h = w.halfthick();
    if (showsSizes()) h *= 2;
    double a = width / 2;
    double centre = pos;
    if (doorKind == hinged || doorKind == twoLeaves) {
      const vector u = hinge == 1 ? -w.unitVector() : w.unitVector();
      const vector d = leafDir();
      // A negative product means that the leaf leans back over the wall beyond its hinge. The box
      // is then doubled, and for a single leaf centred on the hinge jamb: width 30 at 50 with
      // hinge 0 covers 5 to 65 instead of 35 to 65.
      if (u.x * d.x + u.y * d.y < -1e-9) {
        if (doorKind == hinged) centre += hinge == 1 ? a : -a;
        a *= 2;
      }
    }
    double reach = a;
    // reach is half the distance the leaves stand out, because the box is centred that far from
    // the wall. Two leaves of a 60 inch door stand out 30, so reach is 15.
    if (doorKind == twoLeaves) reach = width / 4;
    if (doorKind == bifold) reach = width >= 37 ? width / 8 : width / 4;
    if (doorKind == garage) reach = (top - 8) / 2.0;
    const vector right = w.unitVectRight();
    const vector out = swing == 0 ? w.unitVectLeft() : w.unitVectRight();
    const double c = w.refOffset / 32.0;
    const location P = offsetBy(offsetBy(w.locAlong(centre - a, startEnd), right, c), out, reach);
    const location Q = offsetBy(offsetBy(w.locAlong(centre + a, startEnd), right, c), out, reach);
    const double across = reach + h;
    if (conv->which() != cc::devTrans) {
      r = RECT{};
      return;
    }
    auto* view = static_cast<devTrans*>(conv);
    // Each call takes three points, so the four corners need two calls, and the union of both
    // results is the answer.
    tagRECT one;
    view->ibSetRect2(one, offsetBy(P, out, -across), offsetBy(Q, out, -across), offsetBy(P, out, across));
    tagRECT two;
    view->ibSetRect2(two, offsetBy(Q, out, across), offsetBy(P, out, across), Q);
    r = RECT{std::min(one.left, two.left), std::min(one.top, two.top), std::max(one.right, two.right),
             std::max(one.bottom, two.bottom)};
    return;
  }
  if (doorKind == pocket) {
    const double keepW = width, keepP = pos;
    // The opening is widened for the base class's calculation to take in the half leaf in the
    // wall, then restored. Width 30 at 50 with hinge 0 becomes 45 at 42.5, which covers 20 to 65.
    width = 1.5 * keepW;
    if (keepW <= 47) pos += (hinge == 1 ? 0.25 : -0.25) * keepW;
    opening::setRect(r);
    width = keepW;
    pos = keepP;
    return;
  }
  opening::setRect(r);
}

// ---- copies and records ----

void door::copyDoor(const door& d) {
  copyOpening(d);
  thickness = d.thickness;
  doorFlags = d.doorFlags;
  hinge = d.hinge;
  swing = d.swing;
  doorKind = d.doorKind;
  swingAngle = d.swingAngle;
  doorStyle = d.doorStyle;
  doorColor = d.doorColor;
  leafCode = d.leafCode;
  frameWidth = d.frameWidth;
  frameBottom = d.frameBottom;
}

lobject* door::copyItem() {
  door* c = cHeapNew(new door(), 60);
  c->copyDoor(*this);
  holdForPaste(c, 335);
  return c;
}

std::vector<std::uint8_t> door::record() const {
  plat::ByteWriter w(recordSize);
  w.putI16(0, static_cast<int>(recordSize));
  w.putI16(2, cc::door);
  putOpeningPart(w, 4);
  w.putU8(44, thickness);
  w.putU8(45, doorFlags);
  w.putI16(46, hinge);
  w.putI16(48, swing);
  w.putI16(50, doorKind);
  w.putI16(52, swingAngle);
  w.putU8(54, doorStyle);
  w.putU8(55, doorColor);
  w.putU8(56, leafCode);
  w.putU8(57, frameWidth);
  w.putI16(58, frameBottom);
  return w.take();
}

void door::write(pictIO& io) { writeRecord(io, record()); }

// Returns a new door that belongs to the caller, or null for a wrong size, a wrong class code or a
// value out of range. wallNormal is used for old records only, to give hinged doors an angle.
door* door::readRecord(const std::uint8_t* rec, std::size_t size, int version, int wallNormal) {
  // Files before the new layout ended the door after its kind.
  const bool old = version < oldOpenings::firstNewLayout;
  // Declared outside the block because rec points into it until the reading is done.
  std::vector<std::uint8_t> now;
  if (old) {
    now = oldOpenings::widened(rec, size, 52, recordSize);
    rec = now.data();
    size = now.size();
  }
  if (!rec || size != recordSize) return nullptr;
  plat::ByteReader r(rec, size);
  int16 code = 0;
  if (!r.getI16(2, code) || code != cc::door) return nullptr;
  door* d = cHeapNew(new door(), 61);
  uint8_t th = 0, fl = 0, st = 0, co = 0, lc = 0, fw = 0;
  int16 hi = 0, sw = 0, kind = 0, ang = 0, fb = 0;
  const bool ok = d->getOpeningPart(r, 4) && r.getU8(44, th) && r.getU8(45, fl) && r.getI16(46, hi) &&
                  r.getI16(48, sw) && r.getI16(50, kind) && r.getI16(52, ang) && r.getU8(54, st) && r.getU8(55, co) &&
                  r.getU8(56, lc) && r.getU8(57, fw) && r.getI16(58, fb);
  // Ends, faces and kinds index tables and choose drawing code: out of range is damage.
  if (!ok || hi < 0 || hi > 1 || sw < 0 || sw > 1 || kind < 0 || kind > garage) {
    // The door had to exist for getOpeningPart to fill it, so a failed record must delete it.
    cHeapDelete(d);
    return nullptr;
  }
  d->thickness = th;
  d->doorFlags = fl;
  d->hinge = hi;
  d->swing = sw;
  d->doorKind = kind;
  // An angle that is no direction code means the leaf is drawn on the wall's perpendicular.
  d->swingAngle = ang < -angleX::numAngles || ang > angleX::numAngles ? int16(0) : ang;
  d->doorStyle = st;
  d->doorColor = co;
  d->leafCode = lc;
  d->frameWidth = fw;
  d->frameBottom = fb;
  if (d->top == 0) d->top = 80;
  // An old record has no data for these fields, so the zeros of the widened copy give way to
  // defaults. Hinged doors take the wall's perpendicular, negated for swing 1 just as hingeSet
  // does.
  if (old) {
    d->trimWidth = 255;
    d->doorColor = 255;
    d->trimColor = 255;
    d->doorFlags = 0;
    d->leafCode = 0;
    d->doorStyle = 0;
    d->frameWidth = 0;
    d->frameBottom = 0;
    d->thickness = 28;
    const bool hingedKind = kind == hinged || kind == twoLeaves;
    d->swingAngle = static_cast<int16>(!hingedKind ? 0 : sw == 1 ? -wallNormal : wallNormal);
  }
  return d;
}

const char* doorStyleName(int style) {
  switch (style) {
    case 0: return "default";
    case 1: return "slab";
    case 10: return "glass";
    default: return "";
  }
}

const char* doorKindName(int kind) {
  // The index is the kind's number, so a new kind needs an entry here and a higher limit below.
  // One and two leaves share a name, and an unknown kind gives an empty string, not null.
  static const char* const names[] = {"doorway", "hinged", "hinged", "slider", "pocket", "bifold", "garage"};
  return kind >= 0 && kind <= 6 ? names[kind] : "";
}
