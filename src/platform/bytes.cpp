/*
 * Bounds handling for record images: a writer makes room before it stores, a reader tests the
 * range before it loads. Puts call ensure(), which enters grow() only when the end lies past the
 * current size. A failed read sets a lasting flag that the sequential reads test first, so a
 * caller can read a whole record and check ok() once.
 */
#include "platform/bytes.h"

#include <algorithm>
#include <cstring>

namespace plat {

void ByteWriter::grow(std::size_t end) {
  if (external_) {
    // Never past the end of someone else's bytes: the writer goes on in a copy of its own.
    buf_.assign(p_, p_ + n_);
    external_ = false;
    overflowed_ = true;
  }
  // bind() does nothing while external_ is set, and resize may move the buffer, so p_ and n_ are
  // refreshed last.
  buf_.resize(end, 0);
  bind();
}

void ByteWriter::putChars(std::size_t off, std::string_view text, std::size_t n) {
  if (n == 0) return;
  ensure(off + n);
  // With n = 4, "abcdef" leaves "abc" and one zero.
  std::size_t len = std::min(text.size(), n - 1);
  if (len) std::memcpy(p_ + off, text.data(), len);
  std::memset(p_ + off + len, 0, n - len);
}
void ByteWriter::putBytes(std::size_t off, const void* data, std::size_t n) {
  if (n == 0) return;
  ensure(off + n);
  std::memcpy(p_ + off, data, n);
}
ByteWriter& ByteWriter::zeros(std::size_t n) {
  // Only growth writes zeros here; bytes already present keep their values.
  ensure(pos_ + n);
  pos_ += n;
  return *this;
}

bool ByteReader::getChars(std::size_t off, std::size_t n, std::string& out) {
  if (!fits(off, n)) return false;
  const char* s = reinterpret_cast<const char*>(p_ + off);
  std::size_t len = 0;
  while (len < n && s[len] != 0) ++len;
  out.assign(s, len);
  return true;
}
bool ByteReader::getBytes(std::size_t off, void* out, std::size_t n) {
  if (!fits(off, n)) return false;
  if (n) std::memcpy(out, p_ + off, n);
  return true;
}

#define SEQ(type, name, getter, width)      \
  type ByteReader::name() {                 \
    type v{};                               \
    if (failed_ || !getter(pos_, v)) return type{}; \
    pos_ += width;                          \
    return v;                               \
  }
SEQ(int16_t, i16, getI16, 2)
SEQ(uint16_t, u16, getU16, 2)
SEQ(std::int32_t, i32, getI32, 4)
SEQ(std::uint32_t, u32, getU32, 4)
SEQ(float, f32, getF32, 4)
SEQ(double, f64, getF64, 8)
SEQ(uint8_t, u8, getU8, 1)
#undef SEQ

std::string ByteReader::chars(std::size_t n) {
  std::string s;
  if (failed_ || !getChars(pos_, n, s)) return {};
  pos_ += n;
  return s;
}
void ByteReader::skip(std::size_t n) {
  // A skip past the end also marks the reader failed.
  if (failed_ || !fits(pos_, n)) return;
  pos_ += n;
}

}  // namespace plat
