// The materials file: a plan's materials list kept beside the plan file, so that the counts, item
// texts and prices edited in the materials window survive. It holds the list record, one record
// per material with a count, by category and in slot order, and an end word.
#include <cctype>
#include <cstring>

#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "output/materiallist.h"
#include "platform/bytes.h"
#include "shell/shelllink.h"

namespace {

constexpr int kListRecord = static_cast<int>(materialList::imageSize);
constexpr int kMatRecord = 4 + static_cast<int>(matRecord::imageSize);

char likeCase(char letter, char was) {
  return std::islower(static_cast<unsigned char>(was)) ? static_cast<char>(std::tolower(letter)) : letter;
}

}  // namespace

std::string matFileName(const std::string& planPath) {
  std::string out = planPath;
  const std::size_t slash = out.find_last_of('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  if (out.size() - base < 3) return std::string();
  char& a = out[out.size() - 3];
  char& b = out[out.size() - 2];
  // A plan's backup "NAME.PB<digit>" keeps the backup of its materials file, "NAME.MB<digit>".
  const bool backup = out.size() - base >= 4 && out[out.size() - 4] == '.' && std::toupper(static_cast<unsigned char>(a)) == 'P' &&
                      std::toupper(static_cast<unsigned char>(b)) == 'B' &&
                      std::isdigit(static_cast<unsigned char>(out.back()));
  a = likeCase('M', a);
  if (!backup) b = likeCase('T', b);
  return out;
}

std::vector<std::uint8_t> materialList::fileImage() const {
  std::vector<std::uint8_t> out = image();
  out[0] = static_cast<std::uint8_t>(kListRecord & 0xFF);
  out[1] = static_cast<std::uint8_t>(kListRecord >> 8);
  for (int c = 0; c < kMatCategories; ++c) {
    const category& cat = categories[c];
    for (int i = 0; cat.records && i < cat.capacity; ++i) {
      const matRecord& r = cat.records[i];
      if (r.count <= 0) continue;
      plat::ByteWriter w(kMatRecord);
      w.putI16(0, kMatRecord);
      w.putI16(2, c);
      // A count past 16 bits is written at the most the field holds rather than wrapped.
      matRecord kept = r;
      if (kept.count > 32767) kept.count = 32767;
      kept.putImage(w, 4);
      const std::vector<std::uint8_t> rec = w.take();
      out.insert(out.end(), rec.begin(), rec.end());
    }
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

int materialList::matSave(pictIO& io) {
  matReadOut();
  recordSize = static_cast<int16>(kListRecord);
  const std::vector<std::uint8_t> bytes = fileImage();
  if (io.writeChunks(reinterpret_cast<const char*>(bytes.data()), bytes.size()) < 0) return -1;
  return io.writeFailed() ? -1 : 0;
}

int materialList::matWrite(const std::string& planPath) {
  const std::string name = matFileName(planPath);
  if (name.empty()) {
    matReadOut();
    userErr(29301);
    return -1;
  }
  // Written beside the old file and put in its place only when whole: a failed write leaves the
  // old materials file as it was.
  const int r = saveFileReplacing(name, false, false, [&](pictIO& io) { return matSave(io); }, 29301);
  if (r == -2) userErr(29301);
  return r;
}

void materialList::freeCategories() {
  for (category& c : categories) {
    if (c.records) cHeapDeleteArray(c.records);
    c.records = nullptr;
    c.capacity = 0;
  }
}

materialList* materialList::matRead(const std::string& planPath, bool* damaged) {
  if (damaged) *damaged = false;
  if (sheet) {
    userErr(29308);
    return nullptr;
  }
  const std::string name = matFileName(planPath);
  pictIO io;
  if (name.empty() || io.open(name.c_str(), 0, 0) < 0) {
    userErr(29303);
    return nullptr;
  }
  auto fail = [&](int message) -> materialList* {
    // Short of memory the file may be whole; anything else read here is a damaged file.
    if (damaged && message != 29305 && message != 29306) *damaged = true;
    if (message) userErr(message);
    freeCategories();
    io.close();
    return nullptr;
  };
  int len = 0;
  const std::uint8_t* rec = io.readnext(len);
  if (!rec) return fail(io.failed() ? 0 : 29304);
  if (len != kListRecord) return fail(29304);
  freeCategories();
  {
    plat::ByteReader r(rec, static_cast<std::size_t>(len));
    // The record is whole (its length was checked), so no field falls short.
    struct {
      plat::ByteReader& r;
      void i16(std::size_t off, int16& v) { r.getI16(off, v); }
      void u32(std::size_t off, uint32& v) { r.getU32(off, v); }
      void f64(std::size_t off, double& v) { r.getF64(off, v); }
      void u8(std::size_t off, BYTE& v) { r.getU8(off, v); }
      void bytes(std::size_t off, BYTE* b, std::size_t n) { r.getBytes(off, b, n); }
    } get{r};
    recordFields(*this, get);
    for (int c = 0; c < kMatCategories; ++c) {
      int16 cap = 0;
      r.getI16(88 + 6 * c, cap);
      // A capacity is only the first size of the category's array: one past the most a category
      // may hold is a damaged file.
      if (cap > maxCapacity) return fail(4602);
      categories[c].capacity = cap;
    }
  }
  for (double v : {buildArea.left, buildArea.top, buildArea.right, buildArea.bottom})
    if (!(v > -1e7 && v < 1e7)) return fail(4602);
  if (builtFromArea > 1) builtFromArea = 1;
  if (itemsListed < 0) itemsListed = 0;

  bool received[kMatCategories] = {};
  int current = -1, slot = 0;
  for (;;) {
    rec = io.readnext(len);
    if (!rec) {
      if (io.failed()) return fail(0);  // the stream reported the cut or damaged record
      break;
    }
    if (len != kMatRecord) return fail(4602);
    int16 c16 = 0;
    plat::ByteReader(rec, static_cast<std::size_t>(len)).getI16(2, c16);
    const int c = c16;
    // The writer goes through the categories once, in order: anything else is damage, and would
    // otherwise drop the records already read into the category.
    if (c < 0 || c >= kMatCategories || c < current || (c != current && received[c])) return fail(4602);
    category& cat = categories[c];
    if (c != current) {
      const int size = cat.capacity > 0 ? cat.capacity : growStep;
      matRecord* a = matAllocate(nullptr, 0, size);
      if (!a) return fail(29305);
      cat.records = a;
      cat.capacity = static_cast<int16>(size);
      received[c] = true;
      current = c;
      slot = 0;
    }
    if (slot == cat.capacity) {
      if (cat.capacity + growStep > maxCapacity) return fail(4602);
      matRecord* a = matAllocate(cat.records, cat.capacity, cat.capacity + growStep);
      if (!a) return fail(29306);
      cat.records = a;
      cat.capacity = static_cast<int16>(cat.capacity + growStep);
    }
    matRecord& m = cat.records[slot++];
    m.getImage(rec + 4);
    // The row belonged to a window of another session.
    m.sheetRow = -1;
  }
  for (int c = 0; c < kMatCategories; ++c)
    if (!received[c]) categories[c].capacity = 0;
  sheet = nullptr;
  io.close();
  return this;
}
