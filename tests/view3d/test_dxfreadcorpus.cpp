// The fuzz target's corpus of DXF files goes through the compiler of 3D libraries and is read
// back from the library: no crash, the "bad-" files are reported and the "ok-" ones give faces.
#include "../fuzz/corpusreplay.h"
#include "../fuzz/dxfread_input.h"
#include "geometry/graphics.h"
#include "platform/msgbox.h"

TEST(DxfReadCorpus, EveryFileIsReadOrRefusedWithoutACrash) {
  plat::ScriptedMessageBoxes boxes;
  graphics g;
  graphics* keep = cG;
  cG = &g;
  EXPECT_GE(replayCorpus("dxfcorpus", readDxfBytes), 5);
  cG = keep;
}
