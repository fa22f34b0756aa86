// Doors and windows: their sizes at placement, width rules, swings, pocket fitting and records.
#include <gtest/gtest.h>

#include <cmath>

#include "../plan/planfixture.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "openingcheck.h"
#include "platform/bytes.h"

namespace {

// Reads a 16-bit value with its low byte first. The cast keeps the sign: the bytes FD FF give -3.
int16 le16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int16>(b[at] | (b[at + 1] << 8)); }

}  // namespace

TEST(DoorSize, WidthAtPlacementByKindAndWall) {
  planFixture f;
  wall* w = f.stroke(0, 0, 400, 0);
  struct Case {
    int mode;
    double stretch;
    whichSide side;
    double width;
    int message;
  };
  // The stretch is the room free for the door, and onLine stands for an interior wall. From the
  // same 40, command 335 takes 36 in an outside wall but 30 in an interior one. A width of 0 means
  // refused, with the message in the last column.
  const Case cases[] = {
      {335, 40, rightSide, 36, 0}, {335, 40, onLine, 30, 0},    {336, 50, onLine, 50, 0},
      {336, 70, rightSide, 60, 0}, {336, 47, rightSide, 0, 28013}, {337, 40, onLine, 30, 0},
      {337, 23, onLine, 0, 28014}, {339, 100, rightSide, 96, 0}, {339, 71, rightSide, 0, 28004},
      {339, 100, onLine, 0, 28005}, {335, 11, onLine, 0, 28002},  {338, 31, rightSide, 30, 0},
  };
  for (const Case& c : cases) {
    // Messages pile up in the fixture, so they are cleared for each row; otherwise one from an
    // earlier row could satisfy the check.
    f.boxes.clear();
    door d(200, c.stretch, c.side, w, c.mode);
    EXPECT_DOUBLE_EQ(d.width, c.width) << c.mode << " in " << c.stretch;
    if (c.message) {
      EXPECT_TRUE(f.shown(c.message)) << c.mode << " in " << c.stretch;
    }
  }
  door slider(200, 70, rightSide, w, 336);
  EXPECT_EQ(slider.doorStyle, 10) << "a sliding door in an outside wall is glass";
  EXPECT_EQ(slider.swing, 0) << "it opens away from the outside face";
  EXPECT_EQ(slider.thickness, 28);
}

// The doors have no wall, so the kind and the width alone decide. Widths can be raised (garage 50
// to 72), brought down (hinged 37 to 36) or collapsed to 0 (garage 20, hinged 5.9), while a plain
// doorway keeps its 37.
TEST(DoorSize, AdjustByKind) {
  struct Case {
    int16 kind;
    double in, out;
  };
  const Case cases[] = {{door::garage, 20, 0},   {door::garage, 50, 72},  {door::garage, 107, 96},
                        {door::sliding, 40, 48}, {door::hinged, 9, 12},   {door::hinged, 37, 36},
                        {door::doorway, 37, 37}, {door::hinged, 5.9, 0}};
  for (const Case& c : cases) {
    door d;
    d.doorKind = c.kind;
    d.width = c.in;
    d.adjust();
    EXPECT_DOUBLE_EQ(d.width, c.out) << c.kind << " " << c.in;
  }
}

TEST(DoorSwing, AWidthDecidesSingleOrPairAndASecondFlipRemovesTheSwing) {
  planFixture f;
  wall* w = f.stroke(0, 0, 400, 0);
  door a(100, 47, onLine, w, 335);
  // The width is set by hand, as placement in an interior wall would have made it smaller. 47 and
  // 48 lie on either side of the limit between one leaf and two.
  a.width = 47;
  a.hingeSet(2, 0);
  EXPECT_EQ(a.doorKind, door::hinged);
  EXPECT_EQ(a.swingAngle, w->perpen()) << "the leaf stands square to the wall on face 0";
  door b(200, 60, onLine, w, 335);
  b.width = 48;
  b.hingeSet(2, 1);
  EXPECT_EQ(b.doorKind, door::twoLeaves);
  EXPECT_EQ(b.swing, 1);
  // The sign of the swing angle tells the face: plus the wall's perpendicular for face 0, minus
  // for face 1.
  EXPECT_EQ(b.swingAngle, -w->perpen());
  // A single door swinging to face 0 asked to swing to face 1 at the same hinge loses its swing.
  a.hingeSet(2, 1);
  EXPECT_EQ(a.doorKind, door::doorway);
}

