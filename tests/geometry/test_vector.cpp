// Vectors and positioned vectors: codes kept through arithmetic, measuring along lines, mirroring,
// end moves, and their 16-bit record images.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/anglex.h"
#include "geometry/pvector.h"

namespace {

// Gives a vector without a code, so that methods have to work from its components.
vector dir(double deg, double len = 1.0) {
  const double r = deg * std::numbers::pi / 180.0;
  return vector(std::cos(r), std::sin(r), len, 0);
}

// Components and length may differ by 1e-9, which is why nine decimals are enough for the expected
// values. The code must match exactly.
void expectVec(const vector& v, double x, double y, double len, int code, const char* what) {
  EXPECT_NEAR(v.x, x, 1e-9) << what;
  EXPECT_NEAR(v.y, y, 1e-9) << what;
  EXPECT_NEAR(v.length, len, 1e-9) << what;
  EXPECT_EQ(v.angle, code) << what;
}

}  // namespace

TEST(Vector, SetvectorTurnsTinyDifferencesIntoTheZeroVector) {
  // A difference this small loses its code as well: 7 goes in and 0 comes out. At 0.0011 both the
  // length and the code are kept.
  expectVec(vector(location(1.0, 1.0), location(1.001, 1.0), 7), 0, 0, 0, 0, "0.001 apart");
  expectVec(vector(location(1.0, 1.0), location(1.0, 1.0), 3), 0, 0, 0, 0, "same point");
  expectVec(vector(location(1.0, 1.0), location(1.0, 1.0011), 2), 0, 1, 0.0011, 2, "just over");
  // Two components and a code: the length is worked out as sqrt(9 + 16) = 5 and the components are
  // divided by it.
  expectVec(vector(3.0, -4.0, 9), 0.6, -0.8, 5.0, 9, "3-4-5");
  expectVec(vector(4), 0.707106781, 0.707106781, 1.0, 4, "from a code");
  expectVec(vector(0.1, 0.2, 0.0, 5), 0.1, 0.2, 0.0, 5, "four values kept as given");
}

TEST(Vector, PerpendicularCodesTurnCounterClockwise) {
  for (int k = -14; k <= 14; ++k) {
    // Code 0 means that the vector has no standard direction, so there is nothing to turn.
    if (k == 0) continue;
    // The components point north for each k, so the answer has to come from the code alone.
    EXPECT_EQ(vector(0.0, 1.0, 1.0, k).perpen(), angleX::perpAng(k)) << k;
  }
  EXPECT_EQ(vector(0.0, 0.0, 0.0, 0).perpen(), 0);
  EXPECT_EQ(vector(-2).perpen(), 1);
  expectVec(vector(1).unitVectLeft(), 0, 1, 1, 2, "left of east");
  expectVec(vector(1).unitVectRight(), 0, -1, 1, -2, "right of east");
  expectVec(vector(3, 4, 0).unitVectLeft(), -0.8, 0.6, 1, 0, "left of uncoded");
}

TEST(Vector, ScalingReversesForNonPositiveFactors) {
  struct Row {
    double f;
    double x, len;
    int code;
  };
  // A factor of 0 counts as non-positive: the length becomes 0, but the direction and the code are
  // still reversed, from 1 to -1.
  for (const Row& r : {Row{2.0, 1, 10, 1}, Row{0.0, -1, 0, -1}, Row{-2.0, -1, 10, -1}, Row{0.5, 1, 2.5, 1}}) {
    expectVec(vector(1.0, 0.0, 5.0, 1) * r.f, r.x, 0, r.len, r.code, "times");
    vector v(1.0, 0.0, 5.0, 1);
    v *= r.f;
    expectVec(v, r.x, 0, r.len, r.code, "times-assign");
  }
  expectVec(vector(1.0, 0.0, 5.0, 1) / 2.0, 1, 0, 2.5, 1, "divide");
  expectVec(-vector(0.6, 0.8, 5.0, 0), -0.6, -0.8, 5.0, 0, "negate");
  // Code 11 is 15 degrees, pi / 12. The opposite direction has the same code with its sign
  // changed.
  expectVec(-vector(11), -std::cos(std::numbers::pi / 12), -std::sin(std::numbers::pi / 12), 1, -11, "negate coded");
}

