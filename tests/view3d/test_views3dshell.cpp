// The shell around 3D windows: a zoom box drawn in a 3D view zooms it, Save As names the 3D views
// of the plan too, the plan's shared model goes when no window shows it any more, and a 3D window
// that is the last window of its house takes its scene with it when it closes.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "geometry/heapcheck.h"
#include "plan/room.h"
#include "platform/filedialog.h"
#include "view3d/camera.h"
#include "view3d/elevate.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "modelcheck.h"
#include "viewanglefixture.h"

namespace {

// Helpers for tests that go back and forth between the plan window in slot 0, the overview in slot
// and an elevation. Commands go to the active window, so a test activates the right one before
// each command.
struct Views3DShell : ViewAngle {
  // The cast gives null when the slot holds no scene, for example after its window was closed.
  viewScene* scene() const { return dynamic_cast<viewScene*>(wA[slot].mPlan); }
  room* theRoom() {
    location in(120, 90);
    boolean created = bFalse;
    return p->setInSide(in, created, 1);
  }
  // Opens an elevation of the room around (120, 90), seen from (120, 30), and returns its window
  // slot. The result is -1 when there is no room or the elevation is refused, so callers check
  // that it is above 0.
  int elevation() {
    planCurrent();
    room* r = theRoom();
    if (!r || p->elevate(r, location(120, 30)) != 1) return -1;
    plat::pumpMessages();
    return elevWindNo;
  }
  // Binary mode keeps line ends and control bytes as they are in the file. A file that can't be
  // opened gives an empty string, so the tests check that it exists before they compare.
  static std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void activate(int s) {
    SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[s].hWnd), 0);
    plat::pumpMessages();
  }
};

TEST_F(Views3DShell, aZoomBoxInAnOverviewFillsTheWindowWithWhatItHolds) {
  devTrans3* t = view();
  ASSERT_NE(t, nullptr);
  const float before = width();
  const float scale = t->toDevT.sx;
  command(401);
  ASSERT_EQ(cState, 401);
  HWND w = wA[slot].hWnd;
  // The box runs from one quarter to three quarters of the window in both directions. In a window
  // 400 pixels wide that is 100 to 300, half the width, so the scale must double and the visible
  // width must halve.
  const int x0 = t->devWidth / 4, x1 = t->devWidth * 3 / 4, y0 = t->devHeight / 4, y1 = t->devHeight * 3 / 4;
  press(w, POINT{x0, y0});
  EXPECT_NE(eMove, nullptr) << "the press starts the zoom box";
  move(w, POINT{x1, y1});
  release(w, POINT{x1, y1});
  plat::pumpMessages();
  EXPECT_EQ(eMove, nullptr);
  EXPECT_EQ(t->saved, 1) << "the view before the zoom is kept for undoing it";
  EXPECT_NEAR(t->toDevT.sx / scale, 2.0, 0.05);
  EXPECT_NEAR(width() / before, 0.5, 0.05);
  EXPECT_EQ(cState, 401) << "the mode stays Zoom";
  EXPECT_EQ(modelCheck::check(*p->model3D), "");
}

TEST_F(Views3DShell, aZoomBoxNarrowerThanTwoInchesLeavesTheViewAlone) {
  devTrans3* t = view();
  const float scale = t->toDevT.sx;
  command(401);
  HWND w = wA[slot].hWnd;
  // One and a half inches in pixels, just under the limit of two. At 4 pixels to the inch the box
  // is 6 pixels wide; the lower bound of 1 keeps it from vanishing at small scales.
  const int across = std::max(1, static_cast<int>(t->devOvrLog() * 1.5));
  press(w, POINT{100, 100});
  move(w, POINT{100 + across, 100 + across});
  release(w, POINT{100 + across, 100 + across});
  plat::pumpMessages();
  EXPECT_EQ(t->toDevT.sx, scale);
  EXPECT_EQ(eMove, nullptr);
}

TEST_F(Views3DShell, aPressInAnotherModeStartsNoBoxInA3DWindow) {
  devTrans3* t = view();
  const float scale = t->toDevT.sx;
  command(360);
  HWND w = wA[slot].hWnd;
  press(w, POINT{50, 50});
  EXPECT_EQ(eMove, nullptr);
  move(w, POINT{300, 300});
  release(w, POINT{300, 300});
  plat::pumpMessages();
  EXPECT_EQ(t->toDevT.sx, scale);
  // The same press and drag could draw walls in a plan window, so the count must still be the four
  // of the fixture's room.
  EXPECT_EQ(walls(0), 4) << "a 3D window makes no walls";
}

