// The record file stream: records whole across the buffer end, damaged and short files reported
// once and never read past, refused oversized writes, text lines, backup names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "platform/msgbox.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record of n bytes in all: its length word, then a body that tells where it came from.
void addRecord(Bytes& out, int n, std::uint8_t tag) {
  // The length counts its own two bytes and goes low byte first, so a record of 300 bytes starts
  // with 0x2C 0x01 and has 298 body bytes.
  out.push_back(static_cast<std::uint8_t>(n & 0xFF));
  out.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
  for (int i = 2; i < n; ++i) out.push_back(static_cast<std::uint8_t>(tag + i));
}

// A zero length word closes a section, not the file: reading may go on behind it with the next
// section's records.
void addEnd(Bytes& out) {
  out.push_back(0);
  out.push_back(0);
}

struct StreamTest : ::testing::Test {
  void SetUp() override {
    // The test's name is part of the path, so different tests do not share a directory; removing
    // it first clears what an interrupted run left behind.
    dir = fs::temp_directory_path() / ("pictio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string file(const std::string& name, const Bytes& bytes) {
    std::string p = (dir / name).string();
    // The unnamed stream is destroyed at the end of this statement, so the bytes are in the file
    // before the path is handed back.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  std::string file(const std::string& name, const std::string& text) { return file(name, Bytes(text.begin(), text.end())); }

  // Reads records until the section ends; each must be whole and carry its tag.
  std::vector<int> readSection(pictIO& io, const std::vector<std::uint8_t>& tags = {}) {
    std::vector<int> lengths;
    int len;
    // A null record means the section's end or a failure alike, which is why callers also ask
    // failed().
    while (unsigned char* r = io.readnext(len)) {
      EXPECT_EQ(r[0] | (r[1] << 8), len);
      // The count of lengths so far is the index of the current record, since its own length is
      // added only after this check; records beyond the given tags have only their length word
      // checked.
      if (lengths.size() < tags.size())
        for (int i = 2; i < len; ++i)
          if (r[i] != static_cast<std::uint8_t>(tags[lengths.size()] + i)) {
            ADD_FAILURE() << "record " << lengths.size() << " byte " << i;
            break;
          }
      lengths.push_back(len);
    }
    return lengths;
  }

  // Takes the message number behind the last "- " of each caption, in the order shown; a caption
  // without one gives -1, so an unexpected box still makes a comparison fail.
  std::vector<int> shownNumbers() {
    std::vector<int> n;
    for (const auto& b : boxes.shown()) {
      auto dash = b.caption.rfind("- ");
      n.push_back(dash == std::string::npos ? -1 : std::stoi(b.caption.substr(dash + 2)));
    }
    return n;
  }

  fs::path dir;
  plat::ScriptedMessageBoxes boxes;
};

}  // namespace

TEST_F(StreamTest, RecordsNearTheBufferEndComeBackWhole) {
  // The first record ends 28 to 0 bytes before the end of the 2048-byte buffer. With 2047 the
  // second record's length word is itself split, with 2046 only its body lies beyond.
  for (int first = 2020; first <= 2048; ++first) {
    for (int second : {4, 5, 30}) {
      Bytes b;
      addRecord(b, first, 1);
      addRecord(b, second, 2);
      addRecord(b, 2048, 3);
      addEnd(b);
      addRecord(b, 7, 4);
      addEnd(b);
      pictIO io;
      ASSERT_GE(io.open(file("r.PL1", b).c_str(), 0, 0), 0);
      EXPECT_EQ(readSection(io, {1, 2, 3}), (std::vector<int>{first, second, 2048})) << first << " " << second;
      EXPECT_EQ(readSection(io, {4}), (std::vector<int>{7}));
      EXPECT_FALSE(io.failed());
    }
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(StreamTest, TellsWhereTheReadingStands) {
  Bytes b;
  addRecord(b, 12, 0);
  addRecord(b, 20, 0);
  addEnd(b);
  pictIO io;
  io.open(file("t.PL1", b).c_str(), 0, 0);
  int len;
  io.readnext(len);
  // The position counts records handed out, not bytes buffered: 12, then 12 + 20 = 32, though the
  // whole file of 34 bytes fits the buffer.
  EXPECT_EQ(io.rtell(), 12);
  io.readnext(len);
  EXPECT_EQ(io.rtell(), 32);
}

TEST_F(StreamTest, OnlyAnEndMarkIsAnEmptySection) {
  Bytes b;
  addEnd(b);
  pictIO io;
  io.open(file("e.PL1", b).c_str(), 0, 0);
  EXPECT_TRUE(readSection(io).empty());
  EXPECT_TRUE(boxes.shown().empty());
}

// Good lengths run from 4 to 2048. The rows take 1 to 3 below that range, 2049 just above it, and
// -2 and 0x7FFF as words far outside.
TEST_F(StreamTest, DamagedLengthsAreReportedAndPoisonTheStream) {
  struct Row {
    int length;
    int message;
  } rows[] = {{2049, 4602}, {-2, 4602}, {1, 4602}, {2, 4602}, {3, 4602}, {0x7FFF, 4602}};
  for (const Row& r : rows) {
    boxes.clear();
    Bytes b;
    addRecord(b, 10, 0);
    b.push_back(static_cast<std::uint8_t>(r.length & 0xFF));
    b.push_back(static_cast<std::uint8_t>((r.length >> 8) & 0xFF));
    // Enough bytes follow for a record of 2049, so the length itself must be what is refused. For
    // 0x7FFF the file is too short as well, and 4602 instead of 4601 shows that the length is
    // judged first.
    for (int i = 0; i < 3000; ++i) b.push_back(0x11);
    pictIO io;
    io.open(file("d.PL1", b).c_str(), 0, 0);
    EXPECT_EQ(readSection(io), (std::vector<int>{10})) << r.length;
    EXPECT_TRUE(io.failed());
    EXPECT_TRUE(readSection(io).empty()) << "a failed stream stays failed";
    EXPECT_EQ(shownNumbers(), (std::vector<int>{r.message})) << r.length;
  }
}

TEST_F(StreamTest, AFileCutShortIsReportedOnce) {
  Bytes whole;
  addRecord(whole, 100, 1);
  addRecord(whole, 2000, 2);
  addEnd(whole);
  // The whole file has 2102 bytes. The cuts leave nothing, half a length word (1 and 101), a
  // length word without body (102), part of a body (50 and 1500), and a missing or half end mark
  // (2100 and 2101).
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{50}, std::size_t{101}, std::size_t{102},
                          std::size_t{1500}, whole.size() - 2, whole.size() - 1}) {
    boxes.clear();
    pictIO io;
    io.open(file("c.PL1", Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))).c_str(), 0, 0);
    std::vector<int> got = readSection(io, {1, 2});
    EXPECT_TRUE(io.failed()) << cut;
    EXPECT_EQ(got.size(), cut >= 100 + 2000 ? 2u : cut >= 100 ? 1u : 0u) << cut;
    // Reading again after the failure must not add a second message to the one expected below.
    readSection(io);
    EXPECT_EQ(shownNumbers(), (std::vector<int>{4601})) << cut;
  }
}

