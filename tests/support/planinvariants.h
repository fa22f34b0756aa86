#pragma once
// Checks every invariant of a plan's wall network and reports what is broken, one line each.
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/classcode.h"
#include "plan/curvewall.h"
#include "plan/plan.h"
#include "plan/wall.h"
#include "gridcheck.h"

namespace planCheck {

inline std::vector<wall*> walls(plan& p) {
  std::vector<wall*> out;
  plistScan s(p.wallList);
  while (lobject* o = s.next()) out.push_back(static_cast<wall*>(o));
  return out;
}

inline std::set<vertex*> vertices(plan& p) {
  std::set<vertex*> out;
  for (wall* w : walls(p))
    for (int i = 0; i < w->numVerts(); ++i) out.insert(w->vert(i));
  return out;
}

// An empty string when every invariant holds; else one line per fault.
inline std::string check(plan& p, bool outlines = true) {
  std::ostringstream bad;
  const std::vector<wall*> ws = walls(p);
  bad << gridCheck::faults(p);
  std::set<int> numbers;
  int inArray = 0;
  {
    alistScan s(p.wallArray);
    while (lobject* o = s.next()) {
      ++inArray;
      if (p.wallList.position(o) < 0) bad << "wallArray holds a wall that is not in wallList\n";
    }
  }
  if (inArray != static_cast<int>(ws.size())) bad << "wallArray and wallList differ in size\n";
  for (wall* w : ws) {
    const int n = w->wallNo;
    if (!numbers.insert(n).second) bad << "wall number " << n << " used twice\n";
    if (p.wallArray.at(n) != w) bad << "wall " << n << " is not in its wallArray slot\n";
    if (w->numVerts() < 2) {
      bad << "wall " << n << " has fewer than two vertices\n";
      continue;
    }
    if (w->vGetlength() < 0.001) bad << "wall " << n << " has no length\n";
    std::set<vertex*> mine;
    for (int i = 0; i < w->numVerts(); ++i) {
      vertex* v = w->vert(i);
      if (!mine.insert(v).second) bad << "wall " << n << " lists a vertex twice\n";
      if (v->wallsHere.position(w) < 0) bad << "wall " << n << " vertex " << i << " does not list the wall\n";
    }
    for (int e = 0; e < 2; ++e) {
      const location end = w->getLoc(static_cast<whichEnd>(e));
      const vertex* v = w->vert(e);
      // A curved wall's chord may start up to its end offset beside the vertex.
      const double off = w->which() == cc::curveWall ? std::abs(static_cast<curveWall*>(w)->endOffset[e]) : 0.0;
      if (std::hypot(end.x - v->x, end.y - v->y) > off + 0.01)
        bad << "wall " << n << " end " << e << " is not at its vertex\n";
    }
    double prev = 0.0;
    for (int i = 2; i < w->numVerts(); ++i) {
      vertex* v = w->vert(i);
      const double a = w->distAlong(startEnd, *v);
      if (std::fabs(w->DistToLoc(*v)) > 0.01 || a < -0.01 || a > w->vGetlength() + 0.01)
        bad << "wall " << n << " tee " << i << " is off the wall\n";
      if (a + 1e-9 < prev) bad << "wall " << n << " tee points out of order\n";
      prev = a;
    }
    if (outlines) {
      w->lineGen();
      const int count = w->outlineCount();
      int eights = 0;
      for (int i = 0; i < count; ++i) {
        const logline& l = w->outline[i];
        if (l.kind == 8) ++eights;
        if (l.side > 1) continue;
        // A curved wall's face records end on its arcs' faces, a straight wall's lie on its faces.
        const curveWall* curve = w->which() == cc::curveWall ? static_cast<const curveWall*>(w) : nullptr;
        for (int k = 0; k < 2; ++k) {
          const double want = w->shalfthick(l.side);
          whichEnd arc = startEnd;
          const double off = curve ? curve->arc.DistToLoc(location(l.p[k]), arc) : w->DistToLoc(location(l.p[k]));
          const bool onFace = curve ? std::fabs(std::fabs(off) - std::fabs(want)) <= 0.01 : std::fabs(off - want) <= 0.01;
          if (!onFace) bad << "wall " << n << " outline record " << i << " is off its face\n";
        }
        const location a(l.p[l.side == 0 ? 1 : 0]), b(l.p[l.side == 0 ? 0 : 1]);
        if (w->distAlong(startEnd, b) < w->distAlong(startEnd, a) - 0.01)
          bad << "wall " << n << " outline record " << i << " runs backwards\n";
      }
      if (count < 2 || eights != 2 || w->outline[count - 1].kind != 8)
        bad << "wall " << n << " outline is not closed by two final records\n";
      // A free end is capped, and the cap meets the first or last face point of both faces.
      for (int e = 0; e < 2; ++e) {
        const logline* cap = nullptr;
        for (int i = 0; i < count; ++i)
          if (w->outline[i].side == 4 && w->outline[i].kind == e) cap = &w->outline[i];
        const bool free = w->interSectWall(w->vert(e)) == nullptr;
        if (free && !cap) bad << "wall " << n << " free end " << e << " has no cap\n";
        if (!cap) continue;
        for (int k = 0; k < 2; ++k) {
          const int faceSide = k == 0 ? e : 1 - e;
          const location cp(cap->p[k]);
          bool met = false, covered = w->numVerts() > 2;
          const double capAt = w->distAlong(startEnd, cp);
          for (int i = 0; i < count; ++i) {
            const logline& l = w->outline[i];
            if (l.side != faceSide) continue;
            const location q(l.p[e == 0 ? (l.side == 0 ? 1 : 0) : (l.side == 0 ? 0 : 1)]);
            if (std::fabs(q.x - cp.x) + std::fabs(q.y - cp.y) < 0.01) met = true;
            // A tee close to the free end may cover the cap's corner: the face then starts
            // beyond it, never short of it.
            const double at = w->distAlong(startEnd, q);
            if (e == 0 ? at < capAt - 0.01 : at > capAt + 0.01) covered = false;
          }
          if (!met && !covered) bad << "wall " << n << " cap " << e << " does not meet face " << faceSide << "\n";
        }
      }
      // A straight wall teeing alone into a straight wall of its kind stops both faces at that
      // wall's face on its own side: neither face may run on across the wall it tees into.
      location ends[4];
      if (w->which() == cc::wall && !p.foundSetup && w->lineEndLocs(ends) == 0)
        for (int e = 0; e < 2; ++e) {
          vertex* v = w->vert(e);
          if (v->wallsHere.numNodes() != 2) continue;
          wall* h = static_cast<wall*>(v->wallsHere.at(v->wallsHere.position(w) == 0 ? 1 : 0));
          if (h->which() != cc::wall || h->vertList.position(v) < 2) continue;
          if (h->kind() != 0 && h->kind() != w->kind()) continue;
          const double sine = w->vGetx() * h->vGety() - w->vGety() * h->vGetx();
          if (std::fabs(sine) < 0.01) continue;
          const location far = w->getLoc(static_cast<whichEnd>(1 - e));
          const double want = h->shalfthick(h->DistToLoc(far) > 0 ? 1 : 0);
          for (int k = 0; k < 2; ++k) {
            // On a short wall a face may be swallowed whole by the junction at its other end.
            const location& here = ends[2 * e + k];
            const location& there = ends[2 * (1 - e) + k];
            if (std::fabs(here.x - there.x) + std::fabs(here.y - there.y) < 0.01) continue;
            // A face may start beyond the near face, where a tee close to the junction leaves a
            // gap over the corner; it may never start short of it, inside or across that wall.
            const double off = h->DistToLoc(here);
            const bool beyond = want > 0 ? off > want : off < want;
            if (beyond && w->numVerts() > 2) continue;
            if (std::fabs(off - want) > 0.01)
              bad << "wall " << n << " face " << k << " at tee end " << e << " is off the near face of wall "
                  << h->wallNo << "\n";
          }
        }
    }
  }
  // Vertices: every wall a vertex lists lists it back; a vertex serves something; the count holds.
  const std::set<vertex*> vs = vertices(p);
  for (vertex* v : vs) {
    int asEnd = 0, count = 0;
    plistScan s(v->wallsHere);
    while (lobject* o = s.next()) {
      ++count;
      wall* w = static_cast<wall*>(o);
      const int pos = w->vertList.position(v);
      if (pos < 0) bad << "a vertex lists a wall that does not list it\n";
      if (pos == 0 || pos == 1) ++asEnd;
      if (p.wallList.position(w) < 0) bad << "a vertex lists a deleted wall\n";
    }
    if (count == 0) bad << "a vertex has no wall\n";
    if (asEnd == 0) bad << "a tee point has no wall ending at it\n";
  }
  if (p.vertCount != static_cast<int>(vs.size()))
    bad << "vertCount " << p.vertCount << " but " << vs.size() << " live vertices\n";
  // Walls never cross: they meet at ends and tee points.
  for (std::size_t i = 0; i < ws.size(); ++i)
    for (std::size_t j = i + 1; j < ws.size(); ++j) {
      wall* a = ws[i];
      wall* b = ws[j];
      // A curved wall's line is its chord, not where the wall stands.
      if (a->which() == cc::curveWall || b->which() == cc::curveWall) continue;
      int par = 0;
      const location X = a->cross(*b, par);
      if (par) continue;
      const double ta = a->distAlong(startEnd, X), tb = b->distAlong(startEnd, X);
      if (ta > 0.05 && ta < a->vGetlength() - 0.05 && tb > 0.05 && tb < b->vGetlength() - 0.05)
        bad << "walls " << a->wallNo << " and " << b->wallNo << " cross\n";
    }
  return bad.str();
}

}  // namespace planCheck
