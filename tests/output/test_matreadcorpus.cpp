// The fuzz target's corpus of materials files goes through the materials file reader: no crash,
// the "bad-" files are refused whole and the "ok-" ones give records.
#include "../fuzz/corpusreplay.h"
#include "../fuzz/matread_input.h"
#include "platform/msgbox.h"

TEST(MatReadCorpus, EveryFileIsReadOrRefusedWithoutACrash) {
  plat::ScriptedMessageBoxes boxes;
  EXPECT_GE(replayCorpus("matcorpus", readMatBytes), 5);
}
