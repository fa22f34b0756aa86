// Vertical faces from plan polylines, and fireplaces in a wall and free-standing.
#include <gtest/gtest.h>

#include <cmath>

#include "build3dfixture.h"
#include "cabinets/fireplacec.h"
#include "geometry/anglex.h"
#include "geometry/heapcheck.h"
#include "items/fireplace.h"
#include "modelcheck.h"
#include "plan/wall.h"
#include "view3d/fire3d.h"

namespace {

// The unit Newell normal of a surface.
vector3 unitNormal(const surface* s) {
  vector3 n = getNormal(s);
  const double l = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
  return vector3(static_cast<float>(n.x / l), static_cast<float>(n.y / l), static_cast<float>(n.z / l), 1);
}

location3 centroid(const surface* s) {
  double x = 0, y = 0, z = 0;
  for (int i = 0; i < s->vertexCount; ++i) x += vertexOf(s, i).x, y += vertexOf(s, i).y, z += vertexOf(s, i).z;
  const double n = s->vertexCount;
  return location3(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

// Twice the signed area of a vertical polygon projected on the plane along the plan direction
// `along` and up: its area when the polygon lies in that plane.
double verticalArea(const surface* s, double ux, double uy) {
  double a = 0;
  for (int i = 0; i < s->vertexCount; ++i) {
    const location3 p = vertexOf(s, i), q = vertexOf(s, (i + 1) % s->vertexCount);
    const double pa = p.x * ux + p.y * uy, qa = q.x * ux + q.y * uy;
    a += pa * q.z - qa * p.z;
  }
  return std::abs(a) / 2;
}

}  // namespace

TEST(ExtrudedPolyline, SidesAndCapsFaceOutOfTheBoxAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    build3DFixture f;
    const double c = angleX::unitX(code), s = angleX::unitY(code);
    // A 40 x 20 rectangle turned to the direction, counter-clockwise seen from above.
    auto at = [&](double a, double b) { return location(a * c - b * s + 100, a * s + b * c - 50); };
    const location p[4] = {at(0, 0), at(40, 0), at(40, 20), at(0, 20)};
    const unsigned char subs[6] = {1, 2, 3, 4, 5, 6};
    polyVertSurface(p, 4, 10, 30, 1, 0x3, 12, 33, subs, 0);
    const std::vector<surface*> m = f.all();
    ASSERT_EQ(m.size(), 6u) << "three sides, the closing side and two caps";
    const location3 mid(static_cast<float>(at(20, 10).x), static_cast<float>(at(20, 10).y), 20);
    for (std::size_t i = 0; i < m.size(); ++i) {
      EXPECT_EQ(m[i]->ownerNo, 12);
      EXPECT_EQ(m[i]->partCode, 33);
      EXPECT_EQ(m[i]->subIndex, i + 1) << "sub-indices in the order made";
      EXPECT_EQ(m[i]->colorByte, 255);
      EXPECT_EQ(m[i]->edgeBits & 0xF, 0xF) << "every edge drawn";
      const vector3 n = unitNormal(m[i]);
      const location3 g = centroid(m[i]);
      const double out = n.x * (g.x - mid.x) + n.y * (g.y - mid.y) + n.z * (g.z - mid.z);
      EXPECT_GT(out, 0) << "code " << code << " surface " << i << " faces outward";
    }
    EXPECT_EQ(heightsOf(m[4]), (std::vector<float>{10, 10, 10, 10}));
    EXPECT_EQ(heightsOf(m[5]), (std::vector<float>{30, 30, 30, 30}));
    EXPECT_NEAR(unitNormal(m[4]).z, -1, 1e-5);
    EXPECT_NEAR(unitNormal(m[5]).z, 1, 1e-5);
  }
}

TEST(ExtrudedPolyline, TwoPointsGiveOneQuadAndClosedASecondFacingTheOtherWay) {
  build3DFixture f;
  const location p[2] = {{0, 0}, {10, 0}};
  polyVertSurface(p, 2, 0, 8, 0, 0, 1, 30, nullptr, 0);
  ASSERT_EQ(f.all().size(), 1u);
  polyVertSurface(p, 2, 0, 8, 1, 0, 1, 30, nullptr, 0);
  const std::vector<surface*> m = f.all();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_NEAR(unitNormal(m[1]).y, -unitNormal(m[2]).y, 1e-6);
  EXPECT_NEAR(std::abs(unitNormal(m[1]).y), 1, 1e-6);
  // Reversed, the quad faces the other way.
  polyVertSurface(p, 2, 0, 8, 0, 0, 1, 30, nullptr, 1);
  EXPECT_NEAR(unitNormal(f.all()[3]).y, -unitNormal(m[1]).y, 1e-6);
}

TEST(FaceWithHole, CoversItsAreaLessTheHoleAndDrawsTheHoleSides) {
  struct Case {
    int holeTop, holeBottom;
    std::size_t panels;  // two beside the hole, and those below and above it
  } cases[] = {{25, 1, 4}, {25, 0, 3}, {48, 1, 3}, {48, 0, 2}};
  for (const Case& c : cases) {
    build3DFixture f;
    const location p[4] = {{0, 0}, {12, 0}, {36, 0}, {48, 0}};
    vertSurface(p, 4, 48, 0, 1, c.holeTop, c.holeBottom, 9, 38, 4);
    const std::vector<surface*> m = f.all();
    ASSERT_EQ(m.size(), c.panels) << c.holeTop << " " << c.holeBottom;
    double area = 0;
    for (surface* s : m) {
      area += verticalArea(s, 1, 0);
      EXPECT_EQ(s->ownerNo, 9);
      EXPECT_EQ(s->partCode, 38);
      EXPECT_EQ(s->subIndex, 4);
      EXPECT_EQ(s->colorByte, 255);
      EXPECT_EQ(s->edgeBits & kEdgeWallFace, 0);
      for (int i = 0; i < s->vertexCount; ++i) {
        // Nothing inside the hole.
        const location3 v = vertexOf(s, i), w = vertexOf(s, (i + 1) % s->vertexCount);
        const location3 mid((v.x + w.x) / 2, 0, (v.z + w.z) / 2);
        EXPECT_FALSE(mid.x > 12.01 && mid.x < 35.99 && mid.z > c.holeBottom + 0.01 && mid.z < c.holeTop - 0.01);
      }
    }
    EXPECT_NEAR(area, 48.0 * 48 - 24.0 * (c.holeTop - c.holeBottom), 1e-3);
    // The sides of the hole are drawn from its bottom to its top on the panels beside it.
    auto drawnEdge = [&](const surface* s, float x, float z0, float z1) {
      for (int i = 0; i < s->vertexCount; ++i) {
        const location3 v = vertexOf(s, i), w = vertexOf(s, (i + 1) % s->vertexCount);
        if (std::abs(v.x - x) < 1e-4 && std::abs(w.x - x) < 1e-4 && std::min(v.z, w.z) == z0 &&
            std::max(v.z, w.z) == z1)
          return (s->edgeBits >> i) & 1;
      }
      return -1;
    };
    EXPECT_EQ(drawnEdge(m[0], 12, static_cast<float>(c.holeBottom), static_cast<float>(c.holeTop)), 1);
    EXPECT_EQ(drawnEdge(m.back(), 36, static_cast<float>(c.holeBottom), static_cast<float>(c.holeTop)), 1);
    if (c.holeBottom > 0) {
      EXPECT_EQ(drawnEdge(m[0], 12, 0, static_cast<float>(c.holeBottom)), 0);
    }
  }
}

namespace {

// Where a point lies relative to a fireplace's front line: along it from its start, and behind it.
struct frontFrame {
  location s;
  vector u;
  double along(const location3& p) const { return (p.x - s.x) * u.x + (p.y - s.y) * u.y; }
  // The point `along` the front line, `behind` it (negative in front, in the room) and z high.
  location3 at(double a, double b, double z) const {
    return location3(static_cast<float>(s.x + u.x * a - u.y * b), static_cast<float>(s.y + u.y * a + u.x * b),
                     static_cast<float>(z));
  }
  double behind(const location3& p) const { return (p.x - s.x) * -u.y + (p.y - s.y) * u.x; }
};

void expectDefaultFireplace(const std::vector<surface*>& m, const frontFrame& fr, int owner, int part,
                            const std::vector<int>& subs, int code) {
  // Front face: 4 panels (beside, below and above the opening); firebox 3 walls and a floor;
  // body 3 sides and a top; hearth 4 sides and a top.
  ASSERT_EQ(m.size(), 17u) << "code " << code;
  for (std::size_t i = 0; i < m.size(); ++i) {
    EXPECT_EQ(m[i]->ownerNo, owner) << "code " << code << " surface " << i;
    EXPECT_EQ(m[i]->partCode, part);
    EXPECT_EQ(m[i]->subIndex, subs[i]) << "code " << code << " surface " << i;
  }
  // The opening of the firebox: from 12 to 36 along the front, 1 to 25 high.
  const surface* below = m[1];
  const surface* above = m[2];
  EXPECT_EQ(heightsOf(below), (std::vector<float>{1, 1, 0, 0}));
  EXPECT_EQ(heightsOf(above), (std::vector<float>{48, 48, 25, 25}));
  EXPECT_NEAR(std::min(fr.along(vertexOf(below, 0)), fr.along(vertexOf(below, 1))), 12, 1e-3);
  EXPECT_NEAR(std::max(fr.along(vertexOf(below, 0)), fr.along(vertexOf(below, 1))), 36, 1e-3);
  // Every face is seen from outside the masonry: the front and the firebox from the room, the
  // firebox floor, the body's top and the hearth from above, the body's back and sides and the
  // hearth's sides from beyond them.
  const struct {
    int surface;
    location3 eye;
  } seen[] = {
      {0, fr.at(24, -60, 30)},   {1, fr.at(24, -60, 30)},    {2, fr.at(24, -60, 30)},  {3, fr.at(24, -60, 30)},
      {4, fr.at(24, -60, 13)},   {5, fr.at(24, -60, 13)},    {6, fr.at(24, -60, 13)},  {7, fr.at(24, -60, 30)},
      {8, fr.at(100, 15, 30)},   {9, fr.at(24, 100, 30)},    {10, fr.at(-50, 15, 30)}, {11, fr.at(24, 15, 200)},
      {12, fr.at(24, 10, 0.5)},  {13, fr.at(-50, -10, 0.5)}, {14, fr.at(24, -100, 0.5)},
      {15, fr.at(100, -10, 0.5)}, {16, fr.at(24, -10, 100)},
  };
  for (const auto& v : seen)
    EXPECT_TRUE(modelCheck::seenFrom(m[v.surface], v.eye)) << "code " << code << " surface " << v.surface;
  // The back of the firebox: 16 wide, 18 behind the front.
  const surface* back = m[5];
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 4; ++i) {
    lo = std::min(lo, fr.along(vertexOf(back, i))), hi = std::max(hi, fr.along(vertexOf(back, i)));
    EXPECT_NEAR(fr.behind(vertexOf(back, i)), 18, 1e-3) << "code " << code;
  }
  EXPECT_NEAR(lo, 16, 1e-3);
  EXPECT_NEAR(hi, 32, 1e-3);
  EXPECT_EQ(heightsOf(m[7]), (std::vector<float>{1, 1, 1, 1})) << "firebox floor";
  // The body reaches 31 behind the front; the hearth 20 in front of it, as wide as the body.
  double deepest = 0, front = 0;
  for (int i = 8; i < 12; ++i)
    for (int v = 0; v < m[i]->vertexCount; ++v) deepest = std::max(deepest, fr.behind(vertexOf(m[i], v)));
  for (int i = 12; i < 17; ++i)
    for (int v = 0; v < m[i]->vertexCount; ++v) {
      front = std::min(front, fr.behind(vertexOf(m[i], v)));
      EXPECT_GE(fr.along(vertexOf(m[i], v)), -1e-3);
      EXPECT_LE(fr.along(vertexOf(m[i], v)), 48 + 1e-3);
      EXPECT_LE(vertexOf(m[i], v).z, 1);
    }
  EXPECT_NEAR(deepest, 31, 1e-3);
  EXPECT_NEAR(front, -20, 1e-3);
  EXPECT_EQ(heightsOf(m[11]), (std::vector<float>{48, 48, 48, 48})) << "body top";
}

}  // namespace

