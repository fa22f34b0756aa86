// Editing items in a 3D window: a click on a window's or cabinet's face selects it with five
// handles, dragging them moves or resizes the item within the room around it, the plan and the
// model change on release and the window is painted again without a trace of the tool.
#include <cmath>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "cabinets/fireplacec.h"
#include "cabinets/stairs.h"
#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "items/baywindow.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "plan/room.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "platform/dialog.h"
#include "shell/windarray.h"
#include "view3d/edit3d.h"
#include "view3d/plan3d.h"
#include "view3d/surface.h"
#include "view3d/viewscene.h"
#include "../shell/shellfixture.h"
#include "modelcheck.h"

namespace {

struct Edit3D : shellFixture {
  plan* p = nullptr;
  wall* south = nullptr;  // the wall from (0, 0) to (240, 0)
  int southNo = -1;       // its number, which outlives the wall when an undo reloads the plan
  room* inside = nullptr;
  int slot = -1;
  viewScene* scene = nullptr;
  devTrans3* view = nullptr;

  void SetUp() override {
    shellFixture::SetUp();
    p = planOf(0);
    ASSERT_NE(p, nullptr);
    edit3dState::reset();
    south = stroke(0, 0, 240, 0);
    if (south) southNo = south->wallNo;
    stroke(240, 0, 240, 180);
    stroke(240, 180, 0, 180);
    stroke(0, 180, 0, 0);
    planCurrent();
    p->updateRooms(1);
    location in(120, 90);
    boolean created = bFalse;
    inside = p->setInSide(in, created, 1);
    ASSERT_NE(south, nullptr);
  }
  void TearDown() override {
    cState = 359;
    if (eState && slot >= 0 && wA[slot].hWnd) {
      makeSlotCurrent(&wA[slot]);
      abortItem(wA[slot].hWnd);
    }
    shellFixture::TearDown();
  }
  void planCurrent() {
    activateSlot(0);
  }
  wall* stroke(double x1, double y1, double x2, double y2) {
    return planWall(x1, y1, x2, y2);
  }
  nwindow* window(wall* w, double pos, double width) {
    auto* o = cHeapNew(new nwindow(pos, width, leftSide, w), 1);
    o->width = width;
    w->openAdd(o);
    w->regen = 1;
    return o;
  }
  door* addDoor(wall* w, double pos, double width) {
    auto* d = cHeapNew(new door(pos, width, leftSide, w, 335), 1);
    d->width = width;
    w->openAdd(d);
    w->regen = 1;
    return d;
  }
  // The overview window, active and current, painted.
  void overview() {
    planCurrent();
    command(418);
    plat::pumpMessages();
    int found = -1;
    for (int i = 0; i < kWindowSlots; ++i)
      if (wA[i].hWnd && wA[i].kind == 3) found = i;
    take(found);
  }
  // The 3D window of slot i active, current and painted, in the select mode.
  void take(int i) {
    slot = i;
    ASSERT_GE(slot, 1);
    scene = dynamic_cast<viewScene*>(wA[slot].mPlan);
    ASSERT_NE(scene, nullptr);
    view = scene->getDevTrans();
    ASSERT_NE(view, nullptr);
    in3D();
    UpdateWindow(wA[slot].hWnd);
    plat::pumpMessages();
    cState = 359;
  }
  // The elevation of the south wall, seen from inside the room.
  void elevation() {
    planCurrent();
    ASSERT_EQ(p->elevate(inside, location(120, 30)), 1);
    plat::pumpMessages();
    take(elevWindNo);
    ASSERT_EQ(scene->sceneModel->privateModel, 1);
  }
  // The middle along x of the window frames of the south wall's first opening in a model.
  double frameMiddle(plan3D& m) const {
    double lo = 1e9, hi = -1e9;
    surfScan ms(m);
    while (surface* s = ms.next())
      if (s->ownerNo == southNo && s->partCode == 41 && s->subIndex == 0)
        for (int k = 0; k < s->vertexCount; ++k)
          lo = std::min<double>(lo, s->modelVerts()[k].x), hi = std::max<double>(hi, s->modelVerts()[k].x);
    return (lo + hi) / 2;
  }
  void in3D() {
    activateSlot(slot);
  }
  HWND win() const { return wA[slot].hWnd; }
  // A point of the window where the front-most face that can be edited belongs to the item:
  // the middles of its surfaces' outlines, tried in turn.
  bool faceOf(int owner, int sub, int lo, int hi, POINT& at) {
    in3D();
    plan3D* m = scene->sceneModel;
    for (int i = 0; i <= m->lastIndex(); ++i) {
      surface* s = m->at(i);
      if (!s || s->ownerNo != owner || s->subIndex != sub || s->partCode < lo || s->partCode > hi) continue;
      double x = 0, y = 0;
      for (int k = 0; k < s->vertexCount; ++k) {
        float depth = 0;
        const location d = view->toDev(s->modelVerts()[k], depth);
        x += d.x, y += d.y;
      }
      const POINT c{static_cast<int>(std::lround(x / s->vertexCount)), static_cast<int>(std::lround(y / s->vertexCount))};
      const surface* hit = scene->pickSurface(c, 0);
      if (hit && hit->ownerNo == owner && hit->subIndex == sub && hit->partCode >= lo && hit->partCode <= hi) {
        at = c;
        return true;
      }
    }
    return false;
  }
  // Selects the item at the point as a click does; the tool.
  editSurface* select(POINT at) {
    in3D();
    press(win(), at);
    release(win(), at);
    plat::pumpMessages();
    return eState && eState->which() == cc::editSurface ? static_cast<editSurface*>(eState) : nullptr;
  }
  // A double click as the mouse sends it: press, release, double click, release.
  void doubleClick(POINT at) {
    in3D();
    press(win(), at);
    release(win(), at);
    SendMessage(win(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, at.y));
    release(win(), at);
    plat::pumpMessages();
  }
  // A drag of handle h by the given inches along the face (horizontal) or down it (vertical).
  void drag(editSurface* t, int h, double inches, bool vertical) {
    const POINT from{t->handles[h].x, t->handles[h].y};
    const editSurface::devStep v = vertical ? t->devVec[0] : t->devVec[2];
    const POINT to{static_cast<int>(std::lround(from.x + v.x * inches)), static_cast<int>(std::lround(from.y + v.y * inches))};
    in3D();
    press(win(), from);
    move(win(), POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    move(win(), to);
    release(win(), to);
    plat::pumpMessages();
  }
  std::vector<QRgb> image() {
    plat::pumpMessages();
    QImage* img = plat::backingImage(win());
    std::vector<QRgb> out;
    if (!img) return out;
    for (int y = 0; y < img->height(); ++y)
      for (int x = 0; x < img->width(); ++x) out.push_back(img->pixel(x, y));
    return out;
  }
  std::vector<QRgb> repainted() {
    InvalidateRect(win(), nullptr, TRUE);
    UpdateWindow(win());
    return image();
  }
  // A cabinet's front toward the viewer of the overview, its back near the far wall, where the
  // near wall hides nothing of it.
  void aim(cabinet* c) const {
    const vector3 v = view->viewVector;
    const bool alongX = std::fabs(v.x) > std::fabs(v.y);
    c->vector::x = alongX ? (v.x > 0 ? 1 : -1) : 0;
    c->vector::y = alongX ? 0 : (v.y > 0 ? 1 : -1);
    c->angle = 0;
    c->location::x = 120 - c->vector::x * 80;
    c->location::y = 90 - c->vector::y * 60;
  }
  // The window's screen direction in wall inches for a drag to the right.
  double rightward(const editSurface* t) const { return t->wallSide == 1 ? 1.0 : -1.0; }
};

TEST_F(Edit3D, AClickOnAWindowSelectsItAndDraggingTheCentreMovesItInPlanAndModel) {
  nwindow* w = window(south, 100, 36);
  overview();
  POINT at{};
  ASSERT_TRUE(faceOf(south->wallNo, 0, 40, 44, at)) << "a face of the window can be clicked";
  const std::vector<QRgb> before = image();
  editSurface* t = select(at);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getObject(), w);
  EXPECT_EQ(t->numHandles, 5);
  EXPECT_NE(image(), before) << "the handles and the outline show";
  const int16 changes = p->changeCount;
  const double sign = rightward(t);
  drag(t, 4, 10.5, false);
  EXPECT_EQ(eState, nullptr);
  EXPECT_NEAR(w->pos, 100 + 10 * sign, 1e-9);
  EXPECT_EQ(w->width, 36);
  EXPECT_EQ(p->changeCount, changes + 1) << "the model heard of the change once";
  // The window's frame stands where the window now is.
  EXPECT_NEAR(frameMiddle(*p->model3D), w->pos, 1.0);
  EXPECT_EQ(modelCheck::check(*p->model3D), "");
  const std::vector<QRgb> shown = image();
  EXPECT_EQ(shown, repainted()) << "no handle or outline is left on the screen";
  EXPECT_NE(shown, before) << "the window was painted again with the moved window";
}

TEST_F(Edit3D, AnEditInAWallElevationBuildsTheElevationAgain) {
  nwindow* w = window(south, 100, 36);
  elevation();
  EXPECT_NEAR(frameMiddle(*scene->sceneModel), 100, 1.0);
  POINT at{};
  ASSERT_TRUE(faceOf(south->wallNo, 0, 40, 44, at));
  editSurface* t = select(at);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->wallSide, 0) << "seen from the room, on the wall's left";
  drag(t, 4, 10.5, false);
  EXPECT_NEAR(w->pos, 90, 1e-9) << "to the right, seen from inside, is toward the wall's start";
  EXPECT_EQ(scene->sceneModel->modelState, 1) << "built again at the paint after the release";
  EXPECT_NEAR(frameMiddle(*scene->sceneModel), 90, 1.0);
  EXPECT_EQ(modelCheck::check(*scene->sceneModel), "");
  // Compared with a paint that builds the elevation again as well: the first drawing of a new
  // build may join a corner of the wall lines a pixel differently from later ones.
  const std::vector<QRgb> shown = image();
  scene->sceneModel->modelState = 0;
  EXPECT_EQ(shown, repainted()) << "nothing of the tool is left";
}

