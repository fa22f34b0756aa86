// Plan files: records at their offsets, write-read-write giving the same bytes, old versions
// converted, and damaged files refused without a crash.
#include <sys/resource.h>

#include <csignal>

#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "items/textobj.h"
#include "cabinets/fireplacec.h"
#include "oldplanfile.h"
#include "planfiles.h"
#include "plan/curvewall.h"
#include "plan/dimenline.h"
#include "plan/foundation.h"
#include "plan/room.h"
#include "shell/master.h"
#include "shell/plancmds.h"
#include "shell/planfile.h"

namespace {

// Words are stored low byte first. The result is signed, so FF FF reads as -1; the length checks
// cast it back to unsigned. Both bytes must lie within the buffer.
int16 le16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int16>(b[at] | (b[at + 1] << 8)); }

// Each test draws into p, the current plan, and saves it. Plans read back are separate objects
// that the test deletes itself.
struct PlanFileTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  PlanFileTest() {
    cPlan = &p;
    p.setMin();
  }
  // Several tests end with cPlan on a plan they have deleted, so it is set back to p before p is
  // cleared.
  ~PlanFileTest() override {
    cPlan = &p;
    p.clear();
  }

  // A rectangle of walls sharing its corners, a wall ending in a tee, a curved wall, a room with
  // its label, a dimension line with wall marks and the foundation settings.
  void buildFixture() {
    // Meant for an empty plan: the dimension marks below pick their walls by place in the array,
    // which follows the order of these strokes.
    stroke(0, 0, 240, 0);
    stroke(240, 0, 240, 180);
    stroke(240, 180, 0, 180);
    stroke(0, 180, 0, 0);
    // Both ends meet the middle of a wall, which splits the rectangle into two rooms.
    stroke(120, 0, 120, 180);
    addCurve(location(400, 0), location(400, 120));
    // A second building, so that a room can leave a hole among the room indices.
    stroke(1000, 0, 1100, 0);
    stroke(1100, 0, 1100, 100);
    stroke(1100, 100, 1000, 100);
    stroke(1000, 100, 1000, 0);
    // Comes after the walls, since the rooms are found from them, and before the label, which
    // needs a room.
    p.updateRooms(1);
    labelFirstRoom(p, "Kitchen");
    dimenLine* d = new dimenLine(location(-30, 90), location(300, 90), 0);
    d->kind = 1;
    d->reach = 24;
    // The array's length and numMarks must agree.
    d->marks = cHeapNew(new dimenMark[2], 62);
    d->numMarks = 2;
    d->marks[0].item = p.wallArray.at(3);
    d->marks[0].pos = 30.0f;
    d->marks[0].faceOffset = 48;
    d->marks[1].item = p.wallArray.at(0) ? p.wallArray.at(4) : nullptr;
    d->marks[1].pos = 150.0f;
    p.dimenList.pAddStart(d);
    p.foundSetup = new foundation;
    p.foundSetup->footingWidth = 20;
  }
  // Builds the curved wall by hand, since stroke draws straight ones. Wall and vertices must be
  // linked both ways, with the vertices in order from a to b, and wallNo must be the place that
  // pAdd returned, because files refer to walls by number.
  curveWall* addCurve(location a, location b) {
    curveWall* c = new curveWall();
    static_cast<pvector&>(*c) = pvector(a, b, 0);
    c->thick = 96;
    c->arc.junction.setlocation(420, 60);
    c->arc.radius[0] = c->arc.radius[1] = 75.0;
    c->arc.centre[0].setlocation(360, 30);
    c->arc.centre[1].setlocation(360, 90);
    c->endOffset[0] = 3;
    vertex* va = new vertex(a);
    vertex* vb = new vertex(b);
    c->vertList.pAddEnd(va);
    c->vertList.pAddEnd(vb);
    va->wallsHere.pAddStart(c);
    vb->wallsHere.pAddStart(c);
    p.wallList.pAddStart(c);
    c->wallNo = static_cast<int16>(p.wallArray.pAdd(c));
    return c;
  }
  // The plan being written is made current for the save, and the former one is put back whatever
  // the result.
  int save(plan& pl, const std::string& file) {
    masterPlan* keep = cPlan;
    cPlan = &pl;
    int r = savePlanFile(pl, file, 0, false);
    cPlan = keep;
    return r;
  }
};

}  // namespace

