// CAD Setup from the CAD menu of a plan window: it is enabled in CAD mode, and what it changes
// leaves the menu's check on the mode the user is in.
#include "CADN/picture.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "shellfixture.h"

namespace {

using CadSetupMenu = shellFixture;

UINT menuState(int id) { return GetMenuState(GetMenu(cG->hwndFrame), static_cast<UINT>(id), MF_BYCOMMAND); }

TEST_F(CadSetupMenu, theSetupKeepsTheModesCheckAndTakesTheCornerEdit) {
  const int16 savedState = picture::mState;
  command(660);
  command(202);
  ASSERT_EQ(cState, 202);
  EXPECT_FALSE(menuState(266) & MF_GRAYED);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("CadSetup", plat::DialogScript().click(123).click(IDOK));
  command(266);
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(picture::mState, 255);
  EXPECT_EQ(cState, 202);
  EXPECT_TRUE(menuState(202) & MF_CHECKED);
  for (int other : {200, 201, 203, 205, 206, 207}) EXPECT_FALSE(menuState(other) & MF_CHECKED) << other;
  picture::mState = savedState;
}

}  // namespace
