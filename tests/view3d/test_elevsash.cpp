// A wall elevation shows a window as the whole model does: its sashes, its lining and its trim,
// in the same colours, whichever side of its wall the elevated room lies on.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../plan/roomcheck.h"
#include "build3dfixture.h"
#include "plan/room.h"
#include "view3d/viewscene.h"

namespace {

struct partsOfWall {
  int sash = 0;                 // window frame polygons
  std::set<int> trimColours;    // colour numbers of the trim and lining polygons
};

partsOfWall partsOf(plan3D& m, int wallNo) {
  partsOfWall out;
  for (const surface* s : surfacesOf(m)) {
    if (s->ownerNo != wallNo) continue;
    if (s->partCode == 41 && s->colorByte != 254) ++out.sash;
    if (s->partCode == 40 && s->colorByte < 224) out.trimColours.insert(s->colorByte / 8);
  }
  return out;
}

// A 240 x 160 box drawn one way round or the other, a window in the middle of each wall.
struct windowBox : planFixture {
  std::vector<wall*> walls;
  int16 savedTrim = debugVal[2];
  explicit windowBox(bool clockwise) {
    debugVal[2] = 1;
    location c[4] = {{0, 0}, {240, 0}, {240, 160}, {0, 160}};
    if (clockwise) std::swap(c[1], c[3]);
    for (int k = 0; k < 4; ++k) walls.push_back(stroke(c[k].x, c[k].y, c[(k + 1) % 4].x, c[(k + 1) % 4].y));
    for (wall* w : walls) build3DFixture::window(w, w->length / 2, 36, 36, 80);
    p.makeAllRooms(nullptr);
    for (room* r : roomPlan::rooms(p)) {
      r->setArea();
      if (r->area < 0 && !r->hole) r->roomType = 0;
    }
  }
  ~windowBox() { debugVal[2] = savedTrim; }
};

}  // namespace

TEST(ElevationSash, EveryWallsWindowShowsItsSashesAndTrimColoursAsInTheWholeModel) {
  for (const bool clockwise : {false, true}) {
    windowBox f(clockwise);
    room* r = roomPlan::roomAt(f.p, 120, 80);
    ASSERT_NE(r, nullptr);
    plan3D shared(&f.p, 0);
    f.p.mainViewAll(0);
    shared.shadeAllSurfaces(0);
    for (int k = 0; k < 4; ++k) {
      wall* w = f.walls[static_cast<std::size_t>(k)];
      SCOPED_TRACE(testing::Message() << (clockwise ? "clockwise" : "anticlockwise") << " wall " << k);
      const partsOfWall whole = partsOf(shared, w->wallNo);
      ASSERT_GT(whole.sash, 0);
      // From 20 in before the middle of the wall, toward the room's centre.
      const location mid = w->locAlong(w->length / 2, startEnd);
      const double dx = 120 - mid.x, dy = 80 - mid.y, n = std::hypot(dx, dy);
      const location eye(mid.x + dx / n * 20, mid.y + dy / n * 20);
      viewScene scene(&f.p, 1);
      bool failed = true;
      scene.mainView(eye, r->listIndex, failed);
      ASSERT_FALSE(failed);
      // Colour On runs with the 3D window, not the plan, current.
      masterPlan* here = cPlan;
      cPlan = &scene;
      scene.sceneModel->shadeAllSurfaces(0);
      cPlan = here;
      const partsOfWall elev = partsOf(*scene.sceneModel, w->wallNo);
      EXPECT_EQ(elev.sash, whole.sash);
      // Trim of the plan's default setting, in the plan's default trim colour.
      EXPECT_EQ(elev.trimColours, std::set<int>{f.p.itemColors[3]});
      for (int c : elev.trimColours) EXPECT_TRUE(whole.trimColours.count(c)) << "trim colour " << c;
    }
  }
}
