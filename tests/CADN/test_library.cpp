// Symbol libraries: the builder's output, the reader's levels and entries, position strings and
// the bounds a damaged or oversized library must stay within.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "libfixture.h"
#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "platform/msgbox.h"

namespace {
// Reads two bytes, low one first, as a signed 16-bit number: 0x2C 0x01 gives 300, 0xFF 0xFF gives
// -1. Both bytes must lie inside b, as operator[] does not check.
int word(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<int16>(b[at] | (b[at + 1] << 8));
}

// Three kinds of record with different numbers of values, so a list copied with a wrong length
// would show.
const std::vector<std::uint8_t> kSinkList = libCase::cat(
    {libCase::rec(31, {-10, 0, 10, 0}), libCase::rec(35, {0, -8, 0.25f}), libCase::rec(33, {-8, -8, 8, -8, 12, 1})});

// Two categories: Sinks (SINK1, SINK2), Tubs (TUB).
void sinksAndTubs(libCase& lc) {
  // The two numbers are depth, then width: 20 deep and 30 wide.
  lc.drawing("SINK1.CA1", 20, 30, kSinkList);
  lc.drawing("SINK2.CA1", 22, 33, libCase::rec(31, {0, 0, 1, 1}));
  lc.drawing("TUB.CA1", 30, 60, libCase::rec(31, {0, 0, 2, 2}));
  // ASSERT needs a function returning void, which this helper is. A failure leaves only the
  // helper, not the test that called it. The script also holds an empty line, which the builder
  // must pass over.
  ASSERT_EQ(lc.build("FIXT.BLD",
                     "FIXTURES CA1\n1 Sinks\n SINK1 Small sink  X.X.  12\n SINK2 Double bowl sink  ....  13\n\n"
                     "1 Tubs\n TUB Tub  ...X  14\n"),
            0);
}
}  // namespace

TEST(libBuild, aScriptGivesHeaderCategoryItemsAndClosingWords) {
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  lc.drawing("SINK1.CA1", 20, 30, kSinkList);
  lc.drawing("SINK2.CA1", 22, 33, libCase::rec(31, {0, 0, 1, 1}));
  ASSERT_EQ(lc.build("FIXT.BLD", "FIXTURES CA1\n1 Sinks\n SINK1 Small sink  X.X.  12\n SINK2 Double bowl sink  ....  13\n"), 0);
  const std::vector<std::uint8_t> b = lc.bytes("FIXT.PLB");
  // The file is a 58-byte header, a 28-byte category, then for each item a 78-byte record followed
  // by its list and a 2-byte closing word. The first item thus starts at 86 and its list at 164.
  const std::size_t item1 = 58 + 28, list1 = item1 + 78, item2 = list1 + kSinkList.size() + 2, list2 = item2 + 78;
  // After the second list's 21 bytes come two closing words, one for the list and one for the
  // file.
  ASSERT_EQ(b.size(), list2 + 21 + 2 + 2);
  // Each record opens with its own length and then its kind: 3 for the header, 4 for a category, 5
  // for an item.
  EXPECT_EQ(word(b, 0), 58);
  EXPECT_EQ(word(b, 2), 3);
  EXPECT_EQ(word(b, 52), 100);
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[54]), "CA1");
  // The name the script was chosen by, upper-cased.
  std::string chosen = lc.path("FIXT.BLD");
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // path with non-ASCII characters may hold.
  for (char& ch : chosen) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The name field runs from byte 12 to the word at 52, 40 bytes, so a long path is cut to 39
  // characters and an end.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[12])), chosen.substr(0, 39));
  EXPECT_EQ(word(b, 58), 28);
  EXPECT_EQ(word(b, 60), 4);
  EXPECT_EQ(word(b, 62), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[64]), "Sinks");
  EXPECT_EQ(word(b, item1), 78);
  EXPECT_EQ(word(b, item1 + 2), 5);
  EXPECT_EQ(word(b, item1 + 4), 100);
  double depth = 0, width = 0;
  // Copied rather than read through a pointer, since the records are packed: the depth lies at
  // byte 94, which is no multiple of 8.
  std::memcpy(&depth, &b[item1 + 8], 8);
  std::memcpy(&width, &b[item1 + 16], 8);
  EXPECT_DOUBLE_EQ(depth, 20);
  EXPECT_DOUBLE_EQ(width, 30);
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[item1 + 40]), "SINK1");
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[item1 + 52]), "Small sink");
  EXPECT_EQ(word(b, item1 + 72), 5);  // "X.X."
  EXPECT_EQ(word(b, item1 + 74), 12);
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + list1, b.begin() + list1 + kSinkList.size()), kSinkList);
  EXPECT_EQ(word(b, list1 + kSinkList.size()), 0);
  // Single spaces stay in a description; the double space ends it.
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[item2 + 52]), "Double bowl sink");
  EXPECT_EQ(word(b, item2 + 72), 0);
  // The first of these zeros ends SINK2's list, the second ends the file.
  EXPECT_EQ(word(b, b.size() - 4), 0);
  EXPECT_EQ(word(b, b.size() - 2), 0);
}

