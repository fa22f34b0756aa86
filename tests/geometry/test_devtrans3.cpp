// 3D view transforms: looking at a point from two angles, the way back to the model, the camera
// perspective, stamps and counters, zoom and scroll memory, item rectangles, and the layout
// record of 444 bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/anglex.h"
#include "geometry/devtrans3.h"

namespace {

constexpr float kDeg = 0.017453292f;

// The screen's aspect, which a new 3D view hands to the standard-angle tables, is restored
// after each test.
struct DevTrans3Test : ::testing::Test {
  void SetUp() override {
    aspectBefore = genTrans::statAspect;
    countBefore = devTrans3::masterDevCount;
    tablesBefore = angleX::aspect;
  }
  void TearDown() override {
    angleX::aspAngSet(tablesBefore);
    genTrans::statAspect = aspectBefore;
    devTrans3::masterDevCount = countBefore;
    devTrans3::viewAngleDialog = nullptr;
  }
  double aspectBefore;
  int16 countBefore;
  float tablesBefore;
};

void expectNear(const location& a, double x, double y, double tol = 1e-2) {
  EXPECT_NEAR(a.x, x, tol);
  EXPECT_NEAR(a.y, y, tol);
}

void expectNear(const location3& a, const location3& b, float tol = 1e-2f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

location dev(const devTrans3& t, const location3& p) {
  float depth;
  return t.toDev(p, depth);
}

float depthOf(const devTrans3& t, const location3& p) {
  float depth;
  t.toDev(p, depth);
  return depth;
}

}  // namespace

TEST_F(DevTrans3Test, NewTransformMapsInchesToUnitsWithTheScreenAspect) {
  genTrans::statAspect = -1.25;
  devTrans3 t(400.7f, 300.2f);
  EXPECT_EQ(t.which(), 85);
  EXPECT_EQ(t.devWidth, 400);
  EXPECT_EQ(t.devHeight, 300);
  EXPECT_EQ(t.devExtent, (tagLRECT{0, 0, 400, 300}));
  EXPECT_EQ(t.subPixel, 1);
  EXPECT_EQ(t.drawCounter, 1);
  EXPECT_EQ(t.stamp, 0);
  EXPECT_EQ(t.perspective, 0);
  EXPECT_FLOAT_EQ(angleX::aspect, 1.25f) << "the pixel aspect, without the turn of y";
  EXPECT_FLOAT_EQ(t.viewVector.z * t.viewVector.vGetlength(), 1.0f);
  float depth;
  expectNear(t.toDev(location3(3, 2, 5), depth), 3, -2.5);
  EXPECT_FLOAT_EQ(depth, 5);
  expectNear(t.toLog(location(3.0, -2.5), 5), location3(3, 2, 5));
}

TEST_F(DevTrans3Test, LookAtPointLandsInTheCentreFromEveryAngle) {
  genTrans::statAspect = -1.4;  // the aspect does not enter a view made from angles
  const location3 look(120, -36, 40);
  const int16 viewsBefore = devTrans3::masterViewAngleNo;
  for (int h : {0, 30, 90, 200, -45})
    for (int v : {0, 35, 90, 120}) {
      devTrans3 t(400, 300);
      t.makeDevTrans(look, h, v, 7, 100, 0);
      expectNear(dev(t, look), 200, 150);
      EXPECT_NEAR(depthOf(t, look), 0, 1e-3);
      // 100 inches across 400 units; the view vector points at the viewer, along the depth.
      EXPECT_FLOAT_EQ(float(t.devOvrLog()), 4.0f);
      expectNear(dev(t, look + t.viewVector * 10.0f), 200, 150);
      EXPECT_NEAR(depthOf(t, look + t.viewVector * 10.0f), 40, 1e-2);
      EXPECT_NEAR(t.viewVector.vGetlength(), 1, 1e-6);
      EXPECT_FLOAT_EQ(t.hAngle, float(h));
      EXPECT_FLOAT_EQ(t.vAngle, float(v));
      EXPECT_FLOAT_EQ(t.viewZoom, 7);
      EXPECT_EQ(t.viewNo, devTrans3::masterViewAngleNo);
    }
  EXPECT_EQ(devTrans3::masterViewAngleNo, int16(viewsBefore + 20));

  // Level and facing north: east is right, up is up on the screen (y grows downward).
  devTrans3 level(400, 300);
  level.makeDevTrans(look, 0, 90, 0, 100, 0);
  const location c = dev(level, look);
  EXPECT_GT(dev(level, look + vector3(0, 0, 1, 10)).x, c.x - 1e-3);
  EXPECT_LT(dev(level, look + vector3(0, 0, 1, 10)).y, c.y);
  EXPECT_GT(dev(level, look + vector3(1, 0, 0, 10)).x, c.x);
  EXPECT_LT(depthOf(level, look + vector3(0, 1, 0, 10)), 0) << "north is away from the viewer";
  // Straight down and facing north: north is up on the screen.
  devTrans3 down(400, 300);
  down.makeDevTrans(look, 0, 0, 0, 100, 0);
  EXPECT_LT(dev(down, look + vector3(0, 1, 0, 10)).y, c.y);
  EXPECT_GT(depthOf(down, look + vector3(0, 0, 1, 10)), 0);
}

TEST_F(DevTrans3Test, ReverseIntoGivesBackTheLookAtPointAndTheShownWidth) {
  const location3 look(-50, 75, 12);
  struct Case {
    int h, v;
    float w, hgt, shown;
  } cases[] = {
      {30, 60, 100, 0, 100},    // height follows the window's proportions
      {0, 90, 100, 150, 200},   // the height decides: 150 of 300 units tall gives 200 across
      {275, 10, 80, 60, 80},    // already in proportion
      {10, 180, 400, 1, 400},
  };
  for (const Case& c : cases) {
    devTrans3 t(400, 300);
    t.makeDevTrans(look, c.h, c.v, 0, c.w, c.hgt);
    float width;
    const location3 centre = t.reverseInto(width);
    expectNear(centre, look, 1e-2f);
    EXPECT_NEAR(width, c.shown, 1e-2) << c.h << " " << c.v;
    // The angles can be read back from the map itself.
    devTrans3 copy(400, 300);
    copy.assign(&t);
    copy.hAngle = copy.vAngle = 0;
    copy.reverseAngles();
    EXPECT_NEAR(copy.vAngle, float(c.v), 1e-2);
    if (c.v % 180 != 0) {
      EXPECT_NEAR(std::remainder(copy.hAngle - float(c.h), 360.0f), 0, 1e-2);
      EXPECT_NEAR(copy.viewVector.dotCos(t.viewVector), 1, 1e-5);
    }
  }
  // Straight down, the turn about the vertical is read from the matrix.
  devTrans3 down(400, 300);
  down.makeDevTrans(look, 40, 0, 0, 100, 0);
  down.reverseAngles();
  EXPECT_NEAR(down.hAngle, 40, 1e-2);
  // A view of nothing, or on a window without a size, keeps a usable scale.
  devTrans3 none(400, 300);
  none.makeDevTrans(look, 0, 90, 0, 0, 0);
  EXPECT_TRUE(std::isfinite(dev(none, look).x));
  EXPECT_FLOAT_EQ(float(none.devOvrLog()), 1.0f);
}

TEST_F(DevTrans3Test, CameraViewDrawsNearPointsAwayFromTheEye) {
  const pvector line(location(0, 0), location(0, 100), 0);  // looking north from the origin
  devTrans3 t(400, 300);
  t.makeDevTransP(line, 60);
  EXPECT_FLOAT_EQ(t.eyeDistance, 100);
  expectNear(t.eye, location3(0, 0, 60), 1e-3f);
  EXPECT_FLOAT_EQ(t.vAngle, 90);
  EXPECT_FLOAT_EQ(t.hAngle, 0);
  expectNear(dev(t, location3(0, 100, 60)), 200, 150);
  t.perspective = 1;
  t.setDevPers();
  const float D = 100 * float(t.devOvrLog());
  EXPECT_FLOAT_EQ(t.persCoef[3], -1 / D);
  // Halfway to the eye a point's offset from the eye's device position is doubled.
  const location3 halfway(10, 50, 65);
  devTrans3 flat(t);
  flat.perspective = 0;
  const location plain = dev(flat, halfway), eyeDev = dev(flat, t.eye);
  float depth;
  const location drawn = t.toDev(halfway, depth);
  EXPECT_NEAR(drawn.x - eyeDev.x, 2 * (plain.x - eyeDev.x), 1e-2);
  EXPECT_NEAR(drawn.y - eyeDev.y, 2 * (plain.y - eyeDev.y), 1e-2);
  EXPECT_NEAR(depth, D, 1e-2);  // (D/2) * 2
  // The look-at distance is drawn as in the flat view; a point in the eye's plane stays finite.
  expectNear(t.toDev(location3(10, 100, 65), depth), dev(flat, location3(10, 100, 65)).x,
             dev(flat, location3(10, 100, 65)).y);
  const location inPlane = t.toDev(location3(10, 0, 65), depth);
  EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
  // A camera on its look-at point has no perspective rather than infinite constants.
  devTrans3 zero(400, 300);
  zero.makeDevTransP(pvector(location(5, 5), location(5, 5), 0), 48);
  zero.perspective = 1;
  zero.setDevPers();
  EXPECT_FLOAT_EQ(zero.persCoef[3], 0);
  EXPECT_TRUE(std::isfinite(zero.toDev(location3(5, 5, 48), depth).x));
}

TEST_F(DevTrans3Test, StampsCountFromOneToTwoFiftyFiveAndNeverGiveZero) {
  devTrans3 t(400, 300);
  devTrans3::masterDevCount = 250;
  int last = 250;
  for (int i = 0; i < 600; ++i) {
    const int s = t.takeStamp();
    ASSERT_NE(s, 0);
    EXPECT_EQ(s, last == 255 ? 1 : last + 1);
    EXPECT_EQ(t.takeStamp(), s) << "a mapping keeps its stamp until it changes";
    last = s;
    t.resetCounts();
  }
  EXPECT_EQ(t.stamp, 0);
}

TEST_F(DevTrans3Test, EveryChangeOfTheMappingClearsTheStampButRefusedOnesDoNot) {
  const location3 p(10, 20, 30);
  struct Change {
    const char* what;
    void (*apply)(devTrans3&);
    bool changes, counts;
  } changes[] = {
      {"scroll", [](devTrans3& t) { t.translate(5, -7); }, true, true},
      {"resize", [](devTrans3& t) { t.setDev(800, 600); }, true, true},
      {"zoom", [](devTrans3& t) { tagRECT r{100, 75, 300, 225}; t.rescale(r); }, true, true},
      {"scale", [](devTrans3& t) { t.setScale(2, 0); }, true, false},
      {"view", [](devTrans3& t) { t.makeDevTrans(location3(), 10, 20, 0, 50, 0); }, true, true},
      {"tiny resize", [](devTrans3& t) { t.setDev(3, 2); }, false, true},
      {"tiny zoom", [](devTrans3& t) { tagRECT r{100, 100, 105, 104}; t.rescale(r); }, false, true},
  };
  for (const Change& c : changes) {
    devTrans3 t(400, 300);
    t.makeDevTrans(location3(0, 0, 0), 30, 60, 0, 100, 0);
    t.takeStamp();
    const std::uint8_t s = t.stamp;
    const location before = dev(t, p);
    const int16 counter = t.drawCounter;
    c.apply(t);
    EXPECT_EQ(t.drawCounter != counter, c.counts) << c.what;
    if (c.changes) {
      EXPECT_EQ(t.stamp, 0) << c.what;
      EXPECT_GT(std::fabs(dev(t, p).x - before.x) + std::fabs(dev(t, p).y - before.y), 0.5) << c.what;
    } else {
      EXPECT_EQ(t.stamp, s) << c.what;
      expectNear(dev(t, p), before.x, before.y, 1e-4);
      EXPECT_EQ(t.devWidth, 400) << c.what;
    }
  }
}

TEST_F(DevTrans3Test, ZoomScrollAndResizeKeepTheModelInPlace) {
  devTrans3 t(400, 300);
  t.makeDevTrans(location3(0, 0, 0), 0, 0, 0, 100, 0);  // 4 units per inch
  const location3 p(5, -5, 0);
  const location a = dev(t, p);  // (220, 170)
  t.translate(-20, 10);
  expectNear(dev(t, p), a.x - 20, a.y + 10);
  EXPECT_EQ(t.devExtent, (tagLRECT{-20, 10, 380, 310}));
  t.setDev(800, 600);
  expectNear(dev(t, p), 2 * (a.x - 20), 2 * (a.y + 10));
  EXPECT_EQ(t.devExtent, (tagLRECT{-40, 20, 760, 620}));
  // A zoom box maps onto the whole window.
  devTrans3 z(400, 300);
  z.makeDevTrans(location3(0, 0, 0), 0, 0, 0, 100, 0);
  tagRECT box{100, 75, 300, 225};
  z.rescale(box);
  expectNear(dev(z, location3(-25, 18.75f, 0)), 0, 0);
  expectNear(dev(z, location3(25, -18.75f, 0)), 400, 300);
  EXPECT_FLOAT_EQ(float(z.devOvrLog()), 8.0f);
  // Save and restore bring back the map, the stamp, the sub-pixel factor and the extent.
  z.takeStamp();
  const std::uint8_t s = z.stamp;
  z.toDevSave();
  EXPECT_EQ(z.saved, 1);
  z.subPixel = 16;
  z.setScale(3, 0);
  z.devExtent = {1, 2, 3, 4};
  z.toDevRestore();
  EXPECT_EQ(z.saved, 0);
  EXPECT_EQ(z.stamp, s);
  EXPECT_EQ(z.subPixel, 1);
  EXPECT_EQ(z.prevStamp, 0);
  EXPECT_FLOAT_EQ(float(z.devOvrLog()), 8.0f);
  EXPECT_EQ(z.devExtent, (tagLRECT{-200, -150, 600, 450}));
  float depth;
  const location3 p2(3, -4, 5);
  const location onScreen = z.toDev(p2, depth);
  expectNear(z.toLog(onScreen, depth), p2, 1e-3f);
}

TEST_F(DevTrans3Test, ZoomingInRemembersThePreviousFrameForScrolls) {
  devTrans3 t(400, 300);
  t.makeDevTrans(location3(0, 0, 0), 0, 0, 0, 100, 0);
  t.subPixel = 4;
  t.takeStamp();
  const std::uint8_t s = t.stamp;
  tagRECT box{100, 75, 200, 150};  // a quarter of the width
  t.rescale(box);
  EXPECT_EQ(t.prevStamp, s);
  EXPECT_EQ(t.prevRect, (tagRECT{100, 75, 200, 150}));
  EXPECT_EQ(t.prevSubPixel, 4);
  EXPECT_EQ(t.devExtent, (tagLRECT{-400, -300, 1200, 900}));
  // A scroll in the zoomed view maps the remembered box on: the window now shows a quarter of
  // the extent (b = 25), and the scrolled window is (40, -20, 440, 280) of the zoomed frame.
  t.translate(-40, 20);
  EXPECT_EQ(t.prevStamp, s);
  EXPECT_EQ(t.prevRect, (tagRECT{100 + 100 * 40 / 400, 75 + 100 * -20 / 400, 100 + 100 * 440 / 400 + 1,
                                 75 + 100 * 280 / 400 + 1}));
  // Anything else forgets it.
  t.setDev(500, 400);
  EXPECT_EQ(t.prevStamp, 0);
  devTrans3 wide(400, 300);
  wide.takeStamp();
  tagRECT most{0, 0, 300, 225};
  wide.rescale(most);
  EXPECT_EQ(wide.prevStamp, 0);
}

TEST_F(DevTrans3Test, RedrawCounterWrapsWithinItsRange) {
  devTrans3 t(400, 300);
  t.counterBase = 5;
  t.counterSpan = 3;
  t.drawCounter = 5;
  int seen[6];
  for (int& v : seen) {
    t.upCounter();
    v = t.drawCounter;
  }
  EXPECT_EQ(std::vector<int>(seen, seen + 6), (std::vector<int>{6, 7, 5, 6, 7, 5}));
  // Without a range the counter runs on, so every change is seen.
  devTrans3 free(400, 300);
  for (int i = 0; i < 5; ++i) free.upCounter();
  EXPECT_EQ(free.drawCounter, 6);
}

TEST_F(DevTrans3Test, ItemRectanglesCoverTheItemAndEmptyBehindTheCamera) {
  devTrans3 t(400, 300);
  t.makeDevTrans(location3(0, 0, 0), 0, 0, 0, 100, 0);  // from above, 4 units per inch
  tagRECT r;
  t.ilSetRect2(r, location(0, 0), location(10, 0), 1, 0, 96);
  // x from -1 to 11 inches, y from -1 to 1, plus a unit of slack each way.
  EXPECT_EQ(r, (tagRECT{200 - 4 - 1, 150 - 4 - 1, 200 + 44 + 1, 150 + 4 + 1}));
  t.ibSetRect2(r, location(0, 0), location(10, 0), location(0, 2), 0, 0);
  EXPECT_EQ(r, (tagRECT{199, 141, 241, 159}));

  // A camera at the origin looking north.
  devTrans3 cam(400, 300);
  cam.makeDevTransP(pvector(location(0, 0), location(0, 100), 0), 60);
  cam.perspective = 1;
  cam.setDevPers();
  cam.ilSetRect2(r, location(-5, -50), location(5, -40), 2, 0, 96);
  EXPECT_EQ(r, (tagRECT{1, 1, 0, 0})) << "behind the eye, within 45 degrees of the view line";
  // Crossing the eye's plane to the right of the camera: open to the right edge.
  cam.ilSetRect2(r, location(30, -10), location(30, 40), 2, 0, 96);
  EXPECT_EQ(r.right, 20000);
  EXPECT_LT(r.left, 20000);
  // Crossing on the left: open to the left edge.
  cam.ilSetRect2(r, location(-30, -10), location(-30, 40), 2, 0, 96);
  EXPECT_LE(r.left, 0);
  EXPECT_LT(r.right, 20000);
  // Wholly in front: the corners decide.
  cam.ilSetRect2(r, location(-5, 50), location(5, 50), 2, 0, 96);
  EXPECT_GT(r.left, 0);
  EXPECT_LT(r.right, 400);
}

TEST_F(DevTrans3Test, ViewDirectionWaitsForTheViewAngleDialog) {
  devTrans3 t(400, 300);
  t.makeDevTrans(location3(10, 10, 0), 0, 45, 0, 100, 0);
  EXPECT_EQ(t.viewDirection(), 0);
  devTrans3::viewAngleDialog = [](devTrans3& d) {
    d.hAngle = 90;
    d.vAngle = 30;
    d.viewZoom = 140;  // twice as wide
    return 1;
  };
  EXPECT_EQ(t.viewDirection(), 1);
  float w;
  expectNear(t.reverseInto(w), location3(10, 10, 0));
  EXPECT_NEAR(w, 200, 1e-2);
  EXPECT_FLOAT_EQ(t.hAngle, 90);
  devTrans3::viewAngleDialog = [](devTrans3&) { return 0; };
  EXPECT_EQ(t.viewDirection(), 0);
  EXPECT_NEAR(t.reverseInto(w).x, 10, 1e-2);
}

TEST_F(DevTrans3Test, LayoutRecordIsWrittenAndReadFieldByField) {
  static_assert(devTrans3::imageSize == 440 && devTrans3::recordSize == 444);
  devTrans3 t(640, 480);
  t.makeDevTransP(pvector(location(12, 34), location(112, 34), 0), 60);
  t.perspective = 1;
  t.setDevPers();
  t.toDevSave();
  const devTrans3 before = t;
  t.translate(3, 4);
  t.logOffset = 0.25f;
  t.subPixel = 12;
  t.counterBase = 2;
  t.counterSpan = 40;
  t.takeStamp();
  t.reserved[15] = 0xAB;
  t.prevRect = {1, 2, 3, 4};
  t.prevSubPixel = 6;
  t.clipState = 2;
  plat::ByteWriter w;
  t.putRecord(w, 10);
  ASSERT_EQ(w.size(), 10 + 444u);
  plat::ByteReader r(w.data().data(), w.size());
  const std::size_t o = 14;  // the image
  int16 i16;
  float f;
  std::uint8_t u8;
  std::int32_t i32;
  ASSERT_TRUE(r.getI16(10, i16));
  EXPECT_EQ(i16, 444);
  ASSERT_TRUE(r.getI16(12, i16));
  EXPECT_EQ(i16, 85);
  struct Field {
    std::size_t off;
    float value;
  } floats[] = {{32, 0.25f},
                {36 + 12, t.toDevT.matrix[0][3]},
                {130 + 80, t.toLogT.sx},
                {224 + 12, t.savedT.matrix[0][3]},
                {318, t.hAngle},
                {322, 90},
                {330 + 2, t.viewVector.x},
                {330 + 14, 1},
                {349, 12},
                {349 + 8, 60},
                {361, 100},
                {367 + 12, t.persCoef[3]}};
  for (const Field& fl : floats) {
    ASSERT_TRUE(r.getF32(o + fl.off, f));
    EXPECT_FLOAT_EQ(f, fl.value) << fl.off;
  }
  struct Word {
    std::size_t off;
    int value;
  } words[] = {{2, 640}, {4, 480}, {30, 1}, {36 + 92, 0}, {365, 1}, {383, 12}, {385, t.drawCounter},
               {387, 2}, {389, 40}, {393, 1}, {427, t.viewNo}, {429, 1}, {435, 4}, {437, 6}};
  for (const Word& wd : words) {
    ASSERT_TRUE(r.getI16(o + wd.off, i16));
    EXPECT_EQ(i16, wd.value) << wd.off;
  }
  ASSERT_TRUE(r.getI32(o + 6 + 8, i32));
  EXPECT_EQ(i32, 643);
  ASSERT_TRUE(r.getI32(o + 395 + 8, i32));
  EXPECT_EQ(i32, 640);
  ASSERT_TRUE(r.getU8(o + 391, u8));
  EXPECT_EQ(u8, t.stamp);
  ASSERT_TRUE(r.getU8(o + 426, u8));
  EXPECT_EQ(u8, 0xAB);
  ASSERT_TRUE(r.getU8(o + 330 + 18, u8));
  EXPECT_EQ(u8, 1);

  devTrans3 back;
  ASSERT_TRUE(back.getRecord(r, 10));
  EXPECT_EQ(back.devWidth, 640);
  EXPECT_EQ(back.devExtent, t.devExtent);
  EXPECT_EQ(back.savedExtent, t.savedExtent);
  EXPECT_EQ(back.prevRect, t.prevRect);
  EXPECT_EQ(back.reserved[15], 0xAB);
  EXPECT_EQ(back.perspective, 1);
  EXPECT_EQ(back.stamp, 0) << "a stamp of another session could match surfaces of this one";
  EXPECT_EQ(back.clipState, 0);
  for (float x : {0.0f, 25.0f, -40.0f}) {
    const location3 p(x, 80, 50);
    float d1, d2;
    const location a = t.toDev(p, d1), b = back.toDev(p, d2);
    EXPECT_FLOAT_EQ(float(a.x), float(b.x));
    EXPECT_FLOAT_EQ(float(a.y), float(b.y));
    EXPECT_FLOAT_EQ(d1, d2);
  }
  back.toDevRestore();
  float d;
  EXPECT_NEAR(back.toDev(location3(40, 40, 40), d).x, before.toDev(location3(40, 40, 40), d).x, 1e-2);
}

TEST_F(DevTrans3Test, DamagedLayoutRecordIsRefusedAndLeavesTheTransform) {
  devTrans3 t(640, 480);
  t.makeDevTrans(location3(1, 2, 3), 10, 20, 0, 100, 0);
  plat::ByteWriter w;
  t.putRecord(w, 0);
  const float nan = std::nanf("");
  struct Damage {
    const char* what;
    std::size_t off;
    int size;  // 2 or 4 bytes, or 1
    std::uint32_t bits;
  } damages[] = {
      {"record size", 0, 2, 440},
      {"class", 2, 2, 84},
      {"device width", 4 + 2, 2, 0xFFF0},
      {"matrix entry", 4 + 36 + 8, 4, 0},  // filled with NaN below
      {"horizontal angle", 4 + 318, 4, 0},
      {"eye", 4 + 349 + 4, 4, 0},
      {"eye distance", 4 + 361, 4, 0xC0000000u},  // -2.0
      {"perspective flag", 4 + 365, 2, 7},
      {"sub-pixel factor", 4 + 383, 2, 0},
      {"counter span", 4 + 389, 2, 0xFFFF},
      {"view vector unit flag", 4 + 348, 1, 9},
  };
  for (const Damage& dm : damages) {
    auto bytes = w.data();
    std::uint32_t bits = dm.bits;
    if (dm.size == 4 && bits == 0) std::memcpy(&bits, &nan, 4);
    for (int i = 0; i < dm.size; ++i) bytes[dm.off + i] = std::uint8_t(bits >> (8 * i));
    plat::ByteReader r(bytes.data(), bytes.size());
    devTrans3 keep(320, 200);
    EXPECT_FALSE(keep.getRecord(r, 0)) << dm.what;
    EXPECT_EQ(keep.devWidth, 320) << dm.what;
    EXPECT_FLOAT_EQ(float(keep.devOvrLog()), 1.0f) << dm.what;
  }
  plat::ByteReader shortR(w.data().data(), w.size() - 1);
  devTrans3 keep(320, 200);
  EXPECT_FALSE(keep.getRecord(shortR, 0));
  // A plan view's transform is not taken for a 3D one.
  devTrans plan(400, 300, 40, 30);
  keep.assign(&plan);
  EXPECT_EQ(keep.devWidth, 320);
}
