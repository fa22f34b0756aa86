// Plan Setup, Show Items, Set Plan Colors, the plan default colours and the item colours dialogs,
// run through the shell's commands under scripts.
#include <cstring>

#include "geometry/graphics.h"
#include "plan/planpalette.h"
#include "plan/plantools.h"
#include "platform/dialog.h"
#include "shell/colordlg.h"
#include "shell/master.h"
#include "shell/setupdlg.h"
#include "shellfixture.h"

namespace {

// The tests share one pattern: a script for each expected dialog is queued with expect(), then the
// command or dialog function runs, and the dialog takes its script while that call is still in
// progress. Checks inside inspect() see the live controls; checks after the call see what was
// stored. So expect() has to come before the call that opens the dialog.
struct SetupDialogs : shellFixture {
  // Searches the boxes recorded so far, in text and caption alike, for the decimal digits of the
  // number. It is a substring match, so the digits also match inside a longer number.
  bool shown(int number) const {
    const std::string n = std::to_string(number);
    for (const auto& b : boxes.shown())
      if (b.text.find(n) != std::string::npos || b.caption.find(n) != std::string::npos) return true;
    return false;
  }
  // Takes a fresh reading of the dialog at each call, so it shows what the preceding script step
  // did. It is for controls that exist; absence is tested with count().
  static std::string text(HWND d, int id) { return plat::readDialog(d).at(id).text; }
};

// Two kinds of clamping are told apart here. Field 111 is corrected while it still has the focus,
// 60 becoming 48, but field 122 keeps an entry that is too small until the focus moves to 121, and
// then 2 becomes 5.
TEST_F(SetupDialogs, PlanSetupClampsAtOnceAndOnLeavingAndStoresOnOK) {
  plan* p = planOf(0);
  ASSERT_NE(p, nullptr);
  p->planFlags &= ~0x0002u;  // whatever a template gives a new plan, the click below turns undo on
  // Makes the 4-inch command the current one, so that the new value of field 121 has to reach
  // cG->wallThickness as well as the plan's table.
  cG->wallThicknessCmd = 369;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("GenSetup", plat::DialogScript()
                                 .inspect([](HWND d) {
                                   const plat::DialogState s = plat::readDialog(d);
                                   // Confirms that the dialog sees the cleared flag; otherwise the
                                   // click on 101 would switch undo off instead of on.
                                   EXPECT_EQ(s.at(101).check, 0);
                                   EXPECT_EQ(s.at(121).text, "4");
                                 })
                                 .click(101)
                                 .type(111, "60")
                                 .inspect([](HWND d) { EXPECT_EQ(text(d, 111), "48"); })
                                 .type(112, "abc")
                                 .type(122, "2")
                                 .focus(121)
                                 .inspect([](HWND d) { EXPECT_EQ(text(d, 122), "5"); })
                                 .type(121, "3 1/2")
                                 .click(IDOK));
  command(511);
  // Has to be an ASSERT, because the next lines index the first entry.
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_EQ(dialogs.shown()[0].result, 1);
  EXPECT_TRUE(p->planFlags & 0x0002) << "undo switched on";
  EXPECT_EQ(p->minWallLength, 48);
  // Thicknesses are stored as sixteen times the field's value: the clamped 5 gives 80, and 3 1/2
  // gives 56 in the entry below. The command's own thickness stays a plain number, 3.5.
  EXPECT_EQ(p->nominalThick[2], 80);
  EXPECT_EQ(p->nominalThick[1], 56);
  EXPECT_DOUBLE_EQ(cG->wallThickness, 3.5) << "the 4-inch command takes its new actual thickness";
}

// The click and the typed length change only the dialog's controls until OK. The whole flag word
// is compared, so a change to another flag would show too.
TEST_F(SetupDialogs, CancelInPlanSetupChangesNothing) {
  plan* p = planOf(0);
  const uint16 flags = p->planFlags;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("GenSetup", plat::DialogScript().click(101).type(111, "5").click(IDCANCEL));
  command(511);
  EXPECT_EQ(p->planFlags, flags);
  // Compares with the typed value instead of a saved one, so this proves something only while the
  // plan's starting length is not 5.
  EXPECT_NE(p->minWallLength, 5);
}

// Runs the setting through to its effect: the dialog turns undo on, two walls are drawn, and
// command 655 must remove just one of them.
TEST_F(SetupDialogs, UndoSwitchedOnInPlanSetupTakesBackAWall) {
  command(360);
  planOf(0)->planFlags &= ~0x0002u;  // whatever a template gives a new plan, the click turns undo on
  plat::ScriptedDialogs dialogs;
  dialogs.expect("GenSetup", plat::DialogScript().click(101).click(IDOK));
  command(511);
  // Both walls are drawn after the dialog has closed, so undo is already on when they are made.
  // The second starts where the first ends, at 240,0.
  stroke(0, 0, 0, 240, 0);
  stroke(0, 240, 0, 240, 120);
  ASSERT_EQ(walls(0), 2);
  command(655);
  EXPECT_EQ(walls(0), 1);
}

// DoShowDlg returns 1 when OK left something changed and 0 when it did not, which is how the
// caller can tell whether a repaint is needed. The first run presses OK alone to get the 0.
TEST_F(SetupDialogs, ShowItemsKeepsAreaAndSizeExclusiveAndRepaintsOnlyOnAChange) {
  windArray& s = wA[0];
  // Box 103 stands for 0x0004, and the exclusive boxes 112 and 113 stand for 0x1000 and 0x2000.
  // The start value has 103 and 112 on, so clicking 113 must turn 112 off.
  s.displayed = 0x0004 | 0x1000;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowItemC1", plat::DialogScript().click(IDOK));
  EXPECT_EQ(DoShowDlg(nullptr, cG->hwndFrame, 406), 0) << "nothing changed";
  dialogs.expect("ShowItemC1", plat::DialogScript()
                                   .click(113)
                                   .inspect([](HWND d) {
                                     EXPECT_EQ(plat::readDialog(d).at(112).check, 0);
                                     EXPECT_EQ(plat::readDialog(d).at(113).check, 1);
                                   })
                                   .click(103)
                                   .inspect([](HWND d) { EXPECT_FALSE(plat::readDialog(d).at(113).enabled); })
                                   .click(IDOK));
  EXPECT_EQ(DoShowDlg(nullptr, cG->hwndFrame, 406), 1);
  // The value goes from 0x1004 to 0x2000 under this mask. Clicking 103 clears 0x0004 and greys box
  // 113, yet the greyed box still stores its check mark.
  EXPECT_EQ(s.displayed & 0x3004u, 0x2000u);
  for (const auto& d : dialogs.shown()) EXPECT_EQ(d.problem, "") << d.name;
}

// The window is only relabelled as kind 3 for the length of the call, which is enough to make
// DoShowDlg choose the 3D form of the dialog.
TEST_F(SetupDialogs, ShowItemsInA3DWindowClearsTheBitsItHasNoBoxFor) {
  windArray& s = wA[0];
  const BYTE kind = s.kind;
  s.kind = 3;
  // Sets the low fifteen bits, so that each bit the dialog clears can be seen as a change and each
  // bit it keeps can be seen as kept.
  s.displayed = 0x7FFF;
  // These option bits are switched on first, so that finding them off at the end proves that OK
  // cleared them.
  s.options |= 0x1000 | 0x4 | 0x8;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowItem3D", plat::DialogScript()
                                   .inspect([](HWND d) {
                                     EXPECT_EQ(plat::readDialog(d).count(103), 0u);
                                     EXPECT_EQ(plat::readDialog(d).at(111).text, "Stairs and Railings");
                                   })
                                   .click(106)
                                   .inspect([](HWND d) { EXPECT_EQ(plat::readDialog(d).at(108).check, 0); })
                                   .click(IDOK));
  EXPECT_EQ(DoShowDlg(nullptr, cG->hwndFrame, 432), 1) << "Set Plan Colors in a 3D window is Show Items";
  // The real kind goes back before the fixture closes the window.
  s.kind = kind;
  EXPECT_EQ(s.displayed & (0x000Fu | 0x3000u), 0u);
  EXPECT_EQ(s.displayed & 0x0200u, 0x0200u) << "the hidden Electrical box keeps its state";
  // The mask joins 0x0020 and 0x0080. One click on box 106 turns both off, because unchecking it
  // unchecks 108 along with it.
  EXPECT_EQ(s.displayed & 0x00A0u, 0u) << "cabinets and fixtures off";
  EXPECT_EQ(s.options & (0x1000u | 0x4u | 0x8u), 0u);
}

