// The text and callout tools: picking, the width drag that keeps the box's area, moving, the
// leader's tip, the dialogs' limits, and callouts placed by the dialog with their section lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/fontclass.h"
#include "items/callout.h"
#include "items/edittext.h"
#include "items/textobj.h"
#include "plan/room.h"
#include "platform/dialog.h"
#include "toolfixture.h"

namespace {

// Runs the text tools with every character 10 units wide, so laid-out sizes can be worked out by
// hand. The width table is shared by the whole program, so it is saved first and put back after
// each test.
struct TextTool : ::testing::Test, toolFixture {
  int16 savedWid[256];
  void SetUp() override {
    std::memcpy(savedWid, fontclass::charWid, sizeof savedWid);
    for (int16& w : fontclass::charWid) w = 10;
    slots[0].displayed |= 0x4 | 0x8;
    cState = 460;
  }
  void TearDown() override { std::memcpy(fontclass::charWid, savedWid, sizeof savedWid); }
  // Adds a text item and gives it the size of its laid-out block. Plan y grows upward, so the
  // height is top minus bottom.
  textObj* text(double x, double y, const char* s, float size) {
    textObj* t = cHeapNew(new textObj(location(x, y), s, size), 1);
    tagFRECT r;
    t->setUpRect(r);
    t->width = static_cast<float>(r.right - r.left);
    t->height = static_cast<float>(r.top - r.bottom);
    return t;
  }
  // Selects whatever lies at a plan point, arms the tool and makes it current. A miss returns null
  // and leaves eState as it was; a tool of another kind also gives null, but only after it has
  // become current.
  editText* pick(double x, double y) {
    location q(x, y);
    editRoot* t = editRoot::startEdit(win, q);
    if (!t) return nullptr;
    t->armed = 1;
    eState = t;
    return dynamic_cast<editText*>(t);
  }
  // A press on handle k of the selected tool, drags through the points, and the release.
  void drag(int k, std::initializer_list<location> to) {
    // The handle is copied before the press, so its position is the one at the start of the drag.
    // Handles are in device pixels, while the drag points are plan positions converted by at().
    const editHandle h = eState->handles[k];
    ASSERT_NE(editPress(win, 0, MAKELPARAM(h.x, h.y)), nullptr);
    for (const location& p : to) editMove(win, at(p.x, p.y));
    editRelease(win);
  }
};

}  // namespace

TEST_F(TextTool, APressOnTheBlockPicksTheTextAndBesideItNothing) {
  textObj* t = text(100, 100, "a note on the plan", 4);
  EXPECT_NE(pick(100, 98), nullptr);
  // The selected tool is deleted and eState cleared, so the later picks do not leave a dangling
  // tool behind.
  cHeapDelete(eState);
  eState = nullptr;
  EXPECT_EQ(pick(100, 101), nullptr) << "above the anchor";
  // The block is centred on its anchor across, so one unit past half the width is a miss.
  EXPECT_EQ(pick(100 + t->width / 2 + 1, 98), nullptr);
  slots[0].displayed &= ~0x8u;
  EXPECT_EQ(pick(100, 98), nullptr) << "hidden text is not picked";
}

TEST_F(TextTool, AWidthDragKeepsTheBoxAreaCentredOnTheAnchor) {
  text(100, 100, "one two three four five six seven", 4);
  editText* t = pick(100, 98);
  ASSERT_NE(t, nullptr);
  const int start = t->startWidth, area = t->boxArea;
  const editHandle h = t->handles[1];
  ASSERT_EQ(editPress(win, 0, MAKELPARAM(h.x, h.y)), t);
  editMove(win, MAKELPARAM(h.x + 10, h.y));
  // The box stays centred, so moving one side by 10 pixels widens it by 20.
  EXPECT_EQ(t->boxWidth, start + 20);
  // The height follows from the area kept since the selection, in whole pixels: the wider the box,
  // the lower it gets.
  EXPECT_EQ(t->boxHeight, area / (start + 20));
  editMove(win, MAKELPARAM(h.x - 1000, h.y));
  EXPECT_EQ(t->boxWidth, t->minWidth) << "never narrower than five characters";
  EXPECT_EQ(t->minWidth, static_cast<int>(4 * 5.0 * kScale));
  editMove(win, MAKELPARAM(h.x - 40, h.y));
  const int wanted = t->boxWidth;
  editRelease(win);
  // The item is read from the list again after the release rather than through a pointer kept from
  // before the drag.
  textObj* item = static_cast<textObj*>(p.textList.get()->item);
  // The block closes in on its widest line, which fits the dragged width.
  EXPECT_LE(item->width, wanted / kScale + 1e-6);
  EXPECT_GT(item->height, 2 * 1.5244 * 4) << "narrower: more lines";
  EXPECT_EQ(item->x, 100);
}

