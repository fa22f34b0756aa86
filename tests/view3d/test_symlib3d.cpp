// The 3D symbol library: a folder of DXF 3DFACE files compiles into the library file laid out
// byte for byte, its faces are linked across hidden edges, and a library item's symbol is found
// and placed at its cabinet; damaged DXF files and libraries are reported, never half-read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CADN/fixtheader.h"
#include "build3dfixture.h"
#include "cabinets/cabinet.h"
#include "geometry/graphics.h"
#include "geometry/pictio.h"
#include "platform/bytes.h"
#include "view3d/symlib3d.h"

namespace {

namespace fs = std::filesystem;

// One 3DFACE; hidden is the DXF group 70 value (bit set = edge invisible), -1 for none.
std::string dxfFace(const std::vector<location3>& c, int layer = 1, int hidden = -1) {
  std::string s = "  0\n3DFACE\n  8\n" + std::to_string(layer) + "\n";
  for (std::size_t i = 0; i < c.size(); ++i) {
    char buf[160];
    std::snprintf(buf, sizeof buf, " 1%zu\n%.4f\n 2%zu\n%.4f\n 3%zu\n%.4f\n", i, c[i].x, i, c[i].y, i, c[i].z);
    s += buf;
  }
  if (hidden >= 0) s += " 70\n" + std::to_string(hidden) + "\n";
  return s;
}
std::string dxfFile(const std::string& faces) { return "  0\nSECTION\n  2\nENTITIES\n" + faces + "  0\nENDSEC\n  0\nEOF\n"; }

// A unit square in the plane z = 0 and a second face hinged on its edge x = 1 at an angle.
std::string hinged(float degrees, int hiddenA, int hiddenB) {
  const float r = degrees * 3.14159265f / 180;
  const float c = std::cos(r), s = std::sin(r);
  return dxfFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1, hiddenA) +
         dxfFace({{1, 1, 0}, {1, 0, 0}, {1 + c, 0, s}, {1 + c, 1, s}}, 1, hiddenB);
}

