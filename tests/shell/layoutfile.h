/*
 * Builds the bytes of a complete plan file in memory. Each piece is a zero-filled buffer that
 * starts with its own size and is filled by chained setters at fixed offsets, low byte first.
 * file() joins the pieces in the order the header announces and writes the total size last, once
 * it is known. Records refer to one another by number, so corners, counts, record order and
 * references have to change together.
 */
#pragma once
// Plan files composed byte by byte from the record layouts, never by the program's writer, so
// that a reader and a writer that share an offset error cannot hide it from a round trip.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/anglex.h"
#include "geometry/vector.h"

// Offsets count bytes from the start of the record and are not checked: offset plus field width
// must stay within the size given at construction. Bytes that no setter touches stay zero.
struct layoutRecord {
  std::vector<std::uint8_t> b;
  explicit layoutRecord(std::size_t size) : b(size, 0) { i16(0, static_cast<int>(size)); }
  // Keeps the low 16 bits, low byte first on any host: 0x0BAD is stored as AD 0B, and -1 as FF FF.
  layoutRecord& i16(std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    return *this;
  }
  layoutRecord& i32(std::size_t at, std::int32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
    return *this;
  }
  layoutRecord& u8(std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v);
    return *this;
  }
  // Copies the bit pattern into an integer and stores it through i32, so the byte order is fixed
  // here too: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
  layoutRecord& f32(std::size_t at, float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    return i32(at, static_cast<std::int32_t>(u));
  }
  layoutRecord& f64(std::size_t at, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int k = 0; k < 8; ++k) b[at + k] = static_cast<std::uint8_t>((u >> (8 * k)) & 0xFF);
    return *this;
  }
  // Writes neither a length nor a terminator; a reader finds a closing zero only where the record
  // has a zero byte left after the text.
  layoutRecord& chars(std::size_t at, const std::string& s) {
    std::memcpy(b.data() + at, s.data(), s.size());
    return *this;
  }
};

// A plan of one 240 x 180 room with walls 0 to 3, a label, a free text, a dimension line and
// foundation settings; every carried field holds a value of its own.
struct layoutPlan {
  static constexpr int kWalls = 4;
  // Wall n runs from corner n to the next one, so neighbouring corners must differ. The room's
  // area and centre and the dimension line are constants of their own and do not follow a change
  // here.
  double corner[4][2] = {{0, 0}, {240, 0}, {240, 180}, {0, 180}};
  std::int16_t dimenDrawState = 7;
  std::int16_t stairPartsWord = 0x0BAD;
  std::string name = "/plans/HOUSE.PL1";

