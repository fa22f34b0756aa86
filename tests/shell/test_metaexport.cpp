// Exporting a boxed part of a plan window as a placeable metafile: the header's fields and
// checksum, the file read back record by record, the size dialog's limits, and the ways the
// command ends with nothing written.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "geometry/messages.h"
#include "output/metaexport.h"
#include "plan/plantools.h"
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "platform/metafile.h"
#include "shellfixture.h"
#include "wmfread.h"

namespace wmf = plat::wmf;

namespace {

int temporaryMetafiles() {
  int n = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(QDir::tempPath().toStdString(), ec))
    if (e.path().filename().string().rfind("WMF", 0) == 0) ++n;
  return n;
}

struct MetafileInShell : shellFixture {
  std::string out = ::testing::TempDir() + "vandotes_export.wmf";
  void SetUp() override {
    shellFixture::SetUp();
    installPlanTools();
    installOutputTools();
    cG->progDir = VANDOTES_PROGRAM_DIR "/";
    errInit();
    cState = 360;
    std::remove(out.c_str());
  }
  void TearDown() override {
    shellFixture::TearDown();
    std::remove(out.c_str());
  }
  void drawHouse() {
    stroke(0, 100, 100, 400, 100);
    stroke(0, 400, 100, 400, 300);
    stroke(0, 400, 300, 100, 300);
    stroke(0, 100, 300, 100, 100);
    ASSERT_EQ(walls(0), 4);
    cState = 360;
  }
  // The box command, then a drag over the plan between two plan points.
  void exportBox(double x0, double y0, double x1, double y1) {
    command(107);
    ASSERT_EQ(cState, 107);
    stroke(0, x0, y0, x1, y1);
  }
};

TEST(PlaceableHeader, fieldsAndChecksum) {
  struct Case {
    int width, height;
  } cases[] = {{6000, 4500}, {1000, 10000}, {10000, 500}};
  for (const Case& c : cases) {
    const auto h = placeableHeader(c.width, c.height);
    ASSERT_EQ(h.size(), 22u);
    const wmfFile f = wmfParse(h);
    EXPECT_TRUE(f.placeable);
    EXPECT_EQ(f.key, 0x9AC6CDD7u);
    EXPECT_EQ(f.left, 0);
    EXPECT_EQ(f.top, 0);
    EXPECT_EQ(f.right, c.width);
    EXPECT_EQ(f.bottom, c.height);
    EXPECT_EQ(f.unitsPerInch, 1000);
    EXPECT_EQ(f.reserved, 0u);
    EXPECT_EQ(f.checksum, f.computedChecksum);
  }
  // By hand for 6000 x 4500: the key's two words, right, bottom and the units.
  const auto h = placeableHeader(6000, 4500);
  EXPECT_EQ(h[20] | (h[21] << 8), 0xCDD7 ^ 0x9AC6 ^ 6000 ^ 4500 ^ 1000);
}

