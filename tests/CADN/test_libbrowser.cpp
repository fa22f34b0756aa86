// The library browser driven by scripted clicks: levels, Back, the cells of a level, the item
// taken, View, and the library files of the kind.
#include <gtest/gtest.h>

#include <filesystem>

#include "CADN/libbrowser.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "libfixture.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"

namespace {

// A drawing of two records of different kinds. The View test compares the returned drawing's
// length with this list plus two bytes, so changing the records changes that expected size too.
const std::vector<std::uint8_t> kSink = libCase::cat({libCase::rec(31, {-10, 0, 10, 0}), libCase::rec(35, {0, -8, 0.25f})});

// The library files lie in a directory of the case's own, and the program directory of a private
// graphics object points there. Each test records its clicks in a DialogScript, queues it with
// expect and then calls accessLib, which plays the script. The inspections therefore run while the
// browser is open and can read libState.
struct browserCase : ::testing::Test {
  plat::ScriptedMessageBoxes boxes;
  plat::ScriptedDialogs dialogs;
  libCase lc;
  graphics g;
  // Read while the members are being initialised, before the constructor body points cG at g; the
  // destructor needs the earlier value.
  graphics* savedG = cG;
  char savedName[9];
  RECT area{8, 22, 332, 146};  // the picture area of the template, in dialog units

  browserCase() {
    cG = &g;
    g.progDir = lc.dir;
    // Nine bytes hold a name of eight characters and its end. The tests count on the name found
    // here being FIXTLIB, and some choose another library, so the destructor has to put it back.
    std::memcpy(savedName, currLibName[0], sizeof savedName);
    // Turns area from dialog units into pixels in place; the clicks and cell widths below are
    // worked out in pixels.
    MapDialogRect(nullptr, &area);
    // Level 1: two categories and a place-holder; Sinks holds two items, Tubs one.
    lc.drawing("SINK1.CA1", 20, 30, kSink);
    lc.drawing("SINK2.CA1", 22, 33, libCase::rec(31, {-16, -1, 16, -1}));
    lc.drawing("TUB.CA1", 30, 60, libCase::rec(31, {-30, 0, 30, -30}));
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a constructor. In the
    // script a leading digit opens a category of that level, an indented line adds an item, and
    // the name "-" makes a place-holder.
    EXPECT_EQ(lc.build("FIXT.BLD",
                       "FIXTURES CA1\n1 Sinks\n SINK1 Small sink  X.X.  12\n SINK2 Double@bowl sink  ....  13\n"
                       "1 Tubs\n TUB Tub  ...X  14\n1 -\n TUB Tub  ...X  14\n"),
              0);
    // The browser lists kind 0's libraries by the extension LBA, so the builder's output is copied
    // under such a name.
    std::filesystem::copy_file(lc.path("FIXT.PLB"), lc.path("FIXTLIB.LBA"));
    lc.drawing("BIG.CA1", 40, 40, libCase::rec(31, {-20, 0, 20, -40}));
    EXPECT_EQ(lc.build("OTHER.BLD", "OTHER CA1\n BIG Big item  ....  20\n"), 0);
    // The lower-case name shows that the extension is matched whatever its case and that the list
    // gives the name as the file has it.
    std::filesystem::copy_file(lc.path("OTHER.PLB"), lc.path("other.lba"));
    // Not a name a library may have: not offered.
    std::filesystem::copy_file(lc.path("OTHER.PLB"), lc.path("MUCHTOOLONG.LBA"));
  }
  ~browserCase() override {
    // The body runs before the members are destroyed, so cG no longer points at g when g goes.
    std::memcpy(currLibName[0], savedName, sizeof savedName);
    cG = savedG;
  }
  // A click in the middle of a cell of a level of n entries, in dialog coordinates.
  plat::DialogScript& clickCell(plat::DialogScript& s, int cell, int n = 4) {
    // A level has at least four columns, so one with two entries still gets quarter-width cells.
    // With an area 648 pixels wide w is 162, and cell 1 is clicked at 162 + 81 = 243 from the left
    // edge. A level of more than four entries must pass its n.
    const int w = (area.right - area.left) / std::max(n, 4);
    return s.press(area.left + cell * w + w / 2, area.top + 20);
  }
};

TEST_F(browserCase, categoriesLeadToItemsAndTheItemTakenIsTheOneClicked) {
  plat::DialogScript s;
  s.inspect([](HWND) {
    EXPECT_EQ(libState.level, 1);
    EXPECT_FALSE(libState.isItems);
    // The place-holder takes up a cell of its own, so two real categories and "-" make three.
    EXPECT_EQ(libState.cells, 3);
    EXPECT_STREQ(libState.fileNames[0], "Sinks");
    EXPECT_TRUE(libState.isPlaceHolder[2]);
  });
  clickCell(s, 0);
  s.inspect([](HWND d) {
    EXPECT_EQ(libState.level, 2);
    EXPECT_TRUE(libState.isItems);
    EXPECT_EQ(libState.cells, 2);
    EXPECT_EQ(libState.itemTypes[1], 13);
    // Control 102 is Back, open from level 2 on; OK stays greyed until an item is selected.
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 102)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
  });
  clickCell(s, 1);
  s.inspect([](HWND d) {
    EXPECT_EQ(libState.selCell, 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDOK)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 112)));
  });
  s.click(IDOK);
  // The script has to be queued before accessLib, which returns only when the browser has closed.
  dialogs.expect("PictLib", s);
  fixtHeader* f = accessLib(nullptr, nullptr, 0);
  // Fatal, because the next lines read shown()[0], which exists only if the browser took the
  // script.
  ASSERT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_EQ(dialogs.shown()[0].caption, "Fixture Library");
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->name, "SINK2");
  // One digit a level: category 0, then item 1.
  EXPECT_STREQ(f->position, "01");
  EXPECT_STREQ(f->descr, "Double@bowl sink");
  EXPECT_STREQ(f->libName, "FIXTLIB");
  EXPECT_EQ(f->libKind, 0);
  // SINK2's list is one line record of 21 bytes and a closing word of 2; the remaining 89 do not
  // depend on the drawing, which makes 112.
  EXPECT_EQ(f->size, 89 + 21 + 2);
  EXPECT_EQ(openLib, nullptr);  // the library is closed again
  // The item belongs to the caller, which frees it even though the library it came from is already
  // closed.
  cHeapDelete(f);
}