TEST_F(PlanFileTest, RecordsStandAtTheirSizesAndOffsets) {
  buildFixture();
  const std::string f = path("HOUSE.PL1");
  ASSERT_EQ(save(p, f), 0);
  const auto b = bytes(f);
  ASSERT_GT(b.size(), 696u);
  EXPECT_EQ(le16(b, 0), 696);
  EXPECT_EQ(le16(b, 2), 30);
  // The word holds the low 16 bits of the file length.
  EXPECT_EQ(static_cast<uint16_t>(le16(b, 4)), b.size() & 0xFFFF);
  EXPECT_EQ(le16(b, 6), p.wallArray.numNodes());
  EXPECT_EQ(le16(b, 16), 108);
  EXPECT_EQ(le16(b, 184 + 56), p.vertCount);
  for (int k = 186; k < 202; ++k) EXPECT_EQ(b[k], 0) << k;
  EXPECT_NE(b[184 + 270], 0);  // a foundation record follows
  // The cabinet defaults: no class word, 30 bytes.
  EXPECT_EQ(le16(b, 696), 30);
  // The header's 696 bytes and the 30 of the cabinet defaults put the first object record at 726.
  std::size_t at = 726;
  std::vector<std::pair<int, int>> recs;  // size, code
  // Each record's first word is its size, which leads to the next one; a size of 0 ends the list.
  while (at + 2 <= b.size() && le16(b, at) != 0) {
    recs.push_back({le16(b, at), le16(b, at + 2)});
    at += static_cast<std::size_t>(le16(b, at));
  }
  int verts = 0, walls = 0, curves = 0, rooms = 0, dims = 0, found = 0, texts = 0;
  for (auto [size, code] : recs) {
    switch (code) {
      case 4: ++verts; EXPECT_EQ(size, 28); break;
      // 104 fixed bytes, then one word for each vertex number and one for the terminator. Two
      // vertices give 104 + 4 + 2 = 110, the smallest wall.
      case 6: ++walls; EXPECT_EQ((size - 104) % 2, 0); EXPECT_GE(size, 110); break;
      case 7: ++curves; EXPECT_EQ(size, 276); break;
      case 23: ++rooms; EXPECT_EQ(size, 105); break;
      // 68 fixed bytes and 14 for each mark: the two marks here make 96.
      case 24: ++dims; EXPECT_EQ((size - 68) % 14, 0); break;
      case 25: ++texts; EXPECT_GE(size, 47); break;
      case 29: ++found; EXPECT_EQ(size, 24); break;
      default: ADD_FAILURE() << "code " << code;
    }
  }
  EXPECT_EQ(verts, p.vertCount);
  EXPECT_EQ(curves, 1);
  EXPECT_EQ(found, 1);
  EXPECT_GE(texts, 1);
  EXPECT_EQ(dims, 1);
  // The two halves of the first building and the one room of the second.
  EXPECT_GE(rooms, 3);
  // The electrical section: the symbol array with no symbols, then its end.
  ASSERT_EQ(at + 2 + 6 + 2, b.size());
  EXPECT_EQ(le16(b, at + 2), 6);
  EXPECT_EQ(le16(b, at + 6), 0);
  EXPECT_EQ(le16(b, at + 8), 0);
}

