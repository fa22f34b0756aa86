// Wall outlines: the two face lines broken at junctions and openings, closed by caps at free ends.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/messages.h"
#include "plan/curvewall.h"
#include "plan/foundation.h"
#include "plan/planalloc.h"
#include "items/opening.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "plan/wallgeom.h"
#include "geometry/devtrans.h"
#include "geometry/devtrans3.h"
#include "geometry/drawprim.h"
#include "geometry/graphics.h"
#include "shell/shelllink.h"

namespace {

constexpr std::size_t kTeeLimit = 116;
constexpr std::size_t kOpenLimit = 112;

logline faceRecord(int side, int kind, const location& from, const location& to) {
  logline l;
  l.side = static_cast<BYTE>(side);
  l.kind = static_cast<BYTE>(kind);
  // A face segment holds its start (nearer the wall's start) at the other side's index.
  fAsign(l.p[side == 0 ? 1 : 0], from);
  fAsign(l.p[side == 0 ? 0 : 1], to);
  return l;
}

location recStart(const logline& l) { return l.faceStart(); }
location recEnd(const logline& l) { return l.faceEnd(); }
void setRecEnd(logline& l, const location& p) { fAsign(l.p[l.side == 0 ? 0 : 1], p); }

// Where the line through p with direction (dx, dy) meets the line through q with direction (ex, ey).
bool meet(const location& p, double dx, double dy, const location& q, double ex, double ey, location& out) {
  const double det = dx * ey - dy * ex;
  if (std::fabs(det) < 1e-9) return false;
  const double t = ((q.x - p.x) * ey - (q.y - p.y) * ex) / det;
  out = location(p.x + dx * t, p.y + dy * t);
  return true;
}

// w's own direction at its vertex position pos: a curved wall's tangent at that end, a straight
// wall's line.
vector wayAt(const wall* w, int pos) {
  if (w->which() == cc::curveWall && pos >= 0 && pos <= 1) {
    const vector t = static_cast<const curveWall*>(w)->arc.endLine[pos].unitVector();
    return pos == 1 ? -t : t;
  }
  return static_cast<const vector&>(*w).unitVector();
}

}  // namespace

bool wall::joins(wall* w, vertex* v, int posInThis) {
  const int mine = kind(), theirs = w->kind();
  plan* pl = wallPlan();
  const bool found = pl && pl->foundSetup;
  if (found) {
    // On a foundation floor beams stand for footings under ordinary walls.
    if (mine == 0 && posInThis >= 2 && theirs == wfBeam) return true;
    if (mine == wfBeam && posInThis <= 1 && theirs == 0) return false;
  }
  (void)v;
  return theirs == 0 || theirs == mine;
}

wall* wall::interSectWall(vertex* v) {
  XwallScan s(this, v);
  int pos = 0;
  while (wall* w = s.next(pos)) {
    if (w->kind() == 0 || w->kind() == kind()) return w;
  }
  return nullptr;
}

