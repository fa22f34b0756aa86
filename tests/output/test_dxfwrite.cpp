// DXF export of a plan window: a well-formed file of group code and value pairs with its four
// sections, eight layers a floor, one block per library item and each item on its own layer, C
// numbers under any locale, and an old file of the chosen name never lost.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../plan/walldoor.h"
#include "../shell/shellfixture.h"
#include "CADN/fixtheader.h"
#include "cabinets/cabinet.h"
#include "cabinets/stairs.h"
#include "geometry/drawprim.h"
#include "geometry/heapcheck.h"
#include "items/nwindow.h"
#include "items/whatch.h"
#include "items/service.h"
#include "output/dxfwrite.h"
#include "plan/dimenline.h"
#include "plan/plantools.h"
#include "platform/filedialog.h"
#include "platform/gdirecord.h"
#include "shell/master.h"

namespace {

// One DXF file read as pairs, with the first fault of its form.
struct dxfFile {
  struct pair {
    int code;
    std::string value;
  };
  std::vector<pair> pairs;
  std::string fault;

  explicit dxfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    if (text.empty() || text.back() != '\n') {
      fault = "the file does not end with a line feed";
      return;
    }
    if (text.find('\r') != std::string::npos) fault = "a carriage return";
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    if (lines.size() % 2) fault = "an odd number of lines";
    static const std::regex codeForm(R"( {0,2}-?\d{1,3}|\d{4,})");
    static const std::regex realForm(R"(-?\d+\.\d*)");
    static const std::regex intForm(R"( *-?\d+)");
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
      const std::string& c = lines[i];
      const std::string& v = lines[i + 1];
      if (!std::regex_match(c, codeForm) || (c.size() < 3)) {
        if (fault.empty()) fault = "line " + std::to_string(i + 1) + " is no group code: '" + c + "'";
        continue;
      }
      const int code = std::stoi(c);
      const bool real = (code >= 10 && code <= 59) || (code >= 140 && code <= 147);
      const bool integer = (code >= 60 && code <= 79) || (code >= 170 && code <= 175);
      if (real && !std::regex_match(v, realForm) && fault.empty())
        fault = "group " + std::to_string(code) + " at line " + std::to_string(i + 2) + " holds '" + v + "'";
      if (integer && !std::regex_match(v, intForm) && fault.empty())
        fault = "group " + std::to_string(code) + " at line " + std::to_string(i + 2) + " holds '" + v + "'";
      pairs.push_back({code, v});
    }
  }

  // The sections in order, each from SECTION to ENDSEC, and EOF last; a fault otherwise.
  std::vector<std::string> sections() {
    std::vector<std::string> out;
    bool inside = false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (pairs[i].code != 0) continue;
      const std::string& v = pairs[i].value;
      if (v == "SECTION") {
        if (inside || i + 1 >= pairs.size() || pairs[i + 1].code != 2) fault = "a section without its name";
        else out.push_back(pairs[i + 1].value);
        inside = true;
      } else if (v == "ENDSEC") {
        if (!inside) fault = "ENDSEC outside a section";
        inside = false;
      } else if (v == "EOF") {
        if (inside || i + 1 != pairs.size()) fault = "EOF is not the last pair, after the last section";
      } else if (!inside) {
        fault = "'" + v + "' outside a section";
      }
    }
    if (pairs.empty() || pairs.back().code != 0 || pairs.back().value != "EOF") fault = "no EOF at the end";
    return out;
  }

  // The pairs of one section, its SECTION and name left out.
  std::vector<pair> section(const std::string& name) const {
    std::vector<pair> out;
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
      if (pairs[i].code == 0 && pairs[i].value == "SECTION" && pairs[i + 1].value == name) {
        for (std::size_t k = i + 2; k < pairs.size() && !(pairs[k].code == 0 && pairs[k].value == "ENDSEC"); ++k)
          out.push_back(pairs[k]);
        break;
      }
    }
    return out;
  }

  // Each object of a run of pairs: its type (group 0) and its groups.
  struct object {
    std::string type;
    std::multimap<int, std::string> groups;
    std::string at(int code) const {
      auto it = groups.find(code);
      return it == groups.end() ? std::string() : it->second;
    }
  };
  static std::vector<object> objects(const std::vector<pair>& run) {
    std::vector<object> out;
    for (const pair& p : run) {
      if (p.code == 0)
        out.push_back({p.value, {}});
      else if (!out.empty())
        out.back().groups.insert({p.code, p.value});
    }
    return out;
  }
  // "LAYER TYPE" -> how many entities of that type the layer holds in the ENTITIES section.
  std::map<std::string, int> entityCounts() const {
    std::map<std::string, int> n;
    for (const object& o : objects(section("ENTITIES"))) ++n[o.at(8) + " " + o.type];
    return n;
  }
  std::vector<std::string> layers() const {
    std::vector<std::string> out;
    for (const object& o : objects(section("TABLES")))
      if (o.type == "LAYER") out.push_back(o.at(2));
    return out;
  }
  // Block name -> its layer, in the order written.
  std::vector<std::pair<std::string, std::string>> blocks() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const object& o : objects(section("BLOCKS")))
      if (o.type == "BLOCK") out.push_back({o.at(2), o.at(8)});
    return out;
  }
  int count(const std::string& layer, const std::string& type) const {
    const auto n = entityCounts();
    const auto it = n.find(layer + " " + type);
    return it == n.end() ? 0 : it->second;
  }
  int onLayer(const std::string& layer) const {
    int k = 0;
    for (const auto& [key, n] : entityCounts())
      if (key.rfind(layer + " ", 0) == 0) k += n;
    return k;
  }
};

