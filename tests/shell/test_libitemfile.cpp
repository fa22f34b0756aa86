// Library items in plan files: the electrical symbols a plan uses travel with it and come back
// into the symbol table; records of older item headers are widened; a drawing no plan record
// could hold is never written into one.
#include <cstring>

#include "../CADN/libfixture.h"
#include "CADN/fixtheader.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "items/service.h"
#include "planfiles.h"
#include "shell/planfile.h"

namespace {

// The symbol table is static and outlives a test, so it is emptied before and after each one.
// Otherwise a symbol left over could pass for one read from a file.
struct LibItemFileTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  LibItemFileTest() {
    cPlan = &p;
    service::initArray();
  }
  ~LibItemFileTest() override {
    cPlan = &p;
    service::initArray();
  }
  // Builds a symbol on the counted heap, so it is released with cHeapDelete. The drawing is a list
  // of records closed by two zero bytes, which are added here; callers pass the bare records.
  static fixtHeader* symbol(int code, const char* name, const std::vector<std::uint8_t>& list) {
    auto* f = cHeapNew(new fixtHeader, 22);
    std::vector<std::uint8_t> d = list;
    d.push_back(0), d.push_back(0);
    EXPECT_TRUE(f->setDrawing(d.data(), static_cast<int>(d.size())));
    std::strcpy(f->name, name);
    std::strcpy(f->position, "10");
    std::strcpy(f->descr, "A symbol");
    std::strcpy(f->libName, "SYMBLIB");
    f->libKind = 2;
    f->type = static_cast<BYTE>(code);
    // Bit 1 is set on purpose, so that a save can be seen to clear it: 0x0082 becomes 0x0080.
    f->flags = 0x0082;
    return f;
  }
};

TEST_F(LibItemFileTest, theSymbolsOfAPlanComeBackIntoAnEmptySymbolTable) {
  const auto list = libCase::cat({libCase::rec(31, {-3, 0, 3, 0}), libCase::rec(35, {0, -4.5f, 3})});
  service::servArray[5] = symbol(5, "OUTLET", list);
  service::servArray[46] = symbol(46, "S3_SWTCH", libCase::rec(31, {0, 0, 0, -3}));
  service::servArray[20] = symbol(20, "UNUSED", list);  // loaded, but no item uses it
  // The constructor enters the item in the current plan's servList, so the pointer need not be
  // kept. This item of type 15 is what makes symbol 5 travel with the plan.
  new service(static_cast<servType>(15), location(40, 30), 12);
  const std::string f = path("SYMB.PL1");
  ASSERT_EQ(savePlanFile(p, f, 0, false), 0);
  EXPECT_EQ(service::servArray[5]->flags, 0x0080);  // bit 1 is cleared when written
  // A copy by value, because the symbol itself goes when the table is emptied on the next line.
  const std::vector<std::uint8_t> keptDrawing = service::servArray[5]->drawing;
  // With the table empty, whatever stands in it after the read must have come from the file.
  service::initArray();
  plan* q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(boxes.shown().empty());
  ASSERT_NE(service::servArray[5], nullptr);
  EXPECT_STREQ(service::servArray[5]->name, "OUTLET");
  EXPECT_STREQ(service::servArray[5]->descr, "A symbol");
  EXPECT_EQ(service::servArray[5]->drawing, keptDrawing);
  EXPECT_EQ(service::servArray[5]->libKind, 2);
  ASSERT_NE(service::servArray[46], nullptr);  // always carried: rings may take it later
  EXPECT_EQ(service::servArray[20], nullptr);
  ASSERT_NE(q->servList.get(), nullptr);
  EXPECT_EQ(static_cast<service*>(q->servList.get()->item)->type, 15);
  // The plan being deleted has to be the current one; the destructor of the fixture then sets
  // cPlan back to p.
  cPlan = q;
  delete q;
}

TEST_F(LibItemFileTest, aSymbolAlreadyLoadedIsKeptWhenAPlanBringsItsOwn) {
  service::servArray[5] = symbol(5, "OUTLET", libCase::rec(31, {-3, 0, 3, 0}));
  new service(static_cast<servType>(15), location(40, 30), 12);
  const std::string f = path("SYMB.PL1");
  ASSERT_EQ(savePlanFile(p, f, 0, false), 0);
  // It has the same code as the symbol in the file but another name and drawing. The pointer check
  // below then shows that the loaded one was neither replaced nor rebuilt.
  fixtHeader* mine = symbol(5, "OTHER", libCase::rec(31, {-1, 0, 1, 0}));
  cHeapDelete(service::servArray[5]);
  service::servArray[5] = mine;
  plan* q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(service::servArray[5], mine);
  cPlan = q;
  delete q;
}

