// Cameras in the plan: the symbol drawn and taken away by the temporary pen, the camera commands
// at every standard direction, regenerating the view from the camera window and from a plan
// window, the camera tool's drags, and the Camera Setup dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "camerafixture.h"
#include "geometry/anglex.h"
#include "CADN/pullline.h"
#include "platform/dialog.h"
#include "platform/winhelp.h"
#include "shell/mouseroad.h"

namespace {

// Drives plan cameras through their commands, mouse tool and setup dialog, and checks the stored
// values, the pixels of the plan window and the view of the camera window. A camera's changed flag
// joins these parts: moves, drags and some dialog edits set it, and displayCamera regenerates the
// view and clears it. The commands act on the camera of the current window, so tests choose the
// camera or plan window first. Images taken before a camera is placed serve as the blank to which
// erasing must return.
constexpr double kPi = 3.14159265358979323846;
const COLORREF kWhite = RGB(255, 255, 255);

double rad(int deg) { return deg * kPi / 180.0; }

TEST(Camera, ANewCameraUsesTheProgramDefaults) {
  cameraFixture f;
  camera* c = f.place(100, 60, 1);
  // The defaults in the order of params: entry 0 is the step in inches, entry 1 the turn in
  // degrees and entry 2 the eye height.
  const int want[5] = {12, 10, 48, 24, 48};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(c->params[i], camera::kUseDefault);
    EXPECT_EQ(c->camParam(i), want[i]) << i;
  }
  EXPECT_EQ(c->drawn, 1);
  EXPECT_EQ(c->changed, 0);
  EXPECT_EQ(c->removeOpenWalls, 0);
  EXPECT_EQ(c->ownerPlan, &f.p) << "the plan of the scene in its window slot";
  EXPECT_EQ(c->which(), 43);
  c->params[1] = 15;
  EXPECT_EQ(c->camParam(1), 15);
  // defMoveJump is shared by the cameras, and camParam looks it up when asked, so a changed
  // default reaches a camera that already exists.
  camera::defMoveJump[0] = 30;
  EXPECT_EQ(c->camParam(0), 30) << "a camera on the default follows a changed default";
}

TEST(Camera, TheSymbolIsDrawnWhereTheShapeSaysAndASecondDrawingTakesItAway) {
  cameraFixture f;
  const std::vector<COLORREF> blank = f.image();
  camera* c = f.place(60, 60, 1);  // looking along +x: ahead is +x, its right is -y
  // Body corners P - 10R (60, 70) to P + 10R + 8U (68, 50); lens front at 14.4 ahead; view lines
  // from 30 to 60 ahead, spreading from 22.5 to 45 to each side.
  struct {
    // With the eye at (60, 60), 74.4 is the lens front at 60 + 14.4. The points at x = 105 are 45
    // ahead, halfway along the view lines, where the spread is halfway between 22.5 and 45, which
    // is 33.75.
    double x, y;
  } on[] = {{60, 62}, {64, 70}, {68, 55}, {64, 50}, {74.4, 60}, {71, 65}, {105, 60 + 33.75}, {105, 60 - 33.75}};
  for (const auto& q : on) EXPECT_TRUE(f.inkNear(q.x, q.y)) << q.x << "," << q.y;
  EXPECT_EQ(f.pixelAt(64, 60), kWhite) << "the body is an outline";
  EXPECT_EQ(f.pixelAt(90, 60), kWhite) << "nothing between the view lines";
  c->tdrawAll();
  EXPECT_EQ(f.image(), blank) << "the second drawing leaves no trail";
}

