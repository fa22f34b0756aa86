// A writer over bytes that it does not own: its puts land there, never past their end, and a
// copy of a writer that owns its bytes writes its own copy of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/bytes.h"

using plat::ByteWriter;

TEST(BytesSpan, PutsLandInTheSpanAndNeverPastItsEnd) {
  std::vector<std::uint8_t> mem(16, 0xAA);
  ByteWriter w(mem.data() + 4, 8);  // bytes 4..11; the rest guard the span
  w.putU16(0, 0x1234);
  w.putF32(4, 1.0f);
  w.putU8(2, 7);
  EXPECT_FALSE(w.overflowed());
  EXPECT_EQ(w.size(), 8u);
  EXPECT_EQ(mem[4], 0x34);
  EXPECT_EQ(mem[5], 0x12);
  EXPECT_EQ(mem[6], 7);
  EXPECT_EQ(mem[10], 0x80);
  EXPECT_EQ(mem[11], 0x3F);

  w.putF64(6, 2.0);  // ends past the span
  EXPECT_TRUE(w.overflowed());
  w.putChars(20, "far", 8);
  w.putBytes(12, "xy", 2);
  for (std::size_t i : {0u, 1u, 2u, 3u, 12u, 13u, 14u, 15u}) EXPECT_EQ(mem[i], 0xAA) << "byte " << i;
  EXPECT_EQ(mem[10], 0x80) << "the span keeps what was put in it before";
}

TEST(BytesSpan, CopiesAndMovesOfAnOwningWriterKeepTheirOwnBytes) {
  ByteWriter a(4);
  a.putU16(0, 1);
  ByteWriter b = a;
  b.putU16(0, 2);
  b.putU16(4, 3);  // grows the copy only
  ASSERT_EQ(a.data().size(), 4u);
  EXPECT_EQ(a.data()[0], 1);
  EXPECT_EQ(b.data()[0], 2);
  ByteWriter c = std::move(b);
  c.putU8(1, 9);
  ASSERT_EQ(c.data().size(), 6u);
  EXPECT_EQ(c.data()[0], 2);
  EXPECT_EQ(c.data()[1], 9);
  EXPECT_EQ(c.data()[4], 3);
  a = c;
  a.putU8(0, 5);
  EXPECT_EQ(c.data()[0], 2);
  EXPECT_EQ(a.take().size(), 6u);
  a.putU8(0, 1);  // a taken writer starts empty
  EXPECT_EQ(a.data().size(), 1u);
}

TEST(BytesSpan, FixedBytesAreMadeRoomForOnceAndKeepToTheirSize) {
  ByteWriter w(2);
  {
    auto f = w.fixed<6>(2);  // grows the writer to 8 bytes once
    f.putU16(0, 0xBEEF);
    f.putF32(2, 1.0f);
  }
  ASSERT_EQ(w.size(), 8u);
  EXPECT_FALSE(w.overflowed());
  EXPECT_EQ(w.data()[2], 0xEF);
  EXPECT_EQ(w.data()[3], 0xBE);
  EXPECT_EQ(w.data()[7], 0x3F);
  {
    auto f = w.fixed<4>(0);
    f.putF64(0, 1.0);  // past its 4 bytes: left out
  }
  EXPECT_TRUE(w.overflowed());
  EXPECT_EQ(w.data()[0], 0);
  EXPECT_EQ(w.data()[2], 0xEF);

  std::vector<std::uint8_t> mem(8, 0xAA);
  ByteWriter over(mem.data(), 4);
  over.fixed<6>(0).putU16(4, 1);  // more than the span holds: goes to the writer's own copy
  EXPECT_TRUE(over.overflowed());
  EXPECT_EQ(mem[4], 0xAA);
  EXPECT_EQ(mem[5], 0xAA);
}
