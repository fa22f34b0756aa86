// Picking in a 3D window: the front-most polygon under the click, edge-on polygons blocking the
// edit tool's pick, and Select Color opening the colour picker on the picked polygon's colour.
#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "platform/dialog.h"
#include "shell/windarray.h"
#include "view3d/pick3d.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"
#include "modelcheck.h"

namespace {

struct Pick3D : shellFixture {
  viewScene* scene = nullptr;
  devTrans3* view = nullptr;
  int slot = -1;

  void SetUp() override {
    shellFixture::SetUp();
    plan* p = planOf(0);
    ASSERT_NE(p, nullptr);
    scene = new viewScene(p, 0);
    ASSERT_NE(scene->scenePlan, nullptr);
    view = cHeapNew(new devTrans3(400, 300), 1);
    slot = newChildWindow(scene, wA[0].master, view, 2);
    ASSERT_GE(slot, 0);
    scene->windowSlot = static_cast<int16>(slot);
    plat::pumpMessages();
    // The display list made below stands for the last load, which covered the whole window:
    // a pick reuses it rather than loading the model afresh.
    scene->sceneModel->lastSlot = scene->sceneSlot;
    scene->sceneModel->lastRect = RECT{-32000, -32000, 32000, 32000};
    // The window's first paint set the view's sub-pixel factor for its extent; the polygons below
    // are given in the view's own units. The view counts as drawn, so a pick keeps the factor.
    view->subPixel = devTrans3(400, 300).subPixel;
    view->takeStamp();
    // Nothing paints the window over the display list that the tests make by hand.
    ValidateRect(wA[slot].hWnd, nullptr);
  }
  // A polygon in device units (the view's sub-pixel factor applies), in the display list above
  // those added before; normal its device normal.
  surface* add(std::initializer_list<std::pair<int, int>> pts, BYTE colour = 40, int nx = 0, int ny = 0, int nz = 30000) {
    const int n = static_cast<int>(pts.size());
    std::vector<location3> v(static_cast<std::size_t>(n));
    std::vector<int16> e(static_cast<std::size_t>(n), 1);
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = location3(static_cast<float>(i), static_cast<float>(i * i), 0);
    surface* s = plan3D::makeGenSurf(scene->sceneModel, v.data(), e.data(), n, 0);
    s->partCode = 50;
    int i = 0;
    for (auto [x, y] : pts) s->devVerts()[i++] = devVert{static_cast<int16>(x), static_cast<int16>(y), 0};
    surfaceSetup(s);
    s->devNormal[0] = static_cast<int16>(nx);
    s->devNormal[1] = static_cast<int16>(ny);
    s->devNormal[2] = static_cast<int16>(nz);
    s->colorByte = colour;
    scene->displayList.pAdd(s);
    return s;
  }
  surface* pick(int x, int y, int any = 1) {
    reuseLoad();
    return scene->pickSurface(POINT{x, y}, any);
  }
  // The display list made here stands for the last load, which covered the whole window: a
  // pick reuses it rather than loading the model afresh.
  void reuseLoad() {
    scene->sceneModel->lastSlot = scene->sceneSlot;
    scene->sceneModel->lastRect = RECT{-32000, -32000, 32000, 32000};
  }
  // A click at (150, 150) in the window, answered by cancelling the colour picker should it open
  // (it is to show colour number 4); returns how many dialogs opened.
  std::size_t clickForColour() {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("ColorSetup", plat::DialogScript()
                                     .inspect([](HWND d) {
                                       char text[64] = "";
                                       GetDlgItemText(d, 12, text, sizeof text);
                                       EXPECT_STREQ(text, "Color No.:  4");
                                     })
                                     .click(IDCANCEL));
    const LPARAM lp = MAKELPARAM(150, 150);
    SendMessage(wA[slot].hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lp);
    SendMessage(wA[slot].hWnd, WM_LBUTTONUP, 0, lp);
    plat::pumpMessages();
    return dialogs.shown().size();
  }
};

TEST_F(Pick3D, AClickFindsTheTriangleUnderItAndNothingBesideIt) {
  surface* tri = add({{100, 100}, {300, 100}, {100, 300}});
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {
      {150, 150, true},   // well inside
      {110, 280, true},   // near the slanted edge's lower end
      {250, 250, false},  // inside the box, beyond the slanted edge
      {199, 199, true},   // just inside the slanted edge
      {99, 150, false},   // left of the box
      {150, 301, false},  // below the box
  };
  for (const Case& c : cases) EXPECT_EQ(pick(c.x, c.y) == tri, c.hit) << c.x << "," << c.y;
  EXPECT_EQ(modelCheck::check(*scene->sceneModel), "");
}

TEST_F(Pick3D, APointStraightBelowAVertexIsCountedOnce) {
  // A diamond: the pick column runs through its top and bottom vertices.
  surface* d = add({{200, 100}, {300, 200}, {200, 300}, {100, 200}});
  EXPECT_EQ(pick(200, 200), d);
  EXPECT_EQ(pick(200, 99), nullptr);
  EXPECT_EQ(pick(200, 301), nullptr);
  // A polygon with a vertical edge through the column.
  surface* sq = add({{400, 100}, {500, 100}, {500, 200}, {400, 200}});
  EXPECT_EQ(pick(450, 150), sq);
  EXPECT_EQ(pick(401, 150), sq);
  EXPECT_EQ(pick(499, 199), sq);
}

TEST_F(Pick3D, TheFrontMostPolygonWinsAndTheSubPixelFactorApplies) {
  view->subPixel = 4;
  surface* wallFace = add({{0, 0}, {1600, 0}, {1600, 1200}, {0, 1200}});
  surface* cabinetFront = add({{400, 400}, {800, 400}, {800, 800}, {400, 800}});
  EXPECT_EQ(pick(150, 150), cabinetFront) << "pixel (150, 150) is device (600, 600)";
  EXPECT_EQ(pick(50, 50), wallFace);
  EXPECT_EQ(pick(401, 100), nullptr) << "past the wall face";
}

TEST_F(Pick3D, ANearlyEdgeOnPolygonInFrontBlocksTheEditPickOnly) {
  surface* wallFace = add({{0, 0}, {400, 0}, {400, 300}, {0, 300}});
  surface* edgeOn = add({{100, 100}, {200, 100}, {200, 200}, {100, 200}}, 40, 30000, 0, 14000);
  EXPECT_EQ(pick(150, 150, 0), nullptr) << "|x| more than twice |z|";
  EXPECT_EQ(pick(150, 150, 1), edgeOn);
  EXPECT_EQ(pick(50, 50, 0), wallFace);
  edgeOn->devNormal[2] = 15000;  // exactly twice: it faces enough
  EXPECT_EQ(pick(150, 150, 0), edgeOn);
  edgeOn->devNormal[0] = 0;
  edgeOn->devNormal[1] = -30001;
  EXPECT_EQ(pick(150, 150, 0), nullptr);
}

TEST_F(Pick3D, TheColourNumberOfAColourByte) {
  const std::pair<int, int> cases[] = {{0, 0}, {7, 0}, {8, 1}, {171, 21}, {223, 27}, {224, 28}, {253, 57}, {254, -1}, {255, -1}};
  for (auto [byte, number] : cases) EXPECT_EQ(surfaceColorNumber(static_cast<BYTE>(byte)), number) << byte;
}

TEST_F(Pick3D, SelectColorOpensThePickerOnThePickedColourAndOutlinesOpenNothing) {
  plan* p = planOf(0);
  surface* s = add({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 21 * 8 + 5);
  surface* outline = add({{0, 0}, {50, 0}, {50, 50}, {0, 50}}, 254);
  (void)outline;
  makeSlotCurrent(&wA[slot]);
  vScene = scene;
  const int16 before = p->changeCount;
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("ColorSetup", plat::DialogScript()
                                     .inspect([](HWND d) {
                                       char text[64] = "";
                                       GetDlgItemText(d, 12, text, sizeof text);
                                       EXPECT_STREQ(text, "Color No.:  22");
                                     })
                                     .click(IDOK));
    surfColorPick(wA[slot].hWnd, POINT{200, 200});
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].problem, "");
  }
  EXPECT_EQ(p->changeCount, before + 1) << "the plan's colour was edited";
  EXPECT_EQ(s->colorByte, 21 * 8 + 5) << "the polygon keeps its colour number; the colour itself changed";
  {
    plat::ScriptedDialogs dialogs;
    surfColorPick(wA[slot].hWnd, POINT{25, 25});
    surfColorPick(wA[slot].hWnd, POINT{350, 350});
    EXPECT_TRUE(dialogs.shown().empty()) << "an outline or empty place opens nothing";
  }
  EXPECT_EQ(p->changeCount, before + 1);
  makeSlotCurrent(&wA[0]);
}

