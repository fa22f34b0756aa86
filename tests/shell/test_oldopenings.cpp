// Openings of plan files before version 105 are converted as they are read (shorter door,
// window and fireplace records, bay windows whose windows stood 44 bytes apart, sub-walls sized
// in inches), and stored values that mean "not set" are mended in files of every version.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "items/baywindow.h"
#include "items/bowwindow.h"
#include "items/door.h"
#include "items/fireplace.h"
#include "items/nwindow.h"
#include "items/whatch.h"
#include "oldplanfile.h"
#include "planfiles.h"
#include "platform/bytes.h"
#include "shell/planfile.h"

namespace {

using bytes_t = std::vector<std::uint8_t>;

// Stores the low byte first, as plan files hold their words. A negative value goes in as two's
// complement, so -1 becomes FF FF. The vector must already reach past at + 1, since nothing here
// makes it longer.
void put16(bytes_t& r, std::size_t at, int v) {
  r[at] = static_cast<std::uint8_t>(v & 0xFF);
  r[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
// The cast to int16 brings the sign back: bytes FF FF join to 65535 and come out as -1.
int16 get16(const bytes_t& r, std::size_t at) { return static_cast<int16>(r[at] | (r[at + 1] << 8)); }
// Copies the bits of the double into an integer and shifts the bytes out from the lowest, so the
// record has the same byte order whatever the host's is.
void putF64(bytes_t& r, std::size_t at, double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int k = 0; k < 8; ++k) r[at + k] = static_cast<std::uint8_t>(u >> (8 * k));
}

// A record of today cut to the length an older file had.
bytes_t cut(bytes_t r, std::size_t size) {
  // Dropping the tail is not enough: the first word of a record is its own length and has to be
  // rewritten to match. A door cut to 52 bytes therefore also says 52. A size above the present
  // length would pad the record with zeros.
  r.resize(size);
  put16(r, 0, static_cast<int>(size));
  return r;
}

// A sub-wall image as older files held it: thickness in inches as a double, offset in inches.
void oldSubWall(bytes_t& r, std::size_t off) {
  // Both words are read before anything is written, because the double covers bytes 46 to 53 and
  // so overwrites the thickness word. A thickness of 96 sixteenths becomes 6.0. The offset loses
  // its fraction in the whole division: 40 sixteenths become 2 inches, which can only come back as
  // 32.
  const int16 thick = get16(r, off + 46), ref = get16(r, off + 54);
  putF64(r, off + 46, thick / 16.0);
  put16(r, off + 54, ref / 16);
}

// The fixture's own plan p is the current plan between reads. A plan that comes back from a read
// belongs to the test, which makes it cPlan while looking at it, deletes it and then sets cPlan to
// p again.
struct OldOpeningsTest : ::testing::Test, planFiles {
  plan p{200, 60, 20, 20};
  OldOpeningsTest() {
    cPlan = &p;
    p.setMin();
  }
  // A failed ASSERT leaves the test at once, perhaps with cPlan still on a plan that was read, so
  // cPlan is set to p before p is cleared.
  ~OldOpeningsTest() override {
    cPlan = &p;
    p.clear();
  }

  // The direction code is looked up from a vector along the same line as the stored wall, so the
  // file carries whatever number angleX gives that direction.
  static int eastCode() {
    vector d(location(0, 0), location(600, 0), 0);
    return angleX::closeAngle(&d, 0.0001);
  }

  // A version-104 plan of one 6-inch wall from (0, 0) to (600, 0) holding the given records.
  static bytes_t oldPlan(const std::vector<bytes_t>& openings, int16 wallOffset = 0) {
    // The opening records follow their wall directly, each beginning with its own length. The zero
    // word after them stands where the length of another record would be.
    plat::ByteWriter w;
    const plat::ByteWriter h = oldPlanFile::header();
    w.bytes(h.data().data(), 696);
    oldPlanFile::wall(w, 600, eastCode(), wallOffset);
    for (const bytes_t& r : openings) w.bytes(r.data(), r.size());
    w.i16(0);
    w.i16(6).i16(0).i16(0);
    w.i16(0);
    return w.data();
  }

  // Goes through a real file and readPlanFile, so the records meet the same checks as a user's
  // plan. Returns null when the plan is refused; otherwise the caller owns the plan and must
  // delete it.
  plan* readOld(const std::vector<bytes_t>& openings, const std::string& name = "OLD.PL1") {
    const std::string f = path(name);
    put(f, oldPlan(openings));
    // With VANDOTES_WRITE_CORPUS set, the file goes into the fuzz corpus as well.
    if (const char* dir = std::getenv("VANDOTES_WRITE_CORPUS")) put(std::string(dir) + "/v104-" + name, oldPlan(openings));
    return readPlanFile(f, nullptr, nullptr, 0);
  }

  // Counts k from 0 along the openings of the first wall and gives null when there is no wall or
  // the list is too short. The cast is not checked, so T must be the class that really stands at
  // that place.
  template <class T>
  static T* nth(plan* q, int k) {
    wall* w = static_cast<wall*>(q->wallArray.at(0));
    if (!w) return nullptr;
    int i = 0;
    for (pnode* n = w->openList.get(); n; n = n->next, ++i)
      if (i == k) return static_cast<T*>(n->item);
    return nullptr;
  }
};

}  // namespace

TEST_F(OldOpeningsTest, DoorsWindowsFireplacesAndHatchingTakeTheDefaultsOfAConvertedPlan) {
  // Records of today, cut to their old lengths; the fields the old files lacked hold junk.
  door d;
  // The values differ from the defaults expected below, so that a default found after reading must
  // come from the conversion. The hinge and swing are the exception: they are expected back as set
  // here.
  d.pos = 40, d.width = 30, d.top = 0, d.side = 0, d.doorKind = door::hinged, d.swing = 1, d.hinge = 1;
  d.thickness = 99, d.doorFlags = 3, d.trimColor = 6, d.trimWidth = 8;
  door doorway;
  doorway.pos = 90, doorway.width = 30, doorway.top = 82, doorway.doorKind = door::doorway;
  nwindow win;
  win.pos = 150, win.width = 24, win.top = 0, win.bottom = 30, win.windType = 9, win.material = 4;
  win.frameDepth = 3, win.frameWidth = 4, win.trimColor = 5;
  firePlaceO fire;
  fire.pos = 260, fire.width = 60, fire.top = 70;
  fire.fire.fireWidth = 60, fire.fire.fireboxWidth = 30, fire.fire.fireboxDepth = 20, fire.fire.backDepth = 14;
  fire.fire.fireSide = 1, fire.fire.hearthWidth = 1999, fire.fire.fireHeight = 1999;
  whatch hatch;
  hatch.pos = 400, hatch.width = 40, hatch.trimColor = 9, hatch.foundMark = 77;
  // The hatch record keeps its full length. That its mark and colour are replaced all the same
  // shows that the conversion goes by the version of the file and not by a record being short.
  bytes_t hatchRec = hatch.record();

  plan* q = readOld({cut(d.record(), 52), cut(doorway.record(), 60), cut(win.record(), 48), cut(fire.record(), 56),
                     hatchRec});
  ASSERT_NE(q, nullptr);
  cPlan = q;
  wall* w = static_cast<wall*>(q->wallArray.at(0));
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->openList.numNodes(), 5);

