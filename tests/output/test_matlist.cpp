// The materials list itself: merging equal materials, growing a category, the category tables and
// the stored images of a record and of the list.
#include <gtest/gtest.h>

#include <cstring>

#include "output/materiallist.h"
#include "platform/bytes.h"

namespace {

// Builds a record to look up with. The count to add is a separate argument of matLookup, so none
// is set here.
matRecord material(const char* size, int key1, int key2, const char* item, const char* unit = nullptr) {
  matRecord r;
  r.setSize(size);
  r.setItem(item);
  r.key1 = static_cast<BYTE>(key1);
  r.key2 = static_cast<BYTE>(key2);
  r.setUnit(unit);
  return r;
}

TEST(MatLookup, EqualSizeAndKeysMergeKeepingTheFirstTexts) {
  materialList l;
  // Starts at -1 so that the 0 expected for a new material proves that the call wrote it.
  int before = -1;
  const int a = l.matLookup(material("2x4-12ft+", 1, 1, "fir, std & better", "ft"), 6, before, 31);
  EXPECT_EQ(before, 0);
  const int b = l.matLookup(material("2x4-12ft+", 1, 1, "other text", "sf"), 6, before, 10);
  EXPECT_EQ(a, b);
  // The argument gives the count from before the call: 31 was there, and adding 10 makes the 41
  // checked below.
  EXPECT_EQ(before, 31);
  const matRecord* r = l.record(6, a);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->count, 41);
  EXPECT_STREQ(r->itemText, "fir, std & better");
  // The unit is two characters without a terminator, so the length must be given when it is made
  // into a string.
  EXPECT_EQ(std::string(r->unit, 2), std::string("ft"));
  // Another key, size or case is another material.
  EXPECT_NE(l.matLookup(material("2x4-12ft+", 1, 2, "x"), 6, before, 1), a);
  EXPECT_NE(l.matLookup(material("2X4-12ft+", 1, 1, "x"), 6, before, 1), a);
  EXPECT_NE(l.matLookup(material("2x4-12ft+", 3, 1, "x"), 6, before, 1), a);
  // The same material in another category is a record of that category.
  EXPECT_EQ(l.matLookup(material("2x4-12ft+", 1, 1, "x"), 7, before, 1), 0);
  EXPECT_EQ(before, 0);
}

TEST(MatLookup, ARecordWhoseCountWasResetTakesTheNewTexts) {
  materialList l;
  int before = 0;
  const int a = l.matLookup(material("36x48", 7, 0, "double hung"), 13, before, 2);
  l.categories[13].records[a].setItem("edited in the window");
  l.categories[13].records[a].priceCents = 12345;
  // Zero differs from -1: the slot is not free but still holds its material. The lookup therefore
  // finds the same index again, renews the texts and keeps the price.
  l.categories[13].records[a].count = 0;  // as a build resets it
  EXPECT_EQ(l.matLookup(material("36x48", 7, 0, "double hung"), 13, before, 1), a);
  EXPECT_EQ(before, 0);
  EXPECT_STREQ(l.record(13, a)->itemText, "double hung");
  EXPECT_EQ(l.record(13, a)->priceCents, 12345);  // the price stays
  EXPECT_EQ(l.record(13, a)->count, 1);
}

TEST(MatLookup, ACategoryStartsWithFiveSlotsAndGrowsByFive) {
  materialList l;
  int before = 0;
  EXPECT_EQ(l.categories[16].capacity, 0);
  EXPECT_EQ(l.categories[16].records, nullptr);
  for (int i = 0; i < 11; ++i) {
    const std::string size = "1x" + std::to_string(i);
    EXPECT_EQ(l.matLookup(material(size.c_str(), 3, 0, "casing"), 16, before, 1), i);
    // The array grows only when a material finds no free slot: index 5 takes the capacity from 5
    // to 10, and index 10 takes it to 15.
    const int want = i < 5 ? 5 : i < 10 ? 10 : 15;
    EXPECT_EQ(l.categories[16].capacity, want) << i;
  }
  // Every record kept its material through the growth; the new slots are free.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(std::string(l.record(16, i)->sizeText), "1x" + std::to_string(i));
  for (int i = 11; i < 15; ++i) {
    // A count of -1 is the mark of a free slot, and the other fields must have the values of a new
    // record too.
    EXPECT_EQ(l.record(16, i)->count, -1);
    EXPECT_EQ(l.record(16, i)->sheetRow, -1);
    EXPECT_EQ(l.record(16, i)->reserved54, 255);
    EXPECT_EQ(l.record(16, i)->reserved72, 255);
    EXPECT_EQ(l.record(16, i)->origin, 0);
  }
  EXPECT_EQ(l.record(16, 15), nullptr);
  EXPECT_EQ(l.totalCapacity(), 15);
  // A free slot left between records is taken first.
  l.categories[16].records[3].count = -1;
  EXPECT_EQ(l.matLookup(material("new", 3, 0, "casing"), 16, before, 1), 3);
  // A category beyond the 32 is refused.
  EXPECT_EQ(l.matLookup(material("x", 1, 0, "x"), 32, before, 1), -1);
}

TEST(MatRecord, TextsAreCutToTheirFields) {
  matRecord r;
  // The size field has 17 bytes, one of them for the terminator, so 16 of these 20 characters
  // stay. The item text is cut at 20 in the same way.
  r.setSize("12345678901234567890");
  r.setItem("a description longer than twenty");
  EXPECT_EQ(std::string(r.sizeText), "1234567890123456");
  EXPECT_EQ(std::string(r.itemText), "a description longer");
}