TEST(libBuild, flagWordsAndNameAndDescriptionLimits) {
  // The n-th character governs bit n, counted from 0: X at 0 and 2 gives 1 + 4 = 5, and X at 5, 6
  // and 7 gives 32 + 64 + 128 = 0xE0.
  EXPECT_EQ(libFlags("X.X."), 5);
  EXPECT_EQ(libFlags("....."), 0);
  EXPECT_EQ(libFlags(".....XXX"), 0xE0);
  EXPECT_EQ(libFlags("x"), 0);  // only a capital X sets a bit
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  lc.drawing("ABCDEFGHIJKL.CA1", 1, 1, {});
  ASSERT_EQ(lc.build("L.BLD", "X CA1\n ABCDEFGHIJKL A description longer than nineteen  X  7\n"), 0);
  const std::vector<std::uint8_t> b = lc.bytes("L.PLB");
  // A twelve-character name fills its field; the description is cut to 19 and ended.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[58 + 40]), 12), "ABCDEFGHIJKL");
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[58 + 52]), "A description longe");
  EXPECT_EQ(word(b, 58 + 74), 7);
}

// The numbers tell the causes apart: 44 a script not named .BLD, 46 a drawing that is not there,
// 47 a file that is no drawing, 50 a line that cannot be understood or a name over twelve
// characters, 45 an output that cannot be created.
TEST(libBuild, errorsStopTheBuildWithTheirNumbers) {
  plat::ScriptedMessageBoxes boxes;
  struct Case {
    const char* script;
    const char* text;
    int error;
  } cases[] = {
      {"NOTES.TXT", "X CA1\n", 44},
      {"MISS.BLD", "X CA1\n1 Sinks\n NOSUCH A sink  X  1\n", 46},
      {"BAD.BLD", "X CA1\n JUNK A sink  X  1\n", 47},
      {"LINE.BLD", "X CA1\n*what\n", 50},
      {"LONG.BLD", "X CA1\n ABCDEFGHIJKLM Too long a name  X  1\n", 50},
  };
  for (const Case& c : cases) {
    libCase lc;
    // Written for every case, though only BAD.BLD names it; MISS.BLD needs a name that has no file
    // at all.
    lc.text("JUNK.CA1", "not a drawing at all, just some text here");
    EXPECT_EQ(lc.build(c.script, c.text), c.error) << c.script;
  }
  libCase lc;
  std::filesystem::create_directories(lc.path("OUT.PLB"));  // the output cannot be created
  EXPECT_EQ(lc.build("OUT.BLD", "X CA1\n"), 45);
}

TEST(libBuild, aDrawingWhoseListOffsetIsNotTheEndOfItsFiguresStopsTheBuild) {
  plat::ScriptedMessageBoxes boxes;
  // One figure record before the list; its own bytes would pass for a display record.
  const std::vector<std::uint8_t> figure = libCase::rec(31, {5, 5, 6, 6});
  // The display list begins after the header, the 21 bytes of the figure and the closing word of
  // the figures.
  const int end = picture::headerSize + static_cast<int>(figure.size()) + 2;
  struct Case {
    int offset;
    int error;
  };
  // Only the exact end is accepted. The second offset falls inside the figure, the third on the
  // figures' closing word and the fourth inside the display record.
  const Case cases[] = {{end, 0}, {picture::headerSize + 2, 47}, {end - 2, 47}, {end + 8, 47}};
  for (const Case& c : cases) {
    libCase lc;
    lc.drawing("A.CA1", 1, 1, libCase::rec(31, {0, 0, 1, 1}), figure, c.offset);
    EXPECT_EQ(lc.build("S.BLD", "X CA1\n A One  X  1\n"), c.error) << c.offset;
    if (c.error) {
      // Only the header is there: the drawing is checked before the item's own record is written.
      EXPECT_EQ(lc.bytes("S.PLB").size(), 58u) << "no item of a damaged drawing";
      continue;
    }
    const std::vector<std::uint8_t> b = lc.bytes("S.PLB");
    ASSERT_EQ(b.size(), 58u + 78u + 21u + 2u + 2u);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 58 + 78, b.begin() + 58 + 78 + 21), libCase::rec(31, {0, 0, 1, 1}))
        << "the list, not the figure";
  }
}

