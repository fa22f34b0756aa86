// The metafile recorder: what each drawing call becomes in the file, record sizes, the objects
// made, selected and deleted as the drawing changes pens, and a file that reads back whole.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "platform/metafile.h"
#include "wmfread.h"

namespace wmf = plat::wmf;

namespace {

// Drawing calls go to a metafile context, and the tests then check the words that reach the disk.
// A recorded object opens the context on a temporary file. The test draws, and close() ends the
// recording and hands the file's bytes to the parser. Pens, brushes and fonts show up as numbered
// objects, so the tests check their order and numbers as well as their contents. The fixed file
// name is shared, so only one recorder may be live at a time.
std::string tempPath(const char* name) { return (QDir::tempPath() + "/" + name).toStdString(); }

// path must stay declared before dc: members are initialised in that order, and dc opens the file
// that path names. The destructor removes the file, so parsing has to happen while the object
// lives.
struct recorded {
  std::string path = tempPath("vandotes_test_rec.wmf");
  HDC dc = CreateMetaFile(path.c_str());
  ~recorded() { std::remove(path.c_str()); }
  // Call this once, after the last drawing call. DeleteMetaFile gives up the handle, yet the file
  // stays on disk for wmfBytes to read.
  wmfFile close() {
    HMETAFILE mf = CloseMetaFile(dc);
    EXPECT_NE(mf, nullptr);
    DeleteMetaFile(mf);
    return wmfParse(wmfBytes(path));
  }
};

std::vector<std::uint16_t> functions(const wmfFile& f) {
  std::vector<std::uint16_t> out;
  for (const auto& r : f.records) out.push_back(r.fn);
  return out;
}

}  // namespace

TEST(Metafile, anEmptyMetafileIsItsHeaderAndTheEndRecord) {
  recorded m;
  ASSERT_NE(m.dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(m.dc, TECHNOLOGY), DT_METAFILE);
  const wmfFile f = m.close();
  EXPECT_EQ(f.problem, "");
  EXPECT_FALSE(f.placeable);
  EXPECT_EQ(f.type, 2);
  EXPECT_EQ(f.headerSize, 9);
  EXPECT_EQ(f.version, 0x0300);
  // Sizes count 16-bit words: 9 for the header plus 3 for the end record make 12, and that end
  // record is also the largest.
  EXPECT_EQ(f.totalWords, 12u);
  EXPECT_EQ(f.objects, 0);
  EXPECT_EQ(f.maxRecord, 3u);
  ASSERT_EQ(f.records.size(), 1u);
  EXPECT_EQ(f.records[0].fn, wmf::EOF_);
}

