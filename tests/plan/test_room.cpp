// Rooms: the record image, the name, class and flooring tables, area correction, sizes and labels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "items/textobj.h"
#include "plan/room.h"
#include "plan/roomfind.h"
#include "planfixture.h"
#include "platform/bytes.h"
#include "roomcheck.h"

using namespace roomPlan;

namespace {

// The rooms of a plan traced, with their areas as traced along the reference lines.
std::vector<room*> traceRaw(plan& p) {
  // makeAllRooms may leave areas corrected to the outer wall faces, so setArea is called on each
  // room to get back the plain area along the reference lines.
  p.makeAllRooms(nullptr);
  std::vector<room*> out;
  alistScan s(p.roomList);
  while (lobject* o = s.next()) {
    room* r = static_cast<room*>(o);
    r->setArea();
    out.push_back(r);
  }
  return out;
}

}  // namespace

// Fixed positions are what lets records be read back, so this test breaks if a field moves. Values
// unlike the defaults are set first, so that a field left unwritten shows up.
TEST(RoomRecord, ImageFieldsSitAtTheirOffsetsAndComeBackInvalid) {
  planFixture f;
  room* r = oneRoom(f);
  ASSERT_NE(r, nullptr);
  // Naming the room also gives it a label, which the label check on the image further down depends
  // on.
  r->setType(0, 13);
  r->params.floorMaterial = 7;
  r->colors[1] = 42;
  r->spare2 = 77;
  const std::vector<std::uint8_t> img = r->image();
  ASSERT_EQ(img.size(), 101u);
  EXPECT_EQ(room::recordSize, 105);
  plat::ByteReader rd(img);
  int16 v16 = 0;
  double d = 0;
  // Starts at 1 so that the check for 0 proves that the four bytes were read.
  std::uint32_t p32 = 1;
  rd.getU32(2, p32);
  EXPECT_EQ(p32, 0u) << "entries are written as null";
  rd.getI16(6, v16);
  EXPECT_EQ(v16, 0);
  // The room type is a single byte, so it is compared directly and not through the reader.
  EXPECT_EQ(img[8], 13);
  rd.getF64(13, d);
  EXPECT_DOUBLE_EQ(d, r->area);
  rd.getF64(23, d);
  EXPECT_DOUBLE_EQ(d, r->labelLoc.x);
  rd.getF64(31, d);
  EXPECT_DOUBLE_EQ(d, r->labelLoc.y);
  rd.getI16(39, v16);
  EXPECT_EQ(v16, 0) << "valid is written as 0";
  rd.getI16(41, v16);
  EXPECT_EQ(v16, 1);
  rd.getI16(45, v16);
  EXPECT_EQ(v16, r->listIndex);
  rd.getI16(47, v16);
  EXPECT_EQ(v16, 77);
  EXPECT_TRUE(roomImageHasLabel(img.data(), img.size()));
  // 32766 is 0x7FFE, stored low byte first, so the first of the two bytes is 0xFE.
  EXPECT_EQ(img[55], 0xFE) << "ceiling height 32766, low byte";
  EXPECT_EQ(img[55 + 8], 255);
  EXPECT_EQ(img[55 + 14], 7);
  // The 20 colour bytes start at 73 and end at 92, directly before the width at 93. Those not set
  // keep 255.
  EXPECT_EQ(img[73 + 1], 42);
  EXPECT_EQ(img[73 + 19], 255);
  rd.getI16(93, v16);
  EXPECT_EQ(v16, r->width);

  // What is read back has its name, colours and area but no entries, and valid is 0: walls are not
  // part of the record, so the ring must be traced again before it can be used.
  room back;
  ASSERT_TRUE(back.setImage(img.data(), img.size()));
  EXPECT_EQ(back.valid, 0);
  EXPECT_EQ(back.numEntries, 0);
  EXPECT_EQ(back.entries, nullptr);
  EXPECT_EQ(back.cabinets.get(), nullptr);
  EXPECT_EQ(back.roomType, 13);
  EXPECT_EQ(back.params.floorMaterial, 7);
  EXPECT_EQ(back.colors[1], 42);
  EXPECT_DOUBLE_EQ(back.area, r->area);
  // One byte less than the 101 a record image needs.
  EXPECT_FALSE(back.setImage(img.data(), 100)) << "a short image is refused";
}

