// The fuzz target's corpus of print layout drawings goes through the drawing reader with the
// layout's boxes: no crash, the "bad-" files are refused whole and the "ok-" ones are read and
// read back after saving.
#include "../fuzz/corpusreplay.h"
#include "../fuzz/layoutread_input.h"
#include "platform/msgbox.h"

TEST(LayoutReadCorpus, EveryFileIsReadOrRefusedWithoutACrash) {
  plat::ScriptedMessageBoxes boxes;
  EXPECT_GE(replayCorpus("layoutcorpus", readLayoutBytes), 5);
}
