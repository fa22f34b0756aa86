// Saving an untitled print layout: the save dialog offers a layout file, the page and its views
// go into that file, and opening it again gives the layout back; a plan window still offers a
// first-floor plan file.
#include <filesystem>
#include <string>

#include "CADN/picture.h"
#include "output/metaexport.h"
#include "platform/filedialog.h"
#include "shell/filenames.h"
#include "pdffixture.h"

namespace {

struct LayoutSaveAs : pdfPrintFixture {
  LayoutSaveAs() : pdfPrintFixture("vandotes_layoutsave_test.pdf") {}
  void activate(int slot) {
    activateSlot(slot);
  }
  static std::string freshFolder(const char* name) {
    const std::string dir = ::testing::TempDir() + name + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }
};

TEST_F(LayoutSaveAs, anUntitledLayoutIsOfferedAndSavedAsALayoutFile) {
  installOutputTools();
  const std::string dir = freshFolder("layout-save-as");
  planOf(0)->changeCount = 1;  // an untouched first window would give way to the layout
  command(223);
  const int lay = printWindNo;
  ASSERT_GT(lay, 0);
  ASSERT_TRUE(planOf(lay)->fileName.empty());

  activate(lay);
  {
    plat::ScriptedFileDialogs files;
    files.choose(dir + "PAGE.LA1");
    command(103);  // Save of an untitled plan asks for a name
    ASSERT_EQ(files.shown().size(), 1u);
    const auto& shown = files.shown()[0];
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.initialName, "*.LA1");
    EXPECT_EQ(shown.defaultExtension, "LA1") << "a name typed without extension becomes a layout";
    ASSERT_FALSE(shown.filters.empty());
    EXPECT_EQ(shown.filters[shown.filterIndex == 0 ? 0 : shown.filterIndex - 1].second, "*.LA1")
        << "the dialog lists layout files";
  }
  EXPECT_EQ(planOf(lay)->fileName, dir + "PAGE.LA1");
  EXPECT_TRUE(fileExists(dir + "PAGE.LA1"));
  EXPECT_TRUE(fileExists(picture::cadFileName(dir + "PAGE.LA1"))) << "the page is written beside it";
  EXPECT_FALSE(fileExists(dir + "PAGE.PL1"));
  EXPECT_NE(title(wA[lay].hWnd).find("PAGE.LA1: Layout"), std::string::npos) << title(wA[lay].hWnd);
  EXPECT_EQ(planOf(lay)->changeCount, 0);

  // A plan window's untitled plan is still offered as a first floor.
  activate(0);
  {
    plat::ScriptedFileDialogs files;
    files.cancel();
    command(104);
    ASSERT_EQ(files.shown().size(), 1u);
    EXPECT_EQ(files.shown()[0].initialName, "*.PL1");
  }

  // The saved file opens as the layout again.
  SendMessage(wA[lay].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
  ASSERT_EQ(printWindNo, -1);
  {
    plat::ScriptedFileDialogs files;
    files.choose(dir + "PAGE.LA1");
    activate(0);
    command(102);
  }
  ASSERT_GE(printWindNo, 0);
  EXPECT_EQ(planOf(printWindNo)->fileName, dir + "PAGE.LA1");
  planOf(printWindNo)->changeCount = 0;
  SendMessage(wA[printWindNo].hWnd, WM_CLOSE, 0, 0);
  plat::pumpMessages();
}

}  // namespace
