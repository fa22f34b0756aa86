// Drawing a curved wall: its two faces as arcs stopped by the walls it meets and broken at its
// openings, caps at free ends, the temporary picture of the curved-wall tool and the radius
// dimensions.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/devtrans.h"
#include "geometry/dimennum.h"
#include "geometry/drawprim.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "items/opening.h"
#include "plan/curvewall.h"
#include "plan/dimenline.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/roomentry.h"
#include "plan/wallgeom.h"
#include "platform/window.h"
#include "shell/shelllink.h"

namespace {

// p taken to radius r about c, keeping its direction from c.
location onCircle(const location& c, double r, const location& p) {
  const double d = p.DistToLoc(c);
  if (!(d > 1e-12)) return p;
  return location(c.x + (p.x - c.x) * r / d, c.y + (p.y - c.y) * r / d);
}

// The turn from a to b about c, counter-clockwise, in radians.
double sweep(const location& c, const location& a, const location& b) {
  double t = std::atan2(b.y - c.y, b.x - c.x) - std::atan2(a.y - c.y, a.x - c.x);
  while (t < 0) t += 2 * M_PI;
  while (t >= 2 * M_PI) t -= 2 * M_PI;
  return t;
}


// Where p lies round arc k: radians counter-clockwise from the arc's start. Points beyond
// either end come out below 0 or above the arc's sweep, the gap split halfway round.
double turnOn(const parc& arc, int k, const location& p) {
  const location& c = arc.centre[k];
  const location from = k == 0 ? arc.endLine[0].getLoc(startEnd) : arc.junction;
  const location to = k == 0 ? arc.junction : arc.endLine[1].getLoc(startEnd);
  const double all = sweep(c, from, to);
  const double t = sweep(c, from, p);
  return t > all + (2 * M_PI - all) / 2 ? t - 2 * M_PI : t;
}

// The face at offset off round arc k from a to b (points on or beside it); nothing when b does
// not lie on past a, as where a corner has eaten the whole piece.
void arcPiece(HDC hdc, const parc& arc, int k, double off, const location& a, const location& b) {
  const double r = arc.radius[k] + off;
  if (!(r > 0)) return;
  if (!(turnOn(arc, k, b) - turnOn(arc, k, a) > 1e-6)) return;
  const location& c = arc.centre[k];
  drawArc(hdc, c, r, onCircle(c, r, a), onCircle(c, r, b));
}

// Where the face at offset off crosses from arc 0 to arc 1.
location faceJunction(const parc& arc, double off) {
  const vector out = vector(arc.centre[0], arc.junction, 0).unitVector();
  return wg::along(arc.junction, out, off);
}

// One stretch of a face (side 0 or 1) from a to b, or an end cap (side 4).
struct facePiece {
  int side;
  location a, b;
};

// The faces piece by piece, each side from arc 0 on: a piece that ends on arc 1 finishes arc 0 at
// the junction and the side stays on arc 1 from then on. Caps are straight.
void drawFaces(HDC hdc, const parc& arc, const std::vector<facePiece>& pieces, double h0, double h1) {
  for (int s = 0; s < 2; ++s) {
    const double off = s == 0 ? -h0 : h1;
    int k = 0;
    for (const facePiece& p : pieces) {
      if (p.side == 4 && s == 0) drawLine(hdc, p.a, p.b);
      if (p.side != s) continue;
      location a = p.a;
      if (k == 0 && arc.arcOf(p.b) == 1) {
        if (arc.arcOf(a) == 0) {
          const location J = faceJunction(arc, off);
          arcPiece(hdc, arc, 0, off, a, J);
          a = J;
        }
        k = 1;
      }
      arcPiece(hdc, arc, k, off, a, p.b);
    }
  }
}

}  // namespace

bool curveWall::alongsideCap(whichEnd e, const location& inside, location* cap) {
  vertex* v = vert(e);
  // Only one wall of this kind, straight, ending here.
  wall* w = nullptr;
  XwallScan scan(this, v);
  int pos = 0;
  while (wall* o = scan.next(pos)) {
    if (o->kind() != 0 && o->kind() != kind()) continue;
    if (w || pos > 1 || o->which() == cc::curveWall) return false;
    w = o;
  }
  if (!w) return false;
  const vector mine = arc.endLine[e].unitVector();
  vector into = static_cast<const vector&>(*w).unitVector();
  if (w->vertList.position(v) == 1) into = -into;
  if (!(std::fabs(wg::sine(mine, into)) < 0.01 && wg::cosine(mine, into) > 0)) return false;
  // Neither wall's end is free, yet together they end here: the end runs from the curve's inside
  // face across to the wall's face on the side away from the curve.
  const vector left = static_cast<const vector&>(*w).unitVectLeft();
  const location& c = arc.centre[e];
  const int far = (c.x - v->x) * left.vGetx() + (c.y - v->y) * left.vGety() > 0 ? 1 : 0;
  cap[0] = inside;
  cap[1] = wg::along(*v, far == 0 ? left : -left, w->halfthick(far));
  return true;
}

double curveWall::curveLength() const {
  const location P0 = arc.endLine[0].getLoc(startEnd), P1 = arc.endLine[1].getLoc(startEnd);
  return arc.radius[0] * sweep(arc.centre[0], P0, arc.junction) + arc.radius[1] * sweep(arc.centre[1], arc.junction, P1);
}

