// The fuzz target's corpus of 3D symbol libraries goes through the library reader, every symbol
// placed at a cabinet: no crash, the "bad-" files are reported and the "ok-" ones give surfaces.
#include "../fuzz/corpusreplay.h"
#include "../fuzz/lib3dread_input.h"
#include "geometry/graphics.h"
#include "platform/msgbox.h"

TEST(Lib3DReadCorpus, EveryFileIsReadOrRefusedWithoutACrash) {
  plat::ScriptedMessageBoxes boxes;
  graphics g;
  graphics* keep = cG;
  cG = &g;
  EXPECT_GE(replayCorpus("lib3dcorpus", readLib3DBytes), 5);
  cG = keep;
}
