// Deleting a connected electrical item, or the wall that holds it, with the Delete command takes
// its connection arcs off the screen with it: what the window shows afterwards is what a repaint
// of the plan shows.
#include "shellfixture.h"
#include "windowpixels.h"

#include "items/editservice.h"
#include "items/service.h"
#include "../items/servclick.h"

namespace {

using ServDelete = shellFixture;

// A room 240 by 120 inches with a switch on its first wall and, in a ring with it, a ceiling
// light and a second light. The item named by `gone` (0 the switch, 1 the first light, 2 the
// second, 3 the wall that holds the switch) is picked with its own command and deleted.
void deleteFromRing(shellFixture& f, int gone) {
  const double X = -140;
  wall* first = f.planWall(X, 0, X + 240, 0);
  f.planWall(X + 240, 0, X + 240, 120);
  f.planWall(X + 240, 120, X, 120);
  f.planWall(X, 120, X, 0);
  f.activateSlot(0);
  wAp->displayed |= 0x200;
  service* sw = servClick(3, X + 40, 5);
  service* l1 = servClick(2, X + 120, 60);
  service* l2 = servClick(2, X + 200, 70);
  ASSERT_TRUE(sw && l1 && l2);
  ASSERT_NE(sw->wall, nullptr);
  ASSERT_EQ(l1->wall, nullptr);
  ASSERT_EQ(connectItems(sw, l1), 0);
  ASSERT_EQ(connectItems(l1, l2), 0);
  ASSERT_EQ(sw->ringSize(), 3);
  HWND w = wA[0].hWnd;
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);

  service* items[3] = {sw, l1, l2};
  service* victim = items[gone < 3 ? gone : 0];
  // Each is picked where it was placed: the switch on its wall's room side.
  const location places[4] = {location(X + 40, 5.0), location(X + 120, 60.0), location(X + 200, 70.0),
                              location(X + 120, 0.0)};
  const location at = places[gone];
  f.command(gone == 0 ? 465 : gone < 3 ? 464 : 359);
  f.press(w, f.dev(0, at.x, at.y));
  f.release(w, f.dev(0, at.x, at.y));
  plat::pumpMessages();
  ASSERT_NE(eState, nullptr);
  ASSERT_EQ(eState->getObject(), gone < 3 ? static_cast<lobject*>(victim) : static_cast<lobject*>(first));
  f.command(654);
  plat::pumpMessages();
  for (service* s : items) {
    if (s == victim) continue;
    EXPECT_EQ(s->ringSize(), 2) << "the others stay connected";
  }

  const POINT a = f.dev(0, X + 10, 10), b = f.dev(0, X + 230, 110);
  const std::vector<QRgb> shown = pixelsIn(w, a, b);
  ASSERT_FALSE(shown.empty());
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  EXPECT_EQ(differing(shown, pixelsIn(w, a, b)), 0) << "no arc into the deleted item stays, every other one shows";
}

TEST_F(ServDelete, DeletingAnItemOfARingLeavesTheWindowAsARepaintShowsIt) {
  for (int gone : {0, 1, 2, 3}) {
    SCOPED_TRACE(gone);
    deleteFromRing(*this, gone);
    TearDown();
    start();
  }
}

}  // namespace
