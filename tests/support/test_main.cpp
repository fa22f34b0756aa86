// Every test program starts a headless QGuiApplication-capable environment and a private settings folder.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

#include "platform/msgbox.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir home;
  setenv("VANDOTES_HOME", home.path().toLocal8Bit().constData(), 1);
  // Tests name their scratch folders under TempDir(); a folder of this process's own keeps a test
  // from meeting its twin when the same program also runs whole alongside it.
  QTemporaryDir scratch;
  const std::string scratchDir = scratch.path().toStdString() + "/";
  setenv("TEST_TMPDIR", scratchDir.c_str(), 1);
  // The system's temporary folder too: tests that count the program's temporary files must not
  // see those of another test program running at the same time.
  QTemporaryDir systemTemp;
  setenv("TMPDIR", systemTemp.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // No box may wait for a person: one that a test does not script answers its default button.
  plat::ScriptedMessageBoxes unattended;
  return RUN_ALL_TESTS();
}
