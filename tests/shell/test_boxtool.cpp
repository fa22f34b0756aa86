// The box and polygon tools driven through a plan window: a new box dragged out in its mode
// beside a wall or free, at a standard angle, deleted when too small; side and whole drags of an
// existing box within the free room and on the grid; a polygon edge held at its limits, closed
// at the release, the polygon deleted when it collapses; outlines that leave no trace.
#include <QImage>
#include <cmath>
#include <iterator>
#include <vector>

#include "cabinets/editbox.h"
#include "shellfixture.h"

namespace {

// Drives the box and polygon tools with mouse messages sent to the first plan window, then reads
// the outcome from the plan's stairParts list. New shapes come from command 541 or from create;
// existing ones are added to the list by the test, given a tool through startEdit and select, and
// dragged by a handle. Slot 0 has to be the current window before a handle drag, because that
// converts through the global conv. Expected values allow for whole-pixel mouse positions and,
// with snapUnit at 16, for a grid of one inch.
struct BoxTool : shellFixture {
  plan* pl() { return planOf(0); }
  HWND win() { return wA[0].hWnd; }
  box2* onlyBox() {
    // Looks at the first part alone and gives null when the list is empty or that part is no box2,
    // so callers assert on the result before using it.
    alistScan s(pl()->stairParts);
    return dynamic_cast<box2*>(s.next());
  }
  int parts() { return pl()->stairParts.numNodes(); }
  // A straight wall of the plan along y = at, from x = -200 to 300.
  wall* wallAt(double at) {
    makeSlotCurrent(&wA[0]);
    return FormNewWall(nullptr, location(-200.0, at), location(300.0, at), 1, 3.0, pl()->snapDist, 0, nullptr);
  }
  // A drag in plan inches through the window's own view, with the shell driving the tool.
  void drag(double x0, double y0, double x1, double y1, WPARAM keys = MK_LBUTTON) {
    HWND w = win();
    press(w, dev(0, x0, y0), keys);
    // The last of the four moves is already at the end point, so the release adds no further
    // movement. From x = 20 to 56 the moves are at 29, 38, 47 and 56.
    for (int k = 1; k <= 4; ++k) move(w, dev(0, x0 + (x1 - x0) * k / 4, y0 + (y1 - y0) * k / 4));
    release(w, dev(0, x1, y1));
    plat::pumpMessages();
  }
  // The tool of the shape selected as the shell selects tools, ready for a press on a handle.
  void select(editGen* t) {
    ASSERT_TRUE(t);
    t->armed = 1;
    t->slot = 0;
    eState = t;
  }
  POINT handle(editGen* t, int i) { return POINT{t->handles[i].x, t->handles[i].y}; }
  void dragHandle(editGen* t, int i, double dx, double dy, WPARAM keys = MK_LBUTTON) {
    const POINT a = handle(t, i);
    // The handle is kept in device pixels. Taking it back to plan inches gives the start that dx
    // and dy are added to, so the drag is measured from where the handle really is.
    const location at = static_cast<devTrans*>(conv)->toLog(location(a.x, a.y));
    HWND w = win();
    press(w, a, keys);
    for (int k = 1; k <= 4; ++k) move(w, dev(0, at.x + dx * k / 4, at.y + dy * k / 4));
    release(w, dev(0, at.x + dx, at.y + dy));
    plat::pumpMessages();
  }
};

TEST_F(BoxTool, ADragBesideAWallMakesABoxAgainstItsFace) {
  wall* w = wallAt(0);
  ASSERT_TRUE(w);
  pl()->snapUnit = 16;
  command(541);
  ASSERT_EQ(cState, 541);
  // The wall is 3 inches thick on either side of y = 0, so its face is at -3 and this line runs
  // one inch off it. The box is expected to close that inch.
  drag(20, -4, 56, -4);
  ASSERT_EQ(parts(), 1);
  box2* b = onlyBox();
  ASSERT_TRUE(b);
  EXPECT_DOUBLE_EQ(b->width, 12.0);
  // 36 inches as the window's pixels carry them, to a whole inch.
  const devTrans* v = static_cast<devTrans*>(wA[0].conv);
  const POINT a = dev(0, 20, -4), c = dev(0, 56, -4);
  // dev cuts each point to a whole pixel, so the drag the tool sees is not exactly 36 inches. The
  // length is compared with this distance, rounded to the grid, rather than with 36.
  const double reached = v->toLog(location(c.x, c.y)).x - v->toLog(location(a.x, a.y)).x;
  ASSERT_NEAR(reached, 36, 1.0);
  EXPECT_NEAR(b->length, std::round(reached), 1e-9);
  EXPECT_EQ(b->getAngle(), 1);
  EXPECT_NEAR(b->getSide(0).location::y, -w->halfthick(1), 1e-6) << "the near long side on the wall face";
  EXPECT_EQ(b->sideWall[0], w->wallNo);
  EXPECT_EQ(eMove, nullptr);
}

TEST_F(BoxTool, ADragAwayFromWallsIsCentredOnTheDragLine) {
  wallAt(0);
  pl()->snapUnit = 16;
  command(541);
  drag(20, -40, 56, -40);
  box2* b = onlyBox();
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->location::y, -40, 0.6) << "on the grid, not moved to a wall";
  // Side 0 lies half the 12-inch width from the box's location, so the location runs along the
  // centre line, which is the drag line when no wall is near.
  EXPECT_NEAR(b->getSide(0).location::y - b->location::y, 6, 1e-9);
  // A side that touches no wall holds -1 where it would otherwise hold the wall's number.
  for (int s = 0; s < 4; ++s) EXPECT_EQ(b->sideWall[s], -1);
}

