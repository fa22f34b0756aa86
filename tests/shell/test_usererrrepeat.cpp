// A numbered question held back after three showings answers as the user answered it last.
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "shell/globals.h"
#include "shell/usererr.h"

namespace {

TEST(UserErrRepeat, AHeldBackQuestionAnswersWhatTheUserAnsweredLast) {
  plat::ScriptedMessageBoxes boxes;
  const auto keep = shellLink::planChangeCount;
  shellLink::planChangeCount = +[] { return 5L; };
  struct Case {
    int answer, expected;
  } cases[] = {{IDOK, 0}, {IDCANCEL, 1}};
  for (const Case& c : cases) {
    userErr(30000);  // another message first: the repeat count starts afresh
    boxes.clear();
    for (int i = 0; i < 3; ++i) {
      boxes.answer(c.answer);
      EXPECT_EQ(userErr(30917), c.expected);
    }
    EXPECT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(userErr(30917), c.expected) << "held back, answering as the last time";
    EXPECT_EQ(boxes.shown().size(), 3u);
  }
  shellLink::planChangeCount = keep;
}

}  // namespace
