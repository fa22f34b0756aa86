// Dimension lines: marks found at crossed walls and openings, merging, trimming, the capped candidate store, and the file image.
#include <gtest/gtest.h>

#include "items/door.h"
#include "dimenfixture.h"
#include "platform/bytes.h"

namespace {

TEST(dimenLoad, marksEachCrossedWallAndTrimsTheLineToThem) {
  dimenFixture f;
  f.vwall(0);
  f.vwall(60);
  f.vwall(150);
  dimenLine* l = f.manual(-5, 50, 160, 50);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->numMarks, 3);
  EXPECT_FLOAT_EQ(l->marks[0].pos, 0.0f);
  EXPECT_FLOAT_EQ(l->marks[1].pos, 60.0f);
  EXPECT_FLOAT_EQ(l->marks[2].pos, 150.0f);
  EXPECT_DOUBLE_EQ(l->location::x, 0.0);
  EXPECT_DOUBLE_EQ(l->length, 150.0);
  EXPECT_EQ(f.p.dimenList.position(l), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(l->marks[i].extension, 0);
}

TEST(dimenLoad, twoWallsTwoInchesApartGiveOneMark) {
  dimenFixture f;
  f.vwall(0);
  f.vwall(100);
  wall* later = f.vwall(102);
  dimenLine* l = f.manual(-5, 50, 110, 50);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->numMarks, 2);
  EXPECT_EQ(l->marks[1].item, later);  // the later one replaces the earlier, away from the first mark
  EXPECT_FLOAT_EQ(l->marks[1].pos, 102.0f);
}

TEST(dimenLoad, atTheFirstMarkTheEarlierWallStays) {
  dimenFixture f;
  wall* first = f.vwall(0);
  f.vwall(2);
  f.vwall(100);
  dimenLine* l = f.manual(-5, 50, 110, 50);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->numMarks, 2);
  EXPECT_EQ(l->marks[0].item, first);
}

TEST(dimenLoad, aNearerWallWinsOverOneFartherFromTheLine) {
  dimenFixture f;
  f.vwall(0);
  wall* crossing = f.vwall(100);       // crosses the line: extension 0
  f.vwall(102, 60, 100);               // 10 inches short of the line
  dimenLine* l = f.manual(-5, 50, 110, 50);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->numMarks, 2);
  EXPECT_EQ(l->marks[1].item, crossing);
}

TEST(dimenLoad, aLineCrossingOneWallIsRefused) {
  dimenFixture f;
  f.vwall(0);
  EXPECT_EQ(f.manual(-20, 50, 20, 50), nullptr);
  EXPECT_EQ(f.lines(), 0);
  EXPECT_EQ(dimenLine::pullDimenLine(location(-20, 50), location(20, 50), dimenFixture::code(1, 0)), nullptr);
  EXPECT_EQ(f.lines(), 0);
}

TEST(dimenLoad, noLocateWallsCountOnlyWhenTheFirstPassFindsTooFew) {
  dimenFixture f;
  f.vwall(0);
  wall* hidden = f.vwall(50);
  hidden->wallFlags |= wfNoLocate;
  dimenLine* l = f.manual(-5, 50, 60, 50);
  ASSERT_NE(l, nullptr);  // one wall alone is too few, so the second pass takes the no-locate wall
  EXPECT_EQ(l->numMarks, 2);

  dimenFixture g;
  g.vwall(0);
  wall* h2 = g.vwall(50);
  h2->wallFlags |= wfNoLocate;
  g.vwall(120);
  dimenLine* m = g.manual(-5, 50, 130, 50);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->numMarks, 2);  // two walls found at once: the no-locate wall is passed by
}

TEST(dimenLoad, wallsJustBeyondTheStrokeAreMarkedAndReachLimitsSideWalls) {
  dimenFixture f;
  f.vwall(0);
  f.vwall(110);                    // 10 inches past the stroke's end
  f.vwall(60, 60, 100);            // its near end 10 inches from the line: within reach 24
  f.vwall(30, 80, 120);            // 30 inches off: beyond reach
  dimenLine* l = f.manual(-5, 50, 100, 50);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->numMarks, 3);
  EXPECT_FLOAT_EQ(l->marks[1].pos, 60.0f);
  EXPECT_EQ(l->marks[1].extension, -10);  // above the line, to its left
  EXPECT_FLOAT_EQ(l->marks[2].pos, 110.0f);
}