TEST_F(PlanFileTest, WriteReadWriteGivesTheSameBytes) {
  buildFixture();
  // A hole in the wall numbers survives.
  wall* gone = stroke(600, 0, 700, 0);
  // A wall after the deleted one keeps the hole inside the array rather than at its end.
  stroke(800, 0, 900, 0);
  const int hole = gone->wallNo;
  delete gone;
  // And one in the room indices: a deleted room leaves its place empty.
  int roomHole = -1;
  for (int i = 0; i <= p.roomList.lastSlot() && roomHole < 0; ++i)
    if (room* r = static_cast<room*>(p.roomList.at(i)); r && !(r->label && r->label->text == "Kitchen") && !r->isOutline() &&
                                                         i < p.roomList.lastSlot()) {
      roomHole = i;
      delete r;
    }
  ASSERT_GE(roomHole, 0);
  const std::string f1 = path("A.PL1"), f2 = path("B.PL1");
  ASSERT_EQ(save(p, f1), 0);
  devTrans view(300, 400, 300, 400);
  plan* q = readPlanFile(f1, &view, nullptr, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->changeCount, 0);
  // A reader that packed the walls together would put the next wall here, and references by number
  // would point at the wrong wall.
  EXPECT_EQ(q->wallArray.at(hole), nullptr);
  EXPECT_NE(q->wallArray.at(hole + 1), nullptr);
  EXPECT_EQ(q->roomList.at(roomHole), nullptr);
  EXPECT_EQ(q->roomList.lastSlot(), p.roomList.lastSlot());
  EXPECT_EQ(q->wallArray.numNodes(), p.wallArray.numNodes());
  EXPECT_NE(q->foundSetup, nullptr);
  EXPECT_EQ(q->foundSetup->footingWidth, 20);
  EXPECT_EQ(q->dimenList.numNodes(), 1);
  bool labelled = false;
  alistScan rs(q->roomList);
  while (lobject* o = rs.next())
    if (room* r = static_cast<room*>(o); r->label && r->label->text == "Kitchen") labelled = true;
  EXPECT_TRUE(labelled);
  ASSERT_EQ(save(*q, f2), 0);
  const auto b1 = bytes(f1), b2 = bytes(f2);
  ASSERT_EQ(b1.size(), b2.size());
  // Stops at the first byte that differs and gives its place, which leads back to the record.
  for (std::size_t i = 0; i < b1.size(); ++i) ASSERT_EQ(b1[i], b2[i]) << "byte " << i;
  cPlan = q;
  delete q;
}

TEST_F(PlanFileTest, AVertexSharedByThreeWallsIsWrittenOnceAndSharedAgain) {
  stroke(0, 0, 100, 0);
  stroke(100, 0, 200, 60);
  stroke(100, 0, 100, 100);
  const std::string f = path("T.PL1");
  ASSERT_EQ(save(p, f), 0);
  plan* q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->vertCount, p.vertCount);
  // Counts walls at a vertex object, not at a point: had the reader made a vertex for each wall
  // end, the three would share (100,0) yet each vertex would know one wall.
  int most = 0;
  alistScan ws(q->wallArray);
  while (lobject* o = ws.next()) {
    plistScan vs(static_cast<wall*>(o)->vertList);
    while (lobject* v = vs.next()) most = std::max(most, static_cast<vertex*>(v)->wallsHere.numNodes());
  }
  EXPECT_EQ(most, 3);
  cPlan = q;
  delete q;
}

TEST_F(PlanFileTest, ALongFileKeepsTheLowBitsOfItsLength) {
  // Each wall takes at least 110 bytes and two vertices of 28, so 500 walls need over 83,000 and
  // the length no longer fits in 16 bits.
  for (int i = 0; i < 500; ++i) stroke(0, i * 30.0, 100, i * 30.0);
  const std::string f = path("BIG.PL1");
  ASSERT_EQ(save(p, f), 0);
  const auto b = bytes(f);
  ASSERT_GT(b.size(), 65535u);
  EXPECT_EQ(static_cast<uint16_t>(le16(b, 4)), b.size() & 0xFFFF);
}

TEST_F(PlanFileTest, AVersion104FileIsConverted) {
  // Puts the old file together by hand: header, one wall, one room, the end of the objects, then
  // an empty symbol array and its end.
  plat::ByteWriter w;
  plat::ByteWriter h = oldPlanFile::header();
  h.putI16(14, 1);
  // The options word lacks bit 0x0020; the conversion has to add it, as checked below.
  h.putI16(184 + 200, 0x0B01);
  w.bytes(h.data().data(), 696);
  oldPlanFile::wall(w, 120, 0, 1);  // an old reference offset of 1 inch
  plat::ByteWriter rm(105);
  rm.putI16(0, 105);
  rm.putI16(2, 23);
  rm.putU8(12, 255);
  rm.putI16(49, 7);  // an index the old reader never used
  w.bytes(rm.data().data(), 105);
  w.i16(0);
  w.i16(6).i16(0).i16(0);  // the symbol array, no symbols
  w.i16(0);
  const std::string f = path("OLD.PL1");
  put(f, w.data());
  plan* q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  wall* wa = static_cast<wall*>(q->wallArray.at(0));
  ASSERT_NE(wa, nullptr);
  EXPECT_EQ(wa->thick, 96);
  // The old offset of 1 inch becomes 16 sixteenths.
  EXPECT_EQ(wa->refOffset, 16);
  EXPECT_EQ(wa->wallFlags, 0x05);
  EXPECT_EQ(wa->railStyle, 1);
  EXPECT_EQ(wa->numVerts(), 2);
  EXPECT_TRUE(q->windowOptions & 0x0020);
  EXPECT_EQ(q->planFlags, 0x1800);
  EXPECT_EQ(q->cabDefaults->wallBottom, 864);
  room* r = static_cast<room*>(q->roomList.at(0));
  ASSERT_NE(r, nullptr);
  // The index comes from the room's place in the list, not from the 7 in the record.
  EXPECT_EQ(r->listIndex, 0);
  EXPECT_EQ(r->params.ceilingHeight, roomParam::planHeight);
  cPlan = q;
  delete q;
}