TEST(RoomTables, NamesClassesAndFloorMaterials) {
  char name[32];
  room::getRoomName(14, name);
  EXPECT_STREQ(name, "Master Bath");
  room::getRoomName(0, name);
  EXPECT_STREQ(name, "Living Area");
  // Type 1 lies inside the table but has no name, so callers must expect an empty string.
  room::getRoomName(1, name);
  EXPECT_STREQ(name, "");
  // The pairs sit mostly on both sides of a change of class, such as 6 and 7 or 23 and 24, where
  // an edit to the ranges would go wrong first. 255, a room without a name, falls into class 6.
  struct { int type, cls; } classes[] = {{0, 0},  {6, 0},  {7, 2},  {8, 6},  {12, 6}, {13, 5}, {14, 5}, {15, 6},
                                         {18, 6}, {19, 4}, {20, 4}, {21, 3}, {23, 3}, {24, 7}, {25, 7}, {26, 1},
                                         {27, 1}, {28, 0}, {255, 6}};
  for (const auto& c : classes) EXPECT_EQ(room::classOf(c.type), c.cls) << "type " << c.type;
  EXPECT_STREQ(room::floorString(0), "default");
  EXPECT_STREQ(room::floorString(8), "concrete slab");
  EXPECT_STREQ(room::floorString(11), "2x4\" redwood");
  EXPECT_STREQ(room::floorString(12), "2x6\" redwood");
  EXPECT_STREQ(room::floorString(13), "none");
  EXPECT_STREQ(room::floorString(255), "none");
}

// A material of the room's own, not 0, wins: type 26 with 5 gives 5. With 0 the type decides, for
// example 26 gives 8 and 4 gives 12. Types without a rule, such as 16 and 255, take the plan's
// default of 3.
TEST(RoomTables, FloorTypeFollowsTheRoomType) {
  planFixture f;
  f.p.roomDefaults.floorMaterial = 3;
  struct { int type, own, want; } cases[] = {
      {26, 0, 8}, {27, 0, 8}, {2, 0, 8}, {3, 0, 8}, {13, 0, 4}, {24, 0, 4}, {11, 0, 4},
      {4, 0, 12}, {6, 0, 12}, {16, 0, 3}, {255, 0, 3}, {26, 5, 5}};
  for (const auto& c : cases) {
    room r;
    r.roomType = static_cast<BYTE>(c.type);
    r.params.floorMaterial = static_cast<BYTE>(c.own);
    EXPECT_EQ(r.getFloorType(), c.want) << "type " << c.type;
  }
}

TEST(RoomRecord, NewRoomDefersToThePlan) {
  room r;
  EXPECT_EQ(r.valid, 1);
  EXPECT_EQ(r.spare1, 1);
  EXPECT_EQ(r.listIndex, -1);
  // 32766 and 255 stand for "use the plan's value" and are not measures. Code that reads these
  // fields has to test for them first.
  EXPECT_EQ(r.params.ceilingHeight, 32766);
  EXPECT_EQ(r.params.crownHeight, 32766);
  EXPECT_EQ(r.params.baseWidth, 255);
  EXPECT_EQ(r.params.spare, 1);
  EXPECT_EQ(r.params.floorMaterial, 0);
  for (BYTE c : r.colors) EXPECT_EQ(c, 255);
}

TEST(RoomArea, SignedAreaAndLabelPointOfOneRectangle) {
  planFixture f;
  box(f, 0, 0, 120, 240);
  std::vector<room*> rs = traceRaw(f.p);
  ASSERT_EQ(rs.size(), 2u);
  // The order of the two rings in the list is not relied on; the sign of the area tells the room
  // from the outline.
  room* in = rs[0]->area > 0 ? rs[0] : rs[1];
  room* out = rs[0]->area > 0 ? rs[1] : rs[0];
  EXPECT_DOUBLE_EQ(in->area, 120.0 * 240);
  EXPECT_DOUBLE_EQ(out->area, -120.0 * 240);
  EXPECT_NEAR(in->labelLoc.x, 60, 1e-9);
  EXPECT_NEAR(in->labelLoc.y, 120, 1e-9);
  EXPECT_EQ(in->roomType, room::noName);
  EXPECT_EQ(out->roomType, 0);
  // Sizes: clear inside between 6-inch walls.
  EXPECT_EQ(in->width, 114);
  // The reference lines are 240 apart and each of the two walls takes 3 inches, which leaves 234.
  // In the same way 120 leaves 114.
  EXPECT_EQ(in->depth, 234);
}

