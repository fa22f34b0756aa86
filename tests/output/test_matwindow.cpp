// The materials window on a small plan: the list's lines in the sheet's cells, prices edited and
// the totals worked out again, the edits read back, a rebuild after the plan changed, and the
// window's commands.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "geometry/messages.h"
#include "matshell.h"
#include "output/materiallist.h"
#include "output/matsheet.h"
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "platform/spreadkit.h"

namespace {

struct MatWindow : matShell<shellFixture> {
  void SetUp() override {
    shellFixture::SetUp();
    cG->progDir = VANDOTES_PROGRAM_DIR "/";  // the messages are the program's own
    errInit();
  }
  HWND sheet() const {
    const int s = sheetSlot();
    return s < 0 ? nullptr : GetDlgItem(wA[s].hWnd, kSheetControl);
  }
  void open() {
    box();
    makeSlotCurrent(&wA[0]);
    SendMessage(wA[0].hWnd, WM_MDIACTIVATE, 0, 0);
    SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[0].hWnd), 0);
    command(560);
  }
  static std::string cell(HWND h, int col, int row) {
    char b[64];
    SSGETDATA(h, col, row, b, sizeof b);
    return b;
  }
  static double number(HWND h, int col, int row) { return std::atof(cell(h, col, row).c_str()); }
  materialList* list() { return pl()->matList; }
  // The rows of the shown records, in sheet order.
  std::vector<std::pair<int, const matRecord*>> shownRows() {
    std::vector<std::pair<int, const matRecord*>> out;
    for (int c = 0; c < kMatCategories; ++c)
      for (int i = 0; const matRecord* r = list()->record(c, i); ++i)
        if (r->sheetRow > 0) out.push_back({r->sheetRow, r});
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return out;
  }
};

TEST_F(MatWindow, theWindowShowsTheListsLinesInGroups) {
  open();
  HWND h = sheet();
  ASSERT_TRUE(h) << "the materials window holds its sheet";
  EXPECT_EQ(title(wA[sheetSlot()].hWnd).find("Materials") != std::string::npos, true);
  ASSERT_NE(list(), nullptr);
  EXPECT_GT(list()->itemsListed, 0);
  const auto rows = shownRows();
  ASSERT_EQ(static_cast<int>(rows.size()), list()->itemsListed);
  EXPECT_EQ(rows.front().first, 2) << "row 1 stays empty";
  EXPECT_EQ(cell(h, 1, 1), "");
  for (const auto& [row, r] : rows) {
    EXPECT_EQ(cell(h, 2, row), r->sizeText) << row;
    EXPECT_EQ(cell(h, 3, row), r->itemText) << row;
    EXPECT_EQ(cell(h, 4, row), std::to_string(r->count)) << row;
    EXPECT_FALSE(cell(h, 1, row).empty());
  }
  // Each group: its ID numbers from 1, its subtotal row when it has two or more lines, one empty
  // row before the next.
  int groups = 0;
  for (int g = 0; g < list()->sheet->groupCount; ++g) {
    const auto& e = list()->sheet->groups[g];
    ++groups;
    EXPECT_EQ(cell(h, 1, e.firstRow), matLineId(e.groupCategory, 1));
    EXPECT_EQ(cell(h, 1, e.lastRow), matLineId(e.groupCategory, e.lastRow - e.firstRow + 1));
    if (e.lastRow > e.firstRow) {
      EXPECT_EQ(cell(h, 3, e.lastRow + 1), "Subtotal: ");
      EXPECT_STREQ(plat::ssFormula(h, 7, e.lastRow + 1),
                   ("#" + std::to_string(e.firstRow) + ":#" + std::to_string(e.lastRow)).c_str());
    }
    EXPECT_EQ(cell(h, 2, e.firstRow - 1), "") << "the empty row before the group";
  }
  ASSERT_GE(groups, 1);
  const int rowsNow = list()->sheet->rows;
  EXPECT_EQ(plat::ssMaxRows(h), rowsNow);
  EXPECT_EQ(cell(h, 3, rowsNow), "TOTAL:");
  // The grand total sums the groups' terms: a subtotal cell, or the one line of a group.
  std::string terms;
  for (int g = 0; g < list()->sheet->groupCount; ++g) {
    const auto& e = list()->sheet->groups[g];
    if (!terms.empty()) terms += '+';
    terms += "G" + std::to_string(e.lastRow > e.firstRow ? e.lastRow + 1 : e.lastRow);
  }
  EXPECT_STREQ(plat::ssFormula(h, 7, rowsNow), terms.c_str());
  EXPECT_EQ(cell(h, 3, rowsNow - 1), "") << "one empty row before the total";
  // Lines without a price cost nothing yet.
  EXPECT_EQ(number(h, 7, rowsNow), 0.0);
  // ID, size and total columns are locked; item, count and price are not.
  EXPECT_TRUE(plat::ssLocked(h, 1, rows.front().first));
  EXPECT_TRUE(plat::ssLocked(h, 7, rows.front().first));
  EXPECT_FALSE(plat::ssLocked(h, 6, rows.front().first));
}

