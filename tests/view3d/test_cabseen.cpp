// Every face of a built cabinet is drawn from outside the solid it bounds: a camera in the room on
// the face's side keeps it, one behind it culls it. Which side is outside is found from the
// geometry alone (a ray from just off the face crosses the cabinet's faces an even number of
// times), not from the builder's own idea of its faces, and is checked against where a viewer
// stands: counters from above, toe kicks from the front, wall cabinet bottoms from below.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CADN/fixtheader.h"
#include "cab3dfixture.h"
#include "cabfaces.h"
#include "modelcheck.h"
#include "plan/wall.h"
#include "view3d/buildhooks.h"

namespace {

using namespace cabFront;

struct p3 {
  double x, y, z;
};
p3 operator+(p3 a, p3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
p3 operator*(p3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
p3 at(const surface* s, int i) {
  const location3 v = vertexOf(s, i);
  return {v.x, v.y, v.z};
}
p3 unitNormal(const surface* s) {
  const cabFaces::normal3 n = cabFaces::normalOf(s);
  return {n.x / n.len, n.y / n.len, n.z / n.len};
}

// Whether q, a point in the plane of s, lies inside it (crossings in the plane's projection).
bool inPolygon(const surface* s, const p3& n, const p3& q) {
  const double ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
  auto uv = [&](const p3& p) {
    if (az >= ax && az >= ay) return std::pair<double, double>(p.x, p.y);
    if (ay >= ax) return std::pair<double, double>(p.x, p.z);
    return std::pair<double, double>(p.y, p.z);
  };
  const auto [qu, qv] = uv(q);
  bool in = false;
  const int c = vertexCountOf(s);
  for (int i = 0, j = c - 1; i < c; j = i++) {
    const auto [iu, iv] = uv(at(s, i));
    const auto [ju, jv] = uv(at(s, j));
    if ((iv > qv) != (jv > qv) && qu < (ju - iu) * (qv - iv) / (jv - iv) + iu) in = !in;
  }
  return in;
}

// Whether p lies inside a solid of the model: a level ray from it crosses faces an odd number of
// times. The ray runs at an odd angle so that it meets no edge.
bool insideModel(const std::vector<surface*>& m, const p3& p) {
  const p3 d{0.6119, 0.7909, 0};
  int crossings = 0;
  for (const surface* s : m) {
    if (s->partCode == 32) continue;  // the leaves, open at the back, are solids of their own
    const p3 n = unitNormal(s);
    const double nd = n.x * d.x + n.y * d.y;
    if (std::abs(nd) < 1e-9) continue;
    const p3 v = at(s, 0);
    const double t = (n.x * (v.x - p.x) + n.y * (v.y - p.y) + n.z * (v.z - p.z)) / nd;
    if (t <= 0) continue;
    if (inPolygon(s, n, p + d * t)) ++crossings;
  }
  return crossings % 2 == 1;
}

// Whether another face lies flat against s at q, back to back with it: two leaves meeting, a
// shelf's end on the wall of its hollow. Neither is seen there.
bool against(const std::vector<surface*>& m, const surface* s, const p3& q) {
  const p3 n = unitNormal(s);
  for (const surface* o : m) {
    if (o == s) continue;
    const p3 k = unitNormal(o), v = at(o, 0);
    if (k.x * n.x + k.y * n.y + k.z * n.z > -0.999) continue;
    if (std::abs((q.x - v.x) * k.x + (q.y - v.y) * k.y + (q.z - v.z) * k.z) > 1e-3) continue;
    if (inPolygon(o, k, q)) return true;
  }
  return false;
}

// A point on the face away from its edges where nothing lies against it; false when there is
// none (the face is hidden). Points inside fan triangles are tried, the middles first.
bool pointOn(const std::vector<surface*>& m, const surface* s, p3& out) {
  const p3 n = unitNormal(s);
  static constexpr double w[4][3] = {{1 / 3.0, 1 / 3.0, 1 / 3.0}, {0.6, 0.2, 0.2}, {0.2, 0.6, 0.2}, {0.2, 0.2, 0.6}};
  for (const auto& b : w)
    for (int i = 1; i + 1 < vertexCountOf(s); ++i) {
      const p3 a = at(s, 0), c = at(s, i), d = at(s, i + 1);
      const p3 g{a.x * b[0] + c.x * b[1] + d.x * b[2], a.y * b[0] + c.y * b[1] + d.y * b[2],
                 a.z * b[0] + c.z * b[1] + d.z * b[2] + 0.0137};
      if (inPolygon(s, n, g) && !against(m, s, g)) {
        out = g;
        return true;
      }
    }
  return false;
}

// The leaves stand open at the back, against the box, so no ray can tell their inside. A leaf
// is a slab: the faces that meet a face along an edge run from it into the leaf. Two leaves of a
// corner meet along an edge too, so the faces vote.
int sharedCorners(const surface* a, const surface* b) {
  int n = 0;
  for (int i = 0; i < vertexCountOf(a); ++i)
    for (int j = 0; j < vertexCountOf(b); ++j) {
      const p3 p = at(a, i), q = at(b, j);
      if (std::hypot(p.x - q.x, p.y - q.y, p.z - q.z) < 1e-3) {
        ++n;
        break;
      }
    }
  return n;
}
bool leafInsideAhead(const std::vector<surface*>& m, const surface* s, const p3& n) {
  const p3 v0 = at(s, 0);
  int votes = 0;
  for (const surface* o : m) {
    if (o == s || o->partCode != 32 || sharedCorners(s, o) < 2) continue;
    double far = 0;
    for (int i = 0; i < vertexCountOf(o); ++i) {
      const p3 q = at(o, i);
      const double off = (q.x - v0.x) * n.x + (q.y - v0.y) * n.y + (q.z - v0.z) * n.z;
      if (std::abs(off) > std::abs(far)) far = off;
    }
    if (std::abs(far) > 0.01) votes += far > 0 ? 1 : -1;
  }
  return votes > 0;
}

enum class side { any, above, below, front };

struct cabCase {
  const char* what;
  int type, width, depth;
  double top, bottom;
  int special = 0, corner = 0;
  bool wallBehind = false, sink = false;
  std::vector<std::pair<int, double>> front;
};

// The side a viewer should see a face of this part from, where the room fixes it.
side expectedSide(const cabinet& c, const surface* s, const p3& n) {
  const bool level = std::abs(n.z) > 0.999;
  if (level && s->partCode == 34 && cabFaces::minZ(s) >= c.topHeight / 16.0 - 1e-3) return side::above;
  if (level && s->subIndex == 9) return side::below;
  if (s->partCode == 33 && s->subIndex == 3) return side::front;
  return side::any;
}

}  // namespace

TEST(CabinetSeen, EveryFaceIsDrawnFromOutsideItsSolidAtEveryDirection) {
  const std::vector<cabCase> cases = {
      {"base against a wall", 0, 30, 24, 36, 0, 0, 0, true, false, {{drawer, 34.5}, {dblDoorL, 28.5}}},
      {"wall cabinet", 2, 30, 12, 84, 54, 0, 0, false, false, {{dblDoorL, 84}}},
      {"full height with open shelves", 1, 24, 24, 84, 0, 0, 0, false, false, {{leftDoor, 84}, {shelves, 40}}},
      {"corner", 0, 36, 36, 36, 0, 0, 24, false, false, {{drawer, 34.5}, {leftDoor, 28.5}}},
      {"angled end", 0, 24, 24, 36, 0, 1, 0, false, false, {{drawer, 34.5}, {leftDoor, 28.5}}},
      {"curved end", 0, 24, 24, 36, 0, 2, 0, false, false, {{drawer, 34.5}, {leftDoor, 28.5}}},
      {"sink", 0, 36, 24, 36, 0, 0, 0, false, true, {{blank, 34.5}, {dblDoorL, 28.5}}},
  };
  for (const cabCase& t : cases)
    for (int k = 0; k < 24; k += 5) {
      const int code = angleX::angOrder[k];
      SCOPED_TRACE(std::string(t.what) + " code " + std::to_string(code));
      cab3DFixture f;
      const double ux = angleX::unitX(code), uy = angleX::unitY(code);
      const vector out = vector(ux, uy, 1.0, code).unitVectRight();
      const location back(120 * ux + out.x * 5, 120 * uy + out.y * 5);
      cabinet* c = f.cab(back, out.angle, t.width, t.depth, t.top, t.type, t.bottom);
      if (t.wallBehind) {
        wall* w = f.stroke(0, 0, 240 * ux, 240 * uy);
        ASSERT_NE(w, nullptr);
        c->connect[2] = w, c->connectSide[2] = static_cast<whichSide>(1);
      }
      c->special = static_cast<BYTE>(t.special);
      c->cornerSize = static_cast<BYTE>(t.corner);
      if (t.sink) {
        auto* s = new fixtHeader;
        std::strncpy(s->name, "KitSink", 8);
        s->type = 2, s->width = 30, s->depth = 22, s->flags = 0x400;
        c->fixture = s;
      }
      int n = 0;
      for (const auto& [kind, top] : t.front) c->front[n++] = cabFront::make(kind, static_cast<int>(std::lround(top * 16)));
      c->setFrontCount(n);
      makeCabinet3D(c, &f.model, 0);
      const std::vector<surface*> m = f.all();
      ASSERT_GT(m.size(), 6u);
      const vector fwd = c->unitVector();
      std::size_t checked = 0;
      int sides[4] = {};
      for (std::size_t i = 0; i < m.size(); ++i) {
        const surface* s = m[i];
        const std::string which = "surface " + std::to_string(i) + " part " + std::to_string(s->partCode) + " sub " +
                                  std::to_string(s->subIndex);
        ASSERT_EQ(cabFaces::faultsOf(s), "") << which;
        const p3 nrm = unitNormal(s);
        p3 g{};
        if (!pointOn(m, s, g)) continue;
        // The right-hand normal points into the solid: ahead of it is inside, behind it outside.
        const bool leaf = s->partCode == 32;
        const bool ahead = leaf ? leafInsideAhead(m, s, nrm) : insideModel(m, g + nrm * 0.02);
        const bool behind = leaf ? !ahead : insideModel(m, g + nrm * -0.02);
        EXPECT_NE(ahead, behind) << which << ": no solid on one side of it alone";
        if (ahead == behind) continue;
        const p3 outward = ahead ? nrm * -1 : nrm;
        const p3 e = g + outward * 40;
        ++checked;
        EXPECT_TRUE(modelCheck::seenFrom(s, location3(float(e.x), float(e.y), float(e.z)))) << which << " is drawn from inside";
        const side want = expectedSide(*c, s, nrm);
        ++sides[int(want)];
        switch (want) {
          case side::above: EXPECT_GT(outward.z, 0.999) << which; break;
          case side::below: EXPECT_LT(outward.z, -0.999) << which; break;
          case side::front: EXPECT_GT(outward.x * fwd.x + outward.y * fwd.y, 0.5) << which; break;
          case side::any: break;
        }
      }
      // Only faces lying against another (hidden either way) go unchecked.
      EXPECT_GT(checked, m.size() * 3 / 4);
      EXPECT_EQ(sides[int(side::above)] > 0, t.type == 0) << "a counter top";
      EXPECT_EQ(sides[int(side::below)] > 0, t.bottom > 0) << "the bottom of a raised cabinet";
      EXPECT_EQ(sides[int(side::front)] > 0, t.type <= 1 && t.special != 2) << "a toe kick in front (a curved end wraps it)";
    }
}