// A 30 x 20 item of two lines; round, a symbol of one circle of radius 6 instead.
fixtHeader* libraryItem(const char* name, int type, bool round = false) {
  auto* f = cHeapNew(new fixtHeader, 22);
  std::vector<std::uint8_t> d;
  auto put16 = [&](int v) {
    d.push_back(static_cast<std::uint8_t>(v & 0xFF));
    d.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  };
  auto putF = [&](float v) {
    std::uint8_t b[4];
    std::memcpy(b, &v, 4);
    d.insert(d.end(), b, b + 4);
  };
  // Two lines of a 30 x 20 outline about the item's origin.
  const float lines[2][4] = {{-15, 0, 15, 0}, {-15, -20, 15, -20}};
  for (const auto& l : lines) {
    if (round) break;
    put16(5 + 16);
    put16(31);
    d.push_back(0);
    for (float v : l) putF(v);
  }
  if (round) {
    put16(5 + 12);
    put16(35);
    d.push_back(0);
    for (float v : {0.0f, -6.0f, 6.0f}) putF(v);
  }
  put16(0);
  EXPECT_TRUE(f->setDrawing(d.data(), static_cast<int>(d.size())));
  std::strncpy(f->name, name, 8);
  f->type = static_cast<BYTE>(type);
  f->width = 30, f->depth = 20;
  f->xScale = f->yScale = f->zScale = 1;
  return f;
}

struct DxfExport : shellFixture {
  plat::ScriptedFileDialogs files;
  std::filesystem::path dir;

