// How doors, windows, cabinets, library items and electrical items describe themselves as one
// material line: the size text, key bytes and category, and the item text.
#include <cmath>
#include <cstring>
#include <string>

#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "items/door.h"
#include "items/nwindow.h"
#include "items/service.h"
#include "output/materiallist.h"
#include "plan/plan.h"

namespace {


// A library description as an item text: an at sign stands for a blank, and one after a hyphen
// takes the hyphen with it.
std::string descrText(const char* d, std::size_t max) {
  // Copies up to a null or max characters. The hyphen test looks at the text built so far, so
  // "BASE-@CAB@2" becomes "BASECAB 2": the first at sign removes the hyphen and adds no blank, the
  // second turns into a blank.
  std::string out;
  for (std::size_t i = 0; i < max && d[i]; ++i) {
    if (d[i] == '@') {
      if (!out.empty() && out.back() == '-')
        out.pop_back();
      else
        out += ' ';
    } else {
      out += d[i];
    }
  }
  // The cut to 20 characters comes last, so it counts the characters of the finished text and not
  // the signs replaced on the way.
  return out.substr(0, 20);
}

// What the front items of a cabinet say about it.
struct frontSummary {
  int kind = 0;  // 0 plain, 1 a cutting board, 2, 3, 4 an appliance front of library type 14, 12, 13
  int drawers = 0;
  int doubles = 0;
  int doors = 0;
  int hinge = 4;  // 0 left, 1 right, 4 none or mixed
};

// Reads the front items once and adds them up for moduleCode. No more than cabFront::maxItems are
// read, even if the cabinet claims a larger count.
frontSummary readFront(const cabinet& c) {
  frontSummary f;
  // -1 means no door has been met yet, which keeps "no door" apart from 0, a left hinge, until the
  // end.
  int hinge = -1;
  const int n = c.frontCount() < cabFront::maxItems ? c.frontCount() : cabFront::maxItems;
  for (int i = 0; i < n; ++i) {
    const int k = cabFront::kind(c.front[i]);
    // A cutting board counts only while no kind is set, but an appliance front of type 12, 13 or
    // 14 replaces it, so the appliance wins in either order.
    if (k == cabFront::cuttingBoard && f.kind == 0) f.kind = 1;
    if (k == cabFront::appliance && c.fixture) {
      if (c.fixture->type == 14) f.kind = 2;
      if (c.fixture->type == 12) f.kind = 3;
      if (c.fixture->type == 13) f.kind = 4;
    }
    if (k == cabFront::drawer) ++f.drawers;
    // A double drawer is one drawer in the count and is also noted in doubles, which later gives
    // the D after the drawer number.
    if (k == cabFront::dblDrawer) {
      ++f.drawers;
      ++f.doubles;
    }
    if (k == cabFront::leftDoor || k == cabFront::rightDoor) {
      ++f.doors;
      const int h = k == cabFront::leftDoor ? 0 : 1;
      // The first door sets the side and a door of the other side makes it 4. Once it is 4 no
      // later single door can bring it back, since 4 equals neither 0 nor 1.
      hinge = hinge < 0 || hinge == h ? h : 4;
    }
    if (k == cabFront::dblDoorL || k == cabFront::dblDoorR) {
      f.doors += 2;
      hinge = 4;
    }
  }
  f.hinge = hinge < 0 ? 4 : hinge;
  return f;
}

constexpr int kToeHeight16 = 64;  // the toe kick, sixteenths

// The module code of a cabinet: its kind letters, width, height and depth where they are not the
// standard ones, and letters for its special features.
std::string moduleCode(const cabinet& c) {
  // Type 3, the shelf and rod, has no module code and is described by its width alone. A base
  // cabinet whose front is an appliance of type 14 gets an empty code on the next lines.
  if (c.type == 3) return matNum(c.width) + " in";
  const frontSummary f = readFront(c);
  if (c.type == 0 && f.kind == 2) return std::string();
  // The flags are read, never changed: a sink or a drawer bank only hides them in the code.
  BYTE flags = c.frontInfo;
  // getFrontPV sets this to 1 when a neighbouring corner cabinet covers part of the front. That
  // makes the cabinet a blind one, unless it is a corner cabinet itself.
  int shortened = 0;
  const pvector front = c.getFrontPV(shortened);
  const bool corner = c.isCorner();
  const bool blind = !corner && shortened;
  // The letters are added in a fixed order. A base cabinet 24 wide with one drawer, one left door
  // and standard height and depth gives B, D, L and 24, so "BDL24".
  std::string s;
  if (corner) {
    s += "C";
  } else {
    if (blind) s += "BL";
    if (flags & 0x80) {
      s += "P";
    } else {
      const int e = c.special & 7;
      if (e == 1)
        s += "E";
      else if (e == 3)
        s += "PR";
      else if (e != 0)
        s += "R";
    }
  }
  s += c.type == 0 ? "B" : c.type == 1 ? "U" : "W";
  if (c.fixture && c.fixture->type == 1) {
    s += "S";
    // With a fixture of type 1 the bits 0x20 and 0x40 are dropped from the local copy, so neither
    // G nor PO can be added further down. The D for doors is left out as well.
    flags = static_cast<BYTE>(flags & ~0x60);
  } else {
    if ((c.type == 0 || c.type == 1) && f.drawers > 2) flags = static_cast<BYTE>(flags & ~0x60);
    if (f.doors) s += "D";
  }
  // The hand is written only when the doors agree on one side; a pair or a mix of sides leaves it
  // out, and so does a corner cabinet.
  if (f.doors && !corner && f.hinge != 4) s += f.hinge == 1 ? "R" : "L";
  if (blind) {
    // A blind cabinet is named by its free front plus the standard depth hidden behind the corner:
    // a free front of 18 gives 42 for a base and 30 for a wall cabinet. The 0.001 keeps a length
    // such as 17.9999 from being cut to 17.
    s += matNum(static_cast<long>(front.vGetlength() + 0.001) + (c.type == 2 ? 12 : 24));
  } else {
    // Narrow cabinets get a leading zero, so a width of 9 is written "09".
    if (c.width < 10) s += "0";
    s += matNum(c.width);
  }
  // A base cabinet with its top at 576 sixteenths, 36 inches, carries no height. Otherwise the
  // height is measured from the toe kick or the cabinet's bottom, whichever is higher: a top of
  // 1344 over a bottom of 0 gives 1280 sixteenths, 80 inches.
  if (c.type == 1 || c.type == 2 || c.topHeight != 576) {
    const int bottom = c.bottomHeight > kToeHeight16 ? c.bottomHeight : kToeHeight16;
    s += sixteenthsText(c.topHeight - bottom);
  }
  if (!corner) {
    const long d = static_cast<long>(c.depth() + 0.001);
    if (d != (c.type == 2 ? 12 : 24)) s += "x" + matNum(d);
  }
  if (f.doors && (flags & 0x20)) s += "G";
  if (f.kind == 3) s += "OV";
  if (f.kind == 4) s += "RF";
  if (!corner) {
    if (flags & 0x40) s += "PO";
    if (f.kind == 1) s += "CB";
    // One drawer is the standard for a base cabinet and is not written, while a base without
    // drawers gets "-0". A double drawer forces the number out, as in "-1D".
    if ((c.type == 0 && f.drawers != 1) || (c.type == 1 && f.drawers > 0) || f.doubles > 0) {
      s += "-" + matNum(f.drawers);
      if (f.doubles) s += "D";
    }
  } else if (flags & 0x40) {
    s += "LS";
  }
  return s;
}

}  // namespace

