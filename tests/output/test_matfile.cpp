// The materials file beside the plan file: its bytes field by field, the list read back as it was
// written, cut and damaged files reported without a crash, and an old file kept when a write fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

#include "../shell/planfiles.h"
#include "geometry/pictio.h"
#include "matfixture.h"
#include "shell/planfile.h"

namespace {

// Joins two bytes low byte first, so 0x18, 0x01 reads as 280. The cast to int16_t gives the sign:
// 0xFF, 0xFF reads as -1. The index is not checked against the vector, so a test must assert the
// size before it reads.
int16_t i16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}
// The top byte is widened to unsigned before its shift, because a byte of 0x80 or more moved up 24
// bits does not fit a signed int.
int32_t i32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}
// Copies the eight bytes rather than casting the pointer, since an offset in the file need not be
// aligned for a double. The result is right only where the machine stores doubles in the byte
// order of the file.
double f64(const std::vector<std::uint8_t>& b, std::size_t at) {
  double d;
  std::memcpy(&d, &b[at], 8);
  return d;
}

// The tests work on a pair of names: writeBytes puts raw bytes under the .MT1 name, and readBack
// is given the .PL1 name, from which matRead finds the materials file itself.
struct MatFile : ::testing::Test, planFiles, matFixture {
  // Two framing lines, one door, a free slot between them; prices and an edited item text.
  void fill() {
    matAdd(list, catFraming, "2x4x8", 1, 0, "Stud", "ea", 40);
    matAdd(list, catFraming, "2x6x12", 2, 0, "Plate", "ea", 6);
    matAdd(list, catDoors, "2868", 5, 1, "Door slab", "ea", 2);
    list->categories[catFraming].records[0].priceCents = 329;
    // 40000 is more than a signed 16-bit word holds (32767), so this price comes back right only
    // if all four bytes are stored.
    list->categories[catFraming].records[1].priceCents = 40000;
    // The text has 17 characters, within the 20 that an item field keeps, so it is stored uncut.
    list->categories[catDoors].records[0].setItem("Oak door, 6 panel");
    list->categories[catDoors].records[0].origin = 12;
    list->itemsListed = 3;
    // A new list has every mask bit set, so a mask with clear bits shows that the value really
    // came from the file.
    list->shownMask = 0x00FF0F0Fu;
    // The four edges differ, which would expose swapped fields, and each is exact in binary, so
    // the tests can compare with EXPECT_EQ.
    list->buildArea = tagFRECT{-12.5, 3.0, 240.25, 480.0};
    list->builtFromArea = 1;
  }
  void writeBytes(const std::string& name, const std::vector<std::uint8_t>& b) {
    // Binary mode keeps bytes of value 10 from being translated. The stream closes when the
    // function returns, so the file is complete before readBack opens it.
    std::ofstream out(path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  // A new list read from the materials file of plan file name; null when refused.
  materialList* readBack(const std::string& name) {
    // The caller owns the list that is returned and must free it with cHeapDelete. A refused list
    // is freed here, after the check that it kept nothing.
    auto* l = cHeapNew(new materialList, 21);
    l->owner = &p;
    if (!l->matRead(path(name))) {
      // A file may fail at its third record, after two were already read, so this checks that the
      // earlier ones were dropped as well.
      for (const auto& c : l->categories) EXPECT_EQ(c.capacity, 0) << "a refused file leaves no category";
      cHeapDelete(l);
      return nullptr;
    }
    return l;
  }
};

TEST(MatFileName, theThirdAndSecondLastLettersBecomeMT) {
  // The P turns into M and the L into T, each in its own case, while the digit stays.
  EXPECT_EQ(matFileName("/plans/HOUSE.PL1"), "/plans/HOUSE.MT1");
  EXPECT_EQ(matFileName("/plans/house.pl3"), "/plans/house.mt3");
  // A plan's backup finds the backup of its materials file.
  EXPECT_EQ(matFileName("/plans/HOUSE.PB1"), "/plans/HOUSE.MB1");
  // Both routes must reach the same name: the plan's backup turned into a materials name, and the
  // materials name turned into its backup.
  EXPECT_EQ(matFileName("/plans/house.pb3"), backupName("/plans/house.mt3"));
  // The path has six characters but the name only two. The answer is an empty string, not a path
  // with letters of the directory changed.
  EXPECT_EQ(matFileName("/pl/AB"), "") << "too short a name has no materials file";
}

TEST_F(MatFile, theBytesLieAtTheirOffsets) {
  fill();
  const std::vector<std::uint8_t> b = list->fileImage();
  // The list record takes 280 bytes, each material 81 (a 4-byte header and a 77-byte image) and
  // the end word 2, which makes 525. The reads below rely on this size, hence the ASSERT.
  ASSERT_EQ(b.size(), 280u + 3 * 81 + 2);
  EXPECT_EQ(i16(b, 0), 280);
  EXPECT_EQ(i16(b, 2), 3);
  EXPECT_EQ(static_cast<uint32_t>(i32(b, 4)), 0x00FF0F0Fu);
  EXPECT_EQ(f64(b, 8), -12.5);
  EXPECT_EQ(f64(b, 16), 3.0);
  EXPECT_EQ(f64(b, 24), 240.25);
  EXPECT_EQ(f64(b, 32), 480.0);
  // Pointers mean nothing in another run, so their places are kept in the layout but filled with
  // zero.
  EXPECT_EQ(i32(b, 40), 0) << "the window pointer";
  EXPECT_EQ(i32(b, 44), 0) << "the plan pointer";
  EXPECT_EQ(b[48], 1);
  // The category table starts at 88 with six bytes an entry, so 32 entries end at 280. The word
  // read here is the capacity, 5 slots, and not the two records in use.
  EXPECT_EQ(i16(b, 88 + 6 * catFraming), 5);
  EXPECT_EQ(i16(b, 88 + 6 * catDoors), 5);
  EXPECT_EQ(i16(b, 88 + 6 * catWindows), 0);
  // The first framing record, then the second, then the door.
  std::size_t at = 280;
  // The length counts its own four header bytes. The category follows it, and the image starts at
  // +4, so the offsets added to that are those within the image.
  EXPECT_EQ(i16(b, at), 81);
  EXPECT_EQ(i16(b, at + 2), catFraming);
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[at + 4]), "2x4x8");
  EXPECT_EQ(b[at + 4 + 17], 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[at + 4 + 19]), "Stud");
  EXPECT_EQ(b[at + 4 + 40], 'e');
  EXPECT_EQ(b[at + 4 + 41], 'a');
  EXPECT_EQ(i16(b, at + 4 + 42), 40);
  EXPECT_EQ(i32(b, at + 4 + 44), 329);
  at += 81;
  EXPECT_EQ(i32(b, at + 4 + 44), 40000);
  at += 81;
  EXPECT_EQ(i16(b, at + 2), catDoors);
  EXPECT_EQ(b[at + 4 + 18], 1);
  EXPECT_EQ(b[at + 4 + 74], 12) << "origin";
  // The door starts at 280 + 2 * 81 = 442, so the end word lies at 523. A length of zero there
  // tells the reader that no record follows.
  EXPECT_EQ(i16(b, at + 81), 0) << "the end word";
}