// A record of an older header, read as the plan reader reads it.
TEST_F(LibItemFileTest, olderHeadersAreWidenedAndTheOldestTakeTheirDescriptionFromTheOldLibrary) {
  libCase lc;
  lc.drawing("SINK1.CA1", 20, 30, libCase::rec(31, {0, 0, 1, 1}));
  lc.drawing("SINK2.CA1", 22, 33, libCase::rec(31, {0, 0, 1, 1}));
  ASSERT_EQ(lc.build("F.BLD", "F CA1\n1 Sinks\n SINK1 Small sink  ....  12\n SINK2 Double sink  ....  13\n"), 0);
  // The reader looks for the old library by this name in progDir, so the copy and the path must
  // both be in place before the first record is read.
  std::filesystem::copy_file(lc.path("F.PLB"), lc.path("FIXTOLD.PLB"));
  app.progDir = lc.dir + "/";
  const std::vector<std::uint8_t> drawing = libCase::cat({libCase::rec(31, {-5, 0, 5, -4}), {0, 0}});
  struct row {
    int version, header, furnitureType;
    const char* descr;
    const char* libName;
    int kind;
  };
  // The two 40-byte headers hold no description: version 104 gets "Double sink" from the old
  // library, while 105 stays empty. The 80-byte header has its description but no library name,
  // and its type 120 comes back as furnlib, kind 1. The 89-byte header brings its own name, MINE.
  for (const row& r : {row{104, 40, 13, "Double sink", "fixtlib", 0}, row{105, 40, 14, "", "fixtlib", 0},
                       row{106, 80, 120, "Kept", "furnlib", 1}, row{108, 89, 15, "Kept", "MINE", 0}}) {
    std::vector<std::uint8_t> rec(static_cast<std::size_t>(r.header), 0);
    // The length counts header and drawing together; the two zero bytes written after the record
    // are outside it and end the file.
    rec[0] = static_cast<std::uint8_t>(r.header + drawing.size());
    std::memcpy(&rec[2], "01", 2);
    std::memcpy(&rec[12], "SINK2", 5);
    rec[38] = static_cast<std::uint8_t>(r.furnitureType);
    if (r.header >= 80) {
      std::memcpy(&rec[39], "Kept", 4);
      // The second of these floats, at byte 64, is the xScale of 2 checked below. The 40-byte
      // headers end before it and get a scale of 1.
      const float v[4] = {30, 2, 1, 1};
      std::memcpy(&rec[60], v, 16);
    }
    if (r.header == 89) std::memcpy(&rec[80], "MINE", 4);
    rec.insert(rec.end(), drawing.begin(), drawing.end());
    lc.write("REC.BIN", libCase::cat({rec, {0, 0}}));
    pictIO io;
    ASSERT_GE(io.open(lc.path("REC.BIN").c_str(), 0, 0), 0);
    // Starts as true, so the check below proves that the reader itself cleared it.
    bool damaged = true;
    fixtHeader* f = fixtHeader::readFixture(io, 1, r.version, damaged);
    ASSERT_NE(f, nullptr) << r.version;
    EXPECT_FALSE(damaged);
    // Whatever the stored header measured, the item now counts the full 89 bytes plus its drawing,
    // so a 40-byte header has grown by 49.
    EXPECT_EQ(f->size, 89 + static_cast<int>(drawing.size())) << r.version;
    EXPECT_EQ(f->drawing, drawing) << r.version;
    EXPECT_STREQ(f->descr, r.descr) << r.version;
    EXPECT_STREQ(f->libName, r.libName) << r.version;
    EXPECT_EQ(f->libKind, r.kind) << r.version;
    EXPECT_FLOAT_EQ(f->xScale, r.header >= 80 ? 2.0f : 1.0f) << r.version;
    EXPECT_EQ(f->colours[0], r.header >= 80 ? 0 : 255) << r.version;
    cHeapDelete(f);
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LibItemFileTest, aDrawingTooLargeForARecordIsNotWrittenAndTheFileStaysReadable) {
  fixtHeader big;
  std::strcpy(big.name, "HUGE");
  // The bytes go straight into the field and not through setDrawing, since the test is about what
  // writing does with such a drawing.
  big.drawing.assign(2000, 0);  // more than a record holds beside the block
  fixtHeader small;
  const auto d = libCase::cat({libCase::rec(31, {0, 0, 1, 1}), {0, 0}});
  ASSERT_TRUE(small.setDrawing(d.data(), static_cast<int>(d.size())));
  const std::string f = path("ITEMS.BIN");
  {
    pictIO out;
    ASSERT_GE(out.open(f.c_str(), 4, 0), 0);
    // A four-byte record goes first, length 4 and class code 7, so the items begin at offset 4.
    out.write("\x04\x00\x07\x00", 4);
    // A result of 1 means that the header was written without its drawing. It takes 89 bytes,
    // which is why the next item starts at 93.
    EXPECT_EQ(big.writeFixture(out), 1);
    EXPECT_EQ(big.filePos, 4);
    EXPECT_EQ(small.writeFixture(out), 0);
    EXPECT_EQ(small.filePos, 4 + 89);
    out.close();
    EXPECT_FALSE(out.writeFailed());
  }
  pictIO in;
  ASSERT_GE(in.open(f.c_str(), 0, 0), 0);
  int len = 0;
  // Steps over the leading record, leaving the reader at the first item.
  ASSERT_NE(in.readnext(len), nullptr);
  bool damaged = false;
  // An item without a drawing gives null just as a failed read might, so damaged is what tells
  // them apart. The reader has moved past it, and the next call finds the small item.
  EXPECT_EQ(fixtHeader::readFixture(in, 1, 108, damaged), nullptr);  // kept without its drawing: dropped
  EXPECT_FALSE(damaged);
  EXPECT_TRUE(shown(4604));
  fixtHeader* back = fixtHeader::readFixture(in, 1, 108, damaged);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->drawing, small.drawing);
  cHeapDelete(back);
}

}  // namespace

