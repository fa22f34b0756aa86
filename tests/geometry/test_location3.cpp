// 3D points and vectors: normalising on demand, plan geometry in and out, products, turns about
// an axis, and the file images.
#include <gtest/gtest.h>

#include <cmath>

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
