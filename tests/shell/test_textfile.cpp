// Texts, texts with arrows, callouts and room labels through a plan file: every field comes back,
// over-long texts are cut so their records fit, and damaged records are refused.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

#include "../fuzz/planread_input.h"
#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "items/callout.h"
#include "items/textobj.h"
#include "plan/room.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

// Reads a signed 16-bit number, low byte first, so FF FF gives -1. The caller makes sure that at +
// 1 is inside b.
int16 le16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int16>(b[at] | (b[at + 1] << 8)); }

struct TextFileTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  TextFileTest() {
    cPlan = &p;
    p.setMin();
  }
  ~TextFileTest() override {
    cPlan = &p;
    p.clear();
  }
  // Makes pl current for the save only and hands back savePlanFile's result, 0 for success, so
  // that tests can assert on it.
  int save(plan& pl, const std::string& file) {
    masterPlan* keep = cPlan;
    cPlan = &pl;
    const int r = savePlanFile(pl, file, 0, false);
    cPlan = keep;
    return r;
  }
  // A text, a text with arrow with its own bend and a sectioned callout.
  void fill() {
    textObj* t = cHeapNew(new textObj(location(10, 20), "GENERAL NOTES\r\nall walls 2x6", 5.0f), 1);
    t->height = 18;
    t->spare1 = 4;
    t->spare2 = 8;
    t->spare3 = -3;
    textArrow* a = cHeapNew(new textArrow(location(-50, 80), "beam above", 4.0f), 1);
    a->height = 7;
    a->tip = floatLoc{-120, 60};
    a->bend = floatLoc{-90, 75};
    a->straight = 0;
    a->spareLoc2 = floatLoc{1.5f, -2};
    a->spare4 = 6;
    callout* c = cHeapNew(new callout(location(200, -40), "4/A3", 4.0f), 1);
    c->shape = 14;
    c->arrows[0] = 3;
    c->arrows[1] = -4;
    c->sectionData[0] = 112;
    c->sectionData[2] = 7;
    c->spareLong = -77;
    c->spareByte1 = 1;
    c->spareByte2 = 2;
  }
  // The records of the saved file of this class code.
  static std::vector<std::vector<std::uint8_t>> records(const std::vector<std::uint8_t>& b, int code) {
    std::vector<std::vector<std::uint8_t>> out;
    for (std::size_t at = 0; at + 4 <= b.size() && le16(b, at) > 0; at += static_cast<std::size_t>(le16(b, at)))
      if (le16(b, at + 2) == code) out.emplace_back(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + le16(b, at)));
    return out;
  }
  // Gives the offset of the first record with this code. The 0 for no match is also the offset of
  // the file's first record, so it suits only codes known to be in the file.
  static std::size_t recordAt(const std::vector<std::uint8_t>& b, int code) {
    for (std::size_t at = 0; at + 4 <= b.size() && le16(b, at) > 0; at += static_cast<std::size_t>(le16(b, at)))
      if (le16(b, at + 2) == code) return at;
    return 0;
  }
  void seed(const std::string& name, const std::vector<std::uint8_t>& b) {
    // VANDOTES_WRITE_SEEDS names a folder to write the fuzz target's seeds to.
    if (const char* d = std::getenv("VANDOTES_WRITE_SEEDS")) put(std::string(d) + "/" + name, b);
  }
};

}  // namespace