TEST(dimenLoad, openingsOfAWallBesideTheLineAreMarkedInModeOne) {
  dimenFixture f;
  f.vwall(0, 0, 100);
  f.vwall(200, 0, 100);
  wall* beside = f.stroke(0, 40, 200, 40, 6.0);
  door* d = new door(80, 36, leftSide, beside, 335);
  beside->openAdd(d);
  d->side = 4;  // interior door: its extension stops 4 inches plus its depth short of the wall line
  d->depth = 2;
  dimenLine* walls = f.manual(-5, 50, 210, 50, 0);
  ASSERT_NE(walls, nullptr);
  EXPECT_EQ(walls->numMarks, 2);
  dimenLine* both = f.manual(-5, 52, 210, 52, 1);
  ASSERT_NE(both, nullptr);
  ASSERT_EQ(both->numMarks, 3);
  EXPECT_EQ(both->marks[1].item, d);
  EXPECT_FLOAT_EQ(both->marks[1].pos, 80.0f);
  EXPECT_EQ(both->marks[1].extension, 12 - 6);  // the wall line is 12 inches to the right
}

TEST(dimenLoad, theCandidateStoreNeverOverflows) {
  // 85 crossing walls leave room for one more wall, whose 40 openings would run past the store.
  dimenFixture f;
  f.p.manualReach = 100;
  for (int i = 0; i < 85; ++i) f.vwall(i * 10.0, 0, 100);
  wall* beside = f.stroke(-50, 60, 900, 60, 1.0);
  for (int i = 0; i < 40; ++i) {
    door* d = new door(55 + i * 10.0, 12, leftSide, beside, 335);
    d->width = 2;
    beside->openAdd(d);
  }
  f.p.wallList.pRem(beside);
  f.p.wallList.pAddEnd(beside);  // taken last, after the 85 crossing walls
  dimenLine* l = f.manual(-5, 50, 900, 50, 1);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->numMarks, dimenLine::candidateStore);
  for (int i = 1; i < l->numMarks; ++i) EXPECT_LT(l->marks[i - 1].pos, l->marks[i].pos);
}

