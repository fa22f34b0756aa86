// Affine transforms of the plan: composing moves, scales and turns, products, inverses, and how
// points, vectors and positioned vectors are mapped.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/affine.h"

namespace {

// Compares the two upper rows within tol, but wants the bottom row to be exactly 0, 0, 1, since a
// map that is no longer affine is wrong at any tolerance. A tol of 0.0 asks for exact values.
void expectMatrix(const transform& t, const double (&e)[2][3], double tol, const char* what) {
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(t.matrix[i][j], e[i][j], tol) << what << " m" << i << j;
  EXPECT_EQ(t.matrix[2][0], 0.0) << what;
  EXPECT_EQ(t.matrix[2][1], 0.0) << what;
  EXPECT_EQ(t.matrix[2][2], 1.0) << what;
}

void expectLoc(const location& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-12) << what;
  EXPECT_NEAR(p.y, y, 1e-12) << what;
}

// Builds a turn about the origin. settrans takes the cosine and sine, not the angle, and cos(90
// degrees) computed here is a tiny number rather than 0, so results need a tolerance; tests that
// want an exact quarter turn pass 0 and 1 themselves.
transform rotation(double deg) {
  transform t;
  const double r = deg * std::numbers::pi / 180.0;
  t.settrans(tRotate, std::cos(r), std::sin(r));
  return t;
}

}  // namespace

TEST(Transform, StartsAsTheIdentityWithItsOwnRows) {
  transform t;
  expectMatrix(t, {{1, 0, 0}, {0, 1, 0}}, 0.0, "identity");
  EXPECT_EQ(t.sx, 1.0);
  // The rows are pointers into the object's own matrix. A plain member-by-member copy would leave
  // them pointing into the source, so they are checked again after assignment and after copying.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.rows[i], t.matrix[i]);
  transform u;
  u.settrans(tTranslate, 5.0, 6.0);
  t = u;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.rows[i], t.matrix[i]);  // assignment keeps the target's rows
  EXPECT_EQ(t.rows[0][2], 5.0);
  const transform c(u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.rows[i], c.matrix[i]);  // so does a copy
  EXPECT_EQ(c.matrix[1][2], 6.0);
}

TEST(Transform, SettransComposesEachOperation) {
  struct Row {
    int op;
    double a, b;
    double m[2][3];
    double sx, sy;
  };
  // Each starts from the same map: scale (2, 3) then move by (1, -1).
  const Row rows[] = {
      {tTranslate, 10, 20, {{2, 0, 11}, {0, 3, 19}}, 2, 3},
      {tLocalTranslate, 10, 20, {{2, 0, 21}, {0, 3, 59}}, 2, 3},
      {tScale, 2, 0, {{4, 0, 2}, {0, 6, -2}}, 4, 6},   // b = 0: uniform
      {tScale, 2, 3, {{4, 0, 2}, {0, 9, -3}}, 4, 9},
      {tRotate, 0, 1, {{0, -3, 1}, {2, 0, 1}}, 2, 3},  // a quarter turn counter-clockwise
      {0, 5, 5, {{2, 0, 1}, {0, 3, -1}}, 2, 3},        // unknown operations change nothing
      {7, 5, 5, {{2, 0, 1}, {0, 3, -1}}, 2, 3},
  };
  // The starting map has rows (2, 0, 1) and (0, 3, -1). tTranslate adds after it, giving 1 + 10 =
  // 11, while tLocalTranslate moves before it, so the offset is scaled first: 2 * 10 + 1 = 21 and
  // 3 * 20 - 1 = 59. tScale also scales the move already there. tRotate mixes the rows but leaves
  // sx and sy alone.
  for (const Row& r : rows) {
    transform t;
    t.settrans(tScale, 2, 3);
    t.settrans(tTranslate, 1, -1);
    t.settrans(r.op, r.a, r.b);
    expectMatrix(t, r.m, 1e-15, "op");
    EXPECT_EQ(t.sx, r.sx) << r.op;
    EXPECT_EQ(t.sy, r.sy) << r.op;
  }
}

TEST(Transform, RotationAboutAPoint) {
  transform t;
  rotMatrix(location(10.0, 0.0), 0.0, 1.0, t);
  // (20, 0) lies 10 to the right of the centre, so a quarter turn puts it 10 above, at (10, 10).
  expectLoc(t * location(20.0, 0.0), 10.0, 10.0, "quarter turn about (10, 0)");
  expectLoc(t * location(10.0, 0.0), 10.0, 0.0, "the centre stays");
  EXPECT_EQ(t.sx, 1.0);
}

