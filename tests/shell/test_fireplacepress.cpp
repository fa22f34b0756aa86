// The fireplace command: a press on a wall sets a fireplace into it, a press away from walls
// places a free-standing fireplace, and the command's mode stays the fireplace command.
#include "cabinets/fireplacec.h"
#include "geometry/classcode.h"
#include "items/opening.h"
#include "shellfixture.h"

namespace {

using FirePress = shellFixture;

int count(plan* p, int code) {
  int n = 0;
  alistScan s(p->cabList);
  while (lobject* o = s.next()) n += o->which() == code;
  return n;
}

TEST_F(FirePress, APressOnAWallSetsItInAndOneAwayPlacesItFree) {
  stroke(0, 0, 0, 240, 0);
  plan* p = planOf(0);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(walls(0), 1);
  command(457);
  ASSERT_EQ(cState, 457);
  HWND w = wA[0].hWnd;
  const POINT onWall = dev(0, 120, 0);
  press(w, onWall);
  release(w, onWall);
  plat::pumpMessages();
  wall* wl = static_cast<wall*>(p->wallList.get()->item);
  ASSERT_NE(wl->openList.get(), nullptr) << "a fireplace in the wall";
  EXPECT_EQ(static_cast<opening*>(wl->openList.get()->item)->which(), cc::firePlaceO);
  EXPECT_EQ(count(p, cc::firePlaceC), 0);
  EXPECT_EQ(cState, 457);
  const POINT away = dev(0, 120, -150);
  press(w, away);
  EXPECT_EQ(cState, 457) << "after the press";
  release(w, away);
  plat::pumpMessages();
  EXPECT_EQ(count(p, cc::firePlaceC), 1);
  EXPECT_EQ(cState, 457) << "the free-standing case is the same command";
}

}  // namespace