TEST_F(Edit3D, MovesStopAtTheFreeWallAndWidthsAtTheNearerNeighbourAndEightInches) {
  nwindow* w = window(south, 100, 36);
  overview();
  POINT at{};
  ASSERT_TRUE(faceOf(south->wallNo, 0, 40, 44, at));
  editSurface* t = select(at);
  ASSERT_NE(t, nullptr);
  const double sign = rightward(t);
  // The right handle outward by 3 inches: 6 inches wider about the same centre; inward by 20
  // (40 inches narrower) it stops at 8 inches.
  const double centre = w->pos;
  drag(t, 1, 3.5, false);
  EXPECT_NEAR(w->width, 42, 1e-9);
  EXPECT_NEAR(w->pos, centre, 1e-9);
  ASSERT_TRUE(faceOf(south->wallNo, 0, 40, 44, at));
  t = select(at);
  ASSERT_NE(t, nullptr);
  drag(t, 1, -40.5, false);
  EXPECT_NEAR(w->width, 8, 1e-9);
  EXPECT_NEAR(w->pos, centre, 1e-9);
  // A second window 20 inches (and the plan's window separation) beyond the first's edge, on the
  // side the drag goes to.
  const double gap = p->windSeparation / 16.0;
  w->width = 36;
  p->update3D(w, 1, 0);
  nwindow* other = window(south, 100 + sign * (18 + 20 + gap + 18), 36);
  p->update3D(nullptr, 2, 0);
  ASSERT_TRUE(faceOf(south->wallNo, sign > 0 ? 0 : 1, 40, 44, at));
  t = select(at);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->getObject(), w);
  drag(t, 4, 30.5, false);
  EXPECT_NEAR(w->pos, 100 + 20 * sign, 1e-9) << "30 inches asked, 20 free";
  EXPECT_EQ(other->pos, 100 + sign * (56 + gap));
}