struct tempDir {
  fs::path dir;
  tempDir() {
    static int n = 0;
    dir = fs::temp_directory_path() / ("symlib3d_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~tempDir() { fs::remove_all(dir); }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  std::string folder() const { return dir.string() + "/"; }
  void put(const std::string& name, const std::string& text) const { std::ofstream(path(name), std::ios::binary) << text; }
  std::vector<std::uint8_t> bytes(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
};

int16 i16At(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int16>(plat::loadLE<uint16>(b.data() + at)); }
int32 i32At(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<int32>(plat::loadLE<std::uint32_t>(b.data() + at)); }
float f32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  float f;
  std::uint32_t u = plat::loadLE<std::uint32_t>(b.data() + at);
  std::memcpy(&f, &u, 4);
  return f;
}

// Compiles a folder of DXF files (name, text) into lib.3DL beside them.
struct compiled : ::testing::Test, planFixture {
  tempDir t;
  std::vector<std::string> names;
  void build(const std::vector<std::pair<std::string, std::string>>& files, const std::string& lib = "lib.3DL") {
    for (const auto& [name, text] : files) t.put(name, text);
    pictIO out;
    ASSERT_GE(out.open(t.path(lib).c_str(), 4, 0), 0);
    ASSERT_EQ(dxfWriteFolder(out, t.folder(), &names), 0);
    out.close();
  }
  std::vector<std::uint8_t> lib() const { return t.bytes("lib.3DL"); }
  // The face records of the only symbol, parsed.
  std::vector<faceInfo> faces(int entry = 1) const {
    const auto b = lib();
    std::size_t at = static_cast<std::size_t>(i32At(b, 12 * entry + 8)) + lib3d::kHeaderBytes;
    std::vector<faceInfo> out;
    while (at + 2 <= b.size() && i16At(b, at) != 0) {
      faceInfo f;
      const int len = i16At(b, at);
      EXPECT_TRUE(f.getImage(b.data() + at, len));
      out.push_back(f);
      at += static_cast<std::size_t>(len);
    }
    return out;
  }
};

}  // namespace

TEST(symbolRecords, headerAndFaceRecordsHaveTheirSizesAndOffsets) {
  infoHeader h;
  h.faceCount = 7;
  h.height = 561;
  std::uint8_t hb[lib3d::kHeaderBytes];
  h.putImage(hb);
  EXPECT_EQ(plat::loadLE<uint16>(hb), 18);
  EXPECT_EQ(plat::loadLE<uint16>(hb + 2), 7);
  EXPECT_EQ(plat::loadLE<uint16>(hb + 4), 561);
  infoHeader back;
  ASSERT_TRUE(back.getImage(hb, 18));
  EXPECT_EQ(back.height, 561);
  EXPECT_FALSE(back.getImage(hb, 16)) << "a header is 18 bytes";

  faceInfo f;
  f.vertexCount = 4;
  f.size = lib3d::faceBytes(4);
  f.edgeFlags = 0x100A;
  f.layer = 3;
  f.axisCode = 9;
  for (int i = 0; i < 4; ++i) f.vertices[i] = location3(float(i), float(10 + i), float(20 + i));
  f.neighbours[2] = 5;
  std::vector<std::uint8_t> fb(static_cast<std::size_t>(f.size));
  f.putImage(fb.data());
  ASSERT_EQ(fb.size(), 66u);  // 14n + 10
  EXPECT_EQ(i16At(fb, 0), 66);
  EXPECT_EQ(i16At(fb, 2), 4);
  EXPECT_EQ(plat::loadLE<uint16>(fb.data() + 4), 0x100A);
  EXPECT_EQ(fb[6], 3);
  EXPECT_EQ(fb[7], 1);
  EXPECT_EQ(fb[8], 9);
  EXPECT_EQ(f32At(fb, 10 + 12 * 1 + 4), 11.0f);  // corner 1's y
  EXPECT_EQ(f32At(fb, 10 + 12 * 3 + 8), 23.0f);  // corner 3's z
  EXPECT_EQ(i16At(fb, 58), -1);                  // neighbours after the corners
  EXPECT_EQ(i16At(fb, 62), 5);
  faceInfo g;
  ASSERT_TRUE(g.getImage(fb.data(), 66));
  EXPECT_EQ(g.neighbours[2], 5);
  EXPECT_EQ(g.vertices[3].z, 23.0f);
}

TEST(symbolRecords, damagedFaceRecordsAreRefused) {
  faceInfo f;
  f.vertexCount = 3;
  f.size = lib3d::faceBytes(3);
  std::vector<std::uint8_t> b(52);
  f.putImage(b.data());
  struct Case {
    const char* what;
    std::size_t at;
    int word;
  } cases[] = {{"size not 14n + 10", 0, 50}, {"nine corners", 2, 9}, {"two corners", 2, 2}, {"neighbour below -1", 46, -7}};
  for (const Case& c : cases) {
    auto d = b;
    plat::storeLE<uint16>(d.data() + c.at, static_cast<uint16>(c.word));
    faceInfo g;
    EXPECT_FALSE(g.getImage(d.data(), 52)) << c.what;
  }
  auto nan = b;
  const float q = std::nanf("");
  std::memcpy(nan.data() + 14, &q, 4);
  faceInfo g;
  EXPECT_FALSE(g.getImage(nan.data(), 52)) << "a coordinate that is not a number";
}

TEST_F(compiled, aFolderCompilesIntoTheDirectoryAndSymbolRecords) {
  // Eight characters fill the name without a terminator; names are listed upper-case.
  build({{"Armchair.dxf", dxfFile(dxfFace({{0, 0, 0}, {10, 0, 0}, {10, 0, 30}, {0, 0, 30}}, 2))},
         {"BOX.DXF", dxfFile(dxfFace({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}) + dxfFace({{0, 0, 0}, {4, 0, 0}, {4, 0, 12.3f}}))},
         {"notes.txt", "not a drawing"}});
  const auto b = lib();
  ASSERT_GE(b.size(), 2048u);
  EXPECT_EQ(i16At(b, 0), 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[12]), 8), "ARMCHAIR");
  EXPECT_EQ(i32At(b, 20), 2048);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[24])), "BOX");
  EXPECT_EQ(i32At(b, 36), 0) << "the zero word after the last entry";
  // Armchair: header, one face of four corners, the end record.
  EXPECT_EQ(i16At(b, 2048), 18);
  EXPECT_EQ(i16At(b, 2050), 1);
  EXPECT_EQ(i16At(b, 2052), 30 * 16);
  EXPECT_EQ(i16At(b, 2048 + 18), 66);
  EXPECT_EQ(b[2048 + 18 + 6], 2) << "the layer";
  EXPECT_EQ(i16At(b, 2048 + 18 + 66), 0);
  const int32 box = i32At(b, 32);
  EXPECT_EQ(box, 2048 + 18 + 66 + 2);
  EXPECT_EQ(i16At(b, static_cast<std::size_t>(box) + 2), 2);
  EXPECT_EQ(i16At(b, static_cast<std::size_t>(box) + 4), 196) << "12.3 in is 196.8 sixteenths, truncated";
  EXPECT_EQ(static_cast<long>(b.size()), box + 18 + 52 + 52 + 2);

  char name[9] = "armchair";  // found in lower case too
  pictIO in;
  ASSERT_EQ(dxfPositionLib(in, t.path("lib.3DL").c_str(), name), 0);
  EXPECT_EQ(std::memcmp(name, "ARMCHAIR", 8), 0);
  EXPECT_EQ(in.rtell(), 2048);
  char other[9] = "box";
  ASSERT_EQ(dxfPositionLib(in, t.path("lib.3DL").c_str(), other), 0);
  EXPECT_EQ(in.rtell(), box);
  char none[9] = "BOXES";
  EXPECT_EQ(dxfPositionLib(in, t.path("lib.3DL").c_str(), none), 3);
  EXPECT_EQ(dxfPositionLib(in, t.path("missing.3DL").c_str(), none), 1);
}

