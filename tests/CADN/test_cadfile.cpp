// The drawing file: its sizes and offsets, every class read back as written, the companion
// names, a failed write that leaves the old file, damaged files refused whole, and the figures
// before one of an unknown kind kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <cstring>
#include <functional>
#include <limits>

#include "cadfixture.h"
#include "cadfilecase.h"

namespace {

// Checks the drawing file at byte level, through save, load and replay. Each test builds figures
// in a cadFileCase, saves them to real files and then checks the bytes, reads them back as a
// picture, or replays the display list with dispLow. The damage tests patch a good file, put it
// back and expect a damaged flag, a message box or a short replay count. Offsets are counted from
// the start of the file, and word reads the signed 16-bit little-endian values found there. The
// message boxes are shared state of a case, so tests clear them just before the call whose
// messages they count.
int16 word(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int16>(b[at] | (b[at + 1] << 8)); }

// What dispLow makes of the drawing file as it is now; -2 when the file will not open.
int replayList(cadFileCase& fc) {
  // The result keeps three outcomes apart: -2 when the open fails, -1 when dispLow reports damage,
  // otherwise the number of records drawn. The device context is taken only after a successful
  // open, so the early return has nothing to release.
  pictIO io;
  if (io.open(fc.drawingName().c_str(), 0, 0) < 0) return -2;
  HDC dc = GetDC(fc.fx.win);
  const int drawn = dispLow(dc, io);
  ReleaseDC(fc.fx.win, dc);
  io.close();
  return drawn;
}

}  // namespace

TEST(cadFile, companionNamesNeverMeet) {
  const struct {
    const char* owner;
    const char* drawing;
  } cases[] = {
      {"/d/HOUSE.PL1", "/d/HOUSE.CA1"},   {"/d/house.pl3", "/d/house.ca3"},
      {"/d/HOUSE.PB1", "/d/HOUSE.CB1"},   {"/d/house.pb2", "/d/house.cb2"},
      {"/d/HOUSE.LA1", "/d/HOUSE.LA1.CAD"}, {"/d/HOUSE.PA1", "/d/HOUSE.PA1.CAD"},
      {"/d/HOUSE.TM1", "/d/HOUSE.TM1.CAD"}, {"/d/HOUSE.PLX", "/d/HOUSE.PLX.CAD"},
      {"/d.PL1/HOUSE", "/d.PL1/HOUSE.CAD"}, {"/d/HOUSE", "/d/HOUSE.CAD"},
  };
  for (const auto& c : cases) EXPECT_EQ(picture::cadFileName(c.owner), c.drawing) << c.owner;
  // A plan's backup finds the drawing's backup.
  for (const char* owner : {"/d/HOUSE.PL1", "/d/house.pl3"})
    EXPECT_EQ(picture::cadFileName(backupName(owner)), backupName(picture::cadFileName(owner))) << owner;
}

TEST(cadFile, oneLineGivesTheHeaderOffsetsAndADisplayRecord) {
  cadFileCase fc;
  fc.fx.addLine(0, 0, 10, 0);
  const std::vector<std::uint8_t> b = fc.save();
  // The total adds up as 388 for the header, 63 for the line record, 2 bytes before the list, 21
  // for the display line and 2 for the closing zero word: 476.
  ASSERT_EQ(b.size(), 476u);
  EXPECT_EQ(word(b, 0), 388);
  EXPECT_EQ(word(b, 2), 86);
  // The display list starts two bytes after the last figure record: 388 + 63 + 2 = 453.
  EXPECT_EQ(word(b, 4), 453);
  EXPECT_EQ(word(b, 6), 1);
  EXPECT_EQ(word(b, 8), 1);
  // The length of the display list with its closing zero word: 21 + 2 = 23, which is also 476 -
  // 453.
  EXPECT_EQ(word(b, 10), 23);
  EXPECT_EQ(word(b, 388), 63);
  EXPECT_EQ(word(b, 390), cc::line);
  EXPECT_EQ(word(b, 453), 21);  // the display list's line
  EXPECT_EQ(word(b, 474), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[152 + picture::fileNameOffset])), fc.planName);
  picture* q = fc.load();
  ASSERT_EQ(q->figures.numNodes(), 1);
  const line* l = static_cast<const line*>(q->figures.at(0));
  EXPECT_EQ(l->which(), cc::line);
  EXPECT_DOUBLE_EQ(l->vgetLoc(whichEnd::endEnd).x, 10.0);
  // A good file must load without any message box.
  EXPECT_EQ(fc.boxes.shown().size(), 0u);
}

