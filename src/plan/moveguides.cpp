// How a selected wall can move sideways: the line along which each end slides, the walls that
// must be rebuilt after the move, and how far the wall may go toward each side.
#include <algorithm>
#include <cmath>

#include "cabinets/cabinet.h"
#include "geometry/classcode.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "plan/editwall.h"
#include "plan/plan.h"
#include "plan/planalloc.h"
#include "plan/wall.h"
#include "plan/wallgeom.h"
#include "shell/shelllink.h"

namespace {

double newWallThickness() { return cG ? cG->wallThickness : 4.0; }

// The side of the line on which p lies, 4 when on it or when there is no line.
int sideAgainst(const location& p, const pvector* g) { return g ? static_cast<int>(p.sideOf(*g)) : 4; }

// Whether a wall is still one of the current plan's: compared by address, never read.
bool inPlan(const void* w) {
  plan* p = currentPlan();
  if (!p) return false;
  for (pnode* n = p->wallList.get(); n; n = n->next)
    if (n->item == w) return true;
  return false;
}

}  // namespace

// Fills the tables the rest of the move reads: attached walls, a guide for each end and side, and
// the limits. Side 0 is left of the wall and side 1 right, where DistToLoc is positive. A result
// of 1 means there is no plan, wall or end vertex, or the attached table is full; the tables are
// then only partly filled and must not be used.
int editWall::moveSetup() {
  plan* p = currentPlan();
  if (!p || !selWall) return 1;
  p->snapDist = p->baseSnapDist;
  // Straight walls at the two ends fill the table from the front and curved ones from the back.
  // They are closed up later, so the final order is straight end walls, curves at the ends, then
  // walls at tee points, parted by endWallCount and teeStart.
  int bottom = 0, top = kAttached - 1;
  int curveAt[kAttached] = {};
  double rate[2][2] = {{0, 0}, {0, 0}};
  int far[2][2] = {{4, 4}, {4, 4}};
  const vector dir = selWall->unitVector();
  for (int i = 0; i < 2; ++i) {
    const double sgn = i == 0 ? 1.0 : -1.0;
    // -2 lies below any cosine, so the first wall found on a side wins, and a side without walls
    // is still recognisable afterwards.
    double best[2] = {-2.0, -2.0}, sinBest[2] = {0.0, 0.0};
    wall* cand[2] = {nullptr, nullptr};
    vertex* v = selWall->vert(i);
    if (!v) return 1;
    XwallScan scan(selWall, v);
    int pos = 0;
    while (wall* w = scan.next(pos)) {
      if (bottom > top) return 1;
      if (w->which() == cc::curveWall) {
        attached[top] = w;
        attachedPos[top] = static_cast<int16>(pos);
        curveAt[top] = i;
        --top;
        continue;
      }
      attached[bottom] = w;
      attachedPos[bottom] = static_cast<int16>(pos);
      ++bottom;
      // A wall that ends at this vertex is turned round, so that d leads away from the corner
      // whichever way the wall was drawn.
      const double f = pos == 1 ? -1.0 : 1.0;
      const vector d(w->vGetx() * f, w->vGety() * f, 1.0, 0);
      const double sn = dir.sinewith(d), c = dir.coswith(d);
      const int side = sn > 0 ? 0 : 1;
      // With sgn the value reads alike at both ends: 1 for a neighbour doubling back along the
      // selected wall, 0 for one square to it, -1 for one carrying straight on. The greatest value
      // on each side wins, being the neighbour met first when swinging out from the wall.
      const double val = sgn * c;
      if (val > best[side]) {
        best[side] = val, sinBest[side] = sn, cand[side] = w;
        far[i][side] = pos >= 2 ? 1 : 1 - pos;
      }
      // The corner lies partway along this neighbour, which therefore leads away in two opposite
      // directions. The second one counts for the other side with sine and cosine negated, and its
      // far end is the neighbour's start.
      if (pos >= 2) {
        const double v2 = -sgn * c;
        const int o = 1 - side;
        if (v2 > best[o]) {
          best[o] = v2, sinBest[o] = -sn, cand[o] = w;
          far[i][o] = 0;
        }
      }
    }
    // Both sides are judged by the walls found, not by what the first side's choice made of them,
    // so that a free end slides both ways.
    const double found[2] = {best[0], best[1]};
    for (int m = 0; m < 2; ++m) {
      const int o = 1 - m;
      // 0.71 is about the cosine of 45 degrees. A neighbour closer than that to the selected wall
      // closes this side altogether: no guide, and a negative limit that later tests treat as
      // shut.
      if (found[m] > 0.71) {
        guide[i][m] = nullptr;
        limit[m] = -1.0;
      } else if (found[m] < -0.71 && std::fabs(found[o]) > 0.71) {
        madeGuide[i] = pvector(*v, selWall->unitVectLeft());
        guide[i][m] = &madeGuide[i];
        sinBest[m] = 1.0, best[m] = 0.0;
      } else if (found[m] >= -0.71) {
        guide[i][m] = cand[m];
      } else {
        // Only the other side has a usable wall, so this end slides along that wall's line
        // prolonged backwards. Both signs turn, which leaves their quotient, the rate, unchanged.
        guide[i][m] = cand[o];
        sinBest[m] = -sinBest[o], best[m] = -best[o];
      }
      if (guide[i][m]) {
        guideSide[i][m] = selWall->sideOf(*guide[i][m]);
        // The rate is the cotangent of the guide's angle: how far the end shifts along the wall
        // for each unit moved sideways. A guide at 45 degrees gives 1 or -1, a square one 0.
        rate[i][m] = std::fabs(sinBest[m]) < 1e-12 ? 0.0 : sgn * best[m] / sinBest[m];
      } else {
        rate[i][m] = 0.0;
      }
    }
  }
  // A wall that gets shorter as it moves stops before it is gone.
  for (int t = 0; t < 2; ++t) {
    // M is the change in length per unit of travel toward side t; the sign is turned for side 1
    // because travel there runs against the sense of the rates. Walls that grow or barely shrink
    // need no stop.
    const double M = (rate[1][t] - rate[0][t]) * (t == 0 ? 1.0 : -1.0);
    if (M >= -0.01) continue;
    const double g = 1.52 * std::max(newWallThickness(), p->snapDist);
    // C is the travel at which the length has come down to g. With thickness 4, a smaller snap
    // distance, length 100 and M = -1, g is 6.08 and C is 93.92; with both ends closing in at 45
    // degrees, M = -2 and C is 46.96.
    const double C = (g - selWall->vGetlength()) / M;
    if (C - 2 * g < limit[t]) {
      limit[t] = std::min(limit[t], C);
      for (int i = 0; i < 2; ++i) {
        if (far[i][t] == 4 || !guide[i][t]) continue;
        const location fp = guide[i][t]->getLoc(static_cast<whichEnd>(far[i][t]));
        // A guide wall whose far end lies beyond C would still stand on past the stop, so the stop
        // is set g short of C.
        if (std::fabs(selWall->DistToLoc(fp)) > C) limit[t] = C - g;
      }
    }
  }
  endWallCount = static_cast<int16>(bottom);
  int n = bottom;
  for (int k = kAttached - 1; k > top; --k) {
    attached[n] = attached[k];
    attachedPos[n] = attachedPos[k];
    if (n - bottom < 10) curveEnd[n - bottom] = static_cast<int16>(curveAt[k]);
    ++n;
  }
  teeStart = static_cast<int16>(n);
  // Vertices 0 and 1 are the ends; those from 2 up are tee points. Walls are noted vertex by
  // vertex, an order extendTeeInto relies on when it counts the walls at each point once.
  for (int vi = 2; vi < selWall->numVerts(); ++vi) {
    vertex* v = selWall->vert(vi);
    int onSide[2] = {0, 0};
    XwallScan scan(selWall, v);
    int pos = 0;
    while (wall* w = scan.next(pos)) {
      if (n >= kAttached) return 1;
      attached[n] = w;
      attachedPos[n] = static_cast<int16>(pos);
      ++n;
      if (w->which() != cc::wall) continue;
      const int s = w->sideOf(*selWall);
      if (s == 0 || s == 1) ++onSide[s];
    }
    // Two or more straight walls on the same side of one tee point close that side to the move.
    if (onSide[0] > 1) limit[0] = -1.0;
    if (onSide[1] > 1) limit[1] = -1.0;
  }
  attachedCount = static_cast<int16>(n);
  return 0;
}

