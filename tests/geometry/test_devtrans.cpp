// Plan view transforms: plan to device and back, zoom, scroll and resize keeping plan points in
// place, the restore after a printer mapping, the rectangle setters and the 340-byte image.
#include <gtest/gtest.h>

#include <type_traits>

#include "geometry/devtrans.h"

namespace {

// A window of 400 x 300 showing 40 x 30 inches: 10 device units per inch, y down.
devTrans window() { return devTrans(400, 300, 40, 30); }

void expectNear(const location& a, const location& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace

TEST(DevTrans, MapsPlanInchesToDeviceUnitsAndBackFromTheUnitCentre) {
  devTrans t = window();
  EXPECT_EQ(t.devWidth, 400);
  EXPECT_EQ(t.devHeight, 300);
  EXPECT_EQ(t.devExtent, (tagLRECT{0, 0, 400, 300}));
  EXPECT_DOUBLE_EQ(t.devOvrLog(), 10.0);
  EXPECT_EQ(t.which(), 84);
  expectNear(t.toDev(location(3.0, 2.0)), location(30.0, -20.0));
  // Back from the device, half a unit lands as half a unit's worth of inches (y flipped).
  const location p(7.25, -4.5);
  expectNear(t.toLog(t.toDev(p)), location(7.30, -4.55));
  // An empty plan area leaves the map the identity rather than infinitely scaled.
  devTrans none(400, 300, 0, 0);
  expectNear(none.toDev(p), p);
}

TEST(DevTrans, ResizeKeepsTheSamePlanAreaInView) {
  devTrans t = window();
  const location p(12.0, -8.0);
  const location before = t.toDev(p);
  t.setDev(800, 500);
  expectNear(t.toDev(p), location(before.x * 2, before.y * 2));
  EXPECT_EQ(t.devWidth, 800);
  EXPECT_EQ(t.devHeight, 500);
  EXPECT_EQ(t.devExtent, (tagLRECT{0, 0, 800, 600}));
  expectNear(t.toLog(t.toDev(p)), location(12.025, -8.025));
  // Shrunk below 1/100 of its width, the window keeps its map.
  t.setDev(7, 5);
  EXPECT_EQ(t.devWidth, 800);
  expectNear(t.toDev(p), location(before.x * 2, before.y * 2));
}

TEST(DevTrans, ScrollMovesEveryPointByTheDeviceOffset) {
  devTrans t = window();
  const location p(1.0, -1.0);
  t.translate(-25, 40);
  expectNear(t.toDev(p), location(10.0 - 25, 10.0 + 40));
  EXPECT_EQ(t.devExtent, (tagLRECT{-25, 40, 375, 340}));
  expectNear(t.toLog(t.toDev(p)), location(1.05, -1.05));
}

TEST(DevTrans, ZoomBoxFillsTheWindowAboutItsCentre) {
  // A 100 x 100 box in 400 x 300 grows to 132 wide; the zoom is 3.
  tagRECT r{100, 100, 200, 200};
  double ratio = 0;
  genTrans::shapeDev(r, ratio, 400, 300);
  EXPECT_EQ(r, (tagRECT{84, 100, 216, 200}));
  EXPECT_DOUBLE_EQ(ratio, 1.0 / 3);

  devTrans t = window();
  const location p(15.0, -12.5);   // at device (150, 125)
  tagRECT box{100, 100, 200, 200};
  t.rescale(box);
  expectNear(t.toDev(p), location((150 - 84) * 3.0, (125 - 100) * 3.0));
  EXPECT_NEAR(t.devOvrLog(), 30.0, 1e-9);
  EXPECT_EQ(t.devExtent, (tagLRECT{-252, -300, 952, 600}));

  // Narrower than 2% of the window: nothing happens.
  devTrans u = window();
  tagRECT thin{10, 10, 17, 14};
  u.rescale(thin);
  EXPECT_DOUBLE_EQ(u.devOvrLog(), 10.0);
  // At least 2% wide but under 1% high: used as it is, by the ratio of the widths.
  tagRECT flat{0, 0, 40, 2};
  genTrans::shapeDev(flat, ratio, 400, 300);
  EXPECT_EQ(flat, (tagRECT{0, 0, 40, 2}));
  EXPECT_DOUBLE_EQ(ratio, 0.1);
}

TEST(DevTrans, RestoreAfterAPrinterMappingMapsTheMouseAgain) {
  devTrans t = window();
  const location p(4.0, 3.0);
  const location back = t.toLog(t.toDev(p));
  t.toDevSave();
  EXPECT_EQ(t.saved, 1);
  t.setScale(6.25, 6.25);   // a 600-dpi printer page
  EXPECT_NEAR(t.devOvrLog(), 62.5, 1e-9);
  t.toDevRestore();
  EXPECT_EQ(t.saved, 0);
  expectNear(t.toDev(p), location(40.0, -30.0));
  expectNear(t.toLog(t.toDev(p)), back);
}

TEST(DevTrans, RectanglesComeOutInDeviceUnits) {
  devTrans t = window();
  // Corners in the input's order: plan top (the larger y) comes out as the smaller device y...
  tagFRECT plan{1.0, 2.0, 3.0, -1.0};
  tagRECT dev;
  t.fRectToRect(dev, plan);
  EXPECT_EQ(dev, (tagRECT{10, -20, 30, 10}));
  // ... and a plan rectangle with bottom above top comes out swapped.
  tagFRECT flipped{1.0, -1.0, 3.0, 2.0};
  t.fRectToRect(dev, flipped);
  EXPECT_GT(dev.top, dev.bottom);

  tagRECT ir;
  t.ilSetRect2(ir, location(1.0, -1.0), location(3.0, -2.0), 0.5);
  EXPECT_EQ(ir, (tagRECT{4, 4, 36, 26}));
  // A box along (0,0)-(4,0) with a corner at (0,1): two inches high about its centre line.
  t.ibSetRect2(ir, location(0.0, 0.0), location(4.0, 0.0), location(0.0, 1.0));
  EXPECT_EQ(ir, (tagRECT{-1, -11, 41, 11}));
  // A half circle from (10,0) to (-10,0) about the origin bulges to y = 10 inches (device -100).
  tagFRECT arc;
  t.aSetRect2(arc, location(10.0, 0.0), location(-10.0, 0.0), location(0.0, 0.0), 10.0);
  EXPECT_DOUBLE_EQ(arc.left, -100.0);
  EXPECT_DOUBLE_EQ(arc.right, 100.0);
  EXPECT_DOUBLE_EQ(arc.top, -100.5);
  EXPECT_DOUBLE_EQ(arc.bottom, 0.0);
}

TEST(DevTrans, ImageHasThePartsAtTheirOffsets) {
  devTrans t = window();
  t.translate(5, -7);
  t.toDevSave();
  plat::ByteWriter w;
  t.putImage(w, 0);
  ASSERT_EQ(w.size(), devTrans::imageSize);
  EXPECT_EQ(devTrans::imageSize, 340u);
  plat::ByteReader r(w.data());
  int16 i16;
  std::int32_t i32;
  double d;
  ASSERT_TRUE(r.getI16(2, i16));
  EXPECT_EQ(i16, 400);
  ASSERT_TRUE(r.getI16(4, i16));
  EXPECT_EQ(i16, 300);
  ASSERT_TRUE(r.getI32(6, i32));
  EXPECT_EQ(i32, 5);
  ASSERT_TRUE(r.getI32(18, i32));
  EXPECT_EQ(i32, 293);
  ASSERT_TRUE(r.getF64(22, d));
  EXPECT_EQ(d, -1.0);
  ASSERT_TRUE(r.getI16(30, i16));
  EXPECT_EQ(i16, 1);
  ASSERT_TRUE(r.getF64(32, d));
  EXPECT_EQ(d, 0.5);
  ASSERT_TRUE(r.getF64(40, d));   // toDevT row 0
  EXPECT_EQ(d, 10.0);
  ASSERT_TRUE(r.getF64(40 + 16, d));
  EXPECT_EQ(d, 5.0);
  ASSERT_TRUE(r.getF64(140, d));  // toLogT row 0
  EXPECT_DOUBLE_EQ(d, 0.1);
  ASSERT_TRUE(r.getF64(240 + 16, d));   // savedT's x move
  EXPECT_EQ(d, 5.0);

  devTrans back;
  ASSERT_TRUE(back.getImage(r, 0));
  const location p(3.5, 1.25);
  expectNear(back.toDev(p), t.toDev(p));
  expectNear(back.toLog(location(9, 9)), t.toLog(location(9, 9)));
  EXPECT_EQ(back.devExtent, t.devExtent);
  EXPECT_EQ(back.saved, 1);
  // A short image is refused and leaves the transform alone.
  plat::ByteReader shortImage(w.data().data(), 200);
  devTrans keep = window();
  EXPECT_FALSE(keep.getImage(shortImage, 0));
  EXPECT_DOUBLE_EQ(keep.devOvrLog(), 10.0);
}

TEST(DevTrans, DeletedThroughItsBase) {
  EXPECT_TRUE(std::has_virtual_destructor_v<genTrans>);
  genTrans* g = new devTrans(400, 300, 400, 300);
  EXPECT_EQ(g->which(), 84);
  delete g;
}