TEST(cadFile, aPolylineOfThreeLinesHasFourRecordsAndThreeDisplayLines) {
  cadFileCase fc;
  fc.fx.chain({fc.fx.addLine(0, 0, 10, 0), fc.fx.addLine(10, 0, 10, 10), fc.fx.addLine(10, 10, 0, 10)});
  const std::vector<std::uint8_t> b = fc.save();
  // The polyline's own record takes 106 bytes and its three members 63 each, so the figures end at
  // 388 + 106 + 189 = 683. The list starts at 685 and holds 3 * 21 + 2 = 65 bytes, which gives
  // 750.
  ASSERT_EQ(b.size(), 750u);
  EXPECT_EQ(word(b, 4), 685);
  EXPECT_EQ(word(b, 10), 65);
  EXPECT_EQ(word(b, 388 + 2), cc::polyLine);
  // Member records follow the polyline's record directly, at 494, 557 and 620; the class code is
  // the second word of each.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(word(b, 388 + 106 + 63 * k + 2), cc::line);
  picture* q = fc.load();
  // Members hang under their polyline and take no slot of their own in the figure list, so three
  // lines count as one figure.
  ASSERT_EQ(q->figures.numNodes(), 1);
  polyLine* P = static_cast<polyLine*>(q->figures.at(0));
  ASSERT_EQ(P->which(), cc::polyLine);
  ASSERT_EQ(P->members.numNodes(), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(P->member(k)->owner, P);
}

TEST(cadFile, aFrameInSlotFiveIsStoredAsSixAndComesBack) {
  cadFileCase fc;
  for (int k = 0; k < 5; ++k) fc.fx.addLine(0, k, 10, k);
  pictframe* f = new pictframe(cadFixture::seg(0, 0, 110, 0), 85);
  fc.fx.pic->frame = f;
  // The five lines fill slots 0 to 4. The test rests on the frame landing in slot 5, so it stops
  // here if it did not.
  ASSERT_EQ(f->listIndex, 5);
  const std::vector<std::uint8_t> b = fc.save();
  // The header holds the frame's slot plus one, so slot 5 is written as 6.
  EXPECT_EQ(word(b, 282), 6);
  EXPECT_EQ(word(b, 284), 0);
  double len = 0, h = 0;
  // The doubles sit at offsets 18 and 26, which are not multiples of eight, so they are copied out
  // rather than read through a double pointer.
  std::memcpy(&len, &b[18], 8);
  std::memcpy(&h, &b[26], 8);
  EXPECT_DOUBLE_EQ(len, 110.0);
  EXPECT_DOUBLE_EQ(h, 85.0);
  picture* q = fc.load();
  ASSERT_NE(q->frame, nullptr);
  // The frame pointer and slot 5 must be one and the same object, not two copies of the frame.
  EXPECT_EQ(static_cast<lobject*>(q->frame), q->figures.at(5));
}

TEST(cadFile, anEmptiedDrawingLeavesOnlyTheBackup) {
  cadFileCase fc;
  fc.fx.addLine(0, 0, 10, 0);
  fc.save();
  const std::vector<std::uint8_t> first = fc.bytes(fc.drawingName());
  fc.fx.pic->clear();
  // Writing a picture without figures still succeeds with 0, but leaves no drawing file. With the
  // last argument true the old file survives byte for byte under its backup name.
  ASSERT_EQ(picture::cadWrite(fc.fx.pic, fc.planName.c_str(), 0, true), 0);
  EXPECT_FALSE(std::filesystem::exists(fc.drawingName()));
  EXPECT_EQ(fc.bytes(backupName(fc.drawingName())), first);
  // Without backups (auto-save) the old drawing goes, so no stale figures come back.
  fc.fx.addLine(0, 0, 5, 0);
  fc.save();
  fc.fx.pic->clear();
  ASSERT_EQ(picture::cadWrite(fc.fx.pic, fc.planName.c_str(), 0, false), 0);
  EXPECT_FALSE(std::filesystem::exists(fc.drawingName()));
}

TEST(cadFile, aFileThatCannotBeReplacedStaysAsItWasAndTheFailureIsTold) {
  cadFileCase fc;
  fc.fx.addLine(0, 0, 10, 0);
  fc.save();
  const std::vector<std::uint8_t> first = fc.bytes(fc.drawingName());
  ::chmod(fc.drawingName().c_str(), 0444);
  // The extra line makes the new content differ from the old, so an overwrite would show in the
  // byte comparison below.
  fc.fx.addLine(0, 5, 10, 5);
  fc.boxes.clear();
  EXPECT_EQ(picture::cadWrite(fc.fx.pic, fc.planName.c_str(), 0, true), -1);
  EXPECT_EQ(fc.bytes(fc.drawingName()), first);
  // The refused write must not leave the old drawing moved aside under the backup name either.
  EXPECT_FALSE(std::filesystem::exists(backupName(fc.drawingName())));
  EXPECT_EQ(fc.boxes.shown().size(), 1u);
  ::chmod(fc.drawingName().c_str(), 0644);
}

TEST(cadFile, everyClassReadsAndWritesBackByteForByte) {
  cadFileCase fc;
  fc.everyClass();
  const std::vector<std::uint8_t> a = fc.save();
  picture* q = fc.load();
  // Every figure of every class, and the reversed double arc still reversed.
  int codes[64] = {};
  bool reversedArc = false;
  for (int i = 0; i <= q->figures.lastSlot(); ++i)
    if (cadObjectC* f = static_cast<cadObjectC*>(q->figures.at(i))) {
      // Only top-level slots are counted; lines and arcs inside a polyline are not. That is why
      // each code is expected exactly once.
      ++codes[f->which()];
      if (f->which() == cc::arcc) reversedArc = static_cast<line*>(f)->reversed;
    }
  for (int code : {24, 31, 32, 33, 34, 35, 36, 37, 38, 40}) EXPECT_EQ(codes[code], 1) << code;
  EXPECT_TRUE(reversedArc);
  EXPECT_EQ(q->north, 123456);
  EXPECT_EQ(q->showFlags, 0x5A);
  const std::vector<std::uint8_t> b = fc.saveRead();
  const std::vector<std::uint8_t> c = fc.saveRead();
  // saveRead loads the file now on disk and writes it again, so b and c are successive round trips
  // and must match exactly. The first save is compared by size only.
  EXPECT_EQ(b, c);
  EXPECT_EQ(a.size(), b.size());
  // The stored fixture, a file of the released format, reads and writes back unchanged.
  const std::string stored = std::string(VANDOTES_TEST_DATA) + "/EVERY.CA1";
  const std::vector<std::uint8_t> fixture = fc.bytes(stored);
  // The fixture replaces the drawing saved above, so the next saveRead loads the fixture instead;
  // without overwrite_existing the copy would fail on the existing file.
  std::filesystem::copy_file(stored, fc.drawingName(), std::filesystem::copy_options::overwrite_existing);
  std::vector<std::uint8_t> again = fc.saveRead();
  // The drawing is written with the name of the plan it is saved with.
  ASSERT_EQ(again.size(), fixture.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&again[152 + picture::fileNameOffset])), fc.planName);
  // The name field legitimately differs, so the fixture's bytes are put over it, up to
  // reserved2Offset. Everything else is then compared exactly.
  for (std::size_t i = 152 + picture::fileNameOffset; i < 152 + picture::reserved2Offset; ++i) again[i] = fixture[i];
  EXPECT_EQ(again, fixture);
}