TEST_F(BoxTool, ADragAtFortyDegreesMakesABoxAtFortyFive) {
  pl()->snapUnit = 16;
  command(541);
  const double r = 40 * M_PI / 180;
  // 40 degrees is 5 away from 45 and 40 away from 0, so 45 is the nearer standard angle; its
  // cosine and sine are both the square root of 0.5.
  drag(0, -100, 60 * std::cos(r), -100 + 60 * std::sin(r));
  box2* b = onlyBox();
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->vector::x, std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(b->vector::y, std::sqrt(0.5), 1e-6);
  EXPECT_NE(b->getAngle(), 0);
}

TEST_F(BoxTool, ABoxReleasedShorterThanAnInchIsNotKept) {
  pl()->snapUnit = 0;
  command(541);
  // This is pixels per inch, so one pixel is 1 / scale inches: at 2 pixels to the inch the drag
  // below would be half an inch long.
  const double scale = static_cast<devTrans*>(wA[0].conv)->devOvrLog();
  ASSERT_GT(scale, 1.0) << "a pixel is less than an inch";
  // One pixel along: as little as the window can show.
  const POINT a = dev(0, 0, -100);
  press(win(), a);
  move(win(), POINT{a.x + 1, a.y});
  release(win(), POINT{a.x + 1, a.y});
  plat::pumpMessages();
  EXPECT_EQ(parts(), 0);
  EXPECT_EQ(eMove, nullptr);
}

TEST_F(BoxTool, AShapeWhoseDragWasAbandonedIsNotLeftBehind) {
  makeSlotCurrent(&wA[0]);
  editBox* t = editBox::create(541, 12.0);
  EXPECT_EQ(parts(), 1) << "the new shape is in the stair parts while it is made";
  ASSERT_TRUE(t->initEdit(win(), 0, MAKELPARAM(dev(0, 0, -100).x, dev(0, 0, -100).y)));
  // No button-up message follows in this test, so the mouse capture is given back by hand before
  // the tool goes.
  ReleaseCapture();
  cHeapDelete(t);  // the tool goes without a release, as an aborted drag ends
  EXPECT_EQ(parts(), 0);
}

TEST_F(BoxTool, ASideDragStopsAtTheFreeRoomAndTheShapeSnapsToTheFace) {
  wall* w = wallAt(-60);  // face at y = -57
  ASSERT_TRUE(w);
  pl()->snapUnit = 16;
  makeSlotCurrent(&wA[0]);
  box2* b = cHeapNew(new box2(), 85);
  // Only the pvector part of the box is assigned: start at (0, -40), direction (1, 0), length 36
  // and angle code 1. The width is a field of the box itself and is set separately.
  static_cast<pvector&>(*b) = pvector(location(0.0, -40.0), vector(1, 0, 36, 1));
  b->width = 12;
  pl()->stairParts.pAdd(b);
  location at(18.0, -46.0);
  auto* t = editBox::startEdit(at, 541);
  select(t);
  // The box is 12 wide about y = -40, so side 1 is at -46. From there to the wall face at -57 are
  // 11 inches. Side 0 faces away from the wall and has no limit.
  EXPECT_NEAR(t->room[1], 11, 1e-9);
  EXPECT_EQ(t->roomWall[1], w);
  EXPECT_EQ(t->room[0], editBox::kNoLimit);
  dragHandle(t, 1, 0, -30);
  EXPECT_NEAR(b->getSide(1).location::y, -57, 1e-9);
  // The drag asks for 30 inches but gets the 11 that are free: 12 + 11 = 23.
  EXPECT_NEAR(b->width, 23, 1e-9);
  EXPECT_EQ(b->sideWall[1], w->wallNo);
  EXPECT_EQ(eState, nullptr);
  EXPECT_EQ(eMove, nullptr);
}

