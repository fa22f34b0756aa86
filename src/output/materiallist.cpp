/*
 * Merges materials into category arrays of records and turns those records and the list's own
 * fields into fixed byte images. The loaders' helpers fill a temporary record and items describe
 * themselves into one; either way it ends in matLookup, which adds to a matching slot, takes a
 * free one or grows the array. A negative count marks a free slot, while zero marks a material
 * that is known but not counted at present. The list that loaders add to is chosen through
 * gBuilding, which a matBuildingScope sets and puts back.
 */
#include "output/materiallist.h"

#include <cstring>
#include <new>

#include "geometry/heapcheck.h"
#include "geometry/lengthtext.h"
#include "geometry/lobject.h"
#include "plan/plan.h"
#include "platform/bytes.h"

namespace {
constexpr int kMatSite = 22;  // the heap checker's site number of category arrays

// Zeroes the rest of the field after the text, so a shorter text leaves nothing of a longer one
// behind for the image. A 17-byte field keeps at most 16 characters; size must be at least 1.
void copyText(char* field, std::size_t size, const std::string& s) {
  const std::size_t n = s.size() < size - 1 ? s.size() : size - 1;
  std::memcpy(field, s.data(), n);
  std::memset(field + n, 0, size - n);
}

materialList* gBuilding = nullptr;
}  // namespace

room* gMatRoom = nullptr;
void (*materialList::sheetFree)(spreadStruct* s) = nullptr;

// This table and the two after it are indexed by the same category number and must keep one order:
// entry 6 is "F ", "Framing" and 0.
const char matCode[kMatUsedCategories][3] = {"GN", "SP", "DM", "FO", "M ", "SF", "F ", "S ", "EX",
                                             "R ", "IN", "FL", "WB", "W ", "D ", "C ", "T ", "FX",
                                             "A ", "FU", "E ", "H ", "P ", "ME", "PT", "DW", "LS"};
const char* const matName[kMatUsedCategories] = {
    "General",  "Site Prep", "Demolition", "Foundation", "Masonery",   "Subfloor", "Framing",
    "Siding",   "Ext Trim",  "Roofing",    "Insulation", "Flooring",   "Wall Brd", "Windows",
    "Doors",    "Cabinets",  "Int Trim",   "Fixures",    "Appliances", "Furniture", "Electrical",
    "Hardware", "Plumbing",  "Mechanical", "Painting",   "Decks-Walks", "Landscaping"};
const BYTE matHide[kMatUsedCategories] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0,
                                          0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 1};

// Category 3 with number 2 gives "FO2" and category 6 gives "F2", its blank being dropped. Numbers
// 27 to 31 are valid categories without a code, so their lines get the number alone.
std::string matLineId(int category, int number) {
  std::string id;
  if (category >= 0 && category < kMatUsedCategories) {
    id += matCode[category][0];
    if (matCode[category][1] != ' ') id += matCode[category][1];
  }
  return id + std::to_string(number);
}

void matRecord::setSize(const std::string& s) { copyText(sizeText, sizeof sizeText, s); }
void matRecord::setItem(const std::string& s) { copyText(itemText, sizeof itemText, s); }
// A one-letter text puts its ending zero into the second byte, which readers take as no second
// letter.
void matRecord::setUnit(const char* letters) {
  unit[0] = unit[1] = 0;
  if (!letters || !letters[0]) return;
  unit[0] = letters[0];
  unit[1] = letters[1];
}
void matRecord::setUnitCode(char code) {
  unit[0] = code;
  unit[1] = 0;
}

// Item text, unit and price are not compared, so records that differ only in these are merged.
bool matRecord::sameMaterial(const matRecord& o) const {
  return key1 == o.key1 && key2 == o.key2 && std::strncmp(sizeText, o.sizeText, sizeof sizeText) == 0;
}

bool matRecord::putImage(plat::ByteWriter& w, std::size_t off) const {
  // Tested before the first write, so a refused record leaves the writer untouched.
  if (count < -32768 || count > 32767) return false;
  char text[21];
  std::memcpy(text, sizeText, 17);
  text[16] = 0;
  w.putBytes(off, text, 17);
  w.putU8(off + 17, key1);
  w.putU8(off + 18, key2);
  std::memcpy(text, itemText, 21);
  text[20] = 0;
  w.putBytes(off + 19, text, 21);
  w.putU8(off + 40, static_cast<BYTE>(unit[0]));
  w.putU8(off + 41, static_cast<BYTE>(unit[1]));
  w.putI16(off + 42, count);
  w.putI32(off + 44, priceCents);
  w.putI16(off + 48, reserved48);
  w.putI32(off + 50, reserved50);
  w.putU8(off + 54, reserved54);
  w.putU8(off + 55, reserved55);
  w.putBytes(off + 56, reserved56, 16);
  w.putU8(off + 72, reserved72);
  w.putU8(off + 73, reserved73);
  w.putU8(off + 74, origin);
  w.putI16(off + 75, sheetRow);
  return true;
}

