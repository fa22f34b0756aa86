// Plan files composed from the record layouts: a round trip keeps every field, marks naming
// lost items, old library items and unusual electrical sections are read as the layouts allow,
// damage is told (never silently dropped), and absurd values are refused.
#include <climits>
#include <cmath>
#include <limits>

#include "geometry/devtrans.h"
#include "geometry/pictio.h"
#include "items/textobj.h"
#include "layoutfile.h"
#include "planfiles.h"
#include "plan/dimenline.h"
#include "plan/room.h"
#include "shell/master.h"
#include "shell/plancmds.h"
#include "shell/planfile.h"

namespace {

// Bytes composed by layoutPlan, as they stand or changed at computed offsets, go through readBytes
// to the reader, and the tests look at the plan, the message boxes or the bytes saved again. A
// file is a run of records, each beginning with its 16-bit length, and a length of 0 ends a
// section. The order is header, cabinet defaults, four vertices, foundation, four walls, dimension
// line, room and two texts, so 2 + 4 + 1 + 4 = 11 is the dimension line. The global cPlan is p
// between steps, and drop keeps it so.
struct PlanLayoutTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  layoutPlan layout;
  PlanLayoutTest() { cPlan = &p; }
  ~PlanLayoutTest() override {
    // A failed ASSERT leaves a test at once, perhaps with cPlan on the plan read or conv on a
    // local view, so both are reset here while p still exists.
    cPlan = &p;
    conv = nullptr;
  }
  // Each call overwrites the same HOUSE.PL1 and forgets earlier boxes, so shown() afterwards
  // speaks of this read alone. The reader must hand back cPlan as it found it, whether it returns
  // a plan or null.
  plan* readBytes(const std::vector<std::uint8_t>& data, devTrans* view = nullptr) {
    const std::string f = path("HOUSE.PL1");
    put(f, data);
    boxes.clear();
    plan* q = readPlanFile(f, view, nullptr, 0);
    EXPECT_EQ(cPlan, &p);
    return q;
  }
  // The plan is current only while it is deleted. Going back to p keeps cPlan from dangling and
  // lets the next readBytes pass its check.
  void drop(plan* q) {
    cPlan = q;
    delete q;
    cPlan = &p;
  }
  // Low byte first, in two's complement: -2 is stored as FE FF and 108 as 6C 00.
  static void patch16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  }
  // Offset of the n-th record (0 = header) of the object part of a file.
  static std::size_t recordAt(const std::vector<std::uint8_t>& b, int n) {
    // Hops from length to length with no bounds check, so n must not pass the records present. A
    // length patched to 0 would stop the walk, so offsets are taken before such damage.
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at += static_cast<std::size_t>(b[at] | (b[at + 1] << 8));
    return at;
  }
};

TEST_F(PlanLayoutTest, ARoundTripWritesBackEveryByteOfAFileComposedFromTheLayouts) {
  const std::vector<std::uint8_t> original = layout.file();
  devTrans view(300, 400, 300, 400);
  plan* q = readBytes(original, &view);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(boxes.shown().empty());
  conv = &view;
  masterPlan* keep = cPlan;
  cPlan = q;
  const std::string out = path("BACK.PL1");
  ASSERT_EQ(savePlanFile(*q, out, 0, false), 0);
  cPlan = keep;
  const std::vector<std::uint8_t> back = bytes(out);
  // Equal sizes must be certain before the loop indexes both vectors with one i.
  ASSERT_EQ(back.size(), original.size());
  for (std::size_t i = 0; i < back.size(); ++i)
    ASSERT_EQ(back[i], original[i]) << "first difference at byte " << i;
  drop(q);
}

TEST_F(PlanLayoutTest, AMarkOnAnOpeningOrNamingNoWallGetsThatOpeningOrNoItem) {
  for (std::int32_t item : {10001 + 1, 10001 + 3000, 99, 32000, INT_MIN, INT_MAX, -5}) {
    std::vector<std::uint8_t> b = layout.file();
    const std::size_t d = recordAt(b, 2 + 4 + 1 + 4);  // header, cabinet defaults, vertices, foundation, walls
    // Code 24 marks a dimension line; this stops the test if the record count above no longer
    // leads to one.
    ASSERT_EQ(b[d + 2], 24);
    // Marks of 14 bytes follow 68 bytes of the record, and the item is 10 bytes into a mark, so
    // the second mark's item is at d + 92 to d + 95. The unsigned cast gives plain bit shifts for
    // negative items: -5 becomes FB FF FF FF.
    for (int k = 0; k < 4; ++k) b[d + 68 + 14 + 10 + k] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(item) >> (8 * k)) & 0xFF);
    plan* q = readBytes(b);
    ASSERT_NE(q, nullptr) << item;
    dimenLine* line = static_cast<dimenLine*>(q->dimenList.get() ? q->dimenList.get()->item : nullptr);
    ASSERT_NE(line, nullptr) << item;
    ASSERT_EQ(line->numMarks, 3);
    EXPECT_EQ(line->marks[1].item, nullptr) << item;
    // The neighbours keep their walls, so a lost item costs only its own mark.
    EXPECT_EQ(line->marks[0].item, q->wallArray.at(0));
    EXPECT_EQ(line->marks[2].item, q->wallArray.at(2));
    drop(q);
  }
}