TEST_F(browserCase, clicksBesideTheEntriesOrOnAPlaceHolderDoNothingAndBackClimbs) {
  plat::DialogScript s;
  s.click(102);  // greyed at level 1
  dialogs.expect("PictLib", s);
  EXPECT_EQ(accessLib(nullptr, nullptr, 0), nullptr);
  // A script that clicks a greyed control is broken off, and the reason is kept in problem; an
  // empty problem means that every step could be done.
  EXPECT_EQ(dialogs.shown()[0].problem, "control 102 is greyed");

  plat::DialogScript t;
  clickCell(t, 3);  // beyond the last entry
  clickCell(t, 2);  // the place-holder
  t.press(area.left + 5, area.top - 5);  // above the area
  t.inspect([](HWND) { EXPECT_EQ(libState.level, 1); });
  clickCell(t, 1);  // Tubs
  clickCell(t, 0);
  t.inspect([](HWND) {
    EXPECT_EQ(libState.level, 2);
    EXPECT_EQ(libState.selCell, 0);
  });
  // Back from the items drops the selection as well as the level, so OK is greyed again.
  t.click(102);
  t.inspect([](HWND d) {
    EXPECT_EQ(libState.level, 1);
    EXPECT_EQ(libState.selCell, -1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 102)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDOK)));
  });
  // The other category after Back lists its own items, not those seen before.
  clickCell(t, 0);
  t.inspect([](HWND) {
    EXPECT_EQ(libState.cells, 2);
    EXPECT_STREQ(libState.fileNames[0], "Small sink");
  });
  t.click(IDCANCEL);
  dialogs.expect("PictLib", t);
  EXPECT_EQ(accessLib(nullptr, nullptr, 0), nullptr);
  // Index 1, as this is the second browser opened in the test.
  EXPECT_EQ(dialogs.shown()[1].problem, "");
}

