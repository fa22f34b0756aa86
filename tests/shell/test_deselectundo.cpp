// A press in open floor that only ends a selection makes nothing, so it must not take the place
// of the undo state that the edit before it saved: Undo still takes that edit back.
#include "items/opening.h"
#include "plan/plantools.h"
#include "shellfixture.h"

namespace {

struct DeselectUndo : shellFixture {
  void SetUp() override {
    shellFixture::SetUp();
    installPlanTools();
    cState = 360;
  }
  opening* firstOpening() {
    plan* p = planOf(0);
    location at(150, 0);
    wall* w = p ? p->findWall(at, bFalse) : nullptr;
    return w ? (w->openList.numNodes() ? static_cast<opening*>(w->openList.at(0)) : nullptr) : nullptr;
  }
};

TEST_F(DeselectUndo, UndoAfterAClickInOpenFloorTakesBackTheSlideOfADoor) {
  ASSERT_NE(planOf(0), nullptr);
  planOf(0)->planFlags |= 0x0002;  // "Undo enable"
  stroke(0, 0, 0, 300, 0);
  ASSERT_EQ(walls(0), 1);
  command(335);
  stroke(0, 100, 0, 100, 0);
  ASSERT_NE(firstOpening(), nullptr) << "the press placed a door";
  const double placed = firstOpening()->pos;
  command(359);
  stroke(0, placed, 0, placed, 0);             // selects the door
  stroke(0, placed, 0, placed + 60, 0);        // slides it along its wall
  ASSERT_NE(firstOpening(), nullptr);
  ASSERT_GT(firstOpening()->pos, placed + 30) << "the drag slid the door";
  stroke(0, 150, 150, 150, 150);               // a click in open floor ends the selection
  command(655);
  ASSERT_NE(firstOpening(), nullptr) << "the undo keeps the door";
  EXPECT_DOUBLE_EQ(firstOpening()->pos, placed) << "the undo takes the slide back";
  for (const auto& b : boxes.shown()) ADD_FAILURE() << "unexpected message: " << b.text;
}

}  // namespace
