// The record stream's blocks below its record buffer: what is written waits and still reaches the
// file on close, a failure of a waiting write still shows, and reading ahead changes no position
// a caller sees or writes at. Records composed in the room the stream hands out of its block reach
// the file exactly as written ones do, and what a write would refuse is refused there too.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "geometry/pictio.h"
#include "platform/msgbox.h"

namespace fs = std::filesystem;

namespace {

struct BlockTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("pictio-blocks-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const char* name) const { return (dir / name).string(); }
  static std::vector<char> bytesOf(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// A record of n bytes: its length word, then bytes that tell record k's byte i.
std::vector<char> record(int n, int k) {
  std::vector<char> r(static_cast<std::size_t>(n));
  r[0] = static_cast<char>(n & 0xFF);
  r[1] = static_cast<char>(n >> 8);
  for (int i = 2; i < n; ++i) r[static_cast<std::size_t>(i)] = static_cast<char>(k * 7 + i);
  return r;
}

}  // namespace

TEST_F(BlockTest, ManyRecordsOverSeveralBlocksReadBackWhole) {
  std::mt19937 rng(3);
  std::vector<std::vector<char>> written;
  std::vector<char> all;
  {
    pictIO out;
    ASSERT_GE(out.open(path("many.PL1").c_str(), 4, 0), 0);
    for (int k = 0; k < 3000; ++k) {
      written.push_back(record(std::uniform_int_distribution<int>(4, pictIO::kMaxWrite)(rng), k));
      ASSERT_EQ(out.write(written.back().data(), static_cast<int>(written.back().size())),
                static_cast<int>(written.back().size()));
      all.insert(all.end(), written.back().begin(), written.back().end());
    }
    EXPECT_EQ(out.fileSize(), static_cast<long>(all.size()));
    EXPECT_FALSE(out.writeFailed());
  }   // the destructor closes, which sends the last block
  EXPECT_EQ(bytesOf(path("many.PL1")), all);

  pictIO in;
  ASSERT_GE(in.open(path("many.PL1").c_str(), 0, 0), 0);
  long at = 0;
  for (const auto& r : written) {
    int len = 0;
    const unsigned char* got = in.readnext(len);
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(len, static_cast<int>(r.size()));
    EXPECT_TRUE(std::equal(r.begin(), r.end(), reinterpret_cast<const char*>(got)));
    at += len;
    ASSERT_EQ(in.rtell(), at) << "the logical position counts what was read ahead as unread";
  }
}

TEST_F(BlockTest, AFailureOfAWaitingWriteShowsBeforeTheStreamCloses) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no full device here";
  pictIO out;
  ASSERT_GE(out.open("/dev/full", 1, 0), 0);
  const std::vector<char> r = record(100, 1);
  EXPECT_EQ(out.write(r.data(), 100), 100) << "accepted into the block";
  EXPECT_TRUE(out.writeFailed()) << "asking sends the block, and the device refuses it";
  out.close();

  pictIO closing;
  ASSERT_GE(closing.open("/dev/full", 1, 0), 0);
  closing.write(r.data(), 100);
  EXPECT_EQ(closing.flush(), -1);
  EXPECT_TRUE(closing.writeFailed());
}

TEST_F(BlockTest, TheHeaderRewriteOfASaveLandsAtTheStart) {
  // As a save does: the records, back to the start to read the header, back again to rewrite it.
  const std::string p = path("save.PL1");
  pictIO io;
  ASSERT_GE(io.open(p.c_str(), 4, 0), 0);
  std::vector<char> expect;
  for (int k = 0; k < 200; ++k) {
    const auto r = record(300, k);
    io.write(r.data(), 300);
    expect.insert(expect.end(), r.begin(), r.end());
  }
  const long written = io.fileSize();
  EXPECT_EQ(io.lseek(0, 2), written) << "positioning sends what waits first";
  ASSERT_EQ(io.lseek(0, 0), 0);
  int len = 0;
  ASSERT_NE(io.readnext(len), nullptr);
  EXPECT_EQ(len, 300);
  ASSERT_EQ(io.lseek(0, 0), 0);
  const auto header = record(300, 99);
  EXPECT_EQ(io.write(header.data(), 300), 300);
  EXPECT_FALSE(io.writeFailed());
  io.close();
  std::copy(header.begin(), header.end(), expect.begin());
  EXPECT_EQ(bytesOf(p), expect);
}

TEST_F(BlockTest, AWriteAfterReadingLandsWhereTheRecordBufferLeftTheFile) {
  // Reading fills the 2048-byte record buffer; a write that follows without positioning goes just
  // after what that buffer took, not after the larger block read ahead below it.
  const std::string p = path("rw.PL1");
  std::vector<char> bytes;
  for (int k = 0; k < 40; ++k) {
    const auto r = record(250, k);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  pictIO io;
  ASSERT_GE(io.open(p.c_str(), 2, 0), 0);
  int len = 0;
  ASSERT_NE(io.readnext(len), nullptr);
  io.write("XY", 2);
  io.close();
  bytes[pictIO::kBufferSize] = 'X';
  bytes[pictIO::kBufferSize + 1] = 'Y';
  EXPECT_EQ(bytesOf(p), bytes);
}

TEST_F(BlockTest, RecordsAcrossTheBlocksReadAheadComeBackWholeAndInOrder) {
  // Records of every size up to the largest, over several blocks read ahead, so that records and
  // length words straddle block ends; a zero length ends the section and a record follows it.
  std::mt19937 rng(5);
  std::vector<std::vector<char>> recs;
  std::vector<char> bytes;
  long size = 0;
  for (int k = 0; size < 5 * 65536; ++k) {
    const int n = k % 7 == 0 ? pictIO::kBufferSize : 4 + static_cast<int>(rng() % (pictIO::kBufferSize - 4));
    recs.push_back(record(n, k));
    bytes.insert(bytes.end(), recs.back().begin(), recs.back().end());
    size += n;
  }
  bytes.push_back(0);
  bytes.push_back(0);
  const auto after = record(40, 999);
  bytes.insert(bytes.end(), after.begin(), after.end());
  const std::string p = path("many.PL1");
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  for (int mode : {0, 2}) {
    pictIO io;
    ASSERT_GE(io.open(p.c_str(), mode, 0), 0);
    long at = 0;
    for (const auto& r : recs) {
      int len = 0;
      const unsigned char* got = io.readnext(len);
      ASSERT_NE(got, nullptr) << "mode " << mode << " at " << at;
      ASSERT_EQ(len, static_cast<int>(r.size()));
      ASSERT_TRUE(std::equal(r.begin(), r.end(), reinterpret_cast<const char*>(got)));
      at += len;
      ASSERT_EQ(io.rtell(), at);
    }
    int len = 0;
    EXPECT_EQ(io.readnext(len), nullptr);
    EXPECT_FALSE(io.failed());
    const unsigned char* got = io.readnext(len);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(std::equal(after.begin(), after.end(), reinterpret_cast<const char*>(got)));
    EXPECT_EQ(io.readnext(len), nullptr);  // the file ends: reported, and the stream stays failed
    EXPECT_TRUE(io.failed());
  }
}

TEST_F(BlockTest, AFileThatEndsInsideARecordIsReportedOnceRead) {
  // A record whose length runs past the end of the file, after a block's worth of good ones.
  std::vector<char> bytes;
  for (int k = 0; bytes.size() < 65536; ++k) {
    const auto r = record(1000, k);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  auto cut = record(1500, 7);
  cut.resize(700);
  bytes.insert(bytes.end(), cut.begin(), cut.end());
  const std::string p = path("cut.PL1");
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  pictIO io;
  ASSERT_GE(io.open(p.c_str(), 0, 0), 0);
  int len = 0, good = 0;
  while (io.readnext(len)) ++good;
  EXPECT_EQ(good, static_cast<int>((bytes.size() - 700) / 1000));
  EXPECT_TRUE(io.failed());
}

TEST_F(BlockTest, RecordsComposedInTheBlockMatchWrittenOnesAcrossManyBlockEnds) {
  // Sizes up to the largest a write takes, so that records land on every side of a block's end,
  // mixed with plain writes and with a seek back to the start and a rewrite, as a save does.
  std::mt19937 rng(11);
  std::vector<std::vector<char>> recs;
  for (int k = 0; k < 12000; ++k)
    recs.push_back(record(std::uniform_int_distribution<int>(4, pictIO::kMaxWrite)(rng), k));
  const auto writeAll = [&](const std::string& to, bool space) {
    pictIO out;
    ASSERT_GE(out.open(to.c_str(), 4, 0), 0);
    for (std::size_t k = 0; k < recs.size(); ++k) {
      const int n = static_cast<int>(recs[k].size());
      if (space && k % 3 != 0) {
        unsigned char* at = out.writeSpace(n);
        ASSERT_NE(at, nullptr);
        std::memcpy(at, recs[k].data(), recs[k].size());
      } else {
        ASSERT_EQ(out.write(recs[k].data(), n), n);
      }
    }
    const long size = out.fileSize();
    ASSERT_EQ(out.lseek(0, 0), 0);
    unsigned char* head = out.writeSpace(4);
    ASSERT_NE(head, nullptr);
    std::memcpy(head, recs[0].data(), 2);
    head[2] = 'H', head[3] = 'D';
    EXPECT_FALSE(out.writeFailed());
    EXPECT_EQ(out.lseek(0, 2), size);
    out.close();
  };
  writeAll(path("written.PL1"), false);
  writeAll(path("composed.PL1"), true);
  const std::vector<char> a = bytesOf(path("written.PL1")), b = bytesOf(path("composed.PL1"));
  ASSERT_GT(a.size(), 5u * static_cast<unsigned>(pictIO::kWriteBlock));
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a[2], 'H');
}

TEST_F(BlockTest, RoomThatWriteWouldRefuseIsRefusedAndTheFailureShows) {
  plat::ScriptedMessageBoxes boxes;
  pictIO out;
  ASSERT_GE(out.open(path("refused.PL1").c_str(), 4, 0), 0);
  EXPECT_NE(out.writeSpace(pictIO::kMaxWrite), nullptr);
  EXPECT_FALSE(out.writeFailed());
  EXPECT_EQ(out.writeSpace(pictIO::kMaxWrite + 1), nullptr);
  EXPECT_TRUE(out.writeFailed());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Internal Error no. 12224");

  pictIO closed;
  EXPECT_EQ(closed.writeSpace(10), nullptr);
  EXPECT_TRUE(closed.writeFailed());
}

TEST_F(BlockTest, AFailedSendOfComposedRecordsShows) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no full device here";
  pictIO out;
  ASSERT_GE(out.open("/dev/full", 1, 0), 0);
  // More than a block, so that a send fails on the way, and more left waiting at the end.
  for (int k = 0; k < 100; ++k) {
    unsigned char* at = out.writeSpace(1000);
    ASSERT_NE(at, nullptr);
    std::memset(at, k, 1000);
  }
  EXPECT_TRUE(out.writeFailed());
}

TEST_F(BlockTest, BytesPutInPlaceLandThereWithWhatWaitedAndLeaveTheStreamWhereItWas) {
  // Records wait unsent when the first bytes of the file are read and put again in place, as a
  // save puts its length into its header; a write after that goes on at the end.
  std::vector<char> bytes;
  pictIO out;
  ASSERT_GE(out.open(path("placed.PL1").c_str(), 4, 0), 0);
  for (int k = 0; k < 40; ++k) {
    const auto r = record(1000, k);
    ASSERT_EQ(out.write(r.data(), 1000), 1000);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  unsigned char head[6] = {};
  ASSERT_EQ(out.readAt(0, head, 6), 6);
  EXPECT_TRUE(std::equal(head, head + 6, reinterpret_cast<const unsigned char*>(bytes.data())));
  const char patch[2] = {'P', 'Q'};
  ASSERT_EQ(out.writeAt(4, patch, 2), 2);
  const auto tail = record(40, 77);
  ASSERT_EQ(out.write(tail.data(), 40), 40);
  EXPECT_FALSE(out.writeFailed());
  out.close();
  bytes[4] = 'P', bytes[5] = 'Q';
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  EXPECT_EQ(bytesOf(path("placed.PL1")), bytes);
  // Nothing can be put into a stream that is not open, and the failure shows.
  EXPECT_EQ(out.writeAt(0, patch, 2), -1);
  EXPECT_TRUE(out.writeFailed());
  EXPECT_EQ(out.readAt(0, head, 6), 0);
}

TEST_F(BlockTest, StreamsWritingAtOnceEachSendTheirOwnBytes) {
  // A save writes its drawing's file while the plan's stream is open, and the block one stream
  // gives up on closing goes to the next: neither may send the other's bytes.
  std::vector<char> a, b;
  {
    pictIO first, second;
    ASSERT_GE(first.open(path("first.PL1").c_str(), 4, 0), 0);
    ASSERT_GE(second.open(path("second.PL1").c_str(), 4, 0), 0);
    for (int k = 0; k < 30; ++k) {
      const auto r = record(1500, k), s = record(700, 100 + k);
      ASSERT_EQ(first.write(r.data(), 1500), 1500);
      ASSERT_EQ(second.write(s.data(), 700), 700);
      a.insert(a.end(), r.begin(), r.end());
      b.insert(b.end(), s.begin(), s.end());
    }
    second.close();
    pictIO third;
    ASSERT_GE(third.open(path("third.PL1").c_str(), 4, 0), 0);
    const auto t = record(300, 5);
    ASSERT_EQ(third.write(t.data(), 300), 300);
    const auto r = record(100, 6);
    ASSERT_EQ(first.write(r.data(), 100), 100);
    a.insert(a.end(), r.begin(), r.end());
    third.close();
    first.close();
    EXPECT_EQ(bytesOf(path("third.PL1")), t);
  }
  EXPECT_EQ(bytesOf(path("first.PL1")), a);
  EXPECT_EQ(bytesOf(path("second.PL1")), b);
}

// Text and whole files longer than one write reach the file whole and in order, whatever their
// length falls on against the largest write; a stream that is not open refuses at once.
TEST_F(BlockTest, BytesLongerThanOneWriteReachTheFileWholeAndInOrder) {
  const std::size_t m = static_cast<std::size_t>(pictIO::kMaxWrite);
  for (std::size_t n : {std::size_t(0), std::size_t(1), m, m + 1, 3 * m + 17}) {
    std::vector<char> data(n);
    for (std::size_t i = 0; i < n; ++i) data[i] = static_cast<char>((i * 31 + i / 251) & 0xFF);
    const std::string p = path(("chunks" + std::to_string(n) + ".TXT").c_str());
    pictIO out;
    ASSERT_GE(out.open(p.c_str(), 4, 0), 0);
    EXPECT_EQ(out.writeChunks(data.data(), data.size()), 0) << n;
    EXPECT_FALSE(out.writeFailed()) << n;
    out.close();
    EXPECT_TRUE(bytesOf(p) == data) << n;
  }
  pictIO closed;
  const char some[3] = {1, 2, 3};
  EXPECT_EQ(closed.writeChunks(some, sizeof some), -1);
  EXPECT_TRUE(closed.writeFailed());
}
