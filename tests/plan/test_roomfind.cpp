// Room finding: rings traced from wall faces, their areas and names, and rematching after edits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "planfixture.h"
#include "items/textobj.h"
#include "geometry/messages.h"
#include "plan/room.h"
#include "plan/roomfind.h"
#include "platform/msgbox.h"
#include "roomcheck.h"

using namespace roomPlan;

namespace {

// Goes by the type 0 that tracing gives to an outline, and returns the first one found or null.
room* outline(plan& p) {
  for (room* r : rooms(p))
    if (r->roomType == 0) return r;
  return nullptr;
}

std::vector<room*> inner(plan& p) {
  std::vector<room*> out;
  // Rings round a room have a positive area and outlines a negative one, so the sign is enough to
  // sort them.
  for (room* r : rooms(p))
    if (r->area > 0) out.push_back(r);
  return out;
}

}  // namespace

TEST(RoomFinding, OneRectangleGivesARoomAndTheOutline) {
  planFixture f;
  box(f, 0, 0, 120, 240);
  ASSERT_EQ(f.faults(false), "");
  ASSERT_EQ(f.p.makeAllRooms(nullptr), 1);
  EXPECT_EQ(roomCheck::check(f.p), "");
  ASSERT_EQ(rooms(f.p).size(), 2u);
  room* out = outline(f.p);
  ASSERT_NE(out, nullptr);
  std::vector<room*> in = inner(f.p);
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0]->roomType, room::noName);
  // One entry for each wall face the ring runs along.
  EXPECT_EQ(in[0]->numEntries, 4);
  EXPECT_NEAR(in[0]->labelLoc.x, 60, 1e-9);
  EXPECT_NEAR(in[0]->labelLoc.y, 120, 1e-9);
}

namespace {

// Null is a useful answer here: tests use it to show that a room of this type no longer exists.
room* named(plan& p, int type) {
  for (room* r : rooms(p))
    if (r->roomType == type) return r;
  return nullptr;
}

// Updates the rooms and checks every room invariant.
int update(planFixture& f, int traceAll = 0) {
  const int r = f.p.updateRooms(traceAll);
  // Rooms and walls point at each other, so the whole structure is checked after each update and
  // not just what the test looks at.
  EXPECT_EQ(roomCheck::check(f.p), "");
  for (room* x : rooms(f.p)) EXPECT_EQ(x->oldRooms.get(), nullptr) << "oldRooms left after rematching";
  return r;
}

// A staircase polygon of 2k + 2 walls (one fewer with a diagonal first step).
void staircase(planFixture& f, int k, bool diagonal) {
  const double s = 24;
  double x = 0, y = 0;
  for (int i = 0; i < k; ++i) {
    // A diagonal does in one wall what the usual step does in two, which gives odd numbers of
    // walls.
    if (i == 0 && diagonal) {
      f.stroke(x, y, x + s, y + s);
    } else {
      f.stroke(x, y, x, y + s);
      f.stroke(x, y + s, x + s, y + s);
    }
    x += s;
    y += s;
  }
  // Closes the polygon from the top of the stairs, straight down to y 0 and then back to the
  // start.
  f.stroke(x, y, x, 0);
  f.stroke(x, 0, 0, 0);
}

}  // namespace

TEST(RoomFinding, CorrectedAreasReachTheOuterFaces) {
  planFixture f;
  box(f, 0, 0, 120, 240);
  ASSERT_EQ(update(f, 1), 2);
  // 120 + 2 * 3 = 126 and 240 + 2 * 3 = 246. A single room is exterior on all sides, so room and
  // outline differ in sign alone.
  EXPECT_DOUBLE_EQ(inner(f.p)[0]->area, 126.0 * 246);
  EXPECT_DOUBLE_EQ(outline(f.p)->area, -126.0 * 246);
  EXPECT_EQ(outline(f.p)->label->text, "LIVING AREA");
}