TEST_F(PlanLayoutTest, TheDrawingStateAndTheCarriedWordsSurviveAReadWithOtherValues) {
  layout.dimenDrawState = 0;
  layout.stairPartsWord = -2;
  plan* q = readBytes(layout.file());
  ASSERT_NE(q, nullptr);
  dimenLine* line = static_cast<dimenLine*>(q->dimenList.get() ? q->dimenList.get()->item : nullptr);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->drawState, 0);
  EXPECT_EQ(line->drawMode, 1);  // the line is drawn all the same
  EXPECT_EQ(q->stairPartsWord, -2);
  textObj* t = static_cast<textObj*>(q->textList.get() ? q->textList.get()->item : nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->spare1, 3);
  EXPECT_EQ(t->spare2, 0x43);
  EXPECT_EQ(t->spare3, 0x4444);
  drop(q);
}

// A cabinet carrying a library item, in files of versions whose item headers differ in length.
TEST_F(PlanLayoutTest, LibraryItemsOfOlderHeadersAreReadAndATooShortDrawingDropsOnlyTheItem) {
  struct row {
    int version, header, drawing;
    bool message;
  };
  // The drawing lengths close in on the shortest one accepted: 16 bytes, a record of 89 + 16 =
  // 105, is read quietly, while 15 or none brings message 4604.
  for (const row& r : {row{108, 89, 40, false}, row{107, 89, 16, false}, row{106, 80, 40, false},
                       row{105, 40, 60, false}, row{108, 89, 15, true}, row{106, 80, 0, true}}) {
    std::vector<std::uint8_t> b = layout.file();
    // Texts before version 108 have another layout: take them out.
    const std::size_t texts = recordAt(b, 2 + 4 + 1 + 4 + 1 + 1);
    // Steps over the lengths of both text records, so the erase takes exactly those two.
    std::size_t end = texts;
    for (int i = 0; i < 2; ++i) end += static_cast<std::size_t>(b[end] | (b[end + 1] << 8));
    b.erase(b.begin() + static_cast<long>(texts), b.begin() + static_cast<long>(end));
    b[recordAt(b, 2 + 4 + 1 + 4 + 1) + 55] = 0;  // the room has no label now
    patch16(b, 16, r.version);
    patch16(b, 10, 1);
    patch16(b, 12, 1);
    layoutRecord cab(120);
    cab.i16(2, 15).f64(6, 60).f64(14, 12).f64(24, 0).f64(32, 1).f64(40, 24).i16(50, 36).i32(106, 1);
    layoutRecord lib(static_cast<std::size_t>(r.header + r.drawing));
    lib.chars(2, "A1").chars(12, "SINK");
    const std::size_t at = texts;
    // Both go in at the same offset, so the one inserted last comes first: the file holds the
    // cabinet, then its library item.
    b.insert(b.begin() + static_cast<long>(at), lib.b.begin(), lib.b.end());
    b.insert(b.begin() + static_cast<long>(at), cab.b.begin(), cab.b.end());
    plan* q = readBytes(b);
    ASSERT_NE(q, nullptr) << r.version << " " << r.drawing;
    // The walls are still there in the rows with a message too: the plan opens without the item.
    EXPECT_EQ(q->wallArray.numNodes(), 4);
    EXPECT_EQ(shown(4604), r.message) << r.version << " " << r.drawing;
    EXPECT_FALSE(shown(30016));
    drop(q);
  }
}

TEST_F(PlanLayoutTest, ElectricalSectionsOfAnyRecordSizeAndLength) {
  struct row {
    const char* what;
    int count, size, code;
  };
  for (const row& r : {row{"longer records", 3, 40, 21}, row{"over 200 items", 230, 34, 21},
                       row{"records of kind 5 and 7", 2, 12, 5}}) {
    std::vector<std::uint8_t> b = layout.file();
    // The zero length must come after the added records, or they would lie beyond the section's
    // end; it is pushed back after the loop.
    b.resize(b.size() - 2);  // before the section's end mark
    for (int i = 0; i < r.count; ++i) {
      layoutRecord e(static_cast<std::size_t>(r.size));
      // Only the row of code 5 alternates: its record 0 gets 5 and its record 1 gets 7. The other
      // rows keep 21 throughout.
      e.i16(2, i % 2 && r.code == 5 ? 7 : r.code);
      b.insert(b.end(), e.b.begin(), e.b.end());
    }
    b.push_back(0);
    b.push_back(0);
    plan* q = readBytes(b);
    ASSERT_NE(q, nullptr) << r.what;
    EXPECT_FALSE(shown(30091)) << r.what;
    EXPECT_EQ(q->wallArray.numNodes(), 4);
    drop(q);
  }
}