TEST_F(compiled, anEmptyFolderGivesNoSymbols) {
  build({});
  const auto b = lib();
  ASSERT_EQ(b.size(), 2048u);
  EXPECT_EQ(i16At(b, 0), 0);
  EXPECT_EQ(i32At(b, 12), 0);
}

TEST_F(compiled, facesKeepTheirCornersFlagsAndAxisCodes) {
  build({{"F.DXF",
          dxfFile(
              // a triangle stored with its fourth corner repeated
              dxfFace({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {5, 5, 0}}, 1, 5) +
              // all corners on one line: dropped and not counted
              dxfFace({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}) +
              // facing +y, on layer 5
              dxfFace({{0, 0, 0}, {0, 0, 3}, {2, 0, 3}, {2, 0, 0}}, 5))}});
  const auto b = lib();
  EXPECT_EQ(i16At(b, 2048 + 2), 2) << "the line is not counted";
  const auto f = faces();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].vertexCount, 4);
  EXPECT_EQ(f[0].edgeFlags, 10) << "group 70 value 5 hides edges 0 and 2";
  EXPECT_EQ(f[0].axisCode, 8);  // normal +z
  EXPECT_EQ(f[0].vertices[3].x, 5.0f);
  EXPECT_EQ(f[0].vertices[3].z, 0.0f) << "nothing moved";
  EXPECT_EQ(f[1].axisCode, 2);  // normal +y
  EXPECT_EQ(f[1].layer, 5);
}

TEST_F(compiled, aWarpedQuadrilateralIsMadePlanar) {
  build({{"W.DXF", dxfFile(dxfFace({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 9.9f, 0.05f}}))}});
  const auto f = faces();
  ASSERT_EQ(f.size(), 1u);
  // The shortest edge is the closing one, 9.9 in, so corner 0 goes onto the plane of the others,
  // which rises 0.005 in an inch toward x = 0; they stay.
  EXPECT_NEAR(f[0].vertices[0].z, 0.05f, 1e-4);
  EXPECT_EQ(f[0].vertices[3].z, 0.05f);
  EXPECT_EQ(f[0].vertices[1].z, 0.0f);
}

