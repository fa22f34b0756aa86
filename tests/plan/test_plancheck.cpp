// The plan check: a table of plans with one known fault each gives exactly its finding numbers, a clean plan none; the findings list drops repeats, stops at 31 and passes over deleted items; the naming pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dimenfixture.h"
#include "CADN/fixtheader.h"
#include "items/door.h"
#include "items/editservice.h"
#include "items/service.h"
#include "walldoor.h"
#include "plan/foundation.h"
#include "plan/plancheck.h"
#include "plan/room.h"
#include "platform/dialog.h"
#include "roomcheck.h"

using namespace roomPlan;

namespace {

// Stands in for a window by answering 10 from which(). The constructor puts it on the wall's
// opening list, so callers may drop the pointer that new returns.
struct testWindow : opening {
  testWindow(wall* w, double pos, double width) : opening(pos, width, 4) { w->openAdd(this); }
  int16 which() const override { return 10; }
};

// Two rooms of 114 x 174 inches inside 240 x 180, a door between them, a window in each and a
// door to the outside in the left one: LIVING on the left, FAMILY on the right.
struct CheckPlan : dimenFixture {
  // The order matters: rooms are looked up by a point inside them, so the walls and openings come
  // first, then updateRooms, and only then can the two rooms be given their types.
  CheckPlan() {
    box(*this, 0, 0, 240, 180);
    stroke(120, 0, 120, 180);
    door* inner = wallDoor(along(middle(), 90), 32, rightSide, middle(), 335);
    (void)inner;
    new testWindow(left(), along(left(), 90), 36);
    family = new testWindow(right(), along(right(), 90), 36);
    wallDoor(along(bottomLeft(), 60), 36, rightSide, bottomLeft(), 335);
    p.updateRooms(1);
    living()->setType(0, 8);
    familyRoom()->setType(0, 10);
  }
  // The findings list is a static that outlives the plan. Without this the next test would start
  // with findings that point into a plan already gone.
  ~CheckPlan() {
    delete errorLogger::gErrorLog;
    errorLogger::gErrorLog = nullptr;
  }
  testWindow* family = nullptr;
  // Matches the ends in either order, because a wall may be stored running either way. An end may
  // be off by less than half an inch, adding both axes. Null means no such wall, and the callers
  // pass the result on unchecked.
  wall* find(double x0, double y0, double x1, double y1) {
    alistScan s(p.wallArray);
    while (lobject* o = s.next()) {
      wall* w = static_cast<wall*>(o);
      const location a = w->getLoc(startEnd), b = w->getLoc(endEnd);
      auto near = [](const location& q, double x, double y) { return std::fabs(q.x - x) + std::fabs(q.y - y) < 0.5; };
      if ((near(a, x0, y0) && near(b, x1, y1)) || (near(a, x1, y1) && near(b, x0, y0))) return w;
    }
    return nullptr;
  }
  // A wall's distance from its start of the point at `at` along the line from (x0, y0).
  static double along(wall* w, double fromLowEnd) {
    // The low end is the one with the smaller x + y, which for a horizontal or vertical wall is
    // its left or bottom end. On a 180-inch wall stored from top to bottom, 60 from the low end
    // becomes 120 from the start.
    const location a = w->getLoc(startEnd), b = w->getLoc(endEnd);
    const bool lowFirst = a.x + a.y <= b.x + b.y;
    return lowFirst ? fromLowEnd : w->vGetlength() - fromLowEnd;
  }
  wall* middle() { return find(120, 0, 120, 180); }
  wall* left() { return find(0, 0, 0, 180); }
  wall* right() { return find(240, 0, 240, 180); }
  // Both candidates begin at x = 0, so a distance measured from the low end names the same point
  // whichever of them is found.
  wall* bottomLeft() {
    // The bottom wall may run whole under both rooms.
    if (wall* w = find(0, 0, 120, 0)) return w;
    return find(0, 0, 240, 0);
  }
  wall* topLeft() {
    if (wall* w = find(0, 180, 120, 180)) return w;
    return find(0, 180, 240, 180);
  }
  room* living() { return roomAt(p, 60, 90); }
  room* familyRoom() { return roomAt(p, 180, 90); }
  // A multiset keeps repeated numbers, so a fault reported for two items does not pass as one. The
  // list itself stays in gErrorLog until the next check or the destructor.
  std::multiset<int> check() {
    p.planCheck();
    std::multiset<int> n;
    errorLogger* log = errorLogger::gErrorLog;
    for (int i = 0; log && i < log->count; ++i) n.insert(log->findings[i].number);
    return n;
  }
};

// An electrical item of `type` on the face of w that looks into R, `at` inches along w.
service* onFace(room* R, wall* w, double at, int type) {
  // The wall has a face on either side, so the side is taken from the room's own entry and turned
  // with otherSide. A null room skips the loop and ends in the failure below.
  for (int i = 0; R && i < R->numEntries; ++i)
    if (R->entries[i].entryWall == w)
      return new service(type, w, at, static_cast<whichSide>(otherSide(R->entries[i].side)), 48);
  ADD_FAILURE() << "the wall bounds no face of the room";
  return nullptr;
}

// Two items joined into one ring, as the connect tool joins them.
void joined(service* a, service* b) { EXPECT_EQ(connectItems(a, b), 0); }

// The expected set is complete: a finding too many fails a case just as a missing one does.
struct faultCase {
  const char* what;
  std::function<void(CheckPlan&)> make;
  std::multiset<int> expected;
};

TEST(PlanCheck, EachPlanGivesExactlyItsFindings) {
  const std::vector<faultCase> cases = {
      {"clean", [](CheckPlan&) {}, {}},
      {"family room without a window", [](CheckPlan& f) { delete f.family; }, {18141}},
      {"window in the wall between the rooms",
       [](CheckPlan& f) { new testWindow(f.middle(), CheckPlan::along(f.middle(), 30), 24); }, {18401}},
      {"unnamed room larger than 40 sq ft", [](CheckPlan& f) { f.familyRoom()->setType(0, room::noName); }, {18160}},
      {"garage door into the living room",
       [](CheckPlan& f) {
         // The width alone does not make it a garage door; doorKind is set afterwards for that.
         door* d = wallDoor(CheckPlan::along(f.topLeft(), 60), 96, rightSide, f.topLeft(), 339);
         d->doorKind = door::garage;
       },
       {18106}},
      {"bath without fixtures or fan", [](CheckPlan& f) { f.familyRoom()->setType(0, 13); }, {18120, 18121}},
      {"garage without a garage door", [](CheckPlan& f) { f.familyRoom()->setType(0, 26); }, {18107}},
      {"garage too short in front of its door",
       [](CheckPlan& f) {
         // The door is in the right wall, so the depth in front of it is the room's 114 inches and
         // not its 174. Having a garage door, the room no longer gives 18107.
         f.familyRoom()->setType(0, 26);
         door* d = wallDoor(CheckPlan::along(f.right(), 120), 100, rightSide, f.right(), 339);
         d->doorKind = door::garage;
       },
       {18110}},
      {"a light switched by nothing", [](CheckPlan&) { new service(3, location(180, 90), 96); }, {18126}},
      {"a switch connected to nothing", [](CheckPlan& f) { onFace(f.familyRoom(), f.right(), 40, 4); }, {18127}},
      {"a light and its switch",
       [](CheckPlan& f) { joined(new service(3, location(180, 90), 96), onFace(f.familyRoom(), f.right(), 40, 4)); },
       {}},
      {"a light and a switch of the symbol library",
       [](CheckPlan& f) { joined(new service(3, location(180, 90), 96), onFace(f.familyRoom(), f.right(), 40, 51)); },
       {}},
      {"a ring of switches only",
       [](CheckPlan& f) { joined(onFace(f.familyRoom(), f.right(), 40, 4), onFace(f.familyRoom(), f.right(), 60, 4)); },
       {18130}},
      {"a ring of outlets without a switch",
       [](CheckPlan& f) { joined(onFace(f.familyRoom(), f.right(), 40, 1), onFace(f.familyRoom(), f.right(), 60, 1)); },
       {18130}},
      {"bath with a switched fan but no fixtures",
       [](CheckPlan& f) {
         // Compared with the bare bath above, the fan of type 40 takes away 18121 and leaves
         // 18120. Its switch keeps the fan and the ring from adding findings of their own.
         f.familyRoom()->setType(0, 13);
         joined(new service(40, location(180, 90), 96), onFace(f.familyRoom(), f.right(), 40, 4));
       },
       {18120}},
  };
  for (const faultCase& c : cases) {
    // A case may delete openings or retype rooms, so each gets a plan of its own.
    CheckPlan f;
    c.make(f);
    EXPECT_EQ(f.check(), c.expected) << c.what;
    // An empty string means that the room structure still holds together after the check has run
    // over it.
    EXPECT_EQ(roomCheck::check(f.p), "") << c.what;
  }
}

// A deck's outlets and switches take the outdoor symbols when the library has them; unconnected
// items are reported with the outdoor findings.
TEST(PlanCheck, OutdoorItemsTakeTheirExteriorKinds) {
  // The symbol table is static and indexed by type less 10, so types 12 and 60 lie in slots 2 and
  // 50. Its two entries are kept here because the loop points them at local objects, which must
  // not stay in the table after the test.
  fixtHeader* keep[2] = {service::servArray[12 - 10], service::servArray[60 - 10]};
  fixtHeader outdoorOutlet, outdoorSwitch;
  for (bool symbols : {false, true}) {
    service::servArray[12 - 10] = symbols ? &outdoorOutlet : nullptr;
    service::servArray[60 - 10] = symbols ? &outdoorSwitch : nullptr;
    CheckPlan f;
    f.familyRoom()->setType(0, 4);  // DECK
    room* deck = f.familyRoom();
    service* outlet = onFace(deck, f.right(), 30, 1);
    service* light = onFace(deck, f.right(), 50, 3);
    service* plain = onFace(deck, f.right(), 70, 4);
    service* symbol = onFace(deck, f.right(), 90, 55);
    service* ringSwitch = onFace(deck, f.right(), 110, 56);
    service* joinedSwitch = onFace(deck, f.right(), 130, 4);
    joined(onFace(deck, f.right(), 150, 1), joinedSwitch);
    const std::multiset<int> found = f.check();
    EXPECT_EQ(found.count(18171), 1u) << symbols;
    // The three are the unconnected switches plain, symbol and ringSwitch, and the single 18171 is
    // for the light. The switch joined to an outlet is not counted, and a lone outlet gives
    // neither number.
    EXPECT_EQ(found.count(18172), 3u) << symbols;
    EXPECT_EQ(found.count(18126) + found.count(18127) + found.count(18130), 0u) << "outdoor rooms are not checked twice";
    // With no symbol in the table an item keeps its type, so 12 and 60 appear only in the second
    // pass.
    EXPECT_EQ(outlet->type, symbols ? 12 : 1);
    EXPECT_EQ(light->type, 3);
    EXPECT_EQ(plain->type, symbols ? 60 : 4);
    EXPECT_EQ(symbol->type, symbols ? 60 : 55);
    EXPECT_EQ(ringSwitch->type, 56) << "only the plain switches change";
    EXPECT_EQ(joinedSwitch->type, symbols ? 60 : 4);
  }
  service::servArray[12 - 10] = keep[0];
  service::servArray[60 - 10] = keep[1];
}

// The codes of the shipped symbol library's items by name, read as its records lie: a header,
// categories, and items each followed by their drawing records up to a 0 word.
std::map<std::string, int> shippedSymbolCodes() {
  // If the file cannot be opened the buffer is empty, the map comes back empty and the caller's
  // assertion on the three names fails.
  std::ifstream in(VANDOTES_PROGRAM_DIR "/SYMBLIB.LBS", std::ios::binary);
  const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Joins two bytes, low byte first. Past the end it gives 0, which also stops the loops below, so
  // a file cut short cannot make them run on.
  const auto word = [&](std::size_t i) { return i + 2 <= b.size() ? static_cast<int16>(b[i] | (b[i + 1] << 8)) : 0; };
  std::map<std::string, int> codes;
  std::size_t at = 0;
  while (word(at) >= 4) {
    const std::size_t len = static_cast<std::size_t>(word(at));
    // An item is a record of kind 5 and length 78, with its name in at most 12 bytes at 40 and its
    // code at 74. The name need not end in a zero, hence strnlen.
    if (word(at + 2) == 5 && len == 78 && at + len <= b.size()) {
      const char* name = reinterpret_cast<const char*>(&b[at + 40]);
      codes[std::string(name, strnlen(name, 12))] = word(at + 74);
      at += len;
      while (word(at) >= 4) at += static_cast<std::size_t>(word(at));
      // Steps over the 0 word that closes the item's drawing records, so that the next record is
      // read from its length.
      at += 2;
    } else {
      // Other records are passed over by their own length, which is at least 4 here, so the loop
      // always moves forward.
      at += len;
    }
  }
  return codes;
}

TEST(PlanCheck, TheShippedLibrarysSmokeDetectorTelephoneAndCableTvAreWhatTheCheckLooksFor) {
  const std::map<std::string, int> codes = shippedSymbolCodes();
  ASSERT_TRUE(codes.count("SD_SMOKE") && codes.count("PH_PHONE") && codes.count("TV_CABLE"));
  // 18152 and 18154 are watched but expected in neither pass, so the test also fails if one of
  // them turns up.
  const std::set<int> missing = {18148, 18150, 18151, 18152, 18153, 18154};
  for (bool placed : {false, true}) {
    CheckPlan f;
    // A third living room, so that the house is large enough to want telephones and cable TV.
    box(f, 300, 0, 420, 180);
    wallDoor(60, 36, rightSide, f.find(300, 0, 420, 0), 335);
    new testWindow(f.find(420, 0, 420, 180), 90, 36);
    // The third room was drawn after the fixture's own trace, so the rooms are traced again before
    // it can be found at (360, 90) and given a type.
    f.p.updateRooms(1);
    f.living()->setType(0, 8);
    f.familyRoom()->setType(0, 16);  // BEDROOM
    roomAt(f.p, 360, 90)->setType(0, 9);  // DINING
    if (placed) {
      // As the symbol tool makes them: type = code + 10; detectors on the ceilings, the outlets on a wall.
      new service(codes.at("SD_SMOKE") + 10, location(180, 90), 96);
      new service(codes.at("SD_SMOKE") + 10, location(60, 90), 96);
      onFace(f.living(), f.left(), 40, codes.at("PH_PHONE") + 10);
      onFace(f.living(), f.left(), 70, codes.at("TV_CABLE") + 10);
    }
    const std::multiset<int> found = f.check();
    std::set<int> wanted;
    // Other findings of this plan are left out; only the numbers about missing equipment are
    // compared.
    for (int n : found)
      if (missing.count(n)) wanted.insert(n);
    if (placed) {
      EXPECT_EQ(wanted, std::set<int>{});
      EXPECT_EQ(found.count(18126), 0u) << "a smoke detector needs no switch";
    } else {
      EXPECT_EQ(wanted, (std::set<int>{18148, 18150, 18151, 18153}));
    }
  }
}

TEST(PlanCheck, OpeningSidesAreFixed) {
  CheckPlan f;
  f.check();
  // The wall's roomEntries slot that holds the outline gives the outer side, and otherSide turns
  // it into a face as in onFace. So the window must have been set to the face away from the room.
  EXPECT_EQ(f.family->side, otherSide(f.right()->roomEntries[0] && f.right()->roomEntries[0]->ownerRoom->isOutline() ? 0 : 1));
  door* inner = static_cast<door*>(f.middle()->openList.get()->item);
  // A door between two rooms gets 4, which is neither of the values used for the two faces of a
  // wall.
  EXPECT_EQ(inner->side, 4);
}

// The same missing window gives 18141 in an ordinary plan. Setting foundSetup alone must silence
// it.
TEST(PlanCheck, AFoundationPlanIsOnlyGivenItsOpeningSides) {
  CheckPlan f;
  delete f.family;
  f.p.foundSetup = new foundation;
  EXPECT_EQ(f.check(), std::multiset<int>{});
}

TEST(FindingsList, RepeatsAreDroppedAndTheListStopsAt31) {
  dimenFixture f;
  box(f, 0, 0, 100, 100);
  f.p.updateRooms(1);
  room* r = roomAt(f.p, 50, 50);
  errorLogger log(&f.p);
  log.logError(18104, r);
  log.logError(18104, r);
  log.logError(18149, nullptr);
  log.logError(18149, nullptr);
  EXPECT_EQ(log.count, 2);
  // None of the numbers 18000 to 18039 is in the list yet, so nothing is dropped as a repeat. Two
  // findings are there already, so 29 more fit and the last 11 are turned away.
  for (int n = 0; n < 40; ++n) log.logError(18000 + n, nullptr);
  EXPECT_EQ(log.count, 31);
  int number = -1;
  EXPECT_EQ(log.getError(number), r);
  EXPECT_EQ(number, 18104);
  // A null item is a valid answer for a finding about the plan as a whole. The number, not the
  // pointer, tells whether a finding was returned.
  EXPECT_EQ(log.getError(number), nullptr);
  EXPECT_EQ(number, 18149);
}

TEST(FindingsList, ADeletedItemIsPassedOver) {
  CheckPlan f;
  wall* w = f.middle();
  door* gone = wallDoor(CheckPlan::along(w, 150), 30, rightSide, w, 335);
  errorLogger log(&f.p);
  log.logError(18102, gone);
  log.logError(18160, f.living());
  log.logError(18103, static_cast<opening*>(w->openList.get()->item));
  // The door goes after it was logged, so the list still holds its old address. getError must
  // notice that and go on to the next finding without using it.
  delete gone;
  int number = 0;
  EXPECT_EQ(log.getError(number), f.living());
  EXPECT_EQ(number, 18160);
  EXPECT_NE(log.getError(number), nullptr);
  EXPECT_EQ(number, 18103);
  log.getError(number);
  // Number 0 marks the end of the list.
  EXPECT_EQ(number, 0);
}

TEST(Naming, PairsAndPriorities) {
  errorLogger log(nullptr);
  errorLogger* keep = errorLogger::gErrorLog;
  // roomPair reports through the global list, so that is pointed at the local one for the test and
  // put back before the local one goes out of scope.
  errorLogger::gErrorLog = &log;
  EXPECT_EQ(roomPrio(26), 0);
  EXPECT_EQ(roomPrio(7), 9);
  EXPECT_EQ(roomPrio(8), -1);
  struct pairCase {
    int a, b, result, finding;
  } cases[] = {{11, 26, -1, 18302}, {26, 16, -1, 18304}, {13, 11, -1, 18306}, {11, 16, -1, 18308},
               {24, 16, -1, 18310}, {25, 13, -1, 18312}, {25, 8, -1, 18312},  {7, 13, -1, 18314},
               {7, 26, 26, 0},      {21, 19, 19, 0},     {20, 19, 19, 0}};
  // A result of -1 with a finding is a clash. Otherwise one of the two types wins without a
  // finding: for 7 and 26 it is 26, whose priority is 0 against 9.
  for (const pairCase& c : cases) {
    // Emptying the list keeps findings[0] the result of this pair alone. It also stops the second
    // 18312 from being dropped as a repeat.
    log.count = 0;
    EXPECT_EQ(roomPair(c.a, c.b, nullptr), c.result) << c.a << "+" << c.b;
    EXPECT_EQ(log.count ? log.findings[0].number : 0, c.finding) << c.a << "+" << c.b;
  }
  errorLogger::gErrorLog = keep;
}

}  // namespace

