// Color... of the fireplace dialog: the one colour of a fireplace in a wall (its trim colour) and
// of a free-standing one (its cabinet body colour), the shaded preview, and Cancel turned Close.
#include <gtest/gtest.h>

#include "cabinets/cabdlg.h"
#include "cabinets/fireplacec.h"
#include "cabtoolfixture.h"
#include "items/fireplace.h"
#include "items/openingdlg.h"
#include "platform/dialog.h"
#include "view3d/viewscene.h"

namespace {

// A dialog is recorded when it ends: the colour dialog before the fireplace dialog.
const plat::ScriptedDialogs::Shown& named(const plat::ScriptedDialogs& d, const std::string& name) {
  // The result refers into d's own list, so d must outlive it. If the name is missing, the static
  // empty record keeps the reference valid and the test goes on, marked as failed.
  for (const auto& s : d.shown())
    if (s.name == name) return s;
  static const plat::ScriptedDialogs::Shown none;
  ADD_FAILURE() << name << " was not shown";
  return none;
}

}  // namespace

TEST(FireColors, AFireplaceInAWallKeepsAConfirmedColourThroughCancel) {
  cabToolFixture f;
  plat::ScriptedDialogs dialogs;
  wall* w = f.stroke(0, 0, 300, 0, 4.5);
  auto* fo = new firePlaceO(100, 200, leftSide, w, rightSide);
  w->openAdd(fo);
  ASSERT_EQ(fo->trimColor, 255);
  // Stays -1 if the inspect step never runs or finds no preview scene, so neither case can pass
  // for a shaded preview.
  int shaded = -1;
  // Click 118 opens FireColors while FireSpec is still running, so the inspect step sees the
  // preview after the colour was confirmed. Both scripts must be registered before DoFireDlg,
  // which returns only when the dialogs have ended.
  dialogs.expect("FireSpec", plat::DialogScript()
                                 .click(118)
                                 .inspect([&](HWND) {
                                   viewScene* s = openingPreviewScene();
                                   shaded = s ? s->shaded : -1;
                                 })
                                 .click(IDCANCEL));
  dialogs.expect("FireColors", plat::DialogScript().type(20, "5").click(IDOK));
  // The return value is 0 for Cancel although the colour has already been stored, so a caller
  // can't read 0 as "nothing changed".
  EXPECT_EQ(DoFireDlg(nullptr, nullptr, fo), 0);
  ASSERT_EQ(dialogs.shown().size(), 2u);
  for (const auto& d : dialogs.shown()) EXPECT_EQ(d.problem, "") << d.name;
  const auto& colours = named(dialogs, "FireColors");
  EXPECT_EQ(colours.caption, "Assign Colors");
  ASSERT_TRUE(colours.atStart.count(20));
  EXPECT_NE(colours.atStart.at(20).text.find("(D)"), std::string::npos) << "the plan's colour while none is set";
  EXPECT_EQ(named(dialogs, "FireSpec").atEnd.at(IDCANCEL).text, "Close");
  EXPECT_EQ(shaded, 1);
  EXPECT_EQ(fo->trimColor, 4) << "shown 1 to 40, kept 0 to 39; Cancel keeps it";
}

TEST(FireColors, ACancelledColourDialogChangesNothing) {
  cabToolFixture f;
  plat::ScriptedDialogs dialogs;
  wall* w = f.stroke(0, 0, 300, 0, 4.5);
  auto* fo = new firePlaceO(100, 200, leftSide, w, rightSide);
  w->openAdd(fo);
  // Colour 7 is shown as 8. Had the typed 12 been taken, 11 would be stored.
  fo->trimColor = 7;
  // FireSpec itself ends with OK here, so an unchanged trimColor is due to the cancelled colour
  // dialog alone. The button also still reads Cancel, as nothing was confirmed that it could no
  // longer undo.
  dialogs.expect("FireSpec", plat::DialogScript().click(118).click(IDOK));
  dialogs.expect("FireColors", plat::DialogScript().type(20, "12").click(IDCANCEL));
  EXPECT_EQ(DoFireDlg(nullptr, nullptr, fo), 1);
  ASSERT_EQ(dialogs.shown().size(), 2u);
  EXPECT_EQ(named(dialogs, "FireColors").atStart.at(20).text, "8");
  EXPECT_EQ(named(dialogs, "FireSpec").atEnd.at(IDCANCEL).text, "Cancel");
  EXPECT_EQ(fo->trimColor, 7);
}

TEST(FireColors, AFreeStandingFireplaceColoursItsBody) {
  cabToolFixture f;
  plat::ScriptedDialogs dialogs;
  // The fireplace has to be in the plan's cabinet list and know its index there, as a placed one
  // would.
  auto* fc = cHeapNew(new firePlaceC(location(100, 100), 36), 5);
  fc->listIndex = static_cast<int16>(f.p.cabList.pAdd(fc));
  // All the slots start at 255, so a colour written to the wrong one shows up in the checks below.
  for (BYTE& c : fc->colors) c = 255;
  int shaded = -1;
  dialogs.expect("FireSpec", plat::DialogScript()
                                 .click(118)
                                 .inspect([&](HWND) {
                                   viewScene* s = cabPreviewScene();
                                   shaded = s ? s->shaded : -1;
                                 })
                                 .click(IDOK));
  dialogs.expect("FireColors", plat::DialogScript().type(20, "3").click(IDOK));
  EXPECT_EQ(DoFireDlg(nullptr, nullptr, nullptr, fc), 1);
  for (const auto& d : dialogs.shown()) EXPECT_EQ(d.problem, "") << d.name;
  EXPECT_EQ(shaded, 1);
  // The typed 3 is kept as 2, in slot 1 only; its neighbours keep 255.
  EXPECT_EQ(fc->colors[1], 2);
  EXPECT_EQ(fc->colors[0], 255);
  EXPECT_EQ(fc->colors[2], 255);
}
