// The lumber and trim around openings: a window's header, apron, sills and casings; windows side
// by side sharing one sill and casing with joint trim; garage and interior doors.
#include <gtest/gtest.h>

#include "../plan/walldoor.h"
#include "items/nwindow.h"
#include "matfixture.h"

namespace {

struct MatOpenings : ::testing::Test, matFixture {
  wall* w = nullptr;
  MatOpenings() { w = stroke(0, 0, 480, 0, 6); }
  nwindow* window(double pos, double width) {
    nwindow* n = new nwindow(pos, 400, rightSide, w);
    w->openAdd(n);
    n->width = width;
    n->top = 80;
    n->bottom = 32;
    n->windType = 7;
    return n;
  }
  door* newDoor(double pos, double width, int kind, int side) {
    door* d = wallDoor(pos, width, static_cast<whichSide>(side), w, 0);
    d->doorKind = static_cast<int16>(kind);
    d->top = 80;
    d->bottom = 0;
    d->hinge = d->swing;
    return d;
  }
};

TEST_F(MatOpenings, AWindowInAnExteriorWall) {
  window(200, 36);
  list->loadOpeningData(w, nullptr);
  // 3 1/2 inch casing (56 sixteenths, N = 4); rise 48.
  EXPECT_EQ(lines(), sorted({
                         "6|4x12\"|door/window header|41|in*",
                         "8||exterior sill|43|in*",
                         "8||ext. window casing|148|in*",  // 2 x 48 + 36 + 4 x 4
                         "13|36x48|double hung|1|",
                         "16|1x4-12ft+|window apron|43|in*",  // 36 + 2 x 56 / 16
                         "16|1x2-12ft+|sill|43|in*",
                         "16|1x4-16ft+|interior casing|148|in*",
                     }));
}

TEST_F(MatOpenings, WindowsThreeInchesApartShareTheirTrim) {
  window(100, 36);
  window(139, 36);
  list->loadOpeningData(w, nullptr);
  // One sill and casing over the span from 82 to 157 (75 inches), joint trim for one joint of
  // 48 inches with a 3-inch gap (M = 3).
  EXPECT_EQ(lines(), sorted({
                         "8||exterior sill|82|in*",
                         "8||ext. window casing|187|in*",  // 2 x 48 + 75 + 16
                         "8|3 in wide|between window trim|120|in*",
                         "13|36x48|double hung|2|",
                         "16|1x4-12ft+|window apron|82|in*",
                         "16|1x2-12ft+|sill|82|in*",
                         "16|1x4-16ft+|interior casing|187|in*",
                         "16|1x3-12ft+|between window trim|120|in*",  // 2 x (48 + 4 x 3)
                     }));
}

TEST_F(MatOpenings, WindowsOfOtherHeightsOrFurtherApartStandAlone) {
  window(100, 36);
  nwindow* b = window(139, 36);
  b->bottom = 40;
  window(300, 36);
  window(346, 36);  // a 10-inch gap: more than twice the casing width
  list->loadOpeningData(w, nullptr);
  EXPECT_EQ(count(catIntTrim, "1x4-12ft+", "window apron"), 4 * 43);
  EXPECT_EQ(count(catIntTrim, "1x3-12ft+"), 0);
  EXPECT_EQ(count(catFraming, "4x12\""), 4 * 41);
}

TEST_F(MatOpenings, AGarageDoorHasNoThresholdAndNoInteriorCasing) {
  newDoor(200, 96, door::garage, 1);
  list->loadOpeningData(w, nullptr);
  EXPECT_EQ(lines(), sorted({
                         "6|4x12\"|door/window header|101|in*",
                         "8||ext. garage door cas|272|in*",  // 2 x 80 + 96 + 16; the text cut to its field
                         "8|6 in|ext. door jamb|272|in*",
                         "14|96x80|garage|1|",
                     }));
}

TEST_F(MatOpenings, AnInteriorDoorIsCasedOnBothFacesWithAnInteriorJamb) {
  door* d = newDoor(200, 30, door::hinged, 4);
  d->thickness = 22;
  list->loadOpeningData(w, nullptr);
  EXPECT_EQ(lines(), sorted({
                         "6|4x12\"|door/window header|35|in*",
                         "8|6 in|interior jamb|206|in*",  // 2 x 80 + 30 + 16
                         "14|30x80x1 3/8R|hinged|1|",
                         "16|1x4-16ft+|interior casing|412|in*",  // both faces
                     }));
}

TEST_F(MatOpenings, ARangeTakesTheOpeningsWhoseMiddleLiesInIt) {
  window(100, 36);
  window(300, 36);
  const double range[2] = {0, 200};
  list->loadOpeningData(w, range);
  EXPECT_EQ(count(catWindows, "36x48"), 1);
}

}  // namespace
