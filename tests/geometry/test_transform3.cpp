// 3D transforms: composing moves, scales and turns before and after the map, the perspective
// divide, turns about a line, inversion and its refusal, and the 94-byte image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/messages.h"
#include "geometry/transform3.h"
#include "platform/msgbox.h"

namespace {

void expectNear(const location3& a, const location3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

void expectSameMatrix(const transform3& a, const transform3& b, float tol = 1e-5f) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.matrix[i][j], b.matrix[i][j], tol) << i << "," << j;
}

}  // namespace

TEST(Transform3, QuarterTurnsTakeEachAxisTowardTheNext) {
  struct Case {
    int axis;
    location3 from, to;
  } cases[] = {
      {0, {0, 1, 0}, {0, 0, 1}},  // y toward z
      {1, {1, 0, 0}, {0, 0, 1}},  // x toward z
      {2, {1, 0, 0}, {0, 1, 0}},  // x toward y
  };
  for (const Case& c : cases) {
    transform3 after, before;
    after.rotate(tTranslate, c.axis, 90);
    before.rotate(tLocalTranslate, c.axis, 90);
    expectNear(after * c.from, c.to);
    // From the identity, turning before or after is the same.
    expectSameMatrix(after, before);
  }
}

TEST(Transform3, TurnsAfterAndBeforeTheMapDiffer) {
  // After the map: the moved point is turned about the world origin.
  transform3 after;
  after.settrans(tTranslate, 10, 0, 0);
  after.rotate(tTranslate, 2, 90);
  expectNear(after * location3(0, 0, 0), location3(0, 10, 0));
  // Before it: the point is turned in the map's own frame, then moved.
  transform3 before;
  before.settrans(tTranslate, 10, 0, 0);
  before.rotate(tLocalTranslate, 2, 90);
  expectNear(before * location3(1, 0, 0), location3(10, 1, 0));
  // A local move goes through the map's own turn.
  before.settrans(tLocalTranslate, 2, 0, 0);
  expectNear(before * location3(0, 0, 0), location3(10, 2, 0));
}

TEST(Transform3, ScaleRuleAndProducts) {
  struct Case {
    float a, b, c, fx, fy, fz;
  } cases[] = {{2, 0, 0, 2, 2, 2}, {2, 3, 0, 2, 3, 2}, {2, 3, 4, 2, 3, 4}, {2, 0, 4, 2, 2, 2}};
  for (const Case& c : cases) {
    transform3 t;
    t.settrans(tTranslate, 1, 1, 1);
    t.settrans(tScale, c.a, c.b, c.c);
    expectNear(t * location3(1, 1, 1), location3(2 * c.fx, 2 * c.fy, 2 * c.fz));
    EXPECT_FLOAT_EQ(t.sx, c.fx);
    EXPECT_FLOAT_EQ(t.sy, c.fy);
    EXPECT_FLOAT_EQ(t.sz, c.fz);
  }
  // A * B applies B first; the scales multiply.
  transform3 move, grow;
  move.settrans(tTranslate, 5, 0, 0);
  grow.settrans(tScale, 2, 0, 0);
  const transform3 p = grow * move;
  expectNear(p * location3(1, 0, 0), location3(12, 0, 0));
  EXPECT_FLOAT_EQ(p.sx, 2.0f);
  // A vector goes through the turn and is sized by the scale, not moved.
  transform3 t;
  t.settrans(tTranslate, 100, 100, 100);
  t.rotate(tTranslate, 2, 90);
  t.settrans(tScale, 3, 0, 0);
  vector3 v = t * vector3(1, 0, 0, 2);
  EXPECT_NEAR(v.x * v.length, 0, 1e-5);
  EXPECT_NEAR(v.y * v.length, 6, 1e-5);
  EXPECT_FLOAT_EQ(v.vGetlength(), 6.0f);
}

TEST(Transform3, PerspectiveDividesByWAndSurvivesAZeroW) {
  transform3 t;
  t.perspective = 1;
  t.matrix[3][2] = -0.5f;  // w = 1 - z / 2
  expectNear(t * location3(4, 2, 1), location3(8, 4, 2));
  // w of 0 (or of 1e-13) multiplies by 1e12 instead of dividing by zero.
  const location3 far = t * location3(1, 0, 2);
  EXPECT_TRUE(std::isfinite(far.x));
  EXPECT_FLOAT_EQ(far.x, 1e12f);
  // Without the flag the row is ignored.
  t.perspective = 0;
  expectNear(t * location3(4, 2, 1), location3(4, 2, 1));
  // With perspective, a move after the map goes through the perspective row too.
  transform3 m;
  m.perspective = 1;
  m.matrix[3][2] = -0.5f;
  m.settrans(tTranslate, 3, 0, 0);
  expectNear(m * location3(0, 0, 1), location3(3, 0, 2));
}