TEST_F(MatFile, whatIsWrittenReadsBackFieldByField) {
  fill();
  ASSERT_EQ(list->matWrite(path("HOUSE.PL1")), 0);
  ASSERT_TRUE(std::filesystem::exists(path("HOUSE.MT1")));
  materialList* l = readBack("HOUSE.PL1");
  ASSERT_NE(l, nullptr);
  // Owner and sheet do not come from the file, where both are zero: the owner is the one readBack
  // set before reading.
  EXPECT_EQ(l->owner, &p);
  EXPECT_EQ(l->sheet, nullptr);
  EXPECT_EQ(l->itemsListed, 3);
  EXPECT_EQ(l->shownMask, 0x00FF0F0Fu);
  EXPECT_EQ(l->buildArea.left, -12.5);
  EXPECT_EQ(l->buildArea.bottom, 480.0);
  EXPECT_EQ(l->builtFromArea, 1);
  for (int c = 0; c < kMatCategories; ++c) {
    EXPECT_EQ(l->categories[c].capacity, list->categories[c].capacity) << c;
    // The loop runs over the whole capacity, so it also compares free slots. Those are not in the
    // file and must match through the defaults of a new record.
    for (int i = 0; i < list->categories[c].capacity; ++i) {
      const matRecord& a = list->categories[c].records[i];
      const matRecord& b = l->categories[c].records[i];
      EXPECT_EQ(b.count, a.count);
      EXPECT_STREQ(b.sizeText, a.sizeText);
      EXPECT_STREQ(b.itemText, a.itemText);
      EXPECT_EQ(b.key1, a.key1);
      EXPECT_EQ(b.key2, a.key2);
      EXPECT_EQ(b.unit[0], a.unit[0]);
      EXPECT_EQ(b.priceCents, a.priceCents);
      EXPECT_EQ(b.origin, a.origin);
    }
  }
  // And a second write of what was read is the same file.
  EXPECT_EQ(l->fileImage(), list->fileImage());
  cHeapDelete(l);
}