  void SetUp() override {
    shellFixture::SetUp();
    installPlanTools();
    cState = 360;
    dir = std::filesystem::path(::testing::TempDir()) /
          ("dxf-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    shellFixture::TearDown();
    service::initArray();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }

  // A 240 x 180 room named KITCHEN, a door and a window in its south wall, a dimension under it
  // and two sinks and a chair.
  void fixturePlan() {
    stroke(0, 0, 0, 240, 0);
    stroke(0, 240, 0, 240, 180);
    stroke(0, 240, 180, 0, 180);
    stroke(0, 0, 180, 0, 0);
    plan* p = planOf(0);
    ASSERT_EQ(p->wallList.numNodes(), 4);
    wall* south = nullptr;
    for (pnode* n = p->wallList.get(); n; n = n->next) {
      wall* w = static_cast<wall*>(n->item);
      if (std::fabs(w->location::y) < 1 && std::fabs(w->eGety()) < 1) south = w;
    }
    ASSERT_NE(south, nullptr);
    cPlan = p;
    door* d = wallDoor(std::fabs(south->location::x - 60), 36, rightSide, south, 0);
    d->hingeSet(2, 0);
    ASSERT_EQ(d->doorKind, door::hinged);
    south->openAdd(new nwindow(std::fabs(south->location::x - 180), 40, rightSide, south));
    p->updateRooms(1);
    room* kitchen = nullptr;
    alistScan rs(p->roomList);
    while (lobject* o = rs.next())
      if (static_cast<room*>(o)->area > 0) kitchen = static_cast<room*>(o);
    ASSERT_NE(kitchen, nullptr);
    kitchen->setType(0, 11);
    // Across the room: marks at the faces of the east and west walls.
    ASSERT_EQ(p->dimenList.numNodes(), 0);
    new dimenLine(location(-30, 90), location(270, 90), p->manualReach, 1, 0);
    ASSERT_EQ(p->dimenList.numNodes(), 1);
    placeItem(p, libraryItem("SINK1", 10), 60, 170);
    placeItem(p, libraryItem("SINK1", 10), 120, 170);
    placeItem(p, libraryItem("CHAIR2", 120), 180, 90);
    // An outlet of a library symbol: the symbol is a block of its own.
    service::servArray[5] = libraryItem("OUTLET", 5);
    new service(static_cast<servType>(15), location(200, 150), 12);
    wA[0].displayed |= 0x1 | 0x4 | 0x8 | 0x20 | 0x80 | 0x100 | 0x200;
  }
  static cabinet* placeItem(plan* p, fixtHeader* f, double x, double y) {
    cabinet* c = cHeapNew(new cabinet(location(x, y), 30, 20, 36), 33);
    static_cast<vector&>(*c) = vector(0, -1, 20, -2);
    c->fixture = f;
    c->listIndex = static_cast<int16>(p->cabList.pAdd(c));
    return c;
  }
  // A flight of 8 treads up from (100, 20) to (100, 100), 36 wide, in its own staircase; null
  // when the plan takes no staircase.
  static stairSection* flight(plan* p) {
    stairSection* s = new stairSection();
    static_cast<pvector&>(*s) = pvector(location(100, 20), location(100, 100), 2);
    s->width = 36;
    return putInNewStaircase(s, p) ? s : nullptr;
  }
  // Exports through the command with the file dialog answered by name.
  void exportAs(const std::string& file, int command = 106) {
    files.choose(file);
    this->command(command);
  }
  bool shown(int number) const {
    const std::string n = std::to_string(number);
    for (const auto& b : boxes.shown())
      if (b.text.find(n) != std::string::npos || b.caption.find(n) != std::string::npos) return true;
    return false;
  }
  bool shownText(const std::string& part) const {
    for (const auto& b : boxes.shown())
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

}  // namespace

TEST_F(DxfExport, theCurrentFloorIsAWellFormedFileWithEachItemOnItsLayer) {
  fixturePlan();
  exportAs(path("HOUSE.DXF"));
  ASSERT_EQ(files.shown().size(), 1u);
  const auto& asked = files.shown()[0];
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.title, "Write DXF File");
  ASSERT_EQ(asked.filters.size(), 1u);
  EXPECT_EQ(asked.filters[0].first, "DXF Files (*.DXF)");
  EXPECT_EQ(asked.filters[0].second, "*.DXF");
  EXPECT_EQ(asked.defaultExtension, "DXF");
  EXPECT_TRUE(boxes.shown().empty()) << boxes.shown()[0].text;

  dxfFile f(path("HOUSE.DXF"));
  const auto secs = f.sections();
  EXPECT_EQ(f.fault, "");
  EXPECT_EQ(secs, (std::vector<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES"}));
  EXPECT_EQ(f.pairs[2].value, "$ACADVER");
  EXPECT_EQ(f.pairs[3].value, "AC1006");

  const std::vector<std::string> names = {"FL1-WALLS", "FL1-CAB",   "FL1-DIMEN", "FL1-ELEC",
                                          "FL1-LABEL", "FL1-TEXT",  "FL1-FURN",  "FL1-OPEN"};
  EXPECT_EQ(f.layers(), names);
  // Two sinks, one block; the chair's block on the furniture layer.
  const auto blocks = f.blocks();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0], (std::pair<std::string, std::string>{"SINK1", "FL1-CAB"}));
  EXPECT_EQ(blocks[1], (std::pair<std::string, std::string>{"CHAIR2", "FL1-FURN"}));
  EXPECT_EQ(blocks[2], (std::pair<std::string, std::string>{"OUTLET", "FL1-ELEC"}));
  // A block holds the item's drawing about its own origin, on the block's layer.
  const auto inBlocks = dxfFile::objects(f.section("BLOCKS"));
  ASSERT_GE(inBlocks.size(), 4u);
  EXPECT_EQ(inBlocks[1].type, "LINE");
  EXPECT_EQ(inBlocks[1].at(8), "FL1-CAB");
  EXPECT_EQ(std::stod(inBlocks[1].at(10)), -15.0);
  EXPECT_EQ(std::stod(inBlocks[2].at(21)), -20.0);
  EXPECT_EQ(inBlocks[3].type, "ENDBLK");

  EXPECT_EQ(f.count("FL1-CAB", "INSERT"), 2);
  EXPECT_EQ(f.count("FL1-FURN", "INSERT"), 1);
  EXPECT_GE(f.onLayer("FL1-ELEC"), 1) << "the outlet";
  EXPECT_GE(f.count("FL1-WALLS", "LINE"), 8) << "two faces of four walls";
  EXPECT_GE(f.count("FL1-OPEN", "ARC"), 1) << "the door's swing";
  EXPECT_GE(f.count("FL1-OPEN", "LINE"), 4) << "jambs, leaf and the window's panes";
  EXPECT_GE(f.count("FL1-DIMEN", "LINE"), 3);
  EXPECT_GE(f.count("FL1-DIMEN", "TEXT"), 1);
  EXPECT_GE(f.count("FL1-LABEL", "TEXT"), 1);
  EXPECT_EQ(f.onLayer("0"), 0) << "the plan's drawing chooses a layer before it draws";
  bool kitchen = false;
  for (const auto& o : dxfFile::objects(f.section("ENTITIES")))
    if (o.type == "TEXT" && o.at(1) == "KITCHEN") kitchen = o.at(8) == "FL1-LABEL";
  EXPECT_TRUE(kitchen) << "the room's name is a text on the label layer";
  // Every insert names a block the file defines.
  for (const auto& o : dxfFile::objects(f.section("ENTITIES")))
    if (o.type == "INSERT") {
      EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(), [&](const auto& b) { return b.first == o.at(2); }));
    }
}

