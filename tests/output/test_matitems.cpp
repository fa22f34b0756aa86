// How doors, windows, cabinets, library items and electrical items name themselves as material
// lines: size texts, item texts, keys and categories.
#include <gtest/gtest.h>

#include <cstring>

#include "../cabinets/cabfixture.h"
#include "../plan/walldoor.h"
#include "CADN/fixtheader.h"
#include "items/nwindow.h"
#include "items/service.h"
#include "output/materiallist.h"

namespace {

// The texts are copied into strings because the matRecord they come from is local to describe.
struct line {
  int category;
  std::string size, item;
  int result;
};

// Walks the slots until record returns null past the capacity, skipping free ones (-1) and reset
// ones (0). An empty item matches any item text, and only the first match is returned, so give the
// item when two materials share a size. Zero means that the material is not listed.
int list_count(const materialList* l, int c, const std::string& size, const std::string& item = std::string()) {
  for (int i = 0;; ++i) {
    const matRecord* r = l->record(c, i);
    if (!r) return 0;
    if (r->count > 0 && size == r->sizeText && (item.empty() || item == r->itemText)) return r->count;
  }
}

// Runs the two calls in order on a fresh record: getMatData for the category, then getTypeString
// for the texts. The category starts at 255, outside the 32 of the list, so an item that failed to
// set it would show up in the comparison.
line describe(lobject& o) {
  matRecord r;
  BYTE cat = 255;
  o.getMatData(&r, cat);
  const int res = o.getTypeString(&r, 1);
  return {cat, r.sizeText, r.itemText, res};
}

struct MatItems : ::testing::Test, cabFixture {
  materialList* list = nullptr;
  wall* w = nullptr;
  MatItems() {
    list = cHeapNew(new materialList, 21);
    list->owner = &p;
    // Hanging the list on the plan is what lets the loadMatData calls below reach it.
    p.matList = list;
    w = stroke(0, 0, 480, 0, 6);
  }
  // The thickness counts sixteenths of an inch: 28 / 16 is the "1 3/4" in the size texts. Top and
  // bottom are in whole inches, which gives the 80.
  door* newDoor(double pos, double width, int kind, int side, int style = 0) {
    door* d = wallDoor(pos, width, static_cast<whichSide>(side), w, 0);
    d->doorKind = static_cast<int16>(kind);
    d->doorStyle = static_cast<BYTE>(style);
    d->thickness = 28;
    d->top = 80;
    d->bottom = 0;
    return d;
  }
};

TEST_F(MatItems, Doors) {
  door* d = newDoor(60, 32, door::hinged, 1);
  // The hand depends on hinge and swing together: equal values give R, and the opposite value set
  // further down gives L.
  d->hinge = d->swing;
  line l = describe(*d);
  EXPECT_EQ(l.category, catDoors);
  EXPECT_EQ(l.size, "32x80x1 3/4R");
  EXPECT_EQ(l.item, "ext. hinged");
  EXPECT_EQ(l.result, 0);
  d->hinge = static_cast<int16>(1 - d->swing);
  EXPECT_EQ(describe(*d).size, "32x80x1 3/4L");

  struct row {
    int kind, side, style;
    const char* size;
    const char* item;
    int result;
  };
  // Side 1 brings the "ext." prefix and side 4 does not, though a garage door goes without it even
  // on side 1. The thickness appears for the hinged, pocket and similar leaves only as each row
  // states. The doorway alone returns 1.
  const row rows[] = {
      {door::doorway, 1, 0, "36x80", "ext. doorway", 1},      {door::sliding, 1, 10, "72x80", "ext. slider-glass", 0},
      {door::pocket, 4, 0, "30x80x1 3/4", "pocket", 0},       {door::bifold, 4, 1, "48x80", "bifold-slab", 0},
      {door::garage, 1, 0, "96x80", "garage", 0},
  };
  const double widths[] = {36, 72, 30, 48, 96};
  double at = 150;
  for (int i = 0; i < 5; ++i, at += 110) {
    door* e = newDoor(at, widths[i], rows[i].kind, rows[i].side, rows[i].style);
    const line m = describe(*e);
    EXPECT_EQ(m.size, rows[i].size) << i;
    EXPECT_EQ(m.item, rows[i].item) << i;
    EXPECT_EQ(m.result, rows[i].result) << i;
  }
}

TEST_F(MatItems, APairOfDoorsListsBothLeaves) {
  door* d = newDoor(100, 60, door::twoLeaves, 1);
  d->hinge = d->swing;
  d->loadMatData();
  // The 60-inch pair is split into two leaves of 30, one for each hand, so two separate lines of
  // count 1 are expected and no 60-inch line is looked for.
  EXPECT_EQ(list_count(list, 14, "30x80x1 3/4R"), 1);
  EXPECT_EQ(list_count(list, 14, "30x80x1 3/4L"), 1);
  // A doorway is no unit of the list.
  newDoor(300, 36, door::doorway, 1)->loadMatData();
  EXPECT_EQ(list_count(list, 14, "36x80"), 0);
}

TEST_F(MatItems, WindowsNameTheirTypeOrThePlanDefault) {
  nwindow* n = new nwindow(200, 100, rightSide, w);
  w->openAdd(n);
  // The fraction is dropped and not rounded: 36.7 gives 36. The height is 80 - 32 = 48.
  n->width = 36.7;
  n->top = 80;
  n->bottom = 32;
  n->windType = 16;
  line l = describe(*n);
  EXPECT_EQ(l.category, catWindows);
  EXPECT_EQ(l.size, "36x48");
  EXPECT_EQ(l.item, "left sliding");
  // Type 0 means that the window has no type of its own, so the text comes from the plan's
  // default, 28.
  n->windType = 0;
  p.windType = 28;
  EXPECT_EQ(describe(*n).item, "hopper");
  matRecord r;
  n->windType = 4;
  // With 2 as the last argument the plan's default is named although the window has its own type
  // 4; with 0 the window's own type is named.
  n->getTypeString(&r, 2);
  EXPECT_STREQ(r.itemText, "hopper");
  n->getTypeString(&r, 0);
  EXPECT_STREQ(r.itemText, "fixed glass");
}

TEST_F(MatItems, CabinetModuleCodes) {
  // A 36-inch base cabinet of standard depth: a drawer over a door hinged left.
  cabinet* c = cab(100, 100, 90, 36, 0);
  // Cabinet heights count sixteenths: 576 is 36 inches, and this front starts at 560, one inch
  // below the top.
  c->front[0] = cabFront::make(cabFront::drawer, 576 - 16);
  c->front[1] = cabFront::make(cabFront::leftDoor, 400);
  c->setFrontCount(2);
  line l = describe(*c);
  EXPECT_EQ(l.category, catCabinets);
  // The width ends the code. One drawer in a base cabinet of standard depth is the plain case and
  // gets no suffix, while the table below shows "-3" for three drawers and "-0" for none.
  EXPECT_EQ(l.size, "BDL36");
  EXPECT_EQ(l.item, "base cab.");

  struct row {
    int type, width, depth;
    int top, bottom;
    int f0, f1, f2, count;
    BYTE flags;
    const char* size;
    const char* item;
  };
  // The depth is added only where it is not the usual one, so 21 gives "x21" and 24 gives nothing.
  // A wall cabinet's code joins two digits of width and two of height: width 9 and (1344 - 864) /
  // 16 = 30 make "0930".
  const row rows[] = {
      // three drawers: "-3", and the roll-out flag hidden by the drawer bank
      {0, 18, 24, 576, 0, cabFront::drawer, cabFront::drawer, cabFront::drawer, 3, 0x40, "B18-3", "base cab."},
      // a shallow base cabinet with glass doors, no drawer
      {0, 30, 21, 576, 0, cabFront::dblDoorL, 0, 0, 1, 0x20, "BD30x21G-0", "base cab."},
      // a wall cabinet 30 high, door hinged right
      {2, 9, 12, 1344, 864, cabFront::rightDoor, 0, 0, 1, 0, "WDR0930", "wall cab."},
      // a full-height cabinet with one drawer and doors on the back
      {1, 24, 24, 1344, 0, cabFront::dblDoorL, cabFront::drawer, 0, 2, 0x80, "PUD2480-1", "pennin. util cab."},
      // a shelf and rod
      {3, 48, 24, 1120, 1120, 0, 0, 0, 0, 0, "48 in", "shelf & rod"},
  };
  double x = 200;
  for (const row& r : rows) {
    cabinet* k = cab(x, 300, 90, r.width, r.type, r.depth);
    x += 100;
    k->setHeight(r.top, r.bottom);
    k->front[0] = cabFront::make(r.f0, r.top - 16);
    k->front[1] = cabFront::make(r.f1, r.top - 200);
    k->front[2] = cabFront::make(r.f2, r.top - 300);
    k->setFrontCount(r.count);
    // The flags fill the high four bits; the low four are kept as they were.
    k->frontInfo = static_cast<BYTE>((k->frontInfo & 0x0F) | r.flags);
    const line m = describe(*k);
    EXPECT_EQ(m.size, r.size) << r.size;
    EXPECT_EQ(m.item, r.item) << r.size;
    // The first row has a roll-out flag that its name does not show. Hiding it must not clear it
    // in the cabinet, or merely listing materials would change the plan.
    EXPECT_EQ(k->frontInfo & 0xF0, r.flags) << "the cabinet's own flags stay as they were";
  }
}

TEST_F(MatItems, ABlindCornerCabinetCountsItsFreeFront) {
  // Two base cabinets meeting at an inside corner: the second's front is partly behind the first.
  cabinet* a = cab(100, 100, 90, 36, 0);
  cabinet* b = cab(100, 100, 0, 48, 0);
  b->cornerCab[1] = a;
  a->cornerCab[0] = b;  // corner partners are mutual
  int shortened = 0;
  const pvector f = b->getFrontPV(shortened);
  // The corner partner hides part of the front, which getFrontPV reports through its argument. The
  // length left over is cut to whole inches, as the next check shows.
  EXPECT_EQ(shortened, 1);
  EXPECT_DOUBLE_EQ(f.vGetlength(), std::trunc(f.vGetlength()));
  const line l = describe(*b);
  // Only the prefix is compared, since the digits after it depend on how much of the front stays
  // free.
  EXPECT_EQ(l.size.substr(0, 3), "BLB");
}

TEST_F(MatItems, LibraryItemsAndTheirCabinets) {
  fixtHeader* f = new fixtHeader;
  // In a library name "@" stands for a space, and "-@" joins the two parts, so the text becomes
  // "dblbowl sink".
  std::strcpy(f->descr, "dbl-@bowl@sink");
  f->type = 1;
  // Library sizes are rounded, 32.6 to 33 and 21.2 to 21, unlike the window width above.
  f->width = 32.6f;
  f->depth = 21.2f;
  f->flags = 0x400;
  cabinet* c = cab(100, 100, 90, 36, 0);
  c->fixture = f;
  line l = describe(*f);
  EXPECT_EQ(l.category, catFixtures);
  EXPECT_EQ(l.size, "33W21D");
  EXPECT_EQ(l.item, "dblbowl sink");
  EXPECT_EQ(describe(*c).size, "BS36");
  // Loading the cabinet enters two lines, one for the item and one for the cabinet beneath it.
  c->loadMatData();
  EXPECT_EQ(list_count(list, catFixtures, "33W21D", "dblbowl sink"), 1);
  EXPECT_EQ(list_count(list, catCabinets, "BS36", "base cab."), 1);
  // Without the counter-top flag the item stands alone: no cabinet line.
  f->flags = 0;
  c->loadMatData();
  // The second load raises the item to 2 while the cabinet stays at 1, which shows that the
  // cabinet was left out this time.
  EXPECT_EQ(list_count(list, catFixtures, "33W21D"), 2);
  EXPECT_EQ(list_count(list, catCabinets, "BS36"), 1);
  struct row {
    int type;
    int category;
  };
  // The pairs 9 and 10, 18 and 19 test both edges of the appliance types.
  for (const row r : {row{9, catFixtures}, row{10, catAppliances}, row{18, catAppliances}, row{19, catFixtures},
                      row{100, catFurniture}, row{250, catFurniture}}) {
    f->type = static_cast<BYTE>(r.type);
    EXPECT_EQ(describe(*f).category, r.category) << r.type;
  }
}

TEST_F(MatItems, ACabinetRunCountedByABuild) {
  auto fronts = [](cabinet* c, int a, int b) {
    c->front[0] = cabFront::make(a, c->topHeight - 16);
    c->front[1] = cabFront::make(b, c->topHeight - 200);
    c->setFrontCount(2);
  };
  auto item = [](const char* d, int type, float w, float dp, uint16 flags) {
    fixtHeader* f = new fixtHeader;
    std::strcpy(f->descr, d);
    f->type = static_cast<BYTE>(type);
    f->width = w;
    f->depth = dp;
    f->flags = flags;
    return f;
  };
  // Two cabinets alike in size and fronts must merge into one line with a count of 2.
  fronts(cab(18, 3, 90, 36, 0), cabFront::drawer, cabFront::leftDoor);
  fronts(cab(54, 3, 90, 36, 0), cabFront::drawer, cabFront::leftDoor);
  cabinet* sink = cab(87, 3, 90, 30, 0);
  // A blank front in the drawer's place is no drawer, hence the "-0" in the code expected for the
  // sink base.
  fronts(sink, cabFront::blank, cabFront::dblDoorL);
  sink->fixture = item("sink", 1, 30, 20, 0x400);
  fronts(cab(87, 3, 90, 30, 2, 12), cabFront::rightDoor, cabFront::rightDoor);
  // The refrigerator lacks the 0x400 flag, so the cabinet that carries it must not appear among
  // the cabinets.
  cab(130, 3, 90, 36, 0, 30)->fixture = item("refrigerator", 13, 36, 30, 0);
  list->matBuild(nullptr, 0);
  // Collects the counted records in slot order, so the comparisons below check the order of the
  // lines as well as their content.
  auto in = [&](int c) {
    std::vector<std::string> out;
    for (int i = 0; const matRecord* r = list->record(c, i); ++i)
      if (r->count > 0) out.push_back(std::string(r->sizeText) + "|" + r->itemText + "|" + std::to_string(r->count));
    return out;
  };
  EXPECT_EQ(in(catCabinets), (std::vector<std::string>{"BDL36|base cab.|2", "BS30-0|base cab.|1", "WDR3030|wall cab.|1"}));
  EXPECT_EQ(in(catFixtures), std::vector<std::string>{"30W20D|sink|1"});
  EXPECT_EQ(in(catAppliances), std::vector<std::string>{"36W30D|refrigerator|1"});
}

TEST_F(MatItems, ElectricalItems) {
  // The types the electrical commands make.
  service* outlet = new service(1, w, 40, leftSide, 12);
  service* light = new service(3, location(100, 100), 96);
  service* floor = new service(2, location(100, 50), 0);
  service* sw = new service(4, w, 60, leftSide, 48);
  EXPECT_EQ(describe(*outlet).size, "wall mount");
  EXPECT_EQ(describe(*outlet).item, "110V duplex outlet");
  EXPECT_EQ(describe(*light).size, "ceiling mount");
  EXPECT_EQ(describe(*light).item, "std light");
  EXPECT_EQ(describe(*floor).size, "floor mount");
  EXPECT_EQ(describe(*floor).item, "220V outlet");
  EXPECT_EQ(describe(*floor).category, catElectrical);
  EXPECT_EQ(describe(*sw).item, "wall switch");
  // The same object is reused with only its type changed. As describe starts from a new record
  // each time, an empty text cannot hide one left from the call before.
  floor->type = 0;  // no built-in name
  EXPECT_EQ(describe(*floor).item, "");
  floor->type = 6;
  EXPECT_EQ(describe(*floor).item, "");
  floor->type = 12;  // a library symbol that is not loaded
  EXPECT_EQ(describe(*floor).item, "");
}

}  // namespace
