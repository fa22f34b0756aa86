// Text items, texts with arrows and callouts: line breaking, layout, the leader, copies and the
// records with every field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include "../plan/planfixture.h"
#include "geometry/fontclass.h"
#include "geometry/graphics.h"
#include "geometry/drawprim.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "items/callout.h"
#include "items/textobj.h"

namespace {

// Every character 10 table units wide: 2.5 characters per inch of character height.
struct textFixture : planFixture {
  // Holds the global width table while the fixture sets each character to 10 units, so that line
  // widths can be worked out by hand. The destructor puts it back for the tests that follow.
  int16 savedWid[256];
  graphics app;
  // Taken by the member initializer, before the constructor body points cG at the fixture's own
  // graphics. Moving the initialization after that assignment would lose the old pointer.
  graphics* savedApp = cG;
  textFixture() {
    std::memcpy(savedWid, fontclass::charWid, sizeof savedWid);
    for (int16& w : fontclass::charWid) w = 10;
    cG = &app;
  }
  // A copied item left in pasteItem is freed here. The pointer is cleared before the delete, so
  // nothing reached through cG during the delete finds the dying item, and cG itself goes back
  // last, while app still exists.
  ~textFixture() {
    std::memcpy(fontclass::charWid, savedWid, sizeof savedWid);
    if (app.pasteItem) {
      lobject* o = app.pasteItem;
      app.pasteItem = nullptr;
      delete o;
    }
    cG = savedApp;
  }
  // breakLines gives a start and a count for each line, not text; the substrings are cut here so
  // that a test can compare whole lines.
  static std::vector<std::string> lines(const std::string& s, double width, double size) {
    std::vector<std::string> out;
    for (const textObj::line& l : textObj::breakLines(s, width, size)) out.push_back(s.substr(l.start, l.count));
    return out;
  }
};

using Lines = std::vector<std::string>;

}  // namespace

