// Choosing files by dialog: the filter offered from the name's extension, the flags, Cancel, and file-name helpers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <string>

#include "geometry/filedlg.h"
#include "geometry/pictio.h"
#include "platform/filedialog.h"
#include "platform/msgbox.h"

namespace {

// Scripted dialogs and message boxes take the user's place: a test queues a choice, a cancel or an
// answer, calls DoFileOpenDl2 or MyOpen, then reads from shown() what was offered. The answer has
// to be queued before the call that uses it. The name buffer works both ways, bringing the
// starting name and its extension in and taking the chosen path, or an empty string, out. This
// filter table is ended by the entry whose pattern is null, not by a count.
const fileType kPlans[] = {{"1st Floor Plans (*.PL1)", "*.PL1"},
                           {"2nd Floor Plans (*.PL2)", "*.PL2"},
                           {"All Plan Files (*.PL*)", "*.PL*"},
                           {"", nullptr}};

class FileDialogs : public ::testing::Test {
 protected:
  std::string in(const char* name) { return dir.path().toStdString() + "/" + name; }
  QTemporaryDir dir;
  plat::ScriptedFileDialogs dialogs;
};

TEST_F(FileDialogs, SaveWithAnExtensionNotInTheTableOffersTheCustomFilter) {
  char name[256] = "HOUSE.PL3";
  dialogs.choose(in("HOUSE.PL3"));
  EXPECT_NE(DoFileOpenDl2(nullptr, 1, name, sizeof name, kPlans, "Save Plan As"), 0);
  EXPECT_EQ(std::string(name), in("HOUSE.PL3"));
  const auto& s = dialogs.shown().at(0);
  EXPECT_TRUE(s.save);
  EXPECT_EQ(s.title, "Save Plan As");
  // PL3 is compared as a literal extension, so "*.PL*" does not count as its match. The custom
  // filter goes in front of the three from the table, which makes four and moves "*.PL1" to
  // position 1.
  ASSERT_EQ(s.filters.size(), 4u);
  EXPECT_EQ(s.filters[0], (std::pair<std::string, std::string>{"Floor Plan", "*.PL3"}));
  EXPECT_EQ(s.filters[1].second, "*.PL1");
  // As in the Windows OPENFILENAME structure, index 0 selects the custom filter and the table's
  // filters count from 1.
  EXPECT_EQ(s.filterIndex, 0u);
  EXPECT_EQ(s.defaultExtension, "PL3");
  EXPECT_EQ(s.flags, 0x0806u);
}

TEST_F(FileDialogs, OpenStartsAtTheMatchingFilter) {
  // The file has to exist, because opening refuses a name that is not there.
  QFile f(QString::fromStdString(in("a.pl2")));
  f.open(QIODevice::WriteOnly);
  f.close();
  char name[256] = "*.pl2";   // extensions compare without regard to case
  dialogs.choose(in("a.pl2"));
  EXPECT_NE(DoFileOpenDl2(nullptr, 0, name, sizeof name, kPlans, "Open Plan File"), 0);
  const auto& s = dialogs.shown().at(0);
  // The second table entry matches, counted from 1, and with a match no custom filter is added.
  EXPECT_EQ(s.filterIndex, 2u);
  EXPECT_EQ(s.filters.size(), 3u);
  EXPECT_EQ(s.flags, 0x1804u);
  EXPECT_EQ(s.initialName, "*.pl2");
}

TEST_F(FileDialogs, ExtensionComesFromTheFileNameOnly) {
  struct Case {
    const char* name;
    DWORD index;
    std::size_t filters;
    const char* defExt;
  } cases[] = {
      {"/home/a.b/plans/HOUSE", 1, 3, ""},        // a dotted folder gives no extension
      {"/home/me/plans.2024/Untitled", 1, 3, ""}, // a file named Untitled is a file like any other
      {"/home/a.b/plans/HOUSE.PL2", 2, 3, "PL2"},
      {"house.backup", 1, 3, "backup"},          // too long for the custom filter: left out
  };
  for (const Case& c : cases) {
    char name[256];
    // Cancel empties the buffer, so each case copies its name in afresh and queues a cancel of its
    // own.
    std::strcpy(name, c.name);
    dialogs.cancel();
    DoFileOpenDl2(nullptr, 1, name, sizeof name, kPlans, "Save");
    const auto& s = dialogs.shown().back();
    // Without a matching filter the index falls back to 1. In "/home/a.b/plans/HOUSE" the last dot
    // stands before the last slash, so it belongs to a folder and the extension is empty.
    EXPECT_EQ(s.filterIndex, c.index) << c.name;
    EXPECT_EQ(s.filters.size(), c.filters) << c.name;
    EXPECT_EQ(s.defaultExtension, c.defExt) << c.name;
  }
}

TEST_F(FileDialogs, CancelEmptiesTheName) {
  char name[256] = "*.PL1";
  dialogs.cancel();
  EXPECT_EQ(DoFileOpenDl2(nullptr, 0, name, sizeof name, kPlans, "Open Plan File"), 0);
  EXPECT_STREQ(name, "");
}

TEST_F(FileDialogs, MissingFileRefusedOnOpenAndDefaultExtensionAddedOnSave) {
  char name[256] = "*.PL1";
  dialogs.choose(in("nothere.PL1"));
  // A refused choice returns 0, just as Cancel does; only the recorded problem tells them apart.
  EXPECT_EQ(DoFileOpenDl2(nullptr, 0, name, sizeof name, kPlans, "Open Plan File"), 0);
  EXPECT_EQ(dialogs.shown().at(0).problem, "the file does not exist");
  std::strcpy(name, "HOUSE.PL1");
  dialogs.choose(in("newhouse"));
  EXPECT_NE(DoFileOpenDl2(nullptr, 1, name, sizeof name, kPlans, "Save"), 0);
  // The chosen name had no extension, so PL1, taken from the starting name HOUSE.PL1, was added to
  // it.
  EXPECT_EQ(std::string(name), in("newhouse.PL1"));
}

TEST_F(FileDialogs, ReplacingAFileIsAskedFirst) {
  QFile f(QString::fromStdString(in("HOUSE.PL1")));
  f.open(QIODevice::WriteOnly);
  f.close();
  plat::ScriptedMessageBoxes boxes;
  boxes.answer(IDNO);
  char name[256] = "HOUSE.PL1";
  dialogs.choose(in("HOUSE.PL1"));
  // Answering No makes the whole call return 0, so the caller sees no file chosen; the same choice
  // with Yes succeeds below.
  EXPECT_EQ(DoFileOpenDl2(nullptr, 1, name, sizeof name, kPlans, "Save"), 0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].buttons, (std::vector<int>{IDYES, IDNO}));
  boxes.answer(IDYES);
  std::strcpy(name, "HOUSE.PL1");
  dialogs.choose(in("HOUSE.PL1"));
  EXPECT_NE(DoFileOpenDl2(nullptr, 1, name, sizeof name, kPlans, "Save"), 0);
}