namespace {

TEST(PlanCheckCommand, ACleanPlanSaysSoAndKeepsNoList) {
  CheckPlan f;
  EXPECT_EQ(errorLogger::errorManage(), 0);
  EXPECT_TRUE(f.shown(19001));
  EXPECT_EQ(errorLogger::gErrorLog, nullptr);
}

TEST(PlanCheckCommand, HoldKeepsTheListAndTheNextCommandGoesOn) {
  CheckPlan f;
  f.familyRoom()->setType(0, 13);
  // The bath gives 18120 and 18121 and this door into the living room 18106, which makes the three
  // findings counted below.
  door* d = wallDoor(CheckPlan::along(f.topLeft(), 60), 96, rightSide, f.topLeft(), 339);
  d->doorKind = door::garage;
  plat::ScriptedDialogs dialogs;
  // Button 120 holds the list: the command returns 1 and leaves gErrorLog in place.
  dialogs.expect("PlanCheck", plat::DialogScript().click(120));
  EXPECT_EQ(errorLogger::errorManage(), 1);
  ASSERT_NE(errorLogger::gErrorLog, nullptr);
  EXPECT_EQ(errorLogger::gErrorLog->count, 3);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].atStart.at(101).text, "1");
  EXPECT_EQ(dialogs.shown()[0].atStart.at(102).text, "3");
  EXPECT_FALSE(dialogs.shown()[0].atStart.at(100).text.empty());
  // The second command opens on finding 2, OK leads to finding 3 and Cancel ends it. Both scripts
  // must be queued before the command runs. Since shown() keeps adding up, these are entries 1 and
  // 2.
  dialogs.expect("PlanCheck", plat::DialogScript().click(IDOK));
  dialogs.expect("PlanCheck", plat::DialogScript().click(IDCANCEL));
  EXPECT_EQ(errorLogger::errorManage(), 0) << "no new check: the held list goes on";
  ASSERT_EQ(dialogs.shown().size(), 3u);
  EXPECT_EQ(dialogs.shown()[1].atStart.at(101).text, "2");
  EXPECT_EQ(dialogs.shown()[2].atStart.at(101).text, "3");
  EXPECT_FALSE(dialogs.shown()[2].atStart.at(1).enabled) << "Next is off on the last finding";
  EXPECT_FALSE(dialogs.shown()[2].atStart.at(120).enabled);
  EXPECT_EQ(errorLogger::gErrorLog, nullptr);
}

}  // namespace

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"