TEST(RoomFinding, StubInsideARoomDoesNotSplitIt) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  update(f, 1);
  // The stub starts on the west wall and ends free at x 80. It divides that wall in two, so the
  // ring has five stretches of outer wall and the two faces of the stub, seven in all.
  f.stroke(0, 60, 80, 60);
  ASSERT_EQ(f.faults(false), "");
  update(f, 1);
  ASSERT_EQ(inner(f.p).size(), 1u);
  room* r = inner(f.p)[0];
  EXPECT_EQ(r->numEntries, 7) << "the walk goes up the stub, round its end and back";
  room* o = outline(f.p);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(rooms(f.p).size(), 2u);
  // Cleaning takes out the two stub faces; the two stretches of the west wall stay.
  room* c = r->copyRoom();
  // Cleaning removes entries, so it is done on a copy; the plan's own room must keep all seven to
  // match the walls.
  c->cleanRoom();
  ASSERT_EQ(c->numEntries, 5);
  for (int i = 0; i < 5; ++i) {
    // The remainder by 5 compares the last entry with the first as well, so a gap at any corner is
    // found.
    EXPECT_EQ(c->entries[i].getVert(endEnd), c->entries[(i + 1) % 5].getVert(startEnd)) << "ring closes at " << i;
  }
  c->setArea();
  // The stub was walked once in each direction and added nothing, so the area is that of the full
  // rectangle.
  EXPECT_DOUBLE_EQ(c->area, 240.0 * 120);
  delete c;
}

namespace {

// Whether numbered message n was shown (its number ends the caption).
bool told(const plat::ScriptedMessageBoxes& boxes, int n) {
  // Compares the end of the caption, so a number elsewhere in it does not count. The length is
  // tested first because the subtraction would wrap on a shorter caption.
  const std::string tail = " - " + std::to_string(n);
  for (const auto& b : boxes.shown())
    if (b.caption.size() >= tail.size() && b.caption.compare(b.caption.size() - tail.size(), tail.size(), tail) == 0)
      return true;
  return false;
}

}  // namespace

TEST(RoomFinding, RingOf80FacesIsAcceptedAnd81Refused) {
  {
    planFixture f;
    // 39 steps of two walls and the two closing walls make 80, the longest ring that is accepted.
    staircase(f, 39, false);
    ASSERT_EQ(f.wallCount(), 80);
    plat::ScriptedMessageBoxes boxes;
    EXPECT_EQ(f.p.makeAllRooms(nullptr), 1);
    EXPECT_TRUE(told(boxes, 30005)) << "an outline of 80 faces is kept but reported";
    EXPECT_FALSE(told(boxes, 30006));
    EXPECT_EQ(rooms(f.p).size(), 2u);
    EXPECT_EQ(inner(f.p)[0]->numEntries, 80);
    EXPECT_EQ(roomCheck::check(f.p), "");
  }
  {
    planFixture f;
    // 40 steps with a diagonal first one make 79 walls, and the closing two bring it to 81, one
    // over the limit.
    staircase(f, 40, true);
    ASSERT_EQ(f.wallCount(), 81);
    plat::ScriptedMessageBoxes boxes;
    EXPECT_EQ(f.p.makeAllRooms(nullptr), 0);
    EXPECT_TRUE(told(boxes, 30006));
    // The refusal is for the plan as a whole: no ring is left in the list half made.
    EXPECT_EQ(rooms(f.p).size(), 0u);
    int failed = 0;
    wall* w = static_cast<wall*>(f.p.wallArray.at(0));
    // Calls the tracing of a single ring directly. It returns null, and failed is set so that the
    // caller can see the ring was given up.
    EXPECT_EQ(f.p.makeRoom(w, w->vert(0), startEnd, 2, failed), nullptr);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(roomCheck::check(f.p), "");
  }
}

TEST(RoomFinding, TinyRingsAreDropped) {
  // The same width with half an inch more height: an area of 10 square inches leaves nothing, and
  // 11 gives both the room and its outline.
  struct { double w, h; size_t rooms; } cases[] = {{2, 5, 0}, {2, 5.5, 2}};
  for (const auto& c : cases) {
    planFixture f;
    vertex* v[4] = {new vertex(location(0.0, 0.0)), new vertex(location(c.w, 0.0)), new vertex(location(c.w, c.h)),
                    new vertex(location(0.0, c.h))};
    // The walls share the four corner vertices, and the remainder by 4 joins the last corner to
    // the first, so the ring is closed without any drawing step.
    for (int i = 0; i < 4; ++i) new wall(pvector(*v[i], *v[(i + 1) % 4], 0), v[i], v[(i + 1) % 4], 1.0);
    f.p.makeAllRooms(nullptr);
    EXPECT_EQ(rooms(f.p).size(), c.rooms) << c.w << " x " << c.h;
    EXPECT_EQ(roomCheck::check(f.p), "");
  }
}

