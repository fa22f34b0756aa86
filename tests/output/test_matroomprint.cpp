// The materials of one room, asked for with the room selected; the materials sheet printed on the
// printer, a job for each copy with the frame held off meanwhile, in a frame with grid lines and
// row numbers; and the materials window asked for again while it is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shell/pdffixture.h"
#include "matshell.h"
#include "output/materiallist.h"
#include "plan/plantools.h"
#include "output/matsheet.h"
#include "platform/dialog.h"
#include "platform/spreadkit.h"
#include "pagecapture.h"

namespace {

struct MatRoomPrint : matShell<pdfPrintFixture> {
  editGen* (*savedRoomTool)(location&, int) = shellTools::roomTool;
  MatRoomPrint() : matShell("vandotes_matprint_test.pdf") {}
  void SetUp() override {
    pdfPrintFixture::SetUp();
    installPlanTools();
    // A printer that takes a copy count, so that the dialog lets the user ask for copies.
    plat::PrinterDevice d = testPdfPrinter("Test PDF", pdf, kPageDpi, 8, 10);
    d.copies = true;
    useTestPrinters(frame, {d});
  }
  void TearDown() override {
    pdfPrintFixture::TearDown();
    shellTools::roomTool = savedRoomTool;
  }
  // Two rooms in a 20 by 12 foot outline, split 8 feet from its west end.
  void twoRooms() {
    box();
    wall(96, 0, 96, 144);
    pl()->updateRooms(1);
    activatePlan();
  }
  int sheetWindows() const {
    int n = 0;
    for (int i = 0; i < kWindowSlots; ++i) n += wA[i].hWnd && wA[i].kind == 4;
    return n;
  }
  bool shown(int number) const {
    const std::string n = std::to_string(number);
    for (const auto& b : boxes.shown())
      if (b.caption.find(n) != std::string::npos) return true;
    return false;
  }
  // Every count of the list, summed: how much was counted.
  long counted() {
    long n = 0;
    for (int c = 0; c < kMatCategories; ++c)
      for (int i = 0; const matRecord* r = pl()->matList->record(c, i); ++i)
        if (r->count > 0) n += r->count;
    return n;
  }
  // A click in select mode at a plan point of the first window.
  void click(double x, double y) {
    command(359);
    const POINT at = dev(0, x, y);
    press(wA[0].hWnd, at);
    release(wA[0].hWnd, at);
    plat::pumpMessages();
  }
};

TEST_F(MatRoomPrint, theSelectedRoomsMaterialsFillTheWindow) {
  twoRooms();
  click(48, 72);
  ASSERT_NE(eState, nullptr);
  ASSERT_EQ(eState->which(), cc::editRoom2) << "the click selected the small room";
  command(564);
  EXPECT_EQ(eState, nullptr) << "the room tool is ended";
  EXPECT_EQ(gMatRoom, nullptr);
  ASSERT_GE(sheetSlot(), 0);
  ASSERT_NE(pl()->matList, nullptr);
  const long room = counted();
  EXPECT_GT(room, 0);
  EXPECT_GT(pl()->matList->itemsListed, 0);
  // The same window rebuilt for the whole floor counts more.
  SendMessage(wA[sheetSlot()].hWnd, WM_COMMAND, 561, 0);
  EXPECT_GT(counted(), room);
  EXPECT_FALSE(shown(29302));
}

TEST_F(MatRoomPrint, withNoRoomSelectedTheUserIsToldAndAnyToolEnds) {
  twoRooms();
  for (bool wallSelected : {false, true}) {
    SCOPED_TRACE(wallSelected ? "a wall selected" : "nothing selected");
    boxes.clear();
    if (wallSelected) {
      click(240, 72);
      ASSERT_NE(eState, nullptr);
      ASSERT_NE(eState->which(), cc::editRoom2);
    }
    command(564);
    EXPECT_TRUE(shown(29302));
    EXPECT_EQ(eState, nullptr);
    EXPECT_EQ(sheetSlot(), -1) << "no window without a room";
  }
}

TEST_F(MatRoomPrint, theSheetPrintsOnceForEachCopyWithTheFrameHeldOff) {
  twoRooms();
  command(560);
  const int s = sheetSlot();
  ASSERT_GE(s, 0);
  ASSERT_EQ(activeChild(), wA[s].hWnd);
  std::vector<bool> frameEnabled;
  plat::setPageHook([&](int, HDC) { frameEnabled.push_back(IsWindowEnabled(frame) != 0); });
  const struct {
    const char* copies;
    int button;
    int jobs;
  } cases[] = {{"1", IDOK, 1}, {"2", IDOK, 2}, {"3", IDCANCEL, 0}};
  size_t pagesPerJob = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string("copies ") + k.copies);
    frameEnabled.clear();
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetupM", plat::DialogScript().type(104, k.copies).click(k.button));
    command(109);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].problem, "");
    EXPECT_TRUE(IsWindowEnabled(frame)) << "the frame is given back";
    if (!k.jobs) {
      EXPECT_TRUE(frameEnabled.empty()) << "Cancel prints nothing";
      continue;
    }
    if (!pagesPerJob) pagesPerJob = frameEnabled.size();
    ASSERT_GT(pagesPerJob, 0u);
    EXPECT_EQ(frameEnabled.size(), pagesPerJob * k.jobs);
    for (bool on : frameEnabled) EXPECT_FALSE(on) << "no frame command while the sheet prints";
    EXPECT_EQ(plat::lastJob().document, "Materials List");
    EXPECT_TRUE(plat::lastJob().ended);
  }
  plat::setPageHook({});
}

