// Message boxes in tests: answered from the script, every box recorded.
#include <gtest/gtest.h>

#include "platform/loadstring.h"
#include "platform/msgbox.h"

// A ScriptedMessageBoxes object answers MessageBox calls while it lives and records each one.
// Queued answers are used first; after that a box returns its default button, so MB_OKCANCEL with
// MB_DEFBUTTON2 gives IDCANCEL. The string table tests check look-ups by number and how a text is
// cut to the caller's buffer.
TEST(MessageBoxes, ScriptAnswersAndRecords) {
  plat::ScriptedMessageBoxes boxes;
  boxes.answer(IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Save changes?", "Korvelle", MB_YESNOCANCEL | MB_ICONEXCLAMATION), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Done.", "Korvelle", MB_OK | MB_TASKMODAL), IDOK);
  EXPECT_EQ(MessageBox(nullptr, "Go on?", "Q", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  ASSERT_EQ(boxes.shown().size(), 3u);
  EXPECT_EQ(boxes.shown()[0].text, "Save changes?");
  EXPECT_EQ(boxes.shown()[0].caption, "Korvelle");
  EXPECT_EQ(boxes.shown()[0].buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
  EXPECT_EQ(boxes.shown()[1].buttons, (std::vector<int>{IDOK}));
}

TEST(MessageBoxes, NestedScriptsRestoreTheOuter) {
  plat::ScriptedMessageBoxes outer;
  {
    // The inner script takes over until its block ends, so the outer one must record only the
    // later box.
    plat::ScriptedMessageBoxes inner;
    MessageBox(nullptr, "inner", "", MB_OK);
    EXPECT_EQ(inner.shown().size(), 1u);
  }
  MessageBox(nullptr, "outer", "", MB_OK);
  ASSERT_EQ(outer.shown().size(), 1u);
  EXPECT_EQ(outer.shown()[0].text, "outer");
}

TEST(StringTable, TitleAndCut) {
  EXPECT_EQ(plat::loadString(10), "Korvelle");
  char buf[5];
  // Five bytes hold four characters and the terminator, which the count leaves out.
  EXPECT_EQ(LoadString(nullptr, 10, buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "Korv");
  // An unknown number also empties the buffer, so the earlier "Korv" does not linger.
  EXPECT_EQ(LoadString(nullptr, 9999, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
}

TEST(StringTable, HandleHelpLinesLoadWhole) {
  EXPECT_EQ(plat::loadString(131), "Drag along wall to resize this door or window");
  EXPECT_EQ(plat::loadString(165), "Press left button and drag to move everything in the box");
  EXPECT_EQ(plat::loadString(192), "Drag to rotate camera, press \"D\" button to display 3D view.");
  EXPECT_EQ(plat::loadString(140), "");
  char cut[11];
  EXPECT_EQ(LoadString(nullptr, 131, cut, sizeof cut), 10);
  EXPECT_STREQ(cut, "Drag along");
}
