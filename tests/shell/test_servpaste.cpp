// Copy and Paste of an electrical item: the copy is held for pasting, and the next press places
// an item of the copied kind, whatever the placing mode; a paste onto an item already there
// places nothing and says so.
#include "shellfixture.h"

#include "geometry/messages.h"
#include "items/editservice.h"
#include "items/service.h"
#include "../items/servclick.h"

namespace {

using ServPaste = shellFixture;

TEST_F(ServPaste, ACopiedSwitchIsPastedOnceWhereNoItemIsAndRefusedOnAnItem) {
  cG->progDir = VANDOTES_PROGRAM_DIR "/";
  errInit();
  const double X = -140;
  wall* first = planWall(X, 0, X + 240, 0);
  planWall(X + 240, 0, X + 240, 120);
  planWall(X + 240, 120, X, 120);
  planWall(X, 120, X, 0);
  activateSlot(0);
  wAp->displayed |= 0x200;
  service* sw = servClick(3, X + 40, 5);
  service* light = servClick(2, X + 120, 60);
  ASSERT_TRUE(sw && light);
  ASSERT_EQ(connectItems(sw, light), 0);
  HWND w = wA[0].hWnd;
  command(465);
  press(w, dev(0, X + 40, 5));
  release(w, dev(0, X + 40, 5));
  plat::pumpMessages();
  ASSERT_NE(eState, nullptr);
  ASSERT_EQ(eState->getObject(), sw);
  command(652);
  ASSERT_EQ(cG->pasteState, -462) << "a copy is held, not armed";
  ASSERT_NE(cG->pasteItem, nullptr);
  const auto* held = static_cast<const service*>(cG->pasteItem);
  EXPECT_EQ(held->type, 4);
  EXPECT_EQ(held->state, service::kHeld);
  EXPECT_EQ(held->wall, nullptr);
  EXPECT_EQ(held->next, held) << "the copy is in no ring";
  EXPECT_EQ(sw->ringSize(), 2) << "the item copied keeps its ring";

  // In the lights mode: a paste still makes a switch.
  command(464);
  command(657);
  ASSERT_EQ(cG->pasteState, 462);
  const int before = first->servList.numNodes();
  press(w, dev(0, X + 160, 5));
  release(w, dev(0, X + 160, 5));
  plat::pumpMessages();
  EXPECT_EQ(cG->pasteState, -462);
  ASSERT_EQ(first->servList.numNodes(), before + 1);
  const auto* pasted = static_cast<const service*>(first->servList.get()->item);
  EXPECT_EQ(pasted->type, 4);
  EXPECT_EQ(pasted->height, 48);
  EXPECT_EQ(pasted->next, pasted);
  EXPECT_NEAR(pasted->along, 160, 0.5);
  EXPECT_TRUE(boxes.shown().empty());

  command(657);
  press(w, dev(0, X + 160, 5));
  release(w, dev(0, X + 160, 5));
  plat::pumpMessages();
  EXPECT_EQ(first->servList.numNodes(), before + 1) << "nothing is pasted onto an item";
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("already there"), std::string::npos) << boxes.shown()[0].text;
}

}  // namespace
