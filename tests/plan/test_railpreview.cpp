// The railing dialog's 3D preview: a piece of railing of the style being chosen, drawn again at
// once when the style changes, that never joins the plan.
#include <gtest/gtest.h>

#include "plan/walldlg.h"
#include "planfixture.h"
#include "../support/panepixels.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace {

// Gives the pixels for comparing two pictures and, through inked, how many were drawn on, so that
// two blank panes cannot pass as a result.
std::vector<COLORREF> pane(HWND dlg, int& inked) {
  paneShot s = takePane(dlg);
  inked = s.inked;
  return s.px;
}

}  // namespace

// The script is set up before DoRailDlg is called, and its steps run while that call is busy: look
// at the first style, click another, look again, cancel.
TEST(RailPreview, ShowsTheStyleBeingChosenAndLeavesThePlanAlone) {
  planFixture f;
  plat::ScriptedDialogs dialogs;
  wall* w = f.stroke(0, 0, 200, 0, 4.0, wfRailing);
  ASSERT_NE(w, nullptr);
  w->railStyle = rsBalusters;
  const int walls = f.wallCount();
  int inkBalusters = 0, inkSolid = 0, wallsDuring = -1;
  std::vector<COLORREF> balusters, solid;
  dialogs.expect("RailSpec", plat::DialogScript()
                                 .inspect([&](HWND dlg) {
                                   balusters = pane(dlg, inkBalusters);
                                   // Counted while the dialog is open. A preview wall that joined
                                   // the plan and left it on closing would escape the count made
                                   // afterwards.
                                   wallsDuring = f.wallCount();
                                 })
                                 .click(102)
                                 .inspect([&](HWND dlg) { solid = pane(dlg, inkSolid); })
                                 .click(IDCANCEL));
  EXPECT_EQ(DoRailDlg(nullptr, nullptr, w), 0);
  // One dialog shown and no problem noted mean that the script ran as written; without that the
  // two pictures could be empty vectors.
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_GT(inkBalusters, 20) << "posts, rails and balusters";
  EXPECT_GT(inkSolid, 20);
  EXPECT_NE(balusters, solid) << "a solid railing is drawn at once";
  EXPECT_EQ(wallsDuring, walls) << "the preview's piece of railing is no wall of the plan";
  EXPECT_EQ(f.wallCount(), walls);
  EXPECT_EQ(f.faults(), "");
  EXPECT_EQ(w->railStyle, rsBalusters) << "Cancel keeps the style";
}
