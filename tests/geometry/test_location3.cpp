// 3D points and vectors: normalising on demand, plan geometry in and out, products, turns about
// an axis, and the file images.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/location3.h"

namespace {

constexpr float kPi = 3.14159265f;

// The vector meant, whatever the state of its components.
void expectMeans(const vector3& v, float x, float y, float z, float tol = 1e-5f) {
  EXPECT_NEAR(v.x * v.length, x, tol);
  EXPECT_NEAR(v.y * v.length, y, tol);
  EXPECT_NEAR(v.z * v.length, z, tol);
}

}  // namespace

TEST(Vector3, RawComponentsAreNormalisedOnDemand) {
  vector3 v(3, 4, 0);
  EXPECT_EQ(v.unit, 0);
  EXPECT_FLOAT_EQ(v.length, 1.0f);
  EXPECT_FLOAT_EQ(v.vGetlength(), 5.0f);
  EXPECT_EQ(v.unit, 1);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0.8f);
  EXPECT_FLOAT_EQ(v.z, 0.0f);
  // A zero vector becomes length 0 rather than a division by zero.
  vector3 zero(0, 0, 0);
  EXPECT_FLOAT_EQ(zero.vGetlength(), 0.0f);
  EXPECT_FALSE(std::isnan(zero.unitVector().x));
  // Reversing or scaling a raw vector keeps the vector meant and its length.
  vector3 raw(3, 4, 0);
  EXPECT_FLOAT_EQ((-raw).vGetlength(), 5.0f);
  expectMeans(-raw, -3, -4, 0);
  vector3 raw2(0, 0, 2);
  EXPECT_FLOAT_EQ((raw2 * -3).vGetlength(), 6.0f);
  expectMeans(raw2 * -3, 0, 0, -6);
  expectMeans(raw2 * 0.5f, 0, 0, 1);
}

TEST(Vector3, PlanVectorsGoInWithAHeightAndComeBackOut) {
  const vector plan(0.6, 0.8, 10.0, 0);
  vector3 rising(plan, -5.0);
  EXPECT_EQ(rising.unit, 0);
  expectMeans(rising, 6, 8, -5);
  vector3 flat(plan, 0.0);
  EXPECT_EQ(flat.unit, 1);
  expectMeans(flat, 6, 8, 0);
  // A plan vector of no length still rises.
  vector3 up(vector(1.0, 0.0, 0.0, 0), 7.0);
  expectMeans(up, 0, 0, 7);

  vector3 shortLong(0.001f, 0, 0);  // raw, meaning (1, 0, 0)
  shortLong.length = 1000;
  struct Case {
    vector3 v;
    double x, y, length;
  } cases[] = {
      {flat, 0.6, 0.8, 10},
      {rising, 0.6, 0.8, 10},              // the height is dropped
      {vector3(0, 0, 5), 1, 0, 0},         // vertical: no plan direction
      {shortLong, 1, 0, 1},  // short components, long vector
  };
  for (const Case& c : cases) {
    const vector p = c.v.getPlanVect();
    EXPECT_NEAR(p.x, c.x, 1e-5);
    EXPECT_NEAR(p.y, c.y, 1e-5);
    EXPECT_NEAR(p.length, c.length, 1e-3);
    EXPECT_EQ(p.angle, 0);
  }
}

TEST(Location3, PointsMoveByBothKindsOfVector) {
  location3 p(1, 2, 3);
  EXPECT_FLOAT_EQ(p.getCoord(3), 1.0f);
  EXPECT_FLOAT_EQ(p.getCoord(2), 3.0f);
  float z;
  const location q = p.getPlanLoc(z);
  EXPECT_DOUBLE_EQ(q.x, 1.0);
  EXPECT_DOUBLE_EQ(q.y, 2.0);
  EXPECT_FLOAT_EQ(z, 3.0f);
  const location3 a = p + vector3(0, 0, 1, 4);
  EXPECT_FLOAT_EQ(a.z, 7.0f);
  const location3 b = p + vector(0.0, 1.0, 5.0, 0);
  EXPECT_FLOAT_EQ(b.y, 7.0f);
  EXPECT_FLOAT_EQ(b.z, 3.0f) << "a plan vector leaves the height";
  const vector3 d = a - p;  // from p to a
  expectMeans(d, 0, 0, 4);
  EXPECT_FLOAT_EQ(p.DistToLoc(location3(4, 6, 3)), 5.0f);
  EXPECT_FLOAT_EQ(p.RoughDist(location3(4, 6, 2)), 8.0f);
  EXPECT_FLOAT_EQ(p.DistToLoc(p), 0.0f);
}