TEST_F(MatFile, aListWithNoCountsIsTheListRecordAndTheEndWord) {
  matAdd(list, catFraming, "2x4x8", 1, 0, "Stud", "ea", 4);
  // A count of zero keeps the slot in memory but leaves the record out of the file, so only 280 +
  // 2 bytes are written.
  list->categories[catFraming].records[0].count = 0;
  ASSERT_EQ(list->matWrite(path("EMPTY.PL1")), 0);
  EXPECT_EQ(bytes(path("EMPTY.MT1")).size(), 282u);
  materialList* l = readBack("EMPTY.PL1");
  ASSERT_NE(l, nullptr);
  // A category that receives no record ends up without an array.
  for (const auto& c : l->categories) EXPECT_EQ(c.capacity, 0);
  cHeapDelete(l);
}

TEST_F(MatFile, moreRecordsThanTheCapacityReadGrowTheArray) {
  for (int i = 0; i < 7; ++i) matAdd(list, catFraming, "S" + std::to_string(i), 1, 0, "x", "ea", i + 1);
  std::vector<std::uint8_t> b = list->fileImage();
  // With room for 2 stated, the record at index 2 is the first that does not fit, and the reader
  // must enlarge the array before storing it.
  b[88 + 6 * catFraming] = 2;  // a capacity smaller than the records that follow
  b[89 + 6 * catFraming] = 0;
  writeBytes("GROW.MT1", b);
  materialList* l = readBack("GROW.PL1");
  ASSERT_NE(l, nullptr);
  // Reading grows the array to just the seven records found, unlike matLookup, which adds five
  // slots at a time.
  EXPECT_EQ(l->categories[catFraming].capacity, 7);
  EXPECT_EQ(l->categories[catFraming].records[6].count, 7);
  cHeapDelete(l);
}

TEST_F(MatFile, cutFilesAreReportedAndGiveNoList) {
  fill();
  const std::vector<std::uint8_t> whole = list->fileImage();
  // The cuts fall inside the first length word, inside the list record, right after it (280),
  // inside the first record's length word (281) and inside its body (300, 360). The last two
  // remove the end word or half of it: a file that stops neatly after a record is still refused.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{100}, std::size_t{279},
                          std::size_t{280}, std::size_t{281}, std::size_t{300}, std::size_t{360}, whole.size() - 2,
                          whole.size() - 1}) {
    SCOPED_TRACE(cut);
    writeBytes("CUT.MT1", std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut));
    // The boxes pile up over the loop, so each pass looks for growth and not for a box as such.
    const std::size_t before = matFixture::boxes.shown().size();
    EXPECT_EQ(readBack("CUT.PL1"), nullptr);
    EXPECT_GT(matFixture::boxes.shown().size(), before) << "the damage is reported";
  }
}