// Uses only the static helper of the fixture, so it must save and restore the width table itself.
// The limit is inclusive: "three four" is ten characters, 100 units, and stays on one line, while
// "one two three" would need 130 and wraps before "three". The space at which a line wraps belongs
// to neither line, which is why "abc" keeps five of its six spaces.
TEST(TextLines, BreakAtSpacesAndLineEnds) {
  int16 saved[256];
  std::memcpy(saved, fontclass::charWid, sizeof saved);
  for (int16& w : fontclass::charWid) w = 10;
  // A block 4 inches wide for size 1 holds 100 units: ten characters.
  const struct {
    const char* text;
    Lines want;
  } cases[] = {
      {"A\r\n\r\nB", {"A", "", "B"}},
      {"one two three four", {"one two", "three four"}},
      {"abcdefghijklmnop xy", {"abcdefghijklmnop", "xy"}},  // a word wider than the block stays whole
      {"abc      def ghijklm", {"abc     ", "def", "ghijklm"}},  // the spaces at a wrap start no line
      {"ab\ncd", {"ab\ncd"}},                                // an LF alone is an ordinary character
      {"", {""}},
      {"A\r\n", {"A", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(textFixture::lines(c.text, 4.0, 1.0), c.want) << c.text;
  std::memcpy(fontclass::charWid, saved, sizeof saved);
}

// With no usable limit, from 0/0 or a NaN width, the text still breaks at its space: each word
// gets a line of its own and the loop ends.
TEST(TextLines, AZeroSizeOrWidthDoesNotDivideByZero) {
  textFixture f;
  EXPECT_EQ(textFixture::lines("a b", 0.0, 0.0), (Lines{"a", "b"}));
  EXPECT_EQ(textFixture::lines("a b", std::numeric_limits<double>::quiet_NaN(), 1.0), (Lines{"a", "b"}));
}

// The width follows from the size, 20 * 4 = 80. Construction puts the text at the front of the
// current plan's list and the destructor takes it out again, so deleting b leaves a alone in the
// list.
TEST(Text, ANewTextIsTwentyCharactersWideAndGoesToTheFrontOfTheList) {
  textFixture f;
  textObj* a = cHeapNew(new textObj(location(0, 0), "first", 4.0f), 1);
  textObj* b = cHeapNew(new textObj(location(10, 0), "second", 4.0f), 1);
  EXPECT_FLOAT_EQ(a->width, 80.0f);
  EXPECT_EQ(a->spare1, 1);
  EXPECT_EQ(a->flags, 0);
  EXPECT_EQ(f.p.textList.get()->item, b);
  EXPECT_EQ(static_cast<int>(std::trunc(25 * a->width / a->size)), 500);
  delete b;
  EXPECT_EQ(f.p.textList.numNodes(), 1);
  delete a;
  EXPECT_EQ(f.p.textList.numNodes(), 0);
}

// The height is the number of lines plus a half, times 1.5244 times the size: three lines, the
// empty one counted, reach 3.5 * 1.5244 * 2 = 10.67 below the top. The width is that of the widest
// line plus one percent, not the block's: "A" gives 1.01 * 10 * 2 / 25 = 0.808, and the 20
// character word gives 16.16 although the block is 8 wide.
TEST(Text, TheLaidOutRectangleTakesTheWidestLineAndCountsTheLines) {
  textFixture f;
  textObj t;
  t.setlocation(100, 50);
  t.size = 2.0f;
  t.width = 8.0f;  // 100 units: ten characters
  t.setText("A\r\n\r\nB");
  tagFRECT r;
  t.setUpRect(r);
  EXPECT_DOUBLE_EQ(r.top, 50.0);
  EXPECT_NEAR(r.bottom, 50 - 3.5 * 1.5244 * 2, 1e-9);
  EXPECT_NEAR(r.right - r.left, 1.01 * 10 * 2 / 25.0, 1e-9);
  t.setText("abcdefghijklmnopqrst x");  // 20 characters in one word
  t.setUpRect(r);
  EXPECT_NEAR(r.right - r.left, 1.01 * 200 * 2 / 25.0, 1e-9) << "the long word's width";
  EXPECT_NEAR(r.bottom, 50 - 2.5 * 1.5244 * 2, 1e-9);
}

TEST(TextArrow, TheLeaderStartsBesideAboveOrBelowTheBlock) {
  textFixture f;
  textArrow t;
  t.setlocation(0, 0);
  t.width = 40;
  t.height = 10;
  t.straight = 1;
  const struct {
    float tx, ty;
    double sx, sy;
  } cases[] = {
      {0, 30, 0, 4},       // above, within the width
      {21.5f, 30, 0, 4},   // within the width plus 2 inches
      {0, -8, 0, -14},     // below the middle: 4 under the bottom
      {-60, 0, -24, -5},   // left: 4 inches left of the left edge
      {60, 0, 22, -5},     // right: 2 inches right of the right edge
  };
  for (const auto& c : cases) {
    t.tip = floatLoc{c.tx, c.ty};
    const location s = t.getStartLoc();
    EXPECT_DOUBLE_EQ(s.x, c.sx) << c.tx << "," << c.ty;
    EXPECT_DOUBLE_EQ(s.y, c.sy) << c.tx << "," << c.ty;
  }
  // With its own bend the bend decides.
  t.straight = 0;
  t.bend = floatLoc{60, 0};
  EXPECT_DOUBLE_EQ(t.getStartLoc().x, 22);
}

// Both points are measured from the left edge at half the block's height. With width 80 the edge
// is at 60, the bend 24 and the tip 48 to the left of it. With width 20 the edge is at 90 and the
// tip only 20 away, so a narrow block gets a shorter leader. initArrow also sets straight back to
// 1.
TEST(TextArrow, TheDefaultLeaderLeavesTheLeftSideAndPointsLeft) {
  textFixture f;
  textArrow t;
  t.setlocation(100, 100);
  t.width = 80;
  t.height = 10;
  t.straight = 0;
  t.initArrow();
  EXPECT_EQ(t.straight, 1);
  EXPECT_FLOAT_EQ(t.bend.x, 100 - 40 - 24);
  EXPECT_FLOAT_EQ(t.tip.x, 100 - 40 - 48);
  EXPECT_FLOAT_EQ(t.tip.y, 95);
  t.width = 20;
  t.initArrow();
  EXPECT_FLOAT_EQ(t.tip.x, 100 - 10 - 20);
}

// The arrow is dropped in the copy: which() reports a plain text, while the text and spare fields
// are carried over. Only t is deleted here; an item held in pasteItem is released by the fixture's
// destructor.
TEST(TextArrow, ACopyIsHeldAsPlainText) {
  textFixture f;
  textArrow* t = cHeapNew(new textArrow(location(5, 5), "note", 3.0f), 1);
  t->spare3 = 7;
  lobject* c = t->copyItem();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->which(), cc::textObj);
  EXPECT_EQ(f.app.pasteState, -460);
  EXPECT_EQ(static_cast<textObj*>(c)->text, "note");
  EXPECT_EQ(static_cast<textObj*>(c)->spare3, 7);
  EXPECT_EQ(f.p.textList.numNodes(), 1) << "the copy is in no list";
  delete t;
}

namespace {

// Any item that is not a callout is cast to textObj, so pass no other kind. For texts the record
// is put together here: a four byte header, the image with the fixed fields, the characters and a
// closing zero.
std::vector<std::uint8_t> recordOf(lobject& o) {
  // The record as the item writes it, through a stream into memory.
  std::vector<std::uint8_t> img;
  if (o.which() == cc::callout) return static_cast<callout&>(o).record();
  textObj& t = static_cast<textObj&>(o);
  img = t.image();
  std::vector<std::uint8_t> rec(4, 0);
  rec.insert(rec.end(), img.begin(), img.end());
  rec.insert(rec.end(), t.text.begin(), t.text.end());
  rec.push_back(0);
  // The size can be filled in only now that the text and its zero are appended. It counts the
  // header too and is stored low byte first in 16 bits.
  rec[0] = static_cast<std::uint8_t>(rec.size() & 0xFF);
  rec[1] = static_cast<std::uint8_t>(rec.size() >> 8);
  rec[2] = static_cast<std::uint8_t>(t.which());
  return rec;
}

float f32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  float f;
  // Copied bytewise because fields such as the one at offset 46 are not aligned for a float.
  std::memcpy(&f, b.data() + at, 4);
  return f;
}
int16 i16At(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int16>(b[at] | (b[at + 1] << 8)); }

}  // namespace

// An arrow's record is 4 header bytes, 80 of fields, the text and a zero, hence text size + 85
// with the text at 84. A plain text has 42 bytes of fields, so its text starts at 46, where the
// arrow's tip stands. Reading a record back and writing it again must give the same bytes, which
// also covers the fields not checked one by one.
TEST(TextRecord, FieldsStandAtTheirOffsetsAndComeBackWhole) {
  textFixture f;
  textArrow t;
  t.setlocation(12.5, -40.25);
  t.setText("Hall\r\nway");
  t.size = 6;
  t.width = 55;
  t.height = 21;
  t.spare1 = 3;
  t.flags = 0;
  t.spare2 = 9;
  t.spare3 = -2;
  t.tip = floatLoc{-30, 2};
  t.bend = floatLoc{-20, 4};
  t.spareLoc1 = floatLoc{1, 2};
  t.spareLoc2 = floatLoc{3, 4};
  t.straight = 0;
  t.spare4 = 11;
  const auto rec = recordOf(t);
  ASSERT_EQ(rec.size(), t.text.size() + 85);
  EXPECT_EQ(i16At(rec, 26), 9);
  EXPECT_FLOAT_EQ(f32At(rec, 28), 6);
  EXPECT_FLOAT_EQ(f32At(rec, 32), 55);
  EXPECT_EQ(i16At(rec, 40), 3);
  EXPECT_EQ(rec[43], 9);
  EXPECT_EQ(i16At(rec, 44), -2);
  EXPECT_FLOAT_EQ(f32At(rec, 46), -30);
  EXPECT_FLOAT_EQ(f32At(rec, 58), 4);
  EXPECT_FLOAT_EQ(f32At(rec, 74), 4);
  EXPECT_EQ(i16At(rec, 80), 11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data()) + 84), "Hall\r\nway");
  textArrow back;
  ASSERT_TRUE(back.setRecord(rec.data(), rec.size()));
  EXPECT_EQ(recordOf(back), rec);

  textObj plain;
  t.copyFieldsTo(plain);
  const auto prec = recordOf(plain);
  ASSERT_EQ(prec.size(), plain.text.size() + 47);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(prec.data()) + 46), "Hall\r\nway");
  textObj pback;
  ASSERT_TRUE(pback.setRecord(prec.data(), prec.size()));
  EXPECT_EQ(recordOf(pback), prec);
}

