// The private model of a wall elevation: from a point inside a room, only the faces seen ahead
// are built, toward the room, with their openings; nothing behind the eye, no floor or ceiling.
#include <gtest/gtest.h>

#include <cmath>

#include "items/door.h"
#include "items/nwindow.h"
#include "modelcheck.h"
#include "modelview.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "../plan/planfixture.h"
#include "../plan/roomcheck.h"

namespace {

// Draws rooms in a plan, asks mainView which wall is faced from an eye point, and checks both
// results: the returned line along the faced wall, and the surfaces left in the scene's own model.
// The fixture is a 240 by 120 box with a door and a window in its south wall. The pointers r and
// south stay null when a lookup fails, so a test must assert them before use. Faces are told apart
// by their vertex bounds, as a wall's room face lies 3 inches inside the line it was drawn on.
struct elevFixture : planFixture {
  room* r = nullptr;
  wall* south = nullptr;
  elevFixture() {
    roomPlan::box(*this, 0, 0, 240, 120);
    p.updateRooms(1);
    r = roomPlan::roomAt(p, 120, 60);
    location onSouth(120, 0);
    south = p.findWall(onSouth, bTrue);
    // An ASSERT cannot be used in a constructor, so it stops here with south null and leaves the
    // failure to the test.
    if (!south) return;
    south->openAdd(new door(60, 30, rightSide, south, 335));
    south->openAdd(new nwindow(180, 30, rightSide, south));
    p.updateRooms(1);
    // The rooms have just been updated again for the openings, so the room is looked up anew
    // instead of keeping the pointer from the first pass.
    r = roomPlan::roomAt(p, 120, 60);
  }
};

}  // namespace

TEST(ElevationModel, FacedWallTowardTheRoomWithItsOpeningsAndNothingBehindTheEye) {
  elevFixture f;
  ASSERT_NE(f.r, nullptr);
  ASSERT_NE(f.south, nullptr);
  viewScene scene(&f.p, 1);
  ASSERT_NE(scene.sceneModel, nullptr);
  // Starts as true so that the check below proves mainView cleared it.
  bool failed = true;
  const pvector faced = scene.mainView(location(120, 30), f.r->listIndex, failed);
  EXPECT_FALSE(failed);
  plan3D& m = *scene.sceneModel;
  EXPECT_EQ(m.modelState, 1);

  // The faced line runs along the room face of the south wall, corner to corner.
  const location e = faced.locAlong(faced.length, startEnd);
  // The wall is drawn 240 long and the side walls' faces stand 3 inside each corner: 240 - 3 - 3 =
  // 234, from x 3 to x 237.
  EXPECT_NEAR(faced.length, 234, 0.5);
  EXPECT_NEAR(faced.location::y, 3, 0.5);
  EXPECT_NEAR(e.y, 3, 0.5);
  // The smaller and larger x are compared because either end of the line may come first.
  EXPECT_NEAR(std::fmin(faced.location::x, e.x), 3, 0.5);
  EXPECT_NEAR(std::fmax(faced.location::x, e.x), 237, 0.5);

  const std::vector<surface*> all = surfacesOf(m);
  ASSERT_FALSE(all.empty());
  bool panelAboveDoor = false, belowWindow = false;
  for (const surface* s : all) {
    // The bounds start far outside the plan, so the first vertex replaces them all.
    float ylo = 1e9f, yhi = -1e9f, xlo = 1e9f, xhi = -1e9f, zlo = 1e9f;
    for (int i = 0; i < vertexCountOf(s); ++i) {
      const location3 v = vertexOf(s, i);
      ylo = std::fmin(ylo, v.y), yhi = std::fmax(yhi, v.y);
      xlo = std::fmin(xlo, v.x), xhi = std::fmax(xhi, v.x);
      zlo = std::fmin(zlo, v.z);
    }
    // Nothing of the walls behind the eye, the side walls' faces or a floor across the room.
    EXPECT_LT(yhi, 60) << "part code " << int(s->partCode);
    if (s->partCode == 50) {
      // Wall faces are the room side's only.
      EXPECT_NEAR(ylo, 3, 0.01);
      // Equal low and high y mean the piece lies flat in the plane y = 3; a face on the wall's
      // outer side would fail here.
      EXPECT_NEAR(yhi, 3, 0.01);
      EXPECT_EQ(s->ownerNo, f.south->wallNo);
      // The door is 30 wide and centred at 60, so it spans x 45 to 75; a piece within that span
      // starting about 80 up is the wall over the door. The window at 180 spans 165 to 195 in the
      // same way, and a piece there that starts at the floor is the wall under it.
      if (xlo >= 44.9f && xhi <= 75.1f && zlo >= 79.9f) panelAboveDoor = true;
      if (xlo >= 164.9f && xhi <= 195.1f && zlo < 1) belowWindow = true;
    }
  }
  EXPECT_TRUE(panelAboveDoor) << "the wall is cut at the door";
  EXPECT_TRUE(belowWindow) << "the wall is cut at the window";
  m.setup();
  EXPECT_EQ(modelCheck::check(m), "");
}