TEST_F(compiled, hiddenEdgesBetweenFacesAtAnAngleAreLinkedBothWays) {
  struct Case {
    float degrees;
    int hiddenA, hiddenB;
    bool linked;
    bool bothVisible;
  } cases[] = {
      {90, 2, 1, true, false},    // A's edge 1 and B's edge 0 lie on x = 1, both hidden
      {5, 2, 1, true, false},     // above about 1 degree
      {0.5f, 2, 1, false, false}, // nearly coplanar: stays unlinked
      {90, 0, 1, false, true},    // A shows the edge: B's becomes visible too
  };
  for (const Case& c : cases) {
    for (const auto& e : fs::directory_iterator(t.dir)) fs::remove(e.path());
    names.clear();
    build({{"H.DXF", dxfFile(hinged(c.degrees, c.hiddenA, c.hiddenB))}});
    const auto f = faces();
    ASSERT_EQ(f.size(), 2u) << c.degrees;
    // The square is face 0, the hinged face 1; each names the other by its position.
    EXPECT_EQ(f[0].neighbours[1], c.linked ? 1 : -1) << c.degrees;
    EXPECT_EQ(f[1].neighbours[0], c.linked ? 0 : -1) << c.degrees;
    EXPECT_EQ((f[0].edgeFlags & lib3d::kEdgeLinked) != 0, c.linked) << c.degrees;
    EXPECT_EQ((f[1].edgeFlags & lib3d::kEdgeLinked) != 0, c.linked) << c.degrees;
    if (c.bothVisible) {
      EXPECT_TRUE(f[0].edgeFlags & 2);
      EXPECT_TRUE(f[1].edgeFlags & 1);
    }
  }
}

TEST_F(compiled, aDamagedDxfFileIsReportedAndLeavesAnEmptySymbol) {
  struct Case {
    const char* what;
    std::string text;
    int message;
  } cases[] = {
      {"group code not a number", "  0\n3DFACE\n 10\n1\nX\n2\n  0\nEOF\n", 29105},
      {"no EOF", "  0\n3DFACE\n 10\n1\n 20\n1\n", 29106},
      {"corner lacking a coordinate", "  0\n3DFACE\n 10\n1\n 20\n1\n 30\n0\n 11\n2\n  0\nEOF\n", 29101},
      {"corner far out", dxfFile(dxfFace({{0, 0, 0}, {99999, 0, 0}, {0, 1, 0}})), 29107},
  };
  for (const Case& c : cases) {
    for (const auto& e : fs::directory_iterator(t.dir)) fs::remove(e.path());
    boxes.clear();
    names.clear();
    build({{"BAD.DXF", c.text}, {"GOOD.DXF", dxfFile(dxfFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}))}});
    EXPECT_TRUE(shown(c.message)) << c.what;
    const auto b = lib();
    EXPECT_EQ(i16At(b, 0), 2) << c.what << ": the build goes on";
    const int32 bad = i32At(b, 20);
    EXPECT_EQ(i16At(b, static_cast<std::size_t>(bad) + 2), 0) << c.what;
    EXPECT_EQ(i16At(b, static_cast<std::size_t>(bad) + 18), 0) << c.what << ": the end record follows the header";
    EXPECT_EQ(faces(2).size(), 1u) << c.what;
  }
}

namespace {

// A plan with a cabinet carrying a library item, and a 3D library in the program directory.
struct placed : ::testing::Test, build3DFixture {
  tempDir t;
  graphics g;
  graphics* savedG = cG;
  cabinet* c = nullptr;
  fixtHeader* item = nullptr;