TEST(Fireplace3D, InAWallItsBoxesCarryTheWallAndItsIndexAtEveryDirection) {
  for (int k = 0; k < 24; ++k) {
    const int code = angleX::angOrder[k];
    build3DFixture f;
    wall* w = f.stroke(0, 0, 300 * angleX::unitX(code), 300 * angleX::unitY(code));
    ASSERT_NE(w, nullptr);
    auto* fire = new firePlaceO(150, 48, leftSide, w, rightSide);
    w->openAdd(fire);
    gWallNo = w->wallNo;
    gTrimNo = static_cast<int16>(w->openList.position(fire));
    firePlace3D(fire, nullptr);
    const pvector loc = fire->getLocator();
    const vector r = loc.unitVectRight();
    const location face = loc.locAlong(31, startEnd);
    frontFrame fr{location(face.x + r.x * 24, face.y + r.y * 24), loc.unitVectLeft()};
    expectDefaultFireplace(f.all(), fr, w->wallNo, 38, std::vector<int>(17, gTrimNo), code);
    f.model.setup();  // the wall came after the model
    EXPECT_EQ(modelCheck::check(f.model), "");
  }
}

TEST(Fireplace3D, FreeStandingItsBoxesCarryTheCabinetNumberAndTheirSubIndices) {
  build3DFixture f;
  f.p.cabList.pAdd(cHeapNew(new firePlaceC(location(10, 10), 48), 5));
  auto* c = cHeapNew(new firePlaceC(location(100, 60), 48), 5);
  c->listIndex = static_cast<int16>(f.p.cabList.pAdd(c));
  firePlace3D(nullptr, c);
  const pvector front = -c->getSide(3);
  frontFrame fr{front.getLoc(startEnd), front.unitVector()};
  expectDefaultFireplace(f.all(), fr, 1, 39, {3, 3, 3, 3, 3, 3, 3, 9, 0, 2, 1, 8, 3, 3, 3, 3, 3}, 0);
}

