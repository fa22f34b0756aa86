// Numbered messages: lookup in the message file, inserts, questions, the search restart rule,
// the repeat limit of internal errors, the queue, and the shipped message file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "geometry/graphics.h"
#include "geometry/lengthtext.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "platform/msgbox.h"

namespace {

// Runs the numbered messages against a fixture file, with scripted boxes in place of real ones,
// and follows a number from lookup through inserts to the caption, text and buttons shown. The
// lookup remembers its place in the file and the internal errors count their repeats, so setup
// resets those globals and calls errInit anew. The later tests read the shipped message file and
// deliberately broken ones, and set up their own program object.
struct MessagesTest : ::testing::Test {
  void SetUp() override {
    std::strcpy(app.title, "Vandotes");
    app.progDir = VANDOTES_TEST_DATA "/messages/";
    cG = &app;
    lastError = 0;
    errorRepeats = 0;
    errorStacked = 0;
    ASSERT_EQ(errInit(), 1) << "the fixture is found although its name is in capitals";
  }
  // app goes away with the fixture, so the global pointer to it is cleared here.
  void TearDown() override { cG = nullptr; }
  std::string text(int n) {
    char buf[400];
    return checkError(n, buf, sizeof buf) ? std::string(buf) : std::string("<none>");
  }
  graphics app;
  plat::ScriptedMessageBoxes boxes;
};

}  // namespace

TEST_F(MessagesTest, EntryLinesAreJoinedWithBlanks) {
  EXPECT_EQ(text(31000), "First line, second line third line.");
  EXPECT_EQ(text(3009), "Memory is short.");
  EXPECT_EQ(text(12345), "<none>");
}