  layoutRecord header() const {
    layoutRecord h(696);
    // Bytes 4 and 5 are left zero for file(), which puts the size of the whole file there.
    h.i16(2, 30).i16(6, kWalls).i16(8, kWalls).i16(10, 0).i16(12, 0).i16(14, 1).i16(16, 108).i16(18, 640);
    h.i16(22, 0);
    // The view: scale 2 and a shift, its x and y scales, the aspect.
    const double m[6] = {2, 0, 300, 0, -2, 400};
    for (int i = 0; i < 6; ++i) h.f64(48 + 8 * i, m[i]);
    h.f64(132, 2.0).f64(140, 2.0).f32(148, 1.0f);
    const std::size_t p = 184;  // plan byte k is header byte 184 + k
    // The name has 98 bytes before the field at p + 160, which is written afterwards and would
    // overwrite the rest of a longer name.
    h.i16(p + 18, 0x1234).i16(p + 56, 4).i16(p + 58, 0x4030).i16(p + 60, 8).chars(p + 62, name);
    h.f64(p + 160, 5.5).f64(p + 168, 5.5);
    for (int i = 0; i < 4; ++i) h.i16(p + 176 + 2 * i, 32 * (i + 1));
    h.i16(p + 184, 5).f32(p + 186, 4.0f).i16(p + 190, 7).i16(p + 192, 36).i16(p + 194, 80).i16(p + 196, 44);
    h.i16(p + 198, 0x0198).i16(p + 200, 0x0B21).i16(p + 202, 0x1802).i16(p + 204, 100).i16(p + 206, 12);
    h.u8(p + 208, 18).u8(p + 209, 0x77).i16(p + 210, 16).i16(p + 212, 24).i16(p + 214, 192).i16(p + 216, 38);
    h.i16(p + 218, 18).i16(p + 220, 1).i16(p + 222, 0x0222).i16(p + 224, 16);
    const int roomDef[4] = {1536, 0, 576, 1536};
    for (int i = 0; i < 4; ++i) h.i16(p + 226 + 2 * i, roomDef[i]);
    const int roomBytes[10] = {56, 88, 0, 0, 0, 0, 2, 0, 0, 4};
    for (int i = 0; i < 10; ++i) h.u8(p + 234 + i, roomBytes[i]);
    h.i16(p + 244, 0x0244);
    const int wind[5] = {7, 4, 24, 24, 32};
    for (int i = 0; i < 5; ++i) h.u8(p + 246 + i, wind[i]);
    h.u8(p + 251, 0x51).u8(p + 252, 0x52).u8(p + 253, 0x53);
    const int colors[16] = {13, 11, 9, 3, 3, 7, 2, 2, 1, 4, 3, 3, 3, 3, 3, 3};
    for (int i = 0; i < 16; ++i) h.u8(p + 254 + i, colors[i]);
    h.i32(p + 270, 1);  // the foundation record follows the vertices
    for (int i = 0; i < 12; ++i) h.u8(p + 286 + i, 0x60 + i);
    for (int i = 0; i < 32; ++i) h.u8(p + 298 + i, i);
    h.i16(p + 330, 0x0330);
    // Since 7 is odd, the 120 bytes all differ even after wrapping: entry 36 is 252 and entry 37
    // is 3. A shifted read therefore shows.
    for (int i = 0; i < 120; ++i) h.u8(p + 332 + i, (i * 7) & 0xFF);
    // Runs downwards where the table at p + 298 runs upwards, so that swapping the two cannot go
    // unnoticed.
    for (int i = 0; i < 32; ++i) h.u8(p + 452 + i, 31 - i);
    h.i16(p + 506, stairPartsWord);
    return h;
  }

  static layoutRecord cabDefaults() {
    layoutRecord c(30);
    c.i16(0, 30);
    const int bytes[8] = {12, 0, 32, 24, 16, 2, 1, 0};
    for (int i = 0; i < 8; ++i) c.u8(2 + i, bytes[i]);
    c.i16(10, 864);
    // Three parallel arrays of three words each, not three groups: 576, 592, 608 at 12, then 24,
    // 25, 26 at 18, then 384, 385, 386 at 24, which fills the record to its last byte.
    for (int i = 0; i < 3; ++i) c.i16(12 + 2 * i, 576 + 16 * i).i16(18 + 2 * i, 24 + i).i16(24 + 2 * i, 384 + i);
    return c;
  }

  layoutRecord vertex(int n) const {
    layoutRecord v(28);
    v.i16(2, 4).f64(6, corner[n][0]).f64(14, corner[n][1]).i16(22, n);
    return v;
  }

  // The unit direction, length and angle code are all derived from the two corners so that they
  // agree. Wall 3 wraps round to corner 0: from (0, 180) to (0, 0) gives direction (0, -1) and
  // length 180.
  layoutRecord wall(int n) const {
    const double* a = corner[n];
    const double* b = corner[(n + 1) % 4];
    const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
    const vector d((b[0] - a[0]) / len, (b[1] - a[1]) / len, len, 0);
    layoutRecord w(104 + 2 * 3);
    w.i16(2, 6).f64(6, a[0]).f64(14, a[1]).f64(24, d.x).f64(32, d.y).f64(40, len);
    w.i16(48, angleX::closeAngle(&d, 0.0001)).i16(50, 96);
    for (int i = 0; i < 6; ++i) w.u8(52 + i, 0x31 + i + n);
    w.i16(58, 0).i16(72, 0x0700 + n).i16(82, n).u8(100, 0x01).u8(101, 1).u8(102, 2).u8(103, 0x40 + n);
    // Vertices are referred to from 1 although their own records number them from 0: wall 0 holds
    // 1, 2 and wall 3 holds 4, 1, followed by a zero word.
    w.i16(104, n + 1).i16(106, (n + 1) % 4 + 1).i16(108, 0);
    return w;
  }