TEST_F(Edit3D, ADoorsTopStopsAtTheLowerCeilingAndItsSillAtTheFloor) {
  inside->params.ceilingHeight = 90 * 16;
  door* d = addDoor(south, 120, 32);
  d->top = 80;
  overview();
  POINT at{};
  ASSERT_TRUE(faceOf(south->wallNo, 0, 40, 44, at));
  editSurface* t = select(at);
  ASSERT_NE(t, nullptr);
  drag(t, 2, -30.5, true);
  EXPECT_EQ(d->top, 90) << "the room's 90 inches are lower than the plan's 96";
  EXPECT_EQ(d->bottom, 0);
  ASSERT_TRUE(faceOf(south->wallNo, 0, 40, 44, at));
  t = select(at);
  ASSERT_NE(t, nullptr);
  drag(t, 2, 10.5, true);
  EXPECT_EQ(d->top, 80) << "down 10 inches";
  EXPECT_EQ(modelCheck::check(*p->model3D), "");
}

TEST_F(Edit3D, AFaceSeenNearlyEdgeOnCannotBeEdited) {
  window(south, 100, 36);
  overview();
  const vector3 kept = view->viewVector;
  location base[2] = {location(0, 0), location(100, 0)};
  // Degrees between the view's direction and the face's line, as seen from above.
  const std::pair<double, bool> cases[] = {{20, false}, {29, false}, {40, true}, {90, true}, {160, false}};
  for (auto [deg, ok] : cases) {
    const double r = deg * 3.14159265358979 / 180;
    view->viewVector = vector3(static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)), 0.5f);
    editSurface* t = editSurface::startEdit(win(), base, 80, 0);
    EXPECT_EQ(t != nullptr, ok) << deg;
    if (t) cHeapDelete(t);
  }
  view->viewVector = kept;
}

