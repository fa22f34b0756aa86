// Print layouts: a new layout window holds the selected printer's page, a plan view placed on it
// to a scale has the printed size of that scale, the page prints on one sheet with the view at
// that size, the layout's limits are told, and a plan window shown live cannot close.
#include <QFile>
#include <string>

#include "CADN/cadfigures.h"
#include "CADN/picture.h"
#include "geometry/devtrans.h"
#include "geometry/messages.h"
#include "geometry/printjob.h"
#include "output/printlayout.h"
#include "plan/plantools.h"
#include "platform/dialog.h"
#include "platform/gdiimage.h"
#include "platform/printer.h"
#include "pdffixture.h"

namespace {

struct PrintLayout : pdfPrintFixture {
  PrintLayout() : pdfPrintFixture("vandotes_layout_test.pdf") {}
  void SetUp() override {
    pdfPrintFixture::SetUp();
    installPlanTools();
    cState = 360;
  }
  // A 192 x 96 inch box of walls in the first window.
  void drawHouse() {
    stroke(0, 100, 100, 292, 100);
    stroke(0, 292, 100, 292, 196);
    stroke(0, 292, 196, 100, 196);
    stroke(0, 100, 196, 100, 100);
    ASSERT_EQ(walls(0), 4);
  }
  void activate(int slot) {
    SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[slot].hWnd), 0);
    plat::pumpMessages();
  }
  picture* layoutPicture() {
    plan* p = printWindNo >= 0 ? planOf(printWindNo) : nullptr;
    return p ? p->cadPict : nullptr;
  }
  std::vector<layoutBox*> layoutBoxes() {
    std::vector<layoutBox*> out;
    picture* pic = layoutPicture();
    for (int i = 0; pic && i <= pic->figures.lastSlot(); ++i)
      if (auto* f = static_cast<cadObjectC*>(pic->figures.at(i)); f && f->which() == cc::layoutBox)
        out.push_back(static_cast<layoutBox*>(f));
    return out;
  }
  bool said(const char* part) {
    for (const auto& b : boxes.shown())
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
  // The print options of a placement to a scale, the entire plan.
  static plat::DialogScript toScale(const char* sixteenths) {
    return plat::DialogScript().click(102).type(110, sixteenths).click(IDOK);
  }
};

TEST_F(PrintLayout, aNewLayoutHoldsThePrintersPageAndAPlanViewToScaleHasItsPrintedSize) {
  drawHouse();
  command(223);
  ASSERT_GE(printWindNo, 0);
  ASSERT_NE(printWindNo, 0);
  windArray& lay = wA[printWindNo];
  EXPECT_EQ(lay.cadMode, 1);
  EXPECT_NE(title(lay.hWnd).find("Layout"), std::string::npos);
  picture* pic = layoutPicture();
  ASSERT_TRUE(pic);
  ASSERT_TRUE(pic->frame);
  EXPECT_NEAR(pic->frame->height, 8.0, 1e-9) << "the page's width in inches";
  EXPECT_NEAR(pic->frame->length, 10.0, 1e-9);
  EXPECT_TRUE(pic->showFlags & 0x40);
  EXPECT_EQ(picture::mSpecial, 2);
  EXPECT_EQ(gPI.pageWidth, 800);
  // The window shows the whole page.
  RECT client;
  GetClientRect(lay.hWnd, &client);
  tagFRECT f{};
  {
    keepCurrentWindow keep;
    makeSlotCurrent(&lay);
    pic->frame->setDevRect(f);
  }
  EXPECT_GE(std::fmin(f.left, f.right), -1);
  EXPECT_LE(std::fmax(f.left, f.right), client.right + 1);
  EXPECT_GT(std::fabs(f.right - f.left), client.right / 4);

  // Half an inch to the foot: 192 inches are 8 printed inches, too wide for the 8 inch page with
  // the walls' thickness; a quarter inch to the foot gives 4 inches by 2.
  activate(0);
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", toScale("1/2"));
    command(109);
  }
  EXPECT_TRUE(said("does not fit on the page"));
  EXPECT_TRUE(layoutBoxes().empty());
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", toScale("1/4"));
    command(109);
  }
  ASSERT_EQ(layoutBoxes().size(), 1u);
  layoutBox* b = layoutBoxes()[0];
  EXPECT_EQ(b->sourceSlot, 0);
  EXPECT_EQ(b->boxPrintScale, 48);
  // The box holds the plan's extent (its items and a margin) at that scale.
  RECT extent{};
  double perInch = 0;
  {
    keepCurrentWindow keep;
    makeSlotCurrent(&wA[0]);
    planOf(0)->setRect(extent);
    perInch = conv->devOvrLog();
  }
  EXPECT_NEAR(b->height, (extent.right - extent.left) / perInch / 48, 0.05) << "as wide as the view prints";
  EXPECT_NEAR(b->length, (extent.bottom - extent.top) / perInch / 48, 0.05);
  EXPECT_TRUE(pages.empty()) << "placing prints nothing";

  // The page prints on one sheet, the house at a quarter inch to the foot.
  activate(printWindNo);
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetupM", plat::DialogScript().click(IDOK));
    command(109);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, "Layout Printing");
  }
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].width, 800);
  EXPECT_EQ(pages[0].height, 1000);
  EXPECT_NEAR(pages[0].box.width(), b->height * kPageDpi, 3) << "the box's outline";
  const QRect house = pages[0].inside();
  EXPECT_NEAR(house.width(), 192.0 / 48 * kPageDpi, 15);
  EXPECT_NEAR(house.height(), 96.0 / 48 * kPageDpi, 15);
  EXPECT_TRUE(plat::lastJob().ended);
  EXPECT_NE(plat::lastJob().document.find(", layout"), std::string::npos);
  EXPECT_EQ(cG->printMode, 0);
  EXPECT_EQ(printWindow, -1);

  // The plan shown live stays open; a second layout is refused.
  boxes.clear();
  activate(0);
  SendMessage(wA[0].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  EXPECT_TRUE(wA[0].hWnd) << "the plan window stays";
  EXPECT_TRUE(said("used by the print layout"));
  EXPECT_EQ(layoutChkPlanDel(0), 1);
  command(223);
  EXPECT_TRUE(said("print layout is open already"));
}

