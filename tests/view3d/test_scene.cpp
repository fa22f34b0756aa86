// Scenes of 3D windows: the slots they take in a model, the private model of an elevation, what
// clearing drops, the camera of a camera slot, and the size checks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/heapcheck.h"
#include "geometry/messages.h"
#include "plan/plan.h"
#include "view3d/camera.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "modelcheck.h"

namespace {

// Adds a small triangle to the model's own list, so the model frees it. Tests tell the surfaces
// apart by part code.
surface* addSurf(plan3D& m, int code) {
  const location3 v[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  const int16 e[3] = {1, 1, 1};
  surface* s = plan3D::makeGenSurf(&m, v, e, 3, 0);
  s->partCode = static_cast<BYTE>(code);
  return s;
}

// Makes a surface that belongs to no model, as clipping and splitting do. For a clip piece,
// ownerNo holds the list index of the surface it was cut from. The caller must put it in a scene's
// list, which then has to free it.
surface* piece(BYTE flags, int from) {
  surface* s = newSurf(3, false);
  s->surfFlags = flags;
  s->ownerNo = static_cast<int16>(from);
  return s;
}

TEST(Scene, CamerasTakeTheHighestFreeCameraSlotAndAFifthGetsNone) {
  // The plan is declared before its scenes and so destroyed after them: a scene that ends empties
  // its slot in the plan's model.
  plan p(20, 5, 5, 5);
  p.fileName = "/plans/HOUSE.PL1";
  std::vector<std::unique_ptr<viewScene>> cams;
  for (int k = 0; k < 4; ++k) {
    cams.push_back(std::make_unique<viewScene>(&p, 2));
    EXPECT_EQ(cams.back()->sceneSlot, 3 - k);
    EXPECT_EQ(cams.back()->scenePlan, &p);
    EXPECT_EQ(cams.back()->title, "/plans/HOUSE.PL1");
  }
  ASSERT_NE(p.model3D, nullptr) << "the first scene made the shared model";
  viewScene fifth(&p, 2);
  // A scene without a slot is still constructed, but its plan and model stay null, and this is how
  // a caller learns that it cannot be used.
  EXPECT_EQ(fifth.scenePlan, nullptr);
  EXPECT_EQ(fifth.sceneModel, nullptr);
  // An overview still finds a slot above the camera slots.
  viewScene overview(&p, 3);
  EXPECT_EQ(overview.sceneSlot, 7);
  EXPECT_EQ(modelCheck::check(*p.model3D), "");
  // A camera slot given back is taken by the next camera.
  cams[1].reset();
  EXPECT_EQ(p.model3D->scenes[2], nullptr);
  viewScene again(&p, 2);
  EXPECT_EQ(again.sceneSlot, 2);
  EXPECT_EQ(modelCheck::check(*p.model3D), "");
}

// Kind 3 scenes search down from slot 7 and, once 7 to 4 are taken, go on into camera slots 3 to
// 0. Cameras never look above slot 3.
TEST(Scene, OtherViewsFillFromTheTopAndReachTheCameraSlotsLast) {
  plan p(20, 5, 5, 5);
  std::vector<std::unique_ptr<viewScene>> views;
  for (int k = 0; k < 8; ++k) {
    views.push_back(std::make_unique<viewScene>(&p, 3));
    EXPECT_EQ(views.back()->sceneSlot, 7 - k);
  }
  viewScene camera(&p, 2);
  EXPECT_EQ(camera.scenePlan, nullptr) << "no camera slot is left";
  viewScene ninth(&p, 3);
  EXPECT_EQ(ninth.scenePlan, nullptr);
}

TEST(Scene, AnElevationHasAPrivateModelThatGoesWithIt) {
  heapcheck h;
  heapcheck* saved = cHeap;
  // Allocations are registered in h while it stands in for the global heap checker. The inner
  // block ends before the old one is put back, so that the plan is freed through the checker that
  // recorded it.
  cHeap = &h;
  {
    plan p(20, 5, 5, 5);
    const int16 before = h.nextFree();
    {
      viewScene elev(&p, 1);
      ASSERT_NE(elev.sceneModel, nullptr);
      EXPECT_EQ(elev.sceneModel->privateModel, 1);
      EXPECT_EQ(p.model3D, nullptr);
      EXPECT_EQ(elev.sceneSlot, 7);
      EXPECT_EQ(elev.elevRoom, -1);
      addSurf(*elev.sceneModel, 50);
      EXPECT_EQ(modelCheck::check(*elev.sceneModel), "");
    }
    EXPECT_EQ(h.nextFree(), before) << "the model and its surfaces were freed";
  }
  cHeap = saved;
}

TEST(Scene, ClearingDropsSplitPiecesThenClipPiecesAndTheSceneCulledMarks) {
  plan p(20, 5, 5, 5);
  viewScene cam(&p, 2);
  ASSERT_EQ(cam.sceneSlot, 3);
  plan3D& m = *cam.sceneModel;
  surface* a = addSurf(m, 50);
  surface* b = addSurf(m, 60);
  // The low four bits of cullBits mean culled in slots 0 to 3, the high four clipped in the same
  // slots. Slot 3 therefore uses 0x08 and 0x80.
  a->cullBits = 0x08 | 0x80 | 0x01;  // culled and clipped in slot 3, culled in slot 0
  surface* clip = piece(kSurfClipPiece, 1);
  cam.clipList.pAdd(clip);
  surface* split = piece(kSurfSplitPiece, 0);
  // Model surfaces and pieces are mixed on purpose: clearing has to free the split piece, leave
  // the model's surfaces alone and keep the clip piece, which the clip list still holds.
  for (surface* s : {a, split, clip, b}) cam.displayList.pAdd(s);
  EXPECT_EQ(modelCheck::check(m), "");
  cam.tempclear(0);
  EXPECT_EQ(cam.displayList.numNodes(), 0);
  EXPECT_EQ(cam.clipList.numNodes(), 1);
  EXPECT_EQ(m.numNodes(), 2);
  cam.tempclear(1);
  EXPECT_EQ(cam.clipList.numNodes(), 0);
  EXPECT_EQ(a->cullBits, 0x80 | 0x01) << "its own culled bit goes; the clipped bit and other slots stay";
  // The array comes from the checked heap because clear() frees it there, and its count must be
  // set along with it.
  cam.wallFlags = cHeapNewArray<BYTE>(30, 1);
  cam.wallFlagCount = 30;
  cam.clear();
  EXPECT_EQ(cam.wallFlags, nullptr);
  EXPECT_EQ(modelCheck::check(m), "");
}

TEST(Scene, OverviewsHaveNoCulledBitToClear) {
  plan p(20, 5, 5, 5);
  viewScene over(&p, 3);
  ASSERT_EQ(over.sceneSlot, 7);
  surface* s = addSurf(*over.sceneModel, 50);
  // Shifting 1 by slot number 7 would hit 0x80, the clipped bit of slot 3, so an overview must
  // leave the byte untouched.
  s->cullBits = 0xFF;
  over.tempclear(1);
  EXPECT_EQ(s->cullBits, 0xFF) << "slots above the camera slots own no bits";
}

TEST(Scene, ACameraSceneOwnsItsCameraAndEndsIt) {
  heapcheck h;
  heapcheck* saved = cHeap;
  cHeap = &h;
  {
    plan p(20, 5, 5, 5);
    auto cam = std::make_unique<viewScene>(&p, 2);
    viewScene over(&p, 3);
    camera* c = cHeapNew(new camera(pvector(location(0, 0), location(100, 0), 0), 0), 1);
    // The camera is stored in the model under the scene's slot number, and getCamera looks it up
    // there. The overview's slot has none and gives null.
    p.model3D->cameras[cam->sceneSlot] = c;
    EXPECT_EQ(cam->getCamera(), c);
    EXPECT_EQ(over.getCamera(), nullptr);
    cam.reset();
    EXPECT_EQ(p.model3D->cameras[3], nullptr);
    // Looks up just the address; the camera itself is gone and must not be read.
    EXPECT_FALSE(h.registered(c)) << "the camera went with its scene";
  }
  cHeap = saved;
}

TEST(Scene, SizeChecksOfTheSceneAndItsWallFlags) {
  heapcheck h;
  heapcheck* saved = cHeap;
  cHeap = &h;
  {
    plan p(20, 5, 5, 5);
    viewScene* v = cHeapNew(new viewScene(&p, 3), 1);
    lastError = 0;
    v->memCheck();
    EXPECT_EQ(lastError, 0);
    v->wallFlags = cHeapNewArray<BYTE>(12, 1);
    v->wallFlagCount = 12;
    v->memCheck();
    EXPECT_EQ(lastError, 0);
    // The count now claims one byte more than the block of 12 holds, which memCheck reports
    // through lastError. It is set back before the scene is deleted.
    v->wallFlagCount = 13;
    v->memCheck();
    EXPECT_EQ(lastError, 11115);
    v->wallFlagCount = 12;
    cHeapDelete(v);
  }
  cHeap = saved;
}

TEST(Scene, DisplayBitsAndClassCode) {
  plan p(20, 5, 5, 5);
  viewScene v(&p, 3);
  v.setdisplayed(0x1234);
  EXPECT_EQ(v.getdisplayed(), 0x1234);
  EXPECT_EQ(v.which(), 83);
  // The call through the base class pointer shows that which() is virtual: the scene's own code
  // must come back.
  masterPlan* asPlan = &v;
  EXPECT_EQ(asPlan->which(), 83);
}

}  // namespace
