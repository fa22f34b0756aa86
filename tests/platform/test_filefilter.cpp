// The file dialog shows each filter's description as the program gives it, with its patterns in
// parentheses once: a description that names its own pattern is not given it a second time.
#include <gtest/gtest.h>

#include "platform/filedialog.h"

TEST(FileFilter, TheDescriptionShowsItsPatternsOnce) {
  const struct {
    const char *description, *pattern, *shown;
  } cases[] = {
      {"DXF Files (*.DXF)", "*.DXF", "DXF Files (*.DXF)"},
      {"1st Floor Plans (*.PL1)", "*.PL1", "1st Floor Plans (*.PL1)"},
      // The text names the files differently from the pattern: the pattern follows it.
      {"Backup Files (*.PBn)", "*.PB*", "Backup Files (*.PBn) (*.PB*)"},
      {"Plans", "*.PL1;*.PL2", "Plans (*.PL1 *.PL2)"},
      {"Plans (*.PL1;*.PL2)", "*.PL1;*.PL2", "Plans (*.PL1;*.PL2) (*.PL1 *.PL2)"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::qtNameFilter(c.description, c.pattern), c.shown) << c.description;
}
