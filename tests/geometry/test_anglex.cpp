// Standard-angle codes: their directions, order, turns, mirrors, snapping of drags and text angles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/msgbox.h"
#include "geometry/anglex.h"
#include "geometry/location.h"

namespace {

struct CodeRow {
  int code;
  int degrees;
  int font;  // text escapement in tenths, kept readable
};

// Every active code with its direction, in increasing angle.
const CodeRow kCodes[] = {
    {1, 0, 0},        {11, 15, 150},    {13, 30, 300},    {4, 45, 450},     {8, 60, 600},     {10, 75, 750},
    {2, 90, 900},     {12, 105, 2850},  {14, 120, 3000},  {-3, 135, 3150},  {-7, 150, 3300},  {-9, 165, 3450},
    {-1, 180, 0},     {-11, 195, 150},  {-13, 210, 300},  {-4, 225, 450},   {-8, 240, 600},   {-10, 255, 750},
    {-2, 270, 900},   {-12, 285, 2850}, {-14, 300, 3000}, {3, 315, 3150},   {7, 330, 3300},   {9, 345, 3450},
};

double rad(int deg) { return deg * std::numbers::pi / 180.0; }

}  // namespace

TEST(AngleX, EveryCodeNamesItsDirection) {
  for (const CodeRow& r : kCodes) {
    EXPECT_EQ(angleX::getAngle(r.code), r.degrees) << r.code;
    EXPECT_NEAR(angleX::unitX(r.code), std::cos(rad(r.degrees)), 1e-8) << r.code;
    EXPECT_NEAR(angleX::unitY(r.code), std::sin(rad(r.degrees)), 1e-8) << r.code;
    // tancot is dy/dx for odd codes and dx/dy for even ones.
    const double ux = angleX::unitX(r.code), uy = angleX::unitY(r.code);
    EXPECT_NEAR(angleX::tancot(r.code), (r.code & 1) ? uy / ux : ux / uy, 1e-8) << r.code;
    EXPECT_EQ(angleX::fontAngle(r.code), r.font) << r.code;
  }
}

TEST(AngleX, ExactTableValuesOnTheAxes) {
  EXPECT_EQ(angleX::unitX(1), 1.0);
  EXPECT_EQ(angleX::unitY(2), 1.0);
  EXPECT_EQ(angleX::unitX(-1), -1.0);
  EXPECT_EQ(angleX::unitY(-2), -1.0);
  EXPECT_EQ(angleX::unitX(4), 0.707106781);  // the stored table value, not the true root
}

TEST(AngleX, OrderTableIsBuiltByAscendingAngle) {
  for (int i = 0; i < 32; ++i) angleX::angOrder[i] = 99;
  angleX::angOrdSet();
  for (int i = 0; i < 24; ++i) EXPECT_EQ(angleX::angOrder[i], kCodes[i].code) << i;
  for (int i = 24; i < 32; ++i) EXPECT_EQ(angleX::angOrder[i], 0) << i;
}

TEST(AngleX, NextAndPerpendicularStepAround) {
  for (const CodeRow& r : kCodes) {
    EXPECT_EQ(angleX::getAngle(angleX::nextCCW(r.code)), (r.degrees + 15) % 360) << r.code;
    EXPECT_EQ(angleX::getAngle(angleX::nextCW(r.code)), (r.degrees + 345) % 360) << r.code;
    EXPECT_EQ(angleX::getAngle(angleX::perpAng(r.code)), (r.degrees + 90) % 360) << r.code;
  }
  EXPECT_EQ(angleX::nextCCW(9), 1);
  EXPECT_EQ(angleX::nextCW(1), 9);
  // Codes outside the order table.
  for (int k : {0, 5, -5, 6, -6, 15, -400}) {
    EXPECT_EQ(angleX::nextCCW(k), 1) << k;
    EXPECT_EQ(angleX::nextCW(k), 9) << k;
  }
  EXPECT_EQ(angleX::perpAng(0), -1);
}

TEST(AngleX, ReflectMirrorsEveryPair) {
  for (const CodeRow& m : kCodes)
    for (const CodeRow& k : kCodes) {
      const int r = angleX::reflect(m.code, k.code);
      const int expect = ((2 * m.degrees - k.degrees) % 360 + 360) % 360;
      EXPECT_EQ(angleX::getAngle(r), expect) << m.code << " " << k.code;
      EXPECT_NE(r, 0);
    }
  EXPECT_EQ(angleX::reflect(1, 4), 3);
  EXPECT_EQ(angleX::reflect(1, 2), -2);
  EXPECT_EQ(angleX::reflect(2, 1), -1);
  EXPECT_EQ(angleX::reflect(2, 3), -4);  // 315 degrees mirrored about north is 225
  for (int bad : {0, 5, -6, 15}) {
    EXPECT_EQ(angleX::reflect(bad, 1), 0) << bad;
    EXPECT_EQ(angleX::reflect(1, bad), 0) << bad;
  }
}