namespace {

// Fixtures of a library type code standing free in the family room.
// Each cabinet owns its library item.
struct Fixtures {
  void add(plan& p, int type, double x, double y) {
    fixtHeader* h = new fixtHeader;
    h->type = static_cast<BYTE>(type);
    cabinet* c = new cabinet;
    c->setlocation(location(x + 12, y));
    c->setvector(vector(0, 1, 24, 2));
    c->width = 24;
    c->fixture = h;
    // The cabinet has to know the slot that pAdd gave it in the plan's list.
    c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
  }
};

TEST(Naming, TwoKitchenFixturesAndADoorNameTheRoomOneDoesNot) {
  for (int fixtures : {1, 2}) {
    CheckPlan f;
    Fixtures fx;
    f.familyRoom()->setType(0, room::noName);
    // The fixtures stand at x = 150 and 180, both inside the right room.
    for (int i = 0; i < fixtures; ++i) fx.add(f.p, 1, 150 + 30 * i, 90);
    const std::multiset<int> found = f.check();
    // With two, the check itself sets the room's type, so the finding for an unnamed room
    // disappears. One is not enough evidence, and both the missing name and the finding remain.
    if (fixtures == 2) {
      EXPECT_EQ(f.familyRoom()->roomType, 11) << "KITCHEN";
      EXPECT_EQ(found.count(18160), 0u);
    } else {
      EXPECT_EQ(f.familyRoom()->roomType, room::noName);
      EXPECT_EQ(found.count(18160), 1u);
    }
    f.p.cabList.deleteList();
  }
}

TEST(Naming, BathAndKitchenFixturesClashAndLeaveTheRoomUnnamed) {
  CheckPlan f;
  Fixtures fx;
  f.familyRoom()->setType(0, room::noName);
  fx.add(f.p, 1, 140, 90);
  fx.add(f.p, 1, 170, 90);
  fx.add(f.p, 1, 200, 90);
  // One fixture of type 6 is enough to set bath against the three kitchen fixtures. The finding is
  // the same 18306 that roomPair gives for 13 and 11, and neither name is taken.
  fx.add(f.p, 6, 170, 40);
  const std::multiset<int> found = f.check();
  EXPECT_EQ(f.familyRoom()->roomType, room::noName);
  EXPECT_EQ(found.count(18306), 1u);
  f.p.cabList.deleteList();
}

}  // namespace
