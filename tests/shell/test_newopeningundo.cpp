// Undo right after placing an opening by a press and a drag takes the new opening away, leaving
// the wall as it was before the press, whatever kind of opening the mode makes.
#include "items/opening.h"
#include "plan/plantools.h"
#include "shellfixture.h"

namespace {

struct NewOpeningUndo : shellFixture, ::testing::WithParamInterface<int> {
  void SetUp() override {
    shellFixture::SetUp();
    installPlanTools();
    cState = 360;
  }
  int openingsAt(double x, double y) {
    location at(x, y);
    plan* p = planOf(0);
    wall* w = p ? p->findWall(at, bFalse) : nullptr;
    return w ? w->openList.numNodes() : -1;
  }
  static bool undoEnabled() {
    const UINT s = GetMenuState(GetMenu(cG->hwndFrame), 655, MF_BYCOMMAND);
    return s != 0xFFFFFFFFu && !(s & (MF_GRAYED | MF_DISABLED));
  }
};

TEST_P(NewOpeningUndo, UndoAfterThePlacingDragLeavesNoOpening) {
  ASSERT_NE(planOf(0), nullptr);
  planOf(0)->planFlags |= 0x0002;  // "Undo enable"
  // A closed room, so that the wall at y = 0 is an outside wall that takes every kind.
  stroke(0, 0, 0, 300, 0);
  stroke(0, 300, 0, 300, 200);
  stroke(0, 300, 200, 0, 200);
  stroke(0, 0, 200, 0, 0);
  ASSERT_EQ(walls(0), 4);
  ASSERT_EQ(openingsAt(150, 0), 0);
  command(GetParam());
  // The press makes the opening at 100; the drag that follows slides it to 140.
  stroke(0, 100, 0, 140, 0);
  ASSERT_EQ(openingsAt(150, 0), 1) << "the press placed an opening";
  ASSERT_TRUE(undoEnabled());
  command(655);
  EXPECT_EQ(walls(0), 4) << "the walls drawn before stay";
  EXPECT_EQ(openingsAt(150, 0), 0) << "the undo takes the new opening away, not only its slide";
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

// Door, sliding door, window, bay window, round pier.
INSTANTIATE_TEST_SUITE_P(Modes, NewOpeningUndo, ::testing::Values(335, 336, 341, 342, 351));

}  // namespace