  static layoutRecord foundationRec() {
    layoutRecord f(24);
    f.i16(2, 29).i16(6, 8).i16(8, 24).i16(10, 1).i16(12, 18).i16(14, 12).i16(16, 96).i16(18, 90);
    return f;
  }

  // Marks: wall 0 at its face, wall 2, and one whose item is gone.
  layoutRecord dimension() const {
    // A fixed part of 68 bytes and three marks of 14 bytes, starting at 68, 82 and 96. The word at
    // 58 is the mark count and has to match.
    layoutRecord d(68 + 14 * 3);
    d.i16(2, 24).f64(6, 120).f64(14, -30).f64(24, 0).f64(32, 1).f64(40, 240);
    const vector up(0, 1, 240, 0);
    d.i16(48, angleX::closeAngle(&up, 0.0001)).i16(50, 1).i16(52, 24).i32(54, 1).i16(58, 3).i16(60, dimenDrawState);
    d.i16(62, -1).f32(64, 2.5f);
    const float along[3] = {0, 120, 240};
    // Items count from 1, so 1 is wall 0 and 3 is wall 2; 0 stands for the item that is gone.
    const int item[3] = {1, 0, 3};
    for (int i = 0; i < 3; ++i) {
      const std::size_t m = 68 + 14 * static_cast<std::size_t>(i);
      d.f32(m, along[i]).i16(m + 4, i == 0 ? 48 : 0).i16(m + 6, i * 3).u8(m + 8, i == 0 ? 1 : 0).i32(m + 10, item[i]);
    }
    return d;
  }

  static layoutRecord roomRec() {
    layoutRecord r(105);
    // The doubles sit at odd offsets because the record is packed. 43200 is 240 x 180, and (120,
    // 90) is the middle of the room, where file() also places the label.
    r.i16(2, 23).u8(12, 5).f64(17, 43200.0).f64(27, 120).f64(35, 90);
    r.i16(45, 0x4545).i16(47, 0x4747).i16(49, 0).i16(51, 0x5151).i16(53, 0x5353).i32(55, 1);
    for (int i = 0; i < 4; ++i) r.i16(59 + 2 * i, 32766);
    const int choice[10] = {255, 255, 255, 255, 1, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) r.u8(67 + i, choice[i]);
    for (int i = 0; i < 20; ++i) r.u8(77 + i, 255);
    r.i16(97, 0x0097).i16(99, 0x0099);
    return r;
  }

  static layoutRecord text(const std::string& s, double x, double y, int flags) {
    // 46 bytes of fields, the characters, and one byte left zero to end them: "Kitchen" makes a
    // record of 54 bytes with a length word of 7.
    layoutRecord t(s.size() + 47);
    t.i16(2, 25).f64(6, x).f64(14, y).i16(26, static_cast<int>(s.size())).f32(28, 6.0f).f32(32, 120.0f);
    t.f32(36, 12.0f).i16(40, 3).u8(42, flags).u8(43, 0x43).i16(44, 0x4444).chars(46, s);
    return t;
  }

  // The whole file; extra records go just before the end of the object section.
  std::vector<std::uint8_t> file(const std::vector<layoutRecord>& extra = {}) const {
    std::vector<std::uint8_t> out;
    auto add = [&](const layoutRecord& r) { out.insert(out.end(), r.b.begin(), r.b.end()); };
    add(header());
    add(cabDefaults());
    // One vertex for each corner. They come before the walls that refer to them and before the
    // foundation record, as the header's flag at p + 270 says.
    for (int v = 0; v < 4; ++v) add(vertex(v));
    add(foundationRec());
    for (int w = 0; w < kWalls; ++w) add(wall(w));
    add(dimension());
    add(roomRec());
    add(text("Kitchen", 120, 90, 0x80));
    add(text("North", 300, 300, 0));
    for (const layoutRecord& r : extra) add(r);
    const std::uint8_t tail[10] = {0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
    out.insert(out.end(), tail, tail + 10);
    // Done after everything is appended so that extra records are counted. Without extras the file
    // has 1633 bytes, 0x0661, stored as 61 06; only the low 16 bits of the size are kept.
    out[4] = static_cast<std::uint8_t>(out.size() & 0xFF);
    out[5] = static_cast<std::uint8_t>((out.size() >> 8) & 0xFF);
    return out;
  }
};
