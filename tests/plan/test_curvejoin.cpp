// Where a curved wall meets other walls its faces stop at their faces, as a straight wall's do:
// mitred corners at any angle, the face of a wall it tees into, the wall it leaves alongside;
// a cap closes only an end that no wall of its kind meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "curvelines.h"
#include "geometry/drawprim.h"
#include "geometry/pictio.h"
#include "plan/curvewall.h"
#include "toolfixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct CurveJoin : ::testing::Test, toolFixture {
  CurveJoin() {
    p.snapDist = 5.5;
    g.wallThickness = 4.0;
  }
  // The face points of c at its end e (index by side) and whether that end got a cap.
  static bool curveEnds(curveWall* c, whichEnd e, location* ends) {
    std::vector<logline> lines;
    c->lineEnds(c->vert(e), e, ends, lines);
    return !lines.empty() && lines.back().side == 4;
  }
  // The arcs drawing c makes, as the drawing export writes them: centre, radius, and the angles
  // (degrees) where each begins and ends; lines receives the ends of the straight lines.
  struct arcPiece {
    double cx, cy, r, a0, a1;
  };
  std::vector<arcPiece> arcs(curveWall* c, std::vector<location>* lines = nullptr) {
    const std::string file = ::testing::TempDir() + "curvejoin.dxf";
    pictIO out;
    EXPECT_GE(out.open(file.c_str(), 4, 0), 0);
    pictIO* keep = dxfOut;
    dxfOut = &out;
    slots[0].displayed = 0;
    HDC dc = GetDC(win);
    c->draw(dc);
    ReleaseDC(win, dc);
    dxfOut = keep;
    out.close();
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::vector<arcPiece> found;
    auto group = [&](std::size_t at, const char* code) {
      return std::stod(text.substr(text.find(std::string("\n") + code + "\n", at) + 5));
    };
    for (std::size_t at = text.find("ARC\n"); at != std::string::npos; at = text.find("ARC\n", at + 1))
      found.push_back({group(at, " 10"), group(at, " 20"), group(at, " 40"), group(at, " 50"), group(at, " 51")});
    if (lines) {
      lines->clear();
      for (std::size_t at = text.find("LINE\n"); at != std::string::npos; at = text.find("LINE\n", at + 1)) {
        lines->emplace_back(group(at, " 10"), group(at, " 20"));
        lines->emplace_back(group(at, " 11"), group(at, " 21"));
      }
    }
    return found;
  }
  // Whether a drawn arc begins or ends at the corner q: q lies by the arc's circle, at the angle
  // where the arc begins or ends. (A corner found along the tangent lies a little off the circle,
  // and the face is taken to it square to the circle.)
  static bool arcEndsAt(const std::vector<arcPiece>& drawn, const location& q) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const arcPiece& a) {
      if (std::fabs(std::hypot(q.x - a.cx, q.y - a.cy) - a.r) > 1.0) return false;
      const double deg = std::atan2(q.y - a.cy, q.x - a.cx) * 180 / kPi;
      auto near = [&](double b) { return std::fabs(std::remainder(deg - b, 360.0)) < 1e-3; };
      return near(a.a0) || near(a.a1);
    });
  }
};

bool same(const location& a, const location& b, double tol) { return std::hypot(a.x - b.x, a.y - b.y) < tol; }

}  // namespace

// A straight wall ends at v; a half circle leaves v at an angle to it. For each of the 24
// standard directions of the wall and several angles of the curve, the two faces of the curve
// start at the corners where the straight wall's faces end (a mitre), no cap closes that end,
// and the arcs drawn start there.
TEST_F(CurveJoin, ACurveLeavingAWallsEndAtAnAngleMitresWithIt) {
  const double turns[] = {0, 45, 90, 135, -45, -90, -135};
  for (int dir = 0; dir < 24; ++dir)
    for (const double turn : turns) {
      std::ostringstream what;
      what << "direction " << dir * 15 << " turn " << turn;
      p.clear();
      p.setMin();
      const double a = dir * kPi / 12, b = a + turn * kPi / 180;
      const location v(70, 70);
      const double dx = std::cos(a), dy = std::sin(a), tx = std::cos(b), ty = std::sin(b);
      wall* w = stroke(v.x - 40 * dx, v.y - 40 * dy, v.x, v.y, 4);
      ASSERT_NE(w, nullptr) << what.str();
      // The second stroke 60 inches to the left of the first, the same way: a half circle.
      curveWall* c = FormCurveWall(endLine(v.x, v.y, tx, ty), endLine(v.x - 60 * ty, v.y + 60 * tx, tx, ty));
      ASSERT_NE(c, nullptr) << what.str();
      ASSERT_EQ(c->vert(0), w->vert(1)) << what.str();
      location wallEnds[4], ends[2];
      w->regen = 1;
      ASSERT_EQ(w->lineEndLocs(wallEnds), 0) << what.str();
      EXPECT_FALSE(curveEnds(c, startEnd, ends)) << what.str() << ": a joined end has no cap";
      // The curve's side 0 runs on from the wall's side 0 (both on the left going that way).
      EXPECT_TRUE(same(ends[0], wallEnds[2], 1e-3)) << what.str() << " side 0";
      EXPECT_TRUE(same(ends[1], wallEnds[3], 1e-3)) << what.str() << " side 1";
      const std::vector<arcPiece> drawnArcs = arcs(c);
      EXPECT_TRUE(arcEndsAt(drawnArcs, ends[0]) && arcEndsAt(drawnArcs, ends[1])) << what.str();
    }
}