TEST_F(TextTool, TheNarrowestBoxIsOnePixelAtAnySmallScale) {
  // At this scale five characters of a size 2 text come to 5 * 2 * 0.01 = 0.1 pixel, which would
  // truncate to 0. The box height is the area divided by the width, so the width has to stay at 1
  // or more.
  view.toDevT.settrans(0.01, 10, 290);
  view.setMatrices();
  text(100, 100, "tiny", 2);
  location q(100, 99);
  editRoot* r = editRoot::startEdit(win, q);
  ASSERT_NE(r, nullptr);
  editText* t = static_cast<editText*>(r);
  EXPECT_GE(t->minWidth, 1);
  t->boxArea = 50;
  t->currHandle = 0;
  t->armed = 1;
  eState = t;
  // The same packing as MAKELPARAM: x in the low word, y in the high word.
  ASSERT_EQ(editPress(win, 0, t->handles[0].x | (t->handles[0].y << 16)), t);
  editMove(win, MAKELPARAM(t->handles[0].x + 500, t->handles[0].y));
  EXPECT_GE(t->boxWidth, 1);
  editRelease(win);
}

TEST_F(TextTool, MovingTheBlockMovesItsAnchorAndCountsAChange) {
  text(100, 100, "move me", 4);
  const int before = p.changeCount;
  ASSERT_NE(pick(100, 98), nullptr);
  // Handle 2 moves the whole block.
  drag(2, {location(120, 90), location(140, 80)});
  textObj* item = static_cast<textObj*>(p.textList.get()->item);
  EXPECT_NEAR(item->x, 140, 1.0);
  // The handle need not lie at the anchor's height, so the result may differ from 80 by up to the
  // block's height and a rounding unit.
  EXPECT_NEAR(item->y, 100 - 20, 1.0 + item->height);
  // Two moves and a release count as one change, not one per move.
  EXPECT_EQ(p.changeCount, before + 1);
}

TEST_F(TextTool, ATipDroppedOnItsBlockTurnsTheArrowIntoPlainText) {
  textArrow* a = cHeapNew(new textArrow(location(100, 100), "see here", 4.0f), 1);
  a->width = 40;
  a->height = 8;
  a->initArrow();
  ASSERT_NE(pick(100, 98), nullptr);
  // A leader adds two handles to the three of a plain text: 3 is its tip and 4 its bend.
  ASSERT_EQ(eState->numHandles, 5);
  // The block covers x 80 to 120 and y 92 to 100, so this tip lands inside it. The item may be
  // replaced by one of another class, so it is read from the list from here on and not through
  // `a`.
  drag(3, {location(100, 97)});
  ASSERT_EQ(p.textList.numNodes(), 1);
  EXPECT_EQ(p.textList.get()->item->which(), cc::textObj);
  EXPECT_EQ(static_cast<textObj*>(p.textList.get()->item)->text, "see here");
}

TEST_F(TextTool, ABendNearlyOnTheStraightLineMakesTheArrowStraight) {
  textArrow* a = cHeapNew(new textArrow(location(100, 100), "bend", 4.0f), 1);
  a->width = 40;
  a->height = 8;
  a->initArrow();  // from (76, 96) through (56, 96) to (36, 96)
  ASSERT_NE(pick(100, 98), nullptr);
  // 14 units off the leader's line at y 96, enough to stay bent; the later drag to y 97 is only 1
  // unit off.
  drag(4, {location(56, 110)});
  EXPECT_EQ(a->straight, 0);
  ASSERT_NE(pick(100, 98), nullptr);
  drag(4, {location(56, 97)});
  EXPECT_EQ(a->straight, 1);
  // A straight leader keeps its bend halfway between start and tip: (76 + 36) / 2 = 56.
  EXPECT_NEAR(a->bend.x, (76 + a->tip.x) / 2, 1e-4);
}

