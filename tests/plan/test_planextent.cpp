// The extent of a plan for scrolling and fitting to a page: the walls with their margin, deep
// openings, exterior dimensions, and what is placed in device units (text, the outline's label and
// the CAD drawing), also where there are no walls.
#include <gtest/gtest.h>

#include <algorithm>

#include "CADN/line.h"
#include "CADN/picture.h"
#include "dimenfixture.h"
#include "geometry/devtrans.h"
#include "items/opening.h"
#include "items/textobj.h"
#include "plan/foundation.h"
#include "plan/room.h"
#include "roomcheck.h"
#include "shell/shelllink.h"

namespace {

// A plan window of 400 x 300 pixels at a pixel to the inch: plan x 0..400 and y -300..0, so a
// plan point (x, y) lies at pixel (x, -y).
struct extentFixture : dimenFixture {
  // The view is a member, so it lives exactly as long as the fixture that points conv at it.
  devTrans view{400, 300, 400, 300};
  // Member initialisers run before the constructor body, so this catches the old conv before the
  // body replaces it.
  genTrans* savedConv = conv;
  // Points both the global transform and window slot 0 at the same view, and clears the slot's
  // display bits and options, so each test starts with nothing optional shown and switches on just
  // what it is about.
  extentFixture() {
    conv = &view;
    slots[0].conv = &view;
    slots[0].displayed = 0;
    slots[0].options = 0;
    p.dimNumHeight = 6;
  }
  ~extentFixture() {
    // The view dies with the fixture, so conv must stop pointing at it here or the next user of
    // conv would follow a dangling pointer.
    conv = savedConv;
    // The tests create text objects with new and do not delete them themselves, so the plan's list
    // is emptied here.
    p.textList.deleteList();
  }
  // The -1 sides are a mark: setRect leaves the rectangle alone when the plan has nothing to show,
  // so a left of -1 afterwards means "no extent".
  RECT extent() {
    RECT r{-1, -1, -1, -1};
    p.setRect(r);
    return r;
  }
  // Measures one object by itself, as the reference for the plan's extent. The rectangle starts
  // inside out, with left and top high and right and bottom low, so an object that widens it sets
  // all four sides.
  static RECT rectOf(lobject* o) {
    RECT r{32766, 32766, -32766, -32766};
    o->setRect(r);
    return r;
  }
};

// Allows one pixel of difference on each side, because the expected values are computed as doubles
// and the rectangle holds whole pixels.
void expectRect(const RECT& r, double l, double t, double rt, double b, const char* what) {
  EXPECT_NEAR(r.left, l, 1.0) << what;
  EXPECT_NEAR(r.top, t, 1.0) << what;
  EXPECT_NEAR(r.right, rt, 1.0) << what;
  EXPECT_NEAR(r.bottom, b, 1.0) << what;
}

// The two walls span x 100 to 200 and y -100 to -150, which is pixels 100..200 by 100..150. A pad
// of 8 therefore gives 92..208 by 92..158. The footing case has option 0x4 set as well, yet
// expects 12 and not 16: the footing margin takes the place of the one for opening sizes. 0.7 of
// 18 is 12.6, cut to 12.
TEST(PlanExtent, TheWallsGetTheMarginOfWhatTheWindowShowsAndOfTheFootings) {
  const struct {
    const char* what;
    unsigned options;
    int footingType;  // -1: no foundation settings
    int footingWidth;
    double pad;
  } cases[] = {
      {"plain", 0, -1, 0, 8},
      {"opening sizes shown", 0x4, -1, 0, 10 + 6},
      {"footings: 0.7 of 18 inches, whole inches", 0x4, 0, 18, 12},
      {"piers", 0, 1, 18, 8},
  };
  for (const auto& c : cases) {
    extentFixture f;
    f.slots[0].options = static_cast<uint16>(c.options);
    // With a type of -1 the plan keeps no foundation settings at all, which setRect has to cope
    // with too. Type 1 with the same width of 18 falls back to the plain 8.
    if (c.footingType >= 0) {
      f.p.foundSetup = new foundation;
      f.p.foundSetup->foundType = static_cast<int16>(c.footingType);
      f.p.foundSetup->footingWidth = static_cast<int16>(c.footingWidth);
    }
    f.plain(100, -100, 200, -100, 6);
    f.plain(200, -100, 200, -150, 6);
    const RECT r = f.extent();
    expectRect(r, 100 - c.pad, 100 - c.pad, 200 + c.pad, 150 + c.pad, c.what);
    // The same rectangle is also kept in the view as its device extent, so the two must agree
    // exactly and not just within a pixel.
    EXPECT_EQ(f.view.devExtent, (tagLRECT{r.left, r.top, r.right, r.bottom})) << c.what;
  }
}

// The wall lies at pixel y 100. The bay reaches 40 further south to 140, and the margin of 8 makes
// 148. The other three sides keep the plain margin.
TEST(PlanExtent, ADeepOpeningWidensTheBoxAcrossItsWall) {
  extentFixture f;
  wall* w = f.plain(100, -100, 200, -100, 6);
  opening* bay = new opening(50, 40, 1);  // side 1 of an eastward wall lies to the south
  bay->depth = 40;
  w->openAdd(bay);
  // This one sits on the north side, so if it were counted the top would move above 92.
  opening* shallow = new opening(20, 20, 0);
  shallow->depth = 6;  // not deeper than 6 inches: no widening
  w->openAdd(shallow);
  expectRect(f.extent(), 92, 92, 208, 148, "bay reaching 40 inches south");
}

TEST(PlanExtent, ExteriorDimensionsReplaceTheWallsAndEveryDimensionLineCounts) {
  extentFixture f;
  f.slots[0].displayed = 0x2;
  // The wall reaches x 390 and pixel y 20, well outside the dimension lines, so taking it in would
  // move the right and top sides visibly.
  f.plain(0, -20, 390, -20, 6);  // not looked at once exterior dimensions are shown
  f.vwall(100, -280, -40);
  f.vwall(300, -280, -40);
  dimenLine* outside = f.manual(90, -260, 310, -260);
  ASSERT_NE(outside, nullptr);
  outside->kind = 0;
  dimenLine* inner = f.manual(90, -120, 310, -120);
  ASSERT_NE(inner, nullptr);
  // The box starts as a single point of the outer line. Starting from zeros would pull the plan's
  // origin into it.
  tagFRECT lines = {outside->location::x, outside->location::y, outside->location::x, outside->location::y};
  outside->pvSetFRect(lines);
  inner->pvSetFRect(lines);
  // Nine pixels go on each side. With numbers above the line the left and top get the same again,
  // 18 in all, while right and bottom stay at 9.
  const double pad = 6 + 3;
  const double l = std::min(lines.left, lines.right), r = std::max(lines.left, lines.right);
  // Plan y grows upward and pixel y downward, so the larger plan y gives the top: the inner line
  // at -120 lies above the outer one at -260.
  const double top = -std::max(lines.top, lines.bottom), bottom = -std::min(lines.top, lines.bottom);
  expectRect(f.extent(), l - pad, top - pad, r + pad, bottom + pad, "exterior");
  // Numbers above the line: once more at the top and the left.
  f.slots[0].options = 0x2;
  expectRect(f.extent(), l - 2 * pad, top - 2 * pad, r + pad, bottom + pad, "numbers above");
}

TEST(PlanExtent, TextOutsideTheWallsIsTakenOnlyWhenShown) {
  extentFixture f;
  f.plain(100, -100, 200, -100, 6);
  // Constructing the text is enough for the plan to know it; no call adds it to a list. It starts
  // at pixel (330, 250), to the right of and below the walls' box.
  textObj* t = new textObj(location(330, -250), "Garden shed", 8);
  const RECT tr = extentFixture::rectOf(t);
  // Without a real width and a right side beyond the walls' 208, the checks below would pass
  // without the text counting.
  ASSERT_LT(tr.left, tr.right);
  ASSERT_GT(tr.right, 300);
  expectRect(f.extent(), 92, 92, 208, 108, "text hidden");
  f.slots[0].displayed = 0x8;
  const RECT r = f.extent();
  EXPECT_NEAR(r.left, 92, 1);
  EXPECT_NEAR(r.top, 92, 1);
  // Right and bottom come from the text and match its own rectangle exactly, since text gets no
  // margin. Left and top still come from the wall with its 8.
  EXPECT_EQ(r.right, tr.right);
  EXPECT_EQ(r.bottom, tr.bottom);
  EXPECT_EQ(f.view.devExtent, (tagLRECT{r.left, r.top, r.right, r.bottom}));
}

TEST(PlanExtent, WithoutWallsTheTextAloneIsTheExtentAndAnEmptyPlanChangesNothing) {
  extentFixture f;
  f.slots[0].displayed = 0x8;
  // A known extent is put in first, so that the check after the empty plan can tell "left alone"
  // from "set to something".
  f.view.devExtent = {0, 0, 400, 300};
  RECT r = f.extent();
  EXPECT_EQ(r.left, -1) << "nothing to show: the caller's rectangle is left alone";
  EXPECT_EQ(f.view.devExtent, (tagLRECT{0, 0, 400, 300}));
  // x 600 is beyond the window's 400 pixels, so this also shows that the extent is not cut off at
  // the window's edge. Scrolling needs to reach such text.
  textObj* t = new textObj(location(600, -50), "North", 8);
  const RECT tr = extentFixture::rectOf(t);
  r = f.extent();
  EXPECT_EQ(r.left, tr.left);
  EXPECT_EQ(r.top, tr.top);
  EXPECT_EQ(r.right, tr.right);
  EXPECT_EQ(r.bottom, tr.bottom);
  EXPECT_EQ(f.view.devExtent, (tagLRECT{tr.left, tr.top, tr.right, tr.bottom}));
}

TEST(PlanExtent, TheOutlinesLabelCountsButNotTheLabelsOfRooms) {
  extentFixture f;
  roomPlan::box(f, 100, -200, 200, -100);
  f.p.updateRooms(1);
  room* outline = nullptr;
  room* inside = nullptr;
  for (room* r : roomPlan::rooms(f.p)) {
    // A hole is an outline as well, so it is excluded to get the outer ring of the building.
    if (r->isOutline() && !r->hole) outline = r;
    else if (!r->isOutline()) inside = r;
  }
  ASSERT_TRUE(outline && inside);
  // Tracing may leave a room without a label, for instance one that has no name yet, so missing
  // labels are made here.
  if (!outline->label) outline->label = new textObj;
  if (!inside->label) inside->label = new textObj;
  // Both labels get the same text and a fixed box of 40 by 8, so their places are the one thing
  // that differs.
  for (textObj* l : {outline->label, inside->label}) {
    l->setText("Label");
    l->size = 8;
    l->width = 40;
    l->height = 8;
  }
  const RECT walls = f.extent();  // labels hidden
  // A label dragged out of the building to the east, the room's to the south.
  outline->label->x = 360, outline->label->y = -150;
  // Pixel y 290 lies far below the walls' bottom of about 208, so counting this label would push
  // the bottom down.
  inside->label->x = 150, inside->label->y = -290;
  f.slots[0].displayed = 0x4;
  // Asks the outline room for its rectangle, not its label, so the comparison goes through the
  // same room code as the plan's extent.
  const RECT lr = extentFixture::rectOf(outline);
  ASSERT_GT(lr.right, walls.right);
  const RECT r = f.extent();
  EXPECT_EQ(r.right, lr.right);
  EXPECT_EQ(r.bottom, walls.bottom) << "an inner room's label is not looked at";
  f.slots[0].displayed = 0;
  EXPECT_EQ(f.extent().right, walls.right) << "labels hidden";
}

TEST(PlanExtent, TheCadDrawingCountsWhenTheWindowShowsIt) {
  extentFixture f;
  f.p.cadPict = new picture(40);
  line* l = new line();
  // Assigns just the geometric base of the line, its two end points, and leaves the rest of the
  // object as constructed.
  static_cast<pvector&>(*l) = pvector(location(20, -280), location(380, -290), 0);
  f.p.cadPict->addA(l);
  RECT cad{};
  // The drawing's own rectangle is the reference. A result of 1 means it has one; otherwise the
  // comparisons below would be with zeros.
  ASSERT_EQ(cadLinkRect(f.p.cadPict, cad), 1);
  RECT r = f.extent();
  EXPECT_EQ(r.left, -1) << "drawing hidden, no walls: no extent";
  f.slots[0].options = 0x1000;
  r = f.extent();
  EXPECT_EQ(r.left, cad.left);
  EXPECT_EQ(r.bottom, cad.bottom);
  // The drawing covers pixels of about 20..380 by 280..290. The wall lies within its width and
  // above it, so adding the wall moves the top alone, to 100 - 8 = 92.
  f.plain(100, -100, 200, -100, 6);
  r = f.extent();
  EXPECT_EQ(r.left, cad.left);
  EXPECT_EQ(r.right, cad.right);
  EXPECT_NEAR(r.top, 92, 1);
  EXPECT_EQ(r.bottom, cad.bottom);
}

}  // namespace
