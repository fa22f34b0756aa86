// Random placing, dragging, resizing, turning and removing of cabinets in a room at every standard
// direction: after every step the links stay two-sided and every cabinet linked to a wall stands
// on its face.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "cabtoolfixture.h"
#include "geometry/anglex.h"

namespace {

// What is wrong with the cabinets' links; empty when nothing.
std::string linkFaults(plan& p) {
  // Faults are gathered as text instead of stopping at the first, so one failure shows the whole
  // state of the links.
  std::ostringstream out;
  for (int i = 0; i <= p.cabList.lastSlot(); ++i) {
    auto* c = static_cast<cabinet*>(p.cabList.at(i));
    // Slots can be empty, so the list is walked by slot number, which must also equal the
    // cabinet's own index.
    if (!c) continue;
    if (c->listIndex != i) out << "cabinet " << i << " has list index " << c->listIndex << "\n";
    for (int s = 0; s < 4; ++s) {
      lobject* o = c->connect[s];
      if (!o) continue;
      if (o->which() == cc::cabinet) {
        auto* n = static_cast<cabinet*>(o);
        const int ns = c->connectSide[s];
        // The range is tested first, since a bad side number must not be used as an index into the
        // neighbour's arrays.
        if (ns < 0 || ns > 3 || n->connect[ns] != c || n->connectSide[ns] != s)
          out << "cabinet " << i << " side " << s << ": one-sided link to a cabinet\n";
        if (p.cabList.position(n) < 0) out << "cabinet " << i << " side " << s << ": linked to a cabinet not in the plan\n";
      } else if (o->which() == cc::wall) {
        auto* w = static_cast<wall*>(o);
        const int face = c->connectSide[s];
        if (p.wallArray.position(w) < 0) {
          out << "cabinet " << i << " side " << s << ": linked to a wall not in the plan\n";
          // A wall outside the plan is not measured, so its face and distance checks are skipped.
          continue;
        }
        if (face < 0 || face > 1 || w->cabs[face].position(c) < 0)
          out << "cabinet " << i << " side " << s << ": the wall face does not list it\n";
        // The side's middle lies on the face.
        const pvector line = c->getSide(s);
        const location mid = line.locAlong(line.vGetlength() / 2, startEnd);
        const double off = w->DistToLoc(mid);
        // The distance is signed: face 1 lies on the positive side of the wall's line and face 0
        // on the negative one, each half a thickness away. With 3 on either side, the wanted
        // values are 3 and -3.
        const double want = face == 1 ? w->halfthick(1) : -w->halfthick(0);
        if (std::fabs(off - want) > 0.01)
          out << "cabinet " << i << " side " << s << ": off its wall face by " << off - want << " (at " << c->location::x
              << ", " << c->location::y << " dir " << c->vector::x << ", " << c->vector::y << " w " << c->width
              << " d " << c->vGetlength() << " corner " << int(c->cornerSize) << "; wall " << w->location::x << ", "
              << w->location::y << " dir " << w->vector::x << ", " << w->vector::y << ")\n";
      }
    }
    for (int e = 0; e < 2; ++e) {
      cabinet* k = c->cornerCab[e];
      // Corner partners sit at opposite ends, so end 0 of one cabinet must be answered by end 1 of
      // the other.
      if (k && (p.cabList.position(k) < 0 || k->cornerCab[1 - e] != c))
        out << "cabinet " << i << " end " << e << ": one-sided corner partner\n";
    }
  }
  // The check is now made from the walls: a cabinet in a face's list must name that wall and face
  // on one of its four sides. This finds entries left behind after a cabinet moved away.
  alistScan ws(p.wallArray);
  while (lobject* o = ws.next()) {
    if (o->which() != cc::wall) continue;
    auto* w = static_cast<wall*>(o);
    for (int f = 0; f < 2; ++f) {
      plistScan sc(w->cabs[f]);
      while (lobject* k = sc.next()) {
        auto* c = static_cast<cabinet*>(k);
        bool back = false;
        for (int s = 0; s < 4; ++s) back = back || (c->connect[s] == w && c->connectSide[s] == f);
        if (!back) out << "wall " << w->wallNo << " face " << f << " lists a cabinet not linked to it\n";
      }
    }
  }
  return out.str();
}

// Rotates a point about the origin by the angle with cosine c and sine s: with c = 0 and s = 1,
// (240, 0) becomes (0, 240).
location turned(double x, double y, double c, double s) { return location(x * c - y * s, x * s + y * c); }

}  // namespace

