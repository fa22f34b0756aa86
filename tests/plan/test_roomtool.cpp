// The room tool and its dialogs: a press in a room selects it with its perimeter shown, a double
// click opens "RoomSpec", whose name, flooring, heights and plan defaults reach the room and plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "geometry/fontclass.h"
#include "items/textobj.h"
#include "plan/editroom.h"
#include "plan/room.h"
#include "platform/dialog.h"
#include "roomcheck.h"
#include "shell/mouseroad.h"
#include "toolfixture.h"

using namespace roomPlan;

namespace {

// The tests start from one traced 120 by 80 box. A dialog runs on the script queued for its name,
// so expect() has to come before the call that opens it.
struct RoomTool : ::testing::Test, toolFixture {
  plat::ScriptedDialogs dialogs;
  RoomTool() {
    box(*this, 0, 0, 120, 80);
    p.updateRooms(1);
    cState = 359;
  }
  // Counts every pixel that is neither white nor black, whatever its colour, so the result means
  // something only when compared with an earlier count.
  long redPixels() {
    const std::vector<COLORREF> px = image();
    return std::count_if(px.begin(), px.end(), [](COLORREF c) { return c != RGB(255, 255, 255) && c != 0; });
  }
  // Looks the room up by its middle point on each call instead of keeping a pointer, which would
  // go stale once the room is deleted.
  room* roomIn() { return roomAt(p, 60, 40); }
  // Selects the room with a tool and double clicks it.
  void openDialog() {
    location q(60, 40);
    editRoom2* t = editRoom2::startEdit(q, 359);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(t, nullptr);
    // No press passes through initEdit here, so the tool is armed by hand.
    t->armed = 1;
    // editDblClick is given only the window and finds the tool through eState. The tool stays
    // there afterwards, so a test that opens the dialog repeatedly has to delete it between
    // passes.
    eState = t;
    editDblClick(win);
  }
  // Dialogs are recorded as they end, so a nested one comes before the one that opened it, and
  // back() is the outermost. At least one must have been shown.
  const plat::ScriptedDialogs::Shown& last() { return dialogs.shown().back(); }
};

TEST_F(RoomTool, APressInsideSelectsTheRoomWithItsPerimeterShown) {
  const long before = redPixels();
  location q(60, 40);
  editRoom2* t = editRoom2::startEdit(q, 359);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->which(), 72);
  EXPECT_EQ(t->getObject(), roomIn());
  EXPECT_TRUE(t->highlighted());
  EXPECT_GT(redPixels(), before);
  // The next press lets the room go and takes the highlight away.
  EXPECT_EQ(t->initEdit(win, 0, at(10, 10)), nullptr);
  EXPECT_FALSE(t->highlighted());
  // The count has to return exactly to its old value, so no part of the perimeter may remain on
  // the image.
  EXPECT_EQ(redPixels(), before);
  cHeapDelete(t);
  EXPECT_NE(roomIn(), nullptr) << "the room stays when the tool goes";
}

TEST_F(RoomTool, TheOutlineAndPointsOutsideSelectNothing) {
  // The points lie to the right of the box, below it, and off its corner. The outline is a room
  // too, but it must not be selected in their place.
  for (location q : {location(200, 40), location(60, -30), location(-20, -20)})
    EXPECT_EQ(editRoom2::startEdit(q, 359), nullptr) << q.x << "," << q.y;
}

TEST_F(RoomTool, TheShellIsHandedTheRoomTool) {
  location q(60, 40);
  // The shell reaches the tool through this function pointer, so it must be set before the call
  // below.
  ASSERT_NE(shellTools::roomTool, nullptr);
  editGen* t = shellTools::roomTool(q, 359);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->which(), 72);
  t->tmpDraw(win, 0);
  cHeapDelete(t);
}

