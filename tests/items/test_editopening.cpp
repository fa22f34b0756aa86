// The opening edit tool in wall terms: limits, slides, resizes, swings and the refusals.
#include <gtest/gtest.h>

#include "../plan/planfixture.h"
#include "items/door.h"
#include "items/editopening.h"
#include "items/nwindow.h"
#include "openingcheck.h"
#include "geometry/graphics.h"
#include "plan/planalloc.h"

namespace {

// Drives the edit tool without a mouse, on one wall of 300 along x with no rooms beside it. A test
// grabs an opening, calls initEdit2D, drags with execEdit2D, releases, and deletes the tool
// itself.
struct toolFixture : planFixture {
  wall* w = nullptr;
  toolFixture() {
    p.roomDefaults.trimWidth = 40;
    w = stroke(0, 0, 300, 0);
  }
  // Handle 0 is the start end, 1 the other end, 2 the whole opening and 3 the swing. The opening
  // is passed to checkOpening so that it does not limit its own free stretch.
  editOpening* grab(opening* o, int handle) {
    double lo = 0, hi = 0;
    w->checkOpening(o, o->pos, lo, hi, 0);
    editOpening* t = new editOpening(w, o, lo, hi);
    t->grabbed = static_cast<int16>(handle);
    return t;
  }
  // A release after a drag from the opening's centre to a point along and across the wall.
  void release(editOpening* t, double along, double across) {
    const location c = w->locAlong(t->item->pos, startEnd);
    // For the swing handle the press point is left as initEdit2D set it, since the drag is
    // measured from there.
    if (t->grabbed < 3) t->pressPoint = c;
    // A positive distance across means to the right of the wall, which is negative y for a wall
    // running along x.
    t->currentPoint = location(c.x + along, c.y - across);
    t->finishEdit(nullptr);
  }
};

}  // namespace

TEST(EditOpening, SlidingSnapsToTheGridAndStaysInTheFreeStretch) {
  toolFixture f;
  nwindow* n = new nwindow();
  n->pos = 100, n->width = 36;
  f.w->openAdd(n);
  editOpening* t = f.grab(n, 2);
  ASSERT_EQ(t->initEdit2D(), 0);
  EXPECT_EQ(t->snapOn, 1);
  t->execEdit2D(10.3, 0);
  EXPECT_DOUBLE_EQ(n->pos, 110);
  EXPECT_EQ(n->editState, 1);
  t->execEdit2D(1000, 0);
  // The free stretch ends 5.5 before the wall's end and half the window is 18, so the centre stops
  // at 276.5, whatever the snapping would give.
  EXPECT_DOUBLE_EQ(n->pos, 300 - 5.5 - 18);
  f.release(t, 10, 0);
  delete t;
  EXPECT_EQ(n->editState, 0);
  EXPECT_EQ(openingCheck::check(f.p), "");
}

TEST(EditOpening, AnEndDraggedSidewaysKeepsTheWidthAndAnEndPulledShutDeletesTheDoor) {
  toolFixture f;
  door* d = new door(100, 36, onLine, f.w, 335);
  f.w->openAdd(d);
  ASSERT_DOUBLE_EQ(d->width, 30);
  editOpening* t = f.grab(d, 1);
  ASSERT_EQ(t->initEdit2D(), 0);
  EXPECT_EQ(t->snapOn, 0) << "resizing by an end does not snap";
  // Moved 4 along and 20 across, the drag is mainly sideways, so it does not count as a resize.
  t->execEdit2D(-4, 20);
  EXPECT_DOUBLE_EQ(d->width, 30);
  t->execEdit2D(-2, 0);
  EXPECT_DOUBLE_EQ(d->width, 26);
  delete t;
  // Shrunk to nothing on a plan wall: the door goes.
  d->width = 0.05;
  t = f.grab(d, 0);
  t->initEdit2D();
  // The release deletes the door itself, so d must not be used after this; the tool shows it by a
  // null item.
  f.release(t, 5, 0);
  EXPECT_EQ(t->item, nullptr);
  EXPECT_EQ(f.w->openList.numNodes(), 0);
  delete t;
}

TEST(EditOpening, AWidthIsNeverDraggedAbove288Inches) {
  planFixture f;
  wall* w = f.stroke(0, 0, 1000, 0);
  nwindow* n = openingCheck::addWindow(w, 500, 200);
  double lo = 0, hi = 0;
  w->checkOpening(n, n->pos, lo, hi, 0);
  editOpening t(w, n, lo, hi);
  t.grabbed = 1;
  ASSERT_EQ(t.initEdit2D(), 0);
  // The wall leaves plenty of room and 200 more would give at least 400, so only the cap on the
  // width can hold it back.
  t.execEdit2D(200, 0);
  EXPECT_LE(n->width, 288);
}