TEST_F(Pick3D, AClickInSelectColorModeInA3DWindowPicksItsColour) {
  SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[slot].hWnd), 0);
  command(422);
  EXPECT_EQ(cState, 422);
  plat::pumpMessages();
  // Made after the repaints of the activation and of the shading, which load the model afresh.
  view->subPixel = devTrans3(400, 300).subPixel;
  surface* s = add({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
  ValidateRect(wA[slot].hWnd, nullptr);
  reuseLoad();
  s->colorByte = 3 * 8;  // whatever the shading gave it
  EXPECT_EQ(clickForColour(), 1u);
  EXPECT_EQ(modelCheck::check(*scene->sceneModel), "");
}

}  // namespace

// A polygon not coloured yet has no colour of the plan to edit: the picker is not opened on some
// other colour, and the coloured polygon behind it is not picked instead.
TEST_F(Pick3D, SelectColorOnAPolygonNotColouredYetOpensNothing) {
  plan* p = planOf(0);
  add({{0, 0}, {400, 0}, {400, 300}, {0, 300}}, 21 * 8 + 5);
  add({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, 255);
  makeSlotCurrent(&wA[slot]);
  vScene = scene;
  const int16 before = p->changeCount;
  {
    plat::ScriptedDialogs dialogs;
    surfColorPick(wA[slot].hWnd, POINT{200, 200});
    EXPECT_TRUE(dialogs.shown().empty());
  }
  EXPECT_EQ(p->changeCount, before);
  {
    plat::ScriptedDialogs dialogs;
    dialogs.expect("ColorSetup", plat::DialogScript().click(IDCANCEL));
    surfColorPick(wA[slot].hWnd, POINT{50, 50});
    EXPECT_EQ(dialogs.shown().size(), 1u) << "beside it the coloured polygon opens the picker";
  }
  makeSlotCurrent(&wA[0]);
}

// With two 3D windows open, the one painted last has the current scene; a click in Select Color
// mode in the other window still picks among the polygons the clicked window shows.
TEST_F(Pick3D, SelectColorPicksInTheClickedWindowNotTheOnePaintedLast) {
  plan* p = planOf(0);
  auto* other = new viewScene(p, 0);  // the window slot deletes it with the window
  devTrans3* otherView = cHeapNew(new devTrans3(400, 300), 1);
  const int otherSlot = newChildWindow(other, wA[0].master, otherView, 2);
  ASSERT_GE(otherSlot, 0);
  other->windowSlot = static_cast<int16>(otherSlot);
  SendMessage(cG->hwndClient, WM_MDIACTIVATE, plat::handleWord(wA[slot].hWnd), 0);
  command(422);
  plat::pumpMessages();
  view->subPixel = devTrans3(400, 300).subPixel;
  surface* s = add({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
  ValidateRect(wA[slot].hWnd, nullptr);
  reuseLoad();
  s->colorByte = 3 * 8;
  vScene = other;  // as the other window's paint leaves it
  EXPECT_EQ(clickForColour(), 1u) << "the clicked window's polygon opens the picker";
  EXPECT_EQ(modelCheck::check(*scene->sceneModel), "");
}