// At the curve's other end: an end meeting a wall of its own kind stops at it; a railing or an
// invisible wall does not count, so the curve keeps its cap there and draws it.
TEST_F(CurveJoin, TheCapIsDecidedByTheWallsThatCount) {
  struct row {
    BYTE flags;
    bool cap;
  };
  for (const row& r : {row{0, false}, row{wfRailing, true}, row{wfInvisible, true}}) {
    p.clear();
    p.setMin();
    wall* w = stroke(20, -60, 20, 0, 4, r.flags);
    ASSERT_NE(w, nullptr);
    curveWall* c = FormCurveWall(endLine(120, 0, 0, 1), endLine(20, 0, 0, 1));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->vert(1), w->vert(1));
    location ends[2];
    EXPECT_TRUE(curveEnds(c, startEnd, ends)) << "the free end is capped";
    EXPECT_EQ(curveEnds(c, endEnd, ends), r.cap) << "flags " << int(r.flags);
    // The cap at the free end and, where it counts, the one at the joined end.
    std::vector<location> lines;
    arcs(c, &lines);
    EXPECT_EQ(lines.size(), r.cap ? 4u : 2u) << "flags " << int(r.flags);
  }
}

// A curve ending in the middle of a straight wall at a slant: both its faces stop on the face of
// that wall, and the gap in that face runs between the same two points.
TEST_F(CurveJoin, ACurveEndingInTheMiddleOfAWallStopsAtItsFace) {
  wall* w = stroke(0, 0, 140, 0, 6);
  ASSERT_NE(w, nullptr);
  // Leaves (60, 0) north-east and ends at (20, 60) going west: a tee at (60, 0).
  const double r = std::sqrt(0.5);
  curveWall* c = FormCurveWall(endLine(60, 0, r, r), endLine(20, 60, 1, 0));
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(w->numVerts(), 3);
  ASSERT_EQ(w->vert(2), c->vert(0));
  location ends[2];
  EXPECT_FALSE(curveEnds(c, startEnd, ends));
  EXPECT_NEAR(ends[0].y, 3, 1e-9);
  EXPECT_NEAR(ends[1].y, 3, 1e-9);
  w->lineGen();
  // The face on the curve's side (side 0, y = 3) is broken from ends[1] to ends[0].
  std::vector<double> stops;
  for (int i = 0; i < w->outlineCount(); ++i) {
    const logline& l = w->outline[i];
    if (l.side != 0) continue;
    stops.push_back(l.faceStart().x);
    stops.push_back(l.faceEnd().x);
  }
  ASSERT_EQ(stops.size(), 4u);
  std::sort(stops.begin(), stops.end());
  EXPECT_NEAR(stops[1], std::min(ends[0].x, ends[1].x), 1e-3);
  EXPECT_NEAR(stops[2], std::max(ends[0].x, ends[1].x), 1e-3);
  const std::vector<arcPiece> drawnArcs = arcs(c);
  EXPECT_TRUE(arcEndsAt(drawnArcs, ends[0]) && arcEndsAt(drawnArcs, ends[1]));
}