TEST_F(TextFileTest, SaveAndReopenKeepEveryField) {
  fill();
  const std::string f1 = path("T.PL1"), f2 = path("U.PL1");
  ASSERT_EQ(save(p, f1), 0);
  const auto b1 = bytes(f1);
  ASSERT_EQ(records(b1, cc::callout).size(), 1u);
  EXPECT_EQ(records(b1, cc::callout)[0].size(), 74u);
  ASSERT_EQ(records(b1, cc::textArrow).size(), 1u);
  // The text "beam above" has 10 characters; the other 85 bytes are the fixed fields and the zero
  // that ends the text.
  EXPECT_EQ(records(b1, cc::textArrow)[0].size(), 10u + 85u);
  seed("ok-text-arrow-callout", b1);
  devTrans view(300, 400, 300, 400);
  plan* q = readPlanFile(f1, &view, nullptr, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->readPartial);
  ASSERT_EQ(q->textList.numNodes(), 3);
  // Each kind sets its own bit, 1, 2 or 4. A sum of 7 with three items in the list means each kind
  // came back exactly once, in whatever order.
  int kinds = 0;
  for (pnode* n = q->textList.get(); n; n = n->next) {
    switch (n->item->which()) {
      case cc::textArrow: {
        auto* a = static_cast<textArrow*>(n->item);
        EXPECT_EQ(a->text, "beam above");
        EXPECT_FLOAT_EQ(a->tip.x, -120);
        EXPECT_FLOAT_EQ(a->bend.y, 75);
        EXPECT_EQ(a->straight, 0);
        EXPECT_FLOAT_EQ(a->spareLoc2.x, 1.5f);
        EXPECT_EQ(a->spare4, 6);
        kinds |= 1;
        break;
      }
      case cc::textObj: {
        auto* t = static_cast<textObj*>(n->item);
        EXPECT_EQ(t->text, "GENERAL NOTES\r\nall walls 2x6");
        EXPECT_FLOAT_EQ(t->width, 100);
        EXPECT_EQ(t->spare1, 4);
        EXPECT_EQ(t->spare2, 8);
        EXPECT_EQ(t->spare3, -3);
        kinds |= 2;
        break;
      }
      case cc::callout: {
        auto* c = static_cast<callout*>(n->item);
        EXPECT_STREQ(c->text, "4/A3");
        EXPECT_EQ(c->shape, 14);
        EXPECT_EQ(c->arrows[1], -4);
        EXPECT_EQ(c->sectionData[0], 112);
        EXPECT_EQ(c->sectionData[2], 7);
        EXPECT_EQ(c->spareLong, -77);
        kinds |= 4;
        break;
      }
      default: ADD_FAILURE() << "class " << n->item->which();
    }
  }
  EXPECT_EQ(kinds, 7);
  ASSERT_EQ(save(*q, f2), 0);
  // The reader puts each item at the front of the list, so a second save lists them reversed;
  // the records themselves are the same bytes.
  const auto b2 = bytes(f2);
  for (int code : {cc::textObj, cc::textArrow, cc::callout}) EXPECT_EQ(records(b1, code), records(b2, code)) << code;
  // The plan has to be current while it is deleted; the fixture's destructor then points cPlan
  // back at p.
  cPlan = q;
  delete q;
}

TEST_F(TextFileTest, AnOverLongTextWithArrowIsCutSoItsRecordFits) {
  textArrow* a = cHeapNew(new textArrow(location(0, 0), std::string(1990, 'w'), 4.0f), 1);
  a->initArrow();
  const std::string f = path("L.PL1");
  ASSERT_EQ(save(p, f), 0);
  const auto recs = records(bytes(f), cc::textArrow);
  ASSERT_EQ(recs.size(), 1u);
  // The text is cut just enough for the record to fill the largest permitted size exactly.
  EXPECT_EQ(recs[0].size(), std::size_t(pictIO::kMaxWrite));
  plan* q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->readPartial);
  ASSERT_EQ(q->textList.numNodes(), 1);
  // What comes back is the shortened text: the 1990 characters are cut to the limit for texts with
  // arrows.
  EXPECT_EQ(static_cast<textObj*>(q->textList.get()->item)->text.size(), std::size_t(textObj::kMaxArrowLength));
  cPlan = q;
  delete q;
}

