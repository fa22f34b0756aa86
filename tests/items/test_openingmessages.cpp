// Every message that placing, editing and the dialogs of doors and windows can show has its text.
#include <gtest/gtest.h>

#include <cstring>

#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "platform/msgbox.h"
#include "shell/globals.h"

TEST(OpeningMessages, EachNumberHasItsTextInTheMessageFile) {
  plat::ScriptedMessageBoxes boxes;
  graphics app;
  graphics* keep = cG;
  std::strcpy(app.title, "Vandotes");
  app.progDir = VANDOTES_PROGRAM_DIR "/";
  cG = &app;
  // Called once cG points at app with its program directory filled in, so that the messages come
  // from there.
  errInit();
  const int numbers[] = {15411, 28002, 28004, 28005, 28006, 28007, 28008, 28009, 28010, 28011, 28012, 28013,
                         28014, 28015, 28021, 28022, 28025, 28026, 28028, 28029, 28030, 28031, 28035, 28041,
                         28901, 31009};
  for (int n : numbers) {
    // Emptied for each number, so that the count of 1 below belongs to this message alone.
    boxes.clear();
    userErr2(n, nullptr, 1);
    ASSERT_EQ(boxes.shown().size(), 1u) << n;
    // A number without an entry still shows a box, with "No message" in it.
    EXPECT_EQ(boxes.shown()[0].text.find("No message"), std::string::npos) << n;
  }
  cG = keep;
}