TEST_F(Edit3D, ADoubleClickOnAWindowOpensItsDialog) {
  window(south, 100, 36);
  overview();
  POINT at{};
  ASSERT_TRUE(faceOf(south->wallNo, 0, 40, 44, at));
  plat::ScriptedDialogs dialogs;
  dialogs.expect("WindowSpec", plat::DialogScript().click(IDCANCEL));
  doubleClick(at);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(eState, nullptr);
}

TEST_F(Edit3D, DeleteRemovesTheSelectedWindowFromThePlanAndTheModel) {
  window(south, 100, 36);
  overview();
  POINT at{};
  ASSERT_TRUE(faceOf(south->wallNo, 0, 40, 44, at));
  ASSERT_NE(select(at), nullptr);
  const int16 changes = p->changeCount;
  DoWMCommand(win(), cG->hInstance, 654);
  plat::pumpMessages();
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(south->openList.numNodes(), 0);
  EXPECT_EQ(p->changeCount, changes + 1);
  int frames = 0;
  surfScan ms(*p->model3D);
  while (surface* s = ms.next()) frames += s->ownerNo == south->wallNo && s->partCode == 41;
  EXPECT_EQ(frames, 0) << "the window's frame left the model";
  EXPECT_EQ(modelCheck::check(*p->model3D), "");
}

