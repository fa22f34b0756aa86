// The fuzz target's corpus of library files goes through the library reader: no crash, the
// "bad-" files are refused and the "ok-" ones give items.
#include <gtest/gtest.h>

#include "../fuzz/corpusreplay.h"
#include "../fuzz/libread_input.h"
#include "platform/msgbox.h"

TEST(LibReadCorpus, EveryFileIsReadOrRefusedWithoutACrash) {
  plat::ScriptedMessageBoxes boxes;
  EXPECT_GE(replayCorpus("libcorpus", readLibBytes), 10);
}