TEST_F(DxfExport, theHeaderHoldsThePlanExtentOfTheWindow) {
  fixturePlan();
  exportAs(path("EXT.DXF"));
  dxfFile f(path("EXT.DXF"));
  std::map<std::string, std::pair<double, double>> vars;
  const auto head = f.section("HEADER");
  for (std::size_t i = 0; i + 2 < head.size(); ++i)
    if (head[i].code == 9 && head[i + 1].code == 10)
      vars[head[i].value] = {std::stod(head[i + 1].value), std::stod(head[i + 2].value)};
  ASSERT_EQ(vars.count("$EXTMIN"), 1u);
  ASSERT_EQ(vars.count("$EXTMAX"), 1u);
  RECT client;
  GetClientRect(wA[0].hWnd, &client);
  devTrans* view = static_cast<devTrans*>(wA[0].conv);
  const location lowLeft = view->toLog(location(client.left, client.bottom));
  const location upRight = view->toLog(location(client.right, client.top));
  EXPECT_NEAR(vars["$EXTMIN"].first, lowLeft.x, 1e-5);
  EXPECT_NEAR(vars["$EXTMIN"].second, lowLeft.y, 1e-5);
  EXPECT_NEAR(vars["$EXTMAX"].first, upRight.x, 1e-5);
  EXPECT_NEAR(vars["$EXTMAX"].second, upRight.y, 1e-5);
  EXPECT_LT(vars["$EXTMIN"].first, vars["$EXTMAX"].first);
  EXPECT_LT(vars["$EXTMIN"].second, vars["$EXTMAX"].second);
}

TEST_F(DxfExport, aNameWithoutExtensionGetsDxfAndTheLayersCarryThePlansFloor) {
  fixturePlan();
  planOf(0)->fileName = path("UPPER.PL2");
  exportAs(path("upper"));
  ASSERT_TRUE(std::filesystem::exists(path("upper.DXF")));
  dxfFile f(path("upper.DXF"));
  f.sections();
  EXPECT_EQ(f.fault, "");
  const auto layers = f.layers();
  ASSERT_EQ(layers.size(), 8u);
  EXPECT_EQ(layers.front(), "FL2-WALLS");
  EXPECT_EQ(layers.back(), "FL2-OPEN");
  EXPECT_GE(f.count("FL2-WALLS", "LINE"), 8);
  // The count field of the layer table stays 15.
  const auto tables = f.section("TABLES");
  for (std::size_t i = 0; i + 2 < tables.size(); ++i)
    if (tables[i].code == 0 && tables[i].value == "TABLE" && tables[i + 1].value == "LAYER") {
      EXPECT_EQ(tables[i + 2].value, "   15");
    }
}