// Offsets 28, 32 and 36 hold size, width and height, and 26 the text length, here made -1. The
// last case ends inside the fixed fields. A refused record must leave the item as it was, so
// setRecord may not store the text before its checks have passed.
TEST(TextRecord, DamagedFieldsAreRefused) {
  textFixture f;
  textObj t;
  t.setText("abc");
  t.size = 4;
  t.width = 20;
  t.height = 5;
  const auto good = recordOf(t);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto withF32 = [&](std::size_t at, float v) {
    auto b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  auto noZero = good;
  noZero.back() = 'x';
  auto negLen = good;
  negLen[26] = 0xFF, negLen[27] = 0xFF;
  const std::vector<std::vector<std::uint8_t>> bad = {
      withF32(28, 0), withF32(28, -3), withF32(28, nan), withF32(32, -1), withF32(36, nan),
      noZero, negLen, std::vector<std::uint8_t>(good.begin(), good.begin() + 40)};
  for (std::size_t i = 0; i < bad.size(); ++i) {
    textObj r;
    r.setText("keep");
    EXPECT_FALSE(r.setRecord(bad[i].data(), bad[i].size())) << "case " << i;
    EXPECT_EQ(r.text, "keep");
  }
  // A stored length shorter than the text cuts it there.
  auto shortLen = good;
  shortLen[26] = 2;
  textObj r;
  ASSERT_TRUE(r.setRecord(shortLen.data(), shortLen.size()));
  EXPECT_EQ(r.text, "ab");
  EXPECT_EQ(r.length, 2);
}

TEST(Callout, TheRadiusComesFromTheRows) {
  textFixture f;
  callout* c = cHeapNew(new callout(location(0, 0), "12/A5", 4.0f), 1);
  double w[2];
  int n[2];
  c->sizeText(w, n);
  EXPECT_EQ(n[0], 2);
  EXPECT_EQ(n[1], 2);
  EXPECT_DOUBLE_EQ(w[0], 20 * 4 / 25.0);
  EXPECT_NEAR(c->radius, 0.95 * std::hypot(w[0] / 2, 1.4 * 4), 1e-5);
  std::strcpy(c->text, "7");
  // Writing into text directly does not change the radius; setup works it out again.
  c->setup();
  EXPECT_NEAR(c->radius, 0.95 * std::hypot(0.8, 0.7 * 4), 1e-5);
  std::strcpy(c->text, "1/22/333");
  c->sizeText(w, n);
  EXPECT_EQ(n[1], 2) << "a second '/' ends the bottom row";
  EXPECT_EQ(f.p.textList.numNodes(), 1);
  delete c;
  EXPECT_EQ(f.p.textList.numNodes(), 0);
}

// length keeps the count of the text passed in, 20, while the buffer holds 15 characters and a
// zero. Do not use it as the length of what is stored.
TEST(Callout, ALongTextIsCutToFifteen) {
  textFixture f;
  callout* c = cHeapNew(new callout(location(0, 0), "0123456789abcdefghij", 4.0f), 1);
  EXPECT_EQ(std::strlen(c->text), 15u);
  EXPECT_EQ(c->length, 20);
  delete c;
}

// The text takes 16 bytes from 22, the arrows start at 48 with two bytes each, and the section
// data at 60 with one byte each. tempDraw is set to 1 so that the 0 in the record shows it is a
// passing state that is not saved.
TEST(CalloutRecord, SeventyFourBytesAtTheirOffsets) {
  textFixture f;
  callout c;
  c.setlocation(-10, 20);
  std::strcpy(c.text, "3/A2");
  c.length = 4;
  c.size = 5;
  c.radius = 7.5f;
  c.arrows[0] = 3;
  c.arrows[1] = -4;
  c.sectionData[0] = 112;
  c.sectionData[3] = 9;
  c.spareLong = 123456;
  c.shape = 14;
  c.tempDraw = 1;
  c.spareByte1 = 5;
  c.spareByte2 = 6;
  const auto rec = c.record();
  ASSERT_EQ(rec.size(), 74u);
  EXPECT_EQ(i16At(rec, 0), 74);
  EXPECT_EQ(i16At(rec, 2), 27);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data()) + 22), "3/A2");
  EXPECT_EQ(i16At(rec, 38), 4);
  EXPECT_FLOAT_EQ(f32At(rec, 44), 7.5f);
  EXPECT_EQ(i16At(rec, 50), -4);
  EXPECT_EQ(rec[60], 112);
  EXPECT_EQ(rec[63], 9);
  EXPECT_EQ(rec[70], 14);
  EXPECT_EQ(rec[71], 0) << "tempDraw is written as 0";
  EXPECT_EQ(rec[73], 6);
  callout back;
  ASSERT_TRUE(back.setRecord(rec.data(), rec.size()));
  EXPECT_EQ(back.record(), rec);
  EXPECT_EQ(back.tempDraw, 0);
}