TEST(Camera, CommandsMoveAndTurnAtEveryStandardDirection) {
  for (int i = 0; i < 24; ++i) {
    const int code = angleX::angOrder[i];
    const int deg = 15 * i;
    // (ux, uy) points ahead, so (-uy, ux) is to the left and (uy, -ux) to the right, as the table
    // below uses them for kinds 2 and 3.
    const double ux = std::cos(rad(deg)), uy = std::sin(rad(deg));
    struct {
      // 0 to 3 step ahead, back, left and right; 4 and 5 turn left and right by the default 10
      // degrees. The right turn is written as + 350 so the remainder stays positive: from 0 it
      // gives 350.
      int kind;
      double dx, dy;  // the move of the eye, in steps of 12 inches
      int turn;       // the new direction in degrees, -1 for unchanged
    } cases[] = {{0, ux, uy, -1}, {1, -ux, -uy, -1}, {2, -uy, ux, -1}, {3, uy, -ux, -1},
                 {4, 0, 0, (deg + 10) % 360},   {5, 0, 0, (deg + 350) % 360}};
    for (const auto& k : cases) {
      cameraFixture f;
      const std::vector<COLORREF> blank = f.image();
      camera* c = f.place(75, 70, code);
      f.inCameraWindow();
      camera::moveCamera(k.kind);
      EXPECT_EQ(c->changed, 1);
      EXPECT_NEAR(c->location::x, 75 + 12 * k.dx, 1e-6) << deg << " kind " << k.kind;
      EXPECT_NEAR(c->location::y, 70 + 12 * k.dy, 1e-6) << deg << " kind " << k.kind;
      const int want = k.turn < 0 ? deg : k.turn;
      EXPECT_NEAR(c->vector::x, std::cos(rad(want)), 1e-6) << deg << " kind " << k.kind;
      EXPECT_NEAR(c->vector::y, std::sin(rad(want)), 1e-6) << deg << " kind " << k.kind;
      EXPECT_EQ(angleX::getAngle(static_cast<const vector&>(*c)), want) << deg << " kind " << k.kind;
      // A turn of 10 degrees from a multiple of 15 leaves the standard directions, so the code is
      // compared only after a move.
      if (k.turn < 0) {
        EXPECT_EQ(c->getAngle(), code) << "a move keeps the exact direction";
      }
      // The symbol moved with the camera: taking it away once more leaves the window clean.
      c->tdrawAll();
      EXPECT_EQ(f.image(), blank) << deg << " kind " << k.kind;
      // Puts the symbol back, so the camera ends the pass drawn, as it began.
      c->tdrawAll();
    }
  }
}

TEST(Camera, TurningLeftThenRightComesBackExactlyAndWrapsPastZero) {
  for (int i = 0; i < 24; ++i) {
    cameraFixture f;
    camera* c = f.place(75, 70, angleX::angOrder[i]);
    f.inCameraWindow();
    camera::moveCamera(5);
    camera::moveCamera(4);
    EXPECT_EQ(c->getAngle(), angleX::angOrder[i]) << "back on its standard code at " << 15 * i;
    // Steps of 15 degrees walk the codes; 24 of them go round once.
    c->params[1] = 15;
    for (int n = 1; n <= 24; ++n) {
      camera::moveCamera(4);
      // The index wraps at 24: from i = 23 one step gives entry 0, which is 345 + 15 = 360
      // degrees, or 0.
      EXPECT_EQ(c->getAngle(), angleX::angOrder[(i + n) % 24]) << 15 * i << " + " << n << " steps";
    }
    c->params[1] = 90;
    camera::moveCamera(5);
    // The 24 steps ended on the starting direction, and 90 to the right is the same as 270 to the
    // left: a start at 150 gives 420, which is 60.
    EXPECT_EQ(angleX::getAngle(static_cast<const vector&>(*c)), (15 * i + 270) % 360);
  }
}

TEST(Camera, CommandsOutsideACameraWindowSayWhy) {
  cameraFixture f;
  camera* c = f.place(75, 70, 1);
  f.inPlanWindow();
  camera::moveCamera(0);
  EXPECT_TRUE(f.shown(31006));
  EXPECT_EQ(c->changed, 0);
  EXPECT_DOUBLE_EQ(c->location::x, 75.0);
}

TEST(Camera, RegeneratingPutsTheEyeAtItsHeightAndLooksBackAlongTheViewVector) {
  cameraFixture f;
  camera* c = f.place(75, 70, 2);  // looking along +y
  c->params[2] = 60;
  f.inCameraWindow();
  // Steps 12 along +y, from 70 to 82, and sets changed, without which displayCamera would leave
  // the view as it is.
  camera::moveCamera(0);
  camera::displayCamera();
  EXPECT_EQ(c->changed, 0);
  EXPECT_EQ(f.camView.perspective, 1);
  EXPECT_NEAR(f.camView.eye.x, 75, 1e-4);
  EXPECT_NEAR(f.camView.eye.z, 60, 1e-4);
  EXPECT_NEAR(f.camView.viewVector.x, 0, 1e-5);
  EXPECT_NEAR(f.camView.viewVector.z, 0, 1e-5);
  // The scene rebuilt the transform from the eye: the eye is where the camera stands.
  EXPECT_NEAR(f.camView.eye.y, 82, 1e-3);
  // Nothing changed since: a second call leaves the view alone.
  f.camView.eye.x = 1;
  camera::displayCamera();
  EXPECT_EQ(f.camView.eye.x, 1);
}

