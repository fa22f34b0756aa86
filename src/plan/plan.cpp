/*
 * Gives a floor plan its life cycle: the constructor fills in default settings, image and setImage
 * carry the settings to and from a fixed 512-byte record, and clear releases what the plan owns.
 * The record is written field by field at fixed offsets, so the writer and the reader must change
 * together. Pointers and list heads are not stored, and setImage leaves the array counters alone.
 * Clearing works through the shared cPlan, which points at the plan being emptied until the work
 * is done. Colour look-ups prefer the current window's table and fall back on the plan's own, and
 * currentPlan hands out cPlan only when it really is a plan.
 */
#include <cctype>
#include "plan/plan.h"

#include <cstring>

#include "cabinets/cabinet.h"
#include "CADN/picture.h"
#include "plan/planalloc.h"
#include "geometry/fontclass.h"
#include "geometry/geometry.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "plan/planalloc.h"
#include "output/materiallist.h"
#include "plan/foundation.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "plan/wallindex.h"
#include "platform/bytes.h"
#include "platform/gdi.h"
#include "shell/shelllink.h"
#include "view3d/plan3d.h"

double fgridFrac = 0.0;

masterPlan::~masterPlan() = default;

namespace {

// Default colour numbers of the plan item kinds (dimensions, labels, text, walls, ...).
constexpr BYTE kKindColorDefaults[16] = {13, 11, 9, 3, 3, 7, 2, 2, 1, 4, 3, 3, 3, 3, 3, 3};

constexpr BYTE kItemColorDefaults[32] = {0, 1, 21, 2, 26, 3, 4, 0, 0, 5, 6, 25, 7, 8, 9, 10,
                                         11, 12, 13, 24, 23, 22, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0};

constexpr BYTE kPaletteDefaults[40][3] = {
    {255, 249, 218}, {224, 174, 100}, {176, 124, 30}, {244, 188, 151}, {255, 255, 162},
    {137, 193, 68},  {238, 214, 168}, {193, 255, 224}, {0, 193, 224},  {255, 255, 255},
    {181, 181, 181}, {199, 155, 112}, {100, 100, 100}, {170, 90, 0},   {87, 174, 162},
    {117, 137, 174}, {199, 139, 79},  {158, 187, 168}, {193, 162, 56}, {255, 211, 192},
    {0, 128, 0},     {255, 249, 218}, {193, 144, 75},  {255, 255, 255}, {193, 144, 75},
    {238, 214, 168}, {176, 124, 30},  {255, 249, 218}, {192, 192, 192}, {165, 221, 143},
    {218, 192, 192}, {192, 218, 192}, {187, 187, 149}, {220, 255, 220}, {210, 105, 0},
    {192, 255, 255}, {81, 224, 211},  {255, 205, 0},   {25, 187, 187},  {221, 168, 221}};

// Covers only the first 11 entries of shadeSteps; setColorDefaults gives the other 21 the value
// 10.
constexpr BYTE kShadeStepDefaults[11] = {3, 10, 3, 6, 5, 6, 8, 7, 7, 5, 4};

// Writes the three counters of a pointer array as its image does (the array pointer means nothing on disk).
void putAlist(plat::ByteWriter& w, std::size_t off, const alist& a) {
  // The counters sit 2, 4 and 6 bytes into the array's block, so roomList at 20 has them at 22, 24
  // and 26.
  w.putI16(off + 2, a.capacity());
  w.putI16(off + 4, a.nextFree());
  w.putI16(off + 6, a.lastSlot());
}

// With no cG the mode is 0, which colorFor treats as not printing.
int appPrintMode() { return cG ? cG->printMode : 0; }

}  // namespace

// The three arrays lie one after another, each of three 16-bit values: heights from 10, widths
// from 16, depths from 22. The last depth is at 22 + 2 * 2 = 26 and ends at byte 28, which is
// imageSize.
std::vector<std::uint8_t> cabDefaultBlock::image() const {
  plat::ByteWriter w(imageSize);
  w.putU8(0, minWidth);
  w.putU8(1, reserved1);
  w.putU8(2, widthStep);
  w.putU8(3, counterThick);
  w.putU8(4, counterOverhang);
  w.putU8(5, panelGap);
  w.putU8(6, faceStyle);
  w.putU8(7, reserved7);
  w.putI16(8, wallBottom);
  for (int i = 0; i < 3; ++i) {
    w.putI16(10 + 2 * i, height[i]);
    w.putI16(16 + 2 * i, width[i]);
    w.putI16(22 + 2 * i, depth[i]);
  }
  return w.take();
}