TEST_F(StreamTest, NoInputMakesTheReaderReadPastItsData) {
  // Truncations and random bytes: every record handed out lies inside the buffer and the file.
  std::mt19937 rng(4242);
  for (int round = 0; round < 300; ++round) {
    Bytes b(rng() % 6000);
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    if (round % 3 == 0 && b.size() > 2) {  // mostly plausible lengths, to get past the first word
      std::size_t at = 0;
      while (at + 2 <= b.size()) {
        // Lengths run from 4 to 2063, so a few exceed the 2048 limit and the refusal is met after
        // good records too.
        int n = 4 + static_cast<int>(rng() % 2060);
        b[at] = static_cast<std::uint8_t>(n & 0xFF);
        b[at + 1] = static_cast<std::uint8_t>(n >> 8);
        at += static_cast<std::size_t>(n);
      }
    }
    pictIO io;
    io.open(file("f.PL1", b).c_str(), 0, 0);
    long total = 0;
    for (int k = 0; k < 100 && !io.failed(); ++k) {
      int len;
      while (unsigned char* r = io.readnext(len)) {
        // Each record is the file's next bytes, wherever the stream keeps them.
        ASSERT_LE(total + len, static_cast<long>(b.size()));
        ASSERT_EQ(std::memcmp(r, b.data() + total, static_cast<std::size_t>(len)), 0);
        total += len;
      }
    }
    char line[121];
    pictIO text;
    text.open(file("f.txt", b).c_str(), 0, 0);
    // The file has at most 5999 bytes, so 10000 calls exceed its possible lines; the cap keeps a
    // reader that never reaches the end from hanging the test.
    for (int k = 0; k < 10000 && text.readText(line, sizeof line); ++k) ASSERT_LT(std::strlen(line), sizeof line);
  }
}