TEST_F(Edit3D, AFreeStandingFireplaceIsMovedByItsFront) {
  auto* fp = cHeapNew(new firePlaceC(location(120, 90), 48), 1);
  fp->listIndex = static_cast<int16>(p->cabList.pAdd(fp));
  overview();
  // Its front toward the viewer: the fireplace is turned until the front can be clicked.
  POINT at{};
  bool found = false;
  for (int turn = 0; turn < 2 && !found; ++turn) {
    aim(fp);
    if (turn) fp->vector::x = -fp->vector::x, fp->vector::y = -fp->vector::y;
    p->update3D(fp, 1, 0);
    p->update3D(fp, 2, 0);
    repainted();
    found = faceOf(fp->listIndex, 3, 39, 39, at);
  }
  ASSERT_TRUE(found) << "the fireplace's front can be clicked";
  const location before = *fp;
  editSurface* t = select(at);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->getObject(), fp);
  // Screen right on the front runs out of the fireplace's side 0.
  const vector right = fp->throughSide(0);
  drag(t, 4, 10.5, false);
  EXPECT_NEAR(fp->location::x - before.x, right.x * 10, 1e-6);
  EXPECT_NEAR(fp->location::y - before.y, right.y * 10, 1e-6);
  EXPECT_EQ(modelCheck::check(*p->model3D), "");
}

TEST_F(Edit3D, AnEditInTheOverviewIsUndoneFromThePlanWindow) {
  nwindow* w = window(south, 100, 36);
  p->planFlags = static_cast<uint16>(p->planFlags | 0x0002);
  overview();
  POINT at{};
  ASSERT_TRUE(faceOf(south->wallNo, 0, 40, 44, at));
  editSurface* t = select(at);
  ASSERT_NE(t, nullptr);
  drag(t, 4, 10.5, false);
  EXPECT_NE(w->pos, 100);
  EXPECT_TRUE(p->planFlags & 0x0001) << "the plan was saved for undo at the press";
  planCurrent();
  command(655);
  // The undone plan holds new items: the window at the old place.
  bool found = false;
  for (int i = 0; i <= p->wallArray.lastSlot(); ++i) {
    auto* wl = dynamic_cast<wall*>(p->wallArray.at(i));
    if (!wl) continue;
    plistScan os(wl->openList);
    while (lobject* o = os.next())
      if (o->which() == cc::nwindow && std::fabs(static_cast<opening*>(o)->pos - 100) < 1e-9) found = true;
  }
  EXPECT_TRUE(found);
  EXPECT_NEAR(frameMiddle(*p->model3D), 100, 1.0) << "the overview's model follows the undo";
  EXPECT_EQ(modelCheck::check(*p->model3D), "");
}

TEST_F(Edit3D, AnEditInTheOverviewIsUndoneFromTheOverview) {
  window(south, 100, 36);
  p->planFlags = static_cast<uint16>(p->planFlags | 0x0002);
  overview();
  POINT at{};
  ASSERT_TRUE(faceOf(southNo, 0, 40, 44, at));
  editSurface* t = select(at);
  ASSERT_NE(t, nullptr);
  drag(t, 4, 10.5, false);
  ASSERT_GT(std::fabs(frameMiddle(*p->model3D) - 100), 1.0);
  in3D();
  command(655);
  plat::pumpMessages();
  EXPECT_NEAR(frameMiddle(*p->model3D), 100, 1.0) << "the overview shows the plan as it was";
  EXPECT_EQ(modelCheck::check(*p->model3D), "");
  EXPECT_EQ(wA[slot].kind, 3) << "the overview stays open";
}