  door* a = nth<door>(q, 0);
  ASSERT_EQ(a->which(), cc::door);
  EXPECT_EQ(a->top, 80) << "a top of 0 means the standard door height";
  EXPECT_EQ(a->thickness, 28);
  EXPECT_EQ(a->doorFlags, 0);
  EXPECT_EQ(a->trimColor, 255);
  EXPECT_EQ(a->trimWidth, 255);
  EXPECT_EQ(a->doorColor, 255);
  EXPECT_EQ(a->hinge, 1);
  EXPECT_EQ(a->swing, 1);
  // Without this check a perpendicular of 0 would let the next comparison pass for a door whose
  // swing angle was never worked out.
  EXPECT_NE(w->perpen(), 0);
  EXPECT_EQ(a->swingAngle, -w->perpen()) << "the wall's perpendicular toward face 1";
  door* b = nth<door>(q, 1);
  EXPECT_EQ(b->swingAngle, 0) << "a doorway has no leaf";
  // Only a top of 0 is replaced, so the doorway keeps its 82 where the first door went from 0 to
  // 80.
  EXPECT_EQ(b->top, 82);

  nwindow* n = nth<nwindow>(q, 2);
  ASSERT_EQ(n->which(), cc::nwindow);
  EXPECT_EQ(n->top, 80);
  // The stored bottom of 30 is given up together with the unset top: the two heights are replaced
  // as a pair.
  EXPECT_EQ(n->bottom, 44);
  EXPECT_EQ(n->windType, 0);
  EXPECT_EQ(n->material, 0);
  EXPECT_EQ(n->frameDepth, 255);
  EXPECT_EQ(n->frameWidth, 255);
  EXPECT_EQ(n->frameBottom, nwindow::frameBottomDefault);
  EXPECT_EQ(n->trimColor, 255);

