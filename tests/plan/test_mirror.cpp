// Mirroring the plan: twice gives back every item exactly, curved walls and openings included,
// with the wall network sound after each mirror; sides, offsets, cabinets, marks and vertices.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "walldoor.h"
#include "cabinets/cabinet.h"
#include "dimenfixture.h"
#include "items/door.h"
#include "items/service.h"
#include "items/textobj.h"
#include "plan/curvewall.h"
#include "plan/room.h"

namespace {

// Builds small plans from strokes, openings and hand-made items, calls p.reverse(), which turns x
// into -x, and checks both single values and the plan as a whole. For the whole, snapshot() is
// taken first, and a second reverse() has to give back the same text. A straight wall keeps its
// start vertex but runs the opposite way, so its two sides trade places; a curved wall trades its
// ends instead and keeps its sides. reverse() also compares p.vertCount with the vertices it
// finds, so tests set the count beforehand where message 11610 matters.
struct Mirror : ::testing::Test, dimenFixture {
  void SetUp() override {
    p.setDefaults();
    p.setMin();
  }
  wall* at(double x, double y) {
    location q(x, y);
    return p.findWall(q, bFalse);
  }
  // A curved wall standing alone from a to b, bulging toward +x.
  curveWall* curve(location a, location b) {
    curveWall* c = cHeapNew(new curveWall(), 57);
    // Only the pvector part of the wall is assigned here; thickness, arc and offsets are filled in
    // separately.
    static_cast<pvector&>(*c) = pvector(a, b, 0);
    c->thick = 96;
    c->refOffset = 16;
    c->arc.junction.setlocation(a.x + 30, (a.y + b.y) / 2);
    // The radii differ between the ends, as do the offsets below, so a mirror that failed to swap
    // the ends would show: 75, 60 must become 60, 75.
    c->arc.radius[0] = 75.0;
    c->arc.radius[1] = 60.0;
    c->arc.centre[0].setlocation(a.x - 45, a.y);
    c->arc.centre[1].setlocation(b.x - 30, b.y);
    c->arc.endLine[0] = pvector(a, location(a.x + 10, a.y + 10), 0);
    c->arc.endLine[1] = pvector(b, location(b.x + 10, b.y - 12), 0);
    c->endOffset[0] = 3;
    c->endOffset[1] = -2;
    vertex* va = new vertex(a);
    vertex* vb = new vertex(b);
    c->vertList.pAddEnd(va);
    c->vertList.pAddEnd(vb);
    // The link has to run both ways: the wall lists its vertices, start first, and each vertex
    // lists the wall.
    va->wallsHere.pAddStart(c);
    vb->wallsHere.pAddStart(c);
    p.wallList.pAddStart(c);
    c->wallNo = static_cast<int16>(p.wallArray.pAdd(c));
    return c;
  }
  // Every item as numbers, exactly.
  std::string snapshot() {
    std::ostringstream o;
    // Seventeen significant digits tell any two different doubles apart, so equal text means equal
    // numbers, and an error in the last bit fails the comparison.
    o.precision(17);
    // Items are written in list order, so a mirror that reordered a list would change the text
    // too.
    for (pnode* n = p.wallList.get(); n; n = n->next) {
      wall* w = static_cast<wall*>(n->item);
      o << "w" << w->wallNo << " " << w->location::x << "," << w->location::y << " d" << w->vector::x << ","
        << w->vector::y << " L" << w->vGetlength() << " a" << w->getAngle() << " r" << w->refOffset << " c"
        << w->cabs[0].numNodes() << "/" << w->cabs[1].numNodes() << " v";
      for (pnode* v = w->vertList.get(); v; v = v->next) {
        vertex* x = static_cast<vertex*>(v->item);
        o << " " << x->x << "," << x->y;
      }
      for (pnode* v = w->openList.get(); v; v = v->next) {
        opening* op = static_cast<opening*>(v->item);
        o << " o" << op->pos << "s" << op->side;
        if (op->which() == cc::door) o << "w" << static_cast<door*>(op)->swing;
      }
      for (pnode* v = w->servList.get(); v; v = v->next) {
        service* s = static_cast<service*>(v->item);
        o << " e" << s->along << "s" << s->side;
      }
      if (w->which() == cc::curveWall) {
        const parc& a = static_cast<curveWall*>(w)->arc;
        o << " m" << a.junction.x << "," << a.junction.y;
        for (int i = 0; i < 2; ++i)
          o << " c" << a.centre[i].x << "," << a.centre[i].y << " R" << a.radius[i] << " E" << a.endLine[i].location::x
            << "," << a.endLine[i].location::y << "/" << a.endLine[i].vector::x << "," << a.endLine[i].vector::y << " o"
            << static_cast<curveWall*>(w)->endOffset[i];
      }
      o << "\n";
    }
    for (pnode* n = p.servList.get(); n; n = n->next) {
      service* s = static_cast<service*>(n->item);
      o << "free " << s->along << "," << s->offset << " a" << s->angle << "\n";
    }
    for (pnode* n = p.textList.get(); n; n = n->next) {
      textObj* t = static_cast<textObj*>(n->item);
      o << "text " << t->x << "," << t->y << "\n";
    }
    for (pnode* n = p.dimenList.get(); n; n = n->next) {
      dimenLine* d = static_cast<dimenLine*>(n->item);
      o << "dim " << d->location::x << "," << d->location::y << " a" << d->getAngle();
      for (int i = 0; i < d->numMarks; ++i) o << " " << d->marks[i].pos << "/" << d->marks[i].extension;
      o << "\n";
    }
    return o.str();
  }
  void house() {
    // A 240 by 180 rectangle with a partition at x = 100 that tees into the bottom and top walls.
    stroke(0, 0, 240, 0);
    stroke(240, 0, 240, 180);
    stroke(240, 180, 0, 180);
    stroke(0, 180, 0, 0);
    stroke(100, 0, 100, 180, 4);
    // On failure ASSERT_EQ leaves only this helper; the calling test goes on.
    ASSERT_EQ(faults(), "");
  }
};

TEST_F(Mirror, TwiceGivesBackThePlanExactly) {
  house();
  wall* bottom = at(50, 0);
  ASSERT_NE(bottom, nullptr);
  bottom->refOffset = 24;
  door* d = wallDoor(60, 30, rightSide, bottom, 335);
  d->swing = 0;
  wallDoor(170, 36, leftSide, at(170, 0), 335);
  opening* inner = wallDoor(90, 30, onLine, at(100, 90), 335);
  auto* s = new service;
  s->along = 40;
  s->side = 1;
  s->servAdd(bottom);
  auto* f = new service;
  // For a service on no wall, along acts as its x, so 33.25 becomes -33.25. The value is exact in
  // a float, which allows the check for equality.
  f->along = 33.25f;
  f->offset = 12.5f;
  f->angle = 3;
  p.servList.pAddEnd(f);
  auto* t = new textObj;
  t->setlocation(17.5, 99.0);
  p.textList.pAddEnd(t);
  curveWall* c = curve(location(300, 0), location(300, 150));
  auto* cd = wallDoor(40, 30, leftSide, c, 335);
  (void)cd;
  ASSERT_NE(manual(-10, 90, 250, 90), nullptr);
  // curve() adds vertices without touching vertCount, so the real number is put in before
  // mirroring.
  p.vertCount = static_cast<int16>(planCheck::vertices(p).size());
  const std::string before = snapshot();

  p.reverse();
  EXPECT_EQ(faults(false), "");
  EXPECT_EQ(inner->side, 4) << "an opening of an interior wall keeps its side";
  // The bottom wall now runs west from (0, 0), so its former right side is its left: side 1
  // becomes 0, and the swing and reference offset flip as well.
  EXPECT_EQ(d->side, 0);
  EXPECT_EQ(d->swing, 1);
  EXPECT_EQ(bottom->refOffset, -24);
  EXPECT_EQ(bottom->location::x, 0.0);
  EXPECT_EQ(s->side, 0);
  EXPECT_EQ(f->along, -33.25f);
  EXPECT_EQ(t->x, -17.5);
  // The curved wall's former end is its start; its openings keep their side.
  EXPECT_EQ(c->vert(0)->x, -300.0);
  EXPECT_EQ(c->vert(0)->y, 150.0);
  EXPECT_EQ(c->location::y, 150.0);
  EXPECT_EQ(c->arc.radius[0], 60.0);
  // The offsets trade ends and change sign: 3, -2 becomes 2, -3.
  EXPECT_EQ(c->endOffset[0], 2);
  EXPECT_EQ(c->endOffset[1], -3);
  EXPECT_EQ(cd->side, 0);
  // The position is measured from the wall's start, which is now the other end: 40 along 150
  // becomes 110.
  EXPECT_DOUBLE_EQ(cd->pos, 150.0 - 40.0);
  // Guards the comparison after the second mirror, which a reverse() that did nothing would also
  // pass.
  EXPECT_NE(snapshot(), before);

  p.reverse();
  EXPECT_EQ(faults(false), "");
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(shown(11610));
}

TEST_F(Mirror, AnEastwardWallRunsWestFromTheSameVertices) {
  wall* w = stroke(0, 0, 120, 0);
  w->refOffset = 8;
  auto* cab = new cabinet;
  w->cabs[0].pAddEnd(cab);
  vertex* a = w->vert(0);
  vertex* b = w->vert(1);
  p.vertCount = 2;
  p.reverse();
  EXPECT_EQ(w->vert(0), a);
  EXPECT_EQ(w->vert(1), b);
  EXPECT_EQ(b->x, -120.0);
  EXPECT_EQ(w->eGetx(), -120.0);
  EXPECT_EQ(w->getAngle(), -1);
  EXPECT_EQ(w->refOffset, -8);
  // North was the left of the eastward wall and is the right of the westward one, so the cabinet
  // moves from list 0 to list 1.
  EXPECT_EQ(w->cabs[1].at(0), cab);
  EXPECT_EQ(w->cabs[0].numNodes(), 0);
  // The list is emptied first so that the wall keeps no pointer to the deleted cabinet.
  w->cabs[1].clearList();
  delete cab;
}

TEST_F(Mirror, ACabinetAgainstAWallLandsMirroredOnTheWallsNewSide) {
  wall* w = stroke(0, 0, 120, 0);
  cabinet* c = cabinetAgainst(w, 30, 54, 3);
  p.vertCount = 2;
  p.reverse();
  // The cabinet spans 30 to 54, so its centre at 42 lands at -42. It still faces north, which is
  // now the wall's right side.
  EXPECT_EQ(c->location::x, -42.0);
  EXPECT_EQ(c->vector::y, 1.0);
  EXPECT_EQ(c->connectSide[2], rightSide);
  EXPECT_GE(w->cabs[1].position(c), 0);
  p.reverse();
  EXPECT_EQ(c->location::x, 42.0);
  EXPECT_EQ(c->location::y, 3.0);
  EXPECT_EQ(c->connectSide[2], leftSide);
  EXPECT_GE(w->cabs[0].position(c), 0);
}

TEST_F(Mirror, DimensionMarksKeepTheirPlacesAndTurnTheirExtensions) {
  house();
  dimenLine* l = manual(-10, 90, 250, 90);
  ASSERT_NE(l, nullptr);
  l->marks[0].extension = 0;
  l->marks[1].extension = 7;
  const float pos1 = l->marks[1].pos;
  p.reverse();
  EXPECT_EQ(l->marks[0].extension, 0);
  EXPECT_EQ(l->marks[1].extension, -7);
  // Marks are measured from the line's start, which remains the start, so positions hold while the
  // sides of the line change and 7 becomes -7.
  EXPECT_EQ(l->marks[1].pos, pos1);
  EXPECT_EQ(l->getAngle(), -1);
}

TEST_F(Mirror, AVertexCountThatIsOffIsReportedAndCorrected) {
  house();
  const int real = static_cast<int>(planCheck::vertices(p).size());
  // Three too many, for instance 9 for 6 vertices: reverse() must show the message and put the
  // real number back.
  p.vertCount = static_cast<int16>(real + 3);
  p.reverse();
  EXPECT_TRUE(shown(11610));
  EXPECT_EQ(p.vertCount, real);
  EXPECT_EQ(faults(false), "");
}

TEST_F(Mirror, AnEmptyPlanStaysAsItIs) {
  p.reverse();
  EXPECT_EQ(snapshot(), "");
  EXPECT_EQ(boxes.shown().size(), 0u);
}

TEST_F(Mirror, RoomsKeepTheirNamesThroughTheirMirroredLabels) {
  house();
  p.updateRooms(1);
  location q(50, 90);
  boolean made = bFalse;
  room* r = p.setInSide(q, made, 0);
  ASSERT_NE(r, nullptr);
  // A false made means the point lay in a room that updateRooms(1) had already set up, so the type
  // is not given to a newly made one.
  ASSERT_FALSE(made);
  r->roomType = 7;
  p.vertCount = static_cast<int16>(planCheck::vertices(p).size());
  p.reverse();
  // Mirroring marks the rooms as out of date. They are updated before the next look-up, which uses
  // the mirrored point (-50, 90) instead of the old pointer.
  EXPECT_TRUE(room::invalidFlag);
  p.updateRooms(0);
  location m(-50, 90);
  room* after = p.setInSide(m, made, 0);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->roomType, 7);
  EXPECT_EQ(faults(), "");
}

