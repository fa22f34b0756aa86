// The text export of the materials window writes what the window shows: a price or a count typed
// into the sheet goes into the file without first closing the window or rebuilding the list.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "geometry/messages.h"
#include "matshell.h"
#include "output/materiallist.h"
#include "output/matsheet.h"
#include "platform/dialog.h"
#include "platform/filedialog.h"
#include "platform/spreadkit.h"

namespace {

using MatExportEdits = matShell<shellFixture>;

TEST_F(MatExportEdits, APriceAndACountTypedIntoTheSheetAreExported) {
  cG->progDir = VANDOTES_PROGRAM_DIR "/";
  errInit();
  box();
  activatePlan();
  command(560);
  const int s = sheetSlot();
  ASSERT_GE(s, 0);
  HWND h = GetDlgItem(wA[s].hWnd, kSheetControl);
  ASSERT_TRUE(h);
  materialList* list = pl()->matList;
  const matRecord* first = nullptr;
  for (int c = 0; c < kMatCategories && !first; ++c)
    if (const matRecord* r = list->record(c, 0); r && r->sheetRow > 0) first = r;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(plat::ssUserEdit(h, 6, first->sheetRow, "12.50"));
  ASSERT_TRUE(plat::ssUserEdit(h, 4, first->sheetRow, "7"));

  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/house.TXT";
  plat::ScriptedFileDialogs files;
  files.choose(path);
  SendMessage(wA[s].hWnd, WM_COMMAND, 563, 0);
  plat::pumpMessages();
  ASSERT_EQ(files.shown().size(), 1u);
  std::ifstream f(path, std::ios::binary);
  std::string line;
  ASSERT_TRUE(std::getline(f, line));
  EXPECT_NE(line.find("\t7\t"), std::string::npos) << line;
  EXPECT_NE(line.find("$12.50\r"), std::string::npos) << line;
  EXPECT_EQ(first->priceCents, 1250) << "the list holds what the window shows";
}

}  // namespace
