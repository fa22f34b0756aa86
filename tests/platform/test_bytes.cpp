// Little-endian record images: every field lands at its offset, and no get reads past the end.
#include <gtest/gtest.h>

#include "platform/bytes.h"

using plat::ByteReader;
using plat::ByteWriter;

// Pins the record layout from both sides: the writer's output is compared with literal bytes
// before a reader takes it back, so the same mistake made in both cannot cancel out. The other
// tests run the reader off the end of short buffers, where a failure has to stick, and chain the
// writer's appending calls.
TEST(Bytes, FieldsAtOffsetsAreLittleEndian) {
  ByteWriter w;
  w.putI16(0, -2);
  w.putU16(2, 0x1234);
  w.putI32(4, 0x01020304);
  w.putF64(8, 1.5);
  w.putF32(16, -0.25f);
  // Four bytes hold three characters and a terminator, so this stores A, B, C, 0 and the reader
  // gives back "ABC".
  w.putChars(20, "ABCDEFGH", 4);
  const auto& d = w.data();
  ASSERT_EQ(d.size(), 24u);
  EXPECT_EQ(d[0], 0xFE);
  EXPECT_EQ(d[1], 0xFF);
  EXPECT_EQ(d[2], 0x34);
  EXPECT_EQ(d[3], 0x12);
  EXPECT_EQ(d[4], 0x04);
  EXPECT_EQ(d[7], 0x01);
  EXPECT_EQ(d[15], 0x3F);  // 1.5 = 0x3FF8000000000000
  EXPECT_EQ(d[14], 0xF8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[20]), 4), std::string("ABC\0", 4));

  ByteReader r(d);
  int16_t a;
  uint16_t b;
  int32_t c;
  double e;
  float f;
  std::string s;
  ASSERT_TRUE(r.getI16(0, a) && r.getU16(2, b) && r.getI32(4, c) && r.getF64(8, e) && r.getF32(16, f) &&
              r.getChars(20, 4, s));
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 0x1234);
  EXPECT_EQ(c, 0x01020304);
  EXPECT_EQ(e, 1.5);
  EXPECT_EQ(f, -0.25f);
  EXPECT_EQ(s, "ABC");
  EXPECT_TRUE(r.ok());
}

TEST(Bytes, GetPastTheEndFailsAndStaysFailed) {
  std::vector<std::uint8_t> d = {1, 2, 3};
  ByteReader r(d);
  int16_t v = 77;
  EXPECT_TRUE(r.getI16(1, v));
  EXPECT_FALSE(r.getI16(2, v));
  EXPECT_TRUE(r.failed());
  double x;
  EXPECT_FALSE(r.getF64(SIZE_MAX - 2, x));  // an offset that would wrap is refused too

  ByteReader seq(d);
  EXPECT_EQ(seq.u16(), 0x0201);
  // The refused read takes nothing: the position stays at 2, and u8 below gives 0 although byte 2
  // holds 3.
  EXPECT_EQ(seq.i32(), 0);  // only one byte left
  EXPECT_TRUE(seq.failed());
  EXPECT_EQ(seq.u8(), 0);   // a failed stream reads nothing more
  EXPECT_EQ(seq.pos(), 2u);
}

TEST(Bytes, UnterminatedCharArrayIsCutAtItsSize) {
  std::vector<std::uint8_t> d = {'a', 'b', 'c', 'd'};
  ByteReader r(d);
  std::string s;
  ASSERT_TRUE(r.getChars(0, 4, s));
  EXPECT_EQ(s, "abcd");
  // Offset 1 plus 4 ends at 5, past the four bytes, so the field is refused, not shortened.
  EXPECT_FALSE(r.getChars(1, 4, s));
}

TEST(Bytes, SequentialWriterAppends) {
  ByteWriter w;
  // 2 + 1 + 4 + 3 + 2 = 12: the float follows at offset 3 with no padding.
  w.i16(1).u8(2).f32(1.0f).chars("x", 3).zeros(2);
  EXPECT_EQ(w.size(), 12u);
  EXPECT_EQ(w.pos(), 12u);
}