TEST(CalloutRecord, DamagedFieldsAreRefusedAndTheListsEnded) {
  textFixture f;
  callout c;
  std::strcpy(c.text, "1");
  c.size = 4;
  c.radius = 3;
  const auto good = c.record();
  // Overwrites one 16 bit field of a copy, low byte first; good itself stays intact for the next
  // case.
  auto set16 = [&](std::size_t at, int v) {
    auto b = good;
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    return b;
  };
  auto shape = good;
  shape[70] = 2;
  auto size0 = good;
  std::memset(size0.data() + 40, 0, 4);
  const std::vector<std::vector<std::uint8_t>> bad = {shape, size0, set16(48, 5), set16(48, 15), set16(48, -99),
                                                      std::vector<std::uint8_t>(good.begin(), good.end() - 1)};
  for (std::size_t i = 0; i < bad.size(); ++i) {
    callout r;
    EXPECT_FALSE(r.setRecord(bad[i].data(), bad[i].size())) << "case " << i;
  }
  // No terminator in the text or in the arrows: both are ended.
  auto full = good;
  // Fills all 16 bytes, so no zero is left. Reading keeps 15 characters and ends the text in the
  // last byte; likewise, of six arrows, five count and the last place becomes the end.
  std::memset(full.data() + 22, 'x', 16);
  for (int i = 0; i < 6; ++i) full[48 + 2 * i] = 1;
  callout r;
  ASSERT_TRUE(r.setRecord(full.data(), full.size()));
  EXPECT_EQ(std::strlen(r.text), 15u);
  EXPECT_EQ(r.arrowCount(), 5);
}

