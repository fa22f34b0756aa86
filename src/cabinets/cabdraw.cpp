// Drawing a cabinet in a plan window: the outline without the sides that stand against walls
// or cabinets of its height, special ends, corner notches, the carried library item or a front
// marker, the label; and the dragged cabinet's temporary figure and dimension line.
#include <cmath>
#include <cstring>
#include <string>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "geometry/dimennum.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "platform/gdi.h"
#include "shell/shelllink.h"

namespace {

// Without an open window, the default set shows library items, built-in items and furniture but
// leaves bit 0x40 off, so joined sides are drawn in full detail and no front marker appears.
unsigned shown() { return wAp ? wAp->displayed : 0x20 | 0x80 | 0x100; }
bool moduleLabels() { return wAp && (wAp->options & 0x8); }

location along(const location& p, const vector& v, double d) { return location(p.x + v.x * d, p.y + v.y * d); }

// Drops lines with no length, so callers can pass joints that happen to coincide without leaving a
// dot.
void line(HDC dc, const location& a, const location& b) {
  if (std::hypot(a.x - b.x, a.y - b.y) > 1e-9) drawLine(dc, a, b);
}

// The face of the wall that a side is fitted against, running the way the side runs.
pvector faceOf(const wall* w, int face) {
  // Face 0 is reversed, so its start and end swap. draw() relies on the result running with the
  // cabinet's side: the start must project to the smaller distance and the end to the larger.
  const vector r = w->unitVectRight();
  const double off = w->shalfthick(face);
  pvector f(along(w->getLoc(startEnd), r, off), static_cast<const vector&>(*w));
  return face == 0 ? -f : f;
}

}  // namespace

void cabinet::specialDraw(HDC dc) {
  const int kind = special & 7;
  const vector s = unitVector();
  const double D = length, w = width;
  const location P0 = getLoc(startEnd);
  if (kind == 1 || kind == 2) {
    const vector r = (special & 8) ? unitVectRight() : unitVectLeft();
    const location back = along(P0, r, w / 2), otherBack = along(P0, r, -w / 2);
    const location otherFront = along(otherBack, s, D);
    if (kind == 1) {
      // Two chords stand in for a quarter ellipse about the far back corner. With D and w both 24,
      // C lies 16.97 from that corner in both directions.
      constexpr double k = 0.707106781;
      const location C = along(along(P0, s, D * k), r, w * (k - 0.5));
      line(dc, back, C);
      line(dc, C, otherFront);
    } else {
      // The side runs straight for D - w, then a quarter circle of radius w turns it into the
      // front. A depth of 36 and width of 24 give 12 straight and a radius of 24.
      const location a = along(back, s, D - w);
      line(dc, back, a);
      drawArc(dc, along(otherBack, s, D - w), w, a, otherFront);
    }
    return;
  }
  if (kind != 3) return;
  const vector l = unitVectLeft();
  // At most one of straight and over is non-zero. Depth 30 and width 24 give 18 of straight side
  // before a half circle of radius 12. Depth 9 gives over = 3: two quarter circles of radius 9
  // joined by a flat front 6 long.
  const double R = w / 2, straight = std::max(D - R, 0.0), over = std::max(R - D, 0.0);
  const location bl = along(P0, l, R), br = along(P0, l, -R);
  const location el = along(bl, s, straight), er = along(br, s, straight);
  if (straight > 0) {
    line(dc, bl, el);
    line(dc, br, er);
  }
  if (over == 0) {
    const location c = along(P0, s, straight);
    // A half circle through the front, from the left line's end round to the right one's.
    const location front = along(c, s, R);
    drawArc(dc, c, R, el, front);
    drawArc(dc, c, R, front, er);
    return;
  }
  const location centre = along(P0, s, straight);
  const location cl = along(centre, l, over), cr = along(centre, l, -over);
  const location fl = along(cl, s, D), fr = along(cr, s, D);
  drawArc(dc, cl, D, el, fl);
  drawArc(dc, cr, D, fr, er);
  line(dc, fl, fr);
}