TEST_F(PlanFileTest, DamagedFilesAreRefusedWithoutACrash) {
  buildFixture();
  const std::string good = path("GOOD.PL1");
  ASSERT_EQ(save(p, good), 0);
  const auto b = bytes(good);
  std::vector<std::size_t> bounds;
  // Collects where each record starts: the header first, then the cabinet defaults, the vertices
  // and the other objects.
  for (std::size_t at = 0; at + 2 <= b.size() && le16(b, at) > 0;) {
    bounds.push_back(at);
    at += static_cast<std::size_t>(le16(b, at));
  }
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases;
  for (std::size_t at : bounds) {
    // A cut at a record's start leaves whole records but no end word, and at 0 an empty file. A
    // cut 3 bytes in ends in the middle of the word after the size.
    cases.push_back({"cut at " + std::to_string(at), {b.begin(), b.begin() + static_cast<long>(at)}});
    cases.push_back({"cut inside " + std::to_string(at), {b.begin(), b.begin() + static_cast<long>(at + 3)}});
  }
  // Returns a changed copy with one word replaced, low byte first, so the cases do not build on
  // each other.
  auto patched = [&](std::size_t at, int v) {
    auto c = b;
    c[at] = static_cast<std::uint8_t>(v & 0xFF);
    c[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    return c;
  };
  // Skips the header, the defaults and the vertices, which are written ahead of the objects that
  // refer to them.
  const std::size_t firstObject = bounds[2 + static_cast<std::size_t>(p.vertCount)];
  cases.push_back({"length over 2048", patched(firstObject, 3000)});
  cases.push_back({"unknown class code", patched(firstObject + 2, 42)});
  // The first wall's first vertex number points past the vertex list.
  std::size_t wallAt = 0;
  for (std::size_t at : bounds)
    if (le16(b, at + 2) == 6) { wallAt = at; break; }
  ASSERT_NE(wallAt, 0u);
  // The vertex numbers start 104 bytes into a wall record, and its last word is the terminator,
  // patched in the next case.
  cases.push_back({"vertex out of range", patched(wallAt + 104, 999)});
  cases.push_back({"wall without terminator", patched(wallAt + le16(b, wallAt) - 2, 1)});
  {
    auto c = b;
    // Fills the 96 bytes of the name field, so no zero is left to end the text.
    for (int k = 0; k < 96; ++k) c[184 + 62 + static_cast<std::size_t>(k)] = 'A';
    cases.push_back({"unterminated name", c});
  }
  for (const auto& [what, data] : cases) {
    const std::string f = path("BAD.PL1");
    put(f, data);
    boxes.clear();
    pictIO io;
    ASSERT_GE(io.open(f.c_str(), 0, 0), 0);
    plan* q = nullptr;
    Master* house = nullptr;
    genTrans* view = nullptr;
    EXPECT_EQ(openPlan(nullptr, io, q, house, view), 1) << what;
    EXPECT_TRUE(shown(30016)) << what;
    EXPECT_EQ(q, nullptr) << what;
    // A refused file must also put the current plan back, since the reader works on a plan of its
    // own.
    EXPECT_EQ(cPlan, &p) << what;
  }
}

TEST_F(PlanFileTest, ARecordTooLongFailsTheSaveAndKeepsTheOldFile) {
  wall* w = stroke(0, 0, 4000, 0);
  const std::string f = path("LONG.PL1");
  ASSERT_EQ(save(p, f), 0);
  const auto before = bytes(f);
  // With its two ends the wall now has 1001 vertices: 104 + 2002 + 2 = 2108 bytes, over the 2048 a
  // record may have.
  for (int i = 1; i < 1000; ++i) w->vertAdd(new vertex(location(i * 4.0, 0.0)));
  EXPECT_EQ(save(p, f), -1);
  EXPECT_TRUE(shown(30009));
  EXPECT_EQ(bytes(f), before);
  // The old file is the sole entry in the folder: the failed save leaves no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST_F(PlanFileTest, AnObjectRecordIsWrittenOnlyWhereItReadsBack) {
  constexpr std::size_t most = pictIO::kMaxWrite;
  // The record's whole size (head and image), whether it is written, whether the refusal is said.
  const struct {
    std::size_t size;
    // Sizes up to 0x7FFF fit the signed size word but are refused with a message above the limit.
    // 0x8000 would turn negative there and is refused without one.
    bool written, said;
  } cases[] = {{most, true, false}, {most + 1, false, true}, {0x7FFF, false, true}, {0x8000, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    boxes.clear();
    const std::string f = path("REC.PL1");
    std::filesystem::remove(f);
    pictIO io;
    ASSERT_GE(io.open(f.c_str(), 4, 0), 0);
    // The head is the size word and the class code, 4 bytes, and counts towards the size.
    const std::vector<std::uint8_t> image(c.size - 4, 0xA5);
    const int r = writeObjectRecord(io, cc::foundation, image);
    io.close();
    EXPECT_EQ(r, c.written ? static_cast<int>(c.size) : -1);
    EXPECT_EQ(io.writeFailed(), !c.written);
    EXPECT_EQ(shown(12224), c.said);
    const auto b = bytes(f);
    if (c.written) {
      ASSERT_EQ(b.size(), c.size);
      EXPECT_EQ(static_cast<std::size_t>(le16(b, 0)), c.size);
      EXPECT_EQ(le16(b, 2), cc::foundation);
      EXPECT_EQ(b.back(), 0xA5);
    } else {
      // A refused record leaves nothing behind, not even its head, which would mislead a reader
      // walking by sizes.
      EXPECT_TRUE(b.empty());
    }
  }
}

TEST_F(PlanFileTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
  for (int i = 0; i < 200; ++i) stroke(0, i * 30.0, 100, i * 30.0);
  const std::string f = path("KILL.PL1");
  ASSERT_EQ(save(p, f), 0);
  const auto before = bytes(f);
  stroke(500, 0, 500, 300);
  // The disk fills up half way through the new file.
  auto old = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{}, small{};
  getrlimit(RLIMIT_FSIZE, &saved);
  small = saved;
  // Just the soft limit is lowered, so the test may raise it again.
  small.rlim_cur = before.size() / 2;
  setrlimit(RLIMIT_FSIZE, &small);
  const int result = save(p, f);
  // Put back before the checks, so that their output is not held to the small limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(bytes(f), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST_F(PlanFileTest, AFireplaceFittedAgainstAWallIsReadWholeWithItsLink) {
  wall* w = stroke(0, 0, 200, 0);
  // A free-standing fireplace fitted against the wall.
  auto* fp = cHeapNew(new firePlaceC(location(100, -3), 48), 5);
  // The file refers to the fireplace by this index, so it must be the place that pAdd returned.
  fp->listIndex = static_cast<int16>(p.cabList.pAdd(fp));
  fp->connect[2] = w;
  fp->connectSide[2] = rightSide;
  // The wall gets the link back to the fireplace, so both ends of the connection agree before the
  // save.
  w->cabs[1].pAddStart(fp);
  const std::string f = path("DOOR.PL1");
  ASSERT_EQ(save(p, f), 0);
  plan* q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  EXPECT_FALSE(q->readPartial) << planReadSkipped();
  EXPECT_EQ(q->wallArray.numNodes(), 1);
  ASSERT_EQ(q->cabList.numNodes(), 1);
  // The link must lead to the wall of the plan just read, found by its number, and not to the one
  // still in p.
  EXPECT_EQ(static_cast<cabinet*>(q->cabList.at(fp->listIndex))->connect[2], q->wallArray.at(w->wallNo));
  cPlan = q;
  delete q;
  cPlan = &p;
}