// A block that is too short is refused before any field changes. Values are taken as they come;
// whether they are usable is a separate question that valid() answers.
bool cabDefaultBlock::setImage(const std::uint8_t* data, std::size_t size) {
  if (size < imageSize) return false;
  plat::ByteReader r(data, size);
  bool ok = r.getU8(0, minWidth) && r.getU8(1, reserved1) && r.getU8(2, widthStep) &&
            r.getU8(3, counterThick) && r.getU8(4, counterOverhang) && r.getU8(5, panelGap) &&
            r.getU8(6, faceStyle) && r.getU8(7, reserved7) && r.getI16(8, wallBottom);
  for (int i = 0; ok && i < 3; ++i)
    ok = r.getI16(10 + 2 * i, height[i]) && r.getI16(16 + 2 * i, width[i]) && r.getI16(22 + 2 * i, depth[i]);
  return ok;
}

// Units differ here: minWidth is in whole inches, so its limit is 240, while widths and depths are
// in sixteenths and get 240 * 16 = 3840. Zero passes for everything but widthStep, which must be
// at least 16, one inch.
bool cabDefaultBlock::valid() const {
  if (minWidth > 240 || widthStep < 16 || wallBottom < 0 || wallBottom > 0xFFF) return false;
  for (int i = 0; i < 3; ++i)
    if (height[i] < 0 || height[i] > 0xFFF || width[i] < 0 || width[i] > 240 * 16 || depth[i] < 0 ||
        depth[i] > 240 * 16)
      return false;
  return true;
}

plan::plan(int wallCap, int cabCap, int roomCap, int partCap)
    : roomList(roomCap), wallArray(wallCap), cabList(cabCap), stairParts(partCap) {
  // Must exist before setDefaults runs, because setCabDefaults returns without doing anything when
  // the block is null.
  cabDefaults = static_cast<cabDefaultBlock*>(cHeapNew(new cabDefaultBlock, 22));
  setDefaults();
  matList = nullptr;
  cadPict = nullptr;
}

// The qualified name says which clear runs, as a destructor never dispatches to a derived class.
// clear leaves the owned pointers null, so a plan cleared earlier does not free them a second time
// here.
plan::~plan() { plan::clear(); }

// The grid is made on first use, so a plan that never looks up walls by place carries none. It
// then stays until the plan is destroyed; clear does not drop it.
wallIndex& plan::wallGrid() {
  if (!wallGrid_) wallGrid_ = std::make_unique<wallIndex>();
  return *wallGrid_;
}

// Meant for a plan that owns nothing yet: foundSetup, model3D and the palette members are set to
// null without being freed, so calling this on a plan in use would lose them.
void plan::setDefaults() {
  windowOptions = 0x0B21;
  planFlags = 0x1800;
  nominalThick[0] = 32;
  nominalThick[1] = 64;
  nominalThick[2] = 96;
  nominalThick[3] = 128;
  minWallLength = 18;
  scrollStep = 12;
  minDimenArea = 100;
  snapUnit = 16;
  // Has to follow the assignment of snapUnit, from which it derives the snap distances.
  setMin();
  saveCount = 0;
  manualReach = 24;
  autoReach = 192;
  firstLineOffset = 38;
  lineSeparation = 18;
  moveSpeed = 1;
  dimNumHeight = 5;
  minNumberSize = 16;
  // A static of fontclass, not a member of the plan: making any new plan resets it for the whole
  // program.
  fontclass::dimSizeMin = 16;
  textSize = 4.0f;
  reserved190 = 7;
  vertCount = 0;
  fileName.clear();
  changeCount = 0;
  displayed = 0x4030;
  defaultColor();
  foundSetup = nullptr;
  model3D = nullptr;
  hPalette = nullptr;
  logPalette = nullptr;
  setCabDefaults();
  setWindDefaults();
  roomParInit();
  setColorDefaults();
}

