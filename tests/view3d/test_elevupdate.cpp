// An open wall elevation follows edits of its room: an edit of an item its own model holds marks
// the model to be built again, the window is painted again, and that paint builds the room anew.
#include <gtest/gtest.h>

#include "../plan/planfixture.h"
#include "../shell/shellfixture.h"
#include "cabinets/cabinet.h"
#include "cabinets/stairs.h"
#include "geometry/anglex.h"
#include "items/baywindow.h"
#include "items/nwindow.h"
#include "modelcheck.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "shell/windarray.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"

namespace {

// Checks that editing an item sets modelState from 1, built, to 0, to be built again, only in a
// model that holds the item. This fixture sets the state and the wall mark by hand, so
// updateTempPlan3D can be tried on single items without building anything. The later fixture opens
// a real elevation window, reports edits through update3D and lets the window's paint bring the
// state back to 1.
struct markFixture : planFixture {
  plan3D model{&p, 1};
  wall* a = stroke(0, 0, 200, 0);
  wall* b = stroke(0, 100, 200, 100);
  markFixture() {
    // The model is constructed before the walls are drawn, so setup runs once they exist and
    // before wallMarks is indexed by a wall number.
    model.setup();
    model.modelState = 1;
    model.wallMarks[a->wallNo] = 1;  // the elevation built wall a only
  }
};

}  // namespace

// The text of a row is also its key: the conditions below compare it to choose the item to make.
// Reword a row and its condition together, or the item may stay null and stop the test, or lose
// the link the row is about.
TEST(ElevUpdate, AnEditMarksTheElevationForRebuildingOnlyWhenItsModelHoldsTheItem) {
  struct row {
    const char* what;
    bool touches;
  };
  for (const row& c : {row{"built wall", true}, row{"other wall", false}, row{"window in built wall", true},
                       row{"window in a bay of the built wall", true}, row{"window in other wall", false},
                       row{"cabinet against built wall", true}, row{"cabinet marked built", true},
                       row{"cabinet elsewhere", false}, row{"flight against built wall", true},
                       row{"flight elsewhere", false}}) {
    SCOPED_TRACE(c.what);
    markFixture f;
    const std::string w = c.what;
    lobject* item = nullptr;
    // Owns the cabinets and flights, which are not handed to a wall as the openings are. It is
    // declared after the fixture, so it deletes them before the plan goes.
    std::unique_ptr<lobject> own;
    if (w == "built wall") item = f.a;
    if (w == "other wall") item = f.b;
    if (w == "window in built wall" || w == "window in other wall") {
      auto* o = new nwindow();
      o->pos = 100, o->width = 30, o->bottom = 36, o->top = 80;
      (w == "window in built wall" ? f.a : f.b)->openAdd(o);
      item = o;
    }
    if (w == "window in a bay of the built wall") {
      auto* bay = new bayWindow(100, 60, leftSide, f.a);
      f.a->openAdd(bay);
      // Only the bay was added to wall a, and the edited item is a window inside it, so the match
      // has to be made through the bay.
      item = &bay->bayWinds[2];
    }
    if (w.rfind("cabinet", 0) == 0) {
      auto* cab = new cabinet(location(50, 3), 24, 24, 36);
      own.reset(cab);
      if (w == "cabinet against built wall") cab->connect[2] = f.a;
      if (w == "cabinet marked built") {
        f.p.cabList.pAdd(cab);
        // The marks are indexed by slot in the plan's cabinet list, so the count is the last slot
        // plus one. Only this cabinet's slot is set, and it has no wall link here, so the mark
        // alone must decide.
        f.model.cabMarkCount = static_cast<int16>(f.p.cabList.lastSlot() + 1);
        f.model.cabMarks = cHeapNewArray<BYTE>(f.model.cabMarkCount, 1);
        for (int i = 0; i < f.model.cabMarkCount; ++i) f.model.cabMarks[i] = f.p.cabList.at(i) == cab;
      }
      item = cab;
    }
    if (w.rfind("flight", 0) == 0) {
      auto* sec = new stairSection();
      own.reset(sec);
      // A flight refers to its wall by number, where a cabinet holds a pointer. The flight
      // elsewhere names wall b, a real wall that is not marked.
      sec->sideWall[3] = w == "flight against built wall" ? f.a->wallNo : f.b->wallNo;
      item = sec;
    }
    ASSERT_NE(item, nullptr);
    f.model.updateTempPlan3D(item);
    EXPECT_EQ(f.model.modelState, c.touches ? 0 : 1);
    // The list must let go of the cabinet before its owner deletes it, or the plan would be left
    // with a dangling pointer.
    if (w == "cabinet marked built") f.p.cabList.pRem(item);
  }
}