TEST_F(Edit3D, TabStepsThroughTheWindowsOfABayWindowAndThenSelectsNothing) {
  planCurrent();
  auto* bay = cHeapNew(new bayWindow(120, 60, rightSide, south), 1);
  ASSERT_GT(bay->width, 0.1);
  bay->top = 80, bay->bottom = 20;
  for (nwindow& win : bay->bayWinds) win.top = 80, win.bottom = 20;
  south->openAdd(bay);
  south->regen = 1;
  overview();
  POINT at{};
  const int index = south->openList.position(bay);
  bool found = false;
  for (int code = 40; code <= 44 && !found; ++code) found = faceOf(south->wallNo, index, code, code, at);
  ASSERT_TRUE(found) << "a face of the bay can be clicked";
  editSurface* t = select(at);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getObject(), bay);
  // Looked at square from outside, none of the bay's windows is seen within 30 degrees of edge-on.
  const vector3 kept = view->viewVector;
  view->viewVector = vector3(0.0f, -0.7071f, 0.7071f);
  std::vector<lobject*> stepped;
  for (int k = 0; k < 4; ++k) {
    DoWMCommand(win(), cG->hInstance, 650);
    plat::pumpMessages();
    stepped.push_back(eState ? eState->getObject() : nullptr);
  }
  int windows = 0;
  for (const nwindow& b : bay->bayWinds) windows += b.width > 1 ? 1 : 0;
  ASSERT_GE(windows, 1);
  for (int k = 0, j = 0; k < 3; ++k) {
    if (bay->bayWinds[k].width <= 1) continue;
    EXPECT_EQ(stepped[j], &bay->bayWinds[k]) << "step " << j;
    ++j;
  }
  EXPECT_EQ(stepped[windows], nullptr) << "after the last window nothing is selected";
  view->viewVector = kept;
}

TEST_F(Edit3D, ADoubleClickOnARailingWallOpensTheRailingDialog) {
  // Near the far wall, where the near wall hides nothing of it.
  wall* rail = stroke(0, 165, 240, 165);
  ASSERT_NE(rail, nullptr);
  rail->wallFlags = static_cast<BYTE>(rail->wallFlags | wfRailing);
  rail->regen = 1;
  overview();
  scene->displayed = static_cast<int16>(scene->displayed | 0x800);
  scene->clear();
  repainted();
  POINT at{};
  bool found = false;
  for (int sub = 0; sub < 256 && !found; ++sub) found = faceOf(rail->wallNo, sub, 40, 50, at);
  ASSERT_TRUE(found) << "the railing shows";
  plat::ScriptedDialogs dialogs;
  dialogs.expect("RailSpec", plat::DialogScript().click(IDCANCEL));
  doubleClick(at);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(eState, nullptr);
}

// Staircases are not built in 3D yet: the test gives one a face of its own in the model.
TEST_F(Edit3D, ADoubleClickOnAStaircaseOpensItsDialog) {
  overview();
  planCurrent();
  auto* flight = new stairSection();
  static_cast<pvector&>(*flight) = pvector(location(40, 150), location(200, 150), 1);
  flight->width = 36;
  stairCase* st = putInNewStaircase(flight, p);
  ASSERT_NE(st, nullptr);
  ASSERT_GE(st->stairNo, 0);
  in3D();
  // A panel in the middle of the room across the view, reaching high over the walls, where nothing
  // hides its middle (both windings: the one seen from behind is not drawn).
  const bool alongX = std::fabs(view->viewVector.x) > std::fabs(view->viewVector.y);
  const location a = alongX ? location(120, 75) : location(105, 90), b = alongX ? location(120, 105) : location(135, 90);
  location3 v[4] = {location3(a, 0), location3(b, 0), location3(b, 220), location3(a, 220)};
  int16 e[4] = {1, 1, 1, 1};
  for (int reverse = 0; reverse < 2; ++reverse) {
    surface* sf = plan3D::makeGenSurf(p->model3D, v, e, 4, reverse);
    ASSERT_NE(sf, nullptr);
    sf->partCode = 53;
    sf->ownerNo = st->stairNo;
    sf->subIndex = 0;
    sf->colorByte = 80;
  }
  scene->displayed = static_cast<int16>(scene->displayed | 0x800);
  scene->clear();
  repainted();
  POINT at{};
  ASSERT_TRUE(faceOf(st->stairNo, 0, 53, 53, at)) << "the staircase shows";
  plat::ScriptedDialogs dialogs;
  dialogs.expect("StairSetup", plat::DialogScript().click(IDCANCEL));
  cState = 359;
  doubleClick(at);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(eState, nullptr) << "the staircase's tool went with its dialog";
}

