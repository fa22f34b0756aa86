// A plan whose records hold hostile values either is refused when opened, or opens with values
// that save into a file that opens again without a word: every value of every record kind is set
// in turn to zero, a negative, the largest and smallest 16-bit numbers, a NaN and infinities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "cabinets/cabinet.h"
#include "cabinets/fireplacec.h"
#include "cabinets/stairs.h"
#include "CADN/fixtheader.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/callout.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/nwindow.h"
#include "items/pier.h"
#include "items/textobj.h"
#include "items/whatch.h"
#include "plan/dimenline.h"
#include "plan/room.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

struct HostileValues : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  HostileValues() {
    cPlan = &p;
    p.setMin();
  }
  ~HostileValues() override {
    cPlan = &p;
    p.clear();
  }

  // A room of four walls with its label, one item of every kind set into a wall on its south
  // wall, a cabinet, one with a library item, a free-standing fireplace, a dimension line, texts
  // with and without an arrow, a callout and a staircase with a landing.
  void build() {
    wall* south = stroke(0, 0, 900, 0);
    stroke(900, 0, 900, 300);
    stroke(900, 300, 0, 300);
    stroke(0, 300, 0, 0);
    door* d = new door();
    d->pos = 60, d->width = 36;
    south->openAdd(d);
    nwindow* n = new nwindow();
    n->pos = 160, n->width = 36;
    south->openAdd(n);
    south->openAdd(new bayWindow(280, 70, leftSide, south));
    south->openAdd(new bowWindow(420, 70, leftSide, south, 5));
    south->openAdd(new firePlaceO(560, 80, leftSide, south, rightSide));
    south->openAdd(new pierO(660, 12, leftSide, south));
    south->openAdd(new whatch(760, 40, leftSide, south));
    cabinet* c = cHeapNew(new cabinet(location(450, 280), 30, 24, 36), 33);
    c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
    c->defaultFront();
    firePlaceC* f = cHeapNew(new firePlaceC(location(200, 200), 48), 5);
    f->listIndex = static_cast<int16>(p.cabList.pAdd(f));
    p.dimenList.pAddStart(new dimenLine(location(-10, -40), location(910, -40), 30, 1, 1));
    cHeapNew(new textArrow(location(-50, 80), "beam above", 4.0f), 1);
    cHeapNew(new callout(location(600, -40), "4/A3", 4.0f), 1);
    // A library item on a cabinet: one line of drawing.
    cabinet* lib = cHeapNew(new cabinet(location(700, 280), 24, 24, 36), 33);
    lib->listIndex = static_cast<int16>(p.cabList.pAdd(lib));
    lib->defaultFront();
    auto* item = cHeapNew(new fixtHeader, 22);
    std::vector<std::uint8_t> drawing = {21, 0, 31, 0, 0};
    for (float v : {-6.0f, 0.0f, 6.0f, 0.0f}) {
      std::uint8_t f[4];
      std::memcpy(f, &v, 4);
      drawing.insert(drawing.end(), f, f + 4);
    }
    drawing.push_back(0), drawing.push_back(0);
    EXPECT_TRUE(item->setDrawing(drawing.data(), static_cast<int>(drawing.size())));
    std::strcpy(item->name, "SINK");
    std::strcpy(item->position, "10");
    std::strcpy(item->libName, "fixtlib");
    item->type = 3;
    lib->fixture = item;
    // A staircase of two flights and the landing between them.
    for (double y : {120.0, 160.0}) {
      stairSection* f = new stairSection();
      const location a(y == 120.0 ? 300.0 : 400.0, y), b(y == 120.0 ? 400.0 : 300.0, y);
      vector v(a, b, 0);
      static_cast<pvector&>(*f) = pvector(a, b, angleX::closeAngle(&v, 0.0001));
      f->width = 36;
      putInNewStaircase(f, &p);
    }
    EXPECT_NE(landing::makeLanding(location(410, 140)), nullptr);
    p.updateRooms(1);
    // The room's label.
    labelFirstRoom(p, "Hall");
  }

  static constexpr int kLibraryItem = -1;  // the record after a cabinet that carries one has no class code
  static constexpr int kCabDefaults = -2;  // nor has the record of the cabinet defaults
  // The header, the cabinet defaults and the object section's records: where each starts and its
  // class code.
  static std::vector<std::pair<std::size_t, int>> records(const std::vector<std::uint8_t>& b) {
    std::vector<std::pair<std::size_t, int>> out;
    auto word = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
    out.emplace_back(0, cc::plan);
    std::size_t at = word(0);
    out.emplace_back(at, kCabDefaults);
    at += word(at);
    bool itemDue = false;
    while (at + 4 <= b.size()) {
      const std::size_t len = word(at);
      if (len == 0) break;
      const int code = itemDue ? kLibraryItem : static_cast<int16>(word(at + 2));
      out.emplace_back(at, code);
      itemDue = code == cc::cabinet && (word(at + 106) | word(at + 108)) != 0;
      at += len;
    }
    return out;
  }

  // Writes the plan as a save does, without waiting for the disk: the test makes thousands. A
  // file written over in place is flushed on closing by some file systems; a new one is not.
  static int write(plan& pl, const std::string& file) {
    std::filesystem::remove(file);
    pictIO io;
    if (io.open(file.c_str(), 4, 0) < 0) return -1;
    masterPlan* keep = cPlan;
    cPlan = &pl;
    const int r = pl.planSave(io, 3 | kQuietSave);
    cPlan = keep;
    io.close();
    return r < 0 || io.writeFailed() ? -1 : 0;
  }
  plan* open(const std::string& file) {
    masterPlan* keep = cPlan;
    plan* q = readPlanFile(file, nullptr, nullptr, 3);
    cPlan = keep;
    return q;
  }
  void drop(plan* q) {
    if (!q) return;
    masterPlan* keep = cPlan;
    cPlan = q;
    delete q;
    cPlan = keep;
  }
};