TEST(ElevUpdate, AModelNotBuiltOrTheWholePlansIsLeftAlone) {
  markFixture f;
  f.model.modelState = 0;
  f.model.updateTempPlan3D(f.a);
  EXPECT_EQ(f.model.modelState, 0);
  // A null item must be accepted too, and the state stays 0.
  f.model.updateTempPlan3D(nullptr);
  EXPECT_EQ(f.model.modelState, 0);
}

namespace {

struct ElevEdit : shellFixture {
  plan* p = nullptr;
  void SetUp() override {
    shellFixture::SetUp();
    p = planOf(0);
    // A fatal failure in SetUp keeps the test body from running, so tests can use p without
    // checking it.
    ASSERT_NE(p, nullptr);
  }
  void planCurrent() {
    activateSlot(0);
  }
  wall* wallFrom(double x1, double y1, double x2, double y2) {
    return planWall(x1, y1, x2, y2);
  }
  int countOf(plan3D* m, int owner, int code) {
    int n = 0;
    // The last index is itself a valid slot, and a slot may be empty, hence the null test.
    for (int i = 0; i <= m->lastIndex(); ++i)
      if (surface* s = m->at(i); s && s->ownerNo == owner && s->partCode == code) ++n;
    return n;
  }
  // A window placed in a wall as the plan window's tool does: reported before and after.
  void placeWindow(wall* w, double pos) {
    auto* o = new nwindow();
    o->pos = pos, o->width = 36, o->bottom = 36, o->top = 80;
    w->openAdd(o);
    w->regen = 1;  // as the opening tools mark the wall whose outline changes
    // The plan's slot is made current before the edit is reported, since opening an elevation may
    // have left another one current.
    planCurrent();
    p->update3D(o, 1, 0);
    p->update3D(o, 2, 0);
  }
};

TEST_F(ElevEdit, AWindowAddedToTheFacedWallShowsInTheOpenElevation) {
  wall* bottom = wallFrom(0, 0, 240, 0);
  wallFrom(240, 0, 240, 180);
  wall* top = wallFrom(240, 180, 0, 180);
  wallFrom(0, 180, 0, 0);
  planCurrent();
  p->updateRooms(1);
  location in(120, 90);
  boolean created = bFalse;
  room* r = p->setInSide(in, created, 1);
  ASSERT_NE(r, nullptr);
  // The eye is 30 from the bottom wall and 150 from the top one, so the bottom wall is faced.
  ASSERT_EQ(p->elevate(r, location(120, 30)), 1);
  plat::pumpMessages();
  const int slot = elevWindNo;
  auto* s = dynamic_cast<viewScene*>(wA[slot].mPlan);
  ASSERT_NE(s, nullptr);
  plan3D* m = s->sceneModel;
  ASSERT_EQ(m->modelState, 1);
  // Kept for comparison: the rebuilt wall must have more pieces than this once the window cuts it.
  const int piecesBefore = countOf(m, bottom->wallNo, 50);
  ASSERT_GT(piecesBefore, 0);
  EXPECT_EQ(countOf(m, bottom->wallNo, 40), 0) << "no trim before the window";

  // A window behind the eye is not in the elevation: nothing to build again.
  placeWindow(top, 120);
  EXPECT_EQ(m->modelState, 1);

  placeWindow(bottom, 120);
  // The state and the pending update are read before the window is painted, because the paint sets
  // the state back to 1.
  EXPECT_EQ(m->modelState, 0) << "the faced wall changed";
  ASSERT_NE(plat::rec(wA[slot].hWnd), nullptr);
  EXPECT_FALSE(plat::rec(wA[slot].hWnd)->update.isEmpty()) << "the elevation is to be painted again";
  // Paints at once if an update is pending; the same model object is then read again through m.
  UpdateWindow(wA[slot].hWnd);
  plat::pumpMessages();
  EXPECT_EQ(m->modelState, 1) << "its paint built the room again";
  EXPECT_GT(countOf(m, bottom->wallNo, 50), piecesBefore) << "the wall is cut round the window";
  EXPECT_GT(countOf(m, bottom->wallNo, 40), 0) << "and the window has its casing";
  EXPECT_EQ(modelCheck::check(*m), "");
}

}  // namespace