TEST_F(RoomTool, DoubleClickOpensRoomSpecWithTheRoomsValues) {
  room* r = roomIn();
  r->setType(0, 16);  // BEDROOM
  // Heights are stored in sixteenths of an inch: 1600 / 16 = 100 inches, shown as 8'4.
  r->params.ceilingHeight = 1600;
  dialogs.expect("RoomSpec", plat::DialogScript().escape());
  openDialog();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  const auto& d = last();
  EXPECT_EQ(d.caption, "BEDROOM Specification");
  EXPECT_EQ(d.atStart.at(120).items.size(), 25u);
  EXPECT_EQ(d.atStart.at(120).items[0], "Living");
  EXPECT_EQ(d.atStart.at(120).items[24], "Open Below");
  // The list has its own order: type 16 stands at index 8, so an index must not be stored as a
  // type.
  EXPECT_EQ(d.atStart.at(120).selection, 8);
  EXPECT_EQ(d.atStart.at(102).text, "8'4");
  EXPECT_NE(d.atStart.at(103).text.find("(D)"), std::string::npos) << "the room's 32766 shows the plan's default";
  // One more than the 12 floorings offered in Plan Defaults, because a room's list begins with an
  // entry for the plan's default.
  EXPECT_EQ(d.atStart.at(124).items.size(), 13u);
  EXPECT_EQ(d.atStart.at(124).selection, 0);
  EXPECT_EQ(d.atStart.at(131).check, 1);
}

TEST_F(RoomTool, ChoosingDeckUnchecksTheCeilingAndSwitchesTheDefaultFloor) {
  dialogs.expect("RoomSpec", plat::DialogScript().pick(120, 22).click(IDOK));
  openDialog();
  const auto& d = last();
  EXPECT_EQ(d.atEnd.at(131).check, 0);
  EXPECT_EQ(d.atEnd.at(124).items[0], "2x6\" redwood (D)");
  room* r = roomIn();
  EXPECT_EQ(r->roomType, 4);
  // The unchecked box is stored as 255, so this field cannot be read as a plain true or false.
  EXPECT_EQ(r->params.ceilingShown, 255);
  EXPECT_EQ(r->label->text, "DECK");
  EXPECT_TRUE(wAp->displayed & 0x4) << "a renamed room shows its label";
}

TEST_F(RoomTool, OpenBelowDisablesTheFlooring) {
  dialogs.expect("RoomSpec", plat::DialogScript().pick(120, 24).escape());
  openDialog();
  EXPECT_FALSE(last().atEnd.at(124).enabled);
}

TEST_F(RoomTool, CancelRestoresTheNameAndLabel) {
  room* r = roomIn();
  r->setType(0, 11);  // KITCHEN
  dialogs.expect("RoomSpec", plat::DialogScript().pick(120, 0).escape());
  // Read after setType, so that a change counted by the setup cannot affect the comparison.
  const int16 changes = p.changeCount;
  openDialog();
  EXPECT_EQ(r->roomType, 11);
  EXPECT_EQ(r->label->text, "KITCHEN");
  EXPECT_EQ(p.changeCount, changes);
}

TEST_F(RoomTool, FieldsTypedLastAreKeptWhenEnterEndsTheDialog) {
  // Enter ends the dialog without the field losing the focus.
  dialogs.expect("RoomSpec", plat::DialogScript().type(102, "100").type(107, "5/8").enter());
  openDialog();
  room* r = roomIn();
  EXPECT_EQ(r->params.ceilingHeight, 1600);
  EXPECT_EQ(r->params.crownWidth, 10);
}

TEST_F(RoomTool, ValuesClearedToTheDefaultAreStoredAsTheMarkers) {
  room* r = roomIn();
  // Both fields start with values of their own, so the markers checked below can only come from
  // the dialog.
  r->params.ceilingHeight = 1600;
  r->params.baseWidth = 8;
  // The default may be typed with or without brackets. Its marker depends on the field: 32766 for
  // the ceiling height, 255 for the base width. The 9000 inches would be 144000 sixteenths and are
  // cut to 8000.
  dialogs.expect("RoomSpec", plat::DialogScript().type(102, "D").type(105, "(D)").type(104, "9000").click(IDOK));
  openDialog();
  EXPECT_EQ(r->params.ceilingHeight, 32766);
  EXPECT_EQ(r->params.baseWidth, 255);
  EXPECT_EQ(r->params.crownHeight, 8000) << "clamped to its limit";
}

