// Printing a plan window to a PDF printer: fitted to one page, to a scale on one page and on
// tiled pages with the question first, the user's abort from the Printing box (its only way out), no printer at all,
// and the Print dialog's checks; the window's own view and modes come back every time.
#include <QFile>
#include <algorithm>
#include <string>

#include "geometry/messages.h"
#include "geometry/printjob.h"
#include "output/printplan.h"
#include "plan/plantools.h"
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "platform/gdiimage.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/printer.h"
#include "platform/windowimpl.h"
#include "pdffixture.h"

namespace {

constexpr int kPageDpi = pdfPrintFixture::kPageDpi;  // small pages keep the test quick

struct PrintInShell : pdfPrintFixture {
  PrintInShell() : pdfPrintFixture("vandotes_print_test.pdf") {}
  void SetUp() override {
    pdfPrintFixture::SetUp();
    installPlanTools();
    cState = 360;
  }
  // The printers there are now; the frame hears of it as of any settings change.
  void usePrinters(std::vector<plat::PrinterDevice> d) { useTestPrinters(frame, std::move(d)); }
  // A 300 x 200 inch box of walls in the first window.
  void drawHouse() {
    stroke(0, 100, 100, 400, 100);
    stroke(0, 400, 100, 400, 300);
    stroke(0, 400, 300, 100, 300);
    stroke(0, 100, 300, 100, 100);
    ASSERT_EQ(walls(0), 4);
  }
  static int pdfPages(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // Page objects, not the page tree ("/Type /Pages").
    const QByteArray b = f.readAll();
    int n = 0;
    for (qsizetype at = b.indexOf("/Type /Page"); at >= 0; at = b.indexOf("/Type /Page", at + 1))
      if (at + 11 >= b.size() || b[at + 11] != 's') ++n;
    return n;
  }
  // The print options as the dialog leaves them for this print.
  plat::DialogScript fitted(int fill) {
    return plat::DialogScript().click(102).click(105).type(114, std::to_string(fill)).click(103).click(IDOK);
  }
  plat::DialogScript toScale(const char* sixteenths) {
    return plat::DialogScript().click(102).click(106).type(110, sixteenths).click(IDOK);
  }
  void expectWindowAsItWas(genTrans* view) {
    EXPECT_EQ(wA[0].conv, view);
    EXPECT_EQ(conv, view);
    EXPECT_EQ(cG->printMode, 0);
    EXPECT_EQ(cG->wallPenWidth, 0);
    EXPECT_EQ(printWindow, -1);
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_TRUE(IsWindowEnabled(wA[0].hWnd));
    EXPECT_EQ(hDlgPrint, nullptr);
  }
};

TEST_F(PrintInShell, fittedToOnePageTheHouseFillsThePageOrTheShareAsked) {
  drawHouse();
  genTrans* view = wA[0].conv;
  struct Case {
    int fill;
    double lo, hi;   // the drawing's larger share of the page's width or height
  } cases[] = {{100, 0.85, 1.0}, {50, 0.42, 0.58}};
  for (const Case& c : cases) {
    pages.clear();
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", fitted(c.fill));
    command(109);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].problem, "");
    ASSERT_EQ(pages.size(), 1u) << c.fill;
    const printedPage& p = pages[0];
    EXPECT_EQ(p.width, 800);
    EXPECT_EQ(p.height, 1000);
    ASSERT_GT(p.dark, 0);
    const double share = std::max(p.box.width() / 800.0, p.box.height() / 1000.0);
    EXPECT_GE(share, c.lo) << c.fill;
    EXPECT_LE(share, c.hi) << c.fill;
    EXPECT_EQ(plat::lastJob().pages, 1);
    EXPECT_TRUE(plat::lastJob().ended);
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(plat::lastJob().document, std::string(cG->title) + ": Untitled");
    expectWindowAsItWas(view);
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PrintInShell, toAQuarterInchAFootTheHouseFitsOnePageAtThatScaleWithoutAQuestion) {
  drawHouse();
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSetup", toScale("1/4"));
  command(109);
  EXPECT_EQ(printScale, 48);
  ASSERT_EQ(pages.size(), 1u);
  // 300 inches at 48 plan inches to the printed inch, 100 pixels an inch, plus the walls' thickness.
  EXPECT_NEAR(pages[0].box.width(), 300.0 / 48 * kPageDpi, 15);
  EXPECT_NEAR(pages[0].box.height(), 200.0 / 48 * kPageDpi, 15);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(pdfPages(pdf), 1);
}