TEST_F(TextFileTest, DamagedTextAndCalloutRecordsAreRefused) {
  fill();
  const std::string f = path("D.PL1");
  ASSERT_EQ(save(p, f), 0);
  const auto good = bytes(f);
  // Returns a copy of the good file with some bytes replaced in the first record of this code. The
  // offset counts from the start of the record, header included, and the new bytes must fit inside
  // it.
  auto patch = [&](int code, std::size_t off, std::vector<std::uint8_t> with) {
    auto b = good;
    const std::size_t at = recordAt(b, code);
    std::memcpy(b.data() + at + off, with.data(), with.size());
    return b;
  };
  // As a little-endian float, 00 00 C0 7F is a NaN.
  const std::vector<std::uint8_t> nanF = {0x00, 0x00, 0xC0, 0x7F}, zeroF = {0, 0, 0, 0};
  // The negative width is -1.0f, bytes 00 00 80 BF. The unterminated case writes to offset 94, the
  // last byte of the 95-byte record, where the zero after the ten characters stands. The lengths
  // and codes stay as they were, so a refusal comes from the field's value and not from a broken
  // chain of records.
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"text-size-nan", patch(cc::textObj, 28, nanF)},
      {"text-size-zero", patch(cc::textObj, 28, zeroF)},
      {"text-width-negative", patch(cc::textObj, 32, {0, 0, 0x80, 0xBF})},
      {"text-arrow-tip-nan", patch(cc::textArrow, 46, nanF)},
      {"text-arrow-unterminated", patch(cc::textArrow, 84 + 10, {'x'})},
      {"callout-shape-unknown", patch(cc::callout, 70, {5})},
      {"callout-arrow-not-standard", patch(cc::callout, 48, {5, 0})},
      {"callout-size-nan", patch(cc::callout, 40, nanF)},
  };
  for (const auto& c : cases) {
    put(f, c.file);
    seed(c.name, c.file);
    plan* q = readPlanFile(f, nullptr, nullptr, 0);
    EXPECT_EQ(q, nullptr) << c.name;
    // A plan that was read after all is freed and p made current again, so that the next case
    // starts from the same state.
    if (q) {
      cPlan = q;
      delete q;
      cPlan = &p;
    }
  }
}

TEST_F(TextFileTest, RandomlyDamagedTextRecordsAreReadOrRefusedWithoutACrash) {
  fill();
  const std::string f = path("R.PL1");
  ASSERT_EQ(save(p, f), 0);
  const auto good = bytes(f);
  // The fixed seed gives the same damage in every run, so a failure can be repeated.
  std::mt19937 rng(26);
  std::vector<std::size_t> starts;
  for (int code : {cc::textObj, cc::textArrow, cc::callout}) starts.push_back(recordAt(good, code));
  for (int round = 0; round < 300; ++round) {
    auto b = good;
    const std::size_t at = starts[rng() % starts.size()];
    const std::size_t len = static_cast<std::size_t>(le16(good, at));
    // The first four bytes are spared so that the length and code stay right and the reader gets
    // as far as the fields. For the 74-byte callout the offsets run from 4 to 73. The same byte
    // may be hit more than once.
    for (int k = 0; k < 3; ++k) b[at + 4 + rng() % (len - 4)] = static_cast<std::uint8_t>(rng());
    // Nothing is expected of the result, as both reading and refusing are allowed; only a crash
    // fails the test.
    readPlanBytes(b.data(), b.size());
  }
  cPlan = &p;
}

TEST_F(TextFileTest, ARoomLabelComesBackWithItsRoom) {
  // Four strokes close a rectangle of 240 by 180, which updateRooms turns into a room.
  stroke(0, 0, 240, 0);
  stroke(240, 0, 240, 180);
  stroke(240, 180, 0, 180);
  stroke(0, 180, 0, 0);
  p.updateRooms(1);
  room* named = nullptr;
  // The list also holds outline rooms, which are passed over to find the room inside the walls.
  alistScan rs(p.roomList);
  while (lobject* o = rs.next())
    if (room* r = static_cast<room*>(o); !r->isOutline()) named = r;
  ASSERT_NE(named, nullptr);
  named->setType(0, 5);
  ASSERT_NE(named->label, nullptr);
  named->label->setText("KITCHEN");
  named->label->setlocation(100, 70);  // moved by the user
  named->label->spare3 = 12;
  const std::string f = path("R.PL1");
  ASSERT_EQ(save(p, f), 0);
  plan* q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  // Without this flag the test would pass if no labelled room came back, because the checks in the
  // loop would never run.
  bool found = false;
  alistScan qs(q->roomList);
  while (lobject* o = qs.next())
    if (room* r = static_cast<room*>(o); r->roomType == 5 && r->label) {
      found = true;
      EXPECT_EQ(r->label->text, named->label->text);
      EXPECT_DOUBLE_EQ(r->label->x, 100);
      EXPECT_EQ(r->label->spare3, 12);
      EXPECT_TRUE(r->label->flags & textObj::roomLabelFlag);
    }
  EXPECT_TRUE(found);
  // The label belongs to its room alone and must not turn up as a free text as well.
  EXPECT_EQ(q->textList.numNodes(), 0);
  cPlan = q;
  delete q;
}

