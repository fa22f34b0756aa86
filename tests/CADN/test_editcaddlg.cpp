// The Edit CAD Item dialog driven by script: typed moves, angles, lengths and widths of figures,
// which end stays, and what a member joined at both ends may still change.
#include <gtest/gtest.h>

#include <cmath>

#include "CADN/caddialogs.h"
#include "CADN/cadcommands.h"
#include "CADN/cadfigures.h"
#include "geometry/heapcheck.h"
#include "platform/dialog.h"
#include "cadfixture.h"

namespace {

// Edits figures through the Edit CAD Item dialog and reads the result from their geometry. Each
// test queues a script, opens the dialog on one figure and expects 1 after OK or 0 after Cancel.
// The two entry types are globals that outlive a test, so the fixture sets them to fixed values
// for the typed text and puts the old ones back at the end.
struct editItemCase : cadFixture, ::testing::Test {
  plat::ScriptedDialogs dialogs;
  // Saved by member initialisers, which run before the constructor body overwrites the globals.
  unsigned char saved1 = entryType1, saved2 = entryType2;
  editItemCase() {
    picture::gSnapType = 0;
    entryType1 = 0;
    entryType2 = 2;
  }
  ~editItemCase() {
    entryType1 = saved1;
    entryType2 = saved2;
  }
  // Runs the dialog on f: Set Length typed as text, then OK.
  void setLength(cadObjectC* f, const char* text) {
    dialogs.expect("EditCadItem", plat::DialogScript().click(142).type(143, text).click(IDOK));
    EXPECT_EQ(DoEditCadDlg(win, f), 1);
    // A script still pending would mean that the dialog did not open, and the geometry checks
    // after it would then be misleading.
    EXPECT_EQ(dialogs.pending(), 0);
  }
};

// Going from 6 to 10 adds 4 inches. On the free line they are shared, 2 at each end, which gives
// -2 and 8.
TEST_F(editItemCase, SetLengthOnAFreeLineMovesBothEndsAndOnAJoinedOneKeepsTheJoinedEnd) {
  line* l = addLine(0, 0, 6, 0);
  setLength(l, "10");
  EXPECT_NEAR(l->getLoc(startEnd).x, -2.0, 1e-9);
  EXPECT_NEAR(l->getLoc(endEnd).x, 8.0, 1e-9);

  // In a polyline and joined only at its start: the start stays, the end goes out 4 inches.
  polyLine* P = chain({addLine(-5, 10, 0, 10), addLine(0, 10, 6, 10)});
  line* second = P->member(1);
  setLength(second, "10");
  EXPECT_NEAR(second->getLoc(startEnd).x, 0.0, 1e-9);
  EXPECT_NEAR(second->getLoc(endEnd).x, 10.0, 1e-9);
  EXPECT_EQ(cadCheck::check(*pic), "");
}

// The pointer first runs straight up, at 90 degrees, and is turned to 45. The drawing's north is
// expected as 45 * 3600 = 162000. The middle keeps its y of 5; a turn about the start would have
// brought it down to about 3.54.
TEST_F(editItemCase, SetAngleOnTheNorthPointerTurnsItAndSetsTheDrawingsNorth) {
  northPoint* n = new northPoint(seg(0, 0, 0, 10));
  dialogs.expect("EditCadItem", plat::DialogScript().click(140).type(141, "45").click(IDOK));
  EXPECT_EQ(DoEditCadDlg(win, n), 1);
  ASSERT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(pic->north, 162000);
  const pvector v = n->getPvect();
  EXPECT_NEAR(std::atan2(v.vector::y, v.vector::x) * 180 / M_PI, 45.0, 1e-6);
  EXPECT_NEAR(v.locAlong(v.length / 2, startEnd).y, 5.0, 1e-9) << "turned about its middle";
}

// Member 1 is the middle of three lines, so moving either of its ends would tear it from a
// neighbour. The controls for move, angle, length and width must be disabled, while 160 stays
// enabled.
TEST_F(editItemCase, AMemberJoinedAtBothEndsMayOnlyChangeItsStyle) {
  polyLine* P = chain({addLine(0, 0, 5, 0), addLine(5, 0, 5, 5), addLine(5, 5, 10, 5)});
  dialogs.expect("EditCadItem", plat::DialogScript().click(IDCANCEL));
  EXPECT_EQ(DoEditCadDlg(win, P->member(1)), 0);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const plat::DialogState& s = dialogs.shown()[0].atStart;
  for (int id : {138, 140, 142, 144}) EXPECT_FALSE(s.at(id).enabled) << id;
  EXPECT_TRUE(s.at(160).enabled);

  // The polyline itself has no length or width to set, but moves and turns.
  dialogs.expect("EditCadItem", plat::DialogScript().click(IDCANCEL));
  EXPECT_EQ(DoEditCadDlg(win, P), 0);
  const plat::DialogState& w = dialogs.shown()[1].atStart;
  EXPECT_FALSE(w.at(142).enabled);
  EXPECT_FALSE(w.at(144).enabled);
  EXPECT_TRUE(w.at(138).enabled);
  // The length field must be blank as well, not just disabled.
  EXPECT_EQ(w.at(143).text, "");
}

TEST_F(editItemCase, ABoxMovesByTheTypedDistancesAndTakesTheTypedWidth) {
  box* b = new box(seg(0, 0, 10, 0), 4);
  // The inspect step clears button 109 in the open dialog before the distances are typed. From a
  // start at 0,0 the typed 10 and 5 then become the new position, and the width goes from 4 to 8
  // with the length still 10.
  dialogs.expect("EditCadItem", plat::DialogScript()
                                    .inspect([](HWND d) { CheckDlgButton(d, 109, 0); })
                                    .click(138)
                                    .type(111, "10")
                                    .type(112, "5")
                                    .click(144)
                                    .type(145, "8")
                                    .click(IDOK));
  EXPECT_EQ(DoEditCadDlg(win, b), 1);
  ASSERT_EQ(dialogs.pending(), 0);
  EXPECT_NEAR(b->location::x, 10.0, 1e-9);
  EXPECT_NEAR(b->location::y, 5.0, 1e-9);
  EXPECT_NEAR(b->height, 8.0, 1e-9);
  EXPECT_NEAR(b->length, 10.0, 1e-9);
}

TEST_F(editItemCase, APercentMoveIsRefusedWithAMessageAndMovesNothing) {
  line* l = addLine(0, 0, 6, 0);
  // Emptied first so that the count below covers messages from this dialog alone.
  boxes.clear();
  dialogs.expect("EditCadItem", plat::DialogScript()
                                    .inspect([](HWND d) { CheckDlgButton(d, 109, 0); })
                                    .click(138)
                                    .type(111, "50%")
                                    .click(IDOK));
  // The dialog still ends with 1, so the refusal shows in the message box and in the unmoved
  // start, not in the return value.
  EXPECT_EQ(DoEditCadDlg(win, l), 1);
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_NEAR(l->getLoc(startEnd).x, 0.0, 1e-9);
}

// The command returns 1 whether or not a dialog opens, so the number of dialogs shown is what
// tells the two calls apart. No script is queued for the second call.
TEST_F(editItemCase, TheEditCommandOpensTheDialogOnTheMarkedFigureOnly) {
  line* l = addLine(0, 0, 6, 0);
  int16 mode = 200;
  dialogs.expect("EditCadItem", plat::DialogScript().click(IDCANCEL));
  EXPECT_EQ(DoWMCadCom(win, 267, mode, l), 1);
  EXPECT_EQ(dialogs.shown().size(), 1u);
  // Not a figure of the drawing: nothing opens.
  line stray;
  EXPECT_EQ(DoWMCadCom(win, 267, mode, &stray), 1);
  EXPECT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(mode, 200);
}

}  // namespace
