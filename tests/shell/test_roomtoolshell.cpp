// The room tool in the shell's first plan window: a click in a room in the select mode selects it, a double click or Open Item opens "RoomSpec" and the chosen name reaches the room.
#include "plan/plantools.h"
#include "platform/dialog.h"
#include "items/textobj.h"
#include "shellfixture.h"

namespace {

struct RoomToolInShell : shellFixture {
  // Captured when the fixture is constructed, before SetUp installs the plan tools, so that
  // TearDown can put the shared static hook back for later tests.
  editGen* (*savedRoomTool)(location&, int) = shellTools::roomTool;
  void SetUp() override {
    shellFixture::SetUp();
    installPlanTools();
    // Wall drawing has to be current while the four strokes close a 144 by 96 room; the command
    // after them switches to selecting.
    cState = 360;
    stroke(0, 0, 0, 144, 0);
    stroke(0, 144, 0, 144, 96);
    stroke(0, 144, 96, 0, 96);
    stroke(0, 0, 96, 0, 0);
    command(359);
  }
  void TearDown() override {
    shellFixture::TearDown();
    shellTools::roomTool = savedRoomTool;
  }
  // Brings the rooms up to date first, then returns the first one with positive area, which passes
  // over the outline ring. The answer is unambiguous only while the plan has a single room; null
  // means none was traced.
  room* inner() {
    plan* p = planOf(0);
    p->updateRooms(0);
    alistScan rs(p->roomList);
    while (lobject* o = rs.next())
      if (static_cast<room*>(o)->area > 0) return static_cast<room*>(o);
    return nullptr;
  }
};

TEST_F(RoomToolInShell, AClickInsideSelectsTheRoom) {
  ASSERT_EQ(walls(0), 4);
  HWND w = wA[0].hWnd;
  press(w, dev(0, 72, 48));
  release(w, dev(0, 72, 48));
  plat::pumpMessages();
  ASSERT_NE(eState, nullptr);
  EXPECT_EQ(eState->which(), 72);
  EXPECT_EQ(eState->getObject(), inner());
}

TEST_F(RoomToolInShell, ADoubleClickOpensRoomSpecAndNamesTheRoom) {
  plat::ScriptedDialogs dialogs;
  // The script must be in place before the double click, whose dialog it answers. Entry 8 of the
  // list is expected to give room type 16, so list position and type are different numbers.
  dialogs.expect("RoomSpec", plat::DialogScript().pick(120, 8).click(IDOK));
  HWND w = wA[0].hWnd;
  const POINT at = dev(0, 72, 48);
  press(w, at);
  release(w, at);
  SendMessage(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  plat::pumpMessages();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  room* r = inner();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->roomType, 16);
  ASSERT_NE(r->label, nullptr);
  EXPECT_EQ(r->label->text, "BEDROOM");
  EXPECT_EQ(eState, nullptr);
}

TEST_F(RoomToolInShell, OpenItemOpensTheSelectedRoomsDialog) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("RoomSpec", plat::DialogScript().escape());
  HWND w = wA[0].hWnd;
  press(w, dev(0, 72, 48));
  release(w, dev(0, 72, 48));
  plat::pumpMessages();
  ASSERT_NE(eState, nullptr);
  command(651);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].caption, "Room Specification");
}

}  // namespace

namespace {

TEST_F(RoomToolInShell, TheChosenNameAndHeightsStayWithTheRingAtTheLabelWhenAWallSplitsTheRoom) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("RoomSpec", plat::DialogScript().pick(120, 8).type(102, "9'").click(IDOK));
  HWND w = wA[0].hWnd;
  const POINT at = dev(0, 72, 48);
  press(w, at);
  release(w, at);
  SendMessage(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  plat::pumpMessages();
  room* named = inner();
  ASSERT_NE(named, nullptr);
  // Copied before the wall is drawn, since the checks below need the old point whatever becomes of
  // this room object.
  const location label = named->labelLoc;
  command(360);
  // A wall across the room well away from its label point.
  const double x = label.x > 72 ? 30 : 114;
  // The wall stays at least 42 from the label: a label at x = 72 puts it at 114, one at 80 puts it
  // at 30.
  stroke(0, x, 0, x, 96);
  plan* p = planOf(0);
  p->updateRooms(1);
  int bedrooms = 0, unnamed = 0;
  alistScan rs(p->roomList);
  while (lobject* o = rs.next()) {
    room* r = static_cast<room*>(o);
    if (r->area <= 0) continue;
    if (r->roomType == 16) {
      ++bedrooms;
      // The typed 9 feet are held in sixteenths of an inch: 9 * 12 * 16 = 1728.
      EXPECT_EQ(r->params.ceilingHeight, 9 * 12 * 16);
      location l = label;
      EXPECT_TRUE(r->isInRoom(l, nullptr, 1)) << "the ring at the old label point";
    } else if (r->roomType == room::noName) {
      ++unnamed;
    }
  }
  // One of each shows that the name was neither lost nor copied to both halves.
  EXPECT_EQ(bedrooms, 1);
  EXPECT_EQ(unnamed, 1);
}

}  // namespace