TEST(ElevationModel, AMissingRoomFailsWithTheXAxisLineAndAnEmptyModel) {
  elevFixture f;
  ASSERT_NE(f.r, nullptr);
  viewScene scene(&f.p, 1);
  // One index lies below the list and one far past the plan's few rooms; both passes use the same
  // scene, so a repeated failure must leave the model empty too.
  for (int index : {-1, 500}) {
    bool failed = false;
    const pvector faced = scene.mainView(location(120, 30), index, failed);
    EXPECT_TRUE(failed) << index;
    EXPECT_EQ(faced.location::x, 0);
    EXPECT_EQ(faced.location::y, 0);
    // The base is named because a pvector has an x both as a location and as a vector; here the
    // direction must point along positive x.
    EXPECT_GT(faced.vector::x, 0);
    EXPECT_TRUE(surfacesOf(*scene.sceneModel).empty());
    EXPECT_EQ(modelCheck::check(*scene.sceneModel), "");
  }
}

TEST(ElevationModel, TheNearestFaceAheadIsFacedFromEachSideOfTheRoom) {
  elevFixture f;
  ASSERT_NE(f.r, nullptr);
  // Viewpoint; the faced room face: horizontal (at y) or vertical (at x), and its length.
  const struct {
    double x, y;
    bool horizontal;
    double at, length;
  } cases[] = {{120, 20, true, 3, 234}, {120, 100, true, 117, 234}, {20, 60, false, 3, 114}, {225, 60, false, 237, 114}};
  // Each viewpoint is much closer to one face than to the others: from (225, 60) the east face at
  // 237 is 12 away, while the north and south faces are 57 away. The short faces measure 120 - 6 =
  // 114.
  for (const auto& c : cases) {
    // A new scene for each viewpoint keeps one case's surfaces out of the next case's check.
    viewScene scene(&f.p, 1);
    bool failed = true;
    const pvector faced = scene.mainView(location(c.x, c.y), f.r->listIndex, failed);
    EXPECT_FALSE(failed);
    const location e = faced.locAlong(faced.length, startEnd);
    // Both ends are compared on the same axis, so the line must run along the face and not merely
    // start on it.
    const double a = c.horizontal ? faced.location::y : faced.location::x;
    const double b = c.horizontal ? e.y : e.x;
    EXPECT_NEAR(a, c.at, 0.5) << c.x << "," << c.y;
    EXPECT_NEAR(b, c.at, 0.5) << c.x << "," << c.y;
    EXPECT_NEAR(faced.length, c.length, 0.5) << c.x << "," << c.y;
    EXPECT_FALSE(surfacesOf(*scene.sceneModel).empty());
    scene.sceneModel->setup();
    EXPECT_EQ(modelCheck::check(*scene.sceneModel), "");
  }
}