TEST(dimenImage, imageAndRecordHoldTheFieldsAtTheirOffsets) {
  dimenFixture f;
  wall* a = f.vwall(0);
  wall* b = f.stroke(0, 100, 200, 100, 6.0);
  f.vwall(200);
  door* d = new door(70, 36, leftSide, b, 335);
  b->openAdd(d);
  (void)d;
  dimenLine* l = f.manual(-5, 90, 210, 90, 1);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->numMarks, 3);
  l->selMark = 1;
  l->selPos = 2.5f;
  const std::vector<std::uint8_t> img = l->image();
  ASSERT_EQ(img.size(), 64u);
  plat::ByteReader r(img);
  int16 v = 0;
  float fl = 0;
  ASSERT_TRUE(r.getI16(46, v));
  EXPECT_EQ(v, 1);
  ASSERT_TRUE(r.getI16(48, v));
  EXPECT_EQ(v, 24);
  ASSERT_TRUE(r.getI16(54, v));
  EXPECT_EQ(v, 3);
  ASSERT_TRUE(r.getI16(56, v));
  EXPECT_EQ(v, 1);
  ASSERT_TRUE(r.getI16(58, v));
  EXPECT_EQ(v, -1);
  ASSERT_TRUE(r.getF32(60, fl));
  EXPECT_FLOAT_EQ(fl, 2.5f);

  const std::vector<std::uint8_t> rec = l->record();
  ASSERT_EQ(rec.size(), 68u + 14u * 3);
  plat::ByteReader rr(rec);
  ASSERT_TRUE(rr.getI16(0, v));
  EXPECT_EQ(v, 68 + 42);
  ASSERT_TRUE(rr.getI16(2, v));
  EXPECT_EQ(v, 24);
  int32 num = 0;
  ASSERT_TRUE(rr.getI32(68 + 10, num));
  EXPECT_EQ(num, a->wallNo + 1);
  ASSERT_TRUE(rr.getI32(68 + 14 + 10, num));
  EXPECT_EQ(num, 10001 + b->wallNo);
  ASSERT_TRUE(rr.getI16(68 + 14 + 4, v));
  EXPECT_EQ(v, 0);  // the opening's index in its wall

  dimenLine back;
  back.kind = 2;  // not in any list while it is read
  ASSERT_TRUE(back.readRecord(rec.data(), rec.size(), 108, f.p));
  ASSERT_EQ(back.numMarks, 3);
  EXPECT_EQ(back.marks[0].item, a);
  EXPECT_EQ(back.marks[1].item, d);
  EXPECT_EQ(back.selMark, -1);
  back.kind = 2;

  std::vector<std::uint8_t> bad = rec;
  bad[68 + 10] = 0xFF, bad[68 + 11] = 0x7F;  // a wall number no wall has: that mark has no item
  dimenLine other;
  other.kind = 2;
  ASSERT_TRUE(other.readRecord(bad.data(), bad.size(), 108, f.p));
  EXPECT_EQ(other.marks[0].item, nullptr);
  EXPECT_EQ(other.marks[1].item, d);
  other.kind = 2;
  EXPECT_FALSE(other.readRecord(rec.data(), rec.size() - 1, 108, f.p));

  // An opening index past the openings of its wall measures no opening, not the wall's last one.
  std::vector<std::uint8_t> past = rec;
  past[68 + 14 + 4] = 1, past[68 + 14 + 5] = 0;
  dimenLine beyond;
  beyond.kind = 2;
  ASSERT_TRUE(beyond.readRecord(past.data(), past.size(), 108, f.p));
  EXPECT_EQ(beyond.marks[1].item, nullptr);
  EXPECT_EQ(beyond.marks[0].item, a);
  beyond.kind = 2;
}

TEST(tempDimen, aboveTheLineMovesTheNumberSideAndEndsWithoutExtensionKeepTheirMark) {
  dimenFixture f;
  f.slots[0].options = 0x2;
  tempDimen t(location(0, 0), location(50, 0), dimenFixture::code(1, 0), 10.0, 1, 0);
  EXPECT_NEAR(t.location::y, 6.0, 1e-9);  // 10 to the left (north), 4 less for number height 5
  EXPECT_EQ(t.numMarks, 2);
  EXPECT_EQ(t.marks, t.inner);
  EXPECT_EQ(t.marks[0].extension, 6);
  EXPECT_EQ(t.marks[1].extension, 0);
  EXPECT_EQ(t.marks[1].faceOffset, -16);
  EXPECT_FLOAT_EQ(t.marks[1].pos, 51.0f);
  EXPECT_DOUBLE_EQ(t.marks[1].at(), 50.0);
}

}  // namespace

namespace {

TEST(setExt, outsideWallsAreMeasuredAtTheirOuterFaceAndInteriorOnesAtTheirLine) {
  dimenFixture f;
  f.stroke(0, 0, 240, 0);
  f.stroke(240, 0, 240, 120);
  f.stroke(240, 120, 0, 120);
  f.stroke(0, 120, 0, 0);
  f.stroke(120, 0, 120, 120);  // splits the house into two rooms
  f.p.updateRooms(1);
  dimenLine* l = f.manual(-20, 60, 260, 60);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->numMarks, 3);
  EXPECT_EQ(l->marks[0].faceOffset, -48);  // 6-inch walls: the outer face 3 inches out
  EXPECT_EQ(l->marks[2].faceOffset, 48);
  EXPECT_EQ(l->marks[1].faceOffset, 0);    // between two rooms: at its reference line
  EXPECT_EQ(l->marks[1].markKind, 0);
  EXPECT_DOUBLE_EQ(l->marks[2].at() - l->marks[0].at(), 246.0);

  f.slots[0].options = 0x800;  // interior walls located at their surface
  dimenLine* s = f.manual(-20, 40, 260, 40);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->marks[1].faceOffset, -48);
}

}  // namespace
