// The line and fill style dialog on figures of the fixture's drawing.
#include <gtest/gtest.h>

#include "CADN/cadstyledlg.h"
#include "geometry/heapcheck.h"
#include "platform/dialog.h"
#include "cadfixture.h"

namespace {

// Scripts the style and hatch dialogs and compares what the controls show with what the figure or
// the caller's bytes hold afterwards. A test first queues a script with expect, then calls the
// dialog function, which plays that script and returns 1 for OK or 0 for Cancel. The control
// states are kept in shown() in order of opening, so a second opening on the same figure also
// checks how the values stored by the first are read back.
struct styleCase : cadFixture, ::testing::Test {
  plat::ScriptedDialogs dialogs;
};

// Picking colour 3 and style 0 stores 255 in both fields, and the next opening must turn 255 back
// into selections 3 and 0. Other picks, such as 7 and 4, are stored as they are.
TEST_F(styleCase, FirstStyleAndColourThreeStoreTheDefaults) {
  line* l = cHeapNew(new line(pvector(location(0.0, 0.0), location(10.0, 0.0), 1)), 19);
  l->lineColor = 5;
  l->lineStyle = 2;
  dialogs.expect("LineStyle", plat::DialogScript().pick(110, 0).pick(100, 3).click(IDOK));
  EXPECT_EQ(DoLineStyleDlg(win, win, l), 1);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].atStart.at(100).selection, 5);
  EXPECT_EQ(dialogs.shown()[0].atStart.at(110).selection, 2);
  EXPECT_EQ(l->lineColor, 255);
  EXPECT_EQ(l->lineStyle, 255);

  dialogs.expect("LineStyle", plat::DialogScript().pick(110, 4).pick(100, 7).click(IDOK));
  EXPECT_EQ(DoLineStyleDlg(win, win, l), 1);
  EXPECT_EQ(dialogs.shown()[1].atStart.at(100).selection, 3);
  EXPECT_EQ(dialogs.shown()[1].atStart.at(110).selection, 0);
  EXPECT_EQ(l->lineColor, 7);
  EXPECT_EQ(l->lineStyle, 4);

  // Colour 1 is picked before Cancel, so finding 7 afterwards shows that picks reach the line
  // through OK.
  dialogs.expect("LineStyle", plat::DialogScript().pick(100, 1).click(IDCANCEL));
  EXPECT_EQ(DoLineStyleDlg(win, win, l), 0);
  EXPECT_EQ(l->lineColor, 7);
}

TEST_F(styleCase, BoxFillPatternAndColour) {
  box* b = cHeapNew(new box(pvector(location(0.0, 0.0), location(10.0, 0.0), 1)), 19);
  b->fillPattern = 255;
  b->fillColor = 255;
  dialogs.expect("CadStyle", plat::DialogScript().click(122).pick(101, 6).click(IDOK));
  EXPECT_EQ(DoLineStyleDlg(win, win, b), 1);
  EXPECT_EQ(dialogs.shown()[0].atStart.at(108).check, 1);
  EXPECT_EQ(b->fillPattern, 16);
  EXPECT_EQ(b->fillColor, 6);

  // Button 108 goes with a fillColor of 255: clicking it replaces the 6 stored before, while
  // pattern 2, picked from list 120, is kept.
  dialogs.expect("CadStyle", plat::DialogScript().click(121).pick(120, 2).click(108).click(IDOK));
  EXPECT_EQ(DoLineStyleDlg(win, win, b), 1);
  EXPECT_EQ(dialogs.shown()[1].atEnd.at(122).check, 0);
  EXPECT_EQ(b->fillPattern, 2);
  EXPECT_EQ(b->fillColor, 255);
}

TEST_F(styleCase, AnOvalHasNoFillControls) {
  oval* o = cHeapNew(new oval(pvector(location(0.0, 0.0), location(10.0, 0.0), 1)), 19);
  dialogs.expect("CadStyle", plat::DialogScript().click(IDOK));
  EXPECT_EQ(DoLineStyleDlg(win, win, o), 1);
  for (int id : {121, 122, 101, 120}) EXPECT_FALSE(dialogs.shown()[0].atStart.at(id).enabled) << id;
}

}  // namespace

namespace {

// The dialog writes to the caller's two bytes. Comparing lastSlot before and after shows that no
// figure is left behind in the drawing. Colour 255 is displayed as 9, the default passed in, yet
// stays 255 because no colour is picked.
TEST_F(styleCase, HatchDialogEditsAPatternAndColourOutsideAnyDrawing) {
  BYTE pattern = 255, colour = 255;
  const int before = pic->figures.lastSlot();
  dialogs.expect("HatchStyle", plat::DialogScript().click(121).pick(120, 4).click(IDOK));
  EXPECT_EQ(DoHatchDlg(win, pattern, colour, 9), 1);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].caption, "Wall Hatch");
  EXPECT_EQ(dialogs.shown()[0].atStart.at(101).selection, 9);
  EXPECT_EQ(pattern, 4);
  EXPECT_EQ(colour, 255);
  EXPECT_EQ(pic->figures.lastSlot(), before);

  dialogs.expect("HatchStyle", plat::DialogScript().click(122).click(IDCANCEL));
  EXPECT_EQ(DoHatchDlg(win, pattern, colour, 9), 0);
  EXPECT_EQ(pattern, 4);
}

}  // namespace