TEST_F(Views3DShell, saveAsNamesThe3DViewsOfThePlan) {
  const int elev = elevation();
  ASSERT_GT(elev, 0);
  ASSERT_EQ(title(wA[slot].hWnd), "Untitled: Overview");
  ASSERT_EQ(title(wA[elev].hWnd), "Untitled: Elevation");
  const std::string dir = ::testing::TempDir() + "views3d-saveas/";
  // Leftovers of an earlier run would make the check for the saved file pass without a save.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Saved from the overview: the scene's plan is what is saved.
  activate(slot);
  plat::ScriptedFileDialogs files;
  // The answer has to be queued before the command, because the file dialog asks for it while the
  // command runs.
  files.choose(dir + "HOUSE.PL1");
  command(104);
  ASSERT_TRUE(std::filesystem::exists(dir + "HOUSE.PL1"));
  EXPECT_EQ(title(wA[0].hWnd), "HOUSE.PL1: Plan");
  EXPECT_EQ(title(wA[slot].hWnd), "HOUSE.PL1: Overview");
  EXPECT_EQ(title(wA[elev].hWnd), "HOUSE.PL1: Elevation");
  // The scene keeps the full path, while the window captions above show only the file name.
  EXPECT_EQ(scene()->title, dir + "HOUSE.PL1");
  EXPECT_EQ(dynamic_cast<viewScene*>(wA[elev].mPlan)->title, dir + "HOUSE.PL1");
  std::filesystem::remove_all(dir);
}

TEST_F(Views3DShell, saveInAnOverviewWritesItsPlanThroughThePlanWindowsView) {
  const std::string dir = ::testing::TempDir() + "views3d-save/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  planCurrent();
  plat::ScriptedFileDialogs files;
  files.choose(dir + "HOUSE.PL1");
  command(104);
  ASSERT_TRUE(std::filesystem::exists(dir + "HOUSE.PL1"));
  // These bytes, saved from the plan window itself, are the reference for the save from the
  // overview.
  const std::string first = bytesOf(dir + "HOUSE.PL1");
  // With the first file gone, the file found later can only come from the second save.
  std::filesystem::remove(dir + "HOUSE.PL1");
  // The same plan saved from its overview: the same bytes, the view's among them.
  p->changeCount = 3;
  activate(slot);
  command(103);
  ASSERT_TRUE(std::filesystem::exists(dir + "HOUSE.PL1"));
  EXPECT_EQ(p->changeCount, 0);
  EXPECT_TRUE(bytesOf(dir + "HOUSE.PL1") == first);
  // Saving goes through the plan window's view, so the current view has to be switched back to the
  // overview's afterwards.
  EXPECT_EQ(conv, wA[slot].conv) << "the 3D window keeps its own view afterwards";
  std::filesystem::remove_all(dir);
}

