// Printing a plan window to a PDF printer: fitted to one page, to a scale on one page and on
// tiled pages with the question first, the user's abort from the Printing box (its only way out), no printer at all,
// and the Print dialog's checks; the window's own view and modes come back every time.
#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "geometry/messages.h"
#include "geometry/printjob.h"
#include "items/whatch.h"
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

namespace {

// The objects of a PDF file that say what a page is made of, read from their dictionaries (which
// stay plain text; only streams are compressed).
struct pdfMakeup {
  bool images = false, fonts = false;
  qint64 bytes = 0;
  explicit pdfMakeup(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray b = f.readAll();
    bytes = b.size();
    images = b.contains("/Subtype /Image") || b.contains("/Subtype/Image");
    fonts = b.contains("/Type /Font") || b.contains("/Type/Font");
  }
};

}  // namespace

TEST_F(PrintInShell, thePageGoesOutAsLinesAndTextNotAsAPictureAndLooksLikeThePicture) {
  // The house with its room's name, and one wall hatched.
  drawHouse();
  plan* p = planOf(0);
  p->updateRooms(1);
  alistScan rs(p->roomList);
  while (lobject* o = rs.next())
    if (static_cast<room*>(o)->area > 0) static_cast<room*>(o)->setType(0, 11);
  wall* hatched = static_cast<wall*>(p->wallList.get()->item);
  hatched->changeThickness(12);
  auto* hatch = new whatch();
  hatch->pos = hatched->vGetlength() / 2, hatch->width = hatched->vGetlength() - 40, hatch->foundMark = 3;
  hatch->trimColor = 255;
  hatched->openAdd(hatch);
  // Printed without the hatching first, so the hatch's pixels can be told from the others.
  wA[0].displayed = (wA[0].displayed | 0x4) & ~0x4000u;
  auto print = [&]() {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("PrintSetup", fitted(100));
    command(109);
  };
  print();
  ASSERT_EQ(pages.size(), 1u);
  const QImage plain = pages[0].image;
  pages.clear();
  wA[0].displayed |= 0x4000;
  print();
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_GT(pages[0].dark, 0);
  const pdfMakeup made(pdf);
  ASSERT_GT(made.bytes, 0);
  EXPECT_FALSE(made.images) << "the page is a picture";
  EXPECT_TRUE(made.fonts) << "the room's name is no text";
  EXPECT_EQ(pdfPages(pdf), 1);

  // Rendered by a reader of another maker, the page has its dark pixels where the picture of the
  // page has them, the hatch's lines as far apart as the picture's.
  if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  const std::string png = pdf + "-page";
  ASSERT_EQ(std::system(("pdftoppm -r " + std::to_string(kPageDpi) + " -gray -png -singlefile '" + pdf + "' '" + png +
                         "' > /dev/null 2>&1")
                            .c_str()),
            0);
  QImage shown(QString::fromStdString(png + ".png"));
  QFile::remove(QString::fromStdString(png + ".png"));
  ASSERT_EQ(shown.size(), pages[0].image.size());
  auto dark = [](const QImage& img, int x, int y) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < 128;
  };
  QRect box;
  int darkThere = 0, matched = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      if (dark(shown, x, y)) box = box.united(QRect(x, y, 1, 1));
      if (!dark(pages[0].image, x, y)) continue;
      ++darkThere;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = dark(shown, x + dx, y + dy);
      matched += near;
    }
  EXPECT_NEAR(box.left(), pages[0].box.left(), 2);
  EXPECT_NEAR(box.right(), pages[0].box.right(), 2);
  EXPECT_NEAR(box.top(), pages[0].box.top(), 2);
  EXPECT_NEAR(box.bottom(), pages[0].box.bottom(), 2);
  EXPECT_GT(matched, darkThere * 9 / 10);
  // Inside the hatch (the pixels the hatching added, less its edge) as many dark pixels as the
  // picture has there, within a quarter: a hatch finer or coarser than the picture's is far off.
  QRect band;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x)
      if (dark(pages[0].image, x, y) && !dark(plain, x, y)) band = band.united(QRect(x, y, 1, 1));
  band.adjust(3, 3, -3, -3);
  ASSERT_GT(band.width() * band.height(), 200);
  int hatchThere = 0, hatchShown = 0;
  for (int y = band.top(); y <= band.bottom(); ++y)
    for (int x = band.left(); x <= band.right(); ++x) {
      hatchThere += dark(pages[0].image, x, y);
      hatchShown += dark(shown, x, y);
    }
  EXPECT_GT(hatchThere, band.width() * band.height() / 12);
  EXPECT_NEAR(hatchShown, hatchThere, hatchThere / 4);
}