TEST(EditOpening, ClosingTheSwingRemovesItAndACrossDragFlipsIt) {
  toolFixture f;
  door* d = new door(100, 36, onLine, f.w, 335);
  f.w->openAdd(d);
  d->hingeSet(2, 0);
  ASSERT_EQ(d->doorKind, door::hinged);
  ASSERT_EQ(d->swing, 0);
  // Dragged by its start end across the wall, well past twice the snap distance, to its right.
  editOpening* t = f.grab(d, 0);
  ASSERT_EQ(t->initEdit2D(), 0);
  // A drag purely across the wall asks for a swing towards that side, so the width stays at 30.
  t->execEdit2D(0, 30);
  f.release(t, 0, 30);
  EXPECT_EQ(d->swing, 1);
  EXPECT_EQ(d->hinge, 1) << "hinged at the end away from the one dragged";
  EXPECT_DOUBLE_EQ(d->width, 30);
  delete t;
  // The swing handle dragged back onto the wall line closes the door.
  t = f.grab(d, 3);
  ASSERT_EQ(t->initEdit2D(), 0);
  const location hingePt = t->pressPoint;
  const location centre = f.w->locAlong(d->pos, startEnd);
  // The point is the hinge mirrored in the door's centre, so the leaf lies along the wall. With
  // the hinge at 115 and the centre at 100 it falls on 85, the other jamb, only 0.01 off the wall
  // line.
  t->currentPoint = location(hingePt.x + 2 * (centre.x - hingePt.x), hingePt.y + 0.01);
  t->execEdit2D(0, 0);
  ASSERT_EQ(d->editState, 3);
  // The edit is finished directly because release() would replace the current point that was just
  // set.
  t->finishEdit(nullptr);
  EXPECT_EQ(d->doorKind, door::doorway);
  delete t;
}

TEST(EditOpening, APocketDoorThatNoLongerFitsIsKeptAndThePressRefused) {
  toolFixture f;
  door* d = new door(150, 30, onLine, f.w, 337);
  f.w->openAdd(d);
  // Windows were put close on both sides since: no pocket of any width fits between them.
  nwindow* a = new nwindow();
  // The windows end at 140 and begin at 160, which leaves 20, less than the least pocket door and
  // its pocket need.
  a->pos = 140 - 18, a->width = 36;
  nwindow* b = new nwindow();
  b->pos = 160 + 18, b->width = 36;
  f.w->openAdd(a);
  f.w->openAdd(b);
  const double pos = d->pos, width = d->width;
  editOpening* t = f.grab(d, 2);
  // A result of 1 refuses the press. The tool still holds the door, and its place, width and edit
  // state must be as they were before.
  EXPECT_EQ(t->initEdit2D(), 1);
  EXPECT_EQ(t->item, d);
  EXPECT_TRUE(f.shown(28015));
  delete t;
  ASSERT_EQ(f.w->openList.numNodes(), 3) << "the door is not destroyed";
  EXPECT_DOUBLE_EQ(d->pos, pos);
  EXPECT_DOUBLE_EQ(d->width, width);
  EXPECT_EQ(d->editState, 0);
}

TEST(EditOpening, TheWindowOfABaySegmentIsReusedAndListedOnce) {
  planFixture f;
  subWall seg(location(0, 0), location(60, 0));
  seg.thick = 64;
  nwindow* win = new nwindow();
  // Width 0 stands for a segment whose window is not there yet. Command 341 then widens this same
  // object instead of adding a second one.
  win->pos = 30, win->width = 0;
  seg.openAdd(win);
  location at(25, 1);
  editOpening* t = editOpening::createOn(&seg, at, 341);
  ASSERT_NE(t, nullptr);
  // The press was at 25, but the segment's window is not moved to the point as a new window in a
  // wall would be.
  EXPECT_EQ(t->item, win);
  EXPECT_EQ(seg.openList.numNodes(), 1) << "added once";
  EXPECT_GT(win->width, 0.1);
  EXPECT_DOUBLE_EQ(win->pos, 30) << "the segment's window keeps its place";
  delete t;
  EXPECT_EQ(editOpening::createOn(&seg, at, 341), nullptr) << "a segment with a window places no second one";
  // A segment does not own its window (a bay holds it): the test lets it go itself.
  seg.openList.pRem(win);
  delete win;
}