  firePlaceO* f = nth<firePlaceO>(q, 3);
  ASSERT_EQ(f->which(), cc::firePlaceO);
  EXPECT_EQ(f->top, 48);
  EXPECT_EQ(f->fire.hearthWidth, 60) << "the opening's width";
  EXPECT_EQ(f->fire.fireboxOffset, 0);
  EXPECT_EQ(f->fire.fireHeight, 48);
  EXPECT_EQ(f->fire.fireboxBottom, 1);
  EXPECT_EQ(f->fire.fireboxHeight, 25);
  // The firebox width and the side lie within the 56 bytes that were kept, so they come back as
  // stored, unlike the 1999s set for the hearth and the height.
  EXPECT_EQ(f->fire.fireboxWidth, 30);
  EXPECT_EQ(f->fire.fireSide, 1);
  EXPECT_EQ(f->trimColor, 255);

  whatch* h = nth<whatch>(q, 4);
  ASSERT_EQ(h->which(), cc::whatch);
  EXPECT_EQ(h->foundMark, 2);
  EXPECT_EQ(h->trimColor, 255);
  delete q;
  cPlan = &p;
}

// Builds both windows with today's classes on p and reshapes their records into the old layout.
// The originals stay alive in p, so the converted copies can be compared with them.
TEST_F(OldOpeningsTest, BayAndBowWindowsComeFromTheOldLayouts) {
  wall* south = stroke(0, 0, 600, 0);
  auto* bay = new bayWindow(120, 60, leftSide, south);
  south->openAdd(bay);
  bay->bayWinds[1].top = 0;
  bay->bayWinds[2].windType = 16;
  bay->bayWinds[0].trimColor = 3;
  auto* bow = new bowWindow(400, 70, leftSide, south, 5);
  south->openAdd(bow);
  bow->bowWind.frameBottom = 40;
  bow->bowWind.frameColor = 2;
  bow->top = 60;
  const bytes_t bayNow = bay->record(), bowNow = bow->record();
  int16 thick[3], ref[3];
  for (int i = 0; i < 3; ++i) {
    thick[i] = bay->bayWalls[i].thick;
    ref[i] = bay->bayWalls[i].refOffset;
  }
  const int16 bowThick = bow->bowWall.thick;

  // The bay as older files wrote it: windows 44 bytes apart, the record ending after them.
  bytes_t oldBay(bayNow.begin(), bayNow.begin() + 286);
  // Today's windows start at 286, 336 and 386, 50 bytes apart. Taking the first 44 bytes of each
  // puts them at 286, 330 and 374 and ends the record at 286 + 3 * 44 = 418.
  for (int i = 0; i < 3; ++i) oldBay.insert(oldBay.end(), bayNow.begin() + 286 + 50 * i, bayNow.begin() + 286 + 50 * i + 44);
  put16(oldBay, 0, static_cast<int>(oldBay.size()));
  ASSERT_EQ(oldBay.size(), 418u);
  // The three sub-walls start at 60, 130 and 200, all before the windows, so closing up the
  // windows has not moved them.
  for (int i = 0; i < 3; ++i) oldSubWall(oldBay, 60 + 70 * i);
  bytes_t oldBow = bowNow;
  oldSubWall(oldBow, 78);

  plan* q = readOld({oldBay, oldBow}, "BAYBOW.PL1");
  ASSERT_NE(q, nullptr);
  cPlan = q;
  auto* b = nth<bayWindow>(q, 0);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->which(), cc::bayWindow);
  EXPECT_EQ(b->top, 96);
  EXPECT_EQ(b->trimColor, 255);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(b->bayWalls[i].thick, thick[i]) << i;
    // The old file held whole inches, so the expected offset is rounded toward zero to a multiple
    // of 16.
    EXPECT_EQ(b->bayWalls[i].refOffset, ref[i] / 16 * 16) << i;
    EXPECT_EQ(b->bayWinds[i].windType, 0) << i;
    EXPECT_EQ(b->bayWinds[i].trimColor, 255) << i;
    EXPECT_EQ(b->bayWinds[i].frameBottom, nwindow::frameBottomDefault) << i;
    EXPECT_EQ(b->bayWinds[i].owner, &b->bayWalls[i]);
    // Reading the second window at today's 336 instead of 330 would take its position from the
    // wrong bytes.
    EXPECT_NEAR(b->bayWinds[i].pos, bay->bayWinds[i].pos, 1e-9) << "read at its own offsets";
  }
  EXPECT_EQ(b->bayWinds[1].top, 80);
  EXPECT_EQ(b->bayWinds[1].bottom, 44);
  // Heights are mended window by window: the unset top of the middle one leaves its neighbour's
  // alone.
  EXPECT_EQ(b->bayWinds[0].top, bay->bayWinds[0].top);

  auto* c = nth<bowWindow>(q, 1);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->which(), cc::bowWindow);
  EXPECT_EQ(c->top, 96);
  EXPECT_EQ(c->trimColor, 255);
  EXPECT_EQ(c->bowWall.thick, bowThick);
  EXPECT_EQ(c->bowWind.frameBottom, nwindow::frameBottomDefault);
  EXPECT_EQ(c->bowWind.frameColor, 255);
  EXPECT_EQ(c->segments, 5);
  delete q;
  cPlan = &p;
}

