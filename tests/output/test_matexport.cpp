// The tab-delimited export of the materials list: its exact lines, field quoting, prices, the
// categories it takes, the file it writes, numbers the same under a decimal-comma locale, and
// texts holding tabs or line breaks that leave every line its columns.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <clocale>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "decimalcomma.h"
#include "matfixture.h"
#include "platform/filedialog.h"

namespace {

void add(materialList* l, int c, const char* size, int key1, const char* item, const char* unit, int count,
         int32 price) {
  matRecord r;
  r.setSize(size);
  r.setItem(item);
  r.key1 = static_cast<BYTE>(key1);
  r.setUnit(unit);
  int before = 0;
  const int i = l->matLookup(r, c, before, count);
  l->categories[c].records[i].priceCents = price;
}

struct MatExport : ::testing::Test, matFixture {
  MatExport() {
    add(list, 6, "2x6-92 1/2\"", 1, "fir, std & better", nullptr, 64, 1205);
    add(list, 6, "4x12\"", 1, "door/window header", "ft", 7, 5);
    add(list, 6, "gone", 2, "counted no more", nullptr, 3, 0);
    add(list, 6, "2x6-12ft+", 1, "plates", "ft", 196, 0);
    add(list, 16, "1x6-16ft+", 11, "base moulding", "ft", 65, 99);
    add(list, 0, "", 3, "permit", "l", 1, 123456);
    list->categories[6].records[2].count = 0;  // a record a rebuild left without a count
  }
};

const char* const kLines =
    "GN1\t\tpermit\t1\tl\t$1234.56\r\n"
    "F1\t\"2x6-92 1/2\"\"\"\t\"fir, std & better\"\t64\t\t$12.05\r\n"
    "F2\t\"4x12\"\"\"\tdoor/window header\t7\tft\t$0.05\r\n"
    "F3\t2x6-12ft+\tplates\t196\tft\t$0.00\r\n"
    "T1\t1x6-16ft+\tbase moulding\t65\tft\t$0.99\r\n";

TEST_F(MatExport, OneLinePerCountedMaterialByCategoryAndSlot) {
  list->shownMask = ~(1u << 16);  // a category hidden in the window is exported all the same
  EXPECT_EQ(list->exportText(), kLines);
}

// A reader of tab-delimited text as any program reads it: a line ends at LF (a CR before it goes
// with the line end), a field at TAB.
std::vector<std::vector<std::string>> readTabLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields(1);
    for (char c : line) {
      if (c == '\t') fields.emplace_back();
      else fields.back() += c;
    }
    lines.push_back(fields);
    at = end + 1;
  }
  return lines;
}

TEST_F(MatExport, TabsAndLineBreaksInTextsLeaveEveryLineItsColumns) {
  add(list, 6, "2x4\t8ft", 3, "studs\r\nkiln dried", nullptr, 12, 300);
  add(list, 6, "1x4", 4, "trim\rprimed\nwhite", "ft", 40, 0);
  add(list, 6, "\t", 5, "\n", "ft", 2, 0);
  const auto lines = readTabLines(list->exportText());
  ASSERT_EQ(lines.size(), 8u) << "one line per counted material";
  for (const auto& l : lines) EXPECT_EQ(l.size(), 6u) << l[0];
  // The texts keep their words, apart where they were apart.
  bool studs = false, trim = false;
  for (const auto& l : lines) {
    if (l[2] == "studs  kiln dried" && l[1] == "2x4 8ft" && l[3] == "12") studs = true;
    if (l[2] == "trim primed white" && l[3] == "40" && l[4] == "ft") trim = true;
  }
  EXPECT_TRUE(studs);
  EXPECT_TRUE(trim);
}

TEST(MatFieldText, QuotedOnlyWithACommaOrAQuote) {
  struct row {
    const char* in;
    const char* out;
  };
  for (const row r : {row{"plain", "plain\t"}, row{"a, b", "\"a, b\"\t"}, row{"4x12\"", "\"4x12\"\"\"\t"},
                      row{"", "\t"}}) {
    std::string line = "x";
    strFix(line, r.in);
    EXPECT_EQ(line, std::string("x") + r.out) << r.in;
  }
}

TEST_F(MatExport, WritesTheChosenFileAndNumbersIgnoreTheLocale) {
  QTemporaryDir dir;
  const bool comma = useDecimalComma(dir);
  std::locale::global(std::locale(""));
  const std::string path = dir.path().toStdString() + "/house.TXT";
  plat::ScriptedFileDialogs files;
  files.choose(path);
  list->itemsListed = 5;
  EXPECT_EQ(list->matExport(nullptr), 0);
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
  ASSERT_EQ(files.shown().size(), 1u);
  EXPECT_EQ(files.shown()[0].title, "Write Materials Export File");
  EXPECT_TRUE(files.shown()[0].save);
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_EQ(s.str(), kLines);
  if (!comma) GTEST_SKIP() << "no decimal-comma locale can be made here";
}

TEST_F(MatExport, NothingListedYetIsReportedAndNothingWritten) {
  plat::ScriptedFileDialogs files;
  list->itemsListed = 0;
  EXPECT_EQ(list->matExport(nullptr), -1);
  EXPECT_TRUE(files.shown().empty());
  EXPECT_TRUE(shown(29316));
}

TEST_F(MatExport, ACancelledChoiceWritesNothing) {
  plat::ScriptedFileDialogs files;
  files.cancel();
  list->itemsListed = 5;
  EXPECT_EQ(list->matExport(nullptr), -1);
  EXPECT_EQ(files.shown().size(), 1u);
}

}  // namespace