TEST(libBuild, aBuildStoppedByAnErrorLeavesWhatWasWrittenWithoutTheClosingWord) {
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  lc.drawing("A.CA1", 1, 1, {});
  EXPECT_EQ(lc.build("S.BLD", "X CA1\n A One  X  1\n B Two  X  1\n"), 46);
  const std::vector<std::uint8_t> b = lc.bytes("S.PLB");
  // Header, A's record and the closing word of its empty list, 138 bytes; a finished file would
  // have one more word. The file is not deleted when B's drawing is not found.
  EXPECT_EQ(b.size(), 58u + 78u + 2u);
}

TEST(libRead, levelsEntriesAndPositionStrings) {
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  sinksAndTubs(lc);
  readGroup* g = readGroup::create(lc.path("FIXT.PLB").c_str());
  ASSERT_NE(g, nullptr);
  // Set to the opposite of what is expected, so the check fails if the call leaves it untouched.
  bool items = true;
  // The arguments are a level and an entry on it, and the result counts the entries one level
  // further down; 0, 0 opens the top of the library.
  ASSERT_EQ(g->setupNextLevel(0, 0, items), 2);
  EXPECT_FALSE(items);
  EXPECT_EQ(g->itemLevel, 2);
  // The largest first item of each category: SINK1 (20 x 30) and TUB (30 x 60).
  EXPECT_FLOAT_EQ(g->maxDepth[1], 30);
  EXPECT_FLOAT_EQ(g->maxWidth[1], 60);
  char text[23];
  long at = 0;
  // For a category the text is its own name, but the record returned is that of its first item,
  // whose drawing can stand for the category.
  const std::uint8_t* h = g->getEntry(1, 1, at, text);
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(text, "Tubs");
  EXPECT_STREQ(reinterpret_cast<const char*>(h + 40), "TUB");
  ASSERT_EQ(g->setupNextLevel(1, 0, items), 2);
  EXPECT_TRUE(items);
  h = g->getEntry(2, 1, at, text);
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(text, "Double bowl sink");
  char pos[11];
  g->getPosition(pos);
  // Sinks is entry 0 of level 1 and the item is entry 1 of level 2.
  EXPECT_STREQ(pos, "01");
  pictIO s;
  ASSERT_GE(s.open(lc.path("FIXT.PLB").c_str(), 0, 0), 0);
  long at2 = -1;
  // readLib finds the item from the position string alone, on a stream of its own; it must arrive
  // at the same file offset as the level-by-level reader above.
  const std::uint8_t* h2 = readLib(s, "01", at2);
  ASSERT_NE(h2, nullptr);
  EXPECT_EQ(at2, at);
  EXPECT_STREQ(reinterpret_cast<const char*>(h2 + 40), "SINK2");
  // A digit too many: the path goes on below an item.
  EXPECT_EQ(readLib(s, "019", at2), nullptr);
  EXPECT_EQ(readLib(s, "0", at2), nullptr);  // a category, not an item
  // Sinks has entries 0 and 1 only; likewise "2" below asks for a third category where there are
  // two.
  EXPECT_EQ(readLib(s, "03", at2), nullptr);
  ASSERT_NE(readLib(s, "10", at2), nullptr);
  EXPECT_EQ(readLib(s, "2", at2), nullptr);
  cHeapDelete(g);
}