// Lowers the limits that moveSetup left, by looking for walls that stand in the strip swept
// between the two guides. Each lowered limit records its wall in blocker. It must run after
// moveSetup, since it reads the guides, their sides and the attached walls.
void editWall::moveLimits() {
  plan* p = currentPlan();
  if (!p || !selWall || (limit[0] <= 0 && limit[1] <= 0)) return;
  const bool straight = selWall->which() == cc::wall;
  for (pnode* node = p->wallList.get(); node; node = node->next) {
    wall* w = static_cast<wall*>(node->item);
    if (w == selWall) continue;
    if ((w->wallFlags & (wfInvisible | wfBeam)) && !straight) continue;
    bool isAttached = false;
    for (int k = 0; k < attachedCount && !isAttached; ++k) isAttached = attached[k] == w;
    // Only curved walls count among the attached ones, and curved walls are drawn by their own code.
    if (isAttached || w->which() != cc::wall) continue;
    double d[2] = {selWall->DistToLoc(w->getLoc(startEnd)), selWall->DistToLoc(w->getLoc(endEnd))};
    const int nearEnd = std::fabs(d[0]) < std::fabs(d[1]) ? 0 : 1;
    int side[2];
    // An end within half a unit of the selected wall's line has no dependable side of its own and
    // takes the side of the other end.
    for (int j = 0; j < 2; ++j)
      side[j] = std::fabs(d[j]) < 0.5 ? (d[1 - j] >= 0 ? 1 : 0) : (d[j] >= 0 ? 1 : 0);
    bool flipped = false, passBy = false;
    for (int j = 0; j < 2; ++j) {
      // An end on a closed side is counted to the other side. A wall lying wholly on the closed
      // side cannot matter and is passed by; one crossing the line still can, through its other
      // half.
      if (limit[side[j]] > 0) continue;
      side[j] = 1 - side[j];
      if (j == nearEnd) flipped = true;
      if (d[0] * d[1] >= 0) passBy = true;
    }
    if (passBy) continue;
    if (side[0] == side[1] && std::fabs(d[nearEnd]) > limit[side[0]]) continue;
    double extra = 0.0;
    const bool parallel = std::abs(w->getAngle()) == std::abs(selWall->getAngle()) && wg::parallelDirs(*w, *selWall);
    if (parallel) {
      // A straight wall keeps clear of a parallel one by twice the new-wall thickness, at least
      // 12. With thickness 4 and a parallel wall 100 away, the margin is 12 and the limit becomes
      // 88. The margin is already in d by then, so extra goes back to zero.
      extra = straight ? std::max(2 * newWallThickness(), 12.0) : w->halfthick();
      d[0] = d[0] > 0 ? d[0] - extra : d[0] + extra;
      d[1] = d[0];
      if (straight) extra = 0.0;
    }
    bool inside[2][2] = {{false, false}, {false, false}};
    // Where each end lies: 3 between the guides, 0 or 1 beyond the guide of that end, 2 beyond
    // both. A missing guide counts as beyond. An end exactly on a guide is judged by the wall's
    // other end.
    int region[2] = {3, 3};
    for (int t = 0; t < 2; ++t)
      for (int j = 0; j < 2; ++j) {
        const pvector* G = guide[t][side[j]];
        int sg = sideAgainst(w->getLoc(static_cast<whichEnd>(j)), G);
        if (sg == 4) sg = sideAgainst(w->getLoc(static_cast<whichEnd>(1 - j)), G);
        if (G && sg == guideSide[t][side[j]])
          inside[t][j] = true;
        else
          region[j] = (region[j] == 0 && t == 1) ? 2 : t;
      }
    for (int j = 0; j < 2; ++j)
      if (region[j] == 2 && (region[1 - j] == 0 || region[1 - j] == 1)) region[j] = region[1 - j];
    const int s = side[nearEnd];
    if (inside[0][nearEnd] && inside[1][nearEnd] && !flipped && std::fabs(d[nearEnd]) < limit[s]) {
      limit[s] = std::fabs(d[nearEnd] - extra);
      blocker[s] = w;
    }
    // With both ends in the same region the wall does not run across a guide, so there is no
    // crossing to measure.
    if (region[0] == region[1]) continue;
    if (parallel) {
      if (std::fabs(d[nearEnd]) < limit[s]) {
        limit[s] = std::fabs(d[nearEnd] - extra);
        blocker[s] = w;
      }
      continue;
    }
    for (int j = 0; j < 2; ++j) {
      const int r = region[j];
      if (r == 3) continue;
      if (r != 0 && r != 1) {
        error(8282);
        continue;
      }
      for (int k = 0; k < 2; ++k) {
        if (!guide[r][k]) continue;
        int par = 0;
        // The wall leaves the strip through guide r, so the selected wall's end r would run into
        // it at X. The crossing counts only on the side k for which that guide serves.
        const location X = w->cross(*guide[r][k], par);
        if (par) continue;
        const double D = selWall->DistToLoc(X);
        if ((D > 0 && k == 1) || (D < 0 && k == 0)) {
          if (std::fabs(D) < limit[k]) {
            limit[k] = std::fabs(D);
            blocker[k] = w;
          }
          break;
        }
      }
    }
  }
}