TEST(ElevationModel, ARecessAheadIsSeenWithTheFacedWallButTheSideWallsAreNot) {
  planFixture f;
  // A room whose south wall steps back 60 inches halfway along.
  const double pts[][2] = {{0, 0}, {120, 0}, {120, -60}, {240, -60}, {240, 120}, {0, 120}, {0, 0}};
  // Seven points give six walls; the last point repeats the first to close the outline.
  for (int i = 0; i + 1 < 7; ++i) ASSERT_NE(f.stroke(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]), nullptr);
  f.p.updateRooms(1);
  room* r = roomPlan::roomAt(f.p, 60, 60);
  ASSERT_NE(r, nullptr);
  viewScene scene(&f.p, 1);
  bool failed = true;
  const pvector faced = scene.mainView(location(60, 30), r->listIndex, failed);
  EXPECT_FALSE(failed);
  const location e = faced.locAlong(faced.length, startEnd);
  EXPECT_NEAR(faced.length, 234, 0.5) << "from the recess's far corner back to the west corner";
  EXPECT_NEAR(faced.location::y, 3, 0.5);
  EXPECT_NEAR(e.y, 3, 0.5);
  bool front = false, jog = false, recess = false;
  for (const surface* s : surfacesOf(*scene.sceneModel)) {
    if (s->partCode != 50) continue;
    float xlo = 1e9f, xhi = -1e9f, ylo = 1e9f, yhi = -1e9f;
    for (int i = 0; i < vertexCountOf(s); ++i) {
      const location3 v = vertexOf(s, i);
      xlo = std::fmin(xlo, v.x), xhi = std::fmax(xhi, v.x), ylo = std::fmin(ylo, v.y), yhi = std::fmax(yhi, v.y);
    }
    // Each wall face is sorted by the plane it lies flat in: y = 3 for the front wall, x = 120 + 3
    // for the jog, y = -60 + 3 = -57 for the recess. A face in any other plane is a failure.
    if (std::fabs(ylo - 3) < 0.01f && std::fabs(yhi - 3) < 0.01f) front = true;
    else if (std::fabs(xlo - 123) < 0.01f && std::fabs(xhi - 123) < 0.01f) jog = true;
    else if (std::fabs(ylo + 57) < 0.01f && std::fabs(yhi + 57) < 0.01f) recess = true;
    else ADD_FAILURE() << "a face not seen ahead: x " << xlo << ".." << xhi << ", y " << ylo << ".." << yhi;
  }
  EXPECT_TRUE(front && jog && recess) << front << jog << recess;
  scene.sceneModel->setup();
  EXPECT_EQ(modelCheck::check(*scene.sceneModel), "");
}

TEST(ElevationModel, ARoomOpenToAnotherThroughARailingIsElevatedWhole) {
  planFixture f;
  roomPlan::box(f, 0, 0, 240, 120);
  // The railing splits the box at x = 120. The room is looked up in the western half, yet the
  // faced line must be 234 long, where that half alone would give less than 120.
  ASSERT_NE(f.stroke(120, 0, 120, 120, 4, wfRailing), nullptr);
  f.p.updateRooms(1);
  room* r = roomPlan::roomAt(f.p, 60, 60);
  ASSERT_NE(r, nullptr);
  viewScene scene(&f.p, 1);
  bool failed = true;
  const pvector faced = scene.mainView(location(60, 20), r->listIndex, failed);
  EXPECT_FALSE(failed);
  EXPECT_NEAR(faced.location::y, 3, 0.5);
  EXPECT_NEAR(faced.length, 234, 0.5) << "across both rooms";
  bool south = false;
  for (const surface* s : surfacesOf(*scene.sceneModel)) {
    if (s->partCode != 50) continue;
    // The limit of 60 lies midway between the long walls at y 0 and y 120, so a vertex of the
    // north wall's face would fail.
    for (int i = 0; i < vertexCountOf(s); ++i) EXPECT_LT(vertexOf(s, i).y, 60) << "nothing behind the eye";
    south = true;
  }
  // Without this flag the loop would pass on a model with no wall faces at all.
  EXPECT_TRUE(south);
  scene.sceneModel->setup();
  EXPECT_EQ(modelCheck::check(*scene.sceneModel), "");
}