void matRecord::getImage(const std::uint8_t* in) {
  plat::ByteReader r(in, imageSize);
  std::memcpy(sizeText, in, 17);
  sizeText[16] = 0;
  r.getU8(17, key1);
  r.getU8(18, key2);
  std::memcpy(itemText, in + 19, 21);
  itemText[20] = 0;
  unit[0] = static_cast<char>(in[40]);
  unit[1] = static_cast<char>(in[41]);
  // The count goes through a 16-bit variable so that its sign is kept: a stored -1 comes back as
  // -1, still a free slot.
  int16 c = 0;
  r.getI16(42, c);
  count = c;
  r.getI32(44, priceCents);
  r.getI16(48, reserved48);
  r.getI32(50, reserved50);
  r.getU8(54, reserved54);
  r.getU8(55, reserved55);
  std::memcpy(reserved56, in + 56, 16);
  r.getU8(72, reserved72);
  r.getU8(73, reserved73);
  r.getU8(74, origin);
  r.getI16(75, sheetRow);
}

// On success old is gone, so the caller must put the new pointer in its place at once. Equal
// counts are accepted and give a plain copy.
matRecord* matAllocate(matRecord* old, int oldCount, int newCount) {
  if (newCount <= 0 || oldCount < 0 || oldCount > newCount) return nullptr;
  matRecord* a = new (std::nothrow) matRecord[newCount];
  if (cHeap)
    cHeap->newcheck(a, kMatSite, sizeof(matRecord) * static_cast<std::size_t>(newCount));
  else if (!a)
    memError(kMatSite);
  if (!a) return nullptr;
  // The constructor already made every slot free; only the kept records are copied.
  if (old) {
    for (int i = 0; i < oldCount; ++i) a[i] = old[i];
    cHeapDeleteArray(old);
  }
  return a;
}

materialList::materialList() = default;

materialList::~materialList() {
  if (sheet && sheetFree) sheetFree(sheet);
  sheet = nullptr;
  freeCategories();
}

bool materialList::countItem(lobject& item, int& previousCount, matRecord& rec, BYTE& category) {
  category = 255;
  item.getMatData(&rec, category);
  // An item class with nothing to list leaves the category unset.
  if (category >= kMatCategories || item.getTypeString(&rec, 1) != 0) return false;
  matLookup(rec, category, previousCount, 1);
  return true;
}

bool materialList::countItem(lobject& item, int& previousCount) {
  matRecord rec;
  BYTE category = 255;
  return countItem(item, previousCount, rec, category);
}

int materialList::matLookup(const matRecord& rec, int c, int& previousCount, int count) {
  previousCount = 0;
  if (c < 0 || c >= kMatCategories) return -1;
  if (count < 1) count = 1;
  category& cat = categories[c];
  if (!cat.records) {
    matRecord* a = matAllocate(nullptr, 0, growStep);
    if (!a) return -1;
    cat.records = a;
    cat.capacity = growStep;
  }
  int found = -1, freeSlot = -1;
  for (int i = 0; i < cat.capacity; ++i) {
    const matRecord& r = cat.records[i];
    // Free slots are passed over before the comparison, since a blank record would equal a
    // material with no size and zero keys. The scan goes on after the first free slot because the
    // match may lie further along.
    if (r.count < 0) {
      if (freeSlot < 0) freeSlot = i;
      continue;
    }
    if (r.sameMaterial(rec)) {
      found = i;
      break;
    }
  }
  int slot = found >= 0 ? found : freeSlot;
  if (slot < 0) {
    // Capacity 32760 may still grow to 32765; another step would make 32770, more than the 16-bit
    // field holds.
    if (cat.capacity + growStep > maxCapacity) return -1;
    matRecord* a = matAllocate(cat.records, cat.capacity, cat.capacity + growStep);
    if (!a) return -1;
    // The old capacity is the index of the first new slot, so it is taken before the capacity is
    // raised.
    slot = cat.capacity;
    cat.records = a;
    cat.capacity = static_cast<int16>(cat.capacity + growStep);
  }
  matRecord& r = cat.records[slot];
  previousCount = found >= 0 ? r.count : 0;
  // A count kept wide never wraps; beyond any 16-bit figure the file refuses it.
  const long sum = static_cast<long>(count) + previousCount;
  r.count = sum > 0x3FFFFFFF ? 0x3FFFFFFF : static_cast<int>(sum);
  // Also true of a matched record that a build reset to 0. Its unit must be written again: 30
  // inches became 3 "ft" at the end of the last build, and the new count starts in inches. Price,
  // origin and sheet row are left alone, so a price outlasts the rebuild.
  if (previousCount == 0) {
    r.key1 = rec.key1;
    r.key2 = rec.key2;
    std::memcpy(r.sizeText, rec.sizeText, sizeof r.sizeText);
    r.sizeText[16] = 0;
    std::memcpy(r.itemText, rec.itemText, sizeof r.itemText);
    r.itemText[20] = 0;
    r.unit[0] = rec.unit[0];
    r.unit[1] = rec.unit[1];
  }
  return slot;
}

