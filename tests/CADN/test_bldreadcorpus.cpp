// The fuzz target's corpus of library scripts with their drawing goes through the library
// builder and the library built through the reader: no crash, the "bad-" builds stop at their
// error and the "ok-" ones give items.
#include "../fuzz/corpusreplay.h"
#include "../fuzz/bldread_input.h"
#include "platform/msgbox.h"

TEST(BldReadCorpus, EveryFileIsReadOrRefusedWithoutACrash) {
  plat::ScriptedMessageBoxes boxes;
  EXPECT_GE(replayCorpus("bldcorpus", readBldBytes), 5);
}