TEST_F(browserCase, twoEntriesTakeTheLeftHalfOfFourColumns) {
  plat::DialogScript s;
  clickCell(s, 0);
  const int w = (area.right - area.left) / 4;
  // The right half of the second column is still the second entry; the third column is empty.
  s.press(area.left + 2 * w - 2, area.top + 10);
  s.inspect([w](HWND) {
    EXPECT_EQ(libState.cellWidth, w);
    EXPECT_EQ(libState.selCell, 1);
    // libCellAt takes x from the left edge of the picture area, not of the dialog, and gives -1
    // for a column without an entry.
    EXPECT_EQ(libCellAt(2 * w + 1), -1);
  });
  // A click in the empty third column leaves the earlier selection standing instead of clearing
  // it.
  s.press(area.left + 2 * w + 3, area.top + 10);
  s.inspect([](HWND) { EXPECT_EQ(libState.selCell, 1); });
  s.click(IDCANCEL);
  dialogs.expect("PictLib", s);
  EXPECT_EQ(accessLib(nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
}

TEST_F(browserCase, viewThenOkGivesTheSelectedItemAndBackLeavesThePreviewKeepingTheSelection) {
  plat::DialogScript s;
  clickCell(s, 0);
  clickCell(s, 0);
  s.click(112);
  s.inspect([](HWND d) {
    EXPECT_TRUE(libState.preview);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 112)));
    ASSERT_NE(libState.result, nullptr);
  });
  // Under View, Back only ends the preview: level and selected cell stay, so the OK that follows
  // needs no new click.
  s.click(102);
  s.inspect([](HWND d) {
    EXPECT_FALSE(libState.preview);
    EXPECT_EQ(libState.level, 2);
    EXPECT_EQ(libState.selCell, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 112)));
  });
  s.click(IDOK);
  dialogs.expect("PictLib", s);
  fixtHeader* f = accessLib(nullptr, nullptr, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->name, "SINK1");
  // "X.X." sets bits 0 and 2, 1 + 4 = 5.
  EXPECT_EQ(f->flags, 5);
  EXPECT_EQ(f->type, 12);
  EXPECT_FLOAT_EQ(f->width, 30);
  EXPECT_EQ(f->drawing.size(), kSink.size() + 2);
  cHeapDelete(f);
}

TEST_F(browserCase, theLibraryListOffersTheKindsFilesAndSwitchesToTheOneChosen) {
  plat::DialogScript s;
  s.inspect([](HWND) { EXPECT_EQ(libState.fileIndex, 0); });
  s.pick(111, 0);  // the file already chosen: nothing changes
  s.inspect([](HWND) { EXPECT_EQ(libState.cells, 3); });
  s.pick(111, 1);
  s.inspect([](HWND) {
    // OTHER has no categories, so its items are already at level 1.
    EXPECT_EQ(libState.level, 1);
    EXPECT_TRUE(libState.isItems);
    EXPECT_EQ(libState.cells, 1);
  });
  clickCell(s, 0);
  s.click(IDOK);
  dialogs.expect("PictLib", s);
  fixtHeader* f = accessLib(nullptr, nullptr, 0);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  // MUCHTOOLONG is missing because its eleven characters exceed the eight a library name may have.
  const std::vector<std::string> files{"FIXTLIB", "other"};
  EXPECT_EQ(dialogs.shown()[0].atStart.at(111).items, files);
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->name, "BIG");
  EXPECT_STREQ(f->libName, "other");
  EXPECT_STREQ(currLibName[0], "other");  // the choice lasts
  cHeapDelete(f);
}

