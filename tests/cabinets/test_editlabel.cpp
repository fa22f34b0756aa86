// Dragging a cabinet's module label along its depth axis.
#include <gtest/gtest.h>

#include "CADN/fixtheader.h"
#include "cabfixture.h"
#include "cabinets/editlabel.h"
#include "geometry/devtrans.h"
#include "shell/shelllink.h"

namespace {

// Each test gets its own view in conv and its own window slot in wAp. The member initialisers save
// the old globals before the constructor body replaces them, and the destructor puts them back.
struct EditLabelTest : ::testing::Test, cabFixture {
  windArray slot;
  windArray* keepSlot = wAp;
  genTrans* keepConv = conv;
  devTrans view{300, 300, 150, 150};
  EditLabelTest() {
    view.toDevT.settrans(2, 150, 150);
    view.setMatrices();
    conv = &view;
    slot.displayed = 0x20;
    slot.options = 0x8;
    wAp = &slot;
  }
  ~EditLabelTest() override {
    wAp = keepSlot;
    conv = keepConv;
  }
  // Turns a plan point into the packed pixel position a mouse message carries, truncated to whole
  // pixels.
  LPARAM at(double x, double y) {
    const location d = view.toDev(location(x, y));
    return MAKELPARAM(static_cast<int>(std::trunc(d.x)), static_cast<int>(std::trunc(d.y)));
  }
};

TEST_F(EditLabelTest, APressOnTheLabelFindsItOnlyWhileModuleLabelsShow) {
  // The cabinet faces 270 degrees, down the y axis, so labelPos 18 puts the label at (0, -18). The
  // press at (3, -16) is 3 inches off the axis and 2 from the label.
  cabinet* c = cab(0, 0, 270, 24);  // label 18 inches in front of the back
  ASSERT_EQ(c->labelPos, 18);
  EXPECT_EQ(editLabel::find(location(3, -16)), c);
  EXPECT_EQ(editLabel::find(location(8, -18)), nullptr) << "7 inches or more off the axis";
  EXPECT_EQ(editLabel::find(location(0, -13)), nullptr) << "4 inches or more from the label";
  // The two flags are cleared one at a time, each with the other still set, to show that find
  // needs both.
  slot.options = 0;
  EXPECT_EQ(editLabel::find(location(0, -18)), nullptr);
  slot.options = 0x8;
  slot.displayed = 0;
  EXPECT_EQ(editLabel::find(location(0, -18)), nullptr);
  slot.displayed = 0x20;
  // A free-standing library item has no label to drag; a built-in sink has.
  auto* f = new fixtHeader;
  c->fixture = f;
  EXPECT_EQ(editLabel::find(location(0, -18)), nullptr);
  f->flags = 0x400;
  EXPECT_EQ(editLabel::find(location(0, -18)), c);
}

TEST_F(EditLabelTest, TheDragRoundsToWholeInchesWithin120OfTheBack) {
  cabinet* c = cab(0, 0, 270, 24);
  location p(0, -18);
  editLabel* t = editLabel::startEdit(p);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->numHandles, 1);
  EXPECT_EQ(t->handles[0].help, 157);
  const struct {
    double y;
    int want;
  } cases[] = {{-10.4, 10}, {-10.6, 11}, {-200, 120}, {150, -120}, {3.4, -2}};
  for (const auto& k : cases) {
    t->dragTo(location(2.0, k.y));
    EXPECT_EQ(c->labelPos, k.want) << k.y;
  }
  EXPECT_NEAR(t->labelBox.location::y, 2 + 4, 1e-9) << "the outline starts 4 inches before the label";
  EXPECT_NEAR(t->labelBox.length, 8, 1e-9);
  EXPECT_EQ(t->getObject(), c);
  // With no current handle initEdit returns null but does not free the tool, so the test still
  // deletes it.
  t->currHandle = -1;
  EXPECT_EQ(t->initEdit(nullptr, 0, at(50, 50)), nullptr) << "a press beside the handle ends the tool";
  cHeapDelete(t);
}

}  // namespace