// Each damaged record is put alone into an otherwise good plan, and the read must give null rather
// than a plan without that opening.
TEST_F(OldOpeningsTest, DamagedOldRecordsRefuseThePlan) {
  door d;
  d.pos = 40, d.width = 30, d.doorKind = door::hinged;
  nwindow win;
  win.pos = 150, win.width = 24;
  firePlaceO fire;
  fire.pos = 260, fire.width = 48;
  bytes_t badKind = cut(d.record(), 52);
  // The kind is the last word of a 52-byte door, at bytes 50 and 51. Here its value is wrong while
  // the length is right; the 51-byte case below cuts the same word in half.
  put16(badKind, 50, 9);
  bytes_t wideFirebox = cut(fire.record(), 56);
  put16(wideFirebox, 44, 2500);
  // A bay whose sub-wall is no size at all.
  wall* south = stroke(0, 0, 600, 0);
  auto* bay = new bayWindow(120, 60, leftSide, south);
  south->openAdd(bay);
  auto* bow = new bowWindow(400, 70, leftSide, south, 5);
  south->openAdd(bow);
  const bytes_t bayNow = bay->record();
  bytes_t nanBay(bayNow.begin(), bayNow.begin() + 286 + 132);
  put16(nanBay, 0, 418);
  // The second sub-wall starts at 130 and its thickness, a double in old files, stands 46 bytes
  // into it.
  putF64(nanBay, 130 + 46, std::nan(""));
  struct Case {
    const char* what;
    bytes_t rec;
  } cases[] = {
      {"a door cut inside its kind", cut(d.record(), 51)},
      {"a door of an unknown kind", badKind},
      {"a window cut inside its opening part", cut(win.record(), 43)},
      {"a fireplace cut inside its side", cut(fire.record(), 55)},
      {"a firebox wider than any fireplace", wideFirebox},
      {"a bay cut inside its third window", cut(bayNow, 417)},
      {"a bay with a sub-wall of no size", nanBay},
      {"a bow of another length", cut(bow->record(), 240)},
  };
  // A wall whose offset in sixteenths would not fit its field.
  const std::string f = path("OFFSET.PL1");
  // 2100 inches are 33600 sixteenths, above the 32767 an int16 can hold. The plan has no openings,
  // so only the wall can be the reason for refusing it.
  put(f, oldPlan({}, 2100));
  EXPECT_EQ(readPlanFile(f, nullptr, nullptr, 0), nullptr);
  int k = 0;
  for (const Case& c : cases) {
    // Each case has a file name of its own, so that the copies written for the corpus do not
    // replace one another.
    plan* q = readOld({c.rec}, "BAD" + std::to_string(k++) + ".PL1");
    EXPECT_EQ(q, nullptr) << c.what;
    // A plan that was read against expectation is deleted here, and the loop goes on to the
    // remaining cases.
    if (q) {
      cPlan = q;
      delete q;
      cPlan = &p;
    }
  }
}