TEST(cadFile, damagedFilesAreRefusedWholeWithAMessage) {
  // Each damage is made in a good file of every class; record offsets come from its layout.
  struct damage {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&, const cadFileCase::layout&)> apply;
  };
  // Within a record, the 4 skips the size word and the class code, and the second number is an
  // offset into the body: the list index at 4 + 46 is byte 50 of the record. The shortened oval
  // also loses one byte, so the records after it still line up and only its own length is wrong.
  const damage cases[] = {
      {"stored list index past the list",
       [](auto& b, auto& L) { cadFileCase::put16(b, L.at(cc::line) + 4 + 46, 400); }},
      {"negative list index", [](auto& b, auto& L) { cadFileCase::put16(b, L.at(cc::box) + 4 + 46, -1); }},
      {"two figures in one slot",
       [](auto& b, auto& L) { cadFileCase::put16(b, L.at(cc::box) + 4 + 46, word(b, L.at(cc::line) + 4 + 46)); }},
      {"six marks", [](auto& b, auto& L) { cadFileCase::put16(b, L.at(cc::dimenLine2) + 4 + 67, 6); }},
      {"record length one short",
       [](auto& b, auto& L) { cadFileCase::put16(b, L.at(cc::oval), 109); b.erase(b.begin() + L.at(cc::oval) + 109); }},
      {"a box as a polyline member", [](auto& b, auto& L) { cadFileCase::put16(b, L.member(1) + 2, cc::box); }},
      {"too few members", [](auto& b, auto& L) {
         // The polyline of everyClass has three members, while these two words are set to 4 and 3.
         cadFileCase::put16(b, L.at(cc::polyLine) + 4 + 72 + 4, 4);
         cadFileCase::put16(b, L.at(cc::polyLine) + 4 + 72 + 6, 3);
       }},
      {"file name without its end", [](auto& b, auto&) { std::memset(&b[152 + 134], 'A', 96); }},
      {"display list offset wrong", [](auto& b, auto&) { cadFileCase::put16(b, 4, word(b, 4) + 2); }},
      {"figure count wrong", [](auto& b, auto&) { cadFileCase::put16(b, 6, word(b, 6) + 1); }},
      {"frame slot not a frame", [](auto& b, auto&) { cadFileCase::put16(b, 282, 1); }},
      {"a coordinate not a number", [](auto& b, auto& L) { std::memset(&b[L.at(cc::line) + 4 + 2], 0xFF, 8); }},
      {"file cut inside a record", [](auto& b, auto& L) { b.resize(L.at(cc::arcc) + 20); }},
  };
  for (const damage& d : cases) {
    cadFileCase fc;
    fc.everyClass();
    std::vector<std::uint8_t> b = fc.save();
    // The layout is taken from the good bytes, before apply changes them; a damaged file could not
    // be walked reliably for its record offsets.
    const cadFileCase::layout L(b);
    d.apply(b, L);
    fc.put(b);
    fc.boxes.clear();
    bool damaged = false;
    picture* q = picture::cadRead(fc.planName.c_str(), 0, &damaged);
    EXPECT_TRUE(damaged) << d.what;
    // Even figures that stood before the damage are dropped here, unlike after an unknown class
    // code, where the earlier ones are kept.
    EXPECT_EQ(q->figures.numNodes(), 0) << d.what;
    EXPECT_EQ(q->frame, nullptr) << d.what;
    EXPECT_GE(fc.boxes.shown().size(), 1u) << d.what;
    // cadRead returns a picture even for a damaged file, and the caller must delete it.
    delete q;
  }
}