TEST(Fireplace3D, AnOffsetMovesTheFireboxAndAnOddHalfInchIsLost) {
  struct Case {
    int width, offset, hearth;
    double from;
  } cases[] = {{48, -6, 48, 6}, {49, 0, 49, 12}, {48, 0, 60, 12}};
  for (const Case& c : cases) {
    build3DFixture f;
    auto* fp = cHeapNew(new firePlaceC(location(100, 60), 48), 5);
    fp->listIndex = static_cast<int16>(f.p.cabList.pAdd(fp));
    fp->fire.fireWidth = static_cast<int16>(c.width);
    fp->fire.hearthWidth = static_cast<int16>(c.hearth);
    fp->fire.fireboxOffset = static_cast<int16>(c.offset);
    fp->width = c.width;
    firePlace3D(nullptr, fp);
    const pvector front = -fp->getSide(3);
    frontFrame fr{front.getLoc(startEnd), front.unitVector()};
    const std::vector<surface*> m = f.all();
    ASSERT_EQ(m.size(), 17u);
    const double a0 = fr.along(vertexOf(m[1], 0)), a1 = fr.along(vertexOf(m[1], 1));
    EXPECT_NEAR(std::min(a0, a1), c.from, 1e-3) << c.width << " " << c.offset;
    EXPECT_NEAR(std::max(a0, a1), c.from + 24, 1e-3);
    double lo = 1e9, hi = -1e9;
    for (int v = 0; v < m[16]->vertexCount; ++v)
      lo = std::min(lo, fr.along(vertexOf(m[16], v))), hi = std::max(hi, fr.along(vertexOf(m[16], v)));
    const double e = (c.hearth - c.width) / 2.0;
    EXPECT_NEAR(lo, -e, 1e-3) << "the hearth sticks out equally on both sides";
    EXPECT_NEAR(hi, c.width + e, 1e-3);
  }
}

TEST(FaceWithHole, AHoleReachingOutOfTheFaceIsCutAtItsEdgesAndABadSegmentMakesNothing) {
  build3DFixture f;
  const location p[4] = {{0, 0}, {12, 0}, {36, 0}, {48, 0}};
  vertSurface(p, 4, 48, 0, 1, 60, -5, 9, 38, 4);
  const std::vector<surface*> m = f.all();
  ASSERT_EQ(m.size(), 2u) << "only the panels beside the hole";
  EXPECT_NEAR(verticalArea(m[0], 1, 0) + verticalArea(m[1], 1, 0), 24.0 * 48, 1e-3);
  vertSurface(p, 4, 48, 0, 3, 25, 1, 9, 38, 4);
  vertSurface(p, 4, 48, 0, -1, 25, 1, 9, 38, 4);
  EXPECT_EQ(f.all().size(), 2u);
}