TEST(DoorSwing, ADoorOnAWallOfNoStandardDirectionOpensSquareToTheWall) {
  planFixture f;
  wall* w = f.stroke(0, 0, 300, 77);  // no standard direction: angle code 0
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->getAngle(), 0);
  door d(100, 36, onLine, w, 335);
  d.hingeSet(2, 1);
  ASSERT_EQ(d.doorKind, door::hinged);
  // Angle code 0 says nothing about the slope of this wall, so the leaf's direction is compared
  // with the wall's own unit vector, pointing right for face 1.
  const vector leaf = d.leafDir();
  const vector right = w->unitVectRight();
  EXPECT_NEAR(leaf.x, right.x, 1e-9);
  EXPECT_NEAR(leaf.y, right.y, 1e-9);
  EXPECT_NEAR(std::hypot(leaf.x, leaf.y), 1.0, 1e-9);
}

// A pocket door needs its own width plus as much again for the pocket. The windows leave the gap
// between 118 and 118 + gap: in 40 a door of 30 would need 60 and shrinks to 12, which needs 24.
// In 20 even the least door has no room.
TEST(DoorPocket, APocketDoorBetweenTwoWindowsShiftsOrShrinks) {
  for (double gap : {40.0, 20.0}) {
    planFixture f;
    wall* w = f.stroke(0, 0, 400, 0);
    nwindow* a = new nwindow();
    a->pos = 100, a->width = 36;
    openingCheck::addWindow(w, 118 + gap + 18, 36);
    w->openAdd(a);
    door* d = new door(118 + gap / 2, 30, onLine, w, 337);
    // The width is forced to 30 whatever the constructor chose, so that the fitting has something
    // to shrink.
    d->width = 30;
    w->openAdd(d);
    double lo = 0, hi = 0;
    w->checkOpening(d, d->pos, lo, hi, 0);
    double slack[2], growth = 0;
    const int failed = d->pocketAdjust(lo, hi, slack, growth);
    if (gap == 40.0) {
      EXPECT_EQ(failed, 0);
      EXPECT_DOUBLE_EQ(d->width, 12) << "shrunk to the least pocket door";
      // With hinge 0 the pocket lies on the start side and reaches one more door width towards the
      // first window, whose edge is at 118.
      EXPECT_GE(d->pos - d->width / 2 - (d->hinge == 0 ? d->width : 0), 118 + 2 - 1e-9);
    } else {
      EXPECT_EQ(failed, 1);
    }
  }
}

// Fields that were not set are filled in according to the leaf code, each on its own: with code 2
// the frame width of 20 is kept while the bottom still comes out as the default 36.
TEST(DoorValues, DefaultsOfTheLeafCode) {
  door d;
  int style, code, th, fw, fb;
  d.thickness = 22;
  d.getDoorVals(style, code, th, fw, fb);
  EXPECT_EQ(style, 1);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(fw, 96);
  EXPECT_EQ(fb, 192);
  d.leafCode = 2;
  d.frameWidth = 20;
  d.getDoorVals(style, code, th, fw, fb);
  EXPECT_EQ(fw, 20);
  EXPECT_EQ(fb, 36);
}

TEST(WindowSize, WidthAtPlacementAndItsRule) {
  planFixture f;
  wall* w = f.stroke(0, 0, 400, 0);
  struct Case {
    double span, width;
  };
  // A stretch of 8 is the least that takes a window, and 36 is what a wide one gets. In between
  // the width comes down to a standard size, as 31 to 30.
  for (const Case& c : {Case{7.9, 0}, Case{8.0, 8}, Case{50, 36}, Case{31, 30}}) {
    nwindow n(200, c.span, rightSide, w);
    EXPECT_DOUBLE_EQ(n.width, c.width) << c.span;
  }
  EXPECT_TRUE(f.shown(28002));
  // The rule for an existing window only rounds down, 37.9 to 36 and 110 to 108, and too small a
  // width becomes 0.
  for (auto [in, out] : {std::pair{41.0, 40.0}, {97.0, 96.0}, {110.0, 108.0}, {37.9, 36.0}, {5.5, 0.0}}) {
    nwindow n;
    n.width = in;
    n.adjust();
    EXPECT_DOUBLE_EQ(n.width, out) << in;
  }
}

// The plan is read at every call and not copied into the window, so changing its frame width to 32
// shows at once, in the bottom of the frame as well.
TEST(WindowValues, DefaultsFollowThePlanAndOwnValuesStay) {
  planFixture f;
  nwindow n;
  BYTE type, mat;
  int fd, fw, fb;
  n.getWindowVals(&f.p, type, mat, fd, fw, fb);
  EXPECT_EQ(fw, f.p.frameWidth);
  f.p.frameWidth = 32;
  n.getWindowVals(&f.p, type, mat, fd, fw, fb);
  EXPECT_EQ(fw, 32);
  EXPECT_EQ(fb, 32);
  n.frameWidth = 20;
  n.frameBottom = 255;  // a value, not the default mark
  n.getWindowVals(&f.p, type, mat, fd, fw, fb);
  EXPECT_EQ(fw, 20);
  EXPECT_EQ(fb, 255);
}