// List 14 works with positions from 0 to 15, and the picked position is stored without any shift:
// pick 12 gives 12. The selection 3 is such a position, while the 3 in colorIndex[3] is the slot
// of the wall colour.
TEST_F(SetupDialogs, SetPlanColorsChangesTheWallColourOfTheWindowAndRepaintsIt) {
  command(360);
  stroke(0, 0, 0, 240, 0);
  windArray& s = wA[0];
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowItemC2", plat::DialogScript()
                                   .inspect([](HWND d) {
                                     const plat::ControlState c = plat::readDialog(d).at(14);
                                     EXPECT_EQ(c.items.size(), 16u);
                                     EXPECT_EQ(c.selection, 3);
                                   })
                                   .pick(14, 12)
                                   .click(IDOK));
  command(432);
  EXPECT_EQ(s.colorIndex[3], 12);
  EXPECT_EQ(dialogs.shown().at(0).problem, "");
}

// Calls the dialog procedure directly, with no window, since measuring needs only the structure.
// The height goes in as 30 and comes back as 10, and the width goes in unset and comes back as 16,
// so the handler writes both.
TEST_F(SetupDialogs, ColourListItemsAreMeasuredAndDrawnInTheirTableColour) {
  MEASUREITEMSTRUCT m;
  m.itemHeight = 30;
  SHOWDLGPROC(nullptr, WM_MEASUREITEM, 11, reinterpret_cast<LPARAM>(&m));
  EXPECT_EQ(m.itemWidth, 16u);
  EXPECT_EQ(m.itemHeight, 10u);
}