TEST_F(MetafileInShell, aBoxAroundTheHouseIsWrittenAndReadsBackRecordByRecord) {
  drawHouse();
  genTrans* view = wA[0].conv;
  const int temps = temporaryMetafiles();
  plat::ScriptedFileDialogs files;
  files.choose(out);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("MetaSize", plat::DialogScript().click(IDOK));
  exportBox(80, 80, 420, 320);
  ASSERT_EQ(files.shown().size(), 1u);
  EXPECT_EQ(files.shown()[0].title, "Write Windows Metafile");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].atStart.at(101).text.substr(0, 2), "6.");
  const wmfFile f = wmfParse(wmfBytes(out));
  ASSERT_EQ(f.problem, "");
  ASSERT_TRUE(f.placeable);
  EXPECT_EQ(f.checksum, f.computedChecksum);
  EXPECT_EQ(f.right, 6000);
  EXPECT_EQ(f.unitsPerInch, 1000);
  // The box is 340 x 240 plan inches: the picture keeps its shape.
  EXPECT_NEAR(f.bottom, 6000.0 * 240 / 340, 60);
  EXPECT_EQ(f.version, 0x0300);
  EXPECT_EQ(f.headerSize, 9);
  ASSERT_GE(f.records.size(), 4u);
  EXPECT_EQ(f.records[0].fn, wmf::SETMAPMODE);
  EXPECT_EQ(f.records[0].at(0), MM_ANISOTROPIC);
  EXPECT_EQ(f.records[1].fn, wmf::SETWINDOWEXT);
  EXPECT_EQ(f.records[1].at(1), 6000);
  EXPECT_EQ(f.records[1].at(0), f.bottom);
  EXPECT_EQ(f.records[2].fn, wmf::SETWINDOWORG);
  EXPECT_EQ(f.records.back().fn, wmf::EOF_);
  // Objects are made before they are selected, and only entries of the table are used.
  std::vector<bool> made(f.objects, false);
  int drawn = 0, inside = 0;
  for (const wmfRecord& r : f.records) {
    if (r.fn == wmf::CREATEPENINDIRECT || r.fn == wmf::CREATEBRUSHINDIRECT || r.fn == wmf::CREATEFONTINDIRECT) {
      auto free = std::find(made.begin(), made.end(), false);
      ASSERT_NE(free, made.end());
      *free = true;
    } else if (r.fn == wmf::SELECTOBJECT) {
      ASSERT_LT(r.at(0), f.objects);
      EXPECT_TRUE(made[static_cast<std::size_t>(r.at(0))]);
    } else if (r.fn == wmf::DELETEOBJECT) {
      ASSERT_LT(r.at(0), f.objects);
      made[static_cast<std::size_t>(r.at(0))] = false;
    } else if (r.fn == wmf::LINETO || r.fn == wmf::POLYGON || r.fn == wmf::POLYLINE) {
      ++drawn;
      // The first point: y then x for a line, x then y after the count for a list.
      const int x = r.fn == wmf::LINETO ? r.at(1) : r.at(1), y = r.fn == wmf::LINETO ? r.at(0) : r.at(2);
      if (x >= 0 && x <= f.right && y >= 0 && y <= f.bottom) ++inside;
    }
  }
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(inside, drawn);
  // The window is as it was, and the temporary metafile is gone.
  EXPECT_EQ(wA[0].conv, view);
  EXPECT_EQ(conv, view);
  EXPECT_EQ(cG->metaOutput, 0);
  EXPECT_EQ(cG->wallPenWidth, 0);
  EXPECT_EQ(temporaryMetafiles(), temps);
}

TEST_F(MetafileInShell, theSizeDialogKeepsTheWidthWithinItsLimits) {
  drawHouse();
  plat::ScriptedFileDialogs files;
  files.choose(out);
  plat::ScriptedDialogs dialogs;
  std::string afterTwelve, heightAfter;
  dialogs.expect("MetaSize", plat::DialogScript()
                                 .type(101, "12")
                                 .focus(103)
                                 .inspect([&](HWND d) {
                                   char buf[32];
                                   GetDlgItemText(d, 101, buf, sizeof buf);
                                   afterTwelve = buf;
                                   GetDlgItemText(d, 102, buf, sizeof buf);
                                   heightAfter = buf;
                                 })
                                 .type(101, "0.7")
                                 .focus(103)
                                 .type(103, "5")
                                 .click(IDOK));
  exportBox(100, 100, 300, 200);
  EXPECT_EQ(afterTwelve.substr(0, 3), "10.");
  EXPECT_NEAR(std::stod(heightAfter), 5.0, 0.1);   // the box is twice as wide as high, to the pixel
  EXPECT_DOUBLE_EQ(metaWidth, 1.0);
  EXPECT_EQ(thickWallLineM, 5);
  const wmfFile f = wmfParse(wmfBytes(out));
  ASSERT_EQ(f.problem, "");
  EXPECT_EQ(f.right, 1000);
  EXPECT_NEAR(f.bottom, 500, 10);
}