TEST_F(StreamTest, OversizedWritesAreRefusedAndTheSaveFails) {
  pictIO io;
  std::string p = (dir / "w.PL1").string();
  ASSERT_GE(io.open(p.c_str(), 4, 0), 0);
  std::vector<char> big(pictIO::kMaxWrite + 1, 'x');
  EXPECT_EQ(io.write(big.data(), pictIO::kMaxWrite), pictIO::kMaxWrite);
  EXPECT_FALSE(io.writeFailed());
  EXPECT_EQ(io.write(big.data(), pictIO::kMaxWrite + 1), -1);
  EXPECT_TRUE(io.writeFailed());
  // The limit itself is still accepted, and the refused write adds nothing, not even a shortened
  // part.
  EXPECT_EQ(io.fileSize(), pictIO::kMaxWrite);
  // Closing comes before the size check on disk, because written bytes may still wait in the
  // stream.
  io.close();
  EXPECT_EQ(fs::file_size(p), static_cast<std::uintmax_t>(pictIO::kMaxWrite)) << "nothing of the refused record";
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Internal Error no. 12224");
}

TEST_F(StreamTest, WrittenRecordsReadBack) {
  std::string p = (dir / "rw.PL1").string();
  {
    pictIO out;
    out.open(p.c_str(), 4, 0);
    for (int n : {4, 300, 2036, 9}) {
      Bytes r;
      addRecord(r, n, 9);
      // Here the record is composed in the stream's own buffer, and write(n) sends the first n
      // bytes of it.
      std::copy(r.begin(), r.end(), out.data());
      EXPECT_EQ(out.write(n), n);
    }
    out.write("\0\0");  // a text write sends no terminating zero, so this sends nothing
    char end[2] = {0, 0};
    out.write(end, 2);
    // The last 2 are the end mark sent with an explicit length; the total of 2351 proves that the
    // text write before it added nothing.
    EXPECT_EQ(out.fileSize(), 4 + 300 + 2036 + 9 + 2);
  }
  pictIO in;
  in.open(p.c_str(), 0, 0);
  EXPECT_EQ(readSection(in, {9, 9, 9, 9}), (std::vector<int>{4, 300, 2036, 9}));
}

TEST_F(StreamTest, TextLines) {
  std::string longLine(3000, 'a');
  // The first three lines take 18 bytes, so the 2040 letters cover offsets 18 to 2057 and the line
  // crosses the buffer's end at 2048.
  std::string text = "first\r\nsecond  \r\n\n" + std::string(2040, 'b') + "\nlast line";
  pictIO io;
  io.open(file("l.txt", text).c_str(), 0, 0);
  char line[121];
  std::vector<std::string> got;
  while (io.readText(line, sizeof line)) got.push_back(line);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], "first");
  // Trailing blanks go together with the carriage return.
  EXPECT_EQ(got[1], "second");
  EXPECT_EQ(got[2], "");
  EXPECT_EQ(got[3], std::string(120, 'b')) << "cut to the caller's line";
  // The rest of the cut line was skipped, not returned as another line, and a last line without a
  // newline still counts.
  EXPECT_EQ(got[4], "last line");
  EXPECT_TRUE(boxes.shown().empty());

  // A line of 3000 characters cannot fit the record buffer. Unlike one merely longer than the
  // caller's array it fails the stream, so "after" is not reached and the message comes once.
  pictIO tooLong;
  tooLong.open(file("long.txt", "x\n" + longLine + "\nafter\n").c_str(), 0, 0);
  EXPECT_NE(tooLong.readText(line, sizeof line), nullptr);
  EXPECT_EQ(tooLong.readText(line, sizeof line), nullptr);
  EXPECT_EQ(tooLong.readText(line, sizeof line), nullptr);
  EXPECT_EQ(shownNumbers(), (std::vector<int>{4605}));
}

