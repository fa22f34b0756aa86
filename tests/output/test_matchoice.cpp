// The materials window's choice of categories and the build from an area: the dialog offers only
// the categories a user may choose, its OK decides what the next load shows, and a rectangle
// dragged in the plan counts only what lies inside it.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "geometry/messages.h"
#include "matshell.h"
#include "output/materiallist.h"
#include "output/matsheet.h"
#include "platform/dialog.h"
#include "platform/menu.h"

namespace {

struct MatChoice : matShell<shellFixture> {
  void SetUp() override {
    shellFixture::SetUp();
    cG->progDir = VANDOTES_PROGRAM_DIR "/";
    errInit();
  }
  materialList* list() { return pl()->matList; }
  // Every counted line: category, size and item to count.
  using Lines = std::map<std::tuple<int, std::string, std::string>, int>;
  Lines lines() {
    Lines out;
    for (int c = 0; c < kMatCategories; ++c)
      for (int i = 0; const matRecord* r = list()->record(c, i); ++i)
        if (r->count > 0) out[{c, r->sizeText, r->itemText}] += r->count;
    return out;
  }
  bool saidText(const char* part) {
    for (const auto& b : boxes.shown())
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(MatChoice, theDialogOffersTheVisibleCategoriesAndItsOkDecidesTheNextLoad) {
  box(0);
  activatePlan();
  command(560);
  const int s = sheetSlot();
  ASSERT_GE(s, 0);
  EXPECT_FALSE(GetMenuState(cG->hMainMenu, 406, MF_BYCOMMAND) & MF_GRAYED) << "Show Items reaches the sheet's choice";
  // A group that is shown now, to be unchecked.
  int dropped = -1;
  for (int g = 0; g < list()->sheet->groupCount && dropped < 0; ++g) dropped = list()->sheet->groups[g].groupCategory;
  ASSERT_GE(dropped, 0);
  ASSERT_FALSE(matHide[dropped]);
  list()->shownMask = 0xFFFFFFFFu & ~(1u << catDoors);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowMatItems", plat::DialogScript()
                                     .inspect([&](HWND dlg) {
                                       for (int c = 0; c < kMatUsedCategories; ++c) {
                                         HWND box = GetDlgItem(dlg, 100 + c);
                                         ASSERT_TRUE(box) << c;
                                         EXPECT_EQ(IsWindowVisible(box) != 0, matHide[c] == 0) << c;
                                       }
                                     })
                                     .click(100 + dropped)
                                     .click(IDOK));
  SendMessage(wA[s].hWnd, WM_COMMAND, 406, 0);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const auto& shown = dialogs.shown()[0];
  EXPECT_EQ(shown.result, 1);
  EXPECT_EQ(shown.atStart.at(100 + catFraming).text, "Framing");
  EXPECT_EQ(shown.atStart.at(100 + catFraming).check, 1);
  EXPECT_EQ(shown.atStart.at(100 + catDoors).check, 0) << "a category left out is unchecked";
  const matRecord* kept = list()->record(dropped, 0);
  ASSERT_TRUE(kept);
  const int count = kept->count;
  // Hidden categories, the unchecked ones and the bits that name no category are cleared.
  uint32 expected = 0;
  for (int c = 0; c < kMatUsedCategories; ++c)
    if (!matHide[c] && c != dropped && c != catDoors) expected |= 1u << c;
  EXPECT_EQ(list()->shownMask, expected);
  // The change shows at the next load: the group goes, its records stay.
  bool stillThere = false;
  for (int g = 0; g < list()->sheet->groupCount; ++g) stillThere |= list()->sheet->groups[g].groupCategory == dropped;
  EXPECT_TRUE(stillThere) << "nothing changes before the rebuild";
  SendMessage(wA[s].hWnd, WM_COMMAND, 561, 0);
  for (int g = 0; g < list()->sheet->groupCount; ++g) EXPECT_NE(list()->sheet->groups[g].groupCategory, dropped);
  EXPECT_EQ(list()->record(dropped, 0)->count, count);
  EXPECT_EQ(list()->record(dropped, 0)->sheetRow, -1);
}

TEST_F(MatChoice, cancelKeepsTheChoice) {
  box(0);
  activatePlan();
  command(560);
  const int s = sheetSlot();
  ASSERT_GE(s, 0);
  const uint32 before = list()->shownMask;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowMatItems", plat::DialogScript().click(100 + catFraming).click(IDCANCEL));
  SendMessage(wA[s].hWnd, WM_COMMAND, 406, 0);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].result, 0);
  EXPECT_EQ(list()->shownMask, before);
}

TEST_F(MatChoice, anAreaDraggedInThePlanCountsOnlyWhatIsInside) {
  // What the left room alone lists.
  box(0);
  activatePlan();
  command(561);
  ASSERT_TRUE(list());
  const Lines leftAlone = lines();
  ASSERT_FALSE(leftAlone.empty());
  SendMessage(wA[sheetSlot()].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  // A second room well apart; the whole floor lists more.
  box(480);
  activatePlan();
  command(561);
  EXPECT_NE(lines(), leftAlone);
  SendMessage(wA[sheetSlot()].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();

  activatePlan();
  const int16 before = cState;
  command(562);
  EXPECT_EQ(cState, 562);
  const int16 sheetBefore = static_cast<int16>(sheetSlot());
  ASSERT_LT(sheetBefore, 0);
  // Around the left room, clear of the right one.
  stroke(0, -40, 200, 320, -60);
  EXPECT_EQ(cState, before) << "the former mode comes back";
  EXPECT_EQ(eState, nullptr);
  ASSERT_GE(sheetSlot(), 0) << "the result is shown";
  EXPECT_EQ(list()->builtFromArea, 1);
  EXPECT_NEAR(list()->buildArea.left, -40, 2);
  EXPECT_NEAR(list()->buildArea.right, 320, 2);
  EXPECT_NEAR(list()->buildArea.top, 200, 2);
  EXPECT_NEAR(list()->buildArea.bottom, -60, 2);
  EXPECT_EQ(lines(), leftAlone);
  // A rebuild from the window keeps to the area.
  SendMessage(wA[sheetSlot()].hWnd, WM_COMMAND, 561, 0);
  EXPECT_EQ(list()->builtFromArea, 0) << "Build from Plan in the window builds the whole floor";
}

TEST_F(MatChoice, anAreaCannotBePickedInTheMaterialsWindow) {
  box(0);
  activatePlan();
  command(560);
  const int s = sheetSlot();
  ASSERT_GE(s, 0);
  SendMessage(wA[s].hWnd, WM_COMMAND, 562, 0);
  EXPECT_TRUE(saidText("cannot be picked in the materials window"));
  EXPECT_NE(cState, 562);
}

}  // namespace