TEST(Metafile, eachCallIsOneRecordOfItsSizeWithPointsInTheRecordsOrder) {
  recorded m;
  SetMapMode(m.dc, MM_ANISOTROPIC);
  SetWindowExt(m.dc, 6000, 4000);
  SetWindowOrg(m.dc, 0, 0);
  MoveTo(m.dc, 10, 20);
  LineTo(m.dc, 300, 40);
  const POINT pts[3] = {{1, 2}, {3, 4}, {5, 6}};
  Polyline(m.dc, pts, 3);
  Polygon(m.dc, pts, 3);
  Rectangle(m.dc, 1, 2, 30, 40);
  Ellipse(m.dc, 5, 6, 70, 80);
  Arc(m.dc, 0, 0, 100, 100, 100, 50, 50, 0);
  TextOut(m.dc, 7, 8, "Den", 3);
  const wmfFile f = m.close();
  ASSERT_EQ(f.problem, "");
  struct Case {
    std::uint16_t fn;
    std::uint32_t size;
    std::vector<std::int16_t> params;
  };
  // Parameters are stored last argument first, so Rectangle(1, 2, 30, 40) becomes 40, 30, 2, 1,
  // while polygon points keep their x, y order after the count. A size includes three words for
  // the size itself and the function: LINETO is 3 + 2 = 5, POLYLINE with three points 3 + 1 + 6 =
  // 10.
  const Case cases[] = {
      {wmf::SETMAPMODE, 4, {MM_ANISOTROPIC}},
      {wmf::SETWINDOWEXT, 5, {4000, 6000}},
      {wmf::SETWINDOWORG, 5, {0, 0}},
      {wmf::MOVETO, 5, {20, 10}},
      {wmf::LINETO, 5, {40, 300}},
      {wmf::POLYLINE, 10, {3, 1, 2, 3, 4, 5, 6}},
      {wmf::POLYGON, 10, {3, 1, 2, 3, 4, 5, 6}},
      {wmf::RECTANGLE, 7, {40, 30, 2, 1}},
      {wmf::ELLIPSE, 7, {80, 70, 6, 5}},
      {wmf::ARC, 11, {0, 50, 50, 100, 100, 100, 0, 0}},
      // The text's count, its bytes two to a word (an odd one padded), then y and x.
      {wmf::TEXTOUT, 8, {3, 'D' | ('e' << 8), 'n', 8, 7}},
      {wmf::CREATEPENINDIRECT, 8, {}},
      {wmf::CREATEBRUSHINDIRECT, 7, {}},
      {wmf::CREATEFONTINDIRECT, 28, {}},
      {wmf::SELECTOBJECT, 4, {}},
  };
  for (const Case& c : cases) {
    const auto found = f.named(c.fn);
    ASSERT_FALSE(found.empty()) << std::hex << c.fn;
    EXPECT_EQ(found[0].size, c.size) << std::hex << c.fn;
    // An empty list means that only the size is checked, as for the object records, which no call
    // in this test asks for directly.
    if (c.params.empty()) continue;
    ASSERT_EQ(found[0].params.size(), c.params.size()) << std::hex << c.fn;
    for (std::size_t i = 0; i < c.params.size(); ++i) EXPECT_EQ(found[0].at(i), c.params[i]) << std::hex << c.fn << " " << i;
  }
  EXPECT_EQ(f.records.back().fn, wmf::EOF_);
}

TEST(Metafile, thePenIsMadeOnceAndAChangedPenReplacesItAfterItIsSelected) {
  recorded m;
  HPEN red = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(m.dc, red);
  MoveTo(m.dc, 0, 0);
  LineTo(m.dc, 10, 0);
  LineTo(m.dc, 10, 10);   // same pen: no new object
  HPEN blue = CreatePen(PS_DASH, 1, RGB(0, 0, 255));
  SelectObject(m.dc, blue);
  LineTo(m.dc, 0, 10);
  // Putting the old object back frees both pens for deletion. It adds no record, since nothing is
  // drawn afterwards.
  SelectObject(m.dc, old);
  DeleteObject(red);
  DeleteObject(blue);
  const wmfFile f = m.close();
  ASSERT_EQ(f.problem, "");
  // A pen is written when a line first needs it, not when it is selected, which is why MOVETO
  // comes before the first CREATEPENINDIRECT.
  const std::vector<std::uint16_t> expected{wmf::MOVETO,           wmf::CREATEPENINDIRECT, wmf::SELECTOBJECT,
                                            wmf::LINETO,           wmf::LINETO,            wmf::CREATEPENINDIRECT,
                                            wmf::SELECTOBJECT,     wmf::DELETEOBJECT,      wmf::LINETO,
                                            wmf::EOF_};
  EXPECT_EQ(functions(f), expected);
  const auto pens = f.named(wmf::CREATEPENINDIRECT);
  // Style, width as a point, colour as two words.
  EXPECT_EQ(pens[0].params, (std::vector<std::uint16_t>{PS_SOLID, 3, 0, 0x00FF, 0x0000}));
  // The colour goes low word first: RGB(0, 0, 255) is 0x00FF0000, giving 0x0000 and then 0x00FF.
  EXPECT_EQ(pens[1].params, (std::vector<std::uint16_t>{PS_DASH, 1, 0, 0x0000, 0x00FF}));
  // The second pen takes the next entry; the first is deleted only once the second is selected.
  const auto selects = f.named(wmf::SELECTOBJECT), deletes = f.named(wmf::DELETEOBJECT);
  EXPECT_EQ(selects[0].at(0), 0);
  EXPECT_EQ(selects[1].at(0), 1);
  EXPECT_EQ(deletes[0].at(0), 0);
  // The header counts the entries needed, not the objects left at the end: both pens exist
  // together for a moment, so it is 2.
  EXPECT_EQ(f.objects, 2);
}