// Lists in out what must be kept clear on side s and returns the count. Cabinets standing side by
// side with their backs on the wall are merged into one carrier as wide as the run, so gaps are
// measured once. The array needs room for 50 entries; at that count the user is told and the list
// ends there.
int editWall::moveCabSetup(whichSide s, cabinet** out) {
  int n = 0;
  if (!selWall || (s != 0 && s != 1)) return 0;
  std::vector<cabinet*> collected;
  auto backOnWall = [&](lobject* o) {
    if (!o || o->which() != cc::cabinet) return false;
    cabinet* c = static_cast<cabinet*>(o);
    return c->connect[2] == selWall && c->cornerSize == 0;
  };
  for (pnode* node = selWall->cabs[s].get(); node; node = node->next) {
    cabinet* c = static_cast<cabinet*>(node->item);
    if (std::find(collected.begin(), collected.end(), c) != collected.end()) continue;
    if (n >= 50) {
      userErr(14102);
      return n;
    }
    if (!backOnWall(c)) {
      out[n++] = c;
      continue;
    }
    std::vector<cabinet*> run{c};
    cabinet* last0 = c;
    for (int way = 0; way < 2; ++way) {
      cabinet* k = c;
      while (backOnWall(k->connect[way]) && run.size() < 60) {
        k = static_cast<cabinet*>(k->connect[way]);
        // Meeting a cabinet already in the run ends the walk, so neighbours linked in a ring
        // cannot keep it going.
        if (std::find(run.begin(), run.end(), k) != run.end()) break;
        run.push_back(k);
        if (way == 0) last0 = k;
      }
    }
    double W = 0, dMax = 0, dMin = 1e300;
    for (cabinet* k : run) {
      W += k->width;
      dMax = std::max(dMax, k->depth());
      dMin = std::min(dMin, k->depth());
    }
    if (run.size() >= 3 || (run.size() == 2 && dMax - dMin <= 0.1)) {
      cabinet* carrier = cHeapNew(new cabinet(), 33);
      if (!carrier) return n;
      carrier->type = c->type;
      carrier->cornerSize = last0->cornerSize;
      carrier->setlocation(last0->location::x, last0->location::y);
      carrier->setvector(static_cast<const vector&>(*last0));
      const vector r = last0->unitVectRight();
      // Starting from the last cabinet reached through connect[0], the carrier's point is moved to
      // the middle of the run. Widths 24, 36 and 30 give W = 90, and from the first of them the
      // shift is (90 - 24) / 2 = 33.
      carrier->location::operator+=(r * ((W - last0->width) * 0.5));
      carrier->setlength(dMax);
      carrier->width = static_cast<int16>(W);
      // This mark tells a carrier allocated here from a cabinet of the plan: when an entry is
      // dropped below, only a carrier is deleted.
      carrier->dragMark = 255;
      for (cabinet* k : run) collected.push_back(k);
      out[n++] = carrier;
    } else {
      out[n++] = c;
    }
  }
  // A wall cabinet or shelf over a base cabinet moves with it and does not limit on its own.
  for (int k = 0; k < n; ++k) {
    if (out[k]->type < 2) continue;
    for (int l = 0; l < n; ++l) {
      if (out[l]->type > 1) continue;
      const pvector& depthLine = *out[k];
      if (out[k]->width * 0.5 + depthLine.DistToLoc(*out[l]) - 1 <= out[l]->width * 0.5) {
        if (out[k]->dragMark == 255) cHeapDelete(out[k]);
        for (int m = k; m + 1 < n; ++m) out[m] = out[m + 1];
        // The next entry has moved into this slot, so k steps back to have it tested too.
        --n, --k;
        break;
      }
    }
  }
  return n;
}