TEST_F(MessagesTest, ShowsTheTextWithTheNumberInTheCaption) {
  EXPECT_EQ(userErr2(30000), 0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  const auto& b = boxes.shown()[0];
  EXPECT_EQ(b.caption, "Vandotes - 30000");
  EXPECT_EQ(b.text, "Thirty thousand.");
  EXPECT_EQ(b.buttons, (std::vector<int>{IDOK}));
  EXPECT_EQ(b.style & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(app.msgBoxUp, 0);
}

TEST_F(MessagesTest, HundredsDigitNineAsks) {
  boxes.answer(IDCANCEL);
  // 16900 has 9 as its hundreds digit, so it offers a choice: cancel returns 1 and OK returns 0. A
  // plain message such as 30000 returns 0.
  EXPECT_EQ(userErr2(16900), 1);
  boxes.answer(IDOK);
  EXPECT_EQ(userErr2(16900), 0);
  EXPECT_EQ(boxes.shown()[0].buttons, (std::vector<int>{IDOK, IDCANCEL}));
}

TEST_F(MessagesTest, InsertsFillTheMarksInTurn) {
  const char list[] = "12\0" "8'\0";  // each string ends with a zero, then the empty string
  // kInsertList says that the text is a run of strings, one for each mark. Without it the whole
  // text is a single insert, and the second mark stays visible.
  userErr2(31030, list, kInsertList);
  userErr2(31030, "x");
  userErr2(31030, "");
  // The text put in is not searched for marks again, otherwise the ## inside it would be taken for
  // the next one.
  userErr2(31020, "A##B");  // an insert holding the marks stays as it is
  userErr2(31020);
  const char digits[] = "3\0" "5\0";  // one character each: after a blank no second blank
  userErr2(31040, digits, kInsertList);
  ASSERT_EQ(boxes.shown().size(), 6u);
  EXPECT_EQ(boxes.shown()[0].text, "Put 12 here and 8' there.");
  EXPECT_EQ(boxes.shown()[1].text, "Put x here and ## there.");
  EXPECT_EQ(boxes.shown()[2].text, "Put    here and ## there.");
  EXPECT_EQ(boxes.shown()[3].text, "Name A##B.");
  EXPECT_EQ(boxes.shown()[4].text, "Name ##.");
  EXPECT_EQ(boxes.shown()[5].text, "Room 3, wall 5.");
}

TEST_F(MessagesTest, SearchGoesOnForwardOrStartsAgain) {
  // The order of these lookups matters, because each starts from the place the one before it left.
  // A number more than one above the last goes on forward; others start from the top.
  EXPECT_EQ(text(31010), "Early copy.");  // from the top: the first entry of that number
  EXPECT_EQ(text(31000), "First line, second line third line.");
  EXPECT_EQ(text(31010), "Later copy.") << "after 31000 the search goes on from there";
  EXPECT_EQ(text(30000), "Thirty thousand.") << "a lower number starts from the top";
  EXPECT_EQ(text(31000), "First line, second line third line.");
  EXPECT_EQ(text(31001), "<none>");
  EXPECT_EQ(text(31010), "Early copy.") << "31001 was at most one past 31000: the search started again";
}

TEST_F(MessagesTest, MissingFileGivesTheFallback) {
  // errInit has to run again after the folder changes, and it returns 0 when it finds no file
  // there.
  app.progDir = VANDOTES_TEST_DATA "/no-such-folder/";
  EXPECT_EQ(errInit(), 0);
  EXPECT_EQ(userErr2(30000), 0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text,
            "No message for this error no. 30000.  Check if ERROR.INT file is in your installation directory.");
  EXPECT_EQ(checkError(30000, nullptr, 0), 0);
}

TEST_F(MessagesTest, NoSecondBoxWhileOneIsUp) {
  app.msgBoxUp = 1;
  // The two calls answer differently when they are held back: userErr2 gives 1 and error gives 0.
  EXPECT_EQ(userErr2(30000), 1);
  EXPECT_EQ(error(5), 0);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MessagesTest, SameInternalErrorAtMostFiveTimesInARow) {
  for (int i = 0; i < 6; ++i) error(777);
  EXPECT_EQ(boxes.shown().size(), 5u);
  EXPECT_EQ(boxes.shown()[0].text, "Internal Error no. 777");
  // Another number in between ends the run, so 777 may show again: 5 + 1 + 1 = 7 boxes.
  error(778);
  error(777);
  EXPECT_EQ(boxes.shown().size(), 7u);
}

TEST_F(MessagesTest, OutOfMemoryNamesThePlace) {
  // Two boxes appear, first the text of message 3009 and then one whose caption carries the place,
  // 26.
  memError(26);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].text, "Memory is short.");
  EXPECT_EQ(boxes.shown()[1].caption, "Vandotes - 26");
}

TEST_F(MessagesTest, FormattedBoxes) {
  OkMsgBox(nullptr, nullptr, "Cannot open file %s", "a.PL1");
  boxes.answer(IDCANCEL);
  // The answer here is the button's own id, not the 0 or 1 that userErr2 returns.
  EXPECT_EQ(OkMsgBoxC(nullptr, "Title", "%d walls", 3), IDCANCEL);
  EXPECT_EQ(boxes.shown()[0].text, "Cannot open file a.PL1");
  EXPECT_EQ(boxes.shown()[1].caption, "Title");
  EXPECT_EQ(boxes.shown()[1].buttons, (std::vector<int>{IDOK, IDCANCEL}));
}

TEST_F(MessagesTest, QueueKeepsTenNumbers) {
  // Numbers 100 to 109 fill the queue. 110 and 111 are dropped, and the older ones stay.
  for (int i = 0; i < 12; ++i) userErrStack(100 + i);
  EXPECT_EQ(errorStacked, kErrorStackSize);
  EXPECT_EQ(errorArray[9], 109);
}

TEST_F(MessagesTest, GrowingABufferKeepsItsBytes) {
  int size = 0;
  unsigned char* b = reallocUchar(nullptr, size, 4);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(size, 4);
  std::memcpy(b, "abcd", 4);
  // A request for the present size hands back the same buffer. When it grows, the caller must go
  // on with the returned pointer, the size is updated through the reference, and the added bytes
  // are zero.
  EXPECT_EQ(reallocUchar(b, size, 4), b);
  b = reallocUchar(b, size, 8);
  EXPECT_EQ(size, 8);
  EXPECT_EQ(std::memcmp(b, "abcd\0\0\0\0", 8), 0);
  delete[] b;
}