void wall::crossPts(vertex* v, wall* w, location* pts, int& side) {
  const int posThis = vertList.position(v);
  const double et = posThis == 1 ? -1.0 : 1.0;
  const double h0 = halfthick(0), h1 = halfthick(1);
  const location P = getLoc(posThis == 1 ? endEnd : startEnd);
  side = onLine;
  double ew = 1.0, s = 0.0, S = 0.0;
  int posW = -1;
  // Both ways at v: a curved wall's tangent at its end there, not its chord.
  const vector U = wayAt(this, posThis);
  vector wDir;
  if (w) {
    posW = w->vertList.position(v);
    ew = posW == 1 ? -1.0 : 1.0;
    wDir = wayAt(w, posW);
    S = wg::sine(U, wDir);  // from this direction to w's own direction
    s = std::fabs(S);
  }
  const double ux = U.vGetx(), uy = U.vGety();
  if (!w || s < 0.01) {
    // Square to the wall: left is (-uy, ux), right is (uy, -ux).
    pts[0] = location(P.x - uy * h0, P.y + ux * h0);
    pts[1] = location(P.x + uy * h1, P.y - ux * h1);
    // A curve that leaves the end the way this wall does bends across one of its faces: that face
    // stops where the curve's outside face crosses it.
    if (w && w->which() == cc::curveWall && posW >= 0 && posW <= 1) {
      const double wx = wDir.vGetx() * ew, wy = wDir.vGety() * ew;
      if ((ux * wx + uy * wy) * et > 0) {
        const curveWall* c = static_cast<const curveWall*>(w);
        const int j = posThis == 1 ? 1 - posW : posW;
        const double R = c->arc.radius[posW] + c->halfthick(1), H = c->halfthick(1) + halfthick(j);
        double q = (2 * R - H) * H;
        if (q <= 0.00001)
          error(13503);
        else
          q = std::sqrt(q);
        pts[j] = wg::at(pts[j], wx * q, wy * q);
      }
    } else if (w && which() == cc::curveWall && posW >= 0 && posW <= 1 && posThis >= 0 && posThis <= 1) {
      // This curve leaves the end alongside w and bends away across w's face on its inside: the
      // curve's outside face starts where it comes out through that face.
      const double wx = wDir.vGetx() * ew, wy = wDir.vGety() * ew;
      if ((ux * wx + uy * wy) * et > 0) {
        const curveWall* c = static_cast<const curveWall*>(this);
        const int j = et * ew > 0 ? 1 : 0;
        side = 1 - j;
        // w's face on the side where the curve stands: its line moved by that half thickness.
        const double hw = w->halfthick(side), nx = side == 0 ? -wDir.vGety() : wDir.vGety(),
                     ny = side == 0 ? wDir.vGetx() : -wDir.vGetx();
        const location F(v->x + nx * hw, v->y + ny * hw);
        const location& C = c->arc.centre[posThis];
        const double R = c->arc.radius[posThis] + halfthick(1);
        // The foot of the centre on that face, then on by the half chord the outside face cuts.
        const double along = (C.x - F.x) * wx + (C.y - F.y) * wy;
        const location foot(F.x + wx * along, F.y + wy * along);
        double q = R * R - ((C.x - foot.x) * (C.x - foot.x) + (C.y - foot.y) * (C.y - foot.y));
        if (q <= 0.00001)
          error(13504);
        else
          q = std::sqrt(q);
        pts[1] = location(foot.x + wx * q, foot.y + wy * q);
      }
    }
    return;
  }
  const int a = S * ew >= 0 ? 1 : 0;
  const int b = S * et <= 0 ? 1 : 0;
  side = 1 - b;
  const double wx = wDir.vGetx() * ew, wy = wDir.vGety() * ew;  // into w, away from v
  const double uex = ux * et, uey = uy * et;                 // into this wall, away from v
  double hw = w->halfthick(b);
  double hw2 = w->halfthick(1 - b);
  const bool corner = posW <= 1;
  if (corner && kind() != 0 && kind() != w->kind()) {
    // A wall of another kind runs on to the far face of the wall it meets, with both faces.
    hw2 = -w->halfthick(b);
  }
  const double ha = halfthick(a), ha2 = halfthick(1 - a);
  if (!corner) {
    // w runs on past a tee point, so both faces of this wall stop at w's face on this wall's side.
    pts[a] = location(P.x + uex * (hw2 / s) - wx * (ha / s), P.y + uey * (hw2 / s) - wy * (ha / s));
    pts[1 - a] = location(P.x + uex * (hw2 / s) + wx * (ha2 / s), P.y + uey * (hw2 / s) + wy * (ha2 / s));
    return;
  }
  pts[a] = location(P.x - uex * (hw / s) - wx * (ha / s), P.y - uey * (hw / s) - wy * (ha / s));
  pts[1 - a] = location(P.x + uex * (hw2 / s) + wx * (ha2 / s), P.y + uey * (hw2 / s) + wy * (ha2 / s));
}