TEST_F(Views3DShell, theSharedModelGoesWhenNoWindowShowsItAndStaysWhileOneDoes) {
  ASSERT_NE(p->model3D, nullptr);
  planCurrent();
  p->regenAll(0);
  ASSERT_NE(p->model3D, nullptr) << "the overview shows it";
  EXPECT_EQ(modelCheck::check(*p->model3D), "");
  // An elevation has a model of its own: it does not keep the shared one.
  const int elev = elevation();
  ASSERT_GT(elev, 0);
  // The elevation's model is noted now, so that it can be told apart from the shared one when that
  // is freed.
  plan3D* own = dynamic_cast<viewScene*>(wA[elev].mPlan)->sceneModel;
  SendMessage(wA[slot].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  ASSERT_EQ(wA[slot].hWnd, nullptr);
  // Closing the overview does not free the shared model yet; the next regeneration does. The
  // pointer is kept only to ask the heap about it, and must not be followed after that.
  plan3D* shared = p->model3D;
  ASSERT_NE(shared, nullptr);
  planCurrent();
  p->regenAll(0);
  EXPECT_EQ(p->model3D, nullptr);
  EXPECT_FALSE(cHeap->registered(shared));
  EXPECT_TRUE(cHeap->registered(own)) << "the elevation keeps its own model";
  // A new overview builds the model again.
  planCurrent();
  command(418);
  plat::pumpMessages();
  ASSERT_NE(p->model3D, nullptr);
  EXPECT_EQ(modelCheck::check(*p->model3D), "");
}

TEST_F(Views3DShell, anElevationIsBuiltAgainAfterAChangeAndAfterAColourChangeOnlyWhenShaded) {
  const int elev = elevation();
  ASSERT_GT(elev, 0);
  auto* s = dynamic_cast<viewScene*>(wA[elev].mPlan);
  struct Case {
    int flags;
    int16 shaded;
    bool rebuilt;
  };
  // Flags 4 never cause a rebuild, 512 does so only for a shaded elevation, and 0 and 1 do so
  // without shading too.
  for (const Case& c : {Case{0, 0, true}, Case{0, 1, true}, Case{4, 0, false}, Case{4, 1, false},
                        Case{512, 0, false}, Case{512, 1, true}, Case{1, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " shaded " << c.shaded);
    s->shaded = c.shaded;
    // State 2 is a finished model and 0 one that has to be built again. It is set anew for each
    // case, or a rebuild asked for by the case before would still show.
    s->sceneModel->modelState = 2;
    planCurrent();
    p->regenAll(c.flags);
    EXPECT_EQ(s->sceneModel->modelState == 0, c.rebuilt);
  }
  s->shaded = 0;
}

TEST_F(Views3DShell, aModelHoldingACameraPlacedWithoutItsViewStays) {
  // The overview has to go first: as long as it shows the shared model, the model would stay
  // whether or not it holds a camera.
  SendMessage(wA[slot].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  planCurrent();
  camera* c = placeCameraOnly(p, pvector(location(20, 20), location(20, 150), 0));
  ASSERT_NE(c, nullptr);
  p->regenAll(0);
  ASSERT_NE(p->model3D, nullptr);
  EXPECT_TRUE(cHeap->registered(c));
}

TEST_F(Views3DShell, theLastWindowOfAHouseBeingA3DViewTakesItsSceneAlong) {
  const int elev = elevation();
  ASSERT_GT(elev, 0);
  auto* elevScene = dynamic_cast<viewScene*>(wA[elev].mPlan);
  plan3D* own = elevScene->sceneModel;
  ASSERT_TRUE(cHeap->registered(own));
  // Noted before the plan window closes, to check later that the elevation still belongs to the
  // same house.
  Master* house = wA[0].master;
  // The plan window goes first (asked whether the 3D views may stay alone), then the overview.
  p->changeCount = 0;
  // The answer is queued before the close message, since the question comes up while that message
  // is handled.
  boxes.answer(IDOK);
  SendMessage(wA[0].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  ASSERT_EQ(wA[0].hWnd, nullptr);
  SendMessage(wA[slot].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  ASSERT_EQ(wA[slot].hWnd, nullptr);
  // The elevation is now the house's last window.
  ASSERT_EQ(wA[elev].master, house);
  SendMessage(wA[elev].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  EXPECT_EQ(wA[elev].hWnd, nullptr);
  EXPECT_EQ(wA[elev].mPlan, nullptr);
  EXPECT_FALSE(cHeap->registered(own)) << "the elevation's scene and its model went with the window";
  for (int i = 0; i < kWindowSlots; ++i) EXPECT_EQ(wA[i].hWnd, nullptr) << i;
}

TEST_F(Views3DShell, anOverviewAsTheLastWindowOfAHouseClosesCleanly) {
  p->changeCount = 0;
  boxes.answer(IDOK);
  SendMessage(wA[0].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  ASSERT_EQ(wA[0].hWnd, nullptr);
  // The question about the plan window is already in the list, so the test compares counts and
  // does not expect an empty list.
  const int before = boxes.shown().size();
  SendMessage(wA[slot].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  EXPECT_EQ(wA[slot].hWnd, nullptr);
  EXPECT_EQ(wA[slot].mPlan, nullptr);
  EXPECT_EQ(static_cast<int>(boxes.shown().size()), before) << "no internal error from the scene's window";
}

}  // namespace