TEST_F(PrintInShell, theScalingCorrectionsStretchThePrintedDrawing) {
  drawHouse();
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSetup", plat::DialogScript().click(102).click(106).type(110, "1/4").type(112, "1.5").type(113, "0.8").click(IDOK));
  command(109);
  EXPECT_EQ(pCorrection[0], 1.5);
  EXPECT_EQ(pCorrection[1], 0.8);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].box.width(), 300.0 / 48 * kPageDpi * 0.8, 15);
  EXPECT_NEAR(pages[0].box.height(), 200.0 / 48 * kPageDpi * 1.5, 15);
  pCorrection[0] = pCorrection[1] = 1.0;
}

TEST_F(PrintInShell, toHalfAnInchAFootThePrintAsksThenTilesTwoPages) {
  drawHouse();
  genTrans* view = wA[0].conv;
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", toScale("1/2"));
    boxes.answer(IDOK);
    command(109);
  }
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find(" 2 pages"), std::string::npos) << boxes.shown()[0].text;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pdfPages(pdf), 2);
  // The two halves of the house, side by side: each page has some of it.
  EXPECT_GT(pages[0].dark, 0);
  EXPECT_GT(pages[1].dark, 0);
  expectWindowAsItWas(view);

  // Cancel at the question prints nothing.
  pages.clear();
  boxes.clear();
  QFile::remove(QString::fromStdString(pdf));
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", toScale("1/2"));
    boxes.answer(IDCANCEL);
    command(109);
  }
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_TRUE(pages.empty());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
  expectWindowAsItWas(view);
}

TEST_F(PrintInShell, cancelInThePrintingBoxAbortsTheJobQuietly) {
  drawHouse();
  genTrans* view = wA[0].conv;
  plat::setPageHook([this](int page, HDC) {
    pages.push_back({});
    // The user presses Cancel in the Printing box while the first page goes out.
    if (page == 1 && hDlgPrint) PostMessage(hDlgPrint, WM_COMMAND, IDCANCEL, 0);
  });
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSetup", toScale("1/2"));
  boxes.answer(IDOK);   // yes, two pages
  command(109);
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(bUserAbort, 1);
  EXPECT_TRUE(plat::lastJob().aborted);
  EXPECT_EQ(plat::lastJob().pages, 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
  // Only the page question was shown: an abort is no error.
  EXPECT_EQ(boxes.shown().size(), 1u);
  expectWindowAsItWas(view);
}

// The Printing box ends only by its Cancel: Close is greyed in its system menu, and the title
// bar's close and Alt+F4 leave the job running.
TEST_F(PrintInShell, thePrintingBoxCannotBeClosedButOnlyCancelled) {
  drawHouse();
  genTrans* view = wA[0].conv;
  UINT closeState = 0;
  bool boxStayed = false;
  plat::setPageHook([&](int page, HDC) {
    pages.push_back({});
    if (page != 1 || !hDlgPrint) return;
    closeState = GetMenuState(GetSystemMenu(hDlgPrint, FALSE), static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND);
    SendMessage(hDlgPrint, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (WindowRec* box = plat::rec(hDlgPrint)) box->host->close();  // the title bar's close, or Alt+F4
    plat::pumpMessages();
    boxStayed = IsWindow(hDlgPrint) && !bUserAbort;
  });
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSetup", toScale("1/2"));
  boxes.answer(IDOK);   // yes, two pages
  command(109);
  EXPECT_TRUE(closeState != 0xFFFFFFFFu && (closeState & MF_GRAYED)) << closeState;
  EXPECT_TRUE(boxStayed);
  EXPECT_EQ(pages.size(), 2u) << "the job ran to its end";
  EXPECT_EQ(bUserAbort, 0);
  expectWindowAsItWas(view);
}

TEST_F(PrintInShell, aRepaintWhilePagesGoOutLeavesTheWindowAsItWasAfterwards) {
  drawHouse();
  plat::pumpMessages();
  const QImage before = plat::backingImage(wA[0].hWnd)->copy();
  plat::setPageHook([this](int, HDC) {
    pages.push_back({});
    // Something uncovers the window while the job runs: it repaints from the job's message pump.
    InvalidateRect(wA[0].hWnd, nullptr, TRUE);
    UpdateWindow(wA[0].hWnd);
  });
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSetup", fitted(100));
  command(109);
  ASSERT_EQ(pages.size(), 1u);
  plat::pumpMessages();
  EXPECT_TRUE(*plat::backingImage(wA[0].hWnd) == before);
}

TEST_F(PrintInShell, thePdfPrinterAsksForItsFileAndCancelThereEndsQuietly) {
  drawHouse();
  genTrans* view = wA[0].conv;
  plat::PrinterDevice d;
  d.name = "PDF File";
  d.driver = "PDF";
  d.port = "FILE:";
  d.widthInches = 8;
  d.heightInches = 10;
  d.dpi = kPageDpi;
  usePrinters({d});
  {
    plat::ScriptedFileDialogs files;
    files.cancel();
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", fitted(100));
    command(109);
    ASSERT_EQ(files.shown().size(), 1u);
    EXPECT_TRUE(files.shown()[0].save);
  }
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(boxes.shown().empty());
  expectWindowAsItWas(view);
  {
    plat::ScriptedFileDialogs files;
    files.choose(pdf);
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", fitted(100));
    command(109);
  }
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(pdfPages(pdf), 1);
  EXPECT_EQ(plat::lastJob().output, pdf);
}

TEST_F(PrintInShell, withoutAPrinterThePrintDialogSaysSoAndPrintsNothing) {
  drawHouse();
  usePrinters({});
  EXPECT_TRUE(gPrintNames.empty());
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", plat::DialogScript().click(IDOK));
    command(109);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].result, 0);
  }
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("No printer is selected"), std::string::npos) << boxes.shown()[0].text;
  EXPECT_TRUE(pages.empty());
  boxes.clear();
  command(110);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("No printer is installed"), std::string::npos);
}