TEST_F(TextTool, ATextMadeInTheDialogIsLaidOutAndAnOverLongArrowTextIsCut) {
  plat::ScriptedDialogs dialogs;
  // Control 102 takes the text and 101 the height; 106 asks for an arrow, and 1 accepts the
  // dialog.
  dialogs.expect("TextEntry", plat::DialogScript().type(102, "Kitchen notes").type(101, "150").focus(102).click(1));
  editText::create(win, location(50, 50));
  ASSERT_EQ(p.textList.numNodes(), 1);
  textObj* t = static_cast<textObj*>(p.textList.get()->item);
  EXPECT_EQ(t->text, "Kitchen notes");
  EXPECT_FLOAT_EQ(t->size, 120) << "clamped to the largest height";
  // Thirteen characters of 10 make 130; at the clamped size of 120 that is 130 * 120 / 25 = 624,
  // and with one percent added 630.24.
  EXPECT_NEAR(t->width, 1.01 * 130 * 120 / 25.0, 1e-3);

  dialogs.expect("TextEntry", plat::DialogScript().type(102, std::string(1990, 'w')).click(106).click(1));
  editText::create(win, location(50, 300));
  ASSERT_EQ(p.textList.numNodes(), 2);
  // The newest item comes first in the list, so this is the arrow and not the kitchen note.
  textObj* a = static_cast<textObj*>(p.textList.get()->item);
  ASSERT_EQ(a->which(), cc::textArrow);
  EXPECT_EQ(a->text.size(), std::size_t(textObj::kMaxArrowLength));
  EXPECT_TRUE(shown(11631));

  dialogs.expect("TextEntry", plat::DialogScript().click(1));
  editText::create(win, location(50, 50));
  EXPECT_EQ(p.textList.numNodes(), 2) << "an empty text makes nothing";
}

TEST_F(TextTool, ARoomLabelOffersNoArrow) {
  textObj* label = cHeapNew(new textObj(), 1);
  label->setlocation(100, 100);
  label->setText("KITCHEN");
  label->size = 4;
  label->width = 40;
  label->height = 8;
  label->flags = textObj::roomLabelFlag;
  stroke(0, 0, 200, 0);
  stroke(200, 0, 200, 200);
  stroke(200, 200, 0, 200);
  stroke(0, 200, 0, 0);
  p.updateRooms(1);
  room* r = nullptr;
  alistScan rs(p.roomList);
  while (lobject* o = rs.next())
    if (!static_cast<room*>(o)->isOutline()) r = static_cast<room*>(o);
  ASSERT_NE(r, nullptr);
  // The label belongs to the room and is not in the plan's text list, which stays empty to the end
  // of the test.
  r->label = label;
  ASSERT_NE(pick(100, 98), nullptr);
  EXPECT_EQ(static_cast<editText*>(eState)->labelRoom, r);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("TextEntry", plat::DialogScript().type(102, "DEN").click(1));
  // The tool is taken out of eState before the double click, and the test deletes it itself at the
  // end.
  editGen* t = eState;
  eState = nullptr;
  t->dblClick(win);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_FALSE(dialogs.shown()[0].atStart.at(106).enabled);
  // The edit changes the existing label's text, so the room's pointer to it stays valid.
  EXPECT_EQ(r->label, label);
  EXPECT_EQ(label->text, "DEN");
  EXPECT_EQ(p.textList.numNodes(), 0);
  cHeapDelete(t);
}

