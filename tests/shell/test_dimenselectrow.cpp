// A selected dimension line shows its own row of item buttons; once the selection ends, by a drag
// of its handle or by a press elsewhere, the tool bar shows the mode's own row again.
#include "shellfixture.h"

#include "plan/dimenline.h"
#include "shell/toolbar.h"

namespace {

using DimenSelectRow = shellFixture;

struct Ending {
  const char* name;
  double toX, toY;  // where the press that ends the selection goes to, in plan inches
  bool onHandle;    // the press is on the line's middle handle
};

TEST_F(DimenSelectRow, TheLinesButtonsGoWhenItsSelectionEnds) {
  planWall(0, 0, 240, 0);
  planWall(240, 0, 240, 120);
  planWall(240, 120, 0, 120);
  planWall(0, 120, 0, 0);
  activateSlot(0);
  // A manual line across the room's two side walls.
  new dimenLine(location(-10, 60), location(250, 60), 24, 1, 0);
  wAp->displayed |= 0x3u;
  HWND w = wA[0].hWnd;
  InvalidateRect(w, nullptr, TRUE);
  plat::pumpMessages();
  command(359);

  const Ending endings[] = {
      {"a drag of the middle handle", 120, 90, true},
      {"a press away from the line", 120, 30, false},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    plan* p = planOf(0);
    ASSERT_EQ(p->dimenList.numNodes(), 1);
    const dimenLine* line = static_cast<const dimenLine*>(p->dimenList.get()->item);
    const location mid = line->locAlong(line->vGetlength() / 2, startEnd);
    press(w, dev(0, mid.x, mid.y));
    release(w, dev(0, mid.x, mid.y));
    plat::pumpMessages();
    ASSERT_NE(eState, nullptr);
    ASSERT_EQ(eState->which(), cc::editDimen);
    EXPECT_EQ(lowerButtonGroup(), 46) << "the dimension line's row";

    const POINT from = e.onHandle ? dev(0, mid.x, mid.y) : dev(0, e.toX, e.toY);
    press(w, from);
    move(w, dev(0, e.toX, e.toY));
    release(w, dev(0, e.toX, e.toY));
    plat::pumpMessages();
    if (eState) SendMessage(w, WM_KEYDOWN, VK_ESCAPE, 0);  // the press away may select the room
    plat::pumpMessages();
    EXPECT_EQ(eState, nullptr);
    EXPECT_EQ(lowerButtonGroup(), -1) << "the mode's own row again";
    if (e.onHandle) {
      EXPECT_NEAR(static_cast<const dimenLine*>(p->dimenList.get()->item)->getLoc(startEnd).y, 90, 1.0)
          << "the drag moved the line";
    }
  }
}

}  // namespace
