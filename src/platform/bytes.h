#pragma once
// Little-endian images of 16-bit records: put and get fields at offsets, never past the end.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

template <std::size_t N>
class FixedBytes;

// Little-endian words to and from bytes. On a little-endian host a word is one unaligned move
// (the byte-by-byte loop is not always merged into one by the compiler, and a plan's records are
// thousands of fields); elsewhere the bytes are put in order one by one.
template <class U>
inline U loadLE(const std::uint8_t* p) {
  U u;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&u, p, sizeof u);
  } else {
    u = 0;
    for (std::size_t i = 0; i < sizeof u; ++i) u = static_cast<U>(u | (static_cast<U>(p[i]) << (8 * i)));
  }
  return u;
}
template <class U>
inline void storeLE(std::uint8_t* p, U u) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &u, sizeof u);
  } else {
    for (std::size_t i = 0; i < sizeof u; ++i) p[i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
  }
}

// Fields of a record image at a pointer whose bytes the caller has already bounded: the one reader
// of such fields (ByteReader checks the bounds itself).
inline std::int16_t i16At(const std::uint8_t* p) { return static_cast<std::int16_t>(loadLE<std::uint16_t>(p)); }
inline double f64At(const std::uint8_t* p) { return std::bit_cast<double>(loadLE<std::uint64_t>(p)); }