TEST(OpeningRecords, DoorAndWindowRecordsHoldTheirFieldsAtTheirOffsets) {
  door d;
  // The values are chosen to show mistakes in storing: -3 needs its sign and 300 does not fit in
  // one byte.
  d.pos = 50.5, d.width = 36, d.top = 82, d.bottom = -3, d.side = 1, d.editState = 2, d.trimColor = 7;
  d.foundMark = 255, d.trimWidth = 40, d.thickness = 28, d.doorFlags = 1, d.hinge = 1, d.swing = 0;
  d.doorKind = door::pocket, d.swingAngle = -3, d.doorStyle = 10, d.doorColor = 9, d.leafCode = 2;
  d.frameWidth = 33, d.frameBottom = 300;
  const auto r = d.record();
  ASSERT_EQ(r.size(), 60u);
  EXPECT_EQ(le16(r, 0), 60);
  EXPECT_EQ(le16(r, 2), 9);
  plat::ByteReader rd(r);
  double v = 0;
  ASSERT_TRUE(rd.getF64(6, v));
  EXPECT_DOUBLE_EQ(v, 50.5);
  EXPECT_EQ(le16(r, 30), 82);
  EXPECT_EQ(le16(r, 32), -3);
  EXPECT_EQ(le16(r, 38), 1);
  EXPECT_EQ(r[40], 0) << "never stored as held by a tool";
  EXPECT_EQ(r[43], 40);
  EXPECT_EQ(r[44], 28);
  EXPECT_EQ(le16(r, 50), door::pocket);
  EXPECT_EQ(le16(r, 52), -3);
  EXPECT_EQ(r[57], 33);
  EXPECT_EQ(le16(r, 58), 300);
  door* back = door::readRecord(r.data(), r.size());
  ASSERT_NE(back, nullptr);
  // Comparing the bytes written again covers the fields that are not checked one by one above.
  EXPECT_EQ(back->record(), r);
  delete back;

  nwindow n;
  n.windType = 22, n.material = 5, n.frameDepth = 30, n.frameWidth = 255, n.movableSize = 12;
  n.frameColor = 3, n.extraWord = -7, n.frameBottom = 255;
  auto wr = n.record();
  ASSERT_EQ(wr.size(), 54u);
  EXPECT_EQ(le16(wr, 2), 10);
  EXPECT_EQ(wr[44], 22);
  EXPECT_EQ(wr[47], 255);
  EXPECT_EQ(le16(wr, 52), -7);
  nwindow* nb = nwindow::readRecord(wr.data(), wr.size());
  ASSERT_NE(nb, nullptr);
  EXPECT_EQ(nb->frameBottom, 255) << "a bottom of 255 sixteenths stays a value";
  delete nb;
  // The default mark is written as 255 in the word at 48, yet a real bottom of 255 came back as a
  // value above, so the record has to tell the two apart.
  n.frameBottom = nwindow::frameBottomDefault;
  wr = n.record();
  EXPECT_EQ(le16(wr, 48), 255) << "the default mark as the files have it";
  nb = nwindow::readRecord(wr.data(), wr.size());
  ASSERT_NE(nb, nullptr);
  EXPECT_EQ(nb->frameBottom, nwindow::frameBottomDefault);
  delete nb;
}

TEST(OpeningRecords, DamagedRecordsAreRefused) {
  door d;
  d.width = 36;
  auto r = d.record();
  struct Case {
    std::size_t at;
    int16 value;
  };
  // Each row puts one value out of range, such as side 9 at 38 or kind 7 at 50; -1 is written as
  // the bytes FF FF.
  for (const Case& c : {Case{46, 2}, Case{48, -1}, Case{50, 7}, Case{38, 9}}) {
    auto bad = r;
    bad[c.at] = static_cast<std::uint8_t>(c.value & 0xFF);
    bad[c.at + 1] = static_cast<std::uint8_t>((c.value >> 8) & 0xFF);
    EXPECT_EQ(door::readRecord(bad.data(), bad.size()), nullptr) << c.at;
  }
  auto nan = r;
  // Eight bytes of FF make a double with every exponent bit set and a fraction that is not zero,
  // which is a NaN. The width follows the 8 bytes of the position at 6, hence 14.
  for (int i = 0; i < 8; ++i) nan[14 + i] = 0xFF;
  EXPECT_EQ(door::readRecord(nan.data(), nan.size()), nullptr) << "a NaN width";
  EXPECT_EQ(door::readRecord(r.data(), r.size() - 1), nullptr) << "a short record";
}