TEST(DxfFloor, theFloorComesFromTheLastCharacterOfThePlansName) {
  plan p{20, 10, 10, 10};
  const struct {
    const char* name;
    int floor;
  } cases[] = {{"/h/HOUSE.PL0", 0}, {"/h/HOUSE.PL4", 4}, {"/h/HOUSE.PL2", 2}, {"/h/HOUSE.PL5", 1},
               {"/h/HOUSE.DOC", 1}, {"", 1},              {"P3", 1},             {"PL3", 3}};
  for (const auto& c : cases) {
    p.fileName = c.name;
    EXPECT_EQ(dxfPlanFloor(&p), c.floor) << c.name;
  }
  setDXFLayerNames(3);
  EXPECT_STREQ(dxfLayerNames[1], "FL3-WALLS");
  EXPECT_STREQ(dxfLayerNames[8], "FL3-OPEN");
  EXPECT_STREQ(dxfLayerNames[0], "0");
  setDXFLayerNames(1);
}

TEST_F(DxfExport, allFloorsWriteEachFloorOnItsOwnLayers) {
  fixturePlan();
  plan* first = planOf(0);
  first->fileName = path("HOUSE.PL1");
  Master* house = wA[0].master;
  ASSERT_NE(house, nullptr);
  house->setup(first);
  ASSERT_EQ(house->floorOf(first), 1);
  // Floors 0 and 2 in memory, each with one wall of its own.
  for (int fl : {0, 2}) {
    plan* q = new plan(200, 60, 20, 20);
    q->fileName = path("HOUSE.PL" + std::to_string(fl));
    house->floorPlan[fl] = q;
    house->floorState[fl] = Master::loaded;
    masterPlan* keep = cPlan;
    cPlan = q;
    const location a(0, 300 + fl), b(120, 300 + fl);
    FormNewWall(nullptr, a, b, 1, 3, 5.5, 0, nullptr);
    cPlan = keep;
  }
  exportAs(path("ALL.DXF"), 118);
  dxfFile f(path("ALL.DXF"));
  f.sections();
  EXPECT_EQ(f.fault, "");
  const auto layers = f.layers();
  ASSERT_EQ(layers.size(), 24u);
  EXPECT_EQ(layers[0], "FL0-WALLS");
  EXPECT_EQ(layers[8], "FL1-WALLS");
  EXPECT_EQ(layers[23], "FL2-OPEN");
  EXPECT_EQ(f.count("FL0-WALLS", "LINE"), f.count("FL2-WALLS", "LINE"));
  EXPECT_GE(f.count("FL0-WALLS", "LINE"), 2);
  EXPECT_GE(f.count("FL1-WALLS", "LINE"), 8);
  EXPECT_EQ(f.count("FL1-CAB", "INSERT"), 2);
  EXPECT_EQ(f.onLayer("FL0-OPEN") + f.onLayer("FL2-OPEN"), 0);
  // The window goes back to its own plan.
  EXPECT_EQ(cPlan, first);
  EXPECT_EQ(wA[0].mPlan, first);
  // Exporting the current floor of the same house names floor 1 only.
  exportAs(path("ONE.DXF"), 106);
  EXPECT_EQ(dxfFile(path("ONE.DXF")).layers().size(), 8u);
}