TEST(RoomArea, CorrectionFollowsTheExteriorFaces) {
  planFixture f;
  // A 3 x 3 grid of 120-inch rooms with 6-inch walls (half thickness 3).
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Each pass draws one stretch of a horizontal and one of a vertical line, 24 walls in all,
      // so each room side is a wall of its own.
      f.stroke(120.0 * j, 120.0 * i, 120.0 * (j + 1), 120.0 * i);
      f.stroke(120.0 * i, 120.0 * j, 120.0 * i, 120.0 * (j + 1));
    }
  ASSERT_EQ(f.faults(false), "");
  std::vector<room*> rs = traceRaw(f.p);
  // Nine rooms and the one outline around them.
  ASSERT_EQ(rs.size(), 10u);
  const double h = 3;
  for (room* r : rs) {
    const double before = r->area;
    r->correctArea();
    if (r->area < 0) {
      // The outline grows by its perimeter times h and four corner squares.
      EXPECT_DOUBLE_EQ(before, -360.0 * 360);
      // -129600 - 4320 - 36 = -133956, which is exactly 366 by 366: the building measured over its
      // outer faces. The outline's area is negative, so growing means subtracting.
      EXPECT_DOUBLE_EQ(r->area, before - 4 * 360 * h - 4 * h * h);
      EXPECT_EQ(r->areaCorrected, 1);
      continue;
    }
    const double cx = r->labelLoc.x, cy = r->labelLoc.y;
    // The label point lies in the middle of each square, so it tells which of the nine rooms this
    // is.
    const bool middle = cx > 120 && cx < 240 && cy > 120 && cy < 240;
    const bool corner = (cx < 120 || cx > 240) && (cy < 120 || cy > 240);
    if (middle) {
      EXPECT_DOUBLE_EQ(r->area, before);
      EXPECT_EQ(r->areaCorrected, 0) << "no exterior face: nothing to correct";
    } else if (corner) {
      // 14400 + 720 + 9 = 15129, which is 123 by 123: the room reaches the outer face on two sides
      // and stays on the reference line on the other two.
      EXPECT_DOUBLE_EQ(r->area, before + 2 * 120 * h + h * h) << "two exterior faces add one corner square";
    } else {
      // 14400 + 360 = 14760, or 120 by 123, since one side is moved out by 3 inches.
      EXPECT_DOUBLE_EQ(r->area, before + 120 * h) << "one exterior face";
    }
  }
  EXPECT_EQ(roomCheck::check(f.p), "");
}

TEST(RoomLabel, LabelTextHeightAndPlace) {
  planFixture f;
  f.p.dimNumHeight = 6;
  box(f, 0, 0, 240, 120);
  // At 30 inches each way this room is under the 36-inch limit that the smaller label below
  // depends on.
  box(f, 300, 0, 330, 30);
  f.p.makeAllRooms(nullptr);
  room* big = roomAt(f.p, 100, 60);
  room* small = roomAt(f.p, 315, 15);
  ASSERT_TRUE(big && small && big != small);
  big->setType(0, 16);
  ASSERT_NE(big->label, nullptr);
  EXPECT_EQ(big->label->text, "BEDROOM");
  EXPECT_TRUE(big->label->flags & textObj::roomLabelFlag);
  EXPECT_FLOAT_EQ(big->label->size, 9.0f);
  EXPECT_DOUBLE_EQ(big->label->x, big->labelLoc.x);
  small->setType(0, 21);
  EXPECT_FLOAT_EQ(small->label->size, 5.0f) << "a room of 36 inches or less gets a label of at most 5";
  // The pointer is kept to show that setting the same type again does not replace the label
  // object, which may have been moved by hand.
  textObj* kept = big->label;
  big->setType(0, 16);
  EXPECT_EQ(big->label, kept) << "the same type keeps its label";
  big->setType(0, room::noName);
  EXPECT_EQ(big->label, nullptr);
  // The outline's label sits 40 inches south of its box, in the middle.
  location out(120, -50);
  boolean created = bFalse;
  room* o = f.p.setInSide(out, created, 0);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->roomType, 0);
  ASSERT_NE(o->label, nullptr);
  EXPECT_EQ(o->label->text, "LIVING AREA");
  // The box's lowest reference line is at y 0, so 40 inches south is -40, counted from that line
  // and not from the outer face at -3.
  EXPECT_DOUBLE_EQ(o->label->y, -40);
}

TEST(RoomRecord, CopyHasItsOwnEntriesAndEmptyLists) {
  planFixture f;
  room* r = oneRoom(f);
  ASSERT_NE(r, nullptr);
  room other;
  // Something is put in both lists so that the copy's empty lists mean "not copied" and not
  // "nothing there to copy".
  r->oldRooms.pAddStart(&other);
  r->cabinets.pAddStart(&other);
  room* c = r->copyRoom();
  EXPECT_EQ(c->oldRooms.get(), nullptr);
  EXPECT_EQ(c->cabinets.get(), nullptr);
  EXPECT_EQ(c->label, nullptr);
  ASSERT_EQ(c->numEntries, r->numEntries);
  EXPECT_NE(c->entries, r->entries);
  for (int i = 0; i < c->numEntries; ++i) {
    // The entries are copied, but each names the copy as its owner and is on no wall's chain.
    // Sharing the original's next pointers would tie the copy into chains that it does not belong
    // to.
    EXPECT_EQ(c->entries[i].ownerRoom, c);
    EXPECT_EQ(c->entries[i].next, nullptr);
    EXPECT_EQ(c->entries[i].entryWall, r->entries[i].entryWall);
  }
  // The other room lives on the stack and is gone before the plan is, so both lists must let go of
  // it without deleting it.
  r->oldRooms.clearList();
  r->cabinets.clearList();
  delete c;  // frees only its own entries: the original's chains stay intact
  EXPECT_EQ(roomCheck::check(f.p), "");
}