TEST_F(PlanLayoutTest, WhatTheHeaderCountsButTheFileLacksIsToldAndTheFileIsNotReplacedUnasked) {
  const std::vector<std::uint8_t> good = layout.file();
  // The fourth wall, found in the undamaged bytes; the cases below work on copies, so the offset
  // holds for each.
  const std::size_t wall3 = recordAt(good, 2 + 4 + 1 + 3);
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases;
  {
    auto b = good;  // a wall record deleted
    b.erase(b.begin() + static_cast<long>(wall3), b.begin() + static_cast<long>(wall3 + 110));
    cases.push_back({"deleted wall", b});
  }
  {
    auto b = good;  // a record's size damaged into an end mark
    patch16(b, wall3, 0);
    cases.push_back({"size 0", b});
  }
  {
    auto b = good;  // a room the header counts is missing
    patch16(b, 14, 2);
    cases.push_back({"missing room", b});
  }
  {
    auto b = good;
    // A 6 byte record and a zero length of its own, placed behind the last end mark.
    b.insert(b.end(), {6, 0, 0, 0, 0, 0, 0, 0});
    cases.push_back({"data after the end", b});
  }
  for (const auto& [what, data] : cases) {
    plan* q = readBytes(data);
    // Either outcome will do for a damaged file, refusal or a partial plan, as long as a box tells
    // of it.
    if (!q) {
      EXPECT_TRUE(shown(30016)) << what;  // refused outright is told too
      continue;
    }
    EXPECT_TRUE(shown(30091)) << what;
    EXPECT_TRUE(q->readPartial) << what;
    // Saving over the file asks first; Cancel keeps it.
    const auto before = bytes(path("HOUSE.PL1"));
    // The plan is aimed at the very file it was read from, and the Cancel is queued before the
    // save asks.
    q->fileName = path("HOUSE.PL1");
    boxes.answer(IDCANCEL);
    EXPECT_EQ(saveFloorFile(*q), -1) << what;
    EXPECT_TRUE(shown(30928)) << what;
    EXPECT_EQ(bytes(path("HOUSE.PL1")), before) << what;
    drop(q);
  }
}

TEST_F(PlanLayoutTest, AbsurdValuesAreRefusedBeforeTheyReachTheDrawing) {
  // NaN makes every ordered comparison false, so a test for "too large" alone would let it
  // through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::uint8_t> good = layout.file();
  const std::size_t vertex0 = recordAt(good, 2), dimen = recordAt(good, 2 + 4 + 1 + 4);
  const std::size_t label = recordAt(good, 2 + 4 + 1 + 4 + 1 + 1);
  struct row {
    const char* what;
    std::size_t at;
    double value;
    bool asFloat;
  };
  for (const row& r : {row{"view transform 1e308", 48, 1e308, false}, row{"view shift 1e300", 64, 1e300, false},
                       row{"huge vertex", vertex0 + 6, 1e300, false}, row{"NaN snap distance", 184 + 160, nan, false},
                       row{"NaN text size", 184 + 186, nan, true}, row{"NaN dimension length", dimen + 40, nan, false},
                       row{"NaN label size", label + 28, nan, true}, row{"huge label", label + 6, -1e200, false}}) {
    std::vector<std::uint8_t> b = good;
    layoutRecord w(b.size());
    // The whole file replaces the record's bytes, so the typed setters work at offsets counted
    // from the start of the file.
    w.b = b;
    if (r.asFloat)
      w.f32(r.at, static_cast<float>(r.value));
    else
      w.f64(r.at, r.value);
    plan* q = readBytes(w.b, nullptr);
    // The header fills the first 184 bytes. Its view values are judged by a second read that is
    // given a view, and the read without one may succeed.
    if (r.at < 184) {
      devTrans view(300, 400, 300, 400);
      EXPECT_EQ(readBytes(w.b, &view), nullptr) << r.what;
    } else {
      EXPECT_EQ(q, nullptr) << r.what;
    }
    if (q) drop(q);
  }
  layoutRecord w(good.size());
  w.b = good;
  // The first wall's thickness, a signed 16-bit word 50 bytes into its record.
  w.i16(recordAt(good, 2 + 4 + 1) + 50, -96);  // a negative wall thickness
  EXPECT_EQ(readBytes(w.b), nullptr);
}

}  // namespace
