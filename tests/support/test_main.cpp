// Every test program starts a headless QGuiApplication-capable environment and a private settings folder.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

#include "platform/msgbox.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir home;
  setenv("VANDOTES_HOME", home.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // No box may wait for a person: one that a test does not script answers its default button.
  plat::ScriptedMessageBoxes unattended;
  return RUN_ALL_TESTS();
}