TEST(Transform3, TurnAboutALineAgreesWithTurningItsVector) {
  const location3 p(10, -4, 2);
  const vector3 axes[] = {vector3(1, 2, 3), vector3(0, 0, 1), vector3(0, 0, -2), vector3(1, 0, 0), vector3(-1, 1, 0)};
  const location3 q(3, 7, -5);
  for (const vector3& axis : axes) {
    for (float angle : {0.3f, 1.5707963f, -2.0f}) {
      transform3 t;
      t.rotateAbout(p, axis, angle);
      const vector3 turned = (q - p).rotVect(axis, angle);
      expectNear(t * q, p + turned, 2e-4f);
      // Points on the axis stay.
      expectNear(t * (p + axis * 3.0f), p + axis * 3.0f, 2e-4f);
    }
  }
  // Right-hand rule: a quarter turn about +z takes x to y.
  transform3 t;
  t.rotateAbout(location3(0, 0, 0), vector3(0, 0, 1), 1.5707963f);
  expectNear(t * location3(1, 0, 0), location3(0, 1, 0));
}

TEST(Transform3, InverseUndoesTheMap) {
  transform3 t;
  t.settrans(tTranslate, 5, -3, 8);
  t.rotate(tTranslate, 2, 30);
  t.rotate(tTranslate, 0, -70);
  t.settrans(tScale, 4, -4, 4);
  // Row 0 without an x term makes the first column pair unusable; the search moves on.
  transform3 swap;
  swap.rotate(tTranslate, 2, 90);
  swap.settrans(tTranslate, 1, 2, 3);
  for (const transform3& m : {t, swap}) {
    transform3 inv;
    ASSERT_EQ(inv.setinverse(m), 1);
    for (const location3& p : {location3(0, 0, 0), location3(12, -7, 30), location3(-1, 2, -3)})
      expectNear(inv * (m * p), p, 1e-3f);
    EXPECT_FLOAT_EQ(inv.sx * m.sx, 1.0f);
    EXPECT_EQ(inv.perspective, 0);
  }
}

TEST(Transform3, SingularMatrixIsReportedAndLeavesTheInverse) {
  plat::ScriptedMessageBoxes boxes;
  transform3 flat;
  flat.settrans(tScale, 1, 1, 0);  // z by 1: not flat yet
  flat.matrix[2][2] = 0.0f;        // flatten z
  transform3 inv;
  inv.settrans(tTranslate, 1, 2, 3);
  const transform3 before = inv;
  lastError = 0;
  errorRepeats = 0;
  EXPECT_EQ(inv.setinverse(flat), 0);
  EXPECT_EQ(lastError, 6100);
  expectSameMatrix(inv, before);
  // All three rows dependent on one another.
  transform3 line;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) line.matrix[i][j] = float(i + 1);
  lastError = 0;
  EXPECT_EQ(inv.setinverse(line), 0);
  EXPECT_EQ(lastError, 6100);
}

TEST(Transform3, ImageIsNinetyFourBytesFieldByField) {
  static_assert(transform3::imageSize == 94);
  transform3 t;
  t.settrans(tTranslate, 5, -3, 8);
  t.rotate(tTranslate, 1, 33);
  t.settrans(tScale, 2, 3, 4);
  t.perspective = 1;
  t.matrix[3][2] = -0.01f;
  plat::ByteWriter w;
  t.putImage(w, 6);
  ASSERT_EQ(w.size(), 6 + 94u);
  plat::ByteReader r(w.data().data(), w.size());
  float f;
  ASSERT_TRUE(r.getF32(6 + 3 * 4, f));
  EXPECT_FLOAT_EQ(f, t.matrix[0][3]);
  ASSERT_TRUE(r.getF32(6 + 14 * 4, f));
  EXPECT_FLOAT_EQ(f, -0.01f);
  ASSERT_TRUE(r.getF32(6 + 84, f));
  EXPECT_FLOAT_EQ(f, 3.0f);
  int16 flag;
  ASSERT_TRUE(r.getI16(6 + 92, flag));
  EXPECT_EQ(flag, 1);
  transform3 back;
  ASSERT_TRUE(back.getImage(r, 6));
  expectSameMatrix(back, t, 0);
  EXPECT_EQ(back.rows[2], back.matrix[2]) << "the row pointers are the reader's own";
  EXPECT_FLOAT_EQ(back.sz, 4.0f);
  EXPECT_EQ(back.perspective, 1);
  // A short or damaged image is refused and leaves the transform.
  plat::ByteReader shortR(w.data().data(), w.size() - 1);
  transform3 keep;
  EXPECT_FALSE(keep.getImage(shortR, 6));
  auto bytes = w.data();
  const float nan = std::nanf("");
  std::memcpy(&bytes[6 + 20], &nan, 4);
  plat::ByteReader bad(bytes.data(), bytes.size());
  EXPECT_FALSE(keep.getImage(bad, 6));
  expectSameMatrix(keep, transform3(), 0);
}

TEST(Transform3, MovesByPointsAndByTheVectorMeant) {
  transform3 t;
  t.rotate(tTranslate, 2, 90);
  t.transToOrigin(location3(1, 2, 3));
  expectNear(t * location3(1, 0, 0), location3(-1, -1, -3));
  t.transToLoc(location3(1, 2, 3));
  expectNear(t * location3(1, 0, 0), location3(0, 1, 0));
  // A raw vector moves by its components times its length, whatever its state.
  vector3 raw(0, 0, 2);
  raw.length = 3;
  t.transVect(raw);
  expectNear(t * location3(1, 0, 0), location3(0, 1, 6));
  // Copies keep their own row pointers.
  const transform3 copy = t;
  EXPECT_EQ(copy.rows[3], copy.matrix[3]);
  expectSameMatrix(copy, t, 0);
}