// Cabinets are not built in 3D yet: the test gives one a front face of its own in the model.
struct Edit3DCab : Edit3D {
  cabinet* cab = nullptr;
  int cabNo = -1;

  void SetUp() override {
    Edit3D::SetUp();
    cab = cHeapNew(new cabinet(location(120, 90), 30, 24, 36), 1);
    cabNo = p->cabList.pAdd(cab);
    cab->listIndex = static_cast<int16>(cabNo);
  }
  // The cabinet's front toward the viewer of the overview.
  void faceViewer() {
    aim(cab);
    scene->displayed = static_cast<int16>(scene->displayed | 0x20 | 0x80 | 0x100);
  }
  // A face of the cabinet in the model (side 0 to 3, 8 the top) and the window painted again.
  void face(int sub) {
    location a, b;
    if (sub == 8) {
      a = cab->getSide(3).getLoc(startEnd);
      b = cab->getSide(3).getLoc(endEnd);
    } else {
      a = cab->getSide(sub).getLoc(endEnd);
      b = cab->getSide(sub).getLoc(startEnd);
    }
    const float top = cab->topHeight / 16.0f;
    location3 v[4] = {location3(a, 0), location3(b, 0), location3(b, top), location3(a, top)};
    if (sub == 8) {
      const location c = cab->getSide(2).getLoc(startEnd), d = cab->getSide(2).getLoc(endEnd);
      v[0] = location3(a, top), v[1] = location3(b, top), v[2] = location3(c, top), v[3] = location3(d, top);
    }
    int16 e[4] = {1, 1, 1, 1};
    // Both windings: the one seen from behind is not drawn.
    for (int reverse = 0; reverse < 2; ++reverse) {
      surface* s = plan3D::makeGenSurf(p->model3D, v, e, 4, reverse);
      ASSERT_NE(s, nullptr);
      s->partCode = static_cast<BYTE>(sub == 8 ? 34 : 31);
      s->ownerNo = static_cast<int16>(cabNo);
      s->subIndex = static_cast<BYTE>(sub);
      s->colorByte = 80;
    }
    scene->clear();
    InvalidateRect(win(), nullptr, TRUE);
    UpdateWindow(win());
    plat::pumpMessages();
  }
};

TEST_F(Edit3DCab, ACabinetsWidthGoesByItsStepAndItsHeightByWholeInchesDownToOne) {
  overview();
  faceViewer();
  face(3);
  POINT at{};
  ASSERT_TRUE(faceOf(cabNo, 3, 31, 31, at)) << "the front can be clicked";
  editSurface* t = select(at);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->getObject(), cab);
  double step = 1, mn = 0, mx = 0;
  cab->getWidthVals(step, mn, mx);
  // The right handle out by a step and a half: one step wider.
  drag(t, 1, step * 1.5, false);
  EXPECT_EQ(cab->width, 30 + step);
  // The top down by 40 inches of a 36-inch cabinet: 1 inch is left.
  face(3);
  ASSERT_TRUE(faceOf(cabNo, 3, 31, 31, at));
  t = select(at);
  ASSERT_NE(t, nullptr);
  drag(t, 2, 40.5, true);
  EXPECT_EQ(cab->topHeight, 16) << "never below 1 inch";
  EXPECT_EQ(cab->bottomHeight, 0);
}