TEST(Camera, FromAPlanWindowTheFirstChangedCameraIsRegenerated) {
  cameraFixture f;
  f.inPlanWindow();
  camera::displayCamera();
  EXPECT_TRUE(f.shown(31003)) << "a plan without a model has no camera";
  camera* c = f.place(75, 70, 1);  // the scene takes camera slot 3
  // The test depends on this slot: the unchanged camera goes into slot 2, ahead of it, to show
  // that the search passes over it.
  ASSERT_EQ(f.scene->sceneSlot, 3);
  // Slot 0 stays empty, slot 2 holds another camera that has not changed.
  camera other(pvector(location(0, 0), vector(1)), -1);
  f.p.model3D->cameras[2] = &other;
  c->changed = 1;
  c->location::x = 90;
  camera::displayCamera();
  EXPECT_EQ(c->changed, 0);
  EXPECT_NEAR(f.camView.eye.x, 90, 1e-4);
  // other lives on the stack and is destroyed before the fixture, so its slot is emptied here; the
  // model would otherwise hold a pointer to a dead camera.
  f.p.model3D->cameras[2] = nullptr;
}

// The camera tool.

TEST(CameraTool, AClickSelectsByTheSumOfDistancesFromSevenInchesAhead) {
  cameraFixture f;
  f.place(75, 70, 1);  // the point 7 ahead is (82, 70)
  EXPECT_NE(editCamera::find(location(82 + 4, 70 + 5)), nullptr) << "sum 9";
  EXPECT_EQ(editCamera::find(location(82 + 6, 70 + 5)), nullptr) << "sum 11";
  // Both offsets are negative here: the sum takes absolute values, or -11 would count as near.
  EXPECT_EQ(editCamera::find(location(82 - 6, 70 - 5)), nullptr);
  f.inCameraWindow();
  EXPECT_EQ(editCamera::find(location(82, 70)), nullptr) << "only in a plan window";
}

struct toolCase : cameraFixture {
  // Stores the tool it finds in eState even when that is not a camera tool; the null result then
  // only tells the caller that the cast failed.
  editCamera* select(double x, double y) {
    location q(x, y);
    editGen* t = startEditProc(win, &q);
    if (!t) return nullptr;
    eState = t;
    return dynamic_cast<editCamera*>(t);
  }
  // Returns false, with no move or release sent, when there is no tool or the press is not taken
  // by the current one. The release carries no point, so the last point of the path decides where
  // the drag ends.
  bool drag(double fromX, double fromY, std::initializer_list<location> path) {
    editGen* t = eState;
    if (!t || editPress(win, 0, at(fromX, fromY)) != t) return false;
    for (const location& q : path) editMove(win, at(q.x, q.y));
    editRelease(win);
    return true;
  }
};

TEST(CameraTool, DraggingTheEyeMovesTheCameraAndLeavesNoTrail) {
  toolCase f;
  const std::vector<COLORREF> blank = f.image();
  camera* c = f.place(75, 70, 1);
  cState = 359;
  ASSERT_NE(f.select(82, 70), nullptr) << "the select cycle reaches the camera";
  EXPECT_EQ(eState->which(), 61);
  // The path has several points so that a symbol left behind at a place in between would show up
  // in the image comparison below.
  ASSERT_TRUE(f.drag(75, 70, {location(80, 80), location(90, 95), location(100, 110)}));
  EXPECT_NEAR(c->location::x, 100, 0.5);
  EXPECT_NEAR(c->location::y, 110, 0.5);
  EXPECT_EQ(c->getAngle(), 1) << "moving keeps the direction";
  EXPECT_EQ(c->changed, 1) << "its view regenerates at the camera window's next message";
  EXPECT_EQ(f.p.model3D->cameras[f.scene->sceneSlot], c);
  // The direction is still +x, so a rear corner of the body lies 10 to the left of the eye, near
  // (100, 120).
  EXPECT_TRUE(f.inkNear(c->location::x, c->location::y + 10)) << "drawn at its new place";
  c->tdrawAll();
  EXPECT_EQ(f.image(), blank) << "nothing left of the places it was dragged through";
}