// ---- doors and windows ----

int16 door::getMatData(matRecord* rec, BYTE& category) {
  category = catDoors;
  rec->key1 = static_cast<BYTE>(doorKind);
  rec->key2 = doorStyle;
  rec->setUnit(nullptr);
  // A pair is listed leaf by leaf: a 60 inch pair is sized as 30 here, and opening::loadMatData
  // adds the second leaf.
  const long w = static_cast<long>(doorKind == twoLeaves ? width / 2 : width);
  std::string s = matNum(w) + "x" + matNum(top - bottom);
  if (doorKind == hinged || doorKind == twoLeaves || doorKind == pocket) s += "x" + sixteenthsText(thickness);
  // The hand must stay the last character of the size, because opening::loadMatData turns that
  // character round for the other leaf of a pair.
  if (doorKind == hinged || doorKind == twoLeaves) s += hinge == swing ? "R" : "L";
  rec->setSize(s);
  return 0;
}

int16 door::getTypeString(matRecord* rec, int16 kind) {
  (void)kind;
  std::string s;
  if (side <= 1 && doorKind != garage) s = "ext. ";
  s += doorKindName(doorKind);
  if (doorStyle != 0) s += std::string("-") + doorStyleName(doorStyle);
  rec->setItem(s);
  // A doorway is the one kind answered with 1; its text is set all the same.
  return doorKind == doorway ? 1 : 0;
}

int16 nwindow::getMatData(matRecord* rec, BYTE& category) {
  category = catWindows;
  rec->key1 = windType;
  rec->key2 = 0;
  rec->setUnit(nullptr);
  rec->setSize(matNum(static_cast<long>(width)) + "x" + matNum(top - bottom));
  return 0;
}

int16 nwindow::getTypeString(matRecord* rec, int16 kind) {
  int t = windType;
  // Kind 1 puts the plan's window type in place of type 0 only, kind 2 in place of any type.
  // Without a current plan type 7 is used.
  if ((kind == 1 && t == 0) || kind == 2) {
    const plan* p = currentPlan();
    t = p ? p->windType : 7;
  }
  rec->setItem(windTypeName(t));
  return 0;
}

// ---- cabinets and library items ----