TEST_F(BoxTool, AWholeDragGoesAlongTheLargerMoveOrBothWaysWithCtrl) {
  pl()->snapUnit = 16;
  makeSlotCurrent(&wA[0]);
  box2* b = cHeapNew(new box2(), 85);
  static_cast<pvector&>(*b) = pvector(location(0.0, -40.0), vector(1, 0, 36, 1));
  b->width = 12;
  pl()->stairParts.pAdd(b);
  location at(18.0, -34.0);
  auto* t = editBox::startEdit(at, 541);
  select(t);
  dragHandle(t, 4, 20, 3);
  EXPECT_NEAR(b->location::y, -40, 1e-9) << "across is the smaller move";
  EXPECT_NEAR(b->location::x, std::round(b->location::x), 1e-9) << "on the grid";
  EXPECT_NEAR(b->location::x, 20, 1.0);
  // The box now starts near x = 20, so the point at x = 18 lies about 2 inches beyond its end, and
  // startEdit still has to find the box from there.
  auto* u = editBox::startEdit(at, 541);
  select(u);
  // With Ctrl both parts of the move count: 9 inches down takes the box from y = -40 to about -49,
  // while the 7 inches along are kept too.
  dragHandle(u, 4, 7, -9, MK_LBUTTON | MK_CONTROL);
  EXPECT_NEAR(b->location::y, -49, 1.0);
  EXPECT_NEAR(b->location::y, std::round(b->location::y), 1e-9);
  EXPECT_NEAR(b->location::x, std::round(b->location::x), 1e-9);
}

TEST_F(BoxTool, HandlesSitOnTheSidesAndAShrunkenSideHasNone) {
  makeSlotCurrent(&wA[0]);
  box2* b = cHeapNew(new box2(), 85);
  static_cast<pvector&>(*b) = pvector(location(0.0, -40.0), vector(1, 0, 36, 1));
  b->width = 0.05;
  pl()->stairParts.pAdd(b);
  location at(18.0, -40.0);
  auto* t = editBox::startEdit(at, 541);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->numHandles, 6);
  EXPECT_EQ(t->handles[2].kind, 10) << "the ends are 0.05 inch";
  EXPECT_EQ(t->handles[3].kind, 10);
  EXPECT_EQ(t->handles[0].kind, 1);
  EXPECT_EQ(t->handles[0].help, 157);
  EXPECT_EQ(t->handles[4].help, 156);
  EXPECT_EQ(t->handles[5].kind, 2);
  // The middle of the box: half of the 36-inch length along, on the centre line. Handle 4 is the
  // one that drags the whole box.
  const POINT mid = dev(0, 18, -40);
  EXPECT_NEAR(t->handles[4].x, mid.x, 1);
  EXPECT_NEAR(t->handles[4].y, mid.y, 1);
  // This tool was never handed to the shell through eState, so the test deletes it.
  cHeapDelete(t);
}

TEST_F(BoxTool, OutlinesLeaveNoTrace) {
  makeSlotCurrent(&wA[0]);
  HWND w = win();
  plat::pumpMessages();
  QImage* img = plat::backingImage(w);
  ASSERT_TRUE(img);
  // A copy of the pixels is needed, because the drawing below changes the image that img points
  // to.
  const QImage before = img->copy();
  box2 b;
  static_cast<pvector&>(b) = pvector(location(0.0, -40.0), vector(1, 0, 36, 1));
  b.width = 0.9;
  b.tdraw(w, 0);
  EXPECT_EQ(*img, before) << "too narrow to draw";
  b.width = 12;
  b.tdraw(w, 0);
  EXPECT_NE(*img, before);
  // Drawing the same outline a second time takes it off again, so draws have to come in pairs with
  // the box unchanged between them.
  b.tdraw(w, 0);
  EXPECT_EQ(*img, before);
}

struct PolyTool : BoxTool {
  // A 36-inch square whose edges each start where the one before ends: up the left side, along y =
  // -44, down the right side and back along y = -80. Edge 2 is therefore the right side, at x =
  // 36.
  polyVector* square() {
    makeSlotCurrent(&wA[0]);
    const pvector lines[4] = {pvector(location(0.0, -80.0), vector(0, 1, 36, 2)),
                              pvector(location(0.0, -44.0), vector(1, 0, 36, 1)),
                              pvector(location(36.0, -44.0), vector(0, -1, 36, -2)),
                              pvector(location(36.0, -80.0), vector(-1, 0, 36, -1))};
    auto* g = cHeapNew(new polyVector(lines, 4, 1), 86);
    pl()->stairParts.pAdd(g);
    return g;
  }
};