TEST_F(RoomTool, PlanDefaultsChangeThePlanAndTheFieldsThatUseThem) {
  room* r = roomIn();
  p.roomDefaults.ceilingHeight = 1536;
  r->params.ceilingHeight = 32766;
  // Button 117 opens Plan Defaults, which has the same dialog name, so the second script queued
  // answers the inner dialog.
  dialogs.expect("RoomSpec", plat::DialogScript().click(117).click(IDCANCEL));
  dialogs.expect("RoomSpec", plat::DialogScript().type(102, "9'").pick(124, 2).enter());
  const int16 changes = p.changeCount;
  openDialog();
  ASSERT_EQ(dialogs.shown().size(), 2u);
  // The inner dialog ends first and is therefore recorded first.
  const auto& inner = dialogs.shown()[0];
  const auto& outer = dialogs.shown()[1];
  EXPECT_EQ(inner.caption, "Plan Defaults");
  EXPECT_EQ(inner.atStart.at(124).items.size(), 12u);
  // 9 feet are 108 inches, and 108 * 16 = 1728.
  EXPECT_EQ(p.roomDefaults.ceilingHeight, 1728);
  // The plan's list has no default entry in front, so index 2 is stored as material 3.
  EXPECT_EQ(p.roomDefaults.floorMaterial, 3);
  EXPECT_EQ(outer.atEnd.at(102).text, "9'0 (D)");
  EXPECT_EQ(outer.atEnd.at(2).text, "Close");
  EXPECT_EQ(r->params.ceilingHeight, 32766) << "the room still defers to the plan";
  EXPECT_EQ(p.changeCount, changes + 2) << "one for the defaults, one for the regenerated plan on Close";
}

TEST_F(RoomTool, AnUnreadableDefaultIsReportedAndShownAgain) {
  p.roomDefaults.chairRailHeight = 512;
  dialogs.expect("RoomSpec", plat::DialogScript().click(117).escape());
  // Moving the focus to field 104 makes the dialog read field 103. The text is refused with a
  // message and the stored 512, which is 32 inches or 2'8, is shown again.
  dialogs.expect("RoomSpec", plat::DialogScript().type(103, "abc").focus(104).escape());
  openDialog();
  EXPECT_TRUE(shown(15414));
  EXPECT_EQ(dialogs.shown()[0].atEnd.at(103).text, "2'8");
  EXPECT_EQ(p.roomDefaults.chairRailHeight, 512);
}

}  // namespace

