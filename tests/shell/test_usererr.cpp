// The repeat limit of user messages: three showings while the plan stays unchanged, and a
// question held back answers Cancel.
#include <gtest/gtest.h>

#include <cstring>

#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "platform/msgbox.h"
#include "plan/plan.h"
#include "shell/globals.h"
#include "shell/usererr.h"
#include "shell/windarray.h"

namespace {

// Counts the boxes that userErr puts up through scripted message boxes while the plan's change
// count stays the same or moves. The count comes from the shellLink::planChangeCount hook, which a
// test either replaces with a lambda or leaves to read the current window and plan through wAp and
// cPlan. The hook and cG outlive a test, so TearDown resets both.
struct UserErrTest : ::testing::Test {
  void SetUp() override {
    std::strcpy(app.title, "Vandotes");
    app.progDir = VANDOTES_PROGRAM_DIR "/";
    cG = &app;
    errInit();
  }
  void TearDown() override {
    cG = nullptr;
    shellLink::planChangeCount = restore;
  }
  // Initialised when the fixture is built, before a test body can replace the hook, so it holds
  // the function to put back.
  long (*restore)() = shellLink::planChangeCount;
  graphics app;
  plat::ScriptedMessageBoxes boxes;
};

}  // namespace

TEST_F(UserErrTest, UserMessagesStopAfterThreeWhileThePlanStaysTheSame) {
  long change = 5;
  // A plain function pointer needs a lambda without captures, so the lambda reaches the local
  // change through this static pointer.
  static long* count;
  count = &change;
  shellLink::planChangeCount = +[] { return *count; };
  for (int i = 0; i < 5; ++i) userErr(30000);
  EXPECT_EQ(boxes.shown().size(), 3u);
  change = 6;  // the plan changed: shown again
  userErr(30000);
  EXPECT_EQ(boxes.shown().size(), 4u);
  userErr(25002);
  userErr(30000);  // another number in between starts afresh
  // Four so far, one for 25002 and one for 30000 make six.
  EXPECT_EQ(boxes.shown().size(), 6u);
  shellLink::planChangeCount = restore;
  for (int i = 0; i < 5; ++i) userErr(30000);
  EXPECT_EQ(boxes.shown().size(), 11u) << "with no plan window nothing is held back";
}

TEST_F(UserErrTest, ASuppressedQuestionAnswersCancel) {
  shellLink::planChangeCount = +[] { return 2L; };
  for (int i = 0; i < 3; ++i) {
    boxes.answer(IDCANCEL);
    EXPECT_EQ(userErr(12901), 1);
  }
  // No answer is scripted for this fourth call; the 1 equals what Cancel gave before.
  EXPECT_EQ(userErr(12901), 1) << "not asked again, and not taken as OK";
  EXPECT_EQ(boxes.shown().size(), 3u);
  EXPECT_EQ(userErr(30000), 0);
}


TEST_F(UserErrTest, TheCurrentPlanWindowGivesTheChangeCount) {
  plan p{20, 10, 5, 5};
  windArray slot;
  slot.kind = 1;
  wAp = &slot;
  cPlan = &p;
  p.changeCount = 7;
  for (int i = 0; i < 4; ++i) userErr(30000);
  EXPECT_EQ(boxes.shown().size(), 3u);
  p.changeCount = 8;
  userErr(30000);
  EXPECT_EQ(boxes.shown().size(), 4u);
  slot.kind = 3;  // a 3D window is no plan window: nothing is held back
  for (int i = 0; i < 4; ++i) userErr(30000);
  EXPECT_EQ(boxes.shown().size(), 8u);
  slot.options = kOptEighths;
  EXPECT_EQ(shellLink::windowOptions(), kOptEighths);
  // Both globals point at locals of this test and must be cleared before those go out of scope.
  wAp = nullptr;
  cPlan = nullptr;
  EXPECT_EQ(shellLink::windowOptions(), 0u);
  EXPECT_EQ(shellLink::planChangeCount(), -1);
  p.clear();
}