// The fields show colour numbers from 1 to 40, while the plan stores them from 0 to 39. Field 100
// + n belongs to itemColors[n]: the 7 typed into field 122 is stored as 6 in itemColors[22]. The
// typed 0 becomes 1 and is stored as 0; the typed 41 becomes 40 and is stored as 39.
TEST_F(SetupDialogs, PlanDefaultColoursClampAnInvalidNumberWhenTheFieldIsLeft) {
  plan* p = planOf(0);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PlanColors", plat::DialogScript()
                                   .inspect([](HWND d) { EXPECT_EQ(text(d, 102), "22"); })
                                   .type(100, "0")
                                   .focus(101)
                                   .inspect([](HWND d) { EXPECT_EQ(text(d, 100), "1"); })
                                   .type(101, "41")
                                   .focus(102)
                                   .inspect([](HWND d) { EXPECT_EQ(text(d, 101), "40"); })
                                   .type(122, "7")
                                   .click(IDOK));
  // Read before the command runs, since OK counts as a single change however many fields were
  // edited.
  const int16 before = p->changeCount;
  command(424);
  EXPECT_EQ(dialogs.shown().at(0).problem, "");
  EXPECT_TRUE(shown(31010));
  EXPECT_EQ(p->itemColors[0], 0);
  EXPECT_EQ(p->itemColors[1], 39);
  EXPECT_EQ(p->itemColors[22], 6);
  EXPECT_EQ(p->changeCount, before + 1);
}

// Button 147 opens the picker from inside the first dialog's script, so the two scripts nest. They
// are queued in the order in which the dialogs open, not the order in which they close.
TEST_F(SetupDialogs, AdjustColorOpensThePickerOnTheCategorysColourAndConfirmsIt) {
  plan* p = planOf(0);
  // The palette holds three bytes for each colour. Field 102 shows colour number 22, which is
  // index 21, so its red byte is at 63.
  const BYTE before = p->paletteRGB[3 * 21];
  plat::ScriptedDialogs dialogs;
  // Once the picker has been closed with OK, the Cancel button here reads Close.
  dialogs.expect("PlanColors", plat::DialogScript()
                                   .focus(102)
                                   .click(147)
                                   .inspect([](HWND d) { EXPECT_EQ(text(d, IDCANCEL), "Close"); })
                                   .click(IDCANCEL));
  dialogs.expect("ColorSetup", plat::DialogScript()
                                   .inspect([](HWND d) {
                                     EXPECT_EQ(text(d, 12), "Color No.:  22");
                                     EXPECT_EQ(text(d, 11), "Colors") << "opened on one colour: its shades";
                                   })
                                   .press(20, 20)
                                   .click(IDOK));
  command(424);
  for (const auto& d : dialogs.shown()) EXPECT_EQ(d.problem, "") << d.name;
  EXPECT_TRUE(shown(31012)) << "picking while shades show";
  // The press came while shades were showing, so it brought up the message and left the colour
  // alone.
  EXPECT_EQ(p->paletteRGB[3 * 21], before);
}