TEST_F(DxfExport, numbersAreWrittenWithAPointUnderAGermanLocale) {
  fixturePlan();
  // The locale is built when the system has none of its own.
  std::string locales = path("locales");
  bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  if (!german && std::system("command -v localedef > /dev/null 2>&1") == 0) {
    std::filesystem::create_directories(locales);
    const std::string cmd = "localedef -i de_DE -f UTF-8 " + locales + "/de_DE.UTF-8 > /dev/null 2>&1";
    (void)std::system(cmd.c_str());
    setenv("LOCPATH", locales.c_str(), 1);
    german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  if (!german) std::setlocale(LC_ALL, "C");
  // The C++ global locale with a decimal comma as well, whatever the system offers.
  struct comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const std::locale keep = std::locale::global(std::locale(std::locale::classic(), new comma));
  char probe[32];
  std::snprintf(probe, sizeof probe, "%f", 1.5);
  exportAs(path("DE.DXF"));
  std::locale::global(keep);
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  if (german) {
    EXPECT_STREQ(probe, "1,500000") << "the locale was on during the export";
  }
  dxfFile f(path("DE.DXF"));
  f.sections();
  EXPECT_EQ(f.fault, "");
  EXPECT_GE(f.count("FL1-WALLS", "LINE"), 8);
  EXPECT_EQ(contents(path("DE.DXF")).find("0,0"), std::string::npos);
}

TEST_F(DxfExport, anExistingFileBecomesTheBackupOnlyWhenTheNewOneIsWhole) {
  fixturePlan();
  const std::string name = path("OLD.DXF");
  { std::ofstream(name) << "keep me\n"; }
  // The dialog asks before replacing; the user says yes.
  boxes.answer(IDYES);
  exportAs(name);
  EXPECT_EQ(contents(path("OLD.PBK")), "keep me\n");
  dxfFile f(name);
  f.sections();
  EXPECT_EQ(f.fault, "");
  EXPECT_GE(f.count("FL1-WALLS", "LINE"), 8);
}

TEST_F(DxfExport, aWriteThatFailsIsReportedAndLeavesTheOldFile) {
  fixturePlan();
  const std::string name = path("FULL.DXF");
  { std::ofstream(name) << "keep me\n"; }
  // Writes beyond 2000 bytes fail, as on a full disk.
  struct rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  struct rlimit small = was;
  small.rlim_cur = 2000;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  boxes.answer(IDYES);
  exportAs(name);
  setrlimit(RLIMIT_FSIZE, &was);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(shown(29401));
  EXPECT_TRUE(shownText(name));
  EXPECT_EQ(contents(name), "keep me\n");
  EXPECT_FALSE(std::filesystem::exists(path("FULL.PBK")));
  // No temporary file stays behind.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(DxfExport, aFileThatMayNotBeWrittenIsReportedAndKept) {
  fixturePlan();
  const std::string name = path("LOCKED.DXF");
  { std::ofstream(name) << "keep me\n"; }
  std::filesystem::permissions(name, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  boxes.answer(IDYES);
  exportAs(name);
  EXPECT_TRUE(shownText("Cannot open file " + name));
  EXPECT_EQ(contents(name), "keep me\n");
  EXPECT_FALSE(std::filesystem::exists(path("LOCKED.PBK")));
}

TEST_F(DxfExport, aCancelledDialogWritesNothingAndLeavesTheDrawingAsItWas) {
  fixturePlan();
  files.cancel();
  command(106);
  EXPECT_EQ(files.shown().size(), 1u);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 0);
  EXPECT_EQ(dxfOut, nullptr);
}

TEST_F(DxfExport, farZoomedInTheWholeFloorIsStillWritten) {
  fixturePlan();
  exportAs(path("NEAR.DXF"));
  const int walls = dxfFile(path("NEAR.DXF")).count("FL1-WALLS", "LINE");
  // Zoomed in on the room's corner until the 16-bit device range spans a few feet.
  devTrans* view = static_cast<devTrans*>(wA[0].conv);
  devTrans keep;
  keep.assign(view);
  view->setScale(400, 400);
  exportAs(path("FAR.DXF"));
  EXPECT_EQ(dxfFile(path("FAR.DXF")).count("FL1-WALLS", "LINE"), walls);
  EXPECT_EQ(dxfFile(path("FAR.DXF")).count("FL1-CAB", "INSERT"), 2);
  view->assign(&keep);
}

TEST_F(DxfExport, onlyAPlanWindowExports) {
  // A window slot that is not a plan window refuses with message 25002 and asks for no file.
  const BYTE kind = wA[0].kind;
  wA[0].kind = 3;
  command(106);
  wA[0].kind = kind;
  EXPECT_TRUE(shown(25002));
  EXPECT_TRUE(files.shown().empty());
}

TEST_F(DxfExport, everyLibraryItemHasOneBlockHoweverManyKindsThePlanHolds) {
  plan* p = planOf(0);
  cPlan = p;
  for (int i = 0; i < 120; ++i) {
    char name[9];
    std::snprintf(name, sizeof name, "IT%03d", i);
    placeItem(p, libraryItem(name, 20), 30.0 * (i % 10), 30.0 * (i / 10));
  }
  // Beyond the first hundred kinds, repeated items still name blocks that are written once.
  placeItem(p, libraryItem("IT110", 20), 400, 400);
  placeItem(p, libraryItem("IT005", 20), 430, 400);
  wA[0].displayed |= 0x80;
  exportAs(path("MANY.DXF"));
  dxfFile f(path("MANY.DXF"));
  f.sections();
  EXPECT_EQ(f.fault, "");
  const auto blocks = f.blocks();
  std::set<std::string> names;
  for (const auto& b : blocks) names.insert(b.first);
  EXPECT_EQ(blocks.size(), 120u);
  EXPECT_EQ(names.size(), 120u);
  EXPECT_EQ(f.count("FL1-CAB", "INSERT"), 122);
}

TEST_F(DxfExport, aStaircaseAndItsLabelLieOnTheLayerOfTheGroupItIsDrawnWith) {
  // One flight of 8 treads and nothing electrical: the export must not invent an electrical layer
  // entity for the flight's "UP".
  stroke(0, 0, 0, 240, 0);
  plan* p = planOf(0);
  cPlan = p;
  stairSection* s = flight(p);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->treads, 8);
  setDXF(4);  // as the last electrical symbol of another export would leave it
  exportAs(path("STAIR.DXF"));
  dxfFile f(path("STAIR.DXF"));
  f.sections();
  EXPECT_EQ(f.fault, "");
  int labels = 0;
  for (const auto& o : dxfFile::objects(f.section("ENTITIES")))
    if (o.type == "TEXT" && o.at(1) == "UP") {
      ++labels;
      EXPECT_EQ(o.at(8), "FL1-WALLS");
    }
  EXPECT_EQ(labels, 1);
  EXPECT_EQ(f.onLayer("FL1-ELEC"), 0);
  EXPECT_EQ(f.onLayer("0"), 0);
  // Two faces of the wall, and the flight: 3 lines a tread, the top riser, the arrow's shaft.
  EXPECT_GE(f.count("FL1-WALLS", "LINE"), 2 + 8 * 3 + 1 + 1);
  setDXF(0);
}