// Writes fields at given offsets of a growing buffer, or in sequence at the cursor. A writer may
// instead be put over bytes that someone else owns (a stream's block, say), so a record composed
// there needs no copy; those bytes never grow, and a put past their end goes to a buffer of the
// writer's own instead, leaving overflowed() set for the owner of the bytes to refuse them.
class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(std::size_t size) : buf_(size, 0) { bind(); }
  // Over the n bytes at span, which the caller has zeroed where nothing is put.
  ByteWriter(std::uint8_t* span, std::size_t n) : p_(span), n_(n), external_(true) {}
  ByteWriter(const ByteWriter& o) : buf_(o.buf_), p_(o.p_), n_(o.n_), pos_(o.pos_), external_(o.external_),
                                    overflowed_(o.overflowed_) { bind(); }
  ByteWriter(ByteWriter&& o) noexcept
      : buf_(std::move(o.buf_)), p_(o.p_), n_(o.n_), pos_(o.pos_), external_(o.external_), overflowed_(o.overflowed_) {
    bind();
    o.bind();
  }
  ByteWriter& operator=(const ByteWriter& o) {
    if (this != &o) *this = ByteWriter(o);
    return *this;
  }
  ByteWriter& operator=(ByteWriter&& o) noexcept {
    buf_ = std::move(o.buf_);
    p_ = o.p_, n_ = o.n_, pos_ = o.pos_, external_ = o.external_, overflowed_ = o.overflowed_;
    bind();
    o.bind();
    return *this;
  }

  // Starts again with size zero bytes of its own, keeping the room already had: one writer kept
  // from record to record composes thousands of them without an allocation each.
  void reset(std::size_t size) {
    buf_.assign(size, 0);
    external_ = overflowed_ = false;
    bind();
    pos_ = 0;
  }

  // The small puts are inline: a plan's records are thousands of fields each save.
  void putI16(std::size_t off, int v) { putU16(off, static_cast<unsigned>(v) & 0xFFFF); }  // the low 16 bits
  void putU16(std::size_t off, unsigned v) {
    ensure(off + 2);
    storeLE(p_ + off, static_cast<std::uint16_t>(v & 0xFFFF));
  }
  void putI32(std::size_t off, std::int32_t v) { putU32(off, static_cast<std::uint32_t>(v)); }
  void putU32(std::size_t off, std::uint32_t v) {
    ensure(off + 4);
    storeLE(p_ + off, v);
  }
  void putF32(std::size_t off, float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    putU32(off, u);
  }
  void putF64(std::size_t off, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    ensure(off + 8);
    storeLE(p_ + off, u);
  }
  void putU8(std::size_t off, unsigned v) {
    ensure(off + 1);
    p_[off] = static_cast<std::uint8_t>(v & 0xFF);
  }
  // A fixed char array of n bytes: the text cut to n-1 characters, zero-padded, always zero-ended.
  void putChars(std::size_t off, std::string_view text, std::size_t n);
  void putBytes(std::size_t off, const void* data, std::size_t n);
  // n 16-bit words in a row, each low byte first.
  void putU16s(std::size_t off, const std::uint16_t* words, std::size_t n) {
    if (n == 0) return;
    ensure(off + 2 * n);
    // A wall's few vertex numbers are stored word by word: a copy of a length known only here
    // is a call.
    if (std::endian::native == std::endian::little && n > 4)
      std::memcpy(p_ + off, words, 2 * n);
    else
      for (std::size_t i = 0; i < n; ++i) storeLE(p_ + off + 2 * i, words[i]);
  }
  // The N bytes from off on, made room for once, for an image of fixed size put field by field.
  template <std::size_t N>
  FixedBytes<N> fixed(std::size_t off);

  // Sequential forms append at the cursor (the end of what was written so far by them).
  ByteWriter& i16(int v) { putI16(pos_, v); pos_ += 2; return *this; }
  ByteWriter& u16(unsigned v) { putU16(pos_, v); pos_ += 2; return *this; }
  ByteWriter& i32(std::int32_t v) { putI32(pos_, v); pos_ += 4; return *this; }
  ByteWriter& u32(std::uint32_t v) { putU32(pos_, v); pos_ += 4; return *this; }
  ByteWriter& f32(float v) { putF32(pos_, v); pos_ += 4; return *this; }
  ByteWriter& f64(double v) { putF64(pos_, v); pos_ += 8; return *this; }
  ByteWriter& u8(unsigned v) { putU8(pos_, v); pos_ += 1; return *this; }
  ByteWriter& chars(std::string_view t, std::size_t n) { putChars(pos_, t, n); pos_ += n; return *this; }
  ByteWriter& bytes(const void* d, std::size_t n) { putBytes(pos_, d, n); pos_ += n; return *this; }
  ByteWriter& zeros(std::size_t n);

  std::size_t pos() const { return pos_; }
  void seek(std::size_t p) { pos_ = p; }
  std::size_t size() const { return n_; }
  // The bytes of a writer that owns them; a writer over someone else's bytes has them there.
  const std::vector<std::uint8_t>& data() const { return buf_; }
  std::vector<std::uint8_t> take() {
    std::vector<std::uint8_t> out = std::move(buf_);
    buf_.clear();
    bind();
    return out;
  }
  // A put went past the end of the bytes the writer was put over, or past the N of fixed bytes:
  // the bytes lack it.
  bool overflowed() const { return overflowed_; }

 private:
  template <std::size_t N>
  friend class FixedBytes;
  void ensure(std::size_t end) {
    if (n_ < end) grow(end);
  }
  void grow(std::size_t end);
  // Points at the writer's own buffer, unless it writes over someone else's bytes.
  void bind() {
    if (external_) return;
    p_ = buf_.data();
    n_ = buf_.size();
  }
  std::vector<std::uint8_t> buf_;
  std::uint8_t* p_ = nullptr;
  std::size_t n_ = 0;
  std::size_t pos_ = 0;
  bool external_ = false;
  bool overflowed_ = false;
};

// The N bytes of a writer from an offset on, made room for when it was made: the puts of a record
// image of fixed size cost a store each, as each offset is checked against N where it is compiled
// (a writer's own puts check its size, which every store might have changed, so they load it
// again and again). A put that does not fit is left out and leaves the writer overflowed. Valid
// until the writer is next used by other means.
template <std::size_t N>
class FixedBytes {
 public:
  void putI16(std::size_t off, int v) { putU16(off, static_cast<unsigned>(v) & 0xFFFF); }
  void putU16(std::size_t off, unsigned v) {
    if (fits(off, 2)) storeLE(p_ + off, static_cast<std::uint16_t>(v & 0xFFFF));
  }
  void putI32(std::size_t off, std::int32_t v) { putU32(off, static_cast<std::uint32_t>(v)); }
  void putU32(std::size_t off, std::uint32_t v) {
    if (fits(off, 4)) storeLE(p_ + off, v);
  }
  void putF32(std::size_t off, float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    putU32(off, u);
  }
  void putF64(std::size_t off, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    if (fits(off, 8)) storeLE(p_ + off, u);
  }
  void putU8(std::size_t off, unsigned v) {
    if (fits(off, 1)) p_[off] = static_cast<std::uint8_t>(v & 0xFF);
  }
  void putBytes(std::size_t off, const void* data, std::size_t n) {
    if (n && fits(off, n)) std::memcpy(p_ + off, data, n);
  }