void plan::setMin() {
  double d = 5.5;
  // The division is between integers and 5.5 is the floor. A snapUnit of 16 gives 2 and keeps 5.5,
  // 47 gives 5 and still keeps 5.5, and 48 gives 6, which is used.
  if (snapUnit > 0 && snapUnit / 8 > 5.5) d = snapUnit / 8;
  // This lower-case name is a variable outside the class; the member snapDist on the next line
  // differs only in its capital. Both are kept at the same value here.
  snapdist = d;
  snapDist = d;
  baseSnapDist = d;
}

void plan::setCabDefaults() {
  if (!cabDefaults) return;
  cabDefaultBlock& c = *cabDefaults;
  c.minWidth = 9;
  c.reserved1 = 0;
  c.widthStep = 48;
  c.counterThick = 24;
  c.counterOverhang = 16;
  c.panelGap = 16;
  c.faceStyle = 0;
  c.reserved7 = 0;
  c.wallBottom = 864;
  // In the order base, full height, wall, in sixteenths: tops at 36, 84 and 84 inches, depths of
  // 24, 24 and 12. With wallBottom at 864, or 54 inches, a wall cabinet is (1344 - 864) / 16 = 30
  // inches high.
  const int16 tops[3] = {576, 1344, 1344}, depths[3] = {384, 384, 192};
  for (int i = 0; i < 3; ++i) {
    c.height[i] = tops[i];
    c.width[i] = 384;
    c.depth[i] = depths[i];
  }
}

void plan::setWindDefaults() {
  windWidth = 36;
  windTop = 80;
  windSill = 44;
  windType = 7;
  windMaterial = 4;
  frameThick = 24;
  frameWidth = 24;
  windSeparation = 32;
}

void plan::roomParInit() {
  roomParam& p = roomDefaults;
  p.ceilingHeight = 1536;
  p.floorHeight = 0;
  p.chairRailHeight = 576;
  p.crownHeight = 1536;
  p.trimWidth = 56;
  p.baseWidth = 88;
  p.chairRailWidth = 0;
  p.crownWidth = 0;
  p.spare = 0;
  p.ceilingShown = 0;
  p.floorMaterial = 2;
  p.spare3[0] = 0;
  p.spare3[1] = 0;
  p.spare3[2] = 4;
}

void plan::defaultColor() { std::memcpy(kindColors, kKindColorDefaults, sizeof kindColors); }

void plan::setColorDefaults() {
  std::memcpy(itemColors, kItemColorDefaults, sizeof itemColors);
  // Flattens the rows into one run of red, green and blue bytes: row 2 fills bytes 6 to 8 with
  // 176, 124, 30. The 40 rows exactly fill the 120 bytes of paletteRGB.
  for (int i = 0; i < 40; ++i)
    for (int k = 0; k < 3; ++k) paletteRGB[3 * i + k] = kPaletteDefaults[i][k];
  for (int i = 0; i < 32; ++i) shadeSteps[i] = i < 11 ? kShadeStepDefaults[i] : 10;
}

// Reads the floor number from the last four characters of the name, so "HOUSE.PL1" gives 1 and
// "house.pb4" gives 4. A name under four characters, another extension or a digit above 4 gives
// -1.
int plan::getFloor() const {
  const std::size_t n = fileName.size();
  if (n < 4) return -1;
  // Extensions compare without regard to case: a plan the user named in lower case is a floor too.
  const char dot = fileName[n - 4], p = static_cast<char>(std::toupper(static_cast<unsigned char>(fileName[n - 3]))),
             k = static_cast<char>(std::toupper(static_cast<unsigned char>(fileName[n - 2]))), d = fileName[n - 1];
  if (dot == '.' && p == 'P' && (k == 'L' || k == 'B') && d >= '0' && d <= '4') return d - '0';
  return -1;
}