TEST_F(FileDialogs, MyOpenCancelledLeavesTheStreamClosedAndUnnamed) {
  pictIO s;
  s.pathName = "*.PL1";
  dialogs.cancel();
  // MyOpen returns -2 for a cancelled dialog, -1 for a file that would not open and 0 for success,
  // so callers can stay silent after a cancel.
  EXPECT_EQ(MyOpen(nullptr, s, kPlans, "Open Plan File", 0, 0), -2);
  EXPECT_FALSE(s.isOpen());
  EXPECT_TRUE(s.pathName.empty());
  s.pathName = "HOUSE.PL1";
  dialogs.cancel();
  EXPECT_EQ(MyOpen(nullptr, s, kPlans, "Save Plan As", 4, 0), -2);
  EXPECT_FALSE(s.isOpen());
}

TEST_F(FileDialogs, MyOpenWritesAfterBackingTheOldFileUp) {
  std::string path = in("HOUSE.PL1");
  {
    QFile f(QString::fromStdString(path));
    f.open(QIODevice::WriteOnly);
    f.write("old");
  }
  plat::ScriptedMessageBoxes boxes;   // yes, replace it
  pictIO s;
  s.pathName = "HOUSE.PL1";
  dialogs.choose(path);
  EXPECT_EQ(MyOpen(nullptr, s, kPlans, "Save Plan As", 4, 0), 0) << "0 means the stream is open";
  EXPECT_TRUE(s.isOpen());
  s.close();
  // The old plan is kept beside the new one with PL1 turned into PB1.
  EXPECT_TRUE(QFile::exists(QString::fromStdString(in("HOUSE.PB1"))));
  // Mode 5 only names the file.
  pictIO t;
  t.pathName = "OTHER.PL1";
  dialogs.choose(in("OTHER.PL1"));
  EXPECT_EQ(MyOpen(nullptr, t, kPlans, "Export", 5, 0), 0);
  EXPECT_FALSE(t.isOpen());
  EXPECT_EQ(t.pathName, in("OTHER.PL1"));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(in("OTHER.PL1"))));
}

TEST_F(FileDialogs, MyOpenReportsAFileThatCannotBeOpened) {
  // A folder chosen for reading and writing cannot be opened, whoever runs the test.
  std::string path = in("plans.PL1");
  QDir().mkpath(QString::fromStdString(path));
  plat::ScriptedMessageBoxes boxes;
  pictIO s;
  s.pathName = "*.PL1";
  dialogs.choose(path);
  // The result is -1 and not -2: the folder passed the dialog as a choice, and the failure came
  // from opening it, which is also what brings up the message.
  EXPECT_EQ(MyOpen(nullptr, s, kPlans, "Open Plan File", 2, 0), -1);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Cannot open file " + path);
}

TEST(FileNames, LastComponentAndLastCharacter) {
  EXPECT_STREQ(getFileName("/plans/HOUSE.PL1"), "HOUSE.PL1");
  // The only slash is the first character, which lstrrchr does not examine, so getFileName cannot
  // rely on that function alone.
  EXPECT_STREQ(getFileName("/HOUSE.PL1"), "HOUSE.PL1");
  EXPECT_STREQ(getFileName("HOUSE.PL1"), "HOUSE.PL1");
  EXPECT_STREQ(getFileName(""), "Untitled");
  char s[] = "a/b/c";
  EXPECT_EQ(lstrrchr(s, '/'), s + 3);
  char t[] = "/abc";
  EXPECT_EQ(lstrrchr(t, '/'), nullptr);   // the first character is not examined
  char e[] = "";
  EXPECT_EQ(lstrrchr(e, '/'), nullptr);
}

}  // namespace