TEST_F(DxfExport, itemsAndSymbolsOfOneNameEachInsertTheirOwnBlock) {
  // A library item and an electrical symbol under one name (as RANGE is both the kitchen range and
  // the range outlet), each twice; and the same library item resized, which draws otherwise.
  plan* p = planOf(0);
  cPlan = p;
  for (const char* name : {"OUTLET", "RANGE"}) {
    placeItem(p, libraryItem(name, 10), 40, 40);
    placeItem(p, libraryItem(name, 10), 100, 40);
  }
  fixtHeader* wide = libraryItem("RANGE", 10);
  wide->xScale = 2;
  placeItem(p, wide, 160, 40);
  service::servArray[5] = libraryItem("OUTLET", 5, true);
  service::servArray[6] = libraryItem("Range", 6, true);
  new service(static_cast<servType>(15), location(40, 150), 12);
  new service(static_cast<servType>(15), location(80, 150), 12);
  new service(static_cast<servType>(16), location(120, 150), 12);
  wA[0].displayed |= 0x80 | 0x100 | 0x200;
  exportAs(path("NAMES.DXF"));
  dxfFile f(path("NAMES.DXF"));
  f.sections();
  ASSERT_EQ(f.fault, "");

  // Each block by name (compared as readers do, without case), with what it draws.
  struct drawn {
    int lines = 0, circles = 0;
    double right = 0;  // the largest x of its lines
  };
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  std::map<std::string, drawn> blocks;
  std::string open;
  for (const auto& o : dxfFile::objects(f.section("BLOCKS"))) {
    if (o.type == "BLOCK") {
      open = upper(o.at(2));
      EXPECT_EQ(blocks.count(open), 0u) << "block " << open << " is defined twice";
      blocks[open];
    } else if (o.type == "ENDBLK") {
      open.clear();
    } else if (!open.empty() && o.type == "LINE") {
      ++blocks[open].lines;
      blocks[open].right = std::max({blocks[open].right, std::stod(o.at(10)), std::stod(o.at(11))});
    } else if (!open.empty() && o.type == "CIRCLE") {
      ++blocks[open].circles;
    }
  }
  EXPECT_EQ(blocks.size(), 5u) << "two items, their two symbols and the resized range";

  // Every insert names a block, and the block draws its own item: the cabinets' outlines on the
  // cabinet layer (the resized one twice as wide), the symbols' circles on the electrical layer.
  int cabinets = 0, symbols = 0, wideOnes = 0;
  for (const auto& o : dxfFile::objects(f.section("ENTITIES"))) {
    if (o.type != "INSERT") continue;
    const auto b = blocks.find(upper(o.at(2)));
    ASSERT_NE(b, blocks.end()) << "INSERT of " << o.at(2) << " names no block";
    if (o.at(8) == "FL1-CAB") {
      ++cabinets;
      EXPECT_EQ(b->second.lines, 2) << o.at(2);
      EXPECT_EQ(b->second.circles, 0) << o.at(2);
      wideOnes += b->second.right > 20;
    } else if (o.at(8) == "FL1-ELEC") {
      ++symbols;
      EXPECT_EQ(b->second.lines, 0) << o.at(2);
      EXPECT_EQ(b->second.circles, 1) << o.at(2);
    }
  }
  EXPECT_EQ(cabinets, 5);
  EXPECT_EQ(symbols, 3);
  EXPECT_EQ(wideOnes, 1);
}