TEST_F(PrintInShell, aScalingOutOfRangeIsRefusedAndCancelKeepsTheOptions) {
  const int16 scale = printScale, fill = fillPercent, setting = printSetting;
  const double h = pCorrection[0];
  plat::ScriptedDialogs dialogs;
  std::string shownAfter;
  dialogs.expect("PrintSetup", plat::DialogScript()
                                   .type(112, "0.3")
                                   .focus(113)
                                   .inspect([&](HWND d) {
                                     char buf[32];
                                     GetDlgItemText(d, 112, buf, sizeof buf);
                                     shownAfter = buf;
                                   })
                                   .type(110, "3/4")
                                   .click(103)
                                   .click(IDCANCEL));
  command(109);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("between 0.5 and 2.0"), std::string::npos) << boxes.shown()[0].text;
  EXPECT_EQ(shownAfter, "1.");
  EXPECT_EQ(printScale, scale);
  EXPECT_EQ(fillPercent, fill);
  EXPECT_EQ(printSetting, setting);
  EXPECT_EQ(pCorrection[0], h);
  EXPECT_TRUE(pages.empty());
}

TEST_F(PrintInShell, theDialogShowsThePrinterAndTheCopiesItCannotSet) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSetup", plat::DialogScript().click(IDCANCEL));
  command(109);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const plat::DialogState& s = dialogs.shown()[0].atStart;
  EXPECT_EQ(s.at(99).text, "Printer: Test PDF: " + pdf);
  EXPECT_EQ(s.at(104).text, "1");
  EXPECT_FALSE(s.at(104).enabled);
  EXPECT_TRUE(s.at(103).enabled);
}

TEST(PrintPages, theGridOfPagesAndTheOtherOrientation) {
  struct Case {
    int pageW, pageH, overlap, w, h;
    int stepX, across, down, other;
  } cases[] = {
      // A 2400-pixel page with 2% overlap steps 2352; an extent of 2352 takes two across.
      {2400, 3000, 2, 2352, 100, 2352, 2, 1, 1},
      {2400, 3000, 2, 2351, 100, 2352, 1, 1, 1},
      // Long and low on an upright page: turned it takes fewer.
      {800, 1000, 2, 1700, 300, 784, 3, 1, 2},
      {800, 1000, 0, 0, 0, 800, 1, 1, 1},
  };
  for (const Case& c : cases) {
    const pageGrid g = pagesFor(c.pageW, c.pageH, c.overlap, c.w, c.h);
    EXPECT_EQ(g.stepX, c.stepX) << c.w;
    EXPECT_EQ(g.across, c.across) << c.w;
    EXPECT_EQ(g.down, c.down) << c.w;
    EXPECT_EQ(g.otherPages, c.other) << c.w;
  }
}

}  // namespace