TEST(Vector, SumsAndDifferencesLoseTheCode) {
  // 3 east and 4 north make length 5 in direction (3/5, 4/5). The code is dropped although both
  // operands have one.
  expectVec(vector(1.0, 0.0, 3.0, 1) + vector(0.0, 1.0, 4.0, 2), 0.6, 0.8, 5.0, 0, "sum");
  expectVec(vector(1.0, 0.0, 3.0, 1) - vector(0.0, 1.0, 4.0, 2), 0.6, -0.8, 5.0, 0, "difference");
  expectVec(vector(1.0, 0.0, 3.0, 1) - vector(1.0, 0.0, 3.0, 1), 0, 0, 0, 0, "cancels");
  const vector a(1.0, 0.0, 2.0, 1), b = dir(90, 3);
  // Positive when the argument lies counter-clockwise from this vector, so swapping the two
  // changes the sign.
  EXPECT_NEAR(a.sinewith(b), 1.0, 1e-12);
  EXPECT_NEAR(b.sinewith(a), -1.0, 1e-12);
  // Lengths do not count here, although a is 2 long. They do in dot: 2 * 3 * cos 60 = 3.
  EXPECT_NEAR(a.coswith(dir(60)), 0.5, 1e-12);
  EXPECT_NEAR(a.dot(dir(60, 3)), 3.0, 1e-12);
}

TEST(Vector, AngleDegInEveryQuadrant) {
  for (double deg : {0.0, 10.0, 44.0, 45.0, 46.0, 90.0, 135.0, 170.0, 180.0, 190.0, 225.0, 269.0, 270.0, 300.0, 350.0})
    EXPECT_NEAR(dir(deg).angleDeg(), deg, 1e-6) << deg;
  EXPECT_NEAR(vector(0.0, 0.0, 0.0, 0).angleDeg(), 90.0, 1e-12);  // the zero vector gives no NaN
}

TEST(Vector, ParallelAndSameAngle) {
  struct Row {
    vector a, b;
    int parallel, same;
  };
  // The tolerance used below is 0.01. An angle of 0.1 degrees is about 0.0017 radians and passes;
  // 3 degrees is about 0.052 and does not. Opposite directions are parallel but not the same
  // angle.
  const Row rows[] = {
      {vector(1), vector(1), 1, 1},
      {vector(1), vector(-1), 1, 0},
      {vector(1), vector(2), 0, 0},
      {vector(4), vector(-4), 1, 0},
      {vector(1), dir(0.1), 1, 1},      // one code missing: compared by direction
      {vector(1), dir(180.1), 1, 0},
      {vector(1), dir(3.0), 0, 0},
      {dir(10), dir(10.2), 1, 1},
      {vector(1.0, 0.0, 1.0, 1), vector(1.0, 0.0, 1.0, -1), 1, 0},  // codes decide, not doubles
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r.a.parallelTo(r.b, 0.01), r.parallel) << r.a.angle << " " << r.b.angle;
    EXPECT_EQ(r.a.sameAngleAs(r.b, 0.01), r.same) << r.a.angle << " " << r.b.angle;
  }
}

TEST(Vector, ProjectKeepsALengthThatIsNeverNegative) {
  const vector east(1);
  expectVec(east.project(vector(0.6, 0.8, 10.0, 0)), 1, 0, 6.0, 1, "ahead");
  // The part along east is 10 * -0.6 = -6. The minus sign moves into the direction and the code,
  // leaving a length of 6.
  expectVec(east.project(vector(-0.6, 0.8, 10.0, 0)), -1, 0, 6.0, -1, "behind");
  // A projection of nothing keeps the direction and the code, unlike scaling by 0, which reverses
  // them.
  expectVec(east.project(vector(2)), 1, 0, 0.0, 1, "square");
}

TEST(Vector, ReflectMirrorsDirectionAndCode) {
  vector v(4);
  // 45 degrees mirrored about east is -45 degrees, which has code 3.
  v.reflect(vector(1));
  expectVec(v, 0.707106781, -0.707106781, 1, 3, "45 about east");
  vector w(0.6, 0.8, 5.0, 0);
  w.reflect(vector(2));
  expectVec(w, -0.6, 0.8, 5.0, 0, "uncoded about north");
  vector c(1);
  // The mirrored angle is twice the mirror's less the vector's: 2 * 30 - 0 = 60 degrees.
  c.reflect(dir(30));  // the mirror has no code: neither has the result
  expectVec(c, 0.5, std::sqrt(3.0) / 2, 1, 0, "east about 30 degrees");
}