TEST(Metafile, textTakesItsFontColourAndAlignmentAndFillsTakeTheirBrush) {
  recorded m;
  LOGFONT lf;
  lf.lfHeight = -120;
  lf.lfEscapement = 900;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ oldFont = SelectObject(m.dc, font);
  SetTextColor(m.dc, RGB(0, 128, 0));
  SetTextAlign(m.dc, TA_CENTER | TA_BASELINE);
  SetBkMode(m.dc, TRANSPARENT);
  TextOut(m.dc, 100, 200, "Kitchen", 7);
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  RECT r{0, 0, 50, 60};
  FillRect(m.dc, &r, brush);
  SelectObject(m.dc, oldFont);
  DeleteObject(font);
  DeleteObject(brush);
  const wmfFile f = m.close();
  ASSERT_EQ(f.problem, "");
  const auto fonts = f.named(wmf::CREATEFONTINDIRECT);
  ASSERT_EQ(fonts.size(), 1u);
  // at() gives the word as a signed number, so a negative height can be compared directly; params
  // holds it unsigned.
  EXPECT_EQ(fonts[0].at(0), -120);
  EXPECT_EQ(fonts[0].at(2), 900);
  // The face name starts at word 9, after five words of numbers and eight single-byte fields. Its
  // first letter is in the low byte.
  EXPECT_EQ(fonts[0].params[9], 'A' | ('r' << 8));
  ASSERT_EQ(f.named(wmf::SETTEXTCOLOR).size(), 1u);
  EXPECT_EQ(f.named(wmf::SETTEXTCOLOR)[0].params, (std::vector<std::uint16_t>{0x8000, 0x0000}));
  EXPECT_EQ(f.named(wmf::SETTEXTALIGN)[0].at(0), static_cast<int>(TA_CENTER | TA_BASELINE));
  EXPECT_EQ(f.named(wmf::SETBKMODE)[0].at(0), TRANSPARENT);
  const auto brushes = f.named(wmf::CREATEBRUSHINDIRECT);
  ASSERT_EQ(brushes.size(), 1u);
  EXPECT_EQ(brushes[0].params, (std::vector<std::uint16_t>{BS_HATCHED, 0x0000, 0x00FF, HS_CROSS}));
  const auto blits = f.named(wmf::PATBLT);
  ASSERT_EQ(blits.size(), 1u);
  // The raster operation comes first, low word before high, then height 60, width 50, y and x of
  // the filled rectangle.
  EXPECT_EQ(blits[0].params, (std::vector<std::uint16_t>{0x0021, 0x00F0, 60, 50, 0, 0}));
}

TEST(Metafile, aMetafileThatCannotBeMadeGivesNoContext) {
  EXPECT_EQ(CreateMetaFile("/nonexistent-folder/x.wmf"), nullptr);
  EXPECT_EQ(CreateMetaFile(""), nullptr);
}

TEST(Metafile, aTemporaryFileIsMadeWithThePrefix) {
  char name[512];
  ASSERT_NE(GetTempFileName("WMF", name, sizeof name), 0u);
  const std::string s = name;
  EXPECT_NE(s.find("/WMF"), std::string::npos);
  // A result of 0 from remove proves that the file was really created, not just named, and clears
  // it away.
  EXPECT_EQ(std::remove(name), 0);
  char tiny[4];
  // Four bytes cannot hold the path, so the call reports 0.
  EXPECT_EQ(GetTempFileName("WMF", tiny, sizeof tiny), 0u);
}