TEST_F(OldOpeningsTest, UnsetHeightsAndAnAngleOfNoDirectionAreMendedInNewFilesToo) {
  wall* south = stroke(0, 0, 600, 0);
  door* d = new door();
  // The top of 0 and the swing angle of 20 are the two values to be mended; the thickness of 28 is
  // there to show that the rest is left alone.
  d->pos = 40, d->width = 30, d->doorKind = door::hinged, d->top = 0, d->swingAngle = 20, d->thickness = 28;
  south->openAdd(d);
  nwindow* n = new nwindow();
  n->pos = 120, n->width = 24, n->top = 0, n->bottom = 30;
  south->openAdd(n);
  auto* bay = new bayWindow(300, 60, leftSide, south);
  south->openAdd(bay);
  // One below the limit: 47 is replaced by 96, while the second half of the test shows that 48 is
  // kept.
  bay->top = 47;
  bay->bayWinds[2].top = 0;
  bay->bayWinds[2].bottom = 10;
  const std::string f = path("NEW.PL1");
  ASSERT_EQ(savePlanFile(p, f, 0, false), 0);
  plan* q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr) << "a stored angle of no direction does not refuse the plan";
  cPlan = q;
  door* a = nth<door>(q, 0);
  EXPECT_EQ(a->top, 80);
  EXPECT_EQ(a->swingAngle, 0);
  EXPECT_EQ(a->thickness, 28) << "no conversion in a file of today";
  nwindow* w = nth<nwindow>(q, 1);
  EXPECT_EQ(w->top, 80);
  EXPECT_EQ(w->bottom, 44);
  auto* b = nth<bayWindow>(q, 2);
  EXPECT_EQ(b->top, 96);
  EXPECT_EQ(b->bayWinds[2].top, 80);
  EXPECT_EQ(b->bayWinds[2].bottom, 44);
  delete q;
  cPlan = &p;

  // A bay of exactly 48 keeps its top; a window of 1 keeps its own.
  bay->top = 48;
  // The mending changed only the plan that was read, so n in p still has its bottom of 30. With a
  // top of 1 instead of 0, that bottom must now survive the reading.
  n->top = 1;
  ASSERT_EQ(savePlanFile(p, f, 0, false), 0);
  q = readPlanFile(f, nullptr, nullptr, 0);
  ASSERT_NE(q, nullptr);
  cPlan = q;
  EXPECT_EQ(nth<bayWindow>(q, 2)->top, 48);
  EXPECT_EQ(nth<nwindow>(q, 1)->top, 1);
  EXPECT_EQ(nth<nwindow>(q, 1)->bottom, 30);
  delete q;
  cPlan = &p;
}