TEST(Transform, RescaleAboutAPoint) {
  transform t;
  t.settrans(tTranslate, 3.0, 4.0);
  t.rescale(location(1.0, 1.0), 2.0);
  // The origin is first moved to (3, 4), which is (2, 3) from the fixed point; doubled that is (4,
  // 6), giving (5, 7).
  expectLoc(t * location(0.0, 0.0), 5.0, 7.0, "moved then scaled about (1, 1)");
  EXPECT_EQ(t.sx, 2.0);
  EXPECT_EQ(t.sy, 2.0);
}

TEST(Transform, ProductAppliesTheRightFactorFirst) {
  transform move, scale;
  move.settrans(tTranslate, 1.0, 0.0);
  scale.settrans(tScale, 2.0, 3.0);
  // The order shows in x only: ms gives 1 * 2 + 1 = 3, sm gives (1 + 1) * 2 = 4.
  const transform ms = move * scale, sm = scale * move;
  expectLoc(ms * location(1.0, 1.0), 3.0, 3.0, "scale then move");
  expectLoc(sm * location(1.0, 1.0), 4.0, 3.0, "move then scale");
  EXPECT_EQ(ms.sx, 2.0);
  EXPECT_EQ(ms.sy, 3.0);
  // The number multiplies the upper rows and the scale factors, but the bottom row stays 0, 0, 1.
  const transform twice = scale * 2.0;
  expectMatrix(twice, {{4, 0, 0}, {0, 6, 0}}, 0.0, "times a number");
  EXPECT_EQ(twice.sy, 6.0);
}

TEST(Transform, TimesItsInverseIsTheIdentity) {
  struct Row {
    const char* what;
    transform t;
  };
  transform quarter;  // m01 = -1, m11 = 0: eliminates on m01
  quarter.settrans(tRotate, 0.0, 1.0);
  transform general = rotation(33.0);
  general.settrans(tScale, 2.5, 0.0);
  general.settrans(tTranslate, -7.0, 12.0);
  transform mirror;
  mirror.settrans(tScale, -1.0, 1.0);
  mirror.settrans(tTranslate, 40.0, 0.0);
  transform view;
  view.settrans(tScale, 0.25, -0.25);
  view.settrans(tTranslate, 200.0, 150.0);
  transform sheared;  // m00 = 0 with |m01| < |m11|: the elimination would divide by 0
  // The entries are written directly because no settrans operation shears. The determinant is 0 *
  // 1 - 0.5 * 1 = -0.5, so an inverse exists although m00 is 0.
  sheared.matrix[0][0] = 0.0, sheared.matrix[0][1] = 0.5, sheared.matrix[1][0] = 1.0, sheared.matrix[1][1] = 1.0;
  sheared.settrans(tTranslate, 3.0, 4.0);
  const Row rows[] = {{"quarter", quarter}, {"general", general}, {"mirror", mirror}, {"view", view}, {"sheared", sheared}};
  for (const Row& r : rows) {
    transform inv;
    // Returns 1 on success; a failure ends the test here, as the products below would mean
    // nothing.
    ASSERT_EQ(inv.setinverse(r.t), 1) << r.what;
    // Both orders are tried, and the scale factors must multiply back to 1 along with the matrix.
    for (const transform& p : {r.t * inv, inv * r.t}) {
      expectMatrix(p, {{1, 0, 0}, {0, 1, 0}}, 1e-12, r.what);
      EXPECT_NEAR(p.sx, 1.0, 1e-12) << r.what;
      EXPECT_NEAR(p.sy, 1.0, 1e-12) << r.what;
    }
    const location q = inv * (r.t * location(3.25, -8.5));
    expectLoc(q, 3.25, -8.5, r.what);
  }
  // With entries of only 0, 1 and -1 nothing is rounded, so the result is compared with no
  // tolerance.
  transform q;
  q.setinverse(quarter);
  expectMatrix(q, {{0, 1, 0}, {-1, 0, 0}}, 0.0, "quarter turn inverted exactly");
}