// Random strokes in a frame turned to each of the 24 standard directions; the plan is mirrored
// after every few strokes, and twice in a row gives back what was there.
TEST_F(Mirror, RandomNetworksAtEveryDirection) {
  for (int i = 0; i < 24; ++i) {
    const int k = angleX::angOrder[i];
    ASSERT_NE(k, 0);
    const double ux = angleX::unitX(k), uy = angleX::unitY(k);
    // A fixed seed for each direction repeats the same strokes from run to run, so a failing step
    // can be found again.
    std::mt19937 rng(static_cast<unsigned>(100 + i));
    std::uniform_int_distribution<int> cell(-8, 8), dir(0, 3), len(1, 6);
    const int dx[4] = {1, 0, 1, 1}, dy[4] = {0, 1, 1, -1};
    for (int step = 0; step < 24; ++step) {
      // Separate declarations fix the order of the random draws; as arguments of one call their
      // order would be unspecified.
      const int d = dir(rng), l = len(rng);
      const double a = cell(rng) * 24.0, b = cell(rng) * 24.0;
      const double c = a + dx[d] * l * 24.0, e = b + dy[d] * l * 24.0;
      // Turns the grid stroke into the frame of direction k: with (ux, uy) = (0, 1), the point
      // (24, 48) becomes (-48, 24).
      stroke(a * ux - b * uy, a * uy + b * ux, c * ux - e * uy, c * uy + e * ux);
      ASSERT_EQ(faults(false), "") << "direction " << k << " stroke " << step;
      // Lets the check run after steps 5, 11, 17 and 23.
      if (step % 6 != 5) continue;
      p.vertCount = static_cast<int16>(planCheck::vertices(p).size());
      const std::string before = snapshot();
      p.reverse();
      ASSERT_EQ(faults(false), "") << "direction " << k << " after a mirror";
      p.reverse();
      ASSERT_EQ(faults(false), "") << "direction " << k << " after mirroring back";
      ASSERT_EQ(snapshot(), before) << "direction " << k;
      ASSERT_FALSE(shown(11610));
      p.reverse();  // the strokes go on in the mirror image
      ASSERT_EQ(faults(false), "");
    }
    // Clears the plan and repeats what SetUp does, so strokes of one direction don't meet those of
    // the next.
    p.clear();
    p.setDefaults();
    p.setMin();
  }
}

}  // namespace