void wall::lineEnds(vertex* v, whichEnd e, location* ends, std::vector<logline>& lines) {
  const int pos = e;
  XwallScan scan(this, v);
  int wpos = 0;
  wall* first = nullptr;
  while (wall* w = scan.next(wpos)) {
    if (joins(w, v, pos)) {
      first = w;
      break;
    }
  }
  int side = onLine;
  crossPts(v, first, ends, side);
  if (!first) {
    logline cap;
    cap.side = 4;
    cap.kind = static_cast<BYTE>(e);
    fAsign(cap.p[0], ends[e]);
    fAsign(cap.p[1], ends[1 - e]);
    lines.push_back(cap);
    return;
  }
  // A face stops at the innermost of the corners it meets; a curve measures along its tangent
  // at that end.
  const curveWall* curve = which() == cc::curveWall ? static_cast<const curveWall*>(this) : nullptr;
  auto inward = [&](const location& p) {
    return curve ? curve->arc.endLine[e].distAlong(startEnd, p) : distAlong(e, p);
  };
  while (wall* w2 = scan.next(wpos)) {
    if (!joins(w2, v, pos)) continue;
    location tmp[2];
    crossPts(v, w2, tmp, side);
    for (int k = 0; k < 2; ++k)
      if (inward(tmp[k]) > inward(ends[k])) ends[k] = tmp[k];
  }
}

void wall::lineOpen(vertex* v, location* pen, std::vector<logline>& lines) {
  if (!v) {
    openCursor_ = 0;
    lvx_ = -vGety() * halfthick(0);
    lvy_ = vGetx() * halfthick(0);
    rvx_ = vGety() * halfthick(1);
    rvy_ = -vGetx() * halfthick(1);
    return;
  }
  const double t = distAlong(startEnd, *v);
  // A curve's openings stand on the curve, as far along it in proportion as along its chord, and
  // their jambs lie square to the curve there.
  const curveWall* curve = which() == cc::curveWall ? static_cast<const curveWall*>(this) : nullptr;
  auto face = [&](int s, double d) {
    if (!curve) {
      const location L = locAlong(d, startEnd);
      return s == 0 ? location(L.x + lvx_, L.y + lvy_) : location(L.x + rvx_, L.y + rvy_);
    }
    vector u;
    const location L = curve->curvePoint(d, &u);
    return s == 0 ? wg::along(L, u.unitVectLeft(), halfthick(0)) : wg::along(L, u.unitVectRight(), halfthick(1));
  };
  for (;;) {
    if (lines.size() > kOpenLimit) return;
    opening* o = static_cast<opening*>(openList.numNodes() > openCursor_ ? openList.at(openCursor_) : nullptr);
    if (!o || o->pos >= t) return;
    const int index = openCursor_++;
    const int code = o->which();
    if (code == cc::whatch || code == cc::pierO) continue;
    const double x = o->getExt(leftSide) + o->getExt(rightSide);
    const double at = curve ? curve->curveAt(o->pos) : o->pos;
    const double J = at - o->width / 2, K = at + o->width / 2;
    lines.push_back(faceRecord(0, 10 + index, pen[0], face(0, o->side == 1 ? J + x : J)));
    lines.push_back(faceRecord(1, 10 + index, pen[1], face(1, o->side == 0 ? J + x : J)));
    pen[0] = face(0, o->side == 1 ? K - x : K);
    pen[1] = face(1, o->side == 0 ? K - x : K);
  }
}

