// The count of running command handlers stays up while the frame's handler that passed a command
// on to the window still runs, so the tool bar keeps ignoring its mouse until both are done.
#include "shellfixture.h"

#include "shell/frame.h"

namespace {

using CommandCount = shellFixture;

TEST_F(CommandCount, TheWindowsCommandHandlerCountsOnTopOfTheFrames) {
  ASSERT_EQ(inDoWMCommand, 0);
  ++inDoWMCommand;  // as the frame's handler does before it passes the command on
  DoWMCommand(wA[0].hWnd, nullptr, 400);  // Refresh Display
  const int during = inDoWMCommand;
  --inDoWMCommand;
  EXPECT_EQ(during, 1) << "the frame's handler still counts after the window's returned";
  EXPECT_EQ(inDoWMCommand, 0);
}

}  // namespace