TEST_F(Edit3DCab, OnAnEndFaceTheSideHandlesMakeTheCabinetDeeperAtTheFrontOrAtTheBack) {
  overview();
  faceViewer();
  // Turned a quarter, so that its left end faces the viewer.
  const double tx = cab->vector::x, ty = cab->vector::y;
  cab->vector::x = ty;
  cab->vector::y = -tx;
  ASSERT_NEAR(cab->throughSide(0).x, tx, 1e-9);
  ASSERT_NEAR(cab->throughSide(0).y, ty, 1e-9);
  struct Case {
    int handle;
    bool frontMoves;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& c : cases) {
    const location back = *cab;
    const location front = cab->getLoc(endEnd);
    const double depth = cab->length;
    face(0);
    POINT at{};
    ASSERT_TRUE(faceOf(cabNo, 0, 31, 31, at)) << "the end can be clicked";
    editSurface* t = select(at);
    ASSERT_NE(t, nullptr);
    // Outward: left for the front's handle, right for the back's.
    drag(t, c.handle, c.handle == 0 ? -3.5 : 3.5, false);
    EXPECT_NEAR(cab->length, depth + 3, 1e-9) << c.handle;
    const location nowBack = *cab, nowFront = cab->getLoc(endEnd);
    if (c.frontMoves) {
      EXPECT_NEAR(nowBack.x, back.x, 1e-9);
      EXPECT_NEAR(nowBack.y, back.y, 1e-9);
    } else {
      EXPECT_NEAR(nowFront.x, front.x, 1e-9) << "the back went out, the front stayed";
      EXPECT_NEAR(nowFront.y, front.y, 1e-9);
    }
  }
}

TEST_F(Edit3DCab, ACabinetMovedTowardItsRunPushesTheRunAlong) {
  overview();
  faceViewer();
  // A second cabinet fitted against the first one's right end (side 1).
  const vector out = cab->throughSide(1);
  auto* next = cHeapNew(new cabinet(location(cab->location::x + out.x * 30, cab->location::y + out.y * 30), 30, 24, 36), 1);
  next->vector::x = cab->vector::x;
  next->vector::y = cab->vector::y;
  next->angle = cab->angle;
  next->listIndex = static_cast<int16>(p->cabList.pAdd(next));
  cab->connect[1] = next;
  cab->connectSide[1] = leftSide;
  next->connect[0] = cab;
  next->connectSide[0] = rightSide;
  face(3);
  POINT at{};
  ASSERT_TRUE(faceOf(cabNo, 3, 31, 31, at));
  editSurface* t = select(at);
  ASSERT_NE(t, nullptr);
  const location a = *cab, b = *next;
  // Seen from the front, the right end (side 1) is on the screen's left.
  drag(t, 4, -10.5, false);
  EXPECT_NEAR(cab->location::x - a.x, out.x * 10, 1e-6);
  EXPECT_NEAR(cab->location::y - a.y, out.y * 10, 1e-6);
  EXPECT_NEAR(next->location::x - b.x, out.x * 10, 1e-6) << "the run went along";
  EXPECT_NEAR(next->location::y - b.y, out.y * 10, 1e-6);
  EXPECT_EQ(cab->connect[1], next) << "still fitted together";
}

TEST_F(Edit3DCab, TheTopOfACabinetSelectsNothingAndASofaOnlyMoves) {
  overview();
  faceViewer();
  face(8);
  POINT at{};
  ASSERT_TRUE(faceOf(cabNo, 8, 34, 34, at));
  EXPECT_EQ(select(at), nullptr) << "a counter top or a cabinet's floor gives no tool";
  EXPECT_EQ(eState, nullptr);
  // A piece of furniture: sized only while the plan allows it.
  auto* sofa = new fixtHeader();
  sofa->type = 120;
  sofa->flags = 0;
  cab->fixture = sofa;
  p->planFlags = static_cast<uint16>(p->planFlags & ~0x0004);
  face(3);
  ASSERT_TRUE(faceOf(cabNo, 3, 31, 31, at));
  editSurface* t = select(at);
  ASSERT_NE(t, nullptr);
  for (int h = 0; h < 4; ++h) EXPECT_EQ(t->handles[h].kind, 10) << h;
  EXPECT_EQ(t->handles[4].kind, 1);
  abortItem(win());
  p->planFlags = static_cast<uint16>(p->planFlags | 0x0004);
  ASSERT_TRUE(faceOf(cabNo, 3, 31, 31, at));
  t = select(at);
  ASSERT_NE(t, nullptr);
  for (int h = 0; h < 5; ++h) EXPECT_EQ(t->handles[h].kind, 1) << h;
}

}  // namespace
