// CAD mode in a plan window: a double click on a reference point opens its typed move, and a
// point moved from the end of a box's side runs along that side.
#include "CADN/box.h"
#include "CADN/caddialogs.h"
#include "CADN/picture.h"
#include "CADN/point.h"
#include "platform/dialog.h"
#include "shellfixture.h"

namespace {

using CadPointDialogs = shellFixture;

TEST_F(CadPointDialogs, aDoubleClickOnAPointMakesItCurrentAndOpensMovePoint) {
  HWND w = wA[0].hWnd;
  command(660);
  picture* pic = planOf(0)->cadPict;
  ASSERT_NE(pic, nullptr);
  command(201);
  // Two clicks leave two reference points, at x = 0 and x = 48, and the later one is current. The
  // double click below must therefore change the current point before the move.
  for (double x : {0.0, 48.0}) {
    press(w, dev(0, x, 0));
    release(w, dev(0, x, 0));
    plat::pumpMessages();
  }
  ASSERT_NE(pic->currentPoint(), nullptr);
  // The coordinates are copied now because currentPoint() gives another point after the double
  // click.
  const location second(pic->currentPoint()->x, pic->currentPoint()->y);
  // Back in select mode, so that the double click picks a point and does not start a line or place
  // a point.
  command(200);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("MovePoint", plat::DialogScript()
                                  .inspect([](HWND d) { CheckDlgButton(d, 109, 0); })
                                  .click(102)
                                  .type(111, "0")
                                  .type(112, "12")
                                  .click(IDOK));
  const POINT at = dev(0, 0, 0);
  SendMessage(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  plat::pumpMessages();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.pending(), 0);
  point* cur = pic->currentPoint();
  ASSERT_NE(cur, nullptr);
  // The typed 0 and 12 count from the clicked point, giving (0, 12); moving the later point would
  // give (48, 12). Half an inch is allowed because the clicks fall on whole pixels.
  EXPECT_NEAR(cur->x, 0.0, 0.5);
  EXPECT_NEAR(cur->y, 12.0, 0.5) << "the clicked point moved, not the one made last";
  EXPECT_GT(std::hypot(cur->x - second.x, cur->y - second.y), 1.0);
  EXPECT_EQ(eState, nullptr);
}

TEST_F(CadPointDialogs, aPointOnABoxSideMovesAlongThatSideFromItsNearerEnd) {
  HWND w = wA[0].hWnd;
  command(660);
  picture* pic = planOf(0)->cadPict;
  new box(pvector(location(0, 0), location(10, 0), 1), 4);
  // The box is 4 deep about y = 0, so (2, 2) lies on its side y = 2, nearer the end at x = 0.
  pic->placePoint(w, location(2.0, 2.0), 1);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("MovePoint", plat::DialogScript().click(104).type(111, "25%").click(IDOK));
  EXPECT_EQ(DoNewCadDlg(w, 251), 1);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_TRUE(dialogs.shown()[0].atStart.at(104).enabled);
  ASSERT_NE(pic->currentPoint(), nullptr);
  // 25% of the side's 10 inches, from the end at x = 0, is 2.5; from the far end it would be 7.5,
  // and from the point itself 4.5.
  EXPECT_NEAR(pic->currentPoint()->x, 2.5, 1e-9);
  EXPECT_NEAR(pic->currentPoint()->y, 2.0, 1e-9);
}

}  // namespace
