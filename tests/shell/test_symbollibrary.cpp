// The Symbol Library command: the browser's item is held for the next clicks, each click places
// it, the select cycle picks it again, and a browser left without an item leaves the mode.
#include "shellfixture.h"

#include "CADN/fixtheader.h"
#include "items/service.h"
#include "platform/dialog.h"
#include "shell/mouseroad.h"
#include "symbolchoice.h"

namespace {

using SymbolLibrary = shellFixture;

TEST_F(SymbolLibrary, TheChosenSymbolIsPlacedByEachClickAndSelectedAgainInSelectMode) {
  cG->progDir = VANDOTES_PROGRAM_DIR "/";
  service::initArray();
  plat::ScriptedDialogs dialogs;
  // Outlets, then its first symbol.
  dialogs.expect("PictLib", chooseOutlet(0));
  command(470);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].problem, "");
  EXPECT_EQ(dialogs.shown()[0].caption, "Symbol Library");
  EXPECT_EQ(cState, 470);
  ASSERT_NE(chosenLibItem, nullptr);
  EXPECT_STREQ(chosenLibItem->name, "OUTLET");
  EXPECT_EQ(wA[0].displayed & 0x200, 0x200u);

  HWND w = wA[0].hWnd;
  press(w, dev(0, 100, 100));
  release(w, dev(0, 100, 100));
  press(w, dev(0, 160, 100));
  release(w, dev(0, 160, 100));
  plan* p = planOf(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->servList.numNodes(), 2);
  ASSERT_NE(service::servArray[0], nullptr);
  EXPECT_NE(service::servArray[0], chosenLibItem);  // the table holds a copy of its own
  EXPECT_EQ(service::servArray[0]->drawing, chosenLibItem->drawing);

  command(359);
  press(w, dev(0, 100, 100));
  release(w, dev(0, 100, 100));
  ASSERT_NE(eState, nullptr);
  EXPECT_EQ(eState->which(), cc::editService);
  SendMessage(w, WM_KEYDOWN, VK_ESCAPE, 0);

  // A browser closed without an item: no item is held and the mode is the one before.
  dialogs.expect("PictLib", plat::DialogScript().click(IDCANCEL));
  command(470);
  EXPECT_EQ(chosenLibItem, nullptr);
  EXPECT_EQ(cState, 359);
  service::initArray();
}

}  // namespace