void wall::lineGen() {
  std::vector<logline> lines;
  lines.reserve(16);
  location pen[2], endPts[2];
  lineEnds(vert(0), startEnd, pen, lines);
  lineEnds(vert(1), endEnd, endPts, lines);
  // A shallow junction at one end may swallow a face whole, its corner lying beyond the other
  // end's corner: the face then ends where it starts.
  for (int k = 0; k < 2; ++k)
    if (distAlong(startEnd, endPts[k]) < distAlong(startEnd, pen[k])) {
      if (interSectWall(vert(0)))
        pen[k] = endPts[k];
      else
        endPts[k] = pen[k];
    }
  lineOpen(nullptr, pen, lines);
  int last[2] = {-1, -1};
  const double ux = vGetx(), uy = vGety();
  for (int i = 2; i < numVerts() && lines.size() <= kTeeLimit; ++i) {
    vertex* v = vert(i);
    lineOpen(v, pen, lines);
    XwallScan scan(this, v);
    int q = 0;
    while (wall* w = scan.next(q)) {
      if (!joins(w, v, i)) continue;
      location pts[2];
      int side = onLine;
      w->crossPts(v, this, pts, side);
      if (side == onLine) {
        error(13505);
        continue;
      }
      // The gap in this face runs between the two lines of w's faces where they cross it.
      const double off = side == 0 ? halfthick(0) : -halfthick(1);
      const location F = getLoc(startEnd);
      const location onFace(F.x - uy * off, F.y + ux * off);
      // A curve's faces cross here along its tangent at its end.
      const vector wDir = wayAt(w, q);
      const double wx = wDir.vGetx(), wy = wDir.vGety();
      const location W0 = w->getLoc(q == 1 ? endEnd : startEnd);
      location g[2];
      bool ok = true;
      for (int k = 0; k < 2 && ok; ++k) {
        const double wo = k == 0 ? w->halfthick(0) : -w->halfthick(1);
        ok = meet(onFace, ux, uy, location(W0.x - wy * wo, W0.y + wx * wo), wx, wy, g[k]);
      }
      if (!ok) {
        error(13505);
        continue;
      }
      location A = g[0], C = g[1];
      if (distAlong(startEnd, A) > distAlong(startEnd, C)) std::swap(A, C);
      if (distAlong(startEnd, pen[side]) < distAlong(startEnd, A)) {
        lines.push_back(faceRecord(side, 2, pen[side], A));
        last[side] = static_cast<int>(lines.size()) - 1;
        pen[side] = C;
      } else {
        // This gap overlaps the one before: the two make one.
        // A gap that reaches back past the start of the stretch before it leaves nothing of it.
        if (last[side] >= 0 && distAlong(startEnd, recEnd(lines[last[side]])) > distAlong(startEnd, A)) {
          const location from = recStart(lines[last[side]]);
          setRecEnd(lines[last[side]], distAlong(startEnd, from) > distAlong(startEnd, A) ? from : A);
        }
        if (distAlong(startEnd, C) > distAlong(startEnd, pen[side])) pen[side] = C;
      }
    }
  }
  lineOpen(vert(1), pen, lines);
  // A gap of a shallow junction may reach past the face's end: the face then ends there.
  for (int k = 0; k < 2; ++k)
    if (distAlong(startEnd, pen[k]) > distAlong(startEnd, endPts[k])) pen[k] = endPts[k];
  lines.push_back(faceRecord(0, 2, pen[0], endPts[0]));
  lines.push_back(faceRecord(1, 2, pen[1], endPts[1]));
  lines.back().kind = 8;
  lines[lines.size() - 2].kind = 8;
  cHeapDeleteArray(outline);
  outline = cHeapNew(new logline[lines.size()], 11);
  std::memcpy(static_cast<void*>(outline), lines.data(), lines.size() * sizeof(logline));
  regen = 0;
}

int wall::lineEndLocs(location* out) {
  if (!outline || regen) lineGen();
  if (!outline) {
    error(167);
    return 1;
  }
  const int n = outlineCount();
  bool first[2] = {true, true};
  for (int i = 0; i < n; ++i) {
    const logline& l = outline[i];
    if (l.side > 1) continue;
    if (first[l.side]) {
      out[l.side] = recStart(l);
      first[l.side] = false;
    }
    out[2 + l.side] = recEnd(l);
  }
  return 0;
}

namespace {

// Merges b into a; a rectangle with left >= right is empty.
void mergeInto(RECT& a, const RECT& b) {
  if (b.left >= b.right) return;
  if (a.left >= a.right) {
    a = b;
    return;
  }
  a.left = std::min(a.left, b.left);
  a.top = std::min(a.top, b.top);
  a.right = std::max(a.right, b.right);
  a.bottom = std::max(a.bottom, b.bottom);
}

}  // namespace

void subWall::setRect(RECT& r) {
  r = RECT{32766, 32766, -32766, -32766};
  double m = halfthick() + 6;
  if (std::abs(getAngle()) > 2) m += halfthick();
  const unsigned shown = wAp ? wAp->displayed : 0;
  const unsigned options = wAp ? wAp->options : 0;
  if (((shown & 0x200) && servList.numNodes() > 0) || (options & 0x0004)) m = std::max(m, 16.0);
  const double ux = vGetx(), uy = vGety();
  location S(pGetx() - ux * m, pGety() - uy * m), E(eGetx() + ux * m, eGety() + uy * m);
  if (refOffset != 0) {
    const double o = refOffset / 32.0;
    S = wg::at(S, uy * o, -ux * o);
    E = wg::at(E, uy * o, -ux * o);
  }
  if (!conv) return;
  const location C(S.x - uy * m, S.y + ux * m);
  if (conv->which() == cc::devTrans)
    static_cast<devTrans*>(conv)->ibSetRect2(r, S, E, C);
  else if (conv->which() == cc::devTrans3)
    // In 3D the wall stands from a foot below the floor to the height of a storey.
    static_cast<devTrans3*>(conv)->ibSetRect2(r, S, E, C, -12.0f, 108.0f);
}