TEST(RoomRematch, WallAcrossANamedRoomGivesTheNameToTheRingAtTheLabel) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  update(f, 1);
  room* dining = inner(f.p)[0];
  dining->setType(0, 9);
  dining->params.ceilingHeight = 1700;
  dining->colors[2] = 5;
  const int place = dining->listIndex;
  // The old label point is the middle of the room, (120, 60). The new wall at x 200 leaves it in
  // the left part, which is 200 wide against 40.
  f.stroke(200, 0, 200, 120);
  ASSERT_EQ(f.faults(false), "");
  // Drawing the wall has raised the flag by itself, so the update without traceAll knows that
  // there is work to do.
  EXPECT_EQ(room::invalidFlag, 1);
  EXPECT_EQ(update(f), 2);
  room* left = roomAt(f.p, 100, 60);
  room* right = roomAt(f.p, 220, 60);
  ASSERT_TRUE(left && right && left != right);
  // Compared as pointers: the object itself must live on, because its place in the list, its
  // parameters and its colours go with it.
  EXPECT_EQ(left, dining) << "the old room object takes the ring at its label point";
  EXPECT_EQ(left->listIndex, place);
  EXPECT_EQ(left->roomType, 9);
  EXPECT_EQ(left->params.ceilingHeight, 1700);
  EXPECT_EQ(left->colors[2], 5);
  EXPECT_EQ(right->roomType, room::noName);
  EXPECT_EQ(inner(f.p).size(), 2u);
}

TEST(RoomRematch, NameGoesToTheRingThatFitsBetterWhenTheLabelRingIsFarOff) {
  planFixture f;
  box(f, 0, 0, 240, 240);
  update(f, 1);
  room* living = inner(f.p)[0];
  living->setType(0, 8);
  // A closet hung from the north wall takes in the old label point.
  f.stroke(100, 240, 100, 100);
  // The closet spans x 100 to 140 and y 100 to 240, so it holds the old label point (120, 120). It
  // covers 5600 square inches against 52000 for the rest, so the label point alone would give the
  // name to the wrong ring.
  f.stroke(100, 100, 140, 100);
  f.stroke(140, 100, 140, 240);
  ASSERT_EQ(f.faults(false), "");
  update(f);
  room* closet = roomAt(f.p, 120, 120);
  room* rest = roomAt(f.p, 20, 20);
  ASSERT_TRUE(closet && rest && closet != rest);
  EXPECT_EQ(rest, living);
  EXPECT_EQ(rest->roomType, 8);
  EXPECT_EQ(closet->roomType, room::noName);
}

TEST(RoomRematch, TwoOldRoomsInOneNewRingTheLargerWins) {
  planFixture f;
  room *big = nullptr, *small = nullptr;
  // The divider stands at x 200, so the room of type 10 is 200 wide and the one of type 21 is 100.
  twoRooms(f, 300, 200, 10, 21, big, small);
  // Take the dividing wall out.
  wall* divider = nullptr;
  // lastSlot is itself a valid index, hence the <=, and slots may be empty, hence the null test.
  for (int n = 0; n <= f.p.wallArray.lastSlot(); ++n) {
    wall* w = static_cast<wall*>(f.p.wallArray.at(n));
    // Both ends have x 200, which picks the divider and not an outer wall that merely starts
    // there.
    if (w && std::fabs(w->location::x - 200) < 0.01 && std::fabs(w->eGetx() - 200) < 0.01) divider = w;
  }
  ASSERT_NE(divider, nullptr);
  delete divider;
  ASSERT_EQ(f.faults(false), "");
  update(f);
  ASSERT_EQ(inner(f.p).size(), 1u);
  EXPECT_EQ(inner(f.p)[0], big);
  EXPECT_EQ(big->roomType, 10);
  EXPECT_EQ(named(f.p, 21), nullptr) << "the smaller old room is gone";
}