TEST_F(PolyTool, AnEdgeDraggedPastItsLimitStopsThereAndComesBack) {
  pl()->snapUnit = 16;
  polyVector* g = square();
  // One inch outside the right side, near enough for startEdit to pick that edge.
  location at(37.0, -60.0);
  editPoly* t = editPoly::startEdit(at, 541);
  select(t);
  EXPECT_EQ(t->which(), 65);
  HWND w = win();
  const POINT a = handle(t, 2);
  press(w, a);
  move(w, dev(0, -30, -60));  // 66 inches in: the limit is 36
  EXPECT_NEAR(g->edge(2)->location::x, 0, 1e-9);
  move(w, dev(0, 10.2, -60));
  EXPECT_NEAR(g->edge(2)->location::x, 10, 1e-9) << "back, on the grid";
  release(w, dev(0, 10.2, -60));
  plat::pumpMessages();
  EXPECT_EQ(polyFaults(*g, 1.0), "");
  EXPECT_EQ(parts(), 1);
}

TEST_F(PolyTool, AnEdgeIsNotDraggedAcrossAFarPartOfTheRing) {
  pl()->snapUnit = 16;
  makeSlotCurrent(&wA[0]);
  // A notch from the top with a tongue of the ring inside it; edge 6 is the notch's right side.
  const location pts[] = {{0, -80}, {0, -50}, {20, -50}, {20, -60}, {5, -60},
                          {5, -70}, {35, -70}, {35, -50}, {50, -50}, {50, -80}};
  std::vector<pvector> lines;
  for (std::size_t i = 0; i < std::size(pts); ++i) {
    const location a = pts[i], b = pts[(i + 1) % std::size(pts)];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // Each edge gets a unit direction, its length and the code of its axis. Edge 6 from (35, -70)
    // to (35, -50) has dx = 0 and dy = 20, which gives (0, 1), length 20 and code 2.
    lines.emplace_back(a, vector(dx / len, dy / len, len, dx > 0 ? 1 : dx < 0 ? -1 : dy > 0 ? 2 : -2));
  }
  auto* g = cHeapNew(new polyVector(lines.data(), static_cast<int>(lines.size()), 1), 86);
  pl()->stairParts.pAdd(g);
  location at(36.0, -60.0);
  editPoly* t = editPoly::startEdit(at, 541);
  select(t);
  HWND w = win();
  press(w, handle(t, 6));
  // Edge 5 below runs back to x = 5, so the neighbours alone would let edge 6 reach 10. The tongue
  // ends at x = 20, between y = -60 and -50, and stops it first.
  move(w, dev(0, 10, -60));  // through the tongue, within the neighbours' reach
  EXPECT_NEAR(g->edge(6)->location::x, 20, 1e-6) << "held at the tongue's end";
  move(w, dev(0, 28.2, -60));
  EXPECT_NEAR(g->edge(6)->location::x, 28, 1e-9) << "back, on the grid";
  move(w, dev(0, 10, -60));
  release(w, dev(0, 10, -60));
  plat::pumpMessages();
  EXPECT_NEAR(g->edge(6)->location::x, 20, 1e-6);
  EXPECT_EQ(polyFaults(*g, 1.0), "");
  EXPECT_EQ(parts(), 1);
}

TEST_F(PolyTool, ASquareDraggedFlatIsDeletedAtTheRelease) {
  pl()->snapUnit = 16;
  polyVector* g = square();
  location at(37.0, -60.0);
  editPoly* t = editPoly::startEdit(at, 541);
  select(t);
  HWND w = win();
  press(w, handle(t, 2));
  move(w, dev(0, -30, -60));
  release(w, dev(0, -30, -60));
  plat::pumpMessages();
  // The polygon is deleted by the release, so g must not be read from here on.
  EXPECT_EQ(parts(), 0) << "a square dragged flat is gone";
  (void)g;
}

TEST_F(PolyTool, NoPolygonNearNoTool) {
  square();
  location far(80.0, -60.0);
  EXPECT_EQ(editPoly::startEdit(far, 541), nullptr);
  editPoly* t = editPoly::create(541);
  // A tool from create has no polygon yet, and a press with none to start is answered with null;
  // the tool stays the test's to delete.
  EXPECT_EQ(t->initEdit(win(), 0, MAKELPARAM(10, 10)), nullptr);
  cHeapDelete(t);
}

}  // namespace