TEST(Transform, SingularMapsAreNotInverted) {
  // A y factor of 0 means uniform scaling to settrans, so it cannot flatten y directly. Two
  // factors of 1e-300 multiply to 1e-600, which underflows a double to 0.
  transform flat;
  flat.settrans(tScale, 1.0, 1e-300);
  flat.settrans(tScale, 1.0, 1e-300);  // y collapses to 0
  transform inv;
  // Given a move beforehand, so that an untouched inv can be told from one reset to the identity.
  inv.settrans(tTranslate, 1.0, 2.0);
  EXPECT_EQ(inv.setinverse(flat), 0);
  expectMatrix(inv, {{1, 0, 1}, {0, 1, 2}}, 0.0, "unchanged");
  transform zero = flat * 0.0;
  EXPECT_EQ(inv.setinverse(zero), 0);
}

TEST(Transform, InverseOfItself) {
  transform t = rotation(90.0);
  t.settrans(tTranslate, 5.0, 0.0);
  const location p = t * location(1.0, 2.0);
  // Source and target are the same object, so setinverse must not overwrite entries it still has
  // to read. The point goes (1, 2) to (-2, 1) to (3, 1) and has to come back.
  ASSERT_EQ(t.setinverse(t), 1);
  expectLoc(t * p, 1.0, 2.0, "in place");
}

TEST(Transform, VectorsLoseTheirCodeAndPvectorsMoveTheirStart) {
  const transform q = rotation(90.0);
  // Direction (1, 0), length 3 and standard-angle code 1. The mapped vector has code 0 even when
  // it ends on a standard direction, so the code cannot be relied on after a product.
  const vector east(1.0, 0.0, 3.0, 1);
  const vector v = q * east;
  EXPECT_NEAR(v.x, 0.0, 1e-15);
  EXPECT_NEAR(v.y, 1.0, 1e-15);
  EXPECT_NEAR(v.length, 3.0, 1e-15);
  EXPECT_EQ(v.angle, 0);

  transform t;
  t.settrans(tScale, 2.0, 0.0);
  t.settrans(tTranslate, 10.0, 0.0);
  const vector moved = t * east;  // no move for a vector
  EXPECT_EQ(moved.length, 6.0);
  // The start takes both scale and move, 1 * 2 + 10 = 12, while the length takes only the scale, 3
  // * 2 = 6; the end is therefore at x = 18.
  const pvector p = t * pvector(location(1.0, 1.0), east);
  expectLoc(static_cast<const location&>(p), 12.0, 2.0, "start");
  EXPECT_EQ(p.length, 6.0);
  EXPECT_EQ(p.eGetx(), 18.0);
}

TEST(Transform, ImageLayout) {
  transform t;
  t.settrans(tScale, 2.0, 3.0);
  t.settrans(tTranslate, 4.0, 5.0);
  plat::ByteWriter w;
  t.putImage(w, 0);
  // The nine matrix entries come first, row by row as 8-byte doubles, so m02 is at 16, m11 at 32
  // and m22 at 64. The scale factors follow at 84 and 92, which makes 100 bytes.
  ASSERT_EQ(w.size(), 100u);
  plat::ByteReader r(w.data());
  double d;
  struct Row {
    std::size_t off;
    double v;
  };
  for (const Row& row : {Row{0, 2.0}, Row{16, 4.0}, Row{32, 3.0}, Row{40, 5.0}, Row{64, 1.0}, Row{84, 2.0}, Row{92, 3.0}}) {
    ASSERT_TRUE(r.getF64(row.off, d)) << row.off;
    EXPECT_EQ(d, row.v) << row.off;
  }
  transform back;
  plat::ByteReader rb(w.data());
  ASSERT_TRUE(back.getImage(rb, 0));
  expectMatrix(back, {{2, 0, 4}, {0, 3, 5}}, 0.0, "read back");
  EXPECT_EQ(back.sy, 3.0);
  // Reading an image must leave the rows pointing into the reader's own matrix.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back.rows[i], back.matrix[i]);
  // One byte short, which cuts into the last scale factor. The matrix itself would still fit, so
  // this shows that the refusal comes before anything is stored.
  std::vector<std::uint8_t> cut(w.data().begin(), w.data().begin() + 99);
  plat::ByteReader rc(cut);
  transform keep;
  EXPECT_FALSE(keep.getImage(rc, 0));
  expectMatrix(keep, {{1, 0, 0}, {0, 1, 0}}, 0.0, "short image changes nothing");
}