TEST(cadFile, anEmptyFileOrADamagedHeaderIsToldAndMarkedDamaged) {
  // The file under the drawing's name is the plan's drawing: a header one off in its type or size
  // is damage, which a save must not pass over (or move over the backup) without asking.
  struct header {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> apply;
  };
  const header cases[] = {
      {"an empty file", [](auto& b) { b.clear(); }},
      {"type word one off", [](auto& b) { cadFileCase::put16(b, 2, picture::headerType + 1); }},
      {"size one short", [](auto& b) { cadFileCase::put16(b, 0, picture::headerSize - 1); }},
      {"size one long", [](auto& b) { cadFileCase::put16(b, 0, picture::headerSize + 1); }},
      {"a record of another file", [](auto& b) { b = {10, 0, 30, 0, 1, 2, 3, 4, 5, 6}; }},
  };
  for (const header& h : cases) {
    cadFileCase fc;
    fc.everyClass();
    std::vector<std::uint8_t> b = fc.save();
    h.apply(b);
    fc.put(b);
    fc.boxes.clear();
    bool damaged = false;
    picture* q = picture::cadRead(fc.planName.c_str(), 0, &damaged);
    EXPECT_TRUE(damaged) << h.what;
    EXPECT_EQ(q->figures.numNodes(), 0) << h.what;
    // The picture is the same empty one that a null name gives, with room for 40 figures, so
    // nothing from the bad header sizes the list.
    EXPECT_EQ(q->figures.capacity(), 40) << h.what;
    EXPECT_EQ(fc.boxes.shown().size(), 1u) << h.what;
    delete q;
  }
  // Starts as true to prove that cadRead itself clears the flag: having no plan name is not
  // damage.
  bool damaged = true;
  picture* q = picture::cadRead(nullptr, 0, &damaged);
  EXPECT_FALSE(damaged);
  EXPECT_EQ(q->figures.capacity(), 40);
  delete q;
}