TEST_F(MetafileInShell, aSmallBoxOrACancelWritesNothing) {
  drawHouse();
  const int temps = temporaryMetafiles();
  {
    // Under 12 plan inches across: not even the file is asked for.
    plat::ScriptedFileDialogs files;
    files.choose(out);
    exportBox(100, 100, 110, 200);
    EXPECT_TRUE(files.shown().empty());
  }
  {
    plat::ScriptedFileDialogs files;
    files.cancel();
    plat::ScriptedDialogs dialogs;
    exportBox(80, 80, 420, 320);
    EXPECT_EQ(files.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown().empty());
  }
  {
    plat::ScriptedFileDialogs files;
    files.choose(out);
    plat::ScriptedDialogs dialogs;
    dialogs.expect("MetaSize", plat::DialogScript().click(IDCANCEL));
    exportBox(80, 80, 420, 320);
    EXPECT_EQ(dialogs.shown().size(), 1u);
  }
  EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
  EXPECT_EQ(temporaryMetafiles(), temps);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MetafileInShell, aPictureTooTallForItsSizesIsRefusedWithAMessage) {
  drawHouse();
  // Zoomed far out, a box a few pixels wide is still more than 12 plan inches across.
  auto* view = static_cast<devTrans*>(wA[0].conv);
  const double perInch = view->devOvrLog();
  RECT client;
  GetClientRect(wA[0].hWnd, &client);
  const int wide = static_cast<int>(std::ceil(13 * perInch)) + 1;
  ASSERT_GT(client.bottom, 0);
  const double ratio = static_cast<double>(client.bottom - 4) / wide;
  if (6000 * ratio < 32768) GTEST_SKIP() << "the window is not tall enough for this view";
  plat::ScriptedFileDialogs files;
  files.choose(out);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("MetaSize", plat::DialogScript().click(IDOK));
  command(107);
  HWND w = wA[0].hWnd;
  press(w, POINT{10, 2});
  move(w, POINT{10 + wide, client.bottom - 2});
  release(w, POINT{10 + wide, client.bottom - 2});
  plat::pumpMessages();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("more than 32 inches"), std::string::npos);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
}

}  // namespace

namespace {

// The house exported through a box that takes the west wall whole and cuts the north and south
// walls, at the dialog's width.
void exportWestPart(MetafileInShell& t) {
  t.drawHouse();
  plat::ScriptedFileDialogs files;
  files.choose(t.out);
  plat::ScriptedDialogs dialogs;
  dialogs.expect("MetaSize", plat::DialogScript().click(IDOK));
  t.exportBox(60, 60, 240, 340);
}

// Every point a drawing record places, read as the metafile format lays each record out; the
// radial points of an arc, which only give its angles, are left out.
std::vector<std::pair<int, int>> placedPoints(const wmfRecord& r) {
  std::vector<std::pair<int, int>> p;
  switch (r.fn) {
    case wmf::MOVETO:
    case wmf::LINETO: p.push_back({r.at(1), r.at(0)}); break;
    case wmf::POLYLINE:
    case wmf::POLYGON:
      for (int i = 0; i < r.at(0); ++i) p.push_back({r.at(1 + 2 * i), r.at(2 + 2 * i)});
      break;
    case wmf::RECTANGLE:
    case wmf::ELLIPSE: p.insert(p.end(), {{r.at(3), r.at(2)}, {r.at(1), r.at(0)}}); break;
    case wmf::ARC: p.insert(p.end(), {{r.at(7), r.at(6)}, {r.at(5), r.at(4)}}); break;
    case wmf::TEXTOUT: {
      const std::size_t words = (static_cast<std::size_t>(r.at(0)) + 1) / 2;
      p.push_back({r.at(2 + words), r.at(1 + words)});
      break;
    }
    case wmf::PATBLT: p.insert(p.end(), {{r.at(5), r.at(4)}, {r.at(5) + r.at(3), r.at(4) + r.at(2)}}); break;
    case wmf::SETPIXEL: p.push_back({r.at(3), r.at(2)}); break;
    default: break;
  }
  return p;
}

}  // namespace