TEST(libRead, aLevelOfItemsOnlyOpensStraightOntoItems) {
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  lc.drawing("A.CA1", 5, 6, {});
  lc.drawing("B.CA1", 7, 2, {});
  ASSERT_EQ(lc.build("S.BLD", "X CA1\n A One  X  1\n B Two  X  1\n"), 0);
  readGroup* g = readGroup::create(lc.path("S.PLB").c_str());
  ASSERT_NE(g, nullptr);
  bool items = false;
  EXPECT_EQ(g->setupNextLevel(0, 0, items), 2);
  EXPECT_TRUE(items);
  EXPECT_EQ(g->itemLevel, 1);
  // The two maxima are taken separately: the depth 7 comes from B and the width 6 from A, so no
  // single item has this size.
  EXPECT_FLOAT_EQ(g->maxDepth[1], 7);
  EXPECT_FLOAT_EQ(g->maxWidth[1], 6);
  cHeapDelete(g);
}

TEST(libRead, subcategoriesBeforeItemsListOnlyTheSubcategories) {
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  lc.drawing("A.CA1", 1, 1, {});
  ASSERT_EQ(lc.build("S.BLD", "X CA1\n1 Rooms\n2 Bath\n A One  X  1\n2 Kitchen\n A Two  X  1\n A Three  X  1\n"), 0);
  readGroup* g = readGroup::create(lc.path("S.PLB").c_str());
  ASSERT_NE(g, nullptr);
  bool items = true;
  EXPECT_EQ(g->setupNextLevel(0, 0, items), 1);
  // Rooms holds three items in all, but they lie below Bath and Kitchen and are not counted here.
  EXPECT_EQ(g->setupNextLevel(1, 0, items), 2);
  EXPECT_FALSE(items);
  char text[23];
  long at = 0;
  ASSERT_NE(g->getEntry(2, 1, at, text), nullptr);
  EXPECT_STREQ(text, "Kitchen");
  EXPECT_EQ(g->setupNextLevel(2, 1, items), 2);
  EXPECT_TRUE(items);
  pictIO s;
  ASSERT_GE(s.open(lc.path("S.PLB").c_str(), 0, 0), 0);
  // Rooms 0, Kitchen 1, its second item 1. The items share the name A, so the description shows
  // which one was found.
  const std::uint8_t* h = readLib(s, "011", at);
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(h + 52), "Three");
  cHeapDelete(g);
}

TEST(libRead, aLevelAlreadySetUpIsNotReadAgain) {
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  sinksAndTubs(lc);
  readGroup* g = readGroup::create(lc.path("FIXT.PLB").c_str());
  ASSERT_NE(g, nullptr);
  bool items = false;
  ASSERT_EQ(g->setupNextLevel(0, 0, items), 2);
  ASSERT_EQ(g->setupNextLevel(1, 1, items), 1);
  // Emptying the file shows whether the second call reads it.
  std::filesystem::resize_file(lc.path("FIXT.PLB"), 0);
  // The same level and entry as before, answered from memory. Any change that reads the file again
  // here would find it empty.
  EXPECT_EQ(g->setupNextLevel(1, 1, items), 1);
  EXPECT_EQ(g->setupNextLevel(3, 0, items), 0);  // levels cannot be skipped
  cHeapDelete(g);
}

TEST(libRead, deepTreesAndCrowdedLevelsStayWithinTheTables) {
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  lc.drawing("A.CA1", 1, 1, {});
  std::string deep = "X CA1\n";
  // Eight levels of categories put the items at level 9, the deepest there is.
  for (int l = 1; l <= 8; ++l) deep += std::to_string(l) + " L" + std::to_string(l) + "\n";
  deep += " A Deep  X  1\n";
  ASSERT_EQ(lc.build("D.BLD", deep), 0);
  readGroup* g = readGroup::create(lc.path("D.PLB").c_str());
  ASSERT_NE(g, nullptr);
  bool items = false;
  // Eight calls step through the categories and the ninth reaches the item; each level has one
  // entry.
  for (int l = 0; l < 9; ++l) EXPECT_EQ(g->setupNextLevel(l, 0, items), 1) << l;
  EXPECT_EQ(g->itemLevel, 9);
  EXPECT_TRUE(items);
  EXPECT_EQ(g->setupNextLevel(9, 0, items), 0);
  char pos[11];
  g->getPosition(pos);
  // One digit for each of the nine levels, all of them entry 0.
  EXPECT_STREQ(pos, "000000000");
  cHeapDelete(g);

  std::string wide = "X CA1\n";
  // More items than the table has room for, all made from the same drawing.
  for (int k = 0; k < 150; ++k) wide += " A Item  X  1\n";
  ASSERT_EQ(lc.build("W.BLD", wide), 0);
  g = readGroup::create(lc.path("W.PLB").c_str());
  ASSERT_NE(g, nullptr);
  const int n = g->setupNextLevel(0, 0, items);
  // The surplus is dropped without an error: the count stops two short of the table's size, which
  // leaves room for the zero checked next.
  EXPECT_EQ(n, readGroup::kPositions - 2);
  // A zero offset follows the last entry of the level, counted from where the level begins in the
  // shared table.
  EXPECT_EQ(g->offsets[g->base[1] + n], 0);
  cHeapDelete(g);
}