TEST(Vector3, ProductsProjectionsAndLines) {
  const vector3 a(2, 0, 0), b(0, 3, 0);
  EXPECT_FLOAT_EQ(a.dot(vector3(1, 1, 0, 4)), 8.0f);
  EXPECT_NEAR(vector3(1, 1, 0).dotCos(vector3(0, 5, 0)), std::sqrt(0.5f), 1e-6);
  EXPECT_FLOAT_EQ(a.dotCos(vector3(0, 0, 0)), 0.0f);
  // Right-handed, of the full vectors.
  expectMeans(a.crossProd(b), 0, 0, 6);
  expectMeans(b.crossProd(a), 0, 0, -6);
  expectMeans(a + b, 2, 3, 0);
  expectMeans(a - b, 2, -3, 0);
  // Along a raw direction: the length of the direction does not count.
  const vector3 along(0, 0, 10);
  EXPECT_FLOAT_EQ(along.diffAlong(location3(5, 5, 1), location3(-3, 8, 4)), 3.0f);
  expectMeans(vector3(3, 4, 5).perpTo(vector3(0, 0, 2)), 3, 4, 0);
  // From the line through b along x to a.
  expectMeans(vector3(4, 0, 0).lineToLoc(location3(7, 2, -1), location3(1, 0, 0)), 0, 2, -1);
  vector3 v(0, 0, 3);
  v.setLength(6);
  expectMeans(v, 0, 0, 6);
}

TEST(Vector3, TurnsAboutAnAxisByTheRightHandRule) {
  struct Case {
    vector3 v, axis;
    float angle;
    float x, y, z;
  } cases[] = {
      {vector3(1, 0, 0), vector3(0, 0, 1), kPi / 2, 0, 1, 0},
      {vector3(1, 0, 0), vector3(0, 0, -4), kPi / 2, 0, -1, 0},
      {vector3(0, 2, 0), vector3(1, 0, 0), kPi / 2, 0, 0, 2},
      {vector3(1, 0, 0), vector3(1, 1, 1), 2 * kPi / 3, 0, 1, 0},  // cycles the axes
      {vector3(5, 0, 0), vector3(3, 0, 0), 1.0f, 5, 0, 0},        // along the axis: stays
      {vector3(1, 2, 3), vector3(0, 0, 0), 1.0f, 1, 2, 3},        // no axis: no turn
  };
  for (const Case& c : cases) expectMeans(c.v.rotVect(c.axis, c.angle), c.x, c.y, c.z);
  vector3 out;
  out.rotVect(vector3(1, 0, 0), vector3(0, 0, 1), kPi);
  expectMeans(out, -1, 0, 0);
}

TEST(Location3, ImagesAreWrittenFieldByFieldAndBoundedOnRead) {
  static_assert(location3::imageSize == 12 && vector3::imageSize == 19);
  plat::ByteWriter w;
  location3(1.5f, -2, 96).putImage(w, 2);
  vector3 v(3, 4, 0);
  v.normalize();
  v.putImage(w, 14);
  ASSERT_EQ(w.size(), 33u);
  plat::ByteReader r(w.data().data(), w.size());
  float f;
  ASSERT_TRUE(r.getF32(2 + 8, f));
  EXPECT_FLOAT_EQ(f, 96.0f);
  ASSERT_TRUE(r.getF32(14 + 14, f));
  EXPECT_FLOAT_EQ(f, 5.0f);
  uint8_t u;
  ASSERT_TRUE(r.getU8(14 + 18, u));
  EXPECT_EQ(u, 1);
  location3 p;
  vector3 back;
  ASSERT_TRUE(p.getImage(r, 2));
  ASSERT_TRUE(back.getImage(r, 14));
  EXPECT_FLOAT_EQ(p.x, 1.5f);
  EXPECT_FLOAT_EQ(back.y, 0.8f);
  EXPECT_EQ(back.unit, 1);
  EXPECT_EQ(back.which(), 74);

  struct Damage {
    std::size_t off;
    float value;
  } damages[] = {{2, std::nanf("")}, {6, 1e30f}, {14 + 6, INFINITY}, {14 + 14, -1e20f}};
  for (const Damage& d : damages) {
    auto bytes = w.data();
    std::memcpy(&bytes[d.off], &d.value, 4);
    plat::ByteReader bad(bytes.data(), bytes.size());
    location3 q(7, 7, 7);
    vector3 b(1, 1, 1);
    EXPECT_FALSE(q.getImage(bad, 2) && b.getImage(bad, 14)) << d.off;
    EXPECT_FLOAT_EQ(q.x + b.x, d.off < 14 ? 8.0f : 1.5f + 1.0f) << "a refused read leaves the value";
  }
  auto bytes = w.data();
  bytes[14 + 18] = 7;  // the unit flag is 0 or 1
  plat::ByteReader bad(bytes.data(), bytes.size());
  EXPECT_FALSE(back.getImage(bad, 14));
}