TEST_F(MetafileInShell, aBoxOverPartOfThePlanHoldsOnlyWhatLiesInsideItAndSaysSo) {
  exportWestPart(*this);
  const wmfFile f = wmfParse(wmfBytes(out));
  ASSERT_EQ(f.problem, "");
  ASSERT_EQ(f.right, 6000);
  // The clip record comes before the first figure and names the box.
  std::size_t clipAt = f.records.size(), firstFigure = f.records.size();
  int drawn = 0, outside = 0, onRightEdge = 0;
  for (std::size_t i = 0; i < f.records.size(); ++i) {
    const wmfRecord& r = f.records[i];
    if (r.fn == wmf::INTERSECTCLIPRECT && clipAt == f.records.size()) {
      clipAt = i;
      EXPECT_EQ(r.at(3), 0);
      EXPECT_EQ(r.at(2), 0);
      EXPECT_EQ(r.at(1), f.right);
      EXPECT_EQ(r.at(0), f.bottom);
    }
    const auto pts = placedPoints(r);
    if (pts.empty()) continue;
    if (r.fn != wmf::MOVETO) ++drawn;
    firstFigure = std::min(firstFigure, i);
    for (const auto& [x, y] : pts) {
      if (x < 0 || x > f.right || y < 0 || y > f.bottom) {
        ++outside;
        ADD_FAILURE() << "record " << std::hex << r.fn << std::dec << " at " << x << "," << y;
      }
      onRightEdge += x == f.right;
    }
  }
  ASSERT_LT(clipAt, f.records.size()) << "no clip record";
  EXPECT_LT(clipAt, firstFigure);
  EXPECT_GT(drawn, 4);
  EXPECT_EQ(outside, 0);
  EXPECT_GE(onRightEdge, 2) << "the north and south walls run on to the box's edge";
}

TEST_F(MetafileInShell, aReaderOfAnotherMakerTakesTheCutPicture) {
  if (std::system("command -v wmf2svg > /dev/null 2>&1") != 0) GTEST_SKIP() << "wmf2svg is not installed";
  exportWestPart(*this);
  const std::string svg = out + ".svg";
  ASSERT_EQ(std::system(("wmf2svg -o '" + svg + "' '" + out + "' > /dev/null 2>&1").c_str()), 0);
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::remove(svg.c_str());
  // The picture's size, then every end of a line and point of a polyline inside it.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex(R"re(<svg[^>]*width="([0-9.]+)"[^>]*height="([0-9.]+)")re")));
  const double w = std::stod(m[1]), h = std::stod(m[2]);
  int points = 0;
  auto inside = [&](double x, double y) {
    ++points;
    EXPECT_TRUE(x >= -0.01 && x <= w + 0.01 && y >= -0.01 && y <= h + 0.01) << x << "," << y;
  };
  static const std::regex line(R"re(<line x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
    inside(std::stod((*it)[1]), std::stod((*it)[2]));
    inside(std::stod((*it)[3]), std::stod((*it)[4]));
  }
  static const std::regex poly(R"re(<poly(?:line|gon) points="([^"]*)")re"), pair(R"re(([-0-9.]+),([-0-9.]+))re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), poly); it != std::sregex_iterator(); ++it) {
    const std::string list = (*it)[1];
    for (auto p = std::sregex_iterator(list.begin(), list.end(), pair); p != std::sregex_iterator(); ++p)
      inside(std::stod((*p)[1]), std::stod((*p)[2]));
  }
  EXPECT_GT(points, 8);
}
