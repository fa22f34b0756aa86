// The View Angle dialog on the overview of a one-room plan: the boxes that open checked, OK
// turning, tilting and moving the eye about the point at the window's centre, Cancel leaving
// the view as it was, scroll bars kept in range, and a plan window refused with its message.
#include <cmath>

#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/windarray.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"
#include "viewanglefixture.h"

namespace {

// The script is queued before command(417), since its clicks and inspections run while the dialog
// is up. The checks after the command then read the view as OK left it.
TEST_F(ViewAngle, OkTurnsTiltsAndMovesTheEyeFromTheChosenBoxes) {
  devTrans3* t = view();
  ASSERT_NE(t, nullptr);
  const float w0 = width();
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ViewSetup", plat::DialogScript()
                                  .inspect([](HWND d) {
                                    const plat::DialogState s = plat::readDialog(d);
                                    EXPECT_EQ(s.at(122).check, 1) << "the distance opens in the middle";
                                    // A sum of 0 shows that neither neighbour is checked, so the
                                    // three distance boxes open with exactly one choice.
                                    EXPECT_EQ(s.at(121).check + s.at(123).check, 0);
                                    EXPECT_EQ(GetScrollPos(GetDlgItem(d, 120), SB_CTL), 100);
                                  })
                                  .click(102)
                                  .click(113)
                                  .click(123)
                                  .inspect([](HWND d) {
                                    const plat::DialogState s = plat::readDialog(d);
                                    EXPECT_EQ(s.at(122).check, 0) << "the box last checked on a bar is unchecked";
                                    // Box 102 has moved this bar to 90, the same number that
                                    // vAngle must hold after OK.
                                    EXPECT_EQ(GetScrollPos(GetDlgItem(d, 100), SB_CTL), 90);
                                  })
                                  .click(IDOK));
  command(417);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_FLOAT_EQ(t->vAngle, 90.0f) << "an elevation";
  EXPECT_FLOAT_EQ(t->hAngle, 0.0f) << "seen from the front";
  EXPECT_FLOAT_EQ(t->viewZoom, 100.0f);
  // The product w0 * 12 is taken first, in float, so no integer division cuts 12/7 down to 1. A
  // starting width of 700 has to become 1200, give or take 7.
  EXPECT_NEAR(width(), w0 * 12 / 7, w0 * 0.01) << "Out takes the eye to 12/7 of its distance";
}

TEST_F(ViewAngle, OkWithNothingTouchedKeepsTheDistance) {
  const float w0 = width();
  devTrans3* t = view();
  const float v0 = t->vAngle;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ViewSetup", plat::DialogScript().click(IDOK));
  command(417);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_NEAR(width(), w0, w0 * 0.01);
  // Scroll bars hold whole numbers, so OK may cost the angle its fraction. From 35.6 the test
  // accepts 34 to 36, which covers both cutting to 35 and rounding to 36.
  EXPECT_NEAR(t->vAngle, std::trunc(v0), 1.0f);
}

TEST_F(ViewAngle, CancelLeavesTheViewAsItWas) {
  devTrans3* t = view();
  // These are copies because t points at the live view, which would show any change on both sides
  // of the comparison.
  const float h0 = t->hAngle, v0 = t->vAngle, z0 = t->viewZoom, w0 = width();
  plat::ScriptedDialogs dialogs;
  // Two boxes are clicked before the escape so that there are pending choices for Cancel to drop.
  dialogs.expect("ViewSetup", plat::DialogScript().click(101).click(121).escape());
  command(417);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].result, 0);
  // The comparisons are exact, with no tolerance: Cancel must not even recompute the view to
  // nearly the same values.
  EXPECT_EQ(t->hAngle, h0);
  EXPECT_EQ(t->vAngle, v0);
  EXPECT_EQ(t->viewZoom, z0);
  EXPECT_EQ(width(), w0);
}

TEST_F(ViewAngle, ScrollingMovesByOneOrTenAndStaysInRange) {
  devTrans3* t = view();
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ViewSetup", plat::DialogScript()
                                  .click(101)
                                  .inspect([](HWND d) {
                                    scroll(d, 100, SB_LINEUP);
                                    EXPECT_EQ(GetScrollPos(GetDlgItem(d, 100), SB_CTL), 0) << "not below 0";
                                    // A page adds 10 and a line adds 1, so starting from 0 the bar
                                    // reaches 11, a sum that needs both steps.
                                    scroll(d, 100, SB_PAGEDOWN);
                                    scroll(d, 100, SB_LINEDOWN);
                                    EXPECT_EQ(GetScrollPos(GetDlgItem(d, 100), SB_CTL), 11);
                                    // Scrolling off the preset position clears the box that had
                                    // set it.
                                    EXPECT_EQ(plat::readDialog(d).at(101).check, 0);
                                    scroll(d, 100, SB_ENDSCROLL);
                                    scroll(d, 110, SB_THUMBPOSITION, 400);
                                    EXPECT_EQ(GetScrollPos(GetDlgItem(d, 110), SB_CTL), 360) << "not above 360";
                                    EXPECT_EQ(plat::readDialog(d).at(115).check, 1);
                                    scroll(d, 110, SB_ENDSCROLL);
                                  })
                                  .click(IDOK));
  command(417);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_FLOAT_EQ(t->vAngle, 11.0f);
  // Half a turn may be stored as 180 or -180, which look the same way, so the sign is dropped.
  EXPECT_NEAR(std::fabs(t->hAngle), 180.0f, 0.5f) << "the right-hand Back";
}

TEST_F(ViewAngle, APlanWindowIsRefusedWithItsMessageAndNoDialog) {
  // The plan window must be current before the command is sent, as the refusal depends on it.
  planCurrent();
  plat::ScriptedDialogs dialogs;
  command(417);
  EXPECT_TRUE(dialogs.shown().empty());
  bool told = false;
  // The number may stand in the text or the caption of a box, and one match among the boxes shown
  // is enough.
  for (const auto& b : boxes.shown())
    if (b.text.find("25001") != std::string::npos || b.caption.find("25001") != std::string::npos) told = true;
  EXPECT_TRUE(told);
}

}  // namespace