TEST(ShippedMessages, EveryEntryReadsBackInOrder) {
  graphics app;
  app.progDir = VANDOTES_PROGRAM_DIR "/";
  cG = &app;
  ASSERT_EQ(errInit(), 1);
  std::ifstream in(VANDOTES_PROGRAM_DIR "/error.int");
  std::string line;
  long previous = -1;
  int entries = 0;
  bool closed = false;
  while (std::getline(in, line)) {
    ASSERT_LE(line.size(), 120u) << line;
    if (line.empty() || line[0] != '-') continue;
    // A bare minus sign closes the file and carries no number, so it must not reach the number
    // check below.
    if (line == "-") {
      closed = true;
      continue;
    }
    // The minus sign only marks an entry line and is skipped, so the number is read as positive.
    char* c = line.data() + 1;
    long n = icn2(&c);
    // icn2 answers -1 for a number that is too long. As previous starts at -1, such an entry fails
    // here too, even as the first.
    EXPECT_GT(n, previous) << "entries are in ascending order";
    previous = n;
    char buf[800];
    ASSERT_EQ(checkError(static_cast<int>(n), buf, sizeof buf), 1) << n;
    EXPECT_GT(std::strlen(buf), 10u) << n;
    ++entries;
  }
  EXPECT_TRUE(closed) << "the last entry is followed by a line of its own";
  EXPECT_GT(entries, 100);
  // A few numbers that the program raises itself.
  for (int n : {2300, 3009, 4601, 4602, 4605, 4606, 12035, 15401, 25002, 30009}) {
    char buf[800];
    EXPECT_EQ(checkError(n, buf, sizeof buf), 1) << n;
  }
  cG = nullptr;
}

// A damaged message file never crashes a message: what can be read is shown, the rest falls back.
TEST(DamagedMessages, EveryMessageGivesTextOrTheFallback) {
  const std::string dir = ::testing::TempDir() + "damaged-messages/";
  std::filesystem::create_directories(dir);
  std::string random(3000, '\0');
  unsigned seed = 7;
  // The generator starts from a fixed seed, so the bytes are the same on every run and a failure
  // can be repeated. The shift takes the upper bits, which vary better than the low ones.
  for (char& c : random) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  struct Case {
    const char* what;
    std::string bytes;
    const char* readable;  // the text message 101 must still show, or null for the fallback
  } cases[] = {
      {"random bytes", random, nullptr},
      {"a line longer than the buffer", "-101\nFirst.\n-102\n" + std::string(5000, 'x'), "First."},
      {"a number out of range", "-99999999999999999999\nBig.\n-101\nFirst.\n", "First."},
      {"a zero byte, which ends a line", std::string("-101\nFi\0rst.\n", 13), "Fi rst."},
      {"no text after the last number", "-101", ""},
      {"empty", "", nullptr},
  };
  graphics app;
  std::strcpy(app.title, "Vandotes");
  app.progDir = dir.c_str();
  cG = &app;
  for (const auto& c : cases) {
    std::ofstream(dir + "error.int", std::ios::binary) << c.bytes;
    // errInit succeeds even for the empty file, so its result tells that the file was found and
    // not that it holds messages.
    ASSERT_EQ(errInit(), 1) << c.what;
    // The boxes are made afresh for each case, so the check at the end of the loop cannot be met
    // by a box from an earlier one.
    plat::ScriptedMessageBoxes boxes;
    char buf[400];
    const int found = checkError(101, buf, sizeof buf);
    // Cases without a readable text leave the lookup result unchecked and only require that the
    // calls below show a box.
    if (c.readable) {
      ASSERT_EQ(found, 1) << c.what;
      EXPECT_STREQ(buf, c.readable) << c.what;
    }
    for (int n : {102, 4605, 30016, 101}) userErr2(n);  // each shows a box; none reads past its data
    EXPECT_FALSE(boxes.shown().empty()) << c.what;
  }
  cG = nullptr;
}
