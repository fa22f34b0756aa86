// The model: shared and private models with their plan, clearing by part-code groups, the
// coincident-edge pairs and what cleanup drops after surfaces went, the light taken once.
#include <gtest/gtest.h>

#include <set>

#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "heapguard.h"
#include "modelcheck.h"

namespace {

// These tests fill a model with small hand-made polygons instead of building a plan, so that each
// knows exactly which part codes and list positions are present. They then clear groups, pair
// edges or change a record, and compare the codes left, the pair array or the model check with
// what is expected. Shared models are reached through the plan and by its scenes, while private
// ones serve where only the model matters.
surface* addSurf(plan3D& m, int code, int n = 4) {
  location3 v[8];
  int16 e[8];
  for (int i = 0; i < n; ++i) {
    // Vertices go in rows of two, 10 apart, at a height equal to the code: vertex 5 of code 50 is
    // at 10, 20, 50. The arrays limit n to 8.
    v[i] = location3(float(i % 2) * 10, float(i / 2) * 10, float(code));
    e[i] = 1;
  }
  surface* s = plan3D::makeGenSurf(&m, v, e, n, 0);
  if (s) s->partCode = static_cast<BYTE>(code);
  return s;
}

std::set<int> codesIn(plan3D& m) {
  std::set<int> out;
  surfScan s(m);
  while (surface* x = s.next()) out.insert(x->partCode);
  return out;
}

TEST(Model3D, SharedModelIsThePlansAndAPrivateOneIsNot) {
  plan p(20, 5, 5, 5);
  plan3D* shared = new plan3D(&p, 0);
  EXPECT_EQ(p.model3D, shared);
  EXPECT_EQ(shared->privateModel, 0);
  EXPECT_EQ(shared->capacity(), plan3D::kCapacity);
  // That is a mark for each slot up to the last plus 20 spare: a last slot of 4 gives 5 + 20 = 25.
  EXPECT_EQ(shared->wallMarkCount, p.wallArray.lastSlot() + 21);
  {
    plan3D priv(&p, 1);
    EXPECT_EQ(priv.privateModel, 1);
    EXPECT_EQ(p.model3D, shared);
  }
  delete shared;
  EXPECT_EQ(p.model3D, nullptr) << "the plan no longer holds a model that is gone";
}

TEST(Model3D, ClearingByGroupKeepsAndRemovesTheRightCodes) {
  plan p(20, 5, 5, 5);
  plan3D m(&p, 1);
  std::set<int> all;
  for (int c = 0; c <= 64; ++c) all.insert(c);
  struct {
    int flags;
    std::set<int> gone;  // besides the codes that every clearing removes
  } cases[] = {
      // A fireplace set in a wall (38) is built with its wall.
      {0x01, {38, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 62, 63}},
      {0x04, {60, 61}},
      {0x08, {30, 31, 32, 33, 34, 35, 36, 37, 39}},
      {0x10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {0x20, {17, 18, 19, 20, 21, 22, 23, 24}},
      {0x3D, {}},  // every group
  };
  const std::set<int> always = {0, 25, 26, 27, 28, 29, 51, 59, 64};
  for (const auto& c : cases) {
    // Clearing with 0 also drops the wall marks, as the end of this test shows, so setup() has to
    // follow before surfaces are added again.
    m.clear3D(0);
    m.setup();
    for (int code : all) addSurf(m, code);
    m.modelState = 2;
    m.clear3D(c.flags);
    std::set<int> want;
    for (int code : all) {
      const bool grouped = !always.count(code);
      bool goes = always.count(code) || c.gone.count(code);
      // 0x3D joins the five groups above, and its row lists no codes. What survives is 52 to 58,
      // which belong to no group and are not in the always set.
      if (c.flags == 0x3D) goes = !(code >= 52 && code <= 58);
      if (!goes && grouped) want.insert(code);
    }
    EXPECT_EQ(codesIn(m), want) << "flags " << c.flags;
    EXPECT_EQ(m.modelState, 0);
    EXPECT_EQ(modelCheck::check(m), "");
  }
  // Flags 512 keep the model built.
  m.modelState = 2;
  m.clear3D(512);
  EXPECT_EQ(m.modelState, 2);
  m.clear3D(0);
  EXPECT_EQ(m.numNodes(), 0);
  EXPECT_EQ(m.wallMarks, nullptr);
}

TEST(Model3D, FloorsAndCeilingsClearKeepsWallsTrimCabinetsLibraryAndStairs) {
  plan p(20, 5, 5, 5);
  plan3D m(&p, 1);
  for (int code : {0, 1, 17, 25, 29, 30, 40, 50, 51, 52, 58, 59, 60, 61, 62})
    addSurf(m, code);
  m.clear3D(0x04);
  // 60 and 61 go as the floors group; 0, 25, 29, 51 and 59 go because they are in the always set
  // of the test above.
  EXPECT_EQ(codesIn(m), (std::set<int>{1, 17, 30, 40, 50, 52, 58, 62}));
}

TEST(Model3D, WallMarksAreRebuiltEmptyOnlyWhenWallsGo) {
  plan p(20, 5, 5, 5);
  plan3D m(&p, 1);
  ASSERT_NE(m.wallMarks, nullptr);
  m.wallMarks[3] = 1;
  m.clear3D(0x04);
  EXPECT_EQ(m.wallMarks[3], 1);
  m.clear3D(0x01);
  EXPECT_EQ(m.wallMarks[3], 0);
}

TEST(Model3D, CoincidentEdgesOfEightVertexPolygonsArePairedAndTheArrayGrows) {
  plan p(20, 5, 5, 5);
  plan3D m(&p, 1);
  surface* a = addSurf(m, 50, 8);
  surface* b = addSurf(m, 50, 8);
  surface* four = addSurf(m, 50, 4);
  m.edgeVisible(four, b, startEnd);
  EXPECT_EQ(m.edgePairCount, 0) << "only polygons of eight vertices";
  m.edgeVisible(a, b, startEnd);
  ASSERT_EQ(m.edgePairCount, 4);
  EXPECT_EQ(m.edgePairCapacity, 40);
  const edgePair want0[4] = {{0, 1}, {1, 3}, {0, 3}, {0, 3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.edgePairs[i].surf, want0[i].surf) << i;
    EXPECT_EQ(m.edgePairs[i].edge, want0[i].edge) << i;
  }
  m.edgeVisible(b, a, endEnd);
  // With the arguments swapped, the first and third entries name b at index 1 and the second names
  // a at index 0. The fourth takes the second surface's index less one: 0 for b in the first call,
  // -1 for a here.
  const edgePair want1[4] = {{1, 7}, {0, 1}, {1, 5}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.edgePairs[4 + i].surf, want1[i].surf) << i;
    EXPECT_EQ(m.edgePairs[4 + i].edge, want1[i].edge) << i;
  }
  // Two calls have left 8 entries; eight more at four each fill the 40 exactly, without growth.
  // The next call needs 44 and raises the capacity by 20.
  for (int k = 0; k < 8; ++k) m.edgeVisible(a, b, startEnd);
  EXPECT_EQ(m.edgePairCount, 40);
  m.edgeVisible(a, b, startEnd);
  EXPECT_EQ(m.edgePairCount, 44);
  EXPECT_EQ(m.edgePairCapacity, 60);
  EXPECT_EQ(m.edgePairs[0].edge, 1) << "the entries were copied";
}

TEST(Model3D, CleanupDropsPairsAndClipPiecesOfSurfacesThatWent) {
  plan p(20, 5, 5, 5);
  plan3D* m = new plan3D(&p, 0);
  // The scene is made after the shared model so that it picks that model up from the plan.
  viewScene scene(&p, 3);
  ASSERT_EQ(scene.sceneModel, m);
  surface* wallA = addSurf(*m, 50, 8);
  surface* wallB = addSurf(*m, 50, 8);
  surface* floor = addSurf(*m, 60, 4);
  m->edgeVisible(wallA, wallB, startEnd);
  for (surface* from : {wallA, floor}) {
    surface* piece = newSurf(4, false);
    piece->surfFlags = kSurfClipPiece;
    // A piece refers to its source by list index, 0 for wallA and 2 for the floor, and this is how
    // cleanup can tell whose source has gone.
    piece->ownerNo = from->listIndex;
    scene.clipList.pAdd(piece);
  }
  EXPECT_EQ(modelCheck::check(*m), "");
  m->clear3D(0x04);
  EXPECT_EQ(scene.clipList.numNodes(), 1) << "the floor's piece went";
  EXPECT_EQ(scene.clipList.at(0)->ownerNo, 0);
  // The wall pair's fourth entry names the surface before wallB; all name surfaces still there.
  EXPECT_EQ(m->edgePairCount, 4);
  m->clear3D(0x01);
  EXPECT_EQ(m->edgePairCount, 0);
  EXPECT_EQ(scene.clipList.numNodes(), 0);
  EXPECT_EQ(modelCheck::check(*m), "");
  // The model is deleted while the scene still exists, so the scene must drop its pointer before
  // its own destructor runs.
  delete m;
  EXPECT_EQ(scene.sceneModel, nullptr) << "a scene no window showed lets go of the model";
}

TEST(Model3D, LightIsTakenTheFirstTimeOnly) {
  plan p(20, 5, 5, 5);
  plan3D m(&p, 1);
  m.lightVectSet(vector3(0, 0, 1, 1));
  m.lightVectSet(vector3(1, 0, 0, 1));
  EXPECT_EQ(m.lightSet, 1);
  EXPECT_FLOAT_EQ(m.lightVect.z, 1);
  EXPECT_FLOAT_EQ(m.lightVect.x, 0);
}

TEST(Model3D, SizesOfEveryRecordHoldUnderTheHeapCheck) {
  withHeap heap;
  {
    plan p(20, 5, 5, 5);
    plan3D m(&p, 1);
    for (int n : {3, 4, 8}) addSurf(m, 50, n);
    EXPECT_EQ(modelCheck::check(m), "");
    // The second surface was allocated for four vertices; the smaller count makes its computed
    // size disagree with its block, which the check must report.
    m.at(1)->vertexCount = 3;  // no longer the block's record
    EXPECT_NE(modelCheck::check(m), "");
    // The true count is put back before the model is destroyed, so the record matches its block
    // when freed.
    m.at(1)->vertexCount = 4;
  }
}

}  // namespace