TEST(Vector, AnglesOfVectors) {
  struct Row {
    double deg;
    int whole;
  };
  // This is not rounding to the nearest degree. The fraction is cut off unless the angle is just
  // short of the next degree: 89.95 gives 90, but -0.2, which is 359.8, gives 359. Just below 0
  // the result wraps to 0 and not to 360.
  for (const Row& r : {Row{0, 0}, Row{89.95, 90}, Row{-0.05, 0}, Row{-0.2, 359}, Row{180, 180}, Row{200.5, 200}})
    EXPECT_EQ(angleX::getAngle(dir(r.deg)), r.whole) << r.deg;
  EXPECT_EQ(angleX::getAngle(vector(-2)), 270);
  EXPECT_EQ(angleX::fGetAngle(vector(-2)), 270.0);
  // Without a code the angle is not brought into 0 to 360: the same southward direction gives 270
  // from its code and -90 from its components.
  EXPECT_NEAR(angleX::fGetAngle(dir(-90)), -90.0, 1e-9);

  EXPECT_EQ(angleX::fontAngle(vector(12)), 2850);
  // Nearly upright counts as upright. The angle is about 89.97 degrees, which would otherwise be
  // cut to 899 tenths.
  EXPECT_EQ(angleX::fontAngle(vector(0.0005, 1.0, 1.0, 0)), 900);
  const double r = 0.3;
  EXPECT_EQ(angleX::fontAngle(vector(std::cos(r), std::sin(r), 1.0, 0)), 171);
  // 0.3 radians is 17.19 degrees, cut to 171 tenths. A falling line takes 3600 - 171 = 3429, so
  // the cut comes before the subtraction; cutting 342.81 degrees directly would give 3428.
  EXPECT_EQ(angleX::fontAngle(vector(std::cos(r), -std::sin(r), 1.0, 0)), 3429);
  EXPECT_EQ(angleX::fontAngle(vector(-std::cos(r), -std::sin(r), 1.0, 0)), 171);  // reads the same backwards

  EXPECT_EQ(angleX::aspLength(vector(4)), 1.0);
  EXPECT_EQ(angleX::aspLength(dir(0)), 1.0);
  EXPECT_EQ(angleX::aspLength(dir(90)), 1.0);  // the aspect of a square screen
}

TEST(Vector, CloseAngleFindsEveryStandardDirection) {
  for (int deg = 0; deg < 360; deg += 15) {
    const vector v = dir(deg);
    const int code = angleX::closeAngle(&v, 0.001);
    EXPECT_NE(code, 0) << deg;
    EXPECT_EQ(angleX::getAngle(code), deg) << deg;
    // 0.01 degrees is about 0.00017 radians, well within the tolerance of 0.001. The 7 degrees
    // used below are far from both neighbouring multiples of 15.
    const vector near = dir(deg + 0.01);
    EXPECT_EQ(angleX::closeAngle(&near, 0.001), code) << deg;
    const vector off = dir(deg + 7.0);
    EXPECT_EQ(angleX::closeAngle(&off, 0.001), 0) << deg;
  }
  // A code already present is returned as it is: the components point at 45 degrees, which is code
  // 4, and the tolerance is 0, yet 13 comes back.
  const vector coded(0.3, 0.3, 1.0, 13);
  EXPECT_EQ(angleX::closeAngle(&coded, 0.0), 13);
}

TEST(Location, MovesByVectors) {
  location p(1.0, 2.0);
  // Moves by direction times length: 5 * (0.6, 0.8) = (3, 4).
  p += vector(0.6, 0.8, 5.0, 0);
  EXPECT_DOUBLE_EQ(p.x, 4.0);
  EXPECT_DOUBLE_EQ(p.y, 6.0);
  p -= vector(1.0, 0.0, 4.0, 1);
  EXPECT_DOUBLE_EQ(p.x, 0.0);
  const location q = p + vector(2);
  EXPECT_DOUBLE_EQ(q.y, 7.0);
  const location s = q - vector(2);
  EXPECT_DOUBLE_EQ(s.y, 6.0);
  expectVec(location(4.0, 6.0) - location(1.0, 2.0), 0.6, 0.8, 5.0, 0, "b to a");
}