  placed() {
    g.progDir = t.folder();
    cG = &g;
    c = new cabinet(location(100, 50), 30, 24, 0);
    c->listIndex = 4;
    item = new fixtHeader();
    std::strcpy(item->name, "Chair");
    std::strcpy(item->libName, "FURNLIB");
    item->libKind = 1;
    item->type = 110;
    item->depth = 20;
    c->fixture = item;
  }
  ~placed() {
    c->fixture = nullptr;
    delete item;
    delete c;
    cG = savedG;
  }
  // Compiles DXF files into the program directory's library of the given name.
  void library(const std::string& file, const std::vector<std::pair<std::string, std::string>>& dxfs) {
    tempDir src;
    for (const auto& [name, text] : dxfs) src.put(name, text);
    pictIO out;
    ASSERT_GE(out.open(t.path(file).c_str(), 4, 0), 0);
    ASSERT_EQ(dxfWriteFolder(out, src.folder()), 0);
    out.close();
  }
};

}  // namespace

TEST_F(placed, aFurnitureSymbolIsPlacedAtItsCabinetWithItsPartCodes) {
  // A face on layer 2 across the back at y = 0, one on layer 5 at the front.
  library("FURNLIB.L3F", {{"CHAIR.DXF", dxfFile(dxfFace({{-10, 0, 0}, {10, 0, 0}, {10, 0, 30}, {-10, 0, 30}}, 2) +
                                                 dxfFace({{-10, -20, 0}, {10, -20, 0}, {10, -20, 16}}, 5))}});
  // The cabinet's depth runs along +x from (100, 50): the symbol's -y turns onto +x.
  static_cast<vector&>(*c) = vector(1.0, 0.0, 24.0, 0);
  c->bottomHeight = 0;
  ASSERT_EQ(dxfReadLib(c), 0);
  const auto s = all();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0]->partCode, 18) << "furniture on layer 2";
  EXPECT_EQ(s[1]->partCode, 17) << "layer 5 colours like layer 1";
  EXPECT_EQ(s[0]->ownerNo, 4);
  EXPECT_EQ(s[0]->colorByte, 255);
  EXPECT_EQ(s[0]->subIndex, 3) << "the back face's normal is -y";
  // Symbol point (x, y) lands at placement (100.125, 50) + (-y, x).
  const location3 p = s[0]->modelVerts()[0];
  EXPECT_NEAR(p.x, 100.125, 1e-4);
  EXPECT_NEAR(p.y, 50 - 10, 1e-4);
  const location3 q = s[1]->modelVerts()[0];
  EXPECT_NEAR(q.x, 100.125 + 20, 1e-4);
  EXPECT_EQ(c->topHeight, 30 * 16) << "the carrier takes the symbol's height";
  EXPECT_FLOAT_EQ(item->height, 30.0f);
}

TEST_F(placed, scalesApplyBeyondATolerance) {
  library("FURNLIB.L3F", {{"CHAIR.DXF", dxfFile(dxfFace({{-10, 0, 0}, {10, 0, 0}, {10, 0, 30}, {-10, 0, 30}}))}});
  static_cast<vector&>(*c) = vector(0.0, -1.0, 24.0, 0);  // no turn
  item->xScale = 1.005f;
  item->zScale = 0.3f;
  c->bottomHeight = 160;
  ASSERT_EQ(dxfReadLib(c), 0);
  EXPECT_FLOAT_EQ(item->zScale, 0.5f) << "the vertical scale is raised to 0.5 and kept";
  const auto s = all();
  ASSERT_EQ(s.size(), 1u);
  const location3 top = s[0]->modelVerts()[2];
  EXPECT_NEAR(top.x, 100 + 10 * 1.005, 1e-4) << "scaled once any scale is off";
  EXPECT_NEAR(top.z, 10 + 15, 1e-4) << "half height above the floor-to-bottom";
  // The carrier's height was taken with the scale as it was (0.3).
  EXPECT_EQ(c->topHeight, static_cast<int>(480 * 0.3f + 160));
}