TEST(RoomRematch, OutlineIsCarriedOverWhenAnOuterWallChanges) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  update(f, 1);
  room* out = outline(f.p);
  out->colors[0] = 9;
  // Breaks the south wall at its middle, so the outline has five faces instead of four although
  // its shape has not changed.
  location at(120, 0);
  ASSERT_NE(f.p.wallBreak(nullptr, at, nullptr), nullptr);
  EXPECT_EQ(update(f), 2);
  // The same object and its colour must survive, since the outline's settings would otherwise be
  // lost with each edit of an outer wall.
  EXPECT_EQ(outline(f.p), out);
  EXPECT_EQ(out->colors[0], 9);
  EXPECT_EQ(out->numEntries, 5);
  EXPECT_EQ(rooms(f.p).size(), 2u);
}

TEST(RoomRematch, OldRoomWhoseLabelFallsInAnExistingRoomLeavesNoDanglingPointer) {
  planFixture f;
  room *a = nullptr, *b = nullptr;
  twoRooms(f, 240, 120, 13, 16, a, b);
  // A room read back from a file whose label point lies in another, valid room.
  room* stray = new room;
  stray->valid = 0;
  stray->roomType = 9;
  stray->labelLoc = location(180.0, 60.0);
  stray->area = 5000;
  // The room has to know its slot in the list, so the index returned is stored in it at once.
  stray->listIndex = static_cast<int16>(f.p.roomList.pAdd(stray));
  // No wall has been changed here, so the flag is raised by hand; otherwise the update would have
  // no sign that a room needs work.
  room::invalidFlag = 1;
  update(f);
  EXPECT_EQ(named(f.p, 9), nullptr) << "the stray room found no ring of its own";
  EXPECT_EQ(b->roomType, 16);
  EXPECT_EQ(a->roomType, 13);
  // Another round of changes must not reach the deleted room through b.
  f.stroke(180, 0, 180, 120);
  // The new wall runs through b and makes it invalid, so b is matched again. An old-room pointer
  // left in it from the first round would be followed now.
  update(f);
  EXPECT_EQ(roomCheck::check(f.p), "");
}

TEST(RoomRematch, RoomsReadBackAreFoundAgainAtTheirLabels) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  f.stroke(120, 0, 120, 120);
  update(f, 1);
  roomAt(f.p, 60, 60)->setType(0, 11);
  // Write every room, clear the list, read them back as the plan reader does.
  std::vector<std::vector<std::uint8_t>> images;
  for (room* r : rooms(f.p)) images.push_back(r->image());
  // Deleting a room also takes it off the plan's list, as the count of 0 below confirms.
  for (room* r : rooms(f.p)) delete r;
  ASSERT_EQ(rooms(f.p).size(), 0u);
  for (auto& img : images) {
    room* r = new room;
    ASSERT_TRUE(r->setImage(img.data(), img.size()));
    // Each room goes back into the slot stored in its record, so its index and its place in the
    // list agree.
    f.p.roomList.pAddNo(r, r->listIndex);
  }
  room::invalidFlag = 1;
  // Three rooms exist afterwards, so the 2 returned cannot be read as the number of rooms.
  EXPECT_EQ(update(f), 2) << "the outline came back invalid too";
  EXPECT_EQ(roomAt(f.p, 60, 60)->roomType, 11);
  EXPECT_EQ(rooms(f.p).size(), 3u);
  EXPECT_NE(outline(f.p), nullptr);
}

TEST(RoomFinding, SecondClaimOnAFaceIsRefusedAndTheFirstRoomRetraced) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  update(f, 1);
  room* r = roomAt(f.p, 60, 60);
  // The copy names the same wall faces as the original, whose entries are already linked to them.
  // A face can belong to one room, so linkUp must refuse.
  room* twin = r->copyRoom();
  // Set up before linkUp so that a message it raises is caught and does not wait for a user.
  plat::ScriptedMessageBoxes boxes;
  EXPECT_EQ(twin->linkUp(), 0);
  EXPECT_EQ(lastError, 12302);
  EXPECT_EQ(twin->numEntries, 0) << "the refused room keeps no entries";
  EXPECT_EQ(r->valid, 0) << "the room that held the face is traced again later";
  EXPECT_EQ(room::invalidFlag, 1);
  // The twin was not put in the room list, so the test deletes it itself, before the update looks
  // at the plan again.
  delete twin;
  update(f);
  EXPECT_EQ(rooms(f.p).size(), 2u);
}