TEST_F(TextTool, ASectionCalloutReachesTheNearestWall) {
  stroke(0, 0, 400, 0);
  cState = 461;
  plat::ScriptedDialogs dialogs;
  const struct {
    double y;
    // The callout stands `y` above the wall. At 100 the recorded length is 112, twelve more than
    // the distance; at 300 it is held to 255.
    int len;
  } cases[] = {{100, 112}, {300, 255}};
  for (const auto& c : cases) {
    dialogs.expect("CalloutEntry", plat::DialogScript().type(102, "4").type(103, "A2").click(111).click(1));
    editCallout::create(win, location(200.0, c.y));
    callout* co = static_cast<callout*>(p.textList.get()->item);
    EXPECT_EQ(co->shape, 1);
    EXPECT_STREQ(co->text, "4/A2");
    EXPECT_EQ(co->sectionData[0], c.len) << c.y;
    EXPECT_NE(co->arrows[0], 0);
    EXPECT_EQ(co->arrows[1], 0);
    // The line points at the wall.
    EXPECT_LT(angleX::unitY(co->arrows[0]), -0.99);
  }
}

TEST_F(TextTool, ASectionCalloutNearAWallOfNoStandardDirectionKeepsItsLine) {
  // The wall rises 37 in 400, a little over 5 degrees, so the line towards it has no standard
  // direction code either.
  stroke(0, 0, 400, 37);  // no standard direction
  cState = 461;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("CalloutEntry", plat::DialogScript().type(102, "1").click(115).click(111).click(1));
  editCallout::create(win, location(200, 100));
  callout* co = static_cast<callout*>(p.textList.get()->item);
  EXPECT_EQ(co->shape, 14);
  EXPECT_NE(co->arrows[0], 0) << "0 would end the arrow list";
}

TEST_F(TextTool, ASectionCalloutWithNoWallGetsTheFallback) {
  cState = 461;
  plat::ScriptedDialogs dialogs;
  dialogs.expect("CalloutEntry", plat::DialogScript().type(102, "1234567890AB").type(103, "XYZ12").click(111).click(1));
  editCallout::create(win, location(200, 100));
  callout* co = static_cast<callout*>(p.textList.get()->item);
  // With no wall to reach, the line gets a fixed length of 48 and the direction code -1, which
  // unlike 0 does not end the arrow list.
  EXPECT_EQ(co->sectionData[0], 48);
  EXPECT_EQ(co->arrows[0], -1);
  EXPECT_STREQ(co->text, "1234567890/XYZ1") << "ten of the top row, a '/', four of the bottom";
}

TEST_F(TextTool, ArrowheadsAreAddedBetweenOneAndTwoRadiiAndRemovedInsideTheShape) {
  callout* c = cHeapNew(new callout(location(100, 100), "7", 8.0f), 1);
  const double r = c->radius;
  cState = 461;
  location q(100, 100);
  for (int i = 0; i < 6; ++i) {
    editRoot* t = editRoot::startEdit(win, q);
    ASSERT_NE(t, nullptr);
    t->armed = 1;
    eState = t;
    const double a = i * 0.5;
    // Each press lies 1.5 radii out, half a radian further round than the last, so it hits no
    // earlier arrowhead and asks for a new one.
    editGen* got = editPress(win, 0, at(100 + 1.5 * r * std::cos(a), 100 + 1.5 * r * std::sin(a)));
    if (i < 5) {
      ASSERT_EQ(got, t) << i;
      editRelease(win);
    } else {
      EXPECT_EQ(got, nullptr) << "a sixth arrowhead is refused";
    }
  }
  EXPECT_EQ(c->arrowCount(), 5);
  // Dragging the first arrowhead into the shape removes it.
  editRoot* t = editRoot::startEdit(win, q);
  ASSERT_NE(t, nullptr);
  t->armed = 1;
  eState = t;
  // Handle 1 belongs to the first arrowhead; 0.2 of the radius is well inside the shape.
  drag(1, {location(100 + 0.2 * r, 100.0)});
  EXPECT_EQ(c->arrowCount(), 4);
  // A press farther out than two radii deselects.
  t = editRoot::startEdit(win, q);
  t->armed = 1;
  eState = t;
  // 3.5 radii along both axes is almost five radii from the centre.
  EXPECT_EQ(editPress(win, 0, at(100 + 3.5 * r, 100 + 3.5 * r)), nullptr);
}