// Deals with the guide walls after a move. Where a guide wall runs on ahead from the old corner, a
// wall is formed over the stretch passed; where it falls short of the new line, the missing
// stretch is added to held. For a guide from (0,0) to (0,100) with the corner at its start, a move
// of 30 north forms (0,0) to (0,30), while 30 south holds (0,0) to (0,-30).
void editWall::extendRails(HWND w, holdWalls* held, int& count) {
  (void)w;
  const int s = move.coswith(selWall->unitVectLeft()) > 0 ? 0 : 1;
  const pvector newLine(newEnd[0], newEnd[1], selWall->getAngle());
  for (int i = 0; i < 2; ++i) {
    pvector* Gp = guide[i][s];
    // The rebuild at the other end may have taken the guide wall away.
    if (!Gp || (Gp != &madeGuide[0] && Gp != &madeGuide[1] && !inPlan(Gp))) continue;
    if (Gp->which() != cc::wall) continue;
    wall* G = static_cast<wall*>(Gp);
    int far = G->coswith(move) > 0 ? 1 : 0;
    location P = G->getLoc(static_cast<whichEnd>(far));
    vertex* V = selWall->vert(i);
    const int pos = G->vertList.position(V);
    int par = 0;
    location X = G->cross(newLine, par);
    if (par) continue;
    const int n = V->wallsHere.numNodes();
    const pvector* other = guide[i][1 - s];
    // Three walls meet at the corner and the guides of the two sides are different walls in one
    // line: the one ahead is passed over while the one behind has to be lengthened.
    const bool collinear = n == 3 && guide[i][0] != guide[i][1] && other && std::fabs(G->sinewith(*other)) < 0.01;
    if ((pos == 0 || pos == 1) && pos != far && (n == 2 || collinear)) {
      // The line is copied before the wall is formed, so that the end still has a guide if no wall
      // comes back.
      madeGuide[i] = pvector(G->getLoc(startEnd), static_cast<const vector&>(*G));
      if (G->numVerts() > 2) {
        vertex* T = pos == 0 ? G->vert(2) : G->vert(G->numVerts() - 1);
        // The formed stretch goes no further than the guide wall's tee point nearest the corner.
        if (wg::dist(*V, X) > wg::dist(*V, *T)) X = location(T->x, T->y);
      }
      wall* made = FormNewWall(nullptr, G->getLoc(static_cast<whichEnd>(pos)), X, G->getAngle(), G->halfthick(), 0.05,
                               G->wallFlags, nullptr);
      if (!made)
        guide[i][0] = guide[i][1] = &madeGuide[i];
      else
        keepNew(made);
      if (!collinear || !other || other->which() != cc::wall) continue;
      P = location(V->x, V->y);
      G = static_cast<wall*>(const_cast<pvector*>(other));
    }
    if (!G->locInPvect(X) && count < kHeld) {
      held[count++] = holdWalls{P, X, static_cast<int16>(G->getAngle()), G->halfthick(), static_cast<int16>(G->wallFlags)};
    }
  }
}