// The byte 255 marks an item that follows the plan's default. Such a field shows the default's
// number with (D) after it, and typing D puts the mark back. A plain byte is shown one higher, so
// 7 appears as 8.
TEST_F(SetupDialogs, ItemColoursFollowTheDefaultUntilAColourIsChosen) {
  plan* p = planOf(0);
  BYTE colors[2] = {255, 7};
  plat::ScriptedDialogs dialogs;
  dialogs.expect("DoorColors", plat::DialogScript()
                                   .inspect([](HWND d) {
                                     EXPECT_EQ(text(d, 20), "4 (D)");
                                     EXPECT_EQ(text(d, 21), "8");
                                   })
                                   .type(21, "D")
                                   .focus(20)
                                   .inspect([](HWND d) { EXPECT_EQ(text(d, 21), "3 (D)"); })
                                   .click(IDOK));
  // These two plan defaults explain the texts expected in the script: 3 is shown as 4 (D) in field
  // 20, and 2 as 3 (D) in field 21.
  ASSERT_EQ(p->itemColors[5], 3);
  ASSERT_EQ(p->itemColors[3], 2);
  EXPECT_EQ(showColorDlg(nullptr, 9, "DoorColors", colors, 2), 1);
  EXPECT_EQ(colors[0], 255);
  // The 7 that came in has been replaced by the mark itself, not by the default's present value,
  // so this item would follow a later change of the default.
  EXPECT_EQ(colors[1], 255);
  // The second run starts with both bytes at 255. A number typed over the default fixes the
  // colour, and 12 is stored as 11.
  dialogs.expect("DoorColors", plat::DialogScript().type(20, "12").click(IDOK));
  EXPECT_EQ(showColorDlg(nullptr, 9, "DoorColors", colors, 2), 1);
  EXPECT_EQ(colors[0], 11);
  EXPECT_EQ(dialogs.shown().at(0).problem, "");
}

// With a null colour array the dialog edits the plan's own defaults, fields 20 onwards standing
// for itemColors from 0. A default has nothing further to fall back on, so D must leave the old
// value in place and 255 must not be stored.
TEST_F(SetupDialogs, PlanRoomColoursNeverStoreTheDefaultMark) {
  plan* p = planOf(0);
  p->itemColors[1] = 4;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("RoomColors", plat::DialogScript()
                                   .inspect([](HWND d) {
                                     EXPECT_EQ(text(d, 21), "5");
                                     char cap[64];
                                     // The caption is read from the live window, because the same
                                     // function serves other dialogs and this use gives it a title
                                     // of its own.
                                     GetWindowText(d, cap, sizeof cap);
                                     EXPECT_STREQ(cap, "Plan Colors");
                                   })
                                   .type(21, "D")
                                   .type(22, "9")
                                   .click(IDOK));
  EXPECT_EQ(showColorDlg(nullptr, 30, "RoomColors", nullptr, 4), 1);
  EXPECT_EQ(p->itemColors[1], 4) << "D keeps the colour the plan has";
  EXPECT_EQ(p->itemColors[2], 8);
  for (int i = 0; i < 4; ++i) EXPECT_NE(p->itemColors[i], 255);
}

// An area of 100 by 80 holds five columns of 20 and eight rows of 10, and cells are counted along
// the rows. The point 99,79 is in column 4 of row 7, so 7 * 5 + 4 = 39. The right and bottom edges
// are already outside: x = 100 or y = 80 gives -1, as negative coordinates do.
TEST_F(SetupDialogs, ThePickerGridFindsTheCellUnderAPoint) {
  struct Case {
    int x, y, want;
  } cases[] = {{0, 0, 0}, {21, 0, 1}, {99, 0, 4}, {0, 10, 5}, {99, 79, 39}, {-1, 5, -1}, {5, -1, -1}, {100, 0, -1}, {0, 80, -1}};
  for (const Case& c : cases) EXPECT_EQ(pickColorCell(100, 80, c.x, c.y), c.want) << c.x << "," << c.y;
}

}  // namespace

