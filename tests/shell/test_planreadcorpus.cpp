// The fuzz target's corpus of damaged plan files goes through the reader: no crash, and the
// named damaged files are refused while the "ok-" ones are read.
#include <filesystem>

#include "../fuzz/planread_input.h"
#include "planfiles.h"

TEST(PlanReadCorpus, EveryFileIsReadOrRefusedWithoutACrash) {
  planFiles env;
  const std::filesystem::path corpus = std::filesystem::path(VANDOTES_TEST_DATA).parent_path().parent_path() / "fuzz" / "corpus";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    const auto data = planFiles::bytes(entry.path().string());
    const int got = readPlanBytes(data.data(), data.size());
    ++files;
    if (name.rfind("ok-", 0) == 0) {
      EXPECT_EQ(got, 1) << name;
    } else if (name.find('-') != std::string::npos) {
      EXPECT_EQ(got, 0) << name;
    }
  }
  EXPECT_GE(files, 10);
}