TEST_F(TextTool, ARoomLabelShowsItsAreaOrSizesAndIsPickedAndMovedAsText) {
  stroke(0, 0, 240, 0);
  stroke(240, 0, 240, 180);
  stroke(240, 180, 0, 180);
  stroke(0, 180, 0, 0);
  p.updateRooms(1);
  room* r = nullptr;
  room* outline = nullptr;
  alistScan rs(p.roomList);
  while (lobject* o = rs.next()) {
    // The conditional yields the variable itself, so each room is stored in `outline` or `r` by
    // its kind.
    room* x = static_cast<room*>(o);
    (x->isOutline() ? outline : r) = x;
  }
  ASSERT_NE(r, nullptr);
  ASSERT_NE(outline, nullptr);
  r->setType(0, 11);
  ASSERT_NE(r->label, nullptr);
  EXPECT_EQ(r->label->text, "KITCHEN");
  EXPECT_GT(r->label->width, 0);
  EXPECT_GT(r->label->height, 0);
  char line[80];
  slots[0].displayed = 0x4 | 0x1000;
  ASSERT_GT(r->secondLine(line), 0);
  // Areas are in square inches, so dividing by 144 gives square feet. A room's figure is cut to a
  // whole number, while the outline's below is rounded and its negative area turned positive.
  EXPECT_EQ(std::string(line), std::to_string(static_cast<long>(r->area / 144)) + " sq ft");
  EXPECT_GT(r->area, 200.0 * 150.0);
  // The outline's label shows the living area whatever the window asks.
  outline->setType(0, 0);
  slots[0].displayed = 0x4;
  ASSERT_GT(outline->secondLine(line), 0);
  EXPECT_EQ(std::string(line), std::to_string(static_cast<long>(std::lround(-outline->area / 144))) + " sq ft");
  // Bit 0x1000 asks for the area and 0x2000 for the sizes, written with an x between them.
  slots[0].displayed = 0x4 | 0x2000;
  ASSERT_GT(r->secondLine(line), 0);
  EXPECT_NE(std::string(line).find(" x "), std::string::npos);
  slots[0].displayed = 0x4 | 0x8;
  // The label is picked and moved as a text item; it stays its room's.
  const double lx = r->label->x, ly = r->label->y;
  ASSERT_NE(pick(lx, ly - 1), nullptr);
  EXPECT_EQ(static_cast<editText*>(eState)->labelRoom, r);
  drag(2, {location(lx + 30, ly - 20)});
  EXPECT_NEAR(r->label->x, lx + 30, 1.0);
  EXPECT_NE(r->label, nullptr);
  EXPECT_EQ(p.textList.numNodes(), 0);
}

TEST_F(TextTool, MirroringThePlanMirrorsLeadersAndCallouts) {
  textArrow* a = cHeapNew(new textArrow(location(100.0, 100.0), "leader", 4.0f), 1);
  a->width = 40;
  a->height = 8;
  a->initArrow();
  callout* c = cHeapNew(new callout(location(200.0, 50.0), "3", 4.0f), 1);
  c->arrows[0] = 1;  // east
  // Taken before the mirroring, which replaces the arrow codes in place.
  const double ux = angleX::unitX(1), uy = angleX::unitY(1);
  const float tipX = a->tip.x, bendX = a->bend.x;
  p.reverse();
  EXPECT_DOUBLE_EQ(a->x, -100);
  EXPECT_FLOAT_EQ(a->tip.x, -tipX);
  EXPECT_FLOAT_EQ(a->bend.x, -bendX);
  EXPECT_DOUBLE_EQ(c->x, -200);
  EXPECT_DOUBLE_EQ(c->y, 50);
  EXPECT_NEAR(angleX::unitX(c->arrows[0]), -ux, 1e-9) << "the arrowhead points west";
  EXPECT_NEAR(angleX::unitY(c->arrows[0]), uy, 1e-9);
  // The list still ends after its one arrowhead.
  EXPECT_EQ(c->arrows[1], 0);
}