// Both lines are far below the 25 characters that fit, so only the CR LF splits them. The first y
// lies one step below the top at 100 and the second the same step further down.
TEST(TextDxf, EachLineIsOneTextEntityOneLineStepBelowItsTop) {
  textFixture f;
  textObj t;
  t.setlocation(0, 100);
  t.size = 4;
  t.width = 40;  // 250 units: 25 characters
  t.setText("first line\r\nsecond line");
  // The process id keeps test runs going on at the same time from writing to one file.
  const std::string path = (std::filesystem::temp_directory_path() / ("text-dxf-" + std::to_string(::getpid()))).string();
  pictIO io;
  ASSERT_GE(io.open(path.c_str(), 4, 0), 0);
  // With dxfOut set, draw writes entities to the file and needs no device context. It is cleared
  // right after, because io is a local and later drawing must not reach it; the file is closed
  // before it is read.
  dxfOut = &io;
  t.draw(nullptr);
  dxfOut = nullptr;
  io.close();
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::filesystem::remove(path);
  std::vector<double> ys;
  std::vector<std::string> values;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    // A DXF file alternates lines of group code and value: code 20 is a y coordinate and code 1
    // the text. The codes are padded to three characters, so the blanks matter in the comparison.
    if (lines[i] == " 20") ys.push_back(std::stod(lines[i + 1]));
    if (lines[i] == "  1") values.push_back(lines[i + 1]);
  }
  ASSERT_EQ(values, (std::vector<std::string>{"first line", "second line"}));
  ASSERT_EQ(ys.size(), 2u);
  const double step = 100 - ys[0];
  EXPECT_GT(step, 0);
  EXPECT_NEAR(ys[0] - ys[1], step, 1e-9);
}