TEST_F(MatWindow, aPriceEditedRecalculatesTheTotalsAndReadsBack) {
  open();
  HWND h = sheet();
  ASSERT_TRUE(h);
  const auto rows = shownRows();
  ASSERT_GE(rows.size(), 2u);
  const int a = rows[0].first, b = rows[1].first;
  const int countA = rows[0].second->count, countB = rows[1].second->count;
  ASSERT_TRUE(plat::ssUserEdit(h, 6, a, "1.05"));
  EXPECT_EQ(cell(h, 6, a), "1.05");
  EXPECT_NEAR(number(h, 7, a), countA * 1.05, 0.005);
  const int total = list()->sheet->rows;
  EXPECT_NEAR(number(h, 7, total), countA * 1.05, 0.005);
  ASSERT_TRUE(plat::ssUserEdit(h, 6, b, "400"));
  EXPECT_NEAR(number(h, 7, total), countA * 1.05 + countB * 400.0, 0.005);
  // What a cell refuses leaves it as it was: a locked total, a count past 9999, a text for a price.
  EXPECT_FALSE(plat::ssUserEdit(h, 7, a, "5"));
  EXPECT_FALSE(plat::ssUserEdit(h, 4, a, "12000"));
  EXPECT_FALSE(plat::ssUserEdit(h, 6, a, "cheap"));
  EXPECT_EQ(cell(h, 6, a), "1.05");
  ASSERT_TRUE(plat::ssUserEdit(h, 3, a, "An item text of thirty letters"));
  list()->matReadOut();
  EXPECT_EQ(rows[0].second->priceCents, 105);
  EXPECT_EQ(rows[1].second->priceCents, 40000);
  EXPECT_STREQ(rows[0].second->itemText, "An item text of thir") << "cut to 20 characters";
  // A count edited changes the line's cost and the count read back.
  ASSERT_TRUE(plat::ssUserEdit(h, 4, a, "10"));
  EXPECT_NEAR(number(h, 7, a), 10.5, 0.005);
  list()->matReadOut();
  EXPECT_EQ(rows[0].second->count, 10);
}

TEST_F(MatWindow, aRebuildAfterThePlanChangedKeepsThePrices) {
  open();
  HWND h = sheet();
  ASSERT_TRUE(h);
  const auto before = shownRows();
  ASSERT_FALSE(before.empty());
  const matRecord* first = before[0].second;
  ASSERT_TRUE(plat::ssUserEdit(h, 6, before[0].first, "2.50"));
  int framingBefore = 0;
  for (const auto& [row, r] : before) framingBefore += r->count;
  // Another room beside the first.
  wall(240, 0, 480, 0);
  wall(480, 0, 480, 144);
  wall(480, 144, 240, 144);
  SendMessage(wA[sheetSlot()].hWnd, WM_COMMAND, 561, 0);
  plat::pumpMessages();
  ASSERT_EQ(sheet(), h) << "the same window, loaded anew";
  const auto after = shownRows();
  int framingAfter = 0;
  for (const auto& [row, r] : after) framingAfter += r->count;
  EXPECT_GT(framingAfter, framingBefore);
  EXPECT_EQ(first->priceCents, 250) << "the price edited survives the rebuild";
  EXPECT_EQ(cell(h, 6, first->sheetRow), "2.50");
  for (const auto& [row, r] : after) EXPECT_EQ(cell(h, 4, row), std::to_string(r->count));
}

TEST_F(MatWindow, aHiddenCategoryLeavesTheSheetAndStaysInTheList) {
  open();
  const auto rows = shownRows();
  ASSERT_FALSE(rows.empty());
  int hidden = -1;
  for (int c = 0; c < kMatCategories && hidden < 0; ++c)
    if (list()->record(c, 0) && list()->record(c, 0)->sheetRow > 0) hidden = c;
  ASSERT_GE(hidden, 0);
  const int count = list()->record(hidden, 0)->count;
  list()->shownMask &= ~(1u << hidden);
  SendMessage(wA[sheetSlot()].hWnd, WM_COMMAND, 561, 0);
  EXPECT_EQ(list()->record(hidden, 0)->sheetRow, -1) << "no row is read back for it";
  EXPECT_EQ(list()->record(hidden, 0)->count, count);
  for (int g = 0; g < list()->sheet->groupCount; ++g) EXPECT_NE(list()->sheet->groups[g].groupCategory, hidden);
}

TEST_F(MatWindow, theWindowsCommandsAndItsClose) {
  open();
  const int s = sheetSlot();
  ASSERT_GE(s, 0);
  command(560);
  EXPECT_NE(std::find_if(boxes.shown().begin(), boxes.shown().end(),
                         [](const auto& b) { return b.text.find("open already") != std::string::npos; }),
            boxes.shown().end());
  // Export, now that the window has listed the items.
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/mats.TXT";
  plat::ScriptedFileDialogs files;
  files.choose(path);
  SendMessage(wA[s].hWnd, WM_COMMAND, 563, 0);
  std::ifstream f(path, std::ios::binary);
  std::stringstream text;
  text << f.rdbuf();
  int lines = 0;
  for (char ch : text.str()) lines += ch == '\n';
  EXPECT_EQ(lines, list()->itemsListed);
  // Closing the window frees its state; the list stays with the plan.
  materialList* l = list();
  SendMessage(wA[s].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  EXPECT_EQ(l->sheet, nullptr);
  EXPECT_EQ(pl()->matList, l);
  EXPECT_GT(l->itemsListed, 0);
}

}  // namespace