TEST_F(browserCase, aMissingLibraryEndsTheBrowserWithItsMessage) {
  boxes.answer(IDOK);
  plat::DialogScript s;
  // The script has no steps, so the browser must close by itself once the message is answered.
  dialogs.expect("PictLib", s);
  EXPECT_EQ(accessLib(nullptr, nullptr, 1), nullptr);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
}

}  // namespace

namespace {
TEST_F(browserCase, anItemWhoseDrawingNoPlanRecordHoldsIsRefusedAndTheBrowserStaysOpen) {
  std::vector<std::uint8_t> lines;
  // 100 line records of 21 bytes make 2100 bytes. The builder accepts such a list; the refusal
  // comes only when the item is taken.
  for (int i = 0; i < 100; ++i) {
    const auto r = libCase::rec(31, {-10, -0.1f * i, 10, -0.1f * i});
    lines.insert(lines.end(), r.begin(), r.end());
  }
  lc.drawing("HUGE.CA1", 20, 20, lines);
  ASSERT_EQ(lc.build("H.BLD", "H CA1\n HUGE Huge item  ....  20\n SINK1 Small sink  ....  12\n"), 0);
  std::filesystem::copy_file(lc.path("H.PLB"), lc.path("HUGE.LBA"));
  ASSERT_TRUE(setLibName(0, "HUGE"));
  boxes.answer(IDOK);
  plat::DialogScript s;
  clickCell(s, 0);
  s.click(IDOK);
  // After the refusal no result is left behind, but the selection is, and another item can be
  // clicked in the same browser.
  s.inspect([](HWND) {
    EXPECT_EQ(libState.result, nullptr);
    EXPECT_EQ(libState.selCell, 0);
  });
  clickCell(s, 1);
  s.click(IDOK);
  dialogs.expect("PictLib", s);
  fixtHeader* f = accessLib(nullptr, nullptr, 0);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("7004"), std::string::npos) << boxes.shown()[0].text;
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->name, "SINK1");
  cHeapDelete(f);
}
}  // namespace