TEST(RoomFinding, RoomMergeLooksThroughARailing) {
  planFixture f;
  box(f, 0, 0, 240, 120);
  f.stroke(120, 0, 120, 120, 4, wfRailing);
  ASSERT_EQ(f.faults(false), "");
  update(f, 1);
  room* left = roomAt(f.p, 60, 60);
  room* right = roomAt(f.p, 180, 60);
  ASSERT_TRUE(left && right && left != right) << "a railing bounds rooms like any wall";
  left->setType(0, 10);
  // The merged room is a new object that belongs to the caller. It is not in the plan, and the
  // test deletes it.
  room* merged = left->roomMerge();
  ASSERT_NE(merged, nullptr);
  EXPECT_DOUBLE_EQ(merged->area, 240.0 * 120);
  EXPECT_EQ(merged->roomType, 10) << "the ring through the railing takes the room's name type";
  delete merged;
  room* ext = left->setExtRoom();
  // setExtRoom returns either a new room or the room itself when there is nothing to merge, as
  // with plain below. A caller may delete the result only if it differs, so this check guards the
  // delete.
  ASSERT_NE(ext, left);
  EXPECT_DOUBLE_EQ(ext->area, 240.0 * 120);
  delete ext;
  // A room with no railing or invisible face merges with nothing.
  planFixture g;
  box(g, 0, 0, 120, 120);
  update(g, 1);
  room* plain = roomAt(g.p, 60, 60);
  EXPECT_EQ(plain->roomMerge(), nullptr);
  EXPECT_EQ(plain->setExtRoom(), plain);
  EXPECT_EQ(roomCheck::check(f.p), "");
}

TEST(RoomFinding, TurningRulePrefersTheSharpestRightTurn) {
  // Walls from a centre vertex to the east, north, west and south ends, built as they stand.
  struct { const char* arms; char arriveFrom; char want; } cases[] = {
      {"ENWS", 'W', 'S'},  // a right turn wins over straight on and left
      {"ENW", 'W', 'E'},   // no right turn: the smallest left turn, straight on first
      {"NW", 'W', 'N'},    // only a left turn
      {"W", 'W', 'W'},     // a free end: back along the same wall's other face
  };
  for (const auto& c : cases) {
    planFixture f;
    vertex* centre = new vertex(location(0.0, 0.0));
    // Indexed by the letter's character code, so an arm can be looked up by its direction;
    // directions not built stay null.
    wall* arm[128] = {};
    for (const char* a = c.arms; *a; ++a) {
      const double dx = *a == 'E' ? 120 : *a == 'W' ? -120 : 0, dy = *a == 'N' ? 120 : *a == 'S' ? -120 : 0;
      // Each arm runs from the centre outward.
      arm[static_cast<int>(*a)] =
          new wall(pvector(location(0.0, 0.0), location(dx, dy), 0), centre, nullptr, 4.0);
    }
    wall* w = arm[static_cast<int>(c.arriveFrom)];
    whichEnd out = startEnd;
    // Walking along the arriving arm from its outer end toward the centre.
    wall* next = w->nextWall(centre, endEnd, out, 2);
    EXPECT_EQ(next, arm[static_cast<int>(c.want)]) << c.arms;
    EXPECT_EQ(out, startEnd) << "every arm, and the free end's way back, is walked from the centre";
  }
}

TEST(RoomFinding, AtATeeOnlyTheRightTurningDirectionCounts) {
  planFixture f;
  // A wall running west, with a stem from the south ending at a tee half-way.
  box(f, 0, 0, 240, 120);
  // The stem ends on the south wall at (120, 0), between its corners, and makes the tee there.
  f.stroke(120, -60, 120, 0);
  wall* stem = nullptr;
  for (int n = 0; n <= f.p.wallArray.lastSlot(); ++n) {
    wall* w = static_cast<wall*>(f.p.wallArray.at(n));
    // Of the walls at x 120 the stem is the one that starts below y 0; the angle test leaves out
    // stretches of the south wall that start at the tee.
    if (w && w->getAngle() != 0 && std::fabs(w->location::x - 120) < 0.01 && w->location::y < 0) stem = w;
  }
  ASSERT_NE(stem, nullptr);
  vertex* tee = stem->vert(1);
  whichEnd out = startEnd;
  wall* next = stem->nextWall(tee, startEnd, out, 2);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, stem);
  // Arriving northward, a right turn heads east.
  const vector leaving = next->unitVector(out);
  EXPECT_NEAR(leaving.x, 1.0, 1e-9);
  EXPECT_NEAR(leaving.y, 0.0, 1e-9);
}