TEST(cadFile, aDisplayListOffsetThatIsNotTheEndOfTheFiguresIsNotReplayed) {
  cadFileCase fc;
  fc.everyClass();
  const std::vector<std::uint8_t> good = fc.save();
  const int stored = good[4] | (good[5] << 8);
  struct Case {
    int offset;
    int drawn;  // -1: reported damaged
  };
  // Into the figures just after the header, one word short of the list, past the file's end.
  const Case cases[] = {{picture::headerSize + 2, -1}, {stored - 2, -1}, {static_cast<int>(good.size()) + 40, -1}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> b = good;
    cadFileCase::put16(b, 4, c.offset);
    fc.put(b);
    // The expected -1 differs from 0, which would mean an empty list, and from the -2 of a file
    // that did not open.
    EXPECT_EQ(replayList(fc), c.drawn) << c.offset;
  }
}

TEST(cadFile, aFigureOfAnUnknownKindKeepsTheFiguresBeforeIt) {
  // Where the unknown class code stands, and how many figures come before it: a polyline cut
  // short by it is dropped, as its member slots would stay empty.
  struct place {
    const char* what;
    std::function<std::size_t(const cadFileCase::layout&)> at;
    int kept;
    bool frame;
  };
  // The ten figures of everyClass give the counts: one stands before the polyline, five before the
  // circle and nine before the last. The frame survives only in the last case, where its record
  // comes before the bad one.
  const place cases[] = {
      {"the first figure", [](const auto& L) { return L.records.front().first; }, 0, false},
      {"a polyline's second member", [](const auto& L) { return L.member(1); }, 1, false},
      {"the circle", [](const auto& L) { return L.at(cc::circle); }, 5, false},
      {"the last figure", [](const auto& L) { return L.records.back().first; }, 9, true},
  };
  for (const place& c : cases) {
    cadFileCase fc;
    fc.everyClass();
    std::vector<std::uint8_t> b = fc.save();
    const cadFileCase::layout L(b);
    // Makes sure that the last record is a figure of its own and not a polyline's member, or the
    // expected count of nine would not hold.
    ASSERT_EQ(L.records.back().second, cc::dimenLine2);
    // Only the class code, the second word of the record, is changed. Its size stays right, so the
    // kind is the only thing wrong.
    cadFileCase::put16(b, c.at(L) + 2, 41);
    fc.put(b);
    fc.boxes.clear();
    bool damaged = false;
    picture* q = picture::cadRead(fc.planName.c_str(), 0, &damaged);
    // The flag is set although figures were kept, so a caller can tell that the picture is
    // incomplete.
    EXPECT_TRUE(damaged) << c.what;
    EXPECT_EQ(q->figures.numNodes(), c.kept) << c.what;
    EXPECT_EQ(q->frame != nullptr, c.frame) << c.what;
    EXPECT_TRUE(fc.boxes.shown().size() == 1u && fc.boxes.shown()[0].caption.find("11618") != std::string::npos)
        << c.what;
    for (int i = 0; i <= q->figures.lastSlot(); ++i) {
      auto* f = static_cast<cadObjectC*>(q->figures.at(i));
      if (f && f->which() == cc::polyLine) EXPECT_EQ(static_cast<polyLine*>(f)->members.numNodes(), 3) << c.what;
    }
    // What was kept is a whole drawing: written, it reads back without a word.
    ASSERT_EQ(picture::cadWrite(q, fc.planName.c_str(), 0, false), 0) << c.what;
    delete q;
    fc.boxes.clear();
    // With no figures kept, the write leaves no drawing file, so there is nothing to read back.
    if (c.kept > 0) {
      picture* again = fc.load();
      EXPECT_EQ(again->figures.numNodes(), c.kept) << c.what;
      EXPECT_EQ(fc.boxes.shown().size(), 0u) << c.what;
    }
  }
}

