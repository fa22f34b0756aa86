#pragma once
// A locale with a decimal comma for tests of text that must not follow the user's locale: an
// installed one, else one made from the system's definitions in dir.
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <string>

inline bool useDecimalComma(QTemporaryDir& dir) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) return true;
  const std::string out = dir.path().toStdString() + "/de_DE.UTF-8";
  const std::string cmd = "localedef -i de_DE -f UTF-8 " + out + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  setenv("LOCPATH", dir.path().toLocal8Bit().constData(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}