// The record after a room that awaits its label is its label, of either text kind; a free text
// of the other kind stays in the text list.
TEST_F(TextFileTest, ARoomTakesTheTextRecordAfterItAsItsLabelEvenWithAnArrow) {
  for (const int kind : {cc::textObj, cc::textArrow}) {
    // Both rounds share p, so the walls, rooms and texts of the first are cleared before the
    // second.
    p.clear();
    p.setMin();
    if (!p.cabDefaults) {  // clearing the plan frees its cabinet defaults with the rest
      p.cabDefaults = cHeapNew(new cabDefaultBlock, 22);
      p.setCabDefaults();
    }
    stroke(0, 0, 240, 0);
    stroke(240, 0, 240, 180);
    stroke(240, 180, 0, 180);
    stroke(0, 180, 0, 0);
    p.updateRooms(1);
    room* named = nullptr;
    alistScan rs(p.roomList);
    while (lobject* o = rs.next())
      if (room* r = static_cast<room*>(o); !r->isOutline()) named = r;
    ASSERT_NE(named, nullptr);
    named->setType(0, 5);
    ASSERT_NE(named->label, nullptr);
    // The label made by setType is freed before the pointer is replaced by one of the kind under
    // test.
    cHeapDelete(named->label);
    textObj* label = kind == cc::textArrow ? cHeapNew(new textArrow(location(100, 70), "DEN", 4.0f), 1)
                                           : cHeapNew(new textObj(location(100, 70), "DEN", 4.0f), 1);
    p.textList.pRem(label);  // a new text joins the text list; a label is the room's alone
    label->flags |= textObj::roomLabelFlag;
    named->label = label;
    if (kind == cc::textArrow) static_cast<textArrow*>(label)->tip = floatLoc{30, 20};
    // The free text is of the other kind.
    if (kind == cc::textArrow) cHeapNew(new textObj(location(10, 10), "NOTE", 4.0f), 1);
    else cHeapNew(new textArrow(location(10, 10), "NOTE", 4.0f), 1);
    const std::string f = path("L.PL1");
    ASSERT_EQ(save(p, f), 0);
    const auto b = bytes(f);
    // The label's record follows the room's.
    std::vector<int> afterRooms;
    // last trails one record behind at; the test for at > 0 keeps the first record from being
    // compared with itself.
    for (std::size_t at = 0, last = 0; at + 4 <= b.size() && le16(b, at) > 0; last = at, at += static_cast<std::size_t>(le16(b, at)))
      if (at > 0 && le16(b, last + 2) == cc::room) afterRooms.push_back(le16(b, at + 2));
    ASSERT_NE(std::find(afterRooms.begin(), afterRooms.end(), kind), afterRooms.end()) << kind;
    plan* q = readPlanFile(f, nullptr, nullptr, 0);
    ASSERT_NE(q, nullptr) << kind;
    EXPECT_FALSE(q->readPartial) << kind;
    room* back = nullptr;
    alistScan qs(q->roomList);
    while (lobject* o = qs.next())
      if (static_cast<room*>(o)->roomType == 5) back = static_cast<room*>(o);
    ASSERT_NE(back, nullptr) << kind;
    ASSERT_NE(back->label, nullptr) << kind;
    EXPECT_EQ(back->label->which(), kind);
    EXPECT_EQ(back->label->text, "DEN") << kind;
    EXPECT_TRUE(back->label->flags & textObj::roomLabelFlag) << kind;
    if (kind == cc::textArrow) EXPECT_FLOAT_EQ(static_cast<textArrow*>(back->label)->tip.x, 30);
    // Only the free text may be left in the list: a second item would mean the label was filed
    // there too, and none that the room had taken the wrong text.
    ASSERT_EQ(q->textList.numNodes(), 1) << kind;
    EXPECT_EQ(static_cast<textObj*>(q->textList.get()->item)->text, "NOTE") << kind;
    EXPECT_NE(q->textList.get()->item->which(), kind);
    cPlan = q;
    delete q;
    // The next round clears and draws in p, so p must be current again.
    cPlan = &p;
  }
}