int materialList::matClearingWindow() {
  if (!sheet) return 0;
  if (sheetFree) sheetFree(sheet);
  sheet = nullptr;
  return 1;
}

// Free and zero-count slots are returned too, so callers must look at the count. The pointer holds
// only until the category's array is replaced, as when matLookup grows it.
const matRecord* materialList::record(int c, int slot) const {
  if (c < 0 || c >= kMatCategories) return nullptr;
  const category& cat = categories[c];
  if (!cat.records || slot < 0 || slot >= cat.capacity) return nullptr;
  return &cat.records[slot];
}

// Counts slots, not materials: a single material in an otherwise empty list gives 5.
int materialList::totalCapacity() const {
  int n = 0;
  for (const category& c : categories)
    if (c.capacity > 0) n += c.capacity;
  return n;
}

std::vector<std::uint8_t> materialList::image() const {
  plat::ByteWriter w(imageSize);
  // Gives the writer the method names that recordFields calls, so the field offsets stay in that
  // one template.
  struct {
    plat::ByteWriter& w;
    void i16(std::size_t off, int16 v) { w.putI16(off, v); }
    void u32(std::size_t off, uint32 v) { w.putU32(off, v); }
    void f64(std::size_t off, double v) { w.putF64(off, v); }
    void u8(std::size_t off, BYTE v) { w.putU8(off, v); }
    void bytes(std::size_t off, const BYTE* b, std::size_t n) { w.putBytes(off, b, n); }
  } put{w};
  recordFields(*this, put);
  // Each category takes 6 bytes, the capacity and then 4 for the array pointer, which is not
  // written. The first starts at 88, where the reserved bytes end (49 + 39), and the last ends at
  // 280.
  for (int c = 0; c < kMatCategories; ++c) w.putI16(88 + 6 * c, categories[c].capacity);
  return w.take();
}

materialList* matTarget() {
  if (gBuilding) return gBuilding;
  plan* p = currentPlan();
  return p ? p->matList : nullptr;
}

// The former list is saved before it is replaced, so scopes can nest: the inner one hands back the
// outer one's list.
matBuildingScope::matBuildingScope(materialList* l) : saved_(gBuilding) { gBuilding = l; }
matBuildingScope::~matBuildingScope() { gBuilding = saved_; }

// A null text gives an empty field, just the tab. The text 2x4, 8" becomes "2x4, 8""" because the
// inner quote is doubled before the closing one is added.
void strFix(std::string& line, const char* text) {
  std::string t = text ? text : "";
  // A tab or line break inside a text would end its field or line for any reader of the file.
  for (char& ch : t)
    if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
  if (t.find_first_of(",\"") != std::string::npos) {
    line += '"';
    for (char ch : t) {
      if (ch == '"') line += '"';
      line += ch;
    }
    line += '"';
  } else {
    line += t;
  }
  line += '\t';
}

namespace {
void addOne(materialList* list, int category, const std::string& size, int key1, int key2, const std::string& item,
            char u0, char u1, int count) {
  // Counts below 1 must be stopped here, as matLookup would raise them to 1 and list a material
  // that is not there.
  if (!list || count < 1) return;
  matRecord r;
  r.setSize(size);
  r.setItem(item);
  r.key1 = static_cast<BYTE>(key1);
  r.key2 = static_cast<BYTE>(key2);
  r.unit[0] = u0;
  r.unit[1] = u1;
  int before = 0;
  list->matLookup(r, category, before, count);
}
}  // namespace

void matAdd(materialList* list, int category, const std::string& size, int key1, int key2, const std::string& item,
            const char* unit, int count) {
  char u0 = 0, u1 = 0;
  if (unit && unit[0]) {
    u0 = unit[0];
    u1 = unit[1];
  }
  addOne(list, category, size, key1, key2, item, u0, u1, count);
}

// For the unit codes rather than letters: matBuild looks for them in the first unit byte when it
// converts inches and cubic feet.
void matAddCode(materialList* list, int category, const std::string& size, int key1, int key2,
                const std::string& item, char unitCode, int count) {
  addOne(list, category, size, key1, key2, item, unitCode, 0, count);
}

std::string sixteenthsText(long sixteenths) {
  char buf[48];
  int pos = 0;
  // Starts the buffer as an empty text. For example, 1480 sixteenths are 92 whole inches (1472)
  // and 8 left over, "92 1/2".
  buf[0] = 0;
  csc16(sixteenths, buf, pos, 0);
  return buf;
}