TEST(cadFile, theDisplayListReplaysAfterTheHeader) {
  cadFileCase fc;
  fc.everyClass();
  fc.save();
  pictIO io;
  ASSERT_GE(io.open(fc.drawingName().c_str(), 0, 0), 0);
  HDC dc = GetDC(fc.fx.win);
  // Lines of the polyline, the free line, the arcs, the box-like figures and the circle; the
  // north pointer draws as lines too.
  EXPECT_GE(dispLow(dc, io), 8);
  ReleaseDC(fc.fx.win, dc);
  io.close();
}

TEST(cadFile, theDisplayListReplayStopsAtTheFirstRecordItCannotDraw) {
  cadFileCase fc;
  fc.fx.addLine(0, 0, 10, 0);
  const std::vector<std::uint8_t> good = fc.save();
  const std::size_t list = static_cast<std::size_t>(word(good, 4));
  // Cuts the one 21-byte line record out of the good list, to serve as the pattern for the records
  // built below.
  const std::vector<std::uint8_t> lineRec(good.begin() + static_cast<long>(list), good.begin() + static_cast<long>(list) + 21);
  // Works on a copy: pads it with zeros or cuts it to size, then rewrites the size and kind words
  // so that the record agrees with its own length.
  auto withKind = [](std::vector<std::uint8_t> r, int kind, std::size_t size) {
    r.resize(size, 0);
    cadFileCase::put16(r, 0, static_cast<int>(size));
    cadFileCase::put16(r, 2, kind);
    return r;
  };
  std::vector<std::uint8_t> notFinite = lineRec;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The line record is 5 bytes followed by four floats, 5 + 16 = 21; offset 5 + 8 is the third
  // float.
  std::memcpy(&notFinite[5 + 8], &nan, 4);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> second;
    int drawn;
  };
  const Case cases[] = {
      {"a second line", lineRec, 2},
      {"an arc", withKind(lineRec, cc::arcc, 33), 2},
      {"an item drawing's fixed arc", withKind(lineRec, 40, 33), 1},
      {"a line a word too long", withKind(lineRec, cc::line, 23), 1},
      {"a value that is not a number", notFinite, 1},
      {"a kind that is no figure", withKind(lineRec, cc::oval, 21), 1},
  };
  for (const Case& c : cases) {
    // The bytes before the list stay as they were, so the list offset in the header still holds.
    // The new list is a good line, the record under test and the closing zero word. A result of 1
    // means that the good line was drawn and replay stopped at the second record without reporting
    // damage.
    std::vector<std::uint8_t> b(good.begin(), good.begin() + static_cast<long>(list));
    b.insert(b.end(), lineRec.begin(), lineRec.end());
    b.insert(b.end(), c.second.begin(), c.second.end());
    b.insert(b.end(), {0, 0});
    fc.put(b);
    EXPECT_EQ(replayList(fc), c.drawn) << c.what;
  }
}