namespace {
// Dark pixels of the picture area in a box of its client coordinates.
int darkIn(HWND area, int x0, int y0, int x1, int y1) {
  HDC dc = GetDC(area);
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // All three channels must be below 128, so a pure red or blue pixel does not count.
      // 0xFFFFFFFF is GetPixel's answer for a point it cannot read.
      if (c != 0xFFFFFFFF && (c & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && ((c >> 16) & 0xFF) < 128) ++n;
    }
  ReleaseDC(area, dc);
  return n;
}

// Every cell of the level shown has its drawing, and nothing is drawn beside the cells.
void checkCells(HWND dlg, const char* where) {
  HWND area = GetDlgItem(dlg, 19);
  RECT rc;
  GetClientRect(area, &rc);
  // Draws the level afresh, so that the pixels read below belong to the state being checked.
  openLib->libDisp(area);
  // Only the upper seven tenths are examined, 140 rows of 200, so that marks lower down cannot
  // stand in for a missing drawing.
  const int w = libState.cellWidth, zone = (rc.bottom * 7) / 10;
  for (int i = 0; i < libState.cells; ++i)
    EXPECT_GT(darkIn(area, i * w + 1, 0, (i + 1) * w - 1, zone), 0) << where << " cell " << i;
  // When the cells fill the whole width this box is empty and the count is 0.
  EXPECT_EQ(darkIn(area, libState.cells * w + 1, 0, rc.right, zone), 0) << where;
}

TEST(shippedLibraryBrowser, everyCategoryAndItemIsDrawnInItsCellAndViewShowsTheItemAtItsSize) {
  plat::ScriptedMessageBoxes boxes;
  plat::ScriptedDialogs dialogs;
  graphics g;
  graphics* saved = cG;
  cG = &g;
  g.progDir = VANDOTES_PROGRAM_DIR;
  fontclass::fontCalc(nullptr, "Arial");  // labels are centred by the reference font's widths
  RECT area{8, 22, 332, 146};
  MapDialogRect(nullptr, &area);
  for (int kind = 0; kind < kLibKinds; ++kind) {
    plat::DialogScript s;
    int categories = 0;
    s.inspect([&](HWND d) {
      categories = libState.cells;
      checkCells(d, "level 1");
    });
    // Up to six categories a level: each is opened, looked at and left.
    for (int c = 0; c < 6; ++c) {
      // The number of categories is known only once the script runs, so six visits are recorded
      // and the surplus ones return at once. c is captured by value because the loop is over by
      // then.
      s.inspect([&, c](HWND d) {
        if (c >= categories) return;
        const int cw = libState.cellWidth;
        // SendMessage returns after the dialog has handled the click, so the new level can be
        // checked on the next line.
        SendMessage(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.left + c * cw + cw / 2, area.top + 10));
        EXPECT_EQ(libState.level, 2);
        EXPECT_TRUE(libState.isItems);
        checkCells(d, libState.fileNames[0]);
        // Back to level 1, where the next visit expects to start.
        SendMessage(d, WM_COMMAND, 102, 0);
      });
    }
    if (kind != 2) {
      // The first item alone, under View: its drawing spans the item's proportions.
      s.inspect([&](HWND d) {
        const int cw = libState.cellWidth;
        SendMessage(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.left + cw / 2, area.top + 10));
        SendMessage(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.left + cw / 2, area.top + 10));
        SendMessage(d, WM_COMMAND, 112, 0);
        ASSERT_NE(libState.result, nullptr);
        HWND a = GetDlgItem(d, 19);
        RECT rc;
        GetClientRect(a, &rc);
        HDC dc = GetDC(a);
        // The bounds start inside out, so the first dark pixel sets all four; if none is found x1
        // stays -1 and the ASSERT below stops the check.
        int x0 = rc.right, x1 = -1, y0 = rc.bottom, y1 = -1;
        for (int y = 0; y < rc.bottom; ++y)
          for (int x = 0; x < rc.right; ++x) {
            const COLORREF px = GetPixel(dc, x, y);
            if ((px & 0xFF) < 128 && ((px >> 8) & 0xFF) < 128 && ((px >> 16) & 0xFF) < 128)
              x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
          }
        ReleaseDC(a, dc);
        ASSERT_GT(x1, x0);
        // Width over depth does not depend on the scale: an item 30 wide and 20 deep drawn 90 by
        // 60 pixels gives 1.5 both ways.
        const double shown = static_cast<double>(x1 - x0) / (y1 - y0);
        const double item = libState.result->width / libState.result->depth;
        EXPECT_NEAR(shown / item, 1.0, 0.1) << libState.result->name;
      });
    }
    s.click(IDCANCEL);
    dialogs.expect("PictLib", s);
    // Cancel gives nullptr even where View has already made a result.
    EXPECT_EQ(accessLib(nullptr, nullptr, kind), nullptr);
    EXPECT_EQ(dialogs.shown().back().problem, "") << kind;
    // Without this a library that showed no categories would pass, as every visit would have
    // returned early.
    EXPECT_GE(categories, 3) << kind;
  }
  EXPECT_TRUE(boxes.shown().empty());
  cG = saved;
}
}  // namespace

namespace {
TEST_F(browserCase, aDoubleClickTakesTheSelectedItemButNotAnother) {
  plat::DialogScript s;
  clickCell(s, 0);
  clickCell(s, 0);
  const RECT a = area;
  s.inspect([a](HWND d) {
    const int w = libState.cellWidth;
    // On the other item: nothing.
    SendMessage(d, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(a.left + w + w / 2, a.top + 10));
    // The click landed on cell 1 while cell 0 was selected; the browser has to stay open for the
    // second double click.
    EXPECT_EQ(libState.result, nullptr);
    SendMessage(d, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(a.left + w / 2, a.top + 10));
  });
  // The script has no OK step: the double click on the selected cell closes the browser itself.
  dialogs.expect("PictLib", s);
  fixtHeader* f = accessLib(nullptr, nullptr, 0);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(f->name, "SINK1");
  cHeapDelete(f);
}
}  // namespace