// Makes the tees follow the wall from oldLine to its new place. The first pass takes tees running
// on ahead of the move and forms the stretch passed over; the second takes tees that end at the
// wall from behind and adds the stretch up to the new line to held. The second pass counts walls
// only after the first has finished rebuilding.
void editWall::extendTeeInto(HWND w, pvector& oldLine, holdWalls* held, int& count) {
  (void)w;
  const int s = move.coswith(oldLine.unitVectLeft()) > 0 ? 0 : 1;
  const pvector newLine(newEnd[0], newEnd[1], oldLine.getAngle());
  const double M = shortestKept();
  for (int pass = 1; pass <= 2; ++pass) {
    vertex* lastV = nullptr;
    int fromSide[2] = {0, 0};
    for (int k = teeStart; k < attachedCount; ++k) {
      wall* T = attached[k];
      if (!T || !inPlan(T) || T->which() != cc::wall) continue;
      const int fwd = T->coswith(move) > 0 ? 1 : 0;
      const int pos = attachedPos[k];
      if ((pass == 1) != (pos != fwd)) continue;
      vertex* V = T->vert(pos);
      if (!V) continue;
      if (pass == 2 && V != lastV) {
        lastV = V;
        fromSide[0] = fromSide[1] = 0;
        plistScan sc(V->wallsHere);
        while (lobject* o = sc.next()) {
          if (o->which() != cc::wall || o == selWall) continue;
          const int sd = static_cast<wall*>(o)->sideOf(oldLine);
          if (sd == 0 || sd == 1) ++fromSide[sd];
        }
      }
      int par = 0;
      location X = T->cross(newLine, par);
      // The tee misses the moved wall between its new ends, so it is led to a guide of this side
      // instead, provided they cross on the side moved to.
      if (par || !newLine.locInPvect(X)) {
        bool found = false;
        for (int g = 0; g < 2 && !found; ++g) {
          const pvector* G = guide[g][s];
          if (G && G != &madeGuide[0] && G != &madeGuide[1] && !inPlan(G)) continue;
          if (!G || std::abs(G->getAngle()) == std::abs(T->getAngle())) continue;
          int p2 = 0;
          const location Y = T->cross(*G, p2);
          if (!p2 && Y.XsideOf(oldLine) == s) X = Y, found = true;
        }
        if (!found) {
          error(12326);
          continue;
        }
      }
      if (pass == 1) {
        wall* made = FormNewWall(nullptr, location(V->x, V->y), X, T->getAngle(),
                                 T->halfthick(), 0.05, 0, nullptr);
        if (made) {
          if (made->vGetlength() < M)
            cHeapDelete(made);
          else
            keepNew(made);
        }
        // The tee is dealt with, and the empty slot makes later walks over the table skip it.
        attached[k] = nullptr;
      } else if (fromSide[1 - s] == 1 && std::fabs(T->coswith(oldLine)) <= 0.71 && count < kHeld) {
        // Measured against the wall, not the move: a tee square to the wall runs along the move
        // and must follow it too.
        held[count++] = holdWalls{T->getLoc(static_cast<whichEnd>(fwd)), X, static_cast<int16>(T->getAngle()), T->halfthick(),
                                  static_cast<int16>(T->wallFlags)};
      }
    }
  }
}