TEST(MatRecord, ImageFieldsSitAtTheirOffsets) {
  matRecord r = material("2x6-92 1/2\"", 1, 2, "fir, std & better", "ft");
  // 513 is 0x0201, so its two bytes differ and a swapped order would show. The price 0x01020304
  // does the same for four bytes.
  r.count = 513;
  r.priceCents = 0x01020304;
  r.origin = 7;
  r.sheetRow = 300;
  plat::ByteWriter w(matRecord::imageSize);
  ASSERT_TRUE(r.putImage(w, 0));
  const std::vector<std::uint8_t>& b = w.data();
  ASSERT_EQ(b.size(), 77u);
  // The 12 bytes are the 11 characters and the terminator, so the end of the text is checked too;
  // the 18 for the item work alike.
  EXPECT_EQ(std::memcmp(b.data(), "2x6-92 1/2\"", 12), 0);
  EXPECT_EQ(b[17], 1);
  EXPECT_EQ(b[18], 2);
  EXPECT_EQ(std::memcmp(b.data() + 19, "fir, std & better", 18), 0);
  EXPECT_EQ(b[40], 'f');
  EXPECT_EQ(b[41], 't');
  EXPECT_EQ(b[42] | b[43] << 8, 513);
  EXPECT_EQ(b[44], 4);
  EXPECT_EQ(b[47], 1);
  EXPECT_EQ(b[54], 255);
  EXPECT_EQ(b[55], 0);
  EXPECT_EQ(b[72], 255);
  EXPECT_EQ(b[73], 255);
  EXPECT_EQ(b[74], 7);
  EXPECT_EQ(b[75] | b[76] << 8, 300);
  matRecord back;
  back.getImage(b.data());
  // Another item text does not make another material, which is why the item needs a comparison of
  // its own.
  EXPECT_TRUE(back.sameMaterial(r));
  EXPECT_STREQ(back.itemText, r.itemText);
  EXPECT_EQ(back.count, 513);
  EXPECT_EQ(back.priceCents, r.priceCents);
  EXPECT_EQ(back.sheetRow, 300);
}

TEST(MatRecord, ACountBeyondSixteenBitsIsRefusedNotWrapped) {
  matRecord r = material("x", 1, 0, "y");
  // A signed 16-bit word ends at 32767, and 40000 would wrap to -25536. putImage must return false
  // instead.
  r.count = 40000;
  plat::ByteWriter w(matRecord::imageSize);
  EXPECT_FALSE(r.putImage(w, 0));
  materialList l;
  int before = 0;
  l.matLookup(r, 16, before, 30000);
  l.matLookup(r, 16, before, 30000);
  // In memory the count is wider than on file, so 30000 + 30000 is kept in full. The 40000 in the
  // record itself plays no part in the sum.
  EXPECT_EQ(l.record(16, 0)->count, 60000);
}

TEST(MatList, ImageOfTheListRecord) {
  materialList l;
  l.recordSize = 280;
  l.itemsListed = 9;
  l.buildArea = {1.5, 2.5, 3.5, 4.5};
  l.builtFromArea = 1;
  int before = 0;
  // Six materials need a second step of growth, so the capacity on file is 10. Category 31 is the
  // last entry of the table, at 88 + 186 = 274, and ends exactly at byte 280.
  for (int i = 0; i < 6; ++i) l.matLookup(material(std::to_string(i).c_str(), 1, 0, "z"), 31, before, 1);
  const std::vector<std::uint8_t> b = l.image();
  ASSERT_EQ(b.size(), 280u);
  EXPECT_EQ(b[0] | b[1] << 8, 280);
  EXPECT_EQ(b[2], 9);
  // ANDing the four mask bytes gives 0xFF only if every one of them is 0xFF.
  EXPECT_EQ(b[4] & b[5] & b[6] & b[7], 0xFF);  // every category shown
  double top = 0;
  std::memcpy(&top, b.data() + 16, 8);
  EXPECT_EQ(top, 2.5);
  EXPECT_EQ(b[48], 1);
  EXPECT_EQ(b[88 + 6 * 31] | b[89 + 6 * 31] << 8, 10);
  EXPECT_EQ(b[88], 0);
  for (int k = 90 + 6 * 31; k < 94 + 6 * 31; ++k) EXPECT_EQ(b[k], 0);  // no pointer on file
}

TEST(MatCategories, CodesNamesAndHiddenOnes) {
  struct row {
    int c;
    const char* id;
    const char* name;
    int hidden;
  };
  const row rows[] = {{0, "GN1", "General", 1},     {3, "FO1", "Foundation", 0}, {4, "M1", "Masonery", 0},
                      {6, "F1", "Framing", 0},      {9, "R1", "Roofing", 1},     {12, "WB1", "Wall Brd", 0},
                      {17, "FX1", "Fixures", 0},    {21, "H1", "Hardware", 1},   {25, "DW1", "Decks-Walks", 0},
                      {26, "LS1", "Landscaping", 1}};
  for (const row& r : rows) {
    EXPECT_EQ(matLineId(r.c, 1), r.id);
    EXPECT_STREQ(matName[r.c], r.name);
    EXPECT_EQ(matHide[r.c], r.hidden) << r.c;
  }
  int hidden = 0;
  for (int c = 0; c < kMatUsedCategories; ++c) hidden += matHide[c];
  // The total covers the categories that the table above leaves out, so a flag changed in one of
  // them is noticed as well.
  EXPECT_EQ(hidden, 10);
  // The line number follows the letters without padding, so 12 gives "T12" just as 1 gives "F1".
  EXPECT_EQ(matLineId(16, 12), "T12");
}

}  // namespace