TEST(Pvector, EndsAndMeasuresAlongTheLine) {
  const pvector p(location(1.0, 1.0), location(4.0, 5.0), 0);  // length 5, direction (0.6, 0.8)
  EXPECT_EQ(p.which(), 3);
  // Asked through the base class, the object must still give the same answer.
  EXPECT_EQ(static_cast<const vector&>(p).which(), 3);
  EXPECT_DOUBLE_EQ(p.eGetx(), 4.0);
  EXPECT_DOUBLE_EQ(p.eGety(), 5.0);
  EXPECT_DOUBLE_EQ(p.vgetLoc(endEnd).y, 5.0);
  EXPECT_DOUBLE_EQ(p.getLoc(startEnd).x, 1.0);
  expectVec(p.unitVector(startEnd), 0.6, 0.8, 1, 0, "from start");
  // Seen from the end, the direction runs back toward the start. Distances from either end are
  // therefore positive into the line.
  expectVec(p.unitVector(endEnd), -0.6, -0.8, 1, 0, "from end");
  // 2.5 back from (4, 5) is (4 - 1.5, 5 - 2).
  const location a = p.locAlong(2.5, endEnd);
  EXPECT_DOUBLE_EQ(a.x, 2.5);
  EXPECT_DOUBLE_EQ(a.y, 3.0);
  EXPECT_NEAR(p.distAlong(endEnd, p.getLoc(endEnd)), 0.0, 1e-12);
  EXPECT_NEAR(p.distAlong(endEnd, p.getLoc(startEnd)), 5.0, 1e-12);
  EXPECT_NEAR(p.distAlongC(startEnd, location(4.0, 5.0)), 5.0, 1e-12);
  // Signed distance across: right of the direction is positive.
  EXPECT_NEAR(p.DistToLoc(location(1.8, 0.4)), 1.0, 1e-12);
  EXPECT_NEAR(p.DistToLoc(location(0.2, 1.6)), -1.0, 1e-12);
}

TEST(Pvector, DistAlong2MeasuresFromTheNearerEnd) {
  const pvector p(location(0.0, 0.0), vector(1.0, 0.0, 10.0, 1));
  struct Row {
    double x;
    int end;
    double d;
  };
  for (const Row& r : {Row{-2, 0, 2}, Row{3, 0, -3}, Row{5, 1, -5}, Row{8, 1, -2}, Row{12, 1, 2}}) {
    // The end is an output: the rows nearer the far end must overwrite this starting value. The
    // distance is positive beyond the chosen end and negative within the line, so x = 3 gives -3
    // and x = 12 gives 2. The midpoint goes to the end.
    whichEnd e = startEnd;
    EXPECT_DOUBLE_EQ(p.distAlong2(e, location(r.x, 4.0)), r.d) << r.x;
    EXPECT_EQ(e, r.end) << r.x;
  }
}

TEST(Pvector, CloserGivesTiesToTheEnd) {
  const pvector p(location(0.0, 0.0), vector(1.0, 0.0, 10.0, 1));
  EXPECT_EQ(p.closer(location(5.0, 3.0)), endEnd);
  EXPECT_EQ(p.closer(location(4.9, 3.0)), startEnd);
  EXPECT_EQ(p.closer(location(20.0, 0.0)), endEnd);
}

TEST(Pvector, ReverseAndMirror) {
  const pvector p(location(1.0, 2.0), vector(1.0, 0.0, 3.0, 1));
  const pvector r = -p;
  // The reversed line starts at the old end, 1 + 3.
  EXPECT_DOUBLE_EQ(r.location::x, 4.0);
  expectVec(r, -1, 0, 3, -1, "reversed");

  const pvector axis(location(0.0, 0.0), location(0.0, 1.0), 2);
  const location m = axis.reflect(location(3.5, -2.25));
  EXPECT_EQ(m.x, -3.5);  // exact for the mirror axis of the plan
  EXPECT_EQ(m.y, -2.25);

  pvector w(location(1.0, 1.0), vector(4));
  // The result is the new code, the same as angleX::reflect gives with the mirror's code first and
  // the line's second.
  EXPECT_EQ(w.reflect(axis), angleX::reflect(2, 4));
  EXPECT_EQ(w.location::x, -1.0);
  EXPECT_EQ(w.angle, -3);
  EXPECT_NEAR(w.vector::x, -0.707106781, 1e-12);
}