TEST_F(MatFile, damagedBytesAreReportedAndGiveNoList) {
  fill();
  const std::vector<std::uint8_t> whole = list->fileImage();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::uint8_t nanBytes[8];
  std::memcpy(nanBytes, &nan, 8);
  struct change {
    const char* what;
    std::size_t at;
    std::vector<std::uint8_t> bytes;
  };
  // The second record starts at 361 and the third at 442; the category word sits two bytes into
  // each.
  const std::size_t second = 280 + 81, third = 280 + 2 * 81;
  // Each row breaks one rule. The list length must be 280, so 0x0117 (279) and 0x0119 (281) both
  // fail. Categories run from 0 to 31 and may not fall from one record to the next. A record
  // length of 2 could not even hold its own four-byte header.
  const std::vector<change> table = {
      {"list record length", 0, {0x17, 0x01}},
      {"list record too long", 0, {0x19, 0x01}},
      {"a capacity past the most", 88 + 6 * catFraming, {0xFF, 0x7F}},
      {"a NaN edge of the build area", 8, {nanBytes, nanBytes + 8}},
      {"record length", 280, {80, 0}},
      {"record length beyond the buffer", 280, {0xFF, 0x7F}},
      {"a category past the table", 282, {32, 0}},
      {"a negative category", 282, {0xFF, 0xFF}},
      {"a category going back", third + 2, {catFraming - 1, 0}},
      {"a record length of 2", second, {2, 0}},
  };
  for (const change& c : table) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> b = whole;
    // The bytes are overwritten in place, so the file keeps its size and only the named field can
    // be the cause of the refusal.
    std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(c.at));
    writeBytes("BAD.MT1", b);
    const std::size_t before = matFixture::boxes.shown().size();
    materialList* l = readBack("BAD.PL1");
    EXPECT_EQ(l, nullptr);
    if (l) cHeapDelete(l);
    EXPECT_GT(matFixture::boxes.shown().size(), before) << "the damage is reported";
  }
  // Changed texts are ended within their fields.
  std::vector<std::uint8_t> b = whole;
  // The 40 bytes cover the size text, both keys and the item text, leaving no terminator in either
  // text. Lengths and category are untouched, so the file is accepted, and the reader itself must
  // end the texts at 16 and 20 characters.
  std::memset(&b[284], 'X', 40);
  writeBytes("TEXT.MT1", b);
  materialList* l = readBack("TEXT.PL1");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(std::strlen(l->categories[catFraming].records[0].sizeText), 16u);
  EXPECT_EQ(std::strlen(l->categories[catFraming].records[0].itemText), 20u);
  cHeapDelete(l);
}

TEST_F(MatFile, aMissingFileAndAnOpenWindowAreReported) {
  EXPECT_EQ(readBack("NONE.PL1"), nullptr);
  EXPECT_TRUE(matFixture::shown(29303));
  fill();
  ASSERT_EQ(list->matWrite(path("OPEN.PL1")), 0);
  // The list is made by hand because readBack offers no chance to set the sheet before the read.
  auto* l = cHeapNew(new materialList, 21);
  l->owner = &p;
  l->sheet = reinterpret_cast<spreadStruct*>(l);  // stands for an open window; never freed
  // The file is a good one, so the refusal can come only from the sheet pointer being set.
  EXPECT_EQ(l->matRead(path("OPEN.PL1")), nullptr);
  EXPECT_TRUE(matFixture::shown(29308));
  // Cleared first, so that deleting the list does not meet a pointer to something that is no
  // sheet.
  l->sheet = nullptr;
  cHeapDelete(l);
}

TEST_F(MatFile, aFailedWriteLeavesTheOldFile) {
  fill();
  ASSERT_EQ(list->matWrite(path("KEEP.PL1")), 0);
  const std::vector<std::uint8_t> old = bytes(path("KEEP.MT1"));
  ::chmod(path("KEEP.MT1").c_str(), 0444);
  // With a changed count, a write that went through after all would alter the bytes compared
  // below.
  list->categories[catFraming].records[0].count = 99;
  // The read-only mode is what makes the write fail, so the test needs a user bound by file modes,
  // which root is not.
  EXPECT_NE(list->matWrite(path("KEEP.PL1")), 0);
  EXPECT_TRUE(matFixture::shown(29301));
  EXPECT_EQ(bytes(path("KEEP.MT1")), old);
  ::chmod(path("KEEP.MT1").c_str(), 0644);
}