TEST(CameraTool, DraggingTheDirectionHandleAimsTheCamera) {
  toolCase f;
  const std::vector<COLORREF> blank = f.image();
  camera* c = f.place(75, 70, 1);
  cState = 359;
  ASSERT_NE(f.select(82, 70), nullptr);
  // The direction handle stands 24 inches ahead of the eye.
  ASSERT_TRUE(f.drag(99, 70, {location(95, 85), location(75 + 30, 70 + 40)}));
  // The drag ends 30 across and 40 up from the eye: the length is 50 and the unit vector (0.6,
  // 0.8).
  EXPECT_NEAR(c->vector::x, 0.6, 0.02);
  EXPECT_NEAR(c->vector::y, 0.8, 0.02);
  EXPECT_NEAR(c->length, 50, 1.0);
  EXPECT_NEAR(c->location::x, 75, 1e-9) << "aiming leaves the eye";
  EXPECT_EQ(c->drawn, 1);
  c->tdrawAll();
  EXPECT_EQ(f.image(), blank);
}

TEST(CameraTool, AimedBackOntoItsEyeTheCameraHidesAndIsDeletedOnRelease) {
  toolCase f;
  const std::vector<COLORREF> blank = f.image();
  camera* c = f.place(75, 70, 1);
  // A window-less scene, as the camera line makes it until camera windows open.
  delete f.scene;
  // The pointer and the window slot are cleared right after the delete, before the new camera is
  // placed.
  f.scene = nullptr;
  f.slots[1] = windArray();
  c = placeCameraOnly(&f.p, pvector(location(75, 70), vector(60, 0, 0)));
  ASSERT_NE(c, nullptr);
  const int k = c->modelSlot();
  ASSERT_GE(k, 0);
  cState = 359;
  ASSERT_NE(f.select(82, 70), nullptr);
  editGen* t = eState;
  // Press, moves and release are sent singly instead of through drag, because the symbol is
  // checked between the moves.
  ASSERT_EQ(editPress(f.win, 0, f.at(99, 70)), t);
  // (5, 2) from the eye is about 5.4 inches, under the 12; the next point, at 20 inches, is beyond
  // it.
  editMove(f.win, f.at(80, 72));
  EXPECT_EQ(c->drawn, 0) << "closer than 12 inches: hidden";
  EXPECT_EQ(f.image(), blank);
  editMove(f.win, f.at(95, 70));
  EXPECT_EQ(c->drawn, 1) << "out again: shown";
  // Back to about 3.6 inches, so the release finds the camera hidden and deletes it. c must not be
  // read after that.
  editMove(f.win, f.at(78, 68));
  editRelease(f.win);
  EXPECT_EQ(f.p.model3D->cameras[k], nullptr) << "the camera went";
  EXPECT_EQ(f.p.model3D->scenes[k], nullptr) << "and the scene of its view with it";
  EXPECT_EQ(f.image(), blank);
}

TEST(CameraTool, TheCameraLineSelectsOnAClickAndSaysWhenThereIsNoCamera) {
  toolCase f;
  f.place(75, 70, 1);
  cState = 420;
  editGen* line = editPullLine::startEdit(420);
  eState = line;
  ASSERT_EQ(editPress(f.win, 0, f.at(84, 71)), line);
  // The move stays on the pressed point, so the line has no length and the release takes it as a
  // click. The point is 2 + 1 = 3 from the selecting point (82, 70).
  editMove(f.win, f.at(84, 71));
  editRelease(f.win);
  ASSERT_NE(eState, nullptr);
  EXPECT_EQ(eState->which(), 61) << "a click starts the camera tool";
  EXPECT_EQ(eState->armed, 1);
  // The camera tool is freed and eState cleared, so the second half starts without a tool.
  cHeapDelete(eState);
  eState = nullptr;
  line = editPullLine::startEdit(420);
  eState = line;
  // This point is 62 + 50 = 112 from (82, 70), far too much to select the camera.
  ASSERT_EQ(editPress(f.win, 0, f.at(20, 20)), line);
  editRelease(f.win);
  EXPECT_EQ(eState, nullptr);
  EXPECT_TRUE(f.shown(30024));
}

