// The CAD drawing's grid entry and snap distance follow the window: the print layout snaps to the
// fine entry and its CAD Setup edits that entry, a plan window goes back to the first, and the
// snap distance stays 1 % of the view's width after a resize or a zoom.
#include "CADN/picture.h"
#include "geometry/devtrans.h"
#include "plan/plantools.h"
#include "platform/dialog.h"
#include "pdffixture.h"

namespace {

struct CadGridEntry : pdfPrintFixture {
  CadGridEntry() : pdfPrintFixture("vandotes_gridentry_test.pdf") {}
  int16 savedGrid[2] = {picture::mGrid[0], picture::mGrid[1]};
  void TearDown() override {
    picture::mGrid[0] = savedGrid[0];
    picture::mGrid[1] = savedGrid[1];
    pdfPrintFixture::TearDown();
    picture::gI = 0;
  }
  // A changed plan keeps its window when the layout opens a new one.
  void openLayout() {
    installPlanTools();
    cState = 360;
    stroke(0, 0, 0, 240, 0);
    ASSERT_EQ(walls(0), 1);
    command(223);
    ASSERT_GT(printWindNo, 0);
    ASSERT_NE(wA[0].hWnd, nullptr);
  }
  void activate(int slot) {
    SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[slot].hWnd), 0);
    plat::pumpMessages();
  }
  // 1 % of the width of the slot's view, in inches.
  static double onePercentOf(int slot) {
    auto* v = static_cast<devTrans*>(wA[slot].conv);
    return v->devWidth / v->devOvrLog() * 0.01;
  }
};

TEST_F(CadGridEntry, theLayoutSnapsToTheFineEntryAndAPlanWindowToTheFirst) {
  openLayout();
  EXPECT_EQ(picture::gI, 1) << "the new layout window is active";
  EXPECT_NEAR(picture::gSnapDist, onePercentOf(printWindNo), 1e-9);
  activate(0);
  EXPECT_EQ(picture::gI, 0);
  EXPECT_NEAR(picture::gSnapDist, onePercentOf(0), 1e-9);
  activate(printWindNo);
  EXPECT_EQ(picture::gI, 1);
}

TEST_F(CadGridEntry, cadSetupInTheLayoutEditsTheFineEntryOnly) {
  openLayout();
  picture::mGrid[0] = 16;
  picture::mGrid[1] = 1;
  plat::ScriptedDialogs dialogs;
  std::string shown;
  dialogs.expect("CadSetup", plat::DialogScript()
                                 .inspect([&shown](HWND d) {
                                   char buf[32] = "";
                                   GetDlgItemText(d, 110, buf, sizeof buf);
                                   shown = buf;
                                 })
                                 .click(108)
                                 .type(110, "1/8")
                                 .click(IDOK));
  command(266);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_NE(shown.find("1/16"), std::string::npos) << "the layout's step is shown, not the plan's inch: " << shown;
  EXPECT_EQ(picture::mGrid[1], 2);
  EXPECT_EQ(picture::mGrid[0], 16) << "the plan windows' step is untouched";
}

TEST_F(CadGridEntry, aResizeOrAZoomTakesTheSnapDistanceOfTheWindowsOwnView) {
  HWND w = wA[0].hWnd;
  ShowWindow(w, SW_RESTORE);
  // Left by another window: the resize puts this window's own values back.
  picture::gSnapDist = 0.5;
  picture::gI = 1;
  MoveWindow(w, 0, 0, 400, 500, TRUE);
  plat::pumpMessages();
  EXPECT_NEAR(picture::gSnapDist, onePercentOf(0), 1e-9);
  EXPECT_EQ(picture::gI, 0);
  // A zoom box half the window wide doubles the scale.
  command(401);
  const double wide = picture::gSnapDist;
  auto* v = static_cast<devTrans*>(wA[0].conv);
  const int x0 = v->devWidth / 4, x1 = v->devWidth * 3 / 4, y0 = v->devHeight / 4, y1 = v->devHeight * 3 / 4;
  press(w, POINT{x0, y0});
  move(w, POINT{x1, y1});
  release(w, POINT{x1, y1});
  plat::pumpMessages();
  EXPECT_NEAR(picture::gSnapDist, onePercentOf(0), 1e-9);
  EXPECT_LT(picture::gSnapDist, wide * 0.75);
  EXPECT_EQ(picture::gI, 0);
}

}  // namespace