TEST_F(placed, theDetailedLibraryIsUsedWhenThePlanAsksAndThePlainOneOtherwise) {
  library("FURNLIB.L3F", {{"CHAIR.DXF", dxfFile(dxfFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}))}});
  library("FURNLIB.D3F", {{"CHAIR.DXF", dxfFile(dxfFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}) +
                                                 dxfFace({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}))}});
  static_cast<vector&>(*c) = vector(0.0, -1.0, 24.0, 0);
  ASSERT_EQ(dxfReadLib(c), 0);
  EXPECT_EQ(all().size(), 1u);
  model.clear3D(0);
  p.planFlags |= 0x10;
  ASSERT_EQ(dxfReadLib(c), 0);
  EXPECT_EQ(all().size(), 2u);
  model.clear3D(0);
  std::strcpy(item->name, "Stool");
  EXPECT_EQ(dxfReadLib(c), 1) << "a name in neither library adds nothing";
  EXPECT_TRUE(all().empty());
  EXPECT_TRUE(boxes.shown().empty()) << "a missing symbol says nothing";
  p.planFlags = 0;
}

TEST_F(placed, linkedFacesNameEachOtherByListIndexInTheModel) {
  library("FURNLIB.L3F", {{"CHAIR.DXF", dxfFile(dxfFace({{-5, 0, 0}, {5, 0, 0}, {5, 0, 9}}) + hinged(90, 2, 1))}});
  static_cast<vector&>(*c) = vector(0.0, -1.0, 24.0, 0);
  // Something already in the model, so list indexes differ from face positions.
  location3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const int16 e[3] = {1, 1, 1};
  ASSERT_NE(plan3D::makeGenSurf(&model, v, e, 3, 0), nullptr);
  ASSERT_EQ(dxfReadLib(c), 0);
  const auto s = all();
  ASSERT_EQ(s.size(), 4u);
  surface* a = s[2];
  surface* b = s[3];
  EXPECT_FALSE(s[1]->hasNeighbours()) << "an unlinked face carries no neighbours";
  ASSERT_TRUE(a->hasNeighbours());
  ASSERT_TRUE(b->hasNeighbours());
  // The model lists the corners the other way round from corner 0: the file's edge k of a quad
  // is the model's edge 3 - k.
  EXPECT_EQ(a->neighbours()[2], b->listIndex);
  EXPECT_EQ(b->neighbours()[3], a->listIndex);
  EXPECT_EQ(a->neighbours()[0], -1);
  EXPECT_EQ(modelCheck::check(model), "");
}

TEST_F(placed, aBuiltInApplianceIsFittedIntoItsCabinetFront) {
  library("FIXTLIB.L3A", {{"DW.DXF", dxfFile(dxfFace({{-12, 0, 0}, {12, 0, 0}, {12, 0, 32}, {-12, 0, 32}}))}});
  std::strcpy(item->name, "DW");
  std::strcpy(item->libName, "FIXTLIB");
  item->libKind = 0;
  item->type = 15;
  item->flags = 0x800;
  static_cast<vector&>(*c) = vector(0.0, -1.0, 24.0, 0);
  c->type = 0;
  c->topHeight = 36 * 16;
  c->bottomHeight = 0;
  // An appliance opening from 34.5 in down to the floor, the last front item.
  c->front[0] = cabFront::make(cabFront::drawer, 36 * 16 - 24);
  c->front[1] = cabFront::make(cabFront::appliance, 552);
  c->setFrontCount(2);
  p.cabDefaults->panelGap = 8;
  p.cabDefaults->counterThick = 24;
  ASSERT_EQ(dxfReadLib(c), 0);
  const auto s = all();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]->partCode, 9) << "an appliance";
  // The opening reaches the floor, but 40 sixteenths under a 512 high symbol leave no room
  // for the 64 of the toe kick: the opening's top moves up to 576 and the symbol stands on 64.
  EXPECT_EQ(cabFront::top(c->front[1]), 576);
  EXPECT_EQ(cabFront::kind(c->front[1]), cabFront::appliance);
  EXPECT_NEAR(s[0]->modelVerts()[0].z, 4.0, 1e-4);
  // Placed at the cabinet's front.
  EXPECT_NEAR(s[0]->modelVerts()[0].y, 50 - 24, 1e-4);
  EXPECT_EQ(c->topHeight, 36 * 16) << "a base cabinet keeps its height";
}