pvector cabinet::getFrontPV(int& shortened) const {
  // The front is side 3 turned round, then cut back where a corner cabinet stands at either end.
  // The caller learns of a cut only through shortened.
  shortened = 0;
  pvector f = -getSide(3);
  for (int i = 0; i < 2; ++i) {
    const cabinet* p = cornerCab[i];
    if (!p) continue;
    const double L = f.vGetlength();
    const double e = f.distAlong(startEnd, p->getLoc(endEnd));
    if (i == 1 && e > 0) {
      // The cut falls at the start: with L 36 and e 12 the free length is 36 - 13.5, cut to 22,
      // and the start moves 14 along. Only the point and the length are changed, so the direction
      // stays.
      double a = std::trunc(L - (e + 1.5));
      if (a < 0) a = 0;
      const location start = f.locAlong(L - a, startEnd);
      f.location::x = start.x;
      f.location::y = start.y;
      f.length = a;
      shortened = 1;
    } else if (i == 0 && L > e) {
      // Here the start stays and the far end is cut: with e 24 the kept length is 22.5, cut to 22.
      // A negative result becomes 0.
      const double a = std::trunc(e - 1.5);
      f.length = a > 0 ? a : 0;
      shortened = 1;
    }
  }
  return f;
}

int16 cabinet::getMatData(matRecord* rec, BYTE& category) {
  category = catCabinets;
  // The 6 added for a corner keeps its key apart from that of a plain cabinet of the same type: a
  // base gives 0, a corner base 6.
  rec->key1 = static_cast<BYTE>(type + (isCorner() ? 6 : 0));
  rec->key2 = faceStyle;
  rec->setUnit(nullptr);
  rec->setSize(moduleCode(*this));
  return 0;
}

int16 cabinet::getTypeString(matRecord* rec, int16 kind) {
  (void)kind;
  std::string s;
  if (type == 3) {
    s = "shelf & rod";
  } else {
    // Being a corner comes first, so a corner cabinet with back doors is still called "crnr".
    if (isCorner())
      s = "crnr ";
    else if (frontInfo & fiBackDoors)
      s = "pennin. ";
    s += type == 0 ? "base" : type == 1 ? "util" : "wall";
    s += " cab.";
  }
  rec->setItem(s);
  return 0;
}

void cabinet::loadMatData() {
  materialList* list = matTarget();
  if (!list) return;
  int before = 0;
  if (fixture) list->countItem(*fixture, before);
  // A built-in fixture is counted first and as a line of its own. The cabinet around it is counted
  // too only if the fixture has one of the cabinetFlags bits.
  if (!fixture || (fixture->flags & fixtHeader::cabinetFlags)) list->countItem(*this, before);
}

std::string cabinet::labelText() {
  matRecord r;
  // 255 is no category, so a getMatData that sets none fails the range test. The record is a local
  // one and the list is not touched.
  BYTE cat = 255;
  if (getMatData(&r, cat) != 0 || cat >= kMatCategories) return std::string();
  return r.sizeText;
}

int16 fixtHeader::getMatData(matRecord* rec, BYTE& category) {
  // Furniture is decided before the type is looked at, so a furniture item with a type from 10 to
  // 18 is not listed among the appliances.
  category = isFurniture() ? catFurniture : (type >= 10 && type <= 18) ? catAppliances : catFixtures;
  rec->key1 = type;
  rec->key2 = 0;
  rec->setUnit(nullptr);
  const double w = static_cast<double>(width) * xScale, d = static_cast<double>(depth) * yScale;
  // The scaled sizes are rounded to the nearest inch: a width of 24 at scale 1.15 is 27.6 and is
  // written 28W.
  rec->setSize(matNum(static_cast<long>(w + 0.5)) + "W" + matNum(static_cast<long>(d + 0.5)) + "D");
  return 0;
}

int16 fixtHeader::getTypeString(matRecord* rec, int16 kind) {
  (void)kind;
  rec->setItem(descrText(descr, sizeof descr - 1));
  return 0;
}

// ---- electrical items ----

int16 service::getMatData(matRecord* rec, BYTE& category) {
  category = catElectrical;
  rec->key1 = static_cast<BYTE>(type);
  rec->key2 = 0;
  rec->setUnit(nullptr);
  // The wall decides first; the height matters only for an item without one.
  rec->setSize(wall ? "wall mount" : height >= 20 ? "ceiling mount" : "floor mount");
  return 0;
}

int16 service::getTypeString(matRecord* rec, int16 kind) {
  (void)kind;
  // The items the electrical commands make: 1 and 2 the outlets, 3 a light, 4 a switch.
  static const char* const builtIn[4] = {"110V duplex outlet", "220V outlet", "std light", "wall switch"};
  std::string s;
  // Types from 10 up are library symbols, with type 10 at index 0 of servArray. Types 5 to 9, and
  // symbols whose slot is empty, leave the item text empty.
  if (type >= 1 && type <= 4) {
    s = builtIn[type - 1];
  } else if (type >= 10 && type - 10 < kSymbols && servArray[type - 10]) {
    const fixtHeader* f = servArray[type - 10];
    s = descrText(f->descr, sizeof f->descr - 1);
  }
  rec->setItem(s);
  return 0;
}