TEST(CameraTool, ADraggedCameraLinePlacesACameraAlongIt) {
  toolCase f;
  const std::vector<COLORREF> blank = f.image();
  cState = 420;
  editGen* line = editPullLine::startEdit(420);
  eState = line;
  ASSERT_EQ(editPress(f.win, 0, f.at(40, 40)), line);
  editMove(f.win, f.at(40, 100));
  editRelease(f.win);
  ASSERT_NE(f.p.model3D, nullptr);
  camera* c = f.p.model3D->cameras[3];
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->location::x, 40, 0.5);
  EXPECT_NEAR(c->vector::y, 1, 1e-6);
  EXPECT_NEAR(c->length, 60, 1);
  EXPECT_EQ(c->drawn, 1);
  EXPECT_NE(f.image(), blank);
  cHeapDelete(c);  // its scene goes with it
  EXPECT_EQ(f.p.model3D->scenes[3], nullptr);
  EXPECT_EQ(f.image(), blank);
}

// The Camera Setup dialog.

struct dialogCase : cameraFixture {
  plat::ScriptedDialogs dialogs;
  // The script is queued before the dialog opens, since DoCameraDlg returns only when the script
  // has closed it. Callers expect 1 after OK and 0 after Cancel. The returned record belongs to
  // dialogs and lives no longer than the fixture.
  const plat::ScriptedDialogs::Shown& run(plat::DialogScript s, int wantResult = 1) {
    dialogs.expect("CameraSetup", std::move(s));
    EXPECT_EQ(DoCameraDlg(nullptr, nullptr, cam), wantResult);
    return dialogs.shown().back();
  }
};

TEST(CameraSetup, OpensOnTheCameraAndTheDefaults) {
  dialogCase f;
  f.place(75, 70, 1);
  f.cam->params[2] = 60;
  f.cam->removeOpenWalls = 1;
  const auto& d = f.run(plat::DialogScript().click(IDCANCEL), 0);
  EXPECT_EQ(d.caption, "Camera Setup");
  // Fields 101 to 105 hold params 0 to 4, and 111 to 115 the matching defaults. (D) marks a field
  // that follows its default.
  EXPECT_EQ(d.atStart.at(101).text, "12 (D)");
  EXPECT_EQ(d.atStart.at(103).text, "60");
  EXPECT_EQ(d.atStart.at(111).text, "12");
  EXPECT_EQ(d.atStart.at(115).text, "48");
  EXPECT_EQ(d.atStart.at(120).check, 0) << "\"unless opening\" is the inverse of removing open walls";
}

TEST(CameraSetup, ValuesAreHeldToTheirLimitsWhenTheFieldIsLeft) {
  struct {
    // A value that is held to a limit equal to the default is stored as kUseDefault: 10 in field
    // 104 rises to 24, which shows as 24 (D).
    int field;
    const char* typed;
    const char* shown;
    int stored;
  } cases[] = {{104, "500", "232", 232}, {104, "10", "24 (D)", camera::kUseDefault}, {101, "0", "1", 1}, {102, "91", "90", 90},
               {103, "0", "0", 0}, {105, "121", "120", 120}, {101, "D", "12 (D)", camera::kUseDefault}};
  for (const auto& c : cases) {
    dialogCase f;
    f.place(75, 70, 1);
    // An own value of 30 gives the D row something to undo: the field must go from 30 back to 12
    // (D).
    f.cam->params[0] = 30;
    std::string seen;
    // The limits apply when the focus leaves, so it goes to a different field: to 102 from 101,
    // otherwise to 101. The text is read before OK closes the dialog.
    f.run(plat::DialogScript().type(c.field, c.typed).focus(c.field == 101 ? 102 : 101).inspect([&](HWND dlg) {
      seen = plat::readDialog(dlg).at(c.field).text;
    }).click(IDOK));
    EXPECT_EQ(seen, c.shown) << c.field << " " << c.typed;
    EXPECT_EQ(f.cam->params[c.field - 101], c.stored) << c.field << " " << c.typed;
  }
}

TEST(CameraSetup, EnterStraightFromAFieldStillHoldsItToItsLimits) {
  dialogCase f;
  f.place(75, 70, 1);
  f.run(plat::DialogScript().type(104, "999").enter());
  EXPECT_EQ(f.cam->params[3], 232);
}

