// The CAD mode dialogs driven through scripted dialogs: typed line ends, points and point moves,
// and typed arcs.
#include <gtest/gtest.h>

#include <cmath>

#include "CADN/caddialogs.h"
#include "geometry/heapcheck.h"
#include "platform/dialog.h"
#include "cadfixture.h"

namespace {

// Runs the CAD dialogs without a user and checks what they do to the drawing. A test places the
// current point, queues a script under the dialog's name with expect, and calls the dialog
// function, which plays the script; the result, the figures and the current point are then
// compared, and shown gives the controls as they were at the start and end. The entry types are
// globals that outlive a dialog, so the fixture sets them for each test and puts them back.
struct cadDialogCase : cadFixture, ::testing::Test {
  plat::ScriptedDialogs dialogs;
  // Initialised before the constructor's body runs, so these hold the values from before the body
  // changes them.
  unsigned char saved1 = entryType1, saved2 = entryType2;
  cadDialogCase() {
    picture::gSnapType = 0;
    entryType1 = 0;
    entryType2 = 2;
  }
  ~cadDialogCase() {
    entryType1 = saved1;
    entryType2 = saved2;
  }
  // Goes through the slots up to and including lastSlot and leaves out the empty ones, so
  // positions in the result need not match slot numbers.
  std::vector<cadObjectC*> figures() {
    std::vector<cadObjectC*> out;
    for (int i = 0; i <= pic->figures.lastSlot(); ++i)
      if (lobject* f = pic->figures.at(i)) out.push_back(static_cast<cadObjectC*>(f));
    return out;
  }
};

TEST_F(cadDialogCase, RelativePolarEntryDrawsALineAndMovesTheCurrentPoint) {
  pic->placePoint(win, location(10.0, 5.0), 1);
  // Ten feet at angle 0, relative to (10, 5): 120 inches along x, so the line ends at (130, 5).
  dialogs.expect("NewLine", plat::DialogScript().click(102).click(109).type(111, "10'").type(112, "0").click(IDOK));
  EXPECT_EQ(DoNewCadDlg(win, 202), 1);
  // Stops here if the script was not used, since shown()[0] below needs a dialog that has run.
  ASSERT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(dialogs.shown()[0].atEnd.at(21).text, "Distance:");
  auto f = figures();
  ASSERT_EQ(f.size(), 1u);
  ASSERT_EQ(f[0]->which(), cc::line);
  line* l = static_cast<line*>(f[0]);
  EXPECT_NEAR(l->length, 120.0, 1e-9);
  EXPECT_NEAR(l->getLoc(endEnd).x, 130.0, 1e-9);
  EXPECT_NEAR(l->getLoc(endEnd).y, 5.0, 1e-9);
  // The current point has moved on to the new line's end, from where a further relative entry
  // would start.
  ASSERT_NE(pic->currentPoint(), nullptr);
  EXPECT_NEAR(pic->currentPoint()->x, 130.0, 1e-9);
  EXPECT_NEAR(prevRadians, 0.0, 1e-12);
}

TEST_F(cadDialogCase, NextTwiceDrawsTwoJoinedLinesWithoutClosing) {
  pic->placePoint(win, location(0.0, 0.0), 1);
  dialogs.expect("NewLine", plat::DialogScript()
                                .inspect([](HWND d) { CheckDlgButton(d, 109, 0); })  // polar is kept from last time
                                .click(102)
                                .type(111, "12")
                                .type(112, "0")
                                .click(90)
                                .type(111, "0")
                                .type(112, "12")
                                .click(90)
                                .click(IDCANCEL));
  // Cancel gives 0, but what Next has already drawn stays. The second entry counts from the first
  // one's end: (0, 0), then (12, 0), then (12, 12).
  EXPECT_EQ(DoNewCadDlg(win, 202), 0);
  ASSERT_EQ(dialogs.pending(), 0);
  ASSERT_NE(pic->currentPoint(), nullptr);
  EXPECT_NEAR(pic->currentPoint()->x, 12.0, 1e-9);
  EXPECT_NEAR(pic->currentPoint()->y, 12.0, 1e-9);
  EXPECT_FALSE(figures().empty());
}

TEST_F(cadDialogCase, AnEntryAtTheCurrentPointDrawsNothing) {
  pic->placePoint(win, location(3.0, 4.0), 1);
  // With 101 the typed values are a place on the plan, only 0.04 inch from the current point, so
  // no line is made although OK gives 1. Taken as an offset they would lead to (6, 8.04).
  dialogs.expect("NewLine", plat::DialogScript().click(101).type(111, "3").type(112, "4.04").click(IDOK));
  EXPECT_EQ(DoNewCadDlg(win, 202), 1);
  EXPECT_TRUE(figures().empty());
}

TEST_F(cadDialogCase, WithoutAReferencePointTheEntryIsRefused) {
  EXPECT_EQ(DoNewCadDlg(win, 202), 0);
  EXPECT_EQ(DoArcDlg(win), 0);
  // Both functions gave up before opening a dialog, which is why no script is queued.
  EXPECT_EQ(dialogs.shown().size(), 0u);
}

TEST_F(cadDialogCase, NewArcRightFromHeadingNinety) {
  pic->placePoint(win, location(0.0, 0.0), 1);
  dialogs.expect("NewArc", plat::DialogScript().type(101, "90").type(102, "24").click(111).type(103, "90").click(IDOK));
  EXPECT_EQ(DoArcDlg(win), 1);
  auto f = figures();
  ASSERT_EQ(f.size(), 1u);
  ASSERT_EQ(f[0]->which(), cc::cirArc);
  cirArc* a = static_cast<cirArc*>(f[0]);
  // Heading 90 is up the plan, so a right turn of radius 24 has its centre at (24, 0). A quarter
  // turn ends above it at (24, 24), heading along x, and that heading of 0 is left in prevRadians.
  EXPECT_NEAR(a->center.x, 24.0, 1e-6);
  EXPECT_NEAR(a->center.y, 0.0, 1e-6);
  EXPECT_NEAR(a->getLoc(endEnd).x, 24.0, 1e-6);
  EXPECT_NEAR(a->getLoc(endEnd).y, 24.0, 1e-6);
  EXPECT_NEAR(a->radius, 24.0, 1e-6);
  // Only the size of the sweep is checked, not its sign.
  EXPECT_NEAR(std::fabs(a->sweep()), std::acos(-1.0) / 2, 1e-6);
  EXPECT_NEAR(prevRadians, 0.0, 1e-6);
}

TEST_F(cadDialogCase, NewArcWithZeroRadiusOrSweepMakesNothing) {
  pic->placePoint(win, location(0.0, 0.0), 1);
  // The scripts are used in the order queued: first a zero radius, then a zero sweep. Both calls
  // give 0 in spite of OK.
  dialogs.expect("NewArc", plat::DialogScript().type(102, "0").type(103, "90").click(IDOK));
  dialogs.expect("NewArc", plat::DialogScript().type(102, "24").type(103, "0").click(IDOK));
  EXPECT_EQ(DoArcDlg(win), 0);
  EXPECT_EQ(DoArcDlg(win), 0);
  EXPECT_TRUE(figures().empty());
}

TEST_F(cadDialogCase, MovingALineEndPointTakesTheLineEndAlong) {
  line* l = cHeapNew(new line(pvector(location(0.0, 0.0), location(10.0, 0.0), 1)), 19);
  // Makes a current point that belongs to the line, as the owner check below confirms; without an
  // owner, moving the point would have no line end to take along.
  l->connectNew(win, 0, 1);
  ASSERT_NE(pic->currentPoint(), nullptr);
  ASSERT_EQ(pic->currentPoint()->owner, l);
  dialogs.expect("MovePoint", plat::DialogScript()
                                  .inspect([](HWND d) { CheckDlgButton(d, 109, 0); })
                                  .click(102)
                                  .type(111, "0")
                                  .type(112, "5")
                                  .click(IDOK));
  EXPECT_EQ(DoNewCadDlg(win, 251), 1);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  // Choice 104, which measures from the line's end, is open here because the current point belongs
  // to a line.
  EXPECT_TRUE(dialogs.shown()[0].atStart.at(104).enabled);
  EXPECT_NEAR(l->getLoc(endEnd).x, 10.0, 1e-9);
  EXPECT_NEAR(l->getLoc(endEnd).y, 5.0, 1e-9);
  EXPECT_NEAR(pic->currentPoint()->y, 5.0, 1e-9);
}

TEST_F(cadDialogCase, FromLineEndPlacesThePointAlongTheLine) {
  line* l = cHeapNew(new line(pvector(location(0.0, 0.0), location(10.0, 0.0), 1)), 19);
  l->connectNew(win, 0, 1);
  dialogs.expect("MovePoint", plat::DialogScript().click(104).type(111, "25%").click(IDOK));
  EXPECT_EQ(DoNewCadDlg(win, 251), 1);
  ASSERT_NE(pic->currentPoint(), nullptr);
  // A quarter of the 10 inches is measured back from the end at (10, 0), which gives 7.5 and not
  // 2.5.
  EXPECT_NEAR(pic->currentPoint()->x, 7.5, 1e-9);
  EXPECT_NEAR(pic->currentPoint()->y, 0.0, 1e-9);
}

// Keeps the static picture settings that the setup dialog and its tests change, and puts them back
// after each test.
struct cadSetupCase : cadDialogCase {
  int16 savedState = picture::mState, savedPoly = picture::mPoly, savedRangle = picture::mRangle;
  int16 savedRotPt = picture::mRotPt;
  double savedJump = picture::mConJump, savedRot = picture::mRotJump;
  ~cadSetupCase() {
    picture::mState = savedState;
    picture::mPoly = savedPoly;
    picture::mRangle = savedRangle;
    picture::mRotPt = savedRotPt;
    picture::mConJump = savedJump;
    picture::mRotJump = savedRot;
  }
};

TEST_F(cadSetupCase, PositioningUnitIsKeptBetweenOneSixteenthAndFourFeet) {
  // The unit is stored in sixteenths of an inch: 1/2 gives 8 and 3 gives 48. 1000 is held at four
  // feet, 48 * 16 = 768, while 0 and the unreadable zz give 16, the value set before each run.
  struct Case { const char* typed; int16 stored; } cases[] = {{"1000", 768}, {"0", 16}, {"zz", 16}, {"1/2", 8}, {"3", 48}};
  for (const Case& c : cases) {
    picture::gI = 0;
    picture::mGrid[0] = 16;
    dialogs.expect("CadSetup", plat::DialogScript().click(108).type(110, c.typed).click(IDOK));
    EXPECT_EQ(DoCadDlg(win), 1) << c.typed;
    EXPECT_EQ(picture::mGrid[0], c.stored) << c.typed;
  }
}

TEST_F(cadSetupCase, OkStoresTheChoicesAndCancelDiscardsThem) {
  picture::gI = 0;
  picture::mGrid[0] = 16;
  picture::mState = 252;
  picture::gSnapType = 0;
  picture::mPoly = 0;
  dialogs.expect("CadSetup", plat::DialogScript().click(121).type(120, "50%").click(131).click(133).click(109).click(IDOK));
  EXPECT_EQ(DoCadDlg(win), 1);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  // Button 122 starts checked because mState is 252.
  EXPECT_EQ(dialogs.shown()[0].atStart.at(122).check, 1);
  // The typed 50% does not last: the field ends at 0 and mConJump is 0 as well.
  EXPECT_EQ(dialogs.shown()[0].atEnd.at(120).text, "0");
  EXPECT_EQ(picture::mState, 253);
  EXPECT_EQ(picture::mConJump, 0.0);
  EXPECT_EQ(picture::gSnapType, 1);
  EXPECT_EQ(picture::mPoly, 1);
  EXPECT_EQ(picture::mGrid[0], 0);

  // Other choices are made over the stored ones and then cancelled, so mState and gSnapType must
  // keep what the first run stored.
  dialogs.expect("CadSetup", plat::DialogScript().click(123).click(131).click(IDCANCEL));
  EXPECT_EQ(DoCadDlg(win), 0);
  EXPECT_EQ(picture::mState, 253);
  EXPECT_EQ(picture::gSnapType, 1);
}

}  // namespace
