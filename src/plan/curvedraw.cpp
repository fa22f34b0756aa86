// Drawing a curved wall: its two faces as arcs broken at its openings, caps at free ends, the
// temporary picture of the curved-wall tool and the radius dimensions.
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


// One face piece of a curve from a to b (points on or beside the curve, a before b), drawn as
// arcs at offset off: on arc 0 up to the junction, on arc 1 after it.
void facePiece(HDC hdc, const parc& arc, double off, const location& a, const location& b) {
  const int ka = arc.arcOf(a), kb = arc.arcOf(b);
  auto piece = [&](int k, const location& from, const location& to) {
    const double r = arc.radius[k] + off;
    if (!(r > 0)) return;
    const location A = onCircle(arc.centre[k], r, from), B = onCircle(arc.centre[k], r, to);
    // Two points on one radial would give the whole circle.
    const double t = sweep(arc.centre[k], A, B);
    if (t < 1e-6 || t > 2 * M_PI - 1e-6) return;
    drawArc(hdc, arc.centre[k], r, A, B);
  };
  if (ka == 0 && kb == 1) {
    piece(0, a, arc.junction);
    piece(1, arc.junction, b);
  } else {
    piece(kb, a, b);
  }
}

}  // namespace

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
  const location P0 = arc.endLine[0].getLoc(startEnd), P1 = arc.endLine[1].getLoc(startEnd);
  // The faces run from end to end, broken where openings stand.
  std::vector<location> stops{P0};
  const double len = curveLength();
  double last = 0;
  for (pnode* n = openList.get(); n; n = n->next) {
    const opening* o = static_cast<const opening*>(n->item);
    const int code = o->which();
    if (code == cc::whatch || code == cc::pierO) continue;
    const double at = curveAt(o->pos);
    const double a = std::clamp(at - o->width / 2, last, len), b = std::clamp(at + o->width / 2, a, len);
    stops.push_back(curvePoint(a));
    stops.push_back(curvePoint(b));
    last = b;
  }
  stops.push_back(P1);
  const double h = halfthick();
  for (const double off : {-h, h})
    for (std::size_t i = 0; i + 1 < stops.size(); i += 2) facePiece(hdc, arc, off, stops[i], stops[i + 1]);
  // A cap closes an end that no other wall meets.
  for (int e = 0; e < 2 && e < numVerts(); ++e) {
    if (vert(e)->wallsHere.numNodes() != 1) continue;
    const location& P = e == 0 ? P0 : P1;
    const location& c = arc.centre[e];
    drawLine(hdc, onCircle(c, arc.radius[e] - h, P), onCircle(c, arc.radius[e] + h, P));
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
    for (const double off : {-h, h}) facePiece(hdc, arc, off, P0, P1);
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