TEST(libRead, aFileThatIsNoLibraryIsRefused) {
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  lc.drawing("A.CA1", 1, 1, {});
  // The file exists and is a sound drawing, so it is refused for its contents; the next one is
  // refused because it is not there.
  EXPECT_EQ(readGroup::create(lc.path("A.CA1").c_str()), nullptr);
  EXPECT_EQ(readGroup::create(lc.path("NONE.PLB").c_str()), nullptr);
}

TEST(libRead, aMissingLibraryIsReportedByKindAndFoundWhateverItsCase) {
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  graphics g;
  graphics* saved = cG;
  cG = &g;
  g.progDir = lc.dir;
  char keep[9];
  std::memcpy(keep, currLibName[1], 9);
  // Eleven characters exceed the eight that fit; the name is refused rather than cut.
  EXPECT_FALSE(setLibName(1, "TOOLONGNAME"));
  EXPECT_TRUE(setLibName(1, "NOSUCH"));
  EXPECT_EQ(setupLibrary(1), 0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("7002"), std::string::npos) << boxes.shown()[0].text;
  lc.drawing("A.CA1", 1, 1, {});
  ASSERT_EQ(lc.build("S.BLD", "X CA1\n A One  X  1\n"), 0);
  // Kind 1 has the extension LBF. The file is lower case while the name set is NOSUCH, so finding
  // it shows that case does not matter.
  std::filesystem::rename(lc.path("S.PLB"), lc.path("nosuch.lbf"));
  EXPECT_EQ(setupLibrary(1), 1);
  EXPECT_NE(openLib, nullptr);
  // After a successful setupLibrary the library stays open in openLib until it is closed here.
  closeLibrary();
  std::memcpy(currLibName[1], keep, 9);
  cG = saved;
}

TEST(libRead, aLevelWithoutExtentsFallsBackToItsDrawingsOrAnInch) {
  // The smaller of the two ratios wins: 80 / 40 = 2 against 70 / 20 = 3.5.
  EXPECT_DOUBLE_EQ(cellScale(80, 70, 40, 20), 2);
  EXPECT_DOUBLE_EQ(cellScale(80, 70, 0, 0), 70);  // 1 inch each way
  // The width that is not a number counts as 1 inch, giving 80, while the depth gives 70 / 7 = 10,
  // the smaller.
  EXPECT_DOUBLE_EQ(cellScale(80, 70, std::nan(""), 7), 10);
  plat::ScriptedMessageBoxes boxes;
  libCase lc;
  lc.drawing("A.CA1", 0, 0, libCase::rec(31, {-6, 0, 5, -4}));  // no page frame
  lc.drawing("B.CA1", 0, 0, libCase::rec(35, {0, -2, 1}));
  ASSERT_EQ(lc.build("S.BLD", "X CA1\n A One  X  1\n B Two  X  1\n"), 0);
  readGroup* g = readGroup::create(lc.path("S.PLB").c_str());
  ASSERT_NE(g, nullptr);
  bool items = false;
  ASSERT_EQ(g->setupNextLevel(0, 0, items), 2);
  // The stored maxima are zero because the drawings have no page size; levelExtents then has to
  // measure the lists themselves.
  EXPECT_FLOAT_EQ(g->maxWidth[1], 0);
  double w = 0, d = 0;
  levelExtents(*g, 1, w, d);
  // The line runs from -6 to 5, which is 11 across, but the result is 12, twice the farther side,
  // as for a drawing centred on x = 0. The depth 4 is the line's reach from 0 to -4.
  EXPECT_DOUBLE_EQ(w, 12);
  EXPECT_DOUBLE_EQ(d, 4);
  EXPECT_TRUE(std::isfinite(cellScale(80, 70, w, d)));
  cHeapDelete(g);
}