TEST(AngleX, DiffAngleRanges) {
  struct Row {
    int a, b, diff, diff360;
  };
  const Row rows[] = {
      {1, -1, 180, 180}, {-1, 1, 180, 180}, {2, 1, -90, 270}, {1, 2, 90, 90},  {9, 11, 30, 30},
      {11, 9, -30, 330}, {1, 1, 0, 0},      {3, 4, 90, 90},   {4, 3, -90, 270}, {-2, 1, 90, 90},
      {1, -9, 165, 165}, {1, -11, -165, 195},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(angleX::diffAngle(r.a, r.b), r.diff) << r.a << " " << r.b;
    EXPECT_EQ(angleX::diffAngle360(r.a, r.b), r.diff360) << r.a << " " << r.b;
  }
}

TEST(AngleX, StdAngleSnapsTheDrag) {
  struct Row {
    double tx, ty;
    int code;
    double ex, ey;  // where `to` ends up
  };
  const Row rows[] = {
      // the diagonals
      {10, 10, 4, 10, 10},
      {10, -10, 3, 10, -10},
      {-10, 10, -3, -10, 10},
      {-10, -10, -4, -10, -10},
      // near the axes only the coordinate across the main direction moves
      {100, 3, 1, 100, 0},
      {-100, 3, -1, -100, 0},
      {3, 100, 2, 0, 100},
      {3, -100, -2, 0, -100},
      // in between: the nearest slope of the table
      {100, 26, 11, 100, 26.7949192},
      {-100, -57, -13, -100, -57.7350269},
      {27, 100, 10, 26.7949192, 100},
      {-27, 100, 12, -26.7949192, 100},
      {50, -88, -14, 0.577350269 * 88, -88},
  };
  for (const Row& r : rows) {
    location from(0.0, 0.0), to(r.tx, r.ty);
    EXPECT_EQ(angleX::stdAngle(from, to), r.code) << r.tx << "," << r.ty;
    EXPECT_NEAR(to.x, r.ex, 1e-7) << r.tx << "," << r.ty;
    EXPECT_NEAR(to.y, r.ey, 1e-7) << r.tx << "," << r.ty;
  }
}

TEST(AngleX, StdAngleFromAnyStartAndOnAZeroDrag) {
  location from(5.0, -7.0), to(5.0 + 100.0, -7.0 + 3.0);
  EXPECT_EQ(angleX::stdAngle(from, to), 1);
  EXPECT_EQ(to.x, 105.0);
  EXPECT_EQ(to.y, -7.0);
  location same(5.0, -7.0);
  EXPECT_EQ(angleX::stdAngle(from, same), 0);
  EXPECT_EQ(same.x, 5.0);
  EXPECT_EQ(same.y, -7.0);
}

TEST(AngleX, CodeZeroAndDamagedCodesStayInTheTables) {
  EXPECT_EQ(angleX::unitX(0), 0.0);
  EXPECT_EQ(angleX::unitY(0), -1.0);
  EXPECT_EQ(angleX::getAngle(0), 90);
  EXPECT_EQ(angleX::fontAngle(0), 900);
  for (int bad : {15, -15, 32767, -32768}) {
    EXPECT_EQ(angleX::unitX(bad), angleX::unitX(0)) << bad;
    EXPECT_EQ(angleX::unitY(bad), angleX::unitY(0)) << bad;
    EXPECT_EQ(angleX::getAngle(bad), angleX::getAngle(0)) << bad;
    EXPECT_EQ(angleX::fontAngle(bad), angleX::fontAngle(0)) << bad;
  }
}

TEST(AngleX, AspectCorrectsTextAngles) {
  angleX::aspAngSet(1.005);  // square within the tolerance
  EXPECT_EQ(angleX::isAspect, 0);
  EXPECT_EQ(angleX::fontAngle(4), 450);

  angleX::aspAngSet(2.0);
  EXPECT_EQ(angleX::isAspect, 1);
  EXPECT_EQ(angleX::fontAngle(1), 0);
  EXPECT_EQ(angleX::fontAngle(2), 900);
  EXPECT_EQ(angleX::fontAngle(-2), 900);
  EXPECT_EQ(angleX::fontAngle(0), 900);
  // 45 degrees stretched twice in y: atan2(1.414, 0.707) = 63.43 degrees.
  EXPECT_EQ(angleX::fontAngle(4), 634);
  EXPECT_NEAR(angleX::aspFact[4], std::sqrt(0.5 + 2.0), 1e-6);
  // 315 degrees becomes 296.57; the sign of a code never changes its text angle.
  EXPECT_EQ(angleX::fontAngle(3), 2966);
  EXPECT_EQ(angleX::fontAngle(-3), 2966);
  // 105 degrees becomes 97.6, which would read upside down and is turned by 180.
  EXPECT_EQ(angleX::fontAngle(12), 2776);

  {
    plat::ScriptedMessageBoxes boxes;
    angleX::aspAngSet(0.0);  // a device with no height: no length, no division, an internal error
    EXPECT_EQ(angleX::aspFact[2], 0.0f);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_NE(boxes.shown().front().text.find("1113"), std::string::npos) << boxes.shown().front().text;
  }

  angleX::aspAngSet(1.0);
  EXPECT_EQ(angleX::isAspect, 0);
  for (int k = 1; k <= angleX::numAngles; ++k) EXPECT_NEAR(angleX::aspFact[k], 1.0f, 1e-6) << k;
}