void plan::clear() {
  // While the items go, code that asks for the current plan must find this one, which need not be
  // the plan on show. The former value is put back at the end.
  masterPlan* saved = cPlan;
  cPlan = this;
  displayed = 0;
  dimenList.deleteList();
  stairList.deleteList();
  stairParts.deleteList();
  cabList.deleteList();
  // Walls take themselves out of wallList and wallArray as they go.
  while (pnode* n = wallList.get()) {
    // The head is fetched afresh on each pass, since deleting a wall changes the list and a stored
    // next node could be gone.
    lobject* w = n->item;
    cHeapDelete(w);
    if (wallList.get() && wallList.get()->item == w) wallList.pRem(w);  // never loop on a stray entry
  }
  {
    // Every room is cleaned up before the first one is deleted, so no cleanUp runs after another
    // room has already gone.
    alistScan s(roomList);
    while (lobject* r = s.next()) static_cast<room*>(r)->cleanUp();
  }
  roomList.deleteList();
  servList.deleteList();
  textList.deleteList();
  if (foundSetup) {
    cHeapDelete(foundSetup);
    foundSetup = nullptr;
  }
  if (model3D) {
    cHeapDelete(model3D);
    model3D = nullptr;
  }
  if (cabDefaults) {
    cHeapDelete(cabDefaults);
    cabDefaults = nullptr;
  }
  if (matList) {
    cHeapDelete(matList);
    matList = nullptr;
  }
  if (cadPict) cadLinkDel(cadPict);
  cadPict = nullptr;
  // A GDI object, so it goes back through DeleteObject and not through the heap calls used for the
  // other members.
  if (hPalette) DeleteObject(hPalette);
  hPalette = nullptr;
  if (logPalette) {
    cHeapDeleteArray(logPalette);
    logPalette = nullptr;
  }
  cPlan = saved;
}

void plan::memCheck() { memCheckBlock(this, sizeof(plan)); }

int16 plan::which() const { return cc::plan; }

// Openings and the items on a wall's own service list are reached through their wall; the plan's
// lists are walked after that.
void plan::memCheckAll() {
  alistScan ws(wallArray);
  while (lobject* o = ws.next()) {
    wall* w = static_cast<wall*>(o);
    w->memCheck();
    plistScan os(w->getOpen());
    while (lobject* op = os.next()) op->memCheck();
    plistScan ss(w->getServ());
    while (lobject* sv = ss.next()) sv->memCheck();
  }
  alistScan cs(cabList);
  while (lobject* o = cs.next()) o->memCheck();
  for (plist* l : {&servList, &dimenList, &stairList}) {
    plistScan s(*l);
    while (lobject* o = s.next()) o->memCheck();
  }
  alistScan ps(stairParts);
  while (lobject* o = ps.next()) o->memCheck();
}

// Bit 0 of printMode forces black. Option 0x8000 also gives black, but only when printMode is 0:
// with printMode 2 the table colour is used even if the option is set. Masking with 15 keeps the
// index inside the table, so kind 18 reads entry 2.
COLORREF plan::colorFor(int kind, int printMode, unsigned options, const BYTE table[16]) {
  if (printMode & 1) return 0;
  if (!(options & 0x8000) || printMode != 0) return graphics::getColor(table[kind & 15]);
  return 0;
}

COLORREF plan::getColor(int kind) const {
  // Without a window there is no option word, so 0 is passed and only the print mode can turn the
  // colour black.
  if (!wAp) return colorFor(kind, appPrintMode(), 0, kindColors);
  return colorFor(kind, appPrintMode(), wAp->options, wAp->colorIndex);
}