template <class T>
void putAt(std::vector<std::uint8_t>& b, std::size_t at, T v) {
  std::memcpy(&b[at], &v, sizeof v);
}

}  // namespace

TEST_F(HostileValues, WhatOpensSavesIntoAFileThatOpensAgain) {
  build();
  const std::string first = path("HOSTILE.PL1"), second = path("AGAIN.PL1");
  ASSERT_EQ(write(p, first), 0);
  const std::vector<std::uint8_t> good = bytes(first);
  const auto recs = records(good);
  // Each record kind the plan holds, named; the test covers every one.
  const std::map<int, const char*> kinds = {
      {cc::plan, "plan header"},    {kCabDefaults, "cabinet defaults"},
      {cc::vertex, "vertex"},       {cc::wall, "wall"},          {cc::door, "door"},
      {cc::nwindow, "window"},      {cc::bayWindow, "bay window"}, {cc::bowWindow, "bow window"},
      {cc::firePlaceO, "fireplace in a wall"}, {cc::pierO, "pier"}, {cc::whatch, "wall hatching"},
      {cc::cabinet, "cabinet"},     {cc::firePlaceC, "free-standing fireplace"},
      {cc::dimenLine, "dimension line"}, {cc::room, "room"},    {cc::textObj, "text"},
      {cc::textArrow, "text with arrow"}, {cc::callout, "callout"}, {kLibraryItem, "library item"},
      {cc::stairCase, "staircase"}, {cc::stairSection, "flight"}, {cc::landing, "landing"},
  };
  std::set<int> seen;
  for (const auto& r : recs) seen.insert(r.second);
  for (const auto& [code, name] : kinds) ASSERT_TRUE(seen.count(code)) << "the plan holds a " << name;

  constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  constexpr float fnan = std::numeric_limits<float>::quiet_NaN(), finf = std::numeric_limits<float>::infinity();
  struct hostile {
    const char* what;
    std::size_t size;
    void (*put)(std::vector<std::uint8_t>&, std::size_t);
  };
  const hostile values[] = {
      {"int16 0", 2, [](auto& b, std::size_t at) { putAt<int16>(b, at, 0); }},
      {"int16 -1", 2, [](auto& b, std::size_t at) { putAt<int16>(b, at, -1); }},
      {"int16 32767", 2, [](auto& b, std::size_t at) { putAt<int16>(b, at, 32767); }},
      {"int16 -32768", 2, [](auto& b, std::size_t at) { putAt<int16>(b, at, -32768); }},
      {"double 0", 8, [](auto& b, std::size_t at) { putAt<double>(b, at, 0.0); }},
      {"double -1", 8, [](auto& b, std::size_t at) { putAt<double>(b, at, -1.0); }},
      {"double 32767", 8, [](auto& b, std::size_t at) { putAt<double>(b, at, 32767.0); }},
      {"double NaN", 8, [](auto& b, std::size_t at) { putAt<double>(b, at, nan); }},
      {"double inf", 8, [](auto& b, std::size_t at) { putAt<double>(b, at, inf); }},
      {"double -inf", 8, [](auto& b, std::size_t at) { putAt<double>(b, at, -inf); }},
      {"float NaN", 4, [](auto& b, std::size_t at) { putAt<float>(b, at, fnan); }},
      {"float inf", 4, [](auto& b, std::size_t at) { putAt<float>(b, at, finf); }},
  };
  int opened = 0, refused = 0;
  for (const auto& [start, code] : recs) {
    if (!kinds.count(code)) continue;
    const std::size_t len = good[start] | (good[start + 1] << 8);
    // Every value of the image: fields lie on even offsets, and a value laid across two fields is
    // as hostile as one in its own.
    // Records without a class code hold values from their third byte on.
    const std::size_t from = code == kCabDefaults || code == kLibraryItem ? 2 : 4;
    for (std::size_t off = from; off + 2 <= len; off += 2)
      for (const hostile& h : values) {
        if (off + h.size > len) continue;
        std::vector<std::uint8_t> b = good;
        h.put(b, start + off);
        if (b == good) continue;
        std::filesystem::remove(first);
        put(first, b);
        plan* q = open(first);
        if (!q) {
          ++refused;
          continue;
        }
        ++opened;
        const int saved = write(*q, second);
        drop(q);
        EXPECT_EQ(saved, 0) << kinds.at(code) << " at " << off << ", " << h.what << ": a plan that opened saves";
        if (saved != 0) continue;
        boxes.clear();
        plan* again = open(second);
        std::string said;
        for (const auto& m : boxes.shown()) said += " [" + m.caption + ": " + m.text + "]";
        EXPECT_TRUE(again && !again->readPartial && boxes.shown().empty())
            << kinds.at(code) << " at " << off << ", " << h.what << ": what it saved opens again without a word;"
            << (again ? "" : " refused") << said;
        drop(again);
      }
  }
  EXPECT_GT(opened, 0);
  EXPECT_GT(refused, 0);
}