namespace {

TEST_F(RoomTool, ARoomGoneWhileSelectedIsNeitherDrawnNorOpened) {
  location q(60, 40);
  editRoom2* t = editRoom2::startEdit(q, 359);
  ASSERT_NE(t, nullptr);
  room* r = roomIn();
  // The tool still has the room selected at this point, so it must not keep using its old pointer:
  // getObject turns null, and the double click and the drawing do nothing with it.
  cHeapDelete(r);
  EXPECT_EQ(t->getObject(), nullptr);
  t->dblClick(win);
  EXPECT_TRUE(dialogs.shown().empty());
  t->tmpDraw(win, 0);
  cHeapDelete(t);
}

}  // namespace
namespace {

// The colours are the room's as soon as their dialog confirms them: Cancel becomes Close and
// closing counts the change, so that the plan asks to be saved. Colours left unconfirmed change
// nothing.
TEST_F(RoomTool, CancelAfterChangingOnlyTheColoursKeepsThemAndCountsAChange) {
  const struct {
    int colorsButton;
    const char* cancelCaption;
    int colour, changes;
  } cases[] = {{IDOK, "Close", 8, 1}, {IDCANCEL, "Cancel", 255, 0}};
  for (const auto& c : cases) {
    room* r = roomIn();
    // Reset on each pass, because the first one leaves colour 8 behind.
    r->colors[0] = 255;
    dialogs.expect("RoomSpec", plat::DialogScript().click(118).click(IDCANCEL));
    // Colours are typed from 1 and stored from 0, so 9 becomes 8.
    dialogs.expect("RoomColors", plat::DialogScript().type(20, "9").click(c.colorsButton));
    const int16 changes = p.changeCount;
    // Records pile up over the passes, so the count is compared with its value before this one.
    const std::size_t shown = dialogs.shown().size();
    openDialog();
    ASSERT_EQ(dialogs.shown().size(), shown + 2);
    EXPECT_EQ(dialogs.shown().back().atEnd.at(2).text, c.cancelCaption);
    EXPECT_EQ(r->colors[0], c.colour);
    EXPECT_EQ(p.changeCount, changes + c.changes);
    // The next openDialog puts a new tool in eState, so the old one is deleted first and the
    // pointer cleared.
    cHeapDelete(eState);
    eState = nullptr;
  }
}

TEST_F(RoomTool, PlanColoursChangedInPlanDefaultsTurnItsCancelIntoClose) {
  dialogs.expect("RoomSpec", plat::DialogScript().click(117).click(IDCANCEL));
  dialogs.expect("RoomSpec", plat::DialogScript().click(118).click(IDCANCEL));
  dialogs.expect("RoomColors", plat::DialogScript().type(20, "9").click(IDOK));
  // Three dialogs are nested and recorded from the inside out: the colours at index 0, Plan
  // Defaults at 1 and the room's own at 2.
  openDialog();
  ASSERT_EQ(dialogs.shown().size(), 3u);
  EXPECT_EQ(dialogs.shown()[1].caption, "Plan Defaults");
  EXPECT_EQ(dialogs.shown()[1].atEnd.at(2).text, "Close");
  EXPECT_EQ(p.itemColors[0], 8);
}

// A label that goes, with its room or for a new name, is repainted where it stood.
TEST_F(RoomTool, TheOldLabelIsRepaintedWhenTheNameChangesOrTheRoomGoes) {
  // Labels take their size from the character widths of the reference font.
  struct widths {
    int16 saved[256];
    // The width table is shared by the whole program. The destructor puts it back even when a
    // failed ASSERT leaves the test early.
    widths() {
      std::memcpy(saved, fontclass::charWid, sizeof saved);
      for (int16& w : fontclass::charWid) w = 10;
    }
    ~widths() { std::memcpy(fontclass::charWid, saved, sizeof saved); }
  } wid;
  // Turns on the display of labels; a hidden label would need no repainting.
  slots[0].displayed |= 0x4;
  // The renaming pass comes first, since the other one deletes the room.
  for (bool deleted : {false, true}) {
    room* r = roomIn();
    ASSERT_NE(r, nullptr);
    r->setType(0, deleted ? 9 : 8);
    RECT was;
    r->setRect(was);
    // An empty rectangle would make the containment check below pass too easily.
    ASSERT_LT(was.left, was.right);
    slots[0].rectPending = 0;
    // Empties the window's update region, so that what GetUpdateRect reports comes from the change
    // alone.
    ValidateRect(win, nullptr);
    if (deleted)
      cHeapDelete(r);
    else
      r->setType(0, 11);
    RECT got;
    ASSERT_TRUE(GetUpdateRect(win, &got, FALSE)) << deleted;
    // Containment is enough, since the update rectangle may also take in the new label.
    EXPECT_TRUE(got.left <= was.left && got.top <= was.top && got.right >= was.right && got.bottom >= was.bottom)
        << deleted;
  }
}

}  // namespace