TEST_F(placed, aDamagedLibraryIsReportedAndAddsNothing) {
  library("FURNLIB.L3F", {{"CHAIR.DXF", dxfFile(dxfFace({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}) +
                                                 dxfFace({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}))}});
  static_cast<vector&>(*c) = vector(0.0, -1.0, 24.0, 0);
  const std::string path = t.path("FURNLIB.L3F");
  auto good = t.bytes("FURNLIB.L3F");
  auto rewrite = [&](const std::vector<std::uint8_t>& b) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  };
  struct Case {
    const char* what;
    std::size_t at;
    int word;  // -1: cut the file here instead
    int message;
  } cases[] = {
      {"symbol count beyond the directory", 0, 500, 29114},
      {"offset past the end", 20, 30000, 29114},
      {"second face with nine corners", 2048 + 18 + 52 + 2, 9, 29114},
      {"second face cut short", 2048 + 18 + 60, -1, 4601},
  };
  for (const Case& k : cases) {
    auto b = good;
    if (k.word < 0) b.resize(k.at);
    else plat::storeLE<uint16>(b.data() + k.at, static_cast<uint16>(k.word));
    rewrite(b);
    boxes.clear();
    EXPECT_EQ(model.numNodes(), 0);
    dxfReadLib(c);
    EXPECT_EQ(model.numNodes(), 0) << k.what << ": nothing of a damaged symbol is added";
    EXPECT_TRUE(shown(k.message)) << k.what;
  }
  // A symbol with no header: 29113.
  auto b = good;
  plat::storeLE<uint16>(b.data() + 2048, 0);
  rewrite(b);
  boxes.clear();
  EXPECT_EQ(dxfReadLib(c), 1);
  EXPECT_TRUE(shown(29113));
}

TEST_F(placed, aCounterTopItemSitsOnTheCounterEndingThreeInchesShortOfTheFront) {
  // The symbol's back edge lies on y = 0.
  library("FIXTLIB.L3A", {{"SINK.DXF", dxfFile(dxfFace({{-12, 0, 0}, {12, 0, 0}, {12, -5, 0}}))}});
  std::strcpy(item->name, "SINK");
  std::strcpy(item->libName, "FIXTLIB");
  item->libKind = 0;
  item->type = 1;
  item->flags = 0x400;
  static_cast<vector&>(*c) = vector(0.0, -1.0, 24.0, 0);
  c->topHeight = 36 * 16;
  const struct {
    float itemDepth;
    double back;  // distance of the item's back from the cabinet's back
  } cases[] = {{22, 1}, {12, 9}};  // (24 - 22) / 2 = 1; (24 - 12) / 2 = 6 is over 3: 2 * 6 - 3
  for (const auto& k : cases) {
    model.clear3D(0);
    item->depth = k.itemDepth;
    ASSERT_EQ(dxfReadLib(c), 0);
    const auto s = all();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0]->modelVerts()[0].y, 50 - k.back, 1e-4) << k.itemDepth;
    EXPECT_NEAR(s[0]->modelVerts()[0].z, 36 + 2.0 / 16, 1e-4) << "on the counter";
    EXPECT_EQ(c->topHeight, 36 * 16) << "a counter-top item leaves its cabinet's height";
  }
}

TEST_F(compiled, coordinatesWrittenWithAnExponentAreReadWhole) {
  // The last corner's z as other DXF writers put it.
  const struct {
    const char* text;
    float z;
  } cases[] = {{"2.5e+02", 250.0f}, {"1.5E-05", 1.5e-5f}, {"-4E1", -40.0f}, {"3.25E+00", 3.25f}, {"12.5", 12.5f},
               {"7.0E", 7.0f}};
  std::string text;
  for (const auto& c : cases)
    text += std::string("  0\n3DFACE\n  8\n1\n 10\n0\n 20\n0\n 30\n0\n 11\n10\n 21\n0\n 31\n0\n 12\n10\n 22\n10\n 32\n") +
             c.text + "\n";
  build({{"E.DXF", dxfFile(text)}});
  const auto f = faces();
  ASSERT_EQ(f.size(), std::size(cases));
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i].vertices[2].z, cases[i].z) << cases[i].text;
  EXPECT_EQ(i16At(lib(), 2048 + 4), 250 * 16) << "the height of the highest corner";
}