void wall::setRect(RECT& r) {
  // On a floor of footings the wall shows as its footing, which is wider.
  const plan* pl = wallPlan();
  const int16 saved = thick;
  if (pl && pl->foundSetup && pl->foundSetup->foundType == 0)
    thick = static_cast<int16>(std::clamp(pl->foundSetup->footingWidth * 16, 0, 32767));
  subWall::setRect(r);
  thick = saved;
  RECT part;
  plistScan os(openList);
  while (lobject* o = os.next()) {
    const int code = o->which();
    if (code == cc::door || code > cc::nwindow) {
      o->setRect(part);
      mergeInto(r, part);
    }
  }
  for (int s = 0; s < 2; ++s) {
    plistScan cs(cabs[s]);
    while (lobject* c = cs.next()) {
      c->setRect(part);
      mergeInto(r, part);
    }
  }
  // A curve at one of its vertices trims its faces against this wall, so it changes with it.
  if (!conv || conv->which() != cc::devTrans) return;
  plistScan vs(vertList);
  while (lobject* item = vs.next()) {
    plistScan ws(static_cast<vertex*>(item)->wallsHere);
    while (lobject* w = ws.next())
      if (w != this && w->which() == cc::curveWall) {
        static_cast<wall*>(w)->setRect(part);
        mergeInto(r, part);
      }
  }
}

void wall::draw(HDC hdc) {
  if (regen || !outline) lineGen();
  const unsigned shown = wAp ? wAp->displayed : 0;
  if (shown & 0x4000) {
    plistScan hs(openList);
    while (lobject* o = hs.next())
      if (o->which() == cc::whatch) o->draw(hdc);
  }
  const int pen = setWallLines(hdc);
  if (pen != -1) {
    const int n = outlineCount();
    for (int i = 0; i < n; ++i) drawLine(hdc, location(outline[i].p[0]), location(outline[i].p[1]));
  }
  // A footing hardly wider than the wall leaves no room to show its doors and windows: only the
  // bays and bows, which stand out of the wall, are drawn.
  plan* pl = wallPlan();
  const bool footingsOnly = pl && pl->foundSetup && pl->foundSetup->foundType == 0 &&
                            pl->foundSetup->footingWidth <= thick * 0.0625 + 3;
  plistScan os(openList);
  while (lobject* o = os.next()) {
    const int16 code = o->which();
    if (code == cc::whatch) continue;
    if (footingsOnly && code != cc::bayWindow && code != cc::bowWindow) continue;
    o->draw(hdc);
  }
  if (pen == 1 && cG) cG->penManage(hdc, 0, 0, -1);
}

int wall::setWallLines(HDC hdc) {
  if (!hdc) return 0;
  plan* pl = wallPlan();
  const bool found = pl && pl->foundSetup;
  const unsigned shown = wAp ? wAp->displayed : 0;
  if ((wallFlags & wfBeam) && !found) {
    if (!(shown & 0x800)) return -1;
    if (cG) cG->penManage(hdc, 2, pl ? pl->getColor(kindBeams) : 0, 0);
    return 1;
  }
  if (wallFlags & wfInvisible) {
    if (!(shown & 0x400)) return -1;
    if (cG) cG->penManage(hdc, 2, pl ? pl->getColor(kindWalls) : 0, 0);
    return 1;
  }
  const bool standard = wallFlags == 0 || (wallFlags & (wfRailing | wfKind80)) || ((wallFlags & wfBeam) && found);
  const COLORREF colour = pl ? pl->getColor(standard ? kindWalls : kindNoLocate) : 0;
  int width = 0;
  if (standard && cG && cG->wallPenWidth != 0 && halfthick() > 1.99) width = cG->wallPenWidth;
  const int style = cG ? cG->footingsDrawn : 0;
  if (cG && (colour != cG->penColor || width != 0)) {
    cG->penManage(hdc, style, colour, width);
    return 1;
  }
  return 0;
}
