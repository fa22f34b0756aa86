// Random plans of straight walls at slants and curves leaving their ends, in each of the 24
// standard directions: after every step each curve's faces meet the walls at its ends, its
// free ends are capped square to its faces, and it draws without fault.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "curvelines.h"
#include "plan/curvewall.h"
#include "toolfixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

bool same(const location& a, const location& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-6; }

// What is wrong where curve c meets the plan at its end e; empty when nothing.
std::string endFaults(curveWall* c, int e) {
  std::ostringstream bad;
  vertex* v = c->vert(e);
  std::vector<logline> lines;
  location ends[2];
  c->lineEnds(v, static_cast<whichEnd>(e), ends, lines);
  for (const location& q : ends)
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) bad << "end " << e << " has no face point\n";
  std::vector<wall*> others;
  XwallScan scan(c, v);
  int pos = 0;
  while (wall* w = scan.next(pos)) others.push_back(w);
  const bool cap = !lines.empty() && lines.back().side == 4;
  if (others.empty()) {
    // Square to the curve: on its two face circles.
    const double r = c->arc.radius[e], h = c->halfthick();
    if (!cap) bad << "free end " << e << " has no cap\n";
    if (std::fabs(ends[0].DistToLoc(c->arc.centre[e]) - (r - h)) > 1e-6 ||
        std::fabs(ends[1].DistToLoc(c->arc.centre[e]) - (r + h)) > 1e-6)
      bad << "free end " << e << " is not square to the faces\n";
    return bad.str();
  }
  if (cap) bad << "end " << e << " meets a wall but is capped\n";
  if (others.size() != 1 || others[0]->which() == cc::curveWall) return bad.str();
  wall* w = others[0];
  const int at = w->vertList.position(v);
  vector t = c->arc.endLine[e].unitVector();
  if (std::fabs(t.sinewith(*w)) < 0.05) return bad.str();
  if (at <= 1) {
    // A corner: both walls end their faces at the same two points.
    std::vector<logline> wl;
    location wallEnds[2];
    w->lineEnds(v, static_cast<whichEnd>(at), wallEnds, wl);
    for (const location& q : ends)
      if (!same(q, wallEnds[0]) && !same(q, wallEnds[1])) bad << "end " << e << " misses the wall's corner\n";
  } else {
    // A tee: both faces stop on the wall's face on the curve's side.
    const double d0 = w->DistToLoc(ends[0]), d1 = w->DistToLoc(ends[1]), want = w->halfthick();
    if (std::fabs(std::fabs(d0) - want) > 1e-6 || std::fabs(std::fabs(d1) - want) > 1e-6 || d0 * d1 <= 0)
      bad << "end " << e << " does not stop on the face of the wall it tees into\n";
  }
  return bad.str();
}

}  // namespace

TEST(CurveJoinRandom, CurvesMeetTheWallsAtTheirEndsAfterEveryStep) {
  for (int dir = 0; dir < 24; ++dir) {
    toolFixture f;
    f.p.snapDist = 5.5;
    f.g.wallThickness = 4.0;
    std::mt19937 rng(7000u + static_cast<unsigned>(dir));
    std::uniform_int_distribution<int> cell(1, 11), len(4, 10), eighth(0, 7), turn(-3, 3), size(3, 8), kind(0, 2);
    const double a = dir * kPi / 12;
    int curves = 0;
    for (int step = 0; step < 30; ++step) {
      std::ostringstream what;
      what << "dir " << dir << " step " << step;
      std::vector<wall*> straight;
      for (pnode* n = f.p.wallList.get(); n; n = n->next)
        if (n->item->which() != cc::curveWall) straight.push_back(static_cast<wall*>(n->item));
      if (kind(rng) == 0 || straight.empty()) {
        // A straight wall at a slant of a multiple of 45 degrees to the direction.
        const double b = a + eighth(rng) * kPi / 4, l = len(rng) * 12.0;
        const double x = cell(rng) * 12.0, y = cell(rng) * 12.0;
        f.stroke(x, y, x + std::cos(b) * l, y + std::sin(b) * l, 4);
        what << " straight";
      } else {
        // A half circle leaving a straight wall's end at a turn of a multiple of 45 degrees.
        wall* w = straight[static_cast<std::size_t>(step) % straight.size()];
        const vertex* v = w->vert(step % 2);
        const double b = std::atan2(w->vGety(), w->vGetx()) + turn(rng) * kPi / 4, d = size(rng) * 12.0;
        const double tx = std::cos(b), ty = std::sin(b);
        if (FormCurveWall(endLine(v->x, v->y, tx, ty), endLine(v->x - ty * d, v->y + tx * d, tx, ty))) ++curves;
        what << " curve";
      }
      ASSERT_EQ(f.faults(false), "") << what.str();
      for (pnode* n = f.p.wallList.get(); n; n = n->next) {
        if (n->item->which() != cc::curveWall) continue;
        curveWall* c = static_cast<curveWall*>(n->item);
        for (int e = 0; e < 2; ++e) ASSERT_EQ(endFaults(c, e), "") << what.str() << " wall " << c->wallNo;
        HDC dc = GetDC(f.win);
        c->draw(dc);
        ReleaseDC(f.win, dc);
      }
    }
    EXPECT_GT(curves, 3) << "dir " << dir;
  }
}