#include "CADN/library.h"
#include "cabinets/cabinet.h"

namespace {
// Every shipped fixture and piece of furniture, each carried by a cabinet of its size.
TEST_F(LibItemFileTest, aPlanHoldingEveryShippedFixtureAndFurnitureItemReopensWithThemEqual) {
  std::vector<fixtHeader*> items;
  for (int kind = 0; kind < 2; ++kind) {
    // Opens one library at a time as openLib, so it is closed again before the next kind is
    // opened.
    ASSERT_EQ(setupLibrary(kind), 1);
    bool isItems = false;
    const int cats = openLib->setupNextLevel(0, 0, isItems);
    for (int c = 0; c < cats; ++c) {
      char text[23];
      long at = 0;
      openLib->getEntry(1, c, at, text);
      const int n = openLib->setupNextLevel(1, c, isItems);
      // The stored items are used after the library is closed; the cabinets below then carry them.
      for (int i = 0; i < n; ++i) items.push_back(openLib->storeFixt(2, i, kind));
    }
    closeLibrary();
  }
  // Without a minimum, a library that gave no items would let every comparison below pass without
  // testing anything.
  ASSERT_GE(items.size(), 20u);
  double x = 0;
  for (fixtHeader* f : items) {
    ASSERT_NE(f, nullptr);
    auto* c = cHeapNew(new cabinet(location(x, 0.0), static_cast<int>(f->width), static_cast<int>(f->depth), 36), 33);
    c->fixture = f;
    // pAdd returns the place in the list, and the cabinet keeps it as its own index.
    c->listIndex = static_cast<int16>(p.cabList.pAdd(c));
    // Cabinets stand 100 apart, the third one at x = 200.
    x += 100;
  }
  const std::string file = path("ITEMS.PL1");
  ASSERT_EQ(savePlanFile(p, file, 0, false), 0);
  plan* q = readPlanFile(file, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->readPartial);
  ASSERT_EQ(q->cabList.numNodes(), static_cast<int>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const fixtHeader* a = items[i];
    // The list keeps its order through the file, so cabinet i must carry item i.
    const auto* c = static_cast<const cabinet*>(q->cabList.at(static_cast<int>(i)));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->fixture, nullptr) << a->name;
    const fixtHeader* b = c->fixture;
    EXPECT_STREQ(b->name, a->name);
    EXPECT_STREQ(b->position, a->position);
    EXPECT_STREQ(b->descr, a->descr);
    EXPECT_STREQ(b->libName, a->libName);
    EXPECT_EQ(b->libKind, a->libKind);
    EXPECT_EQ(b->type, a->type);
    EXPECT_EQ(b->flags, a->flags);
    EXPECT_FLOAT_EQ(b->width, a->width);
    EXPECT_FLOAT_EQ(b->depth, a->depth);
    EXPECT_EQ(b->drawing, a->drawing) << a->name;
  }
  EXPECT_TRUE(boxes.shown().empty());
  cPlan = q;
  delete q;
}
}  // namespace