TEST(CameraSetup, TextThatIsNoNumberSaysSoAndKeepsTheValue) {
  dialogCase f;
  f.place(75, 70, 1);
  f.cam->params[1] = 20;
  std::string own, def;
  // The focus on 113 makes the dialog judge abc in 102, and the focus on 101 makes it judge xyz in
  // 113, so both messages come before OK.
  f.run(plat::DialogScript().type(102, "abc").focus(113).type(113, "xyz").focus(101).inspect([&](HWND dlg) {
    own = plat::readDialog(dlg).at(102).text;
    def = plat::readDialog(dlg).at(113).text;
  }).click(IDOK));
  EXPECT_TRUE(f.shown(15401)) << "a camera field that is no length";
  EXPECT_TRUE(f.shown(31001)) << "a default that is no number";
  EXPECT_EQ(own, "20");
  EXPECT_EQ(def, "48");
  EXPECT_EQ(f.cam->params[1], 20);
  EXPECT_EQ(camera::defMoveJump[2], 48);
}

TEST(CameraSetup, ANewDefaultIsHeldToItsLimitsAndShownInTheCameraFieldThatUsesIt) {
  dialogCase f;
  f.place(75, 70, 1);
  std::string own;
  // Field 101 is read while the dialog is open, to show that it follows the new default at once:
  // 200 is held to 120 and appears as 120 (D).
  f.run(plat::DialogScript().type(111, "200").focus(112).inspect([&](HWND dlg) {
    own = plat::readDialog(dlg).at(101).text;
  }).type(114, "3").focus(101).click(IDOK));
  EXPECT_EQ(own, "120 (D)");
  EXPECT_EQ(camera::defMoveJump[0], 120);
  EXPECT_EQ(camera::defMoveJump[3], 24);
  EXPECT_EQ(f.cam->params[0], camera::kUseDefault);
  EXPECT_EQ(f.cam->camParam(0), 120);
}

TEST(CameraSetup, OnlyValuesThatShapeTheViewMarkTheCameraChanged) {
  struct {
    // Step and turn leave the flag at 0. The default in 113 counts because this camera follows it,
    // and 48 typed in 103 does not because it equals the value already in use.
    int field;
    const char* typed;
    int changed;
  } cases[] = {{101, "30", 0}, {102, "45", 0}, {111, "40", 0}, {103, "60", 1}, {104, "100", 1}, {105, "0", 1},
               {113, "70", 1}, {103, "48", 0}};
  for (const auto& c : cases) {
    dialogCase f;
    f.place(75, 70, 1);
    f.run(plat::DialogScript().type(c.field, c.typed).focus(c.field == 101 ? 102 : 101).click(IDOK));
    EXPECT_EQ(f.cam->changed, c.changed) << c.field << " " << c.typed;
  }
  dialogCase f;
  f.place(75, 70, 1);
  // The box starts checked, since removeOpenWalls is 0, so one click clears it and the stored
  // value becomes 1.
  f.run(plat::DialogScript().click(120).click(IDOK));
  EXPECT_EQ(f.cam->removeOpenWalls, 1);
  EXPECT_EQ(f.cam->changed, 1) << "the wall choice shapes the view";
}

TEST(CameraSetup, CancelKeepsTheCameraAndTheDefaultsAfterEdits) {
  dialogCase f;
  f.place(75, 70, 1);
  // The focus leaves both edited fields before Cancel, so the dialog has already taken the values
  // in and must still give them up.
  f.run(plat::DialogScript().type(103, "90").focus(101).type(111, "50").focus(101).click(120).click(IDCANCEL), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.cam->params[i], camera::kUseDefault);
  EXPECT_EQ(camera::defMoveJump[0], 12);
  EXPECT_EQ(f.cam->removeOpenWalls, 0);
  EXPECT_EQ(f.cam->changed, 0);
}

TEST(CameraSetup, HelpOpensTheDialogsTopic) {
  dialogCase f;
  f.place(75, 70, 1);
  plat::RecordedHelp help;
  // Help leaves the dialog open, so the script needs Cancel to end it.
  f.run(plat::DialogScript().click(10).click(IDCANCEL), 0);
  ASSERT_EQ(help.requests().size(), 1u);
  EXPECT_EQ(help.requests()[0].command, HELP_CONTEXT);
  EXPECT_EQ(help.requests()[0].context, 42);
}

TEST(CameraSetup, ADoubleClickOnTheCameraOpensIt) {
  toolCase f;
  f.place(75, 70, 1);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("CameraSetup", plat::DialogScript().type(101, "24").focus(102).click(IDOK));
  cState = 359;
  DoLDoubleClick(f.win, f.at(82, 70));
  // Nothing pending means the double click did open the dialog and used up the script.
  EXPECT_EQ(dialogs.pending(), 0);
  EXPECT_EQ(f.cam->params[0], 24);
}

}  // namespace