 private:
  friend class ByteWriter;
  FixedBytes(std::uint8_t* p, ByteWriter* w) : p_(p), w_(w) {}
  bool fits(std::size_t off, std::size_t len) {
    if (off <= N && len <= N - off) return true;
    w_->overflowed_ = true;
    return false;
  }
  std::uint8_t* p_;
  ByteWriter* w_;
};

template <std::size_t N>
FixedBytes<N> ByteWriter::fixed(std::size_t off) {
  ensure(off + N);
  return FixedBytes<N>(p_ + off, this);
}

// Reads fields at offsets of a buffer it does not own. A get past the end fails: it returns
// false (or 0 from the sequential form) and sets the failed flag, which stays set.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
  explicit ByteReader(const std::vector<std::uint8_t>& v) : p_(v.data()), n_(v.size()) {}

  // The small gets are inline: opening a plan reads thousands of fields.
  bool getI16(std::size_t off, int16_t& out) {
    uint16_t u;
    if (!getU16(off, u)) return false;
    out = static_cast<int16_t>(u);
    return true;
  }
  bool getU16(std::size_t off, uint16_t& out) {
    if (!fits(off, 2)) return false;
    out = static_cast<uint16_t>(p_[off] | (p_[off + 1] << 8));
    return true;
  }
  bool getI32(std::size_t off, std::int32_t& out) {
    std::uint32_t u;
    if (!getU32(off, u)) return false;
    out = static_cast<std::int32_t>(u);
    return true;
  }
  bool getU32(std::size_t off, std::uint32_t& out) {
    if (!fits(off, 4)) return false;
    out = loadLE<std::uint32_t>(p_ + off);
    return true;
  }
  bool getF32(std::size_t off, float& out) {
    std::uint32_t u;
    if (!getU32(off, u)) return false;
    std::memcpy(&out, &u, 4);
    return true;
  }
  bool getF64(std::size_t off, double& out) {
    if (!fits(off, 8)) return false;
    const std::uint64_t u = loadLE<std::uint64_t>(p_ + off);
    std::memcpy(&out, &u, 8);
    return true;
  }
  bool getU8(std::size_t off, uint8_t& out) {
    if (!fits(off, 1)) return false;
    out = p_[off];
    return true;
  }
  // The len bytes at off, for a run of fields taken with one check of the whole run; null (and
  // failed) when they do not all lie in the buffer.
  const std::uint8_t* span(std::size_t off, std::size_t len) { return fits(off, len) ? p_ + off : nullptr; }
  // A fixed char array of n bytes: the text up to its first zero, or all n when none.
  bool getChars(std::size_t off, std::size_t n, std::string& out);
  bool getBytes(std::size_t off, void* out, std::size_t n);

  // Sequential forms read at the cursor; after a failure they return 0 and the cursor stays.
  int16_t i16();
  uint16_t u16();
  std::int32_t i32();
  std::uint32_t u32();
  float f32();
  double f64();
  uint8_t u8();
  std::string chars(std::size_t n);
  void skip(std::size_t n);

  bool failed() const { return failed_; }
  bool ok() const { return !failed_; }
  std::size_t pos() const { return pos_; }
  void seek(std::size_t p) { pos_ = p; }
  std::size_t size() const { return n_; }
  std::size_t remaining() const { return pos_ <= n_ ? n_ - pos_ : 0; }

 private:
  bool fits(std::size_t off, std::size_t len) {
    if (off > n_ || len > n_ - off) {
      failed_ = true;
      return false;
    }
    return true;
  }
  const std::uint8_t* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace plat