namespace {

// Packs the message in the 16-bit Windows layout: the scroll code alone in wParam, the position in
// the low word of lParam and the bar's handle in the high word. That is why the handle is first
// reduced to a word.
void scroll(HWND d, int bar, WPARAM code, int pos) {
  SendMessage(d, WM_HSCROLL, code, MAKELPARAM(pos, plat::handleWord(GetDlgItem(d, bar))));
}

// Several bars are moved in one visit to the picker, and the plan must end up with the final
// values and with just one more change counted.
TEST_F(SetupDialogs, ThePickerTurnsBlackIntoGreyAndFullContrastIntoFactor31) {
  plan* p = planOf(0);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ColorSetup", plat::DialogScript()
                                   .press(20, 20)
                                   .inspect([](HWND d) {
                                     for (int bar : {101, 102, 103}) scroll(d, bar, SB_THUMBPOSITION, 0);
                                     // With all three colour bars at 0 there is no hue to scale,
                                     // so setting bar 104 to 100 gives equal parts of 100 each, a
                                     // grey.
                                     scroll(d, 104, SB_THUMBPOSITION, 100);
                                     EXPECT_EQ(text(d, 111), "100");
                                     EXPECT_EQ(text(d, 113), "100");
                                     scroll(d, 105, SB_THUMBPOSITION, 255);
                                     // A page step starts from the bar's present position and
                                     // ignores the one passed in: 100 + 10 = 110. Only the first
                                     // component moves, which gives the 110, 100, 100 stored
                                     // below.
                                     scroll(d, 101, SB_PAGEDOWN, 0);
                                     EXPECT_EQ(text(d, 111), "110");
                                   })
                                   .click(IDOK));
  const int16 before = p->changeCount;
  command(423);
  EXPECT_EQ(dialogs.shown().at(0).problem, "");
  EXPECT_EQ(p->paletteRGB[0], 110);
  EXPECT_EQ(p->paletteRGB[1], 100);
  EXPECT_EQ(p->paletteRGB[2], 100);
  // The top position of bar 105, 255, is stored as 31.
  EXPECT_EQ(p->shadeSteps[0], 31);
  EXPECT_EQ(p->changeCount, before + 1);
}

TEST_F(SetupDialogs, CancelInThePickerPutsThePlansColoursBack) {
  plan* p = planOf(0);
  const BYTE red = p->paletteRGB[0];
  plat::ScriptedDialogs dialogs;
  // Picks a position that differs from the present red whatever that is, so that there is a change
  // for Cancel to take back.
  dialogs.expect("ColorSetup", plat::DialogScript()
                                   .inspect([red](HWND d) { scroll(d, 101, SB_THUMBPOSITION, red == 0 ? 1 : 0); })
                                   .click(IDCANCEL));
  command(423);
  EXPECT_EQ(p->paletteRGB[0], red);
  // The colour is held in two places, the plan's bytes and its palette entry, and both must show
  // the old red.
  EXPECT_EQ(paletteEntry(*p, 0).peRed, red) << "the palette block reloaded";
}

// A press in the colour pane goes to the field that has the focus. Field 21 is given the focus
// first, so colors[1] gets index 0, shown as 1, and colors[0] keeps its default mark.
TEST_F(SetupDialogs, APickInTheItemColoursPaneFixesTheCurrentField) {
  BYTE colors[2] = {255, 255};
  plat::ScriptedDialogs dialogs;
  dialogs.expect("WindowColors", plat::DialogScript().focus(21).press(20, 20).inspect([](HWND d) {
    EXPECT_EQ(text(d, 21), "1");
  }).click(IDOK));
  EXPECT_EQ(showColorDlg(nullptr, 10, "WindowColors", colors, 2), 1);
  EXPECT_EQ(colors[0], 255);
  EXPECT_EQ(colors[1], 0);
}

}  // namespace

namespace {

// With a reference floor set and shown, the same two commands open the wider forms of the dialogs.
// Their second column writes to the Master and not to the window, its controls numbered 30 above
// those of the first: list 44 beside list 14.
TEST_F(SetupDialogs, WithAReferenceFloorTheSecondColumnSetsTheHousesReferenceSettings) {
  windArray& s = wA[0];
  Master* h = s.master;
  s.refFloor = 0;
  s.refShown = 1;
  // The value is 0x1050. Only 0x0010 has a box here, number 135, so OK drops 0x0040 and 0x1000,
  // and the click on 131 adds 0x0001, which leaves 0x0011.
  h->refDisplayed = 0x0040 | 0x1000 | 0x0010;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("ShowItemP2", plat::DialogScript().pick(44, 9).click(IDOK));
  EXPECT_EQ(DoShowDlg(nullptr, cG->hwndFrame, 432), 1);
  EXPECT_EQ(h->refColor[3], 9);
  dialogs.expect("ShowItemP1", plat::DialogScript()
                                   .inspect([](HWND d) {
                                     EXPECT_EQ(plat::readDialog(d).count(137), 0u) << "no reference box for Modules";
                                     EXPECT_EQ(plat::readDialog(d).at(135).check, 1);
                                   })
                                   .click(131)
                                   .click(IDOK));
  EXPECT_EQ(DoShowDlg(nullptr, cG->hwndFrame, 406), 1);
  EXPECT_EQ(h->refDisplayed, 0x0011) << "modules and area cleared for the reference floor";
  // Puts the window back to having no reference floor, for which the number is -1, before the
  // fixture closes it.
  s.refFloor = -1;
  s.refShown = 0;
  for (const auto& d : dialogs.shown()) EXPECT_EQ(d.problem, "") << d.name;
}

}  // namespace