TEST(CabToolRandom, LinksStayTwoSidedAtEveryDirection) {
  for (int run = 0; run < 24 * 4; ++run) {
    const int k = run % 24;
    const int code = angleX::angOrder[k];
    // Going through the angle gives a sine and cosine of unit length, so the turned room keeps its
    // size.
    const double a = std::atan2(angleX::unitY(code), angleX::unitX(code));
    const double cs = std::cos(a), sn = std::sin(a);
    cabToolFixture f;
    // A room 240 by 180 with its corners on the grid of the direction.
    const location r[4] = {turned(0, 0, cs, sn), turned(240, 0, cs, sn), turned(240, -180, cs, sn), turned(0, -180, cs, sn)};
    // The remainder joins the last corner to the first and closes the room.
    for (int i = 0; i < 4; ++i) f.stroke(r[i].x, r[i].y, r[(i + 1) % 4].x, r[(i + 1) % 4].y);
    // The seed depends on the round and the direction, so no two runs share one: run 0 has 1000
    // and run 25 has 2001. A failing run can be repeated from its number.
    std::mt19937 rng(1000 * (1 + run / 24) + k);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int step = 0; step < 60; ++step) {
      // Out of ten, 0 to 3 place, 4 to 8 drag and 9 deletes. An empty plan always places, as there
      // is nothing to drag.
      const int op = std::uniform_int_distribution<int>(0, 9)(rng);
      std::string what;
      if (op < 4 || f.cabCount() == 0) {
        // A press in the room, often near a wall.
        const double x = op % 2 ? uni(2, 20) : uni(5, 235), y = op % 2 ? -uni(5, 175) : -uni(2, 20);
        // Odd numbers press within 20 of the left wall's line and even ones within 20 of the top
        // wall's; the point is then turned with the room.
        const location q = turned(x, y, cs, sn);
        // Mouse positions are whole numbers, so the point is rounded first and create and initEdit
        // get the same one.
        location p(std::round(q.x), std::round(q.y));
        what = "place";
        // A refused placement is a valid outcome, and the links are checked after it as well.
        if (cabMove* t = cabMove::create(p, 330 + std::uniform_int_distribution<int>(0, 2)(rng), nullptr)) {
          t->armed = 1;
          t->initEdit(nullptr, 0, at(static_cast<int>(p.x), static_cast<int>(p.y)));
          t->finishEdit(nullptr);
          cHeapDelete(t);
        }
      } else {
        cabinet* c = f.cabAt(std::uniform_int_distribution<int>(0, f.cabCount() - 1)(rng));
        ASSERT_NE(c, nullptr);
        if (op == 9) {
          what = "delete";
          // Deleting the cabinet must also take it out of its walls' lists and its neighbours'
          // links, which the check after the step confirms.
          cHeapDelete(c);
        } else {
          const int handle = std::uniform_int_distribution<int>(0, 4)(rng);
          what = "drag handle " + std::to_string(handle);
          int result = 0;
          const location mid = location(*c) + c->unitVector() * (c->vGetlength() / 2);
          location pick = mid;
          cabMove* t = cabMove::startEdit(pick, 330 + (c->type >= 2 ? c->type : 0), nullptr, result);
          // The press can pick a different cabinet or none. The wrong one is released by clearing
          // its mark, and the step ends without a change.
          if (!t || t->cab != c) {
            if (t) {
              t->cab->dragMark = 0;
              cHeapDelete(t);
            }
            continue;
          }
          // The handle is set directly, so the press can be at the middle for any of the five.
          t->currHandle = static_cast<int16>(handle);
          t->armed = 1;
          const location from(std::round(mid.x), std::round(mid.y));
          const location to(std::round(mid.x + uni(-30, 30)), std::round(mid.y + uni(-30, 30)));
          // About one drag in six is made with Ctrl down, so unhindered moves are tried too.
          t->initEdit(nullptr, std::uniform_int_distribution<int>(0, 5)(rng) == 0 ? 0x0008 : 0,
                      at(static_cast<int>(from.x), static_cast<int>(from.y)));
          t->execEdit(nullptr, at(static_cast<int>(to.x), static_cast<int>(to.y)));
          // The release may remove the cabinet when an end or the front was pushed in far enough,
          // so c is not used after this.
          t->finishEdit(nullptr);
          cHeapDelete(t);
        }
      }
      const std::string faults = linkFaults(f.p);
      // Checking after each step stops the run at the step that broke a link, before later ones
      // hide the cause.
      ASSERT_EQ(faults, "") << "run " << run << " direction " << k << " step " << step << " (" << what << ")";
    }
  }
}