// In these rows an extension ending in a digit changes only its middle letter, PL1 to PB1, and
// others become PBK, with the letter case kept. A dot in a directory name starts no extension, and
// a backup's name maps to itself.
TEST_F(StreamTest, BackupNames) {
  struct Row {
    const char* name;
    const char* backup;
  } rows[] = {
      {"/p/HOUSE.PL1", "/p/HOUSE.PB1"}, {"/p/NOTES.TXT", "/p/NOTES.PBK"}, {"/p/README", "/p/README.PBK"},
      {"/p/house.pl1", "/p/house.pb1"}, {"/p/plan.CA2", "/p/plan.CB2"},   {"/p/a.Txt", "/p/a.Pbk"},
      {"/p.v2/README", "/p.v2/README.PBK"}, {"/p/X.PBK", "/p/X.PBK"},     {"/p/HOUSE.PB1", "/p/HOUSE.PB1"},
  };
  for (const Row& r : rows) EXPECT_EQ(backupName(r.name), r.backup) << r.name;
}

TEST_F(StreamTest, MakingABackupRenamesInPlace) {
  std::string p = file("HOUSE.PL1", "new");
  // An older backup is already in the way; reading "new" from it below shows that the rename
  // replaced it.
  file("HOUSE.PB1", "older backup");
  pictIO io;
  ASSERT_EQ(io.open(p.c_str(), 3, 2), 0);
  EXPECT_STREQ(io.getFname(), "HOUSE.PL1");
  EXPECT_EQ(io.makePBK(), 0);
  EXPECT_FALSE(fs::exists(p));
  std::ifstream b(dir / "HOUSE.PB1");
  std::string content;
  std::getline(b, content);
  EXPECT_EQ(content, "new");
  EXPECT_TRUE(boxes.shown().empty());
}

// Both names are their own backup names, so makePBK must refuse with 4606 and leave the file's 7
// bytes alone.
TEST_F(StreamTest, ABackupIsNeverRenamedOntoItself) {
  for (const char* name : {"HOUSE.PB1", "X.PBK"}) {
    boxes.clear();
    std::string p = file(name, "keep me");
    pictIO io;
    io.open(p.c_str(), 3, 2);
    EXPECT_EQ(io.makePBK(), -1) << name;
    EXPECT_TRUE(fs::exists(p)) << name;
    EXPECT_EQ(fs::file_size(p), 7u);
    EXPECT_EQ(shownNumbers(), (std::vector<int>{4606})) << name;
  }
}

// Modes 0 and 3 fail on a missing file, mode 4 creates it, and mode 5 removes it, so the order of
// these calls matters.
TEST_F(StreamTest, OpenModes) {
  std::string p = (dir / "m.PL1").string();
  pictIO io;
  EXPECT_EQ(io.open(p.c_str(), 0, 0), -1);
  EXPECT_EQ(io.open(p.c_str(), 3, 2), -1);
  EXPECT_GE(io.open(p.c_str(), 4, 0), 0);
  io.close();
  EXPECT_EQ(io.open(p.c_str(), 3, 2), 0);
  EXPECT_EQ(io.open(p.c_str(), 5, 2), 0);
  EXPECT_FALSE(fs::exists(p));
}
