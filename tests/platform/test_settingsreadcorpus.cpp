// The fuzz target's corpus of settings files goes through the settings reader: no crash, every
// text copied out ends within its buffer, the "ok-" files give values and the "bad-" ones no
// section.
#include "../fuzz/corpusreplay.h"
#include "../fuzz/settingsread_input.h"

TEST(SettingsReadCorpus, EveryFileIsReadWithoutACrash) {
  EXPECT_GE(replayCorpus("settingscorpus", readSettingsBytes), 4);
}