void cabinet::draw(HDC dc) {
  plan* p = currentPlan();
  const bool dragged = dragMark != 0;
  bool pushed = false;
  if (!dragged && cG && p) {
    // A dashed pen is needed for type 2 even with colour 0; other types then keep the pen already
    // in dc. A dragged cabinet keeps the pen that tdraw() set.
    const COLORREF col = p->getColor(kindCabinets);
    if (type == 2 || col != 0) {
      cG->penManage(dc, type == 2 ? PS_DASH : PS_SOLID, col, 0);
      pushed = true;
    }
  }
  const unsigned flags = shown();
  bool marked[2] = {false, false};
  const int kind = special & 7;
  const int specialEnd = (special & 8) ? 1 : 0;
  // The ends (0 and 1) must come before the back (2) and front (3), because the ends fill
  // marked[], which decides how the long sides are extended.
  for (int s = 0; s < 4; ++s) {
    if (fixture && !fixture->showSide(s)) continue;
    const pvector S = getSide(s);
    // Links are ignored during a drag, so the moving figure shows its whole outline. A corner
    // partner counts only for the two ends.
    const bool linked = !dragged && (connect[s] || (s < 2 && cornerCab[s]));
    if (linked) {
      lobject* n = connect[s];
      const bool toWall = n && (n->which() == cc::wall || n->which() == cc::curveWall);
      if (toWall) {
        if (s < 2 && cornerCab[s]) {
          marked[s] = true;
          continue;
        }
        const pvector F = faceOf(static_cast<wall*>(n), connectSide[s] == rightSide ? 1 : 0);
        const double a0 = S.distAlong(startEnd, F.getLoc(startEnd));
        const double a1 = S.distAlong(startEnd, F.getLoc(endEnd));
        // Only the parts of the side beyond the wall face are drawn. A side of 24 against a face
        // from 6 to 30 gives a0 = 6 and a1 = 30, so just the first 6 is drawn. The clamps keep
        // both pieces within the side when the face misses it.
        if (a0 > 0) line(dc, S.getLoc(startEnd), S.locAlong(std::min(a0, S.length), startEnd));
        if (a1 < S.length) line(dc, S.locAlong(std::max(a1, 0.0), startEnd), S.getLoc(endEnd));
        continue;
      }
      // In this mode a joint between cabinets shrinks to a tick of up to 3 at each end. The end is
      // not marked, so the back and front are not extended to a corner partner either.
      if (flags & 0x40) {
        line(dc, S.getLoc(startEnd), S.locAlong(std::min(3.0, S.length), startEnd));
        line(dc, S.getLoc(endEnd), S.locAlong(std::min(3.0, S.length), endEnd));
        continue;
      }
      // With no direct link, only a corner partner can have led here, so the end stays open for
      // the long sides to close.
      if (!n) {
        marked[s] = true;
        continue;
      }
      // The cast is unchecked: a link that is not a wall has to be a cabinet.
      const cabinet* c = static_cast<const cabinet*>(n);
      // At equal top heights the shared side is left out and only the offset at its start is
      // drawn, from this side's start to the neighbour's end. Flush corners give no line.
      // Different heights need the full edge.
      if (c->topHeight == topHeight) {
        const pvector T = c->getSide(connectSide[s]);
        line(dc, S.getLoc(startEnd), T.getLoc(endEnd));
      } else {
        line(dc, S.getLoc(startEnd), S.getLoc(endEnd));
      }
      continue;
    }
    if (kind) {
      // Kind 3 replaces everything but the back, the others the front and one end. The whole
      // replacement is drawn once, on the front's turn.
      const bool replaced = kind == 3 ? s != 2 : (s == 3 || s == specialEnd);
      if (replaced) {
        if (s == 3) specialDraw(dc);
        continue;
      }
    }
    if (s < 2) {
      line(dc, S.getLoc(startEnd), S.getLoc(endEnd));
      continue;
    }
    // The back runs from the right end to the left end, the front the other way.
    location P[2] = {s == 2 ? S.getLoc(endEnd) : S.getLoc(startEnd), s == 2 ? S.getLoc(startEnd) : S.getLoc(endEnd)};
    for (int k = 0; k < 2; ++k) {
      if (!marked[k] || !cornerCab[k]) continue;
      // The partner's same side: the lines meet at their crossing, or, run on in one line,
      // this side reaches on to the partner's far end.
      const pvector C = cornerCab[k]->getSide(s);
      // Cabinets at an angle have their lines cut or extended to the crossing; parallel lines have
      // none, so the point stays as it was.
      if (cornerCab[k]->getAngle() != getAngle()) {
        int par = 0;
        const location X = S.cross(C, par);
        if (!par) P[k] = X;
        continue;
      }
      // The end farther from P[k] is chosen. If P[k] projects to 36 on a partner side of 36, that
      // is past 18, so its start is used.
      const location far = C.distAlong(startEnd, P[k]) > C.length / 2 ? C.getLoc(startEnd) : C.getLoc(endEnd);
      line(dc, P[k], far);
    }
    line(dc, P[0], P[1]);
  }
  // Closes the gap between the right side's start and the front's end: a diagonal for type 2,
  // otherwise an inner corner. Width 36 with cornerSize 12 goes 24 to the left, then on to the
  // front.
  if (cornerSize) {
    const pvector side1 = getSide(1), front = getSide(3);
    if (type == 2) {
      line(dc, front.getLoc(endEnd), side1.getLoc(startEnd));
    } else {
      const location a = side1.getLoc(startEnd);
      const location b = along(a, unitVectLeft(), width - cornerSize);
      line(dc, a, b);
      line(dc, b, front.getLoc(endEnd));
    }
  }
  if (fixture) {
    const bool isFurniture = fixture->isFurniture();
    const bool builtIn = fixture->flags & fixtHeader::cabinetFlags;
    // Built-in items need both 0x80 and 0x20, other fixtures only 0x80, and furniture only 0x100.
    const bool show = ((flags & 0x80) && !isFurniture && (!builtIn || (flags & 0x20))) ||
                      ((flags & 0x100) && isFurniture);
    if (show) {
      const double a = fixtureBack();
      bool itemPen = false;
      if (!dragged && cG && p) {
        cG->penManage(dc, PS_SOLID, p->getColor(isFurniture ? kindFurniture : kindFixtures), 0);
        itemPen = true;
      }
      fixture->fixtDraw(dc, locAlong(a, startEnd), unitVector(), 0);
      if (itemPen) cG->penManage(dc, 255, static_cast<unsigned long>(-1), -1);
    }
  } else if (((flags & 0x40) && type < 2 && !cornerSize) || dragged) {
    // An arrowhead at the middle of the front, its arms reaching 5 back and 5 to each side. A
    // dragged cabinet without an item gets it whatever the display flags.
    const location M = getLoc(endEnd), A = locAlong(length - 5, startEnd);
    const vector l = unitVectLeft();
    line(dc, along(A, l, 5), M);
    line(dc, along(A, l, -5), M);
  }
  if (!dragged && (!fixture || (fixture->flags & fixtHeader::cabinetFlags)) && moduleLabels()) drawCabText(dc);
  if (pushed) cG->penManage(dc, 255, static_cast<unsigned long>(-1), -1);
}