std::vector<std::uint8_t> plan::image() const {
  plat::ByteWriter w(imageSize);
  // Offsets 2..17 hold list heads and 20..55 the pointer arrays: meaningless on disk but for the
  // array counts, from which a reader sizes its arrays.
  w.putI16(18, reserved18);
  putAlist(w, 20, roomList);
  putAlist(w, 32, wallArray);
  putAlist(w, 44, cabList);
  w.putI16(56, vertCount);
  w.putI16(58, displayed);
  w.putI16(60, saveCount);
  // The name field takes bytes 62 to 157, so changeCount follows directly at 158.
  w.putChars(62, fileName, fileNameSize);
  w.putI16(158, changeCount);
  w.putF64(160, snapDist);
  w.putF64(168, baseSnapDist);
  for (int i = 0; i < 4; ++i) w.putI16(176 + 2 * i, nominalThick[i]);
  w.putI16(184, dimNumHeight);
  // A four-byte float at an offset that is not a multiple of four: a plainly declared struct would
  // be padded here, which is why each field is placed by its offset.
  w.putF32(186, textSize);
  w.putI16(190, reserved190);
  w.putI16(192, windWidth);
  w.putI16(194, windTop);
  w.putI16(196, windSill);
  w.putI16(198, reserved198);
  w.putI16(200, windowOptions);
  w.putU16(202, planFlags);
  w.putI16(204, minDimenArea);
  w.putI16(206, scrollStep);
  w.putU8(208, minWallLength);
  w.putU8(209, reserved209);
  w.putI16(210, snapUnit);
  w.putI16(212, manualReach);
  w.putI16(214, autoReach);
  w.putI16(216, firstLineOffset);
  w.putI16(218, lineSeparation);
  w.putI16(220, moveSpeed);
  w.putI16(222, reserved222);
  w.putI16(224, minNumberSize);
  roomDefaults.putImage(w, 226);
  w.putI16(244, reserved244);
  w.putU8(246, windType);
  w.putU8(247, windMaterial);
  w.putU8(248, frameThick);
  w.putU8(249, frameWidth);
  w.putU8(250, windSeparation);
  w.putBytes(251, reserved251, 3);
  w.putBytes(254, kindColors, 16);
  // 270..285: foundation, cabinet defaults, 3D model pointers and the stair list head.
  w.putBytes(286, reserved286, 12);
  w.putBytes(298, itemColors, 32);
  w.putI16(330, reserved330);
  w.putBytes(332, paletteRGB, 120);
  w.putBytes(452, shadeSteps, 32);
  // 484..511: palette handle and block, materials list, stair parts and CAD drawing.
  putAlist(w, 494, stairParts);
  w.putI16(506, stairPartsWord);
  return w.take();
}

bool plan::setImage(const std::uint8_t* data, std::size_t size) {
  if (size < imageSize) return false;
  plat::ByteReader r(data, size);
  // The offsets mirror those in image(). The && chain stops at the first failed read, and the
  // later steps test ok before they go on.
  bool ok = r.getI16(18, reserved18) && r.getI16(56, vertCount) && r.getI16(58, displayed) &&
            r.getI16(60, saveCount) && r.getChars(62, fileNameSize, fileName) && r.getI16(158, changeCount) &&
            r.getF64(160, snapDist) && r.getF64(168, baseSnapDist);
  for (int i = 0; ok && i < 4; ++i) ok = r.getI16(176 + 2 * i, nominalThick[i]);
  ok = ok && r.getI16(184, dimNumHeight) && r.getF32(186, textSize) && r.getI16(190, reserved190) &&
       r.getI16(192, windWidth) && r.getI16(194, windTop) && r.getI16(196, windSill) &&
       r.getI16(198, reserved198) && r.getI16(200, windowOptions) && r.getU16(202, planFlags) &&
       r.getI16(204, minDimenArea) && r.getI16(206, scrollStep) && r.getU8(208, minWallLength) &&
       r.getU8(209, reserved209) && r.getI16(210, snapUnit) && r.getI16(212, manualReach) &&
       r.getI16(214, autoReach) && r.getI16(216, firstLineOffset) && r.getI16(218, lineSeparation) &&
       r.getI16(220, moveSpeed) && r.getI16(222, reserved222) && r.getI16(224, minNumberSize) &&
       roomDefaults.getImage(r, 226) && r.getI16(244, reserved244) && r.getU8(246, windType) &&
       r.getU8(247, windMaterial) && r.getU8(248, frameThick) && r.getU8(249, frameWidth) &&
       r.getU8(250, windSeparation) && r.getBytes(251, reserved251, 3) && r.getBytes(254, kindColors, 16) &&
       r.getBytes(286, reserved286, 12) && r.getBytes(298, itemColors, 32) && r.getI16(330, reserved330) &&
       r.getBytes(332, paletteRGB, 120) && r.getBytes(452, shadeSteps, 32) && r.getI16(506, stairPartsWord);
  return ok;
}

plan* currentPlan() {
  if (!cPlan) return nullptr;
  // cPlan may hold another kind of masterPlan, such as a 3D scene, so the kind is tested before
  // the cast. Callers must be ready for null in that case as well as when cPlan is null.
  if (cPlan->which() == cc::plan) return static_cast<plan*>(cPlan);
  return nullptr;
}
