// A snapshot's lines drawn at a scale far past the device (a damaged layout, a deep zoom) are
// left off the device, never wrapped round onto it; at a scale the device holds, each end is
// truncated toward zero as before. (Without the bound the far scale converts a double past the
// range of an int, which the sanitized build reports.)
#include <gtest/gtest.h>

#include "geometry/devtrans3.h"
#include "platform/gdirecord.h"
#include "view3d/hiddenline.h"

TEST(PlotLinesReach, aLineScaledPastTheDeviceIsLeftOffIt) {
  devTrans3 view;
  view.subPixel = 1;
  const plotLines lines[] = {{10, -10, -3, 3}};
  for (double scale : {1e12, 1e300}) {
    SCOPED_TRACE(scale);
    plat::GdiRecorder rec;
    HDC dc = plat::createRecordingDC(&rec, 400, 300);
    drawPlotterLines2(dc, lines, 1, view, scale, 100, 200);
    DeleteDC(dc);
    EXPECT_TRUE(rec.named("MoveTo").empty());
    EXPECT_TRUE(rec.named("LineTo").empty());
  }
  plat::GdiRecorder rec;
  HDC dc = plat::createRecordingDC(&rec, 400, 300);
  drawPlotterLines2(dc, lines, 1, view, 0.5, 100, 200);
  DeleteDC(dc);
  const auto moves = rec.named("MoveTo"), ends = rec.named("LineTo");
  ASSERT_EQ(moves.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(moves[0].args, (std::vector<int>{105, 195}));
  EXPECT_EQ(ends[0].args, (std::vector<int>{99, 201})) << "-1.5 is drawn at -1";
}