TEST_F(DxfExport, everyPolygonTheWindowDrawsIsAnEntityOfTheFile) {
  // A flight's arrowhead, a wall hatched solid and one hatched with a pattern.
  stroke(0, 0, 0, 240, 0);
  stroke(0, 0, 160, 240, 160);
  plan* p = planOf(0);
  cPlan = p;
  ASSERT_NE(flight(p), nullptr);
  // The first wall hatched solid, the second with a pattern.
  ASSERT_EQ(p->wallList.numNodes(), 2);
  const BYTE marks[] = {whatch::solidFill, 3};
  pnode* n = p->wallList.get();
  for (BYTE mark : marks) {
    wall* w = static_cast<wall*>(n->item);
    n = n->next;
    const BYTE h = mark;
    auto* hatch = new whatch();
    hatch->pos = 120, hatch->width = 200, hatch->foundMark = h, hatch->trimColor = 255;
    w->openAdd(hatch);
  }
  wA[0].displayed |= 0x4000;

  // What the window draws as polygons.
  plat::GdiRecorder rec;
  RECT client;
  GetClientRect(wA[0].hWnd, &client);
  HDC dc = plat::createRecordingDC(&rec, client.right, client.bottom);
  int stage = 0;
  p->drawPlan(dc, client, stage, 0);
  DeleteDC(dc);
  const auto drawn = rec.named("Polygon");
  ASSERT_EQ(drawn.size(), 3u);

  exportAs(path("POLY.DXF"));
  dxfFile f(path("POLY.DXF"));
  f.sections();
  ASSERT_EQ(f.fault, "");
  // Closed polylines by their vertex count, and solids.
  std::vector<std::size_t> outlines;
  std::vector<std::vector<location>> solids;
  const auto all = dxfFile::objects(f.section("ENTITIES"));
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].type == "SOLID") {
      std::vector<location> c;
      for (int k = 0; k < 4; ++k) c.emplace_back(std::stod(all[i].at(10 + k)), std::stod(all[i].at(20 + k)));
      solids.push_back(c);
    }
    if (all[i].type != "POLYLINE") continue;
    EXPECT_EQ(all[i].at(66), "     1") << "vertices follow";
    EXPECT_EQ(std::stoi(all[i].at(70)) & 1, 1) << "closed";
    std::size_t k = i + 1;
    while (k < all.size() && all[k].type == "VERTEX") ++k;
    ASSERT_LT(k, all.size());
    EXPECT_EQ(all[k].type, "SEQEND");
    outlines.push_back(k - i - 1);
  }
  std::sort(outlines.begin(), outlines.end());
  EXPECT_EQ(outlines, (std::vector<std::size_t>{3, 4})) << "the arrowhead and the patterned hatch";
  ASSERT_EQ(solids.size(), 1u) << "the solid hatch";
  // The solid covers the hatched stretch of the first wall: 200 long, the wall's thickness across.
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const location& c : solids[0]) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  EXPECT_NEAR(x1 - x0, 200, 1e-3);
  EXPECT_NEAR(y1 - y0, 2 * static_cast<wall*>(p->wallList.get()->item)->halfthick(), 1e-3);
  // Its corners go round the quadrilateral as a SOLID's do: the first two and the last two share
  // no side across it.
  EXPECT_NEAR(solids[0][0].x, solids[0][2].x, 1e-3);
  EXPECT_NEAR(solids[0][1].x, solids[0][3].x, 1e-3);
}