TEST_F(MatFile, aPlanSavedWithItsListOpensWithIt) {
  fill();
  ASSERT_EQ(savePlanFile(p, path("PLAN.PL1"), 0, false), 0);
  ASSERT_TRUE(std::filesystem::exists(path("PLAN.MT1")));
  // The global current plan is put back right after each read, before an ASSERT can leave the test
  // with it changed.
  masterPlan* keep = cPlan;
  plan* q = readPlanFile(path("PLAN.PL1"), nullptr, nullptr, 0);
  cPlan = keep;
  ASSERT_NE(q, nullptr);
  ASSERT_NE(q->matList, nullptr);
  // The owner must be the plan just opened, not p, which saved the list.
  EXPECT_EQ(q->matList->owner, q);
  EXPECT_EQ(q->matList->categories[catFraming].records[1].priceCents, 40000);
  // The plan is made current while it clears itself, and the old one is restored before the
  // delete, so cPlan does not point at freed memory.
  cPlan = q;
  q->clear();
  cPlan = keep;
  cHeapDelete(q);
  // A damaged materials file: the plan opens, without a list.
  std::vector<std::uint8_t> b = bytes(path("PLAN.MT1"));
  // 300 bytes keep the 280-byte list record whole and cut the first material, which occupies 280
  // to 360.
  b.resize(300);
  writeBytes("PLAN.MT1", b);
  q = readPlanFile(path("PLAN.PL1"), nullptr, nullptr, 0);
  cPlan = keep;
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->matList, nullptr);
  cPlan = q;
  q->clear();
  cPlan = keep;
  cHeapDelete(q);
}

TEST_F(MatFile, aDamagedMaterialsHeaderOpensThePlanPartialAndAMissingFileDoesNot) {
  fill();
  ASSERT_EQ(savePlanFile(p, path("PLAN.PL1"), 0, false), 0);
  const std::vector<std::uint8_t> whole = bytes(path("PLAN.MT1"));
  struct header {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> apply;
    bool partial;
  };
  // An empty file counts as damage and marks the plan partial, whereas an absent one is reported
  // with its own message and leaves the plan unmarked.
  const header cases[] = {
      {"list record one short", [](auto& b) { b[0] = 0x17; }, true},
      {"list record one long", [](auto& b) { b[0] = 0x19; }, true},
      {"an empty file", [](auto& b) { b.clear(); }, true},
      {"no file", [this](auto&) { std::filesystem::remove(path("PLAN.MT1")); }, false},
  };
  for (const header& h : cases) {
    std::vector<std::uint8_t> b = whole;
    // The whole file is written first in each pass, which undoes the damage of the pass before and
    // gives the "no file" case something to remove.
    writeBytes("PLAN.MT1", b);
    h.apply(b);
    // Without this test the write would bring back the file that the last case has just removed.
    if (std::filesystem::exists(path("PLAN.MT1"))) writeBytes("PLAN.MT1", b);
    matFixture::boxes.clear();
    masterPlan* keep = cPlan;
    plan* q = readPlanFile(path("PLAN.PL1"), nullptr, nullptr, 0);
    cPlan = keep;
    ASSERT_NE(q, nullptr) << h.what;
    EXPECT_EQ(q->matList, nullptr) << h.what;
    EXPECT_EQ(q->readPartial, h.partial) << h.what << ": saving over a damaged materials file asks first";
    EXPECT_TRUE(h.partial ? !matFixture::boxes.shown().empty() : matFixture::shown(29303)) << h.what;
    cPlan = q;
    q->clear();
    cPlan = keep;
    cHeapDelete(q);
  }
}

}  // namespace