// The rules a printed sheet shows: rows and columns of the page crossed by a dark line at least
// three quarters of the printed block long.
struct rules {
  int across = 0, down = 0;
};
rules rulesOf(const printedPage& p) {
  rules r;
  auto dark = [&](int x, int y) { return qGray(p.image.pixel(x, y)) < 128; };
  for (int y = p.box.top(); y <= p.box.bottom(); ++y) {
    int n = 0;
    for (int x = p.box.left(); x <= p.box.right(); ++x) n += dark(x, y);
    r.across += n * 4 >= p.box.width() * 3;
  }
  for (int x = p.box.left(); x <= p.box.right(); ++x) {
    int n = 0;
    for (int y = p.box.top(); y <= p.box.bottom(); ++y) n += dark(x, y);
    r.down += n * 4 >= p.box.height() * 3;
  }
  return r;
}

TEST_F(MatRoomPrint, thePrintedSheetHasTheFrameGridLinesAndRowHeadersAskedFor) {
  twoRooms();
  command(560);
  const int s = sheetSlot();
  ASSERT_GE(s, 0);
  std::vector<printedPage> pages;
  capturePages(pages);
  {
    // The print command asks for all of them.
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetupM", plat::DialogScript().type(104, "1").click(IDOK));
    command(109);
  }
  ASSERT_FALSE(pages.empty());
  const rules all = rulesOf(pages[0]);
  ASSERT_EQ(pages.size(), 1u) << "the small sheet fits one page";
  EXPECT_GE(all.across, pl()->matList->sheet->rows + 1) << "a line under the header and each row";
  EXPECT_GE(all.down, 8) << "lines between the columns, after the row numbers and the frame";
  // The same sheet without frame, grid or row headers shows no such lines.
  pages.clear();
  SS_PRINTFORMAT plain;
  plain.frame = plain.gridLines = plain.rowHeaders = 0;
  plain.range = 2;
  plain.lastCol = 10;
  plain.lastRow = pl()->matList->sheet->rows;
  ASSERT_TRUE(SSPRINT(matSheetControl(pl()->matList), "Materials List", &plain, nullptr, 0, 0, nullptr));
  ASSERT_FALSE(pages.empty());
  const rules none = rulesOf(pages[0]);
  EXPECT_EQ(none.across, 0);
  EXPECT_EQ(none.down, 0);
  plat::setPageHook({});
}

TEST_F(MatRoomPrint, askingForTheWindowWhileItIsOpenSaysSo) {
  twoRooms();
  command(560);
  const int s = sheetSlot();
  ASSERT_GE(s, 0);
  EXPECT_FALSE(shown(29309));
  // From the materials window itself, and from the plan window.
  SendMessage(wA[s].hWnd, WM_COMMAND, 560, 0);
  EXPECT_TRUE(shown(29309));
  EXPECT_EQ(sheetWindows(), 1);
  boxes.clear();
  activatePlan();
  command(560);
  EXPECT_TRUE(shown(29309));
  EXPECT_EQ(sheetWindows(), 1);
}

}  // namespace
