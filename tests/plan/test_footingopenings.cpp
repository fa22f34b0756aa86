// A wall drawn on a footing plan: where the footing is hardly wider than the wall, only the bay
// and bow windows of the wall are drawn with it.
#include <gtest/gtest.h>

#include <vector>

#include "dimenfixture.h"
#include "geometry/devtrans.h"
#include "items/opening.h"
#include "plan/foundation.h"
#include "platform/gdirecord.h"

namespace {

std::vector<int> drawnCodes;

// An opening that answers a chosen class code and notes when it is drawn.
struct probe : opening {
  int16 code;
  probe(double pos, int16 c) : opening(pos, 16, 4), code(c) {}
  int16 which() const override { return code; }
  void draw(HDC) override { drawnCodes.push_back(code); }
};

TEST(FootingOpenings, OnlyBaysAndBowsShowWhereTheFootingIsAtMostThreeInchesWiderThanTheWall) {
  const struct {
    const char* what;
    double thick;     // inches
    int footingType;  // -1: no foundation settings
    int footingWidth;
    std::vector<int> drawn;
  } cases[] = {
      {"no foundation", 6, -1, 0, {9, 10, 11, 12, 13}},
      {"footing 18 under a 6-inch wall", 6, 0, 18, {9, 10, 11, 12, 13}},
      {"footing 9 under a 6-inch wall: at most 3 wider", 6, 0, 9, {11, 12}},
      {"footing 10 under a 6-inch wall", 6, 0, 10, {9, 10, 11, 12, 13}},
      {"footing 18 under a 16-inch wall", 16, 0, 18, {11, 12}},
      {"piers", 16, 1, 18, {9, 10, 11, 12, 13}},
  };
  for (const auto& c : cases) {
    dimenFixture f;
    devTrans view{400, 300, 400, 300};
    genTrans* savedConv = conv;
    conv = &view;
    f.slots[0].conv = &view;
    plat::GdiRecorder rec;
    HDC dc = plat::createRecordingDC(&rec, 400, 300);
    if (c.footingType >= 0) {
      f.p.foundSetup = new foundation;
      f.p.foundSetup->foundType = static_cast<int16>(c.footingType);
      f.p.foundSetup->footingWidth = static_cast<int16>(c.footingWidth);
    }
    wall* w = f.plain(20, -150, 380, -150, c.thick);
    const int16 codes[] = {cc::door, cc::nwindow, cc::bayWindow, cc::bowWindow, cc::firePlaceO};
    double pos = 40;
    for (int16 code : codes) {
      w->openAdd(new probe(pos, code));
      pos += 60;
    }
    drawnCodes.clear();
    w->draw(dc);
    EXPECT_EQ(drawnCodes, c.drawn) << c.what;
    DeleteDC(dc);
    conv = savedConv;
  }
}

}  // namespace