// A curve that leaves a wall's end the way the wall runs bends across the wall's face on its
// inside: its outside face starts where it comes out through that face, the same point where the
// wall's face starts, also when the wall is thicker than the curve.
TEST_F(CurveJoin, ACurveLeavingAlongsideAWallStartsItsOutsideFaceWhereItComesOut) {
  struct row {
    double thick, y;
  };
  // The curve's outside face has radius 52 about (-50, 0); the wall's west face is at x = -2 or -3.
  for (const row& k : {row{4, 20}, row{6, std::sqrt(52.0 * 52 - 47.0 * 47)}}) {
    p.clear();
    p.setMin();
    wall* w = stroke(0, 0, 0, 100, k.thick);
    ASSERT_NE(w, nullptr);
    curveWall* c = FormCurveWall(endLine(0, 0, 0, 1), endLine(-100, 0, 0, 1));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->vert(0), w->vert(0));
    location ends[2], wallEnds[4];
    EXPECT_FALSE(curveEnds(c, startEnd, ends));
    EXPECT_NEAR(ends[0].x, -2, 1e-9) << "the inside face starts square";
    EXPECT_NEAR(ends[0].y, 0, 1e-9);
    EXPECT_NEAR(ends[1].x, -k.thick / 2, 1e-9) << k.thick;
    EXPECT_NEAR(ends[1].y, k.y, 1e-9) << k.thick;
    EXPECT_NEAR(std::hypot(ends[1].x + 50, ends[1].y), 52, 1e-9) << "on the curve's outside face";
    w->regen = 1;
    ASSERT_EQ(w->lineEndLocs(wallEnds), 0);
    EXPECT_TRUE(same(wallEnds[0], ends[1], 1e-3)) << "the wall's face starts there too, thick " << k.thick;
    // Neither end at (0, 0) is free, but the pair ends there: the curve closes it, from its
    // inside face across to the wall's east face.
    std::vector<location> lines;
    arcs(c, &lines);
    ASSERT_EQ(lines.size(), 4u) << "the cap at the far end and the one across the pair";
    EXPECT_TRUE(same(lines[2], location(-2.0, 0.0), 1e-6) || same(lines[3], location(-2.0, 0.0), 1e-6));
    EXPECT_TRUE(same(lines[2], location(k.thick / 2, 0.0), 1e-6) || same(lines[3], location(k.thick / 2, 0.0), 1e-6));
  }
}

// Two curves in one plan, each joined to straight walls at both ends in all 24 directions: the
// corners agree from both sides and every face the curve draws starts and ends at them.
TEST_F(CurveJoin, ACurveBetweenTwoWallsMeetsBothInEveryDirection) {
  for (int dir = 0; dir < 24; ++dir) {
    p.clear();
    p.setMin();
    const double a = dir * kPi / 12;
    auto P = [&](double x, double y) {  // (x, y) about (70, 70) turned by a
      return location(70 + x * std::cos(a) - y * std::sin(a), 70 + x * std::sin(a) + y * std::cos(a));
    };
    auto D = [&](double x, double y) { return location(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)); };
    // A wall east to (0, -30) and one from (0, 30) back west; the curve bulges east between them,
    // leaving the first north-east and reaching the second going north-west, like the end of a
    // bay.
    const location a0 = P(-50, -30), a1 = P(0, -30), b0 = P(0, 30), b1 = P(-50, 30);
    wall* w0 = stroke(a0.x, a0.y, a1.x, a1.y, 4);
    wall* w1 = stroke(b0.x, b0.y, b1.x, b1.y, 4);
    ASSERT_TRUE(w0 && w1) << dir;
    const location t0 = D(1, 1), t1 = D(1, -1);
    curveWall* c = FormCurveWall(endLine(a1.x, a1.y, t0.x, t0.y), endLine(b0.x, b0.y, t1.x, t1.y));
    ASSERT_NE(c, nullptr) << dir;
    ASSERT_EQ(c->vert(0), w0->vert(1)) << dir;
    ASSERT_EQ(c->vert(1), w1->vert(0)) << dir;
    location e0[2], e1[2], l0[4], l1[4];
    EXPECT_FALSE(curveEnds(c, startEnd, e0)) << dir;
    EXPECT_FALSE(curveEnds(c, endEnd, e1)) << dir;
    w0->regen = w1->regen = 1;
    ASSERT_EQ(w0->lineEndLocs(l0), 0);
    ASSERT_EQ(w1->lineEndLocs(l1), 0);
    for (int s = 0; s < 2; ++s) {
      EXPECT_TRUE(same(e0[s], l0[2 + s], 1e-3)) << dir << " start side " << s;
      EXPECT_TRUE(same(e1[s], l1[s], 1e-3)) << dir << " end side " << s;
    }
    std::vector<location> lines;
    const std::vector<arcPiece> drawnArcs = arcs(c, &lines);
    for (const location& q : {e0[0], e0[1], e1[0], e1[1]}) EXPECT_TRUE(arcEndsAt(drawnArcs, q)) << dir;
    EXPECT_TRUE(lines.empty()) << dir << ": no caps";

  }
}