// Distance from the cabinet's back to the item's back. With length 24, a depth of 16 leaves 8, so
// 5 goes behind and 3 in front; a depth of 20 leaves 4, split evenly. Flag 0x800 puts the item
// flush with the front. An item deeper than the cabinet gives a negative result.
double cabinet::fixtureBack() const {
  if (!fixture) return 0;
  const double g = length - fixture->depth * fixture->yScale;
  return (fixture->flags & 0x800) ? g : g >= 6 ? g - 3 : g / 2;
}

void splitCabLabel(const std::string& text, int type, std::string& first, std::string& second) {
  first = text;
  second.clear();
  if (type != 0 && type != 1) return;
  // The x stays with the second part: "B24x30" becomes "B24" and "x30". A leading x prevents any
  // split, including the one at a dash.
  const std::size_t x = text.find('x');
  if (x != std::string::npos && x > 0) {
    first = text.substr(0, x);
    second = text.substr(x);
    return;
  }
  if (x != std::string::npos || text.size() < 11) return;
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return;
  // Cuts after the last digit before the first dash, so "W3630ABCD-L" becomes "W3630" and
  // "ABCD-L". With no digit there, the label stays whole.
  std::size_t cut = std::string::npos;
  for (std::size_t i = 0; i < dash; ++i)
    if (text[i] >= '0' && text[i] <= '9') cut = i + 1;
  if (cut == std::string::npos || cut >= text.size()) return;
  first = text.substr(0, cut);
  second = text.substr(cut);
}

void cabinet::drawCabText(HDC dc) {
  const std::string text = labelText();
  if (text.empty()) return;
  const location at = locAlong(labelPos, startEnd);
  vector dir = unitVectLeft();
  // The text runs across the cabinet, and negative angles are turned round so labels keep to one
  // half of the directions.
  if (dir.getAngle() < 0) dir = unitVectRight();
  const pvector base(at, vector(dir.x, dir.y, 1.0, dir.angle));
  plan* p = currentPlan();
  const unsigned long colour = p ? p->getColor(kindDimensions) : 0;
  const int keep = SetBkMode(dc, OPAQUE);
  std::string a, b;
  splitCabLabel(text, type, a, b);
  if (b.empty()) {
    drawNum(dc, base, 0, 0, a.c_str(), bTrue, -2.5, colour);
  } else {
    drawNum(dc, base, 0, -0.75, a.c_str(), bTrue, -2.5, colour);
    drawNum(dc, base, 0, 0.75, b.c_str(), bTrue, -2.5, colour);
  }
  SetBkMode(dc, keep);
}

void cabinet::drawDimen(HDC dc, int erase) {
  // Only drag marks 2 and 3 have a dimension: the front's for 2, the right side's for 3.
  if (dragMark != 2 && dragMark != 3) return;
  const pvector S = getSide(dragMark == 2 ? 3 : 1);
  const double offset = dragMark == 2 ? (type == 2 ? 22 : 10) : -8;
  const int ends = dragMark == 2 ? 1 : 0;
  tempDimen t(S.getLoc(startEnd), S.getLoc(endEnd), S.getAngle(), offset, ends, ends);
  t.drawMode = static_cast<int16>(erase ? 0 : 1);
  t.draw(dc);
}

void cabinet::tdraw(HWND w, int erase) {
  if (length <= 2.5 || width <= 0.9 || !w) return;
  HDC dc = GetDC(w);
  if (!dc) return;
  // This pen has to be set before draw(), which sets none of its own while dragMark is non-zero.
  // The erase flag reaches only the dimension line; the figure is drawn the same way both times.
  if (cG) cG->penManage(dc, PS_SOLID, cG->tempPenColor, 100);
  draw(dc);
  if (cG) cG->penManage(dc, 255, static_cast<unsigned long>(-1), -1);
  drawDimen(dc, erase);
  ReleaseDC(w, dc);
}