location curveWall::curvePoint(double s, vector* tangent) const {
  const location P0 = arc.endLine[0].getLoc(startEnd);
  const double first = arc.radius[0] * sweep(arc.centre[0], P0, arc.junction);
  const int k = s <= first ? 0 : 1;
  const location& c = arc.centre[k];
  const location& from = k == 0 ? P0 : arc.junction;
  const double r = arc.radius[k];
  const double t = std::atan2(from.y - c.y, from.x - c.x) + (k == 0 ? s : s - first) / (r > 1e-12 ? r : 1.0);
  if (tangent) *tangent = vector(-std::sin(t), std::cos(t), 1.0, 0);
  return location(c.x + r * std::cos(t), c.y + r * std::sin(t));
}

double curveWall::curveAt(double pos) const {
  const double chord = vGetlength();
  return chord > 1e-9 ? pos / chord * curveLength() : 0.0;
}

void curveWall::draw(HDC hdc) {
  if (outline) {
    cHeapDeleteArray(outline);
    outline = nullptr;
  }
  regen = 0;
  const int pen = setWallLines(hdc);
  if (pen == -1) return;
  if (numVerts() >= 2) {
    // The faces found as for a straight wall, along the tangents at the ends: they stop where the
    // walls they meet begin, break at the openings, and a free end gets its cap.
    std::vector<logline> lines;
    location from[2], to[2];
    lineEnds(vert(0), startEnd, from, lines);
    lineEnds(vert(1), endEnd, to, lines);
    lineOpen(nullptr, from, lines);
    lineOpen(vert(1), from, lines);
    std::vector<facePiece> pieces;
    for (const logline& l : lines)
      pieces.push_back(l.side > 1 ? facePiece{4, location(l.p[0]), location(l.p[1])}
                                  : facePiece{l.side, l.faceStart(), l.faceEnd()});
    pieces.push_back({0, from[0], to[0]});
    pieces.push_back({1, from[1], to[1]});
    for (int e = 0; e < 2; ++e) {
      location cap[2];
      if (alongsideCap(static_cast<whichEnd>(e), e == 0 ? from[0] : to[0], cap)) pieces.push_back({4, cap[0], cap[1]});
    }
    drawFaces(hdc, arc, pieces, halfthick(0), halfthick(1));
  }
  // Each opening draws itself on the tangent of the curve where it stands, as if the wall ran
  // straight there.
  const pvector chord = *this;
  plistScan os(openList);
  while (lobject* item = os.next()) {
    opening* o = static_cast<opening*>(item);
    if (o->which() == cc::whatch) continue;
    vector u;
    const location at = curvePoint(curveAt(o->pos), &u);
    static_cast<pvector&>(*this) = pvector(at + u * (-o->pos), vector(u.vGetx(), u.vGety(), chord.vGetlength(), 0));
    o->draw(hdc);
    static_cast<pvector&>(*this) = chord;
  }
  if (pen == 1 && cG) cG->penManage(hdc, 0, 0, -1);
  if (wAp && (wAp->displayed & 0x2)) drawDimen(hdc, 0);
}

void curveWall::drawDimen(HDC hdc, int flag) {
  // Measured to the outside face when the wall bounds the house, else to its line.
  double o = 0;
  for (int i = 0; i < 2; ++i) {
    const roomentry* r = roomEntries[1 - i];
    if (r && r->ownerRoom && r->ownerRoom->isOutline()) {
      o = shalfthick(i);
      break;
    }
  }
  const int arcs = arc.centre[0].RoughDist(arc.centre[1]) < 1.0 ? 1 : 2;
  for (int i = 0; i < arcs; ++i) {
    const location M((arc.endLine[i].location::x + arc.junction.x) / 2, (arc.endLine[i].location::y + arc.junction.y) / 2);
    const location P = onCircle(arc.centre[i], arc.radius[i] + o, M);
    tempDimen d(arc.centre[i], P, 0, 0.0, 0, 0);
    d.drawMode = flag == 0 ? 1 : 0;
    d.draw(hdc);
    dimenLine::drawCross(hdc, arc.centre[i]);
  }
  // Ticks across the faces where each arc begins and ends.
  const plan* pl = wallPlan();
  devTrans* t = conv && conv->which() == cc::devTrans ? static_cast<devTrans*>(conv) : nullptr;
  const int layer = setDXF(3);
  {
    fontclass f(hdc, "Arial", PS_SOLID, pl ? pl->getColor(0) : 0, printOrMeta() ? R2_COPYPEN : R2_NOTXORPEN, nullptr,
                5.0, t ? t->devOvrLog() : 1.0);
    const double h = halfthick();
    for (int i = 0; i < 2; ++i) {
      const location E = arc.endLine[i].getLoc(startEnd);
      const vector right = arc.endLine[i].unitVectRight();
      drawLine(hdc, E + right * (2 * h), E + right * (6 * h));
    }
    if (arcs == 2) {
      const vector out(arc.centre[0], arc.junction, 0);
      const vector u = out.unitVector();
      drawLine(hdc, arc.centre[0] + u * (arc.radius[0] + 2 * h), arc.centre[0] + u * (arc.radius[0] + 6 * h));
    }
  }
  setDXF(layer);
}

void curveWall::tdrawh(HDC hdc, int flag) {
  if (flag < 2 && cG) {
    cG->penManage(hdc, cG->tempPenStyle, cG->tempPenColor, 100);
    const double h = halfthick();
    const location P0 = arc.endLine[0].getLoc(startEnd), P1 = arc.endLine[1].getLoc(startEnd);
    for (const double off : {-h, h}) {
      const location J = faceJunction(arc, off);
      arcPiece(hdc, arc, 0, off, P0, J);
      arcPiece(hdc, arc, 1, off, J, P1);
    }
    cG->penManage(hdc, 0, 0, -1);
  }
  drawDimen(hdc, flag);
}

void curveWall::tdraw(HWND w, int flag) {
  if (!w) return;
  HDC dc = GetDC(w);
  tdrawh(dc, flag);
  ReleaseDC(w, dc);
}