TEST(EditOpening, APasteWiderThanTheFreeStretchIsRefusedAndDisarmed) {
  planFixture f;
  graphics app;
  graphics* keep = cG;
  // The paste state lives in the global graphics object, so the test puts its own in place and
  // restores the former one at the end.
  cG = &app;
  wall* w = f.stroke(0, 0, 300, 0);
  nwindow* a = new nwindow();
  a->pos = 80, a->width = 36;
  // The window edges are at 98 and 142. With 2 kept at each side 40 is free between them: too
  // little for the copy of 48, enough for one of 36.
  openingCheck::addWindow(w, 80 + 18 + 2 + 40 + 2 + 18, 36);
  w->openAdd(a);
  nwindow model;
  model.width = 48;
  model.copyItem();
  // A negative state means that a copy is held but not armed; the positive command number arms it.
  // Every attempt to paste, refused or not, turns it back, so it is armed again before the second
  // one.
  ASSERT_EQ(app.pasteState, -341);
  app.pasteState = 341;
  location at(120, 0);
  EXPECT_EQ(editOpening::createOn(w, at, 341), nullptr);
  EXPECT_TRUE(f.shown(28009));
  EXPECT_EQ(app.pasteState, -341);
  // A copy that fits is placed in its own kind and takes every field but place and face.
  static_cast<nwindow*>(app.pasteItem)->width = 36;
  static_cast<nwindow*>(app.pasteItem)->windType = 22;
  app.pasteState = 341;
  editOpening* t = editOpening::createOn(w, at, 341);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(static_cast<nwindow*>(t->item)->windType, 22);
  EXPECT_EQ(app.pasteState, -341);
  delete t;
  EXPECT_EQ(openingCheck::check(f.p), "");
  cG = keep;
}

TEST(EditOpening, APastedDoorMeetsTheRefusalsOfANewDoor) {
  struct Case {
    int16 kind;
    double width;
    bool railing;
    int message;  // 0: the copy is placed
  };
  // A wall with no rooms beside it has no outside face: it is an interior wall.
  const Case cases[] = {{door::garage, 96, false, 28005}, {door::hinged, 30, true, 28007},
                        {door::sliding, 60, true, 28007}, {door::doorway, 30, true, 0},
                        {door::hinged, 30, false, 0}};
  for (const Case& c : cases) {
    planFixture f;
    graphics app;
    graphics* keep = cG;
    cG = &app;
    wall* w = f.stroke(0, 0, 300, 0);
    if (c.railing) w->wallFlags |= wfRailing;
    door model;
    model.doorKind = c.kind;
    model.width = c.width;
    model.copyItem();
    // Command 335 is used for every row, yet the pasted door must keep the kind and width of the
    // copy rather than those the command would give.
    app.pasteState = 335;
    location at(150, 0);
    editOpening* t = editOpening::createOn(w, at, 335);
    if (c.message) {
      EXPECT_EQ(t, nullptr) << c.kind;
      EXPECT_TRUE(f.shown(c.message)) << c.kind;
      EXPECT_EQ(w->openList.numNodes(), 0) << c.kind;
    } else {
      ASSERT_NE(t, nullptr) << c.kind;
      EXPECT_EQ(static_cast<door*>(t->item)->doorKind, c.kind);
      EXPECT_DOUBLE_EQ(t->item->width, c.width);
    }
    EXPECT_EQ(app.pasteState, -335) << "the copy is disarmed either way";
    // A refused paste leaves t null, for which delete does nothing.
    delete t;
    EXPECT_EQ(openingCheck::check(f.p), "");
    cG = keep;
  }
}

TEST(Opening, TrimAndCeilingFollowThePlanDefaults) {
  planFixture f;
  wall* w = f.stroke(0, 0, 300, 0);
  nwindow* n = openingCheck::addWindow(w, 100, 36);
  f.p.roomDefaults.trimWidth = 40;
  // The plan's trim is looked up at each call, so a later change shows in openings already placed.
  // It is kept in sixteenths: 56 gives 3.5 inches. A trim width set on the opening itself wins
  // over the plan's.
  EXPECT_EQ(n->getTrimWidth16(), 40);
  f.p.roomDefaults.trimWidth = 56;
  EXPECT_DOUBLE_EQ(n->getTrimWidth(), 3.5);
  n->trimWidth = 20;
  f.p.roomDefaults.trimWidth = 40;
  EXPECT_EQ(n->getTrimWidth16(), 20);
  f.p.roomDefaults.ceilingHeight = 1536;
  EXPECT_EQ(n->maxHeight(), 1536) << "no rooms: the plan's ceiling";
}