TEST(Pvector, EndMovesKeepTheOtherEndAndTheCode) {
  pvector p(location(0.0, 0.0), vector(1.0, 0.0, 10.0, 1));
  // A positive distance lengthens the line at either end, so the start moves back to -2 while the
  // end stays at 10.
  p.extendEnd(startEnd, 2.0);
  EXPECT_DOUBLE_EQ(p.location::x, -2.0);
  EXPECT_DOUBLE_EQ(p.eGetx(), 10.0);
  p.extendEnd(endEnd, -3.0);
  EXPECT_DOUBLE_EQ(p.eGetx(), 7.0);
  // Only the position along the line counts. The point's y of 5 does not tilt it.
  p.extendToLoc(endEnd, location(12.0, 5.0));
  EXPECT_DOUBLE_EQ(p.eGetx(), 12.0);
  p.extendToLoc(startEnd, location(1.0, -5.0));
  EXPECT_DOUBLE_EQ(p.location::x, 1.0);
  EXPECT_DOUBLE_EQ(p.length, 11.0);

  pvector q(location(0.0, 0.0), vector(1.0, 0.0, 10.0, 1));
  // The third argument is a code, not a length. Of (3, 7) only the 3 lies along the line, giving
  // 10 + 3 = 13.
  q.extendAlong(endEnd, vector(3.0, 7.0, 0));  // only the part along the line counts
  EXPECT_NEAR(q.length, 13.0, 1e-12);
  EXPECT_EQ(q.angle, 1);  // recomputed vector, code kept
  // Here the sign follows the line's direction: -2 moves the start backward, so the line grows by
  // 2 and its end stays at 13.
  q.extendAlong(startEnd, vector(-2.0, 1.0, 0));
  EXPECT_NEAR(q.location::x, -2.0, 1e-12);
  EXPECT_NEAR(q.location::y, 0.0, 1e-12);
  EXPECT_NEAR(q.length, 15.0, 1e-12);
  EXPECT_NEAR(q.eGetx(), 13.0, 1e-12);
  EXPECT_EQ(q.angle, 1);
}

TEST(Images, SizesAndOffsets) {
  plat::ByteWriter w;
  location(1.5, -2.5).putImage(w, 0);
  ASSERT_EQ(w.size(), location::imageSize);
  // A 16-bit word and two 8-byte doubles. A vector has three doubles and its 16-bit code after the
  // word, 28 bytes; a pvector is the two images in a row, 46.
  EXPECT_EQ(w.size(), 18u);

  plat::ByteWriter wv;
  vector(0.6, 0.8, 5.0, -7).putImage(wv, 0);
  EXPECT_EQ(wv.size(), 28u);
  plat::ByteReader rv(wv.data());
  double d;
  int16 code;
  ASSERT_TRUE(rv.getF64(18, d));
  EXPECT_EQ(d, 5.0);
  ASSERT_TRUE(rv.getI16(26, code));
  EXPECT_EQ(code, -7);

  plat::ByteWriter wp;
  const pvector p(location(1.0, 2.0), vector(0.6, 0.8, 5.0, 9));
  p.putImage(wp, 0);
  EXPECT_EQ(wp.size(), 46u);
  plat::ByteReader r(wp.data());
  struct Row {
    std::size_t off;
    double v;
  };
  // The vector part begins at 18 with its own word, so its doubles start at 20.
  for (const Row& row : {Row{2, 1.0}, Row{10, 2.0}, Row{20, 0.6}, Row{28, 0.8}, Row{36, 5.0}}) {
    ASSERT_TRUE(r.getF64(row.off, d)) << row.off;
    EXPECT_EQ(d, row.v) << row.off;
  }
  int16 word;
  ASSERT_TRUE(r.getI16(18, word));  // the vector part's own class-table word
  EXPECT_EQ(word, 0);
  ASSERT_TRUE(r.getI16(44, code));
  EXPECT_EQ(code, 9);

  pvector back;
  plat::ByteReader rb(wp.data());
  ASSERT_TRUE(back.getImage(rb, 0));
  EXPECT_EQ(back.location::y, 2.0);
  expectVec(back, 0.6, 0.8, 5.0, 9, "read back");
}

TEST(Images, ShortBufferFailsAndChangesNothing) {
  plat::ByteWriter w;
  pvector(location(1.0, 2.0), vector(2)).putImage(w, 0);
  // One byte short of 46: the location part and all the doubles are there and only the code is
  // cut. The target must still keep its old values, so nothing may be stored before the whole
  // image has been read.
  std::vector<std::uint8_t> cut(w.data().begin(), w.data().begin() + 45);
  plat::ByteReader r(cut);
  pvector p(location(7.0, 7.0), vector(1));
  EXPECT_FALSE(p.getImage(r, 0));
  EXPECT_EQ(p.location::x, 7.0);
  EXPECT_EQ(p.angle, 1);
  plat::ByteReader r2(cut);
  location l(3.0, 3.0);
  // A location needs 18 bytes, and 30 + 18 = 48 runs past the 45 there are.
  EXPECT_FALSE(l.getImage(r2, 30));
  EXPECT_EQ(l.x, 3.0);
}