TEST_F(PrintLayout, zoomingTheLayoutKeepsEachViewAtItsPrintedScale) {
  drawHouse();
  command(223);
  ASSERT_GE(printWindNo, 0);
  activate(0);
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", toScale("1/4"));
    command(109);
  }
  ASSERT_EQ(layoutBoxes().size(), 1u);
  layoutBox* b = layoutBoxes()[0];
  activate(printWindNo);
  windArray& lay = wA[printWindNo];
  const double ratio = b->boxView->devOvrLog() / lay.conv->devOvrLog();
  command(403);  // Move Out
  UpdateWindow(lay.hWnd);
  plat::pumpMessages();
  EXPECT_NEAR(b->boxView->devOvrLog() / lay.conv->devOvrLog(), ratio, 1e-6);
}

TEST_F(PrintLayout, noViewIsPlacedFromTheMaterialsWindowAndNoLayoutWithoutAFreeWindow) {
  drawHouse();
  command(223);
  ASSERT_GE(printWindNo, 0);
  const int layoutSlot = printWindNo;
  activate(0);
  command(560);
  plat::pumpMessages();
  ASSERT_EQ(wAp->kind, 4);
  EXPECT_EQ(printLayWind(0, 0, 100, 3), 0);
  EXPECT_TRUE(said("materials window"));
  // Every window slot taken: a new layout has nowhere to go.
  planOf(layoutSlot)->changeCount = 0;
  SendMessage(wA[layoutSlot].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  ASSERT_EQ(printWindNo, -1);
  for (int i = 0; i < kWindowSlots; ++i)
    if (!wA[i].hWnd) wA[i].hWnd = reinterpret_cast<HWND>(static_cast<intptr_t>(0x7000 + i));
  boxes.clear();
  activate(0);
  EXPECT_EQ(printLayout(), 0);
  EXPECT_TRUE(said("no print layout can be started"));
  for (int i = 0; i < kWindowSlots; ++i)
    if (wA[i].hWnd == reinterpret_cast<HWND>(static_cast<intptr_t>(0x7000 + i))) wA[i].hWnd = nullptr;
}

}  // namespace

namespace {

TEST_F(PrintLayout, aFittedViewTakesHalfThePageWidthInTheWindowsProportions) {
  drawHouse();
  command(223);
  ASSERT_GE(printWindNo, 0);
  activate(0);
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", plat::DialogScript().click(102).click(105).type(114, "100").click(IDOK));
    command(109);
  }
  ASSERT_EQ(layoutBoxes().size(), 1u);
  layoutBox* b = layoutBoxes()[0];
  RECT client;
  GetClientRect(wA[0].hWnd, &client);
  EXPECT_NEAR(b->height, 4.0, 0.02);
  EXPECT_NEAR(b->length, 4.0 * client.bottom / client.right, 0.02);
  EXPECT_EQ(b->boxPrintScale, 0);
  UpdateWindow(wA[printWindNo].hWnd);
  plat::pumpMessages();
}

}  // namespace
